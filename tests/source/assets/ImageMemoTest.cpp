// The per-screen memo of image look-ups hides nothing the game itself changes: a file it
// writes or deletes in the content trees, the current mod, the global mods or the mod list
// (set by code or by name) show within the same screen, and an atlas's picture and
// description always come from one folder.
#include "AssetTree.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Mods.hpp"
#include "backend/Paths.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxState.hpp"
#include "flixel/graphics/frames/FlxAtlasFrames.hpp"
#include "hx/Reflect.hpp"
#include "hx/Type.hpp"
#include "sys/FileSystem.hpp"
#include "sys/io/File.hpp"
#include "tests/engine/flixel/SceneHarness.hpp"

#include <gtest/gtest.h>

#include <thread>

using assets_test::AssetTree;
using backend::Mods;
using backend::Paths;

namespace {

constexpr const char* PNG = "tests/fixtures/engine/quad.png";

std::string sparrow(const std::string& frame) {
    return R"(<TextureAtlas><SubTexture name=")" + frame + R"(0000" x="0" y="0" width="1" height="1"/></TextureAtlas>)";
}

std::string keyOf(const char* name) {
    auto graphic = Paths::image(name);
    return graphic ? graphic->key.str() : std::string("(none)");
}

// One screen for the whole test: the memo is kept across every step below.
class ImageMemo : public testing::Test {
protected:
    void SetUp() override {
        backend::ClientPrefs::data->cacheOnGPU = false;
        tree.copy(PNG, "assets/shared/images/a.png");
        scene.run();
    }
    void TearDown() override { backend::ClientPrefs::data->cacheOnGPU = true; }

    static void setByName(const char* cls, const char* field, const hx::Dynamic& value) {
        hx::Reflect::setField(hx::Dynamic(hx::Type::resolveClass(cls)), field, value);
    }

