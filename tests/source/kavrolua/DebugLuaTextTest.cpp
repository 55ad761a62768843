/*
 * Checks the on-screen list of debug messages: where a line is placed, how long it lives and how
 * much of a long text it shows. addTo() puts a line at the top of the group and pushes the others
 * down; from then on the line's own update() counts its time down, fades it and kills it. The
 * tests call update() by hand with chosen times, so no game loop or clock takes part.
 */
#include "kavrolua/DebugLuaText.hpp"

#include "flixel/FlxG.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using kavrolua::DebugLuaText;

// The list's lines are laid out against a 1280 × 720 game.
class DebugLuaTextTest : public testing::Test {
protected:
    // The game size is global, so the earlier values are kept and TearDown puts them back for
    // other tests.
    void SetUp() override {
        width = flixel::FlxG::width;
        height = flixel::FlxG::height;
        flixel::FlxG::width = 1280;
        flixel::FlxG::height = 720;
    }
    void TearDown() override {
        flixel::FlxG::width = width;
        flixel::FlxG::height = height;
    }
    int width = 0, height = 0;
};

// The index must be in range. The result is null if the member is of another type.
DebugLuaText* lineAt(flixel::FlxGroup& list, size_t i) {
    return dynamic_cast<DebugLuaText*>(list.members[i]);
}

TEST_F(DebugLuaTextTest, NewLinesGoOnTopAndPushTheOthersDown) {
    auto list = hx::make<flixel::FlxGroup>();
    DebugLuaText::addTo(*list, "first", static_cast<int32_t>(0xFFFF0000));
    DebugLuaText::addTo(*list, "second", static_cast<int32_t>(0xFFFFFFFF));
    ASSERT_EQ(list->members.size(), 2u);
    // The members stay in the order they were added, although the newest line is drawn on top:
    // index 0 is the lower line here.
    DebugLuaText* first = lineAt(*list, 0);
    DebugLuaText* second = lineAt(*list, 1);
    const double h = second->get_height();
    EXPECT_GT(h, 0);
    EXPECT_DOUBLE_EQ(second->x, 10);
    EXPECT_DOUBLE_EQ(second->y, 10);
    // The older line moves down by the height of the new one and a gap of 2.
    EXPECT_DOUBLE_EQ(first->y, 10 + h + 2);
    EXPECT_EQ(first->color.toInt(), static_cast<int32_t>(0xFFFF0000));
    EXPECT_EQ(first->get_fieldWidth(), flixel::FlxG::width - 20);
    EXPECT_EQ(first->scrollFactor->x, 0);
}

TEST_F(DebugLuaTextTest, ALineFadesOverItsLastSecondThenIsKilledAndReused) {
    auto list = hx::make<flixel::FlxGroup>();
    DebugLuaText::addTo(*list, "x", -1);
    DebugLuaText* line = lineAt(*list, 0);
    // A line lives for 6 seconds. After 5 of them alpha is still 1, and half a second later 0.5
    // seconds remain and alpha equals that. The update of 3 then stops at 0 instead of going below
    // it.
    line->update(5);
    EXPECT_DOUBLE_EQ(line->alpha, 1);
    line->update(0.5);
    EXPECT_DOUBLE_EQ(line->alpha, 0.5);
    EXPECT_TRUE(line->alive);
    // A frame longer than the time left ends it in the same update.
    line->update(3);
    EXPECT_EQ(line->disableTime, 0);
    EXPECT_FALSE(line->alive);

    DebugLuaText::addTo(*list, "again", -1);
    // The dead line is used again, so the group does not grow. Its time, alpha, text and alive
    // flag must all be set anew.
    ASSERT_EQ(list->members.size(), 1u);
    EXPECT_TRUE(line->alive);
    EXPECT_EQ(line->disableTime, 6);
    EXPECT_DOUBLE_EQ(line->alpha, 1);
    EXPECT_EQ(line->get_text(), "again");
}

TEST_F(DebugLuaTextTest, LinesPushedPastTheBottomAreKilledAtTheirNextUpdate) {
    auto list = hx::make<flixel::FlxGroup>();
    DebugLuaText::addTo(*list, "old", -1);
    DebugLuaText* old = lineAt(*list, 0);
    // Each new line moves the old one by its height plus 2. With a height of 20 that is 720 / 22 =
    // 32, plus 1, and 33 lines push it down by 726.
    const int needed = static_cast<int>(flixel::FlxG::height / (old->get_height() + 2)) + 1;
    for (int i = 0; i < needed; ++i)
        DebugLuaText::addTo(*list, "new", -1);
    EXPECT_GE(old->y, flixel::FlxG::height);
    EXPECT_TRUE(old->alive);
    // Far shorter than the time left, so only the position can have killed the line.
    old->update(0.01);
    EXPECT_FALSE(old->alive);
}

TEST_F(DebugLuaTextTest, ALongMessageShowsItsHeadOnly) {
    std::string manyLines;
    for (int i = 0; i < 50; ++i)
        manyLines += "line " + std::to_string(i) + "\n";
    // Exactly ten lines, with no line break after the last, which is the longest list that is
    // shown whole.
    std::string tenLines;
    for (int i = 0; i < 10; ++i)
        tenLines += "line " + std::to_string(i) + (i < 9 ? "\n" : "");
    std::string wide; // two bytes a character
    for (int i = 0; i < 2000; ++i)
        wide += "\xC3\xA9";
    struct Case {
        std::string text, shown;
    };
    const Case cases[] = {
        {std::string(1000, 'x'), std::string(1000, 'x')},
        {std::string(1'000'000, 'x'), std::string(1000, 'x') + "..."},
        {tenLines, tenLines},
        {manyLines, manyLines.substr(0, manyLines.find("line 10") - 1) + "..."},
        {wide, wide.substr(0, 2000) + "..."},
    };
    auto list = hx::make<flixel::FlxGroup>();
    for (const Case& c : cases) {
        DebugLuaText::addTo(*list, c.text, -1);
        // No line is updated in this test, so none dies and the newest is the last member.
        const DebugLuaText* line = lineAt(*list, list->members.size() - 1);
        EXPECT_EQ(line->get_text().str(), c.shown) << c.text.substr(0, 40);
    }
    // Cut, a megabyte of text is a few rows high.
    DebugLuaText::addTo(*list, std::string(1'000'000, 'x'), -1);
    EXPECT_LT(lineAt(*list, list->members.size() - 1)->get_height(), flixel::FlxG::height / 2);
}

} // namespace
