// The image and sound caches across screens, and the graphics-card upload.
#include "AssetTree.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Paths.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/graphics/frames/FlxAtlasFrames.hpp"
#include "flixel/system/frontEnds/BitmapFrontEnd.hpp"
#include "flxanimate/FlxAnimate.hpp"
#include "tests/engine/Headless.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using assets_test::AssetTree;
using backend::Paths;

namespace {

constexpr const char* PNG = "tests/fixtures/engine/quad.png";
constexpr const char* OGG = "assets/shared/sounds/Metronome_Tick.ogg";

// Searches the keys requested since the last clearStoredMemory. A key appears once per request, so
// the list can hold repeats.
bool handedOut(const char* key) {
    const auto& list = Paths::localTrackedAssets;
    return std::find(list.begin(), list.end(), hx::String(key)) != list.end();
}

class AssetCache : public testing::Test {
protected:
    // The tree member is built before this runs, so the statics are clean and the working folder
    // is already the temporary one. With cacheOnGPU off, images keep their pixels in memory, and
    // only the test that turns it on sets up a GL context.
    void SetUp() override {
        backend::ClientPrefs::data->cacheOnGPU = false;
        tree.copy(PNG, "assets/shared/images/a.png");
        tree.copy(PNG, "assets/shared/images/b.png");
        tree.copy(PNG, "mods/A/images/m.png");
        tree.copy(OGG, "assets/shared/sounds/tick.ogg");
        tree.copy(OGG, "assets/shared/music/freakyMenu.ogg");
        tree.copy(OGG, "assets/songs/my-song/Inst.ogg");
        tree.copy(OGG, "assets/songs/my-song/Voices.ogg");
        tree.copy(OGG, "assets/songs/my-song/Voices-.ogg");
        tree.copy(OGG, "assets/songs/my-song/Voices-Player.ogg");
    }
    // The preference is shared by the whole test program, so it is put back on here.
    void TearDown() override { backend::ClientPrefs::data->cacheOnGPU = true; }
    AssetTree tree;
};

// Follows the order a screen change needs: clearStoredMemory empties the list of requested keys,
// the new screen asks for its images, then clearUnusedMemory destroys tracked graphics whose keys
// were not asked for again.
TEST_F(AssetCache, GraphicsLiveAcrossScreensWhileTheyAreAskedFor) {
    // Screen one: two images, and an engine graphic that Paths did not make.
    Paths::clearStoredMemory();
    auto a = Paths::image("a");
    auto b = Paths::image("b");
    ASSERT_TRUE(a && b);
    // Made straight through the engine's cache, so it does not count among the two tracked assets
    // below.
    flixel::FlxG::bitmap->create(4, 4, 0xFF00FF00, false, "loose");
    Paths::clearUnusedMemory();
    EXPECT_EQ(Paths::currentTrackedAssets.size(), 2u);
    // With persist set and destroyOnNoUse off, the engine does not end the graphic by itself; its
    // life is left to the clearing calls of Paths.
    EXPECT_TRUE(a->persist);
    EXPECT_FALSE(a->get_destroyOnNoUse());

    // Screen two asks for "a" only.
    Paths::clearStoredMemory();
    EXPECT_TRUE(Paths::localTrackedAssets.empty());
    // The first clearing step already drops the untracked graphic, while "a" and "b" stay until
    // clearUnusedMemory so that the new screen can claim them.
    EXPECT_FALSE(flixel::FlxG::bitmap->checkCache("loose"));
    EXPECT_FALSE(a->get_isDestroyed());
    EXPECT_FALSE(b->get_isDestroyed());
    // Getting the same object back shows that it was reused and not loaded again; the request also
    // puts its key back on the list.
    EXPECT_EQ(Paths::image("a"), a);
    Paths::clearUnusedMemory();

    EXPECT_FALSE(a->get_isDestroyed());
    EXPECT_TRUE(b->get_isDestroyed());
    // The unclaimed image must leave both the Paths map and the engine's cache, or a later request
    // could be given a destroyed graphic.
    EXPECT_FALSE(Paths::currentTrackedAssets.contains("assets/shared/images/b.png"));
    EXPECT_FALSE(flixel::FlxG::bitmap->checkCache("assets/shared/images/b.png"));
    EXPECT_TRUE(flixel::FlxG::bitmap->checkCache("assets/shared/images/a.png"));
}

TEST_F(AssetCache, ImageKeysAndTheMissingImageLine) {
    AssetTree::useMods("A");
    auto m = Paths::image("m");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->key, "mods/A/images/m.png");
    // The second request returns the cached object yet records the key again, hence the count of 2
    // below.
    EXPECT_EQ(Paths::image("m"), m);
    EXPECT_EQ(std::count(Paths::localTrackedAssets.begin(), Paths::localTrackedAssets.end(),
                         hx::String("mods/A/images/m.png")),
              2);