    AssetTree tree;
    testing_engine::SceneHarness scene{hx::make<flixel::FlxState>()};
};

TEST_F(ImageMemo, TheGamesOwnWritesAndDeletionsShowAtOnce) {
    AssetTree::useMods("A");
    EXPECT_EQ(keyOf("a"), "assets/shared/images/a.png");
    // A script's or an editor's write, through the file functions they call.
    sys::FileSystem::createDirectory("mods/A/images");
    sys::File::copy("assets/shared/images/a.png", "mods/A/images/a.png");
    EXPECT_EQ(keyOf("a"), "mods/A/images/a.png");
    sys::FileSystem::deleteFile("mods/A/images/a.png");
    EXPECT_EQ(keyOf("a"), "assets/shared/images/a.png");
    // In the mods root, through a path written with "./".
    sys::FileSystem::createDirectory("mods/images");
    sys::File::saveContent("./mods/images/a.png", sys::File::getContent("assets/shared/images/a.png"));
    EXPECT_EQ(keyOf("a"), "mods/images/a.png");
    // A save dialog writes on a worker thread: seen at the next look-up of the main thread.
    std::thread([] { sys::File::copy("assets/shared/images/a.png", "mods/A/images/a.png"); }).join();
    EXPECT_EQ(keyOf("a"), "mods/A/images/a.png");
    sys::FileSystem::deleteFile("mods/A/images/a.png");
    EXPECT_EQ(keyOf("a"), "mods/images/a.png");
    // A write elsewhere in the working folder forgets nothing (and needs not).
    tree.copy(PNG, "mods/A/images/a.png");
    sys::File::saveContent("notes.txt", "x");
    EXPECT_EQ(keyOf("a"), "mods/images/a.png");
}

TEST_F(ImageMemo, GlobalModsAndTheCurrentModByCodeOrByName) {
    tree.copy(PNG, "mods/G/images/a.png");
    tree.copy(PNG, "mods/H/images/a.png");
    tree.copy(PNG, "mods/C/images/a.png");
    EXPECT_EQ(keyOf("a"), "assets/shared/images/a.png");
    Mods::globalMods = {"G"};
    EXPECT_EQ(keyOf("a"), "mods/G/images/a.png");
    setByName("backend.Mods", "globalMods", hx::Dynamic(hx::Array::of(std::vector<hx::String>{"H"})));
    EXPECT_EQ(keyOf("a"), "mods/H/images/a.png");
    Mods::globalMods.clear();
    EXPECT_EQ(keyOf("a"), "assets/shared/images/a.png");
    setByName("backend.Mods", "currentModDirectory", hx::Dynamic("C"));
    EXPECT_EQ(keyOf("a"), "mods/C/images/a.png");
    Mods::currentModDirectory = "";
    EXPECT_EQ(keyOf("a"), "assets/shared/images/a.png");
}

TEST_F(ImageMemo, TheModListChangingForgets) {
    tree.copy(PNG, "mods/G/images/a.png");
    tree.write("mods/G/pack.json", R"({"runsGlobally": true})");
    tree.write("modsList.txt", "G|0");
    Mods::updateModList();
    Mods::pushGlobalMods();
    EXPECT_EQ(keyOf("a"), "assets/shared/images/a.png");
    // A menu switching the mod on writes the list and rebuilds the global mods.
    sys::File::saveContent("modsList.txt", "G|1");
    Mods::updatedOnState = false;
    Mods::pushGlobalMods();
    EXPECT_EQ(keyOf("a"), "mods/G/images/a.png");
    sys::File::saveContent("modsList.txt", "G|0");
    Mods::updatedOnState = false;
    Mods::loadTopMod();
    Mods::pushGlobalMods();
    EXPECT_EQ(keyOf("a"), "assets/shared/images/a.png");
}

TEST_F(ImageMemo, AnAtlasNeverPairsFolders) {
    tree.write("assets/shared/images/a.xml", sparrow("builtin"));
    tree.copy(PNG, "assets/shared/images/b.png");
    tree.write("assets/shared/images/b.xml", sparrow("builtin"));
    tree.write("assets/shared/images/b.json",
               R"({"frames": {"builtinJson": {"frame": {"x": 0, "y": 0, "w": 1, "h": 1}}}})");
    AssetTree::useMods("A", {"G"});

    // A mod's description without its picture is not the built-in picture's.
    tree.write("mods/A/images/a.xml", sparrow("modded"));
    auto atlas = Paths::getSparrowAtlas("a");
    ASSERT_TRUE(atlas);
    EXPECT_TRUE(atlas->exists("builtin0000"));
    EXPECT_TRUE(Paths::getAtlas("a")->exists("builtin0000"));

    // A picture in the global mod, a description only in the current mod: nothing to pair.
    tree.copy(PNG, "mods/G/images/b.png");
    tree.write("mods/A/images/b.xml", sparrow("modded"));
    // The copy was made behind the game's back: it shows on the next screen.
    flixel::FlxG::switchState(hx::make<flixel::FlxState>());
    scene.run();
    EXPECT_EQ(keyOf("b"), "mods/G/images/b.png");
    EXPECT_EQ(keyOf("a"), "assets/shared/images/a.png");
    EXPECT_FALSE(Paths::getSparrowAtlas("b"));
    EXPECT_FALSE(Paths::getAtlas("b")) << "neither the built-in XML nor JSON belongs to G's picture";

    // The remembered built-in picture of this screen goes with the built-in description, even
    // when a mod's pair has appeared on the disk meanwhile.
    tree.copy(PNG, "mods/A/images/a.png");
    EXPECT_EQ(keyOf("a"), "assets/shared/images/a.png");
    EXPECT_TRUE(Paths::getSparrowAtlas("a")->exists("builtin0000"));
    // Written by the game, the pair shows at once, and together.
    sys::File::saveContent("mods/A/images/a.xml", sparrow("written"));
    EXPECT_EQ(keyOf("a"), "mods/A/images/a.png");
    EXPECT_TRUE(Paths::getSparrowAtlas("a")->exists("written0000"));
    // The mod's pair, picture and text, beside each other.
    tree.write("mods/G/images/b.txt", "fromPacker = 0 0 1 1");
    EXPECT_TRUE(Paths::getPackerAtlas("b"));
    EXPECT_TRUE(Paths::getAtlas("b")->exists("fromPacker"));
}

} // namespace
