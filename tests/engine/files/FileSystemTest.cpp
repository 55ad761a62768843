/*
 * Checks the file and folder calls that scripts use, each against a fresh temporary folder.
 * Queries answer false or null for a path that does not exist, while reads and changes raise
 * hx::Exception. The later tests cover two special dangers: paths with an embedded NUL byte, and
 * temporary files left by a writer that has died. Files are prepared and compared through separate
 * helpers, so that the calls under test do not vouch for themselves.
 */
#include "sys/FileSystem.hpp"
#include "hx/Exception.hpp"
#include "sys/io/File.hpp"
#include "tests/engine/files/TempFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using files_test::readFile;
using files_test::TempFolder;
using files_test::writeFile;
using sys::File;
using sys::FileSystem;

namespace {

// Turns the script array into plain strings, keeping its order so that sorting can be checked.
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
    // The order is by byte value: '.' is 0x2E, 'C' 0x43, 'a' 0x61, so capitals come before small
    // letters. Hidden files are listed; only the "." and ".." entries are left out.
    EXPECT_EQ(names(FileSystem::readDirectory(root.path())),
              (std::vector<std::string>{".hidden", "C.txt", "a", "b.json"}));
    EXPECT_THROW(FileSystem::readDirectory(root / "missing"), hx::Exception);
}

TEST(FileSystemTest, FoldersAreCreatedWithTheirParentsAndDeletedWhenEmpty) {
    TempFolder root;
    FileSystem::createDirectory(root / "crash/deep/er/");
    EXPECT_TRUE(FileSystem::isDirectory(root / "crash/deep/er"));
    FileSystem::createDirectory(root / "crash/deep"); // already there
    // The folder still holds "deep", and deletion is not recursive. The next delete relies on
    // this, since "er" must still be there.
    EXPECT_THROW(FileSystem::deleteDirectory(root / "crash"), hx::Exception);
    FileSystem::deleteDirectory(root / "crash/deep/er");
    EXPECT_FALSE(FileSystem::exists(root / "crash/deep/er"));
    writeFile(root / "file", "");
    // A plain file stands where a parent folder would be needed, so creation has to raise.
    EXPECT_THROW(FileSystem::createDirectory(root / "file/sub"), hx::Exception);
}

TEST(FileSystemTest, DeleteFileRaisesWhenThereIsNothingToDelete) {
    TempFolder root;
    writeFile(root / "gone.txt", "x");
    FileSystem::deleteFile(root / "gone.txt");
    EXPECT_FALSE(FileSystem::exists(root / "gone.txt"));
    EXPECT_THROW(FileSystem::deleteFile(root / "gone.txt"), hx::Exception);
    // A folder is not a file to delete, even though the path exists.
    EXPECT_THROW(FileSystem::deleteFile(root.path()), hx::Exception);
}

TEST(FileSystemTest, PathsResolveAgainstTheWorkingFolder) {
    const std::string cwd = std::filesystem::current_path().string();
    // absolutePath only joins the text to the working folder, and an absolute path comes back
    // unchanged. fullPath resolves ".." and links on disk, so it needs an existing path and gives
    // null otherwise.
    EXPECT_EQ(FileSystem::absolutePath("assets/x").str(), cwd + "/assets/x");
    EXPECT_EQ(FileSystem::absolutePath("/abs").str(), "/abs");
    EXPECT_EQ(FileSystem::fullPath("assets/../assets").str(), std::filesystem::canonical("assets").string());
    EXPECT_TRUE(FileSystem::fullPath("no/such/place").isNull());
}

TEST(FileTest, SaveContentWritesTheBytesExactlyAndNeverCreatesFolders) {
    TempFolder root;
    // Mixed line endings and a byte order mark in the middle would reveal any newline translation
    // or stripping.
    const std::string text = "line\r\nnext\n\xEF\xBB\xBFkept";
    File::saveContent(root / "out.txt", text);
    EXPECT_EQ(readFile(root / "out.txt"), text);
    EXPECT_EQ(File::getContent(root / "out.txt").str(), text);
    // The shorter text must replace the file whole; overwriting only its first five bytes would
    // leave the old tail behind.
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
    // The explicit length of 4 is needed because the literal starts with a NUL and would otherwise
    // make an empty string.
    writeFile(root / "a.bin", std::string("\0\x01zz", 4));
    File::copy(root / "a.bin", root / "b.bin");
    EXPECT_EQ(readFile(root / "b.bin"), std::string("\0\x01zz", 4));
}

