/*
 * Checks that the log keeps a warning text once until it is cleared, while the other styles keep
 * their repeats.
 */
#include "flixel/system/frontEnds/LogFrontEnd.hpp"

#include <gtest/gtest.h>

using flixel::LogFrontEnd;

namespace {

TEST(LogFrontEndWarn, RecordsEachDistinctTextOnce) {
    LogFrontEnd log;
    // The repeats are not adjacent, so comparing with the previous line alone would not drop them.
    // Five warnings leave three, in order of first arrival.
    for (const char* text : {"Invalid state for the stage added!", "Shader a is missing!",
                             "Invalid state for the stage added!", "Shader a is missing!", "Shader b is missing!"})
        log.warn(hx::Dynamic(text));
    std::vector<std::string> kept;
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.level, LogFrontEnd::Level::Warn);
        kept.push_back(line.text);
    }
    EXPECT_EQ(kept, (std::vector<std::string>{"Invalid state for the stage added!", "Shader a is missing!",
                                              "Shader b is missing!"}));
}

TEST(LogFrontEndWarn, OtherStylesRepeatAndClearForgetsWarnings) {
    LogFrontEnd log;
    for (int i = 0; i < 2; ++i) {
        log.add(hx::Dynamic("changed bpm shit"));
        log.notice(hx::Dynamic("Settings saved!"));
        log.error(hx::Dynamic("Problem saving file"));
        log.warn(hx::Dynamic("Couldnt find video file: a"));
    }
    // Two rounds of add, notice and error give 6 lines, and the repeated warning adds 1.
    EXPECT_EQ(log.lines().size(), 7u);
    log.clear();
    // This text was logged before the clear, so it is kept only if clear also forgets which
    // warnings were seen.
    log.warn(hx::Dynamic("Couldnt find video file: a"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "Couldnt find video file: a");
}

} // namespace
