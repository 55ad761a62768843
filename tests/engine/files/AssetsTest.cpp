/*
 * Checks how asset ids become files: library prefixes, type checks, the limits of the game folder
 * and the bitmap cache. Most tests build a temporary tree and make it the working folder, because
 * relative ids are resolved from there. The bitmap test instead reads an image from the assets
 * folder of the directory the tests run in.
 */
#include "lime/utils/Assets.hpp"
#include "hx/Class.hpp"
#include "hx/Exception.hpp"
#include "openfl/utils/Assets.hpp"
#include "tests/engine/files/TempFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using files_test::TempFolder;
using files_test::writeFile;

namespace {

// Returns the text of the error that getText raises, or "no error" if it succeeds. The thrown
// value must itself be a string, not just an exception with a message.
std::string errorOf(const hx::String& id) {
    try {
        openfl::Assets::getText(id);
    } catch (const hx::Exception& e) {
        EXPECT_TRUE(e.value().isString());
        return e.what();
    }
    return "no error";
}

} // namespace

TEST(AssetsTest, IdsMayNameARegisteredLibrary) {
    TempFolder root;
    // The folder change has to come before writeFile, whose path is relative.
    files_test::ScopedWorkingFolder work(root.path());
    const std::string file = "assets/songs/test/events.json";
    writeFile(file, "{}");
    const std::vector<std::pair<std::string, bool>> cases = {
        {file, true},
        {root / file, true},
        {"songs:" + file, true},
        {"default:" + file, true},
        {"week_assets:" + file, false}, // not registered, so never found
        {"songs:" + file + ".missing", false},
        {"songs:assets/songs", false}, // a folder is no asset
    };
    for (const auto& [id, found] : cases)
        EXPECT_EQ(openfl::Assets::exists(hx::String(id)), found) << id;
}

TEST(AssetsTest, TheTypeAskedForMustMatchTheFile) {
    TempFolder root;
    files_test::ScopedWorkingFolder work(root.path());
    // Every file holds just "x", so a match can only come from the extension; "tick.OGG" shows
    // that its case does not matter.
    const std::string png = "menu.png", txt = "notes.txt", ogg = "tick.OGG";
    for (const std::string& file : {png, txt, ogg})
        writeFile(file, "x");
    const std::vector<std::tuple<std::string, const char*, bool>> cases = {
        {png, "IMAGE", true},  {png, "TEXT", false}, {png, "SOUND", false}, {png, nullptr, true},  {txt, "TEXT", true},
        {txt, "IMAGE", false}, {ogg, "SOUND", true}, {ogg, "MUSIC", true},  {ogg, "BINARY", true},
    };
    // A null type asks for any kind of file.
    for (const auto& [id, type, found] : cases)
        EXPECT_EQ(lime::Assets::exists(hx::String(id), type ? hx::String(type) : hx::String()), found)
            << id << " as " << (type ? type : "any");
}

TEST(AssetsTest, TextReadsTheFileAndAMissingOneRaisesFileContents) {
    TempFolder root;
    files_test::ScopedWorkingFolder work(root.path());
    writeFile("a.txt", "hello\r\n");
    EXPECT_EQ(openfl::Assets::getText(hx::String("songs:a.txt")).str(), "hello\r\n");
    EXPECT_EQ(errorOf("assets/data/no-such-song/no-such-song.json"),
              "[file_contents,assets/data/no-such-song/no-such-song.json]");
    // The prefix of a registered library is stripped from the reported path, while that of an
    // unknown one stays, because the whole id is then taken as the name.
    EXPECT_EQ(errorOf("songs:assets/songs/none/Inst.ogg.txt"), "[file_contents,assets/songs/none/Inst.ogg.txt]");
    EXPECT_EQ(errorOf("week_assets:assets/week1/x.txt"), "[file_contents,week_assets:assets/week1/x.txt]");
}

// A game folder whose mod holds links out of it, beside a folder of the player's own.
TEST(AssetsTest, FilesOutsideTheGameFolderAreNeverFound) {
    TempFolder base;
    writeFile(base / "outside/secret.txt", "secret");
    writeFile(base / "game/mods/m/own.txt", "own");
    std::filesystem::create_directory_symlink(base / "outside", base / "game/mods/m/outlink");
    files_test::ScopedWorkingFolder work(base / "game");
    // Shows that lookups work from this folder at all, so the refusals below are not just a wrong
    // working folder.
    EXPECT_EQ(lime::Assets::getText("songs:mods/m/own.txt").str(), "own");
    // The ways out are a parent path, an absolute path, a symlink and an embedded NUL, some behind
    // a library prefix. The last id is 14 characters, the NUL and 28 more, so 43 must be passed or
    // the literal would end at own.txt, a file that does exist.
    const std::string refused[] = {"../outside/secret.txt", "songs:../outside/secret.txt", base / "outside/secret.txt",
                                   "mods/m/outlink/secret.txt", "default:mods/m/outlink/secret.txt",
                                   std::string("mods/m/own.txt\0/../../../outside/secret.txt", 43)};
    for (const std::string& id : refused) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(lime::Assets::pathOf(hx::String(id)));
        EXPECT_FALSE(openfl::Assets::exists(hx::String(id)));
        EXPECT_THROW(lime::Assets::getText(hx::String(id)), hx::Exception);
    }
    // Nor is a library whose manifest lies outside.
    writeFile(base / "outside/lib.json", R"({"assets": [], "rootPath": "/"})");
    EXPECT_THROW(lime::Assets::loadLibrary("../../outside/lib"), hx::Exception);
    // A refused library must not stay registered under its name.
    EXPECT_FALSE(lime::Assets::hasLibrary("../../outside/lib"));
}

TEST(AssetsTest, BitmapsAreDecodedOnceAndDroppedFromTheCacheByPrefix) {
    const hx::String id("assets/shared/images/menuDesat.png");
    auto first = openfl::Assets::getBitmapData(id);
    ASSERT_TRUE(first);
    EXPECT_GT(first->get_width(), 0);
    // Comparing pointers proves that the second call returned the cached object; passing false
    // below bypasses the cache and gives a separate one.
    EXPECT_EQ(openfl::Assets::getBitmapData(id).get(), first.get());
    EXPECT_NE(openfl::Assets::getBitmapData(id, false).get(), first.get());
    openfl::Assets::cache->clear("assets/shared");
    EXPECT_FALSE(openfl::Assets::cache->hasBitmapData(id));
    EXPECT_FALSE(openfl::Assets::getBitmapData(hx::String("assets/shared/images/none.png")));
    EXPECT_FALSE(openfl::Assets::getSound(id)); // an image is no sound
}

// A class missing from the registry resolves to null, and code that looks it up by name could not
// use it.
TEST(AssetsTest, TheFileClassesAreReachableByName) {
    for (const char* name : {"sys.FileSystem", "sys.io.File", "openfl.utils.Assets", "lime.utils.Assets",
                             "openfl.net.FileReference", "openfl.net.FileFilter", "flixel.util.FlxSave"})
        EXPECT_NE(hx::Class::resolve(name), nullptr) << name;
}