// The C library would take "dir/a\0b" for "dir/a": every call must refuse it instead of acting
// on that other file.
TEST(FileSystemTest, APathHoldingANulNamesNothingAndEveryChangeRaises) {
    TempFolder root;
    writeFile(root / "a", "kept");
    std::filesystem::create_directory(root / "d");
    // Cut at the NUL, these would name the existing "a" and "d", so a call that ignored it would
    // succeed on the wrong target instead of failing.
    const hx::String file(root / "a" + std::string("\0b", 2));
    const hx::String folder(root / "d" + std::string("\0", 1));

    EXPECT_FALSE(FileSystem::exists(file));
    EXPECT_FALSE(FileSystem::isFile(file));
    EXPECT_FALSE(FileSystem::isDirectory(folder));
    EXPECT_TRUE(FileSystem::fullPath(folder).isNull());

    // Each entry is one call that must raise. copy appears twice because its source and its
    // destination both need the check.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"getContent", [&] { File::getContent(file); }},
        {"saveContent", [&] { File::saveContent(file, "lost"); }},
        {"copy to", [&] { File::copy(root / "a", file); }},
        {"copy from", [&] { File::copy(file, root / "c"); }},
        {"deleteFile", [&] { FileSystem::deleteFile(file); }},
        {"readDirectory", [&] { FileSystem::readDirectory(folder); }},
        {"createDirectory", [&] { FileSystem::createDirectory(hx::String(root / "n" + std::string("\0x", 2))); }},
        {"deleteDirectory", [&] { FileSystem::deleteDirectory(folder); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        try {
            change();
            // Reached only if the call returned normally; the failure is recorded and the loop
            // goes on to the next call.
            ADD_FAILURE() << "no error";
        } catch (const hx::Exception& e) {
            // Checking the text tells this refusal apart from an ordinary error such as a missing
            // file.
            EXPECT_NE(std::string(e.what()).find("NUL byte"), std::string::npos) << e.what();
        }
    }
    // Raising is not enough: nothing may have changed first. "n" would be the folder made from the
    // cut path, and "c" the target of the copy.
    EXPECT_EQ(readFile(root / "a"), "kept");
    EXPECT_TRUE(std::filesystem::is_directory(root / "d"));
    EXPECT_FALSE(std::filesystem::exists(root / "n"));
    EXPECT_FALSE(std::filesystem::exists(root / "c"));
}

// Temporary files named after a writer that has gone, such as a kill during an editor's save
// leaves; the names that must stay besides.
class OrphanedTemporaries : public testing::Test {
protected:
    void SetUp() override {
        // Gets a process id that belonged to a real process which has ended. _exit keeps the child
        // from running the test runner's exit handlers.
        const pid_t dead = fork();
        ASSERT_GE(dead, 0);
        if (dead == 0) _exit(0);
        // Until it is reaped, the child stays a zombie that still holds its id, and a check such
        // as kill(pid, 0) would report it as alive.
        waitpid(dead, nullptr, 0);
        const std::string d = std::to_string(dead);
        // The form is a file name, ".tmp-", the writer's process id, a dash and a number.
        orphans = {"saved.json.tmp-" + d + "-3", "saved.json.tmp-" + d + "-4", "other.json.tmp-" + d + "-0"};
        // Each kept name misses one condition: the writer is this living process, there is no
        // process id, the number is missing, there is no file name in front, or it is not a
        // temporary at all.
        kept = {"saved.json.tmp-" + std::to_string(getpid()) + "-0", "saved.json.tmp-notes",
                "saved.json.tmp-" + d + "-", ".tmp-" + d + "-1", "saved.json"};
        for (const std::string& name : orphans)
            writeFile(root / name, "half a save");
        for (const std::string& name : kept)
            writeFile(root / name, "x");
    }
    // Checks both lists, so a cleanup that removes too much fails just as one that removes too
    // little.
    void expectOnlyOrphansGone() const {
        for (const std::string& name : orphans)
            EXPECT_FALSE(std::filesystem::exists(root / name)) << name;
        for (const std::string& name : kept)
            EXPECT_TRUE(std::filesystem::exists(root / name)) << name;
    }

    TempFolder root;
    std::vector<std::string> orphans;
    std::vector<std::string> kept;
};

TEST_F(OrphanedTemporaries, AreRemovedFromTheFolderAndLiveWritersFilesKept) {
    // The result is the number of files removed, here the three orphans; a missing folder below
    // counts as 0 and does not raise.
    EXPECT_EQ(File::removeOrphanedTemporaries(root.path()), 3);
    expectOnlyOrphansGone();
    EXPECT_EQ(File::removeOrphanedTemporaries(root / "missing"), 0);
}

TEST_F(OrphanedTemporaries, GoWithTheNextWriteToTheirFolder) {
    // The file saved here shares no name with the orphans, so the cleanup must cover the whole
    // folder and not just leftovers of the same target.
    File::saveContent(root / "another.json", "{}");
    EXPECT_EQ(readFile(root / "another.json"), "{}");
    expectOnlyOrphansGone();
}