    hx::Ref<flixel::FlxGraphic> missing;
    // Mod "A" is current, but the printed path is the shared one, the last place looked in.
    const std::string out = assets_test::stdoutOf([&] { missing = Paths::image("nope"); });
    EXPECT_FALSE(missing);
    EXPECT_NE(out.find("oh no its returning null NOOOO (assets/shared/images/nope.png)"), std::string::npos);
}

TEST_F(AssetCache, SoundsSurviveOneScreenAfterTheirLastHandOut) {
    Paths::clearStoredMemory();
    auto tick = Paths::sound("tick");
    auto menu = Paths::music("freakyMenu");
    ASSERT_TRUE(tick && menu);
    EXPECT_TRUE(Paths::currentTrackedSounds.contains("assets/shared/sounds/tick.ogg"));
    EXPECT_EQ(Paths::sound("tick"), tick);

    Paths::clearStoredMemory(); // handed out during the screen before: kept
    EXPECT_TRUE(Paths::currentTrackedSounds.contains("assets/shared/sounds/tick.ogg"));
    Paths::clearStoredMemory(); // not asked for since: dropped
    EXPECT_FALSE(Paths::currentTrackedSounds.contains("assets/shared/sounds/tick.ogg"));
    // The music was not asked for again either. It stays because its key is in dumpExclusions,
    // which AssetTree fills at the start.
    EXPECT_TRUE(Paths::currentTrackedSounds.contains("assets/shared/music/freakyMenu.ogg"));
}

TEST_F(AssetCache, SongTracksAndTheirKeys) {
    // The song title is turned into its folder name: "My Song" becomes my-song.
    EXPECT_TRUE(Paths::inst("My Song"));
    EXPECT_TRUE(Paths::currentTrackedSounds.contains("assets/songs/my-song/Inst.ogg"));
    // A null postfix selects the plain Voices file. A given postfix is joined with a dash, so
    // "Player" leads to Voices-Player.ogg.
    struct Case {
        hx::String postfix;
        const char* key;
    } cases[] = {{{}, "assets/songs/my-song/Voices.ogg"},
                 {"", "assets/songs/my-song/Voices-.ogg"},
                 {"Player", "assets/songs/my-song/Voices-Player.ogg"}};
    for (const Case& c : cases) {
        EXPECT_TRUE(Paths::voices("My Song", c.postfix)) << c.key;
        EXPECT_TRUE(handedOut(c.key)) << c.key;
    }

    // A mod's track keeps the doubled separator in its key.
    tree.copy(OGG, "mods/A/songs/my-song/Inst.ogg");
    AssetTree::useMods("A");
    EXPECT_TRUE(Paths::inst("My Song"));
    // The key is compared as plain text, so a lookup with a single slash would miss this entry
    // even though both spellings name the same file.
    EXPECT_TRUE(Paths::currentTrackedSounds.contains("mods/A/songs//my-song/Inst.ogg"));

    // Missing everywhere: null, and the key is still recorded.
    EXPECT_FALSE(Paths::sound("none"));
    EXPECT_TRUE(handedOut("assets/shared/sounds/none.ogg"));
}

TEST_F(AssetCache, RandomSoundsStayInTheirRange) {
    tree.copy(OGG, "assets/shared/sounds/miss1.ogg");
    tree.copy(OGG, "assets/shared/sounds/miss2.ogg");
    // Both ends of the range are included and only miss1 and miss2 exist, so a number outside it
    // would find no file and fail the check.
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(Paths::soundRandom("miss", 1, 2));
    // The tracked sounds start empty for each test, so the map holds nothing but what the loop
    // loaded.
    for (const auto& [key, sound] : Paths::currentTrackedSounds)
        EXPECT_TRUE(key == "assets/shared/sounds/miss1.ogg" || key == "assets/shared/sounds/miss2.ogg") << key;
}

