// Symbolic links inside a mod lead nowhere: a file reached through a mod must lie, links
// followed, inside that mod's own folder (which may itself be a link) or inside assets/;
// otherwise every reader counts it as missing. The built-in tree is not checked.
#include "AssetTree.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Mods.hpp"
#include "backend/Paths.hpp"
#include "backend/Song.hpp"
#include "backend/StageData.hpp"
#include "backend/WeekData.hpp"
#include "flixel/graphics/frames/FlxAtlasFrames.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using assets_test::AssetTree;
using backend::Mods;
using backend::Paths;

namespace {

namespace fs = std::filesystem;

constexpr const char* PNG = "tests/fixtures/engine/quad.png";
constexpr const char* OGG = "assets/shared/sounds/Metronome_Tick.ogg";
std::string sparrow(const std::string& frame) {
    return R"(<TextureAtlas><SubTexture name=")" + frame + R"(0000" x="0" y="0" width="1" height="1"/></TextureAtlas>)";
}

bool listed(const std::vector<hx::String>& list, const std::string& path) {
    return std::find(list.begin(), list.end(), hx::String(path)) != list.end();
}

// Outside the game folder: a file the player can read, and a folder of a modder's own.
class ModLinks : public testing::Test {
protected:
    void SetUp() override {
        backend::ClientPrefs::data->cacheOnGPU = false;
        // This is the same folder that the "../outside/" paths below fill, one level above the
        // game folder, so a link to it leaves both mods/ and assets/.
        outside = tree.root().parent_path() / "outside";
        tree.write("../outside/secret.txt", "secret line");
        tree.write("../outside/secret.xml", sparrow("stolen"));
        tree.copy(PNG, "../outside/secret.png");
        tree.copy(OGG, "../outside/secret.ogg");
        // The contents are valid for their readers and carry a marker such as "stolen" or "secret
        // line". A reader that followed a link out would therefore succeed and show the marker,
        // instead of failing for some other reason.
        tree.write("../outside/secret.json", R"({"directory": "stolen"})");
        tree.write("../outside/week.json", R"({"songs": [], "weekName": "stolen"})");
        tree.write("../outside/pack.json", R"({"runsGlobally": true})");
        tree.folder("mods/A");
        tree.folder("mods/B");
    }
    // The preferences are shared by the tests of the program, so the flag turned off in SetUp is
    // turned on again here.
    void TearDown() override { backend::ClientPrefs::data->cacheOnGPU = true; }

    void linkOut(const std::string& relative, const char* file) const { tree.link(relative, outside / file); }

