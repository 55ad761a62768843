#include "sys/FileSystem.hpp"
#include "hx/Exception.hpp"
#include "sys/io/File.hpp"
#include "tests/engine/files/TempFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using files_test::readFile;
using files_test::TempFolder;
using files_test::writeFile;
using sys::File;
using sys::FileSystem;

namespace {

std::vector<std::string> names(const hx::Ref<hx::Array>& list) {
    std::vector<std::string> out;
    for (const hx::Dynamic& item : list->items)
        out.push_back(item.asString().str());
    return out;
}

} // namespace

TEST(FileSystemTest, QueriesSeeFilesAndFoldersThroughDoubledSeparators) {
    TempFolder root;
    writeFile(root / "mods/pack/data.txt", "x");
    EXPECT_TRUE(FileSystem::exists(root / "mods//pack"));
    EXPECT_TRUE(FileSystem::isDirectory(root / "mods//pack"));
    EXPECT_TRUE(FileSystem::exists(root / "mods//pack/data.txt"));
    EXPECT_FALSE(FileSystem::isDirectory(root / "mods/pack/data.txt"));
    EXPECT_FALSE(FileSystem::exists(root / "mods/none"));
    EXPECT_FALSE(FileSystem::exists(""));
    EXPECT_TRUE(FileSystem::exists("assets")); // relative to the working folder
}

TEST(FileSystemTest, ReadDirectoryListsNamesSortedWithoutDots) {
    TempFolder root;
    for (const char* n : {"b.json", "a", "C.txt", ".hidden"})
        writeFile(root / n, "");
    EXPECT_EQ(names(FileSystem::readDirectory(root.path())),
              (std::vector<std::string>{".hidden", "C.txt", "a", "b.json"}));
    EXPECT_THROW(FileSystem::readDirectory(root / "missing"), hx::Exception);
}

TEST(FileSystemTest, FoldersAreCreatedWithTheirParentsAndDeletedWhenEmpty) {
    TempFolder root;
    FileSystem::createDirectory(root / "crash/deep/er/");
    EXPECT_TRUE(FileSystem::isDirectory(root / "crash/deep/er"));
    FileSystem::createDirectory(root / "crash/deep"); // already there
    EXPECT_THROW(FileSystem::deleteDirectory(root / "crash"), hx::Exception);
    FileSystem::deleteDirectory(root / "crash/deep/er");
    EXPECT_FALSE(FileSystem::exists(root / "crash/deep/er"));
    writeFile(root / "file", "");
    EXPECT_THROW(FileSystem::createDirectory(root / "file/sub"), hx::Exception);
}

TEST(FileSystemTest, DeleteFileRaisesWhenThereIsNothingToDelete) {
    TempFolder root;
    writeFile(root / "gone.txt", "x");
    FileSystem::deleteFile(root / "gone.txt");
    EXPECT_FALSE(FileSystem::exists(root / "gone.txt"));
    EXPECT_THROW(FileSystem::deleteFile(root / "gone.txt"), hx::Exception);
    EXPECT_THROW(FileSystem::deleteFile(root.path()), hx::Exception);
}

TEST(FileSystemTest, PathsResolveAgainstTheWorkingFolder) {
    const std::string cwd = std::filesystem::current_path().string();
    EXPECT_EQ(FileSystem::absolutePath("assets/x").str(), cwd + "/assets/x");
    EXPECT_EQ(FileSystem::absolutePath("/abs").str(), "/abs");
    EXPECT_EQ(FileSystem::fullPath("assets/../assets").str(), std::filesystem::canonical("assets").string());
    EXPECT_TRUE(FileSystem::fullPath("no/such/place").isNull());
}

TEST(FileTest, SaveContentWritesTheBytesExactlyAndNeverCreatesFolders) {
    TempFolder root;
    const std::string text = "line\r\nnext\n\xEF\xBB\xBFkept";
    File::saveContent(root / "out.txt", text);
    EXPECT_EQ(readFile(root / "out.txt"), text);
    EXPECT_EQ(File::getContent(root / "out.txt").str(), text);
    File::saveContent(root / "out.txt", "short");
    EXPECT_EQ(readFile(root / "out.txt"), "short");
    EXPECT_THROW(File::saveContent(root / "missing/out.txt", "x"), hx::Exception);
    EXPECT_FALSE(FileSystem::exists(root / "missing"));
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root.path()), {}), 1);
}

TEST(FileTest, ReadingAMissingFileOrAFolderRaises) {
    TempFolder root;
    EXPECT_THROW(File::getContent(root / "none.txt"), hx::Exception);
    EXPECT_THROW(File::getContent(root.path()), hx::Exception);
}

TEST(FileTest, CopyDuplicatesTheBytes) {
    TempFolder root;
    writeFile(root / "a.bin", std::string("\0\x01zz", 4));
    File::copy(root / "a.bin", root / "b.bin");
    EXPECT_EQ(readFile(root / "b.bin"), std::string("\0\x01zz", 4));
}