TEST_F(AssetCache, AtlasDescriptionsByKind) {
    // The frame names tell which description was read: fromXml0000 comes from the XML, fromJson
    // from the JSON.
    const char* sparrow =
        R"(<TextureAtlas imagePath="x.png"><SubTexture name="fromXml0000" x="0" y="0" width="1" height="1"/></TextureAtlas>)";
    const char* packer = R"({"frames": {"fromJson": {"frame": {"x": 0, "y": 0, "w": 1, "h": 1}}}})";
    tree.copy(PNG, "assets/shared/images/both.png");
    tree.write("assets/shared/images/both.xml", sparrow);
    tree.write("assets/shared/images/both.json", packer);
    tree.copy(PNG, "mods/A/images/modded.png");
    tree.write("mods/A/images/modded.json", packer);
    AssetTree::useMods("A");

    auto both = Paths::getAtlas("both");
    ASSERT_TRUE(both);
    // With both descriptions beside the image, the XML is taken; "modded" below has only JSON, and
    // getAtlas uses that.
    EXPECT_TRUE(both->exists("fromXml0000"));
    auto modded = Paths::getAtlas("modded");
    ASSERT_TRUE(modded);
    EXPECT_TRUE(modded->exists("fromJson"));
    auto sparrowOnly = Paths::getSparrowAtlas("both");
    ASSERT_TRUE(sparrowOnly);
    EXPECT_TRUE(sparrowOnly->exists("fromXml0000"));
    EXPECT_FALSE(Paths::getSparrowAtlas("missing"));
}

TEST_F(AssetCache, AnimateAtlasTakesTheFirstNumberedSpriteMap) {
    for (const char* f : {"Animation.json", "spritemap1.json", "spritemap1.png", "spritemap2.json", "spritemap2.png"})
        tree.copy(std::string("tests/fixtures/flxanimate/numbered/") + f,
                  std::string("assets/shared/images/anim/") + f);
    auto sprite = hx::make<flxanimate::FlxAnimate>();
    Paths::loadAnimateAtlas(sprite, hx::Dynamic("anim"));
    EXPECT_TRUE(handedOut("assets/shared/images/anim/spritemap1.png"));
    // Both numbered sheets are in the folder, so this shows that the second is never requested,
    // not merely that it is absent.
    EXPECT_FALSE(handedOut("assets/shared/images/anim/spritemap2.png"));
    EXPECT_TRUE(sprite->anim);
}

TEST_F(AssetCache, ExcludedKeysAreListedOnce) {
    // The list is not empty at the start, so the test compares with the earlier size: two calls
    // with one key add a single entry.
    const size_t before = Paths::dumpExclusions.size();
    Paths::excludeAsset("assets/shared/images/a.png");
    Paths::excludeAsset("assets/shared/images/a.png");
    EXPECT_EQ(Paths::dumpExclusions.size(), before + 1);
    auto a = Paths::image("a");
    // This empties the list of requested keys, so the next call would destroy "a" if it were not
    // excluded.
    Paths::clearStoredMemory();
    Paths::clearUnusedMemory();
    EXPECT_FALSE(a->get_isDestroyed());
}

TEST_F(AssetCache, GraphicsCardCopyKeepsNoPixelsInMemory) {
    testing_engine::application(); // a GL context to upload into
    backend::ClientPrefs::data->cacheOnGPU = true;
    auto onCard = Paths::image("a");
    // The last argument overrides the preference for this one image, which keeps its pixels
    // although cacheOnGPU is on.
    auto inMemory = Paths::image("b", {}, false);
    ASSERT_TRUE(onCard && inMemory);
    EXPECT_FALSE(onCard->get_bitmap()->get_readable());
    // OpenGL never gives out 0 as a texture name, so a non-zero value means the upload made a
    // texture.
    EXPECT_NE(onCard->get_bitmap()->getTexture(), 0u);
    EXPECT_TRUE(inMemory->get_bitmap()->get_readable());
}

} // namespace
