/*
 * Checks the hx::Sys wrappers against the real process: environment, working folder, child
 * programs, platform facts and printed text. Environment and working folder belong to the whole
 * process, so the tests that change them end with the variable unset and the first folder
 * restored.
 */
#include "hx/Sys.hpp"
#include "hx/Exception.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using namespace hx;

TEST(Sys, EnvironmentTellsUnsetFromEmpty) {
    Sys::putEnv("KAVRO_SYS_TEST", "");
    EXPECT_FALSE(Sys::getEnv("KAVRO_SYS_TEST").isNull());
    Sys::putEnv("KAVRO_SYS_TEST", "4");
    EXPECT_EQ(Sys::getEnv("KAVRO_SYS_TEST").str(), "4");
    // A null String removes the variable, while the empty text above leaves it set.
    Sys::putEnv("KAVRO_SYS_TEST", String());
    EXPECT_TRUE(Sys::getEnv("KAVRO_SYS_TEST").isNull());
}

TEST(Sys, WorkingFolderEndsWithSlash) {
    String start = Sys::getCwd();
    ASSERT_TRUE(start.view().ends_with('/'));
    Sys::setCwd("/");
    EXPECT_EQ(Sys::getCwd().str(), "/");
    Sys::setCwd(start);
    EXPECT_EQ(Sys::getCwd(), start);
    EXPECT_THROW(Sys::setCwd("no such folder here"), Exception);
}

TEST(Sys, CommandPassesArgumentsWithoutAShell) {
    // The arguments reach the program whole: the space and ";" are not read by a shell.
    EXPECT_EQ(Sys::command("sh", {"-c", "test \"$1\" = 'a b;exit 9' && exit 3", "sh", "a b;exit 9"}), 3);
    EXPECT_EQ(Sys::command("true"), 0);
    EXPECT_EQ(Sys::command("false"), 1);
    EXPECT_EQ(Sys::command("no-such-program-kavro"), 127);
    // The semicolon belongs to the program name here; a shell would have run true and given 0.
    EXPECT_EQ(Sys::command("true;", {}), 127);
}

TEST(Sys, PlatformFacts) {
    EXPECT_EQ(Sys::systemName().str(), "Linux");
    EXPECT_GT(Sys::cpuCount(), 0);
    EXPECT_TRUE(std::filesystem::exists(Sys::programPath().str()));
    EXPECT_GT(Sys::millisSinceStart(), 0.0);
    EXPECT_GT(Sys::time(), 1.7e9);
    EXPECT_GE(Sys::cpuTime(), 0.0);
}

TEST(Sys, PrintWritesTheTextForm) {
    testing::internal::CaptureStdout();
    // print adds no line end, so this 1 and the null after it share a line.
    Sys::print(1.0);
    Sys::println(Dynamic());
    Sys::println("x");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "1null\nx\n");
}
