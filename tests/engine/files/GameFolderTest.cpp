// What the game's folder holds, links followed: the folder scripts and mods are kept inside.
#include "sys/GameFolder.hpp"
#include "tests/engine/files/TempFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;
using files_test::writeFile;

// A game folder beside a folder of the player's own; links are made here, at run time.
class GameFolderTest : public testing::Test {
protected:
    void SetUp() override {
        writeFile(base / "outside/secret.txt", "secret");
        writeFile(base / "copy/Linked/data/x.txt", "working copy");
        writeFile(base / "game/mods/m/x.txt", "x");
        writeFile(base / "game/mods/other/y.txt", "y");
        writeFile(base / "shipped/images/a.png", "png");
        writeFile(base / "shipped/images/sub/b.png", "png");
        writeFile(base / "shipped/secret.txt", "secret");
        fs::create_directories(base / "game/assets");
        fs::create_directory_symlink(base / "outside", base / "game/mods/m/outlink");
        fs::create_directory_symlink("/etc", base / "game/mods/m/etclink");
        fs::create_symlink(base / "outside/secret.txt", base / "game/mods/m/secret.txt");
        fs::create_directory_symlink("../other", base / "game/mods/m/inlink");
        fs::create_directory_symlink(base / "copy/Linked", base / "game/mods/Linked");
        fs::create_directory_symlink(base / "outside", base / "copy/Linked/outlink");
        fs::create_directory_symlink(base / "shipped/images", base / "game/assets/images");
        work = std::make_unique<files_test::ScopedWorkingFolder>(base / "game");
    }

    files_test::TempFolder base;
    std::unique_ptr<files_test::ScopedWorkingFolder> work;
};

TEST_F(GameFolderTest, HoldsWhatStaysInsideLinksFollowed) {
    const std::string game = fs::current_path().string();
    const struct {
        std::string path;
        bool held;
    } cases[] = {
        {"", true},
        {"mods/m/x.txt", true},
        {"mods/m/new.txt", true}, // a file still to be made
        {"mods/m/new/deeper.txt", true},
        {game + "/mods/m/x.txt", true},
        {"mods/m/inlink/y.txt", true},         // a link that stays inside
        {"mods/Linked/data/x.txt", true},      // a mod folder linked in
        {"mods/Linked/data/new.txt", true},
        {"assets/images/a.png", true},         // the install's own link
        {"assets/images/sub/../../secret.txt", false}, // but nothing climbs back up through it
        {"../outside/secret.txt", false},
        {"mods/../../outside/secret.txt", false},
        {"mods/m/missing/../../../../outside", false},
        {"/etc/hostname", false},
        {"/", false},
        {"mods/m/outlink/x.txt", false},       // the parent of a file to be made leads out
        {"mods/m/outlink", false},
        {"mods/m/outlink/../x.txt", false},    // ".." after a link is taken where the link leads
        {"mods/m/etclink/hostname", false},
        {"mods/m/secret.txt", false},
        {"mods/Linked/outlink/secret.txt", false}, // nothing reached through a linked mod may lead out
        {"mods/Linked/../outside", false},
        {std::string("mods/m/x.txt\0/../../../etc", 26), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(sys::GameFolder::holds(c.path), c.held);
    }
}

TEST_F(GameFolderTest, ResolvedFollowsTheLinksOnDiskAndKeepsTheRest) {
    const std::string outside = fs::canonical(base / "outside").string();
    EXPECT_EQ(sys::GameFolder::resolved("mods/m/outlink/new/../file.txt"), outside + "/file.txt");
    EXPECT_EQ(sys::GameFolder::resolved("mods/m/outlink/"), outside);
    EXPECT_TRUE(sys::GameFolder::within(outside + "/a", outside));
    EXPECT_FALSE(sys::GameFolder::within(outside + "2/a", outside)) << "a sibling with a longer name";
}

TEST_F(GameFolderTest, AdmitsNamesTheCallerAndThePathWhenItRefuses) {
    testing::internal::CaptureStderr();
    EXPECT_TRUE(sys::GameFolder::admits("mods/m/x.txt", "Loader"));
    EXPECT_FALSE(sys::GameFolder::admits(std::string("mods/m/etclink/hostname\0x", 25), "Loader"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Loader: mods/m/etclink/hostname\\0x leaves the game's folder\n");
}

} // namespace
