#include "lime/utils/Assets.hpp"
#include "hx/Class.hpp"
#include "hx/Exception.hpp"
#include "openfl/utils/Assets.hpp"
#include "tests/engine/files/TempFolder.hpp"

#include <gtest/gtest.h>

using files_test::TempFolder;
using files_test::writeFile;

namespace {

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
    const std::string file = root / "assets/songs/test/events.json";
    writeFile(file, "{}");
    const std::vector<std::pair<std::string, bool>> cases = {
        {file, true},
        {"songs:" + file, true},
        {"default:" + file, true},
        {"week_assets:" + file, false}, // not registered, so never found
        {"songs:" + file + ".missing", false},
        {"songs:" + root.path(), false}, // a folder is no asset
    };
    for (const auto& [id, found] : cases)
        EXPECT_EQ(openfl::Assets::exists(hx::String(id)), found) << id;
}

TEST(AssetsTest, TheTypeAskedForMustMatchTheFile) {
    const std::string png = "assets/shared/images/menuDesat.png"; // relative to the working folder
    TempFolder root;
    const std::string txt = root / "notes.txt";
    const std::string ogg = root / "tick.OGG";
    writeFile(txt, "x");
    writeFile(ogg, "x");
    const std::vector<std::tuple<std::string, const char*, bool>> cases = {
        {png, "IMAGE", true},  {png, "TEXT", false}, {png, "SOUND", false}, {png, nullptr, true},  {txt, "TEXT", true},
        {txt, "IMAGE", false}, {ogg, "SOUND", true}, {ogg, "MUSIC", true},  {ogg, "BINARY", true},
    };
    for (const auto& [id, type, found] : cases)
        EXPECT_EQ(lime::Assets::exists(hx::String(id), type ? hx::String(type) : hx::String()), found)
            << id << " as " << (type ? type : "any");
}

TEST(AssetsTest, TextReadsTheFileAndAMissingOneRaisesFileContents) {
    TempFolder root;
    writeFile(root / "a.txt", "hello\r\n");
    EXPECT_EQ(openfl::Assets::getText(hx::String("songs:" + (root / "a.txt"))).str(), "hello\r\n");
    EXPECT_EQ(errorOf("assets/data/no-such-song/no-such-song.json"),
              "[file_contents,assets/data/no-such-song/no-such-song.json]");
    EXPECT_EQ(errorOf("songs:assets/songs/none/Inst.ogg.txt"), "[file_contents,assets/songs/none/Inst.ogg.txt]");
    EXPECT_EQ(errorOf("week_assets:assets/week1/x.txt"), "[file_contents,week_assets:assets/week1/x.txt]");
}

TEST(AssetsTest, BitmapsAreDecodedOnceAndDroppedFromTheCacheByPrefix) {
    const hx::String id("assets/shared/images/menuDesat.png");
    auto first = openfl::Assets::getBitmapData(id);
    ASSERT_TRUE(first);
    EXPECT_GT(first->get_width(), 0);
    EXPECT_EQ(openfl::Assets::getBitmapData(id).get(), first.get());
    EXPECT_NE(openfl::Assets::getBitmapData(id, false).get(), first.get());
    openfl::Assets::cache->clear("assets/shared");
    EXPECT_FALSE(openfl::Assets::cache->hasBitmapData(id));
    EXPECT_FALSE(openfl::Assets::getBitmapData(hx::String("assets/shared/images/none.png")));
    EXPECT_FALSE(openfl::Assets::getSound(id)); // an image is no sound
}

TEST(AssetsTest, TheFileClassesAreReachableByName) {
    for (const char* name : {"sys.FileSystem", "sys.io.File", "openfl.utils.Assets", "lime.utils.Assets",
                             "openfl.net.FileReference", "openfl.net.FileFilter", "flixel.util.FlxSave"})
        EXPECT_NE(hx::Class::resolve(name), nullptr) << name;
}
