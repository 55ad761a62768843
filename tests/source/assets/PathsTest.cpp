// Lookup orders across the current mod, the global mods, the mods root and the built-in tree.
#include "AssetTree.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Mods.hpp"
#include "backend/Paths.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxState.hpp"
#include "tests/engine/flixel/SceneHarness.hpp"

#include <gtest/gtest.h>

using assets_test::AssetTree;
using backend::Paths;

namespace {

// The two answers are expected separately because modFolders may name a file that is not there,
// while fileExists also looks in the built-in tree.
struct LookupCase {
    const char* name;
    std::string current;
    std::vector<std::string> globals;
    std::vector<std::string> files;
    std::string key;
    // The root path is expected even where nothing exists, as in the first case.
    std::string modFolders;
    bool fileExists;
};

TEST(PathsLookup, ModFoldersAndFileExistsFollowTheirOwnOrders) {
    // With g1 and g2 both holding the file, g1 wins by its place in the list, although g2's file
    // is written first. In "built-in only" modFolders still gives mods/data/x.txt, which does not
    // exist, while fileExists is true through assets/shared. In the last case both mod names hold
    // "..", so neither is used to build a path, and the root answers.
    const LookupCase cases[] = {
        {"nothing anywhere", "", {}, {}, "images/x.png", "mods/images/x.png", false},
        {"current mod first",
         "A",
         {"B"},
         {"mods/A/data/x.txt", "mods/B/data/x.txt"},
         "data/x.txt",
         "mods/A/data/x.txt",
         true},
        {"global mods in list order",
         "A",
         {"g1", "g2"},
         {"mods/g2/data/x.txt", "mods/g1/data/x.txt"},
         "data/x.txt",
         "mods/g1/data/x.txt",
         true},
        {"global before the root",
         "A",
         {"g1"},
         {"mods/g1/data/x.txt", "mods/data/x.txt"},
         "data/x.txt",
         "mods/g1/data/x.txt",
         true},
        {"root untested fallback", "A", {"g1"}, {"mods/data/x.txt"}, "data/x.txt", "mods/data/x.txt", true},
        {"built-in only", "A", {}, {"assets/shared/data/x.txt"}, "data/x.txt", "mods/data/x.txt", true},
        {"a mod folder that leaves the tree is passed over",
         "..",
         {"../game"},
         {"mods/data/x.txt", "x.txt"},
         "data/x.txt",
         "mods/data/x.txt",
         true},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh tree for each case, so files of one case cannot answer a look-up of the next.
        AssetTree tree;
        for (const std::string& f : c.files)
            tree.write(f);
        AssetTree::useMods(c.current, c.globals);
        EXPECT_EQ(Paths::modFolders(hx::String(c.key)).str(), c.modFolders);
        EXPECT_EQ(Paths::fileExists(hx::String(c.key), "TEXT"), c.fileExists);
    }
}

// The third argument leaves the mods out: the file in A alone is then not found, until a built-in
// copy exists.
TEST(PathsLookup, FileExistsHonoursIgnoreModsAndTheCurrentMod) {
    AssetTree tree;
    tree.write("mods/A/data/only.txt");
    AssetTree::useMods("A");
    EXPECT_TRUE(Paths::fileExists("data/only.txt", "TEXT"));
    EXPECT_FALSE(Paths::fileExists("data/only.txt", "TEXT", true));
    tree.write("assets/shared/data/only.txt");
    EXPECT_TRUE(Paths::fileExists("data/only.txt", "TEXT", true));
}

TEST(PathsLookup, GetPathLayers) {
    AssetTree tree;
    tree.write("mods/A/songs/x/Inst.ogg");
    tree.write("mods/images/root.png");
    // This file exists but must not be found: setting the level to week2 is not enough without a
    // library for it.
    tree.write("assets/week2/images/lvl.png");
    AssetTree::useMods("A");
    // A null library means none was named, and a null level clears the current one. The library
    // "songs" shows both forms: without mods the answer carries the prefix "songs:", and with mods
    // the name becomes a folder inside the mod, as in mods/A/songs/x/Inst.ogg. The picture in the
    // mods root is found only when mods is true; otherwise the built-in path is given, though no
    // file is there.
    struct Case {
        const char* file;
        const char* type;
        hx::String library;
        bool mods;
        const char* level;
        const char* want;
    } cases[] = {
        {"images/x.png", "IMAGE", {}, false, nullptr, "assets/shared/images/x.png"},
        {"images/x.png", "IMAGE", {}, false, "shared", "assets/shared/images/x.png"},
        // No "week_assets" library is registered, so a level never answers.
        {"images/lvl.png", "IMAGE", {}, false, "week2", "assets/shared/images/lvl.png"},
        {"x/Inst.ogg", "SOUND", "songs", false, nullptr, "songs:assets/songs/x/Inst.ogg"},
        {"x/Inst.ogg", "SOUND", "songs", true, nullptr, "mods/A/songs/x/Inst.ogg"},
        {"images/root.png", "IMAGE", {}, true, nullptr, "mods/images/root.png"},
        {"images/root.png", "IMAGE", {}, false, nullptr, "assets/shared/images/root.png"},
        {"x", "TEXT", "shared", false, nullptr, "assets/shared/x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        // The level is static and would carry over from the row before, so each row sets it, to
        // null where none is wanted.
        Paths::currentLevel = c.level ? hx::String(c.level) : hx::String();
        EXPECT_EQ(Paths::getPath(c.file, c.type, c.library, c.mods), c.want);
    }
}

// The builders differ in whether they look in the mods, so a path from one of them says nothing
// about another. None of the built-in files named here is created: the paths come back without a
// check.
TEST(PathsLookup, BuildersAndTheirFallbacks) {
    AssetTree tree;
    tree.write("mods/A/data/x.json");
    AssetTree::useMods("A");
    // The forced form puts the library name in front and in the folder, while getLibraryPath
    // without a library gives the plain shared path.
    EXPECT_EQ(Paths::getLibraryPathForce("x", "lib"), "lib:assets/lib/x");
    EXPECT_EQ(Paths::getLibraryPath("x"), "assets/shared/x");
    EXPECT_EQ(Paths::mods(), "mods/");
    EXPECT_EQ(Paths::font("vcr.ttf"), "assets/fonts/vcr.ttf");
    EXPECT_EQ(Paths::video("intro"), "assets/videos/intro.mp4");
    // data builders never look at the mods, even when a mod holds the file
    EXPECT_EQ(Paths::json("x"), "assets/shared/data/x.json");
    // The mods builder finds the file in A that json, just above, passed over.
    EXPECT_EQ(Paths::modsJson("x"), "mods/A/data/x.json");
    // XML files are looked for under images/, not data/, and with no such file the untested root
    // path comes back.
    EXPECT_EQ(Paths::modsXml("x"), "mods/images/x.xml");
    EXPECT_EQ(Paths::txt("x"), "assets/shared/data/x.txt");
    EXPECT_EQ(Paths::shaderFragment("s"), "assets/shared/shaders/s.frag");
    tree.write("mods/A/fonts/vcr.ttf");
    // The same call gave the built-in path before the file was written, so font does look in the
    // mods, and looks afresh.
    EXPECT_EQ(Paths::font("vcr.ttf"), "mods/A/fonts/vcr.ttf");
    Paths::setCurrentLevel("Week2");
    EXPECT_EQ(Paths::currentLevel, "week2");
}

// The mod's text covers the shared one, and the second argument passes over the mods. A file found
// nowhere gives null, which a caller can tell from an empty file.
TEST(PathsLookup, GetTextFromFileLayers) {
    AssetTree tree;
    tree.write("mods/A/data/t.txt", "mod");
    tree.write("assets/shared/data/t.txt", "shared");
    AssetTree::useMods("A");
    EXPECT_EQ(Paths::getTextFromFile("data/t.txt"), "mod");
    EXPECT_EQ(Paths::getTextFromFile("data/t.txt", true), "shared");
    EXPECT_TRUE(Paths::getTextFromFile("data/none.txt").isNull());
}

TEST(PathsFormat, FirstOccurrenceRules) {
    // Each blank becomes a hyphen, so "a  b" gets two, but the marks are handled once per name.
    // One mark such as : & or # turns into a hyphen: "a:b:c" keeps its second colon, and "Rock &
    // Roll" gets three hyphens, two of them from blanks. One mark such as . , ? or ' is dropped,
    // whichever comes first: "Hello, World..." loses the comma and keeps all its dots, and "It's
    // 100%!" loses the apostrophe and keeps the rest.
    const std::pair<const char*, const char*> cases[] = {
        {"Song Name", "song-name"},
        {"Rock & Roll", "rock---roll"},
        {"a:b:c", "a-b:c"},
        {"Mr. Big. Deal", "mr-big.-deal"},
        {"What?! No", "what!-no"},
        {"Hard#2", "hard-2"},
        {"It's 100%!", "its-100%!"},
        {"Hello, World...", "hello-world..."},
        {"a  b", "a--b"},
    };
    for (const auto& [input, want] : cases)
        EXPECT_EQ(Paths::formatToSongPath(input), want) << input;
}

TEST(PathsSafety, KeysThatLeaveTheTreesResolveToNothing) {
    AssetTree tree;
    // A real file one level above the game folder. From mods/, the keys "../../outside.txt" and
    // "data/../../../outside.txt" would reach it, so an empty answer means the key was refused,
    // not that the file was missing.
    tree.write("../outside.txt", "secret");
    tree.write("mods/x", "x");
    AssetTree::useMods("A");
    for (const char* key : {"../../outside.txt", "../outside.txt", "/etc/passwd", "data/../../../outside.txt",
                            "C:\\outside.txt", "..\\outside.txt"}) {
        // The forms with a drive letter or backslashes must be refused on every platform, also
        // where a backslash does not separate folders.
        SCOPED_TRACE(key);
        // A refused key gives an empty path, not the untested mods/ path that an absent file gets.
        EXPECT_EQ(Paths::modFolders(key), "");
        EXPECT_EQ(Paths::getPath(key), "");
        EXPECT_FALSE(Paths::fileExists(key, "TEXT"));
        EXPECT_TRUE(Paths::getTextFromFile(key).isNull());
    }
    // inst and image build their path around the name they are given, so the check has to hold for
    // them too; they answer with null.
    EXPECT_FALSE(Paths::inst("../../../outside"));
    EXPECT_FALSE(Paths::image("../../../outside"));
    // A name that merely holds dots stays usable.
    EXPECT_EQ(Paths::modFolders("songs/hello-world.../Inst.ogg"), "mods/songs/hello-world.../Inst.ogg");
}

// NUL and the other control characters name no content: the C library would cut the path at
// a NUL and find another file.
TEST(PathsSafety, ControlCharactersResolveToNothing) {
    AssetTree tree;
    tree.write("mods/data/x.txt", "x");
    // The file exists in both trees, so "data/x.txt\0.png" cut at its NUL would be found in
    // either. Without these files the checks below would pass for a key that is merely absent.
    tree.write("assets/shared/data/x.txt", "x");
    using namespace std::string_literals;
    for (const std::string& key : {"data/x.txt\0.png"s, "\0data/x.txt"s, "data/\x01x.txt"s, "data/x\x7f.txt"s,
                                   "data/x.txt\n"s, "\tdata/x.txt"s}) {
        // PrintToString escapes the control characters, so the key can be read in a failure
        // message.
        SCOPED_TRACE(testing::PrintToString(key));
        const hx::String k(key);
        EXPECT_FALSE(Paths::isSafeKey(key));
        EXPECT_EQ(Paths::modFolders(k), "");
        EXPECT_EQ(Paths::getPath(k), "");
        EXPECT_FALSE(Paths::fileExists(k, "TEXT"));
        EXPECT_TRUE(Paths::getTextFromFile(k).isNull());
    }
    // Blanks and letters outside ASCII stay allowed: the bytes of é must not be taken for control
    // characters.
    EXPECT_TRUE(Paths::isSafeKey("data/x y-é.txt"));
}

// Image look-ups remember which mod files were absent, but only for the screen they ran on.
TEST(PathsImage, AModCopyAddedDuringAScreenShowsFromTheNextOne) {
    struct Case {
        const char* layer;
        std::string current;
        std::vector<std::string> globals;
        std::string added;
    };
    // One case for each layer that a look-up passes before the built-in picture, since the absence
    // is remembered for each of them.
    const Case cases[] = {
        {"current mod", "A", {}, "mods/A/images/a.png"},
        {"global mod", "", {"G"}, "mods/G/images/a.png"},
        {"mods root", "A", {"G"}, "mods/images/a.png"},
    };
    backend::ClientPrefs::data->cacheOnGPU = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        AssetTree tree;
        tree.copy("tests/fixtures/engine/quad.png", "assets/shared/images/a.png");
        AssetTree::useMods(c.current, c.globals);
        // A running state is needed because the memo lasts as long as the screen.
        testing_engine::SceneHarness scene(hx::make<flixel::FlxState>());
        scene.run();
        ASSERT_TRUE(Paths::image("a"));
        // These look-ups find no copy in the mods and leave that in the memo, which is what the
        // next screen has to forget.
        EXPECT_EQ(Paths::image("a")->key, "assets/shared/images/a.png");

        tree.copy("tests/fixtures/engine/quad.png", c.added);
        // The change of state takes place while the scene runs, so the look-ups have to come after
        // scene.run().
        flixel::FlxG::switchState(hx::make<flixel::FlxState>());
        scene.run();
        ASSERT_TRUE(Paths::image("a"));
        EXPECT_EQ(Paths::image("a")->key.str(), c.added);
    }
    backend::ClientPrefs::data->cacheOnGPU = true;
}

// No screen changes here: refreshing the mod list is enough to drop the memo, so a picture added
// behind it shows at once.
TEST(PathsImage, RefreshingTheModListForgetsAbsentModFiles) {
    backend::ClientPrefs::data->cacheOnGPU = false;
    AssetTree tree;
    tree.copy("tests/fixtures/engine/quad.png", "assets/shared/images/a.png");
    // This look-up fills the memo; without it the test would pass even if the refresh forgot
    // nothing.
    ASSERT_TRUE(Paths::image("a"));
    tree.copy("tests/fixtures/engine/quad.png", "mods/images/a.png");
    backend::Mods::updateModList();
    EXPECT_EQ(Paths::image("a")->key, "mods/images/a.png");
    backend::ClientPrefs::data->cacheOnGPU = true;
}

// Within one screen, a change of the current mod still changes which copy an image comes from.
TEST(PathsImage, SwitchingTheCurrentModWithinAScreenPicksItsCopy) {
    backend::ClientPrefs::data->cacheOnGPU = false;
    AssetTree tree;
    tree.copy("tests/fixtures/engine/quad.png", "assets/shared/images/a.png");
    tree.copy("tests/fixtures/engine/quad.png", "mods/A/images/a.png");
    tree.copy("tests/fixtures/engine/quad.png", "mods/B/images/a.png");
    // The empty name leaves no current mod, so the copy in the mods root answers. Going back to A
    // at the end checks that what was remembered for B or for the root does not answer for A.
    const std::pair<const char*, const char*> steps[] = {{"A", "mods/A/images/a.png"},
                                                         {"B", "mods/B/images/a.png"},
                                                         {"", "mods/images/a.png"},
                                                         {"A", "mods/A/images/a.png"}};
    // The root copy is in place before the first step, so A and B have to win over it and not
    // merely over the built-in picture.
    tree.copy("tests/fixtures/engine/quad.png", "mods/images/a.png");
    for (const auto& [mod, expected] : steps) {
        SCOPED_TRACE(mod);
        AssetTree::useMods(mod);
        // The first call may search the folders and the second may be answered from the memo; both
        // have to give the same copy.
        for (int call = 0; call < 2; ++call) {
            ASSERT_TRUE(Paths::image("a"));
            EXPECT_EQ(Paths::image("a")->key.str(), expected);
        }
    }
    // The preference outlives this test, so it is turned on again for the tests that follow.
    backend::ClientPrefs::data->cacheOnGPU = true;
}

} // namespace