    AssetTree tree;
    fs::path outside;
};

// The current mod A and the global mod B both lead out, so a look-up has to pass over two layers
// before it reaches the built-in file.
TEST_F(ModLinks, TextLookupsTreatALinkOutAsMissing) {
    tree.write("assets/shared/data/x.txt", "built-in line");
    linkOut("mods/A/data/x.txt", "secret.txt");
    linkOut("mods/B/data/x.txt", "secret.txt");
    AssetTree::useMods("A", {"B"});

    // With A and B passed over, modFolders ends at the mods root, whose path it gives without
    // asking for a file: none exists there.
    EXPECT_EQ(Paths::modFolders("data/x.txt"), "mods/data/x.txt");
    linkOut("mods/A/data/only.txt", "secret.txt");
    linkOut("mods/B/data/only.txt", "secret.txt");
    // No built-in only.txt exists either, so a true answer could come from nothing but one of the
    // two links.
    EXPECT_FALSE(Paths::fileExists("data/only.txt", "TEXT"));
    EXPECT_EQ(Paths::getTextFromFile("data/x.txt"), "built-in line");
    EXPECT_EQ(Paths::getPath("data/x.txt", "TEXT", nullptr, true), "assets/shared/data/x.txt");
    const auto found = Mods::directoriesWithFile("assets/shared/", "data/x.txt");
    EXPECT_EQ(found, (std::vector<hx::String>{"assets/shared/data/x.txt"}));
    EXPECT_EQ(Mods::mergeAllTextsNamed("data/x.txt"), (std::vector<hx::String>{"built-in line"}));

    // The mods root is a layer of its own: a link out of it resolves to nothing.
    linkOut("mods/data/y.txt", "secret.txt");
    // Unlike the plain fallback above, which names a file that is absent, a root entry that exists
    // but leads out gives an empty path.
    EXPECT_EQ(Paths::modFolders("data/y.txt"), "");
    EXPECT_TRUE(Paths::getTextFromFile("data/y.txt").isNull());
    EXPECT_FALSE(Paths::fileExists("data/y.txt", "TEXT"));
    // getPath, asked to look in the mods, goes on to the built-in path and returns it though no
    // y.txt exists there.
    EXPECT_EQ(Paths::getPath("data/y.txt", "TEXT", nullptr, true), "assets/shared/data/y.txt");
}

TEST_F(ModLinks, ALinkedModFolderAndLinksIntoAssetsAreFine) {
    // A modder's working copy linked in as a mod.
    tree.write("../workingCopy/Linked/data/x.txt", "working copy");
    // The mod's folder lies outside the game folder once links are followed. It is accepted
    // because files are measured against the folder the mod itself resolves to, and x.txt lies
    // inside that.
    tree.link("mods/Linked", tree.root().parent_path() / "workingCopy" / "Linked");
    // Inside a mod: a link to a built-in file, one within the mod, one into another mod.
    tree.write("assets/shared/data/base.txt", "base");
    // A relative target is read from the folder of the link: from mods/A/data, three steps up
    // reach the game folder, then assets/ follows.
    tree.link("mods/A/data/base.txt", "../../../assets/shared/data/base.txt");
    tree.write("mods/A/real/own.txt", "own");
    tree.link("mods/A/data/own.txt", "../real/own.txt");
    tree.write("mods/B/data/other.txt", "other mod");
    // Two steps up from mods/A/data reach mods/, so this link ends in mod B, outside A's own
    // folder.
    tree.link("mods/A/data/other.txt", "../../B/data/other.txt");

    AssetTree::useMods("Linked");
    EXPECT_EQ(Paths::modFolders("data/x.txt"), "mods/Linked/data/x.txt");
    EXPECT_EQ(Paths::getTextFromFile("data/x.txt"), "working copy");
    AssetTree::useMods("A");
    EXPECT_EQ(Paths::getTextFromFile("data/base.txt"), "base");
    EXPECT_EQ(Paths::modFolders("data/base.txt"), "mods/A/data/base.txt");
    EXPECT_EQ(Paths::getTextFromFile("data/own.txt"), "own");
    // The link in A is passed over, leaving the untested root path. No file lies there, which is
    // why the text below is null.
    EXPECT_EQ(Paths::modFolders("data/other.txt"), "mods/data/other.txt") << "another mod's file is not A's";
    EXPECT_TRUE(Paths::getTextFromFile("data/other.txt").isNull());
    // A link within the mods root to a mod's file stays in the mods tree.
    tree.link("mods/data/fromRoot.txt", "../B/data/other.txt");
    // The same target that was refused through A is accepted here, since for a file reached
    // through the mods root the limit is the whole mods folder.
    EXPECT_EQ(Paths::getTextFromFile("data/fromRoot.txt"), "other mod");
}

TEST_F(ModLinks, ALinkedModFolderReadsItsOwnPackOnly) {
    const fs::path copies = tree.root().parent_path() / "workingCopy";
    tree.write("../workingCopy/Linked/pack.json", R"({"runsGlobally": true})");
    tree.link("mods/Linked", copies / "Linked");
    tree.folder("../workingCopy/Leaky");
    // Leaky's folder is a permitted link like Linked's, but its pack leads out of that folder
    // again, so the folder passes and the file does not.
    tree.link("../workingCopy/Leaky/pack.json", outside / "pack.json");
    tree.link("mods/Leaky", copies / "Leaky");
    // Listed still, though what they linked to is gone or is no folder.
    tree.link("mods/Gone", copies / "Gone");
    tree.link("mods/AFile", outside / "pack.json");
    tree.write("modsList.txt", "Linked|1\nLeaky|1\nGone|1\nAFile|1");
    // With the flag raised, the list counts as already refreshed for this screen. Otherwise the
    // refresh would drop Gone and AFile, which are not folders, and their packs would not be put
    // to the test.
    Mods::updatedOnState = true;

    const auto pack = Mods::getPack("Linked");
    ASSERT_TRUE(pack);
    EXPECT_TRUE(pack->get("runsGlobally").asBool());
    for (const char* mod : {"Leaky", "Gone", "AFile"})
        EXPECT_FALSE(Mods::getPack(mod)) << mod;
    // The pack outside also says runsGlobally, so Leaky would stand in this result if its link
    // were followed.
    EXPECT_EQ(Mods::pushGlobalMods(), (std::vector<hx::String>{"Linked"}));
}

TEST_F(ModLinks, ImagesAtlasesAndSoundsFallBackToTheBuiltInFiles) {
    tree.copy(PNG, "assets/shared/images/pic.png");
    tree.write("assets/shared/images/pic.xml", sparrow("builtin"));
    linkOut("mods/A/images/pic.png", "secret.png");
    tree.copy(PNG, "mods/A/images/own.png");
    // The picture is A's own file and only its description leads out. This tests that the two are
    // checked separately.
    linkOut("mods/A/images/own.xml", "secret.xml");
    tree.copy(OGG, "assets/shared/sounds/tick.ogg");
    linkOut("mods/A/sounds/tick.ogg", "secret.ogg");
    // Both A and the mods root lead out here, so the sound has to come from the third layer, the
    // built-in tree.
    linkOut("mods/sounds/tick.ogg", "secret.ogg");
    AssetTree::useMods("A");

    auto picture = Paths::image("pic");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->key, "assets/shared/images/pic.png");
    // The picture came from the built-in folder, and the description must come from there too.
    auto atlas = Paths::getSparrowAtlas("pic");
    ASSERT_TRUE(atlas);
    EXPECT_TRUE(atlas->exists("builtin0000"));
    // The mod's own picture, whose description leads out: no description at all.
    EXPECT_FALSE(Paths::getSparrowAtlas("own"));
    // getAtlas tries other kinds of description as well, and finds none beside the picture.
    EXPECT_FALSE(Paths::getAtlas("own"));

    ASSERT_TRUE(Paths::sound("tick"));
    // The sound object does not tell which copy it came from, so the list of tracked paths is
    // asked instead.
    EXPECT_TRUE(listed(Paths::localTrackedAssets, "assets/shared/sounds/tick.ogg"));
    EXPECT_FALSE(listed(Paths::localTrackedAssets, "mods/A/sounds/tick.ogg"));
}

TEST_F(ModLinks, ChartsStagesWeeksAndPacksTreatALinkOutAsMissing) {
    tree.write("../outside/chart.json", R"({"song": {"song": "stolen", "bpm": 100}})");
    tree.write("assets/shared/data/s/s.json", R"({"song": {"song": "built-in", "bpm": 100}})");
    linkOut("mods/A/data/s/s.json", "chart.json");
    // A link in the root as well as in A: refusing just the mod's copy would still load the
    // outside chart.
    linkOut("mods/data/s/s.json", "chart.json");
    linkOut("mods/A/stages/st.json", "secret.json");
    tree.write("assets/shared/stages/st.json", R"({"directory": "week1"})");
    AssetTree::useMods("A");
    EXPECT_EQ(backend::Song::loadFromJson("s", "s")->get("song").toString(), "built-in");
    auto stage = backend::StageData::getStageFile("st");
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->get("directory").toString(), "week1");

    linkOut("mods/A/weeks/stolen.json", "week.json");
    // A week list is read as well as the single week files. Its target holds "secret line", which
    // must not turn up among the weeks.
    linkOut("mods/A/weeks/weekList.txt", "secret.txt");
    linkOut("mods/weeks/rootStolen.json", "week.json");
    tree.write("mods/A/weeks/kept.json", R"({"songs": [], "weekName": "kept"})");
    linkOut("mods/A/pack.json", "pack.json");
    tree.write("modsList.txt", "A|1\nB|1");
    backend::WeekData::reloadWeekFiles(false);
    // Three week files can be found by name, stolen, rootStolen and kept, and the one that is a
    // real file remains.
    EXPECT_EQ(backend::WeekData::weeksList, (std::vector<hx::String>{"kept"}));

    EXPECT_FALSE(Mods::getPack("A"));
    // A is switched on and the pack it links to says runsGlobally, so reading it would make A
    // global. B has no pack at all.
    EXPECT_TRUE(Mods::pushGlobalMods().empty());
}

} // namespace
