/*
 * Runs short Lua texts against a recording play state and checks which of its methods the game
 * functions reach and with which arguments. Results go two ways: calls and fields are read from
 * play, while values returned to Lua are stored in globals and read back as text.
 */
#include "tests/source/kavrolua/ScriptFixture.hpp"

namespace lua_test {
namespace {

std::string global(kavrolua::VandroLua& s, const char* name) {
    return s.lua->getGlobal(name).toString().str();
}

// The functions do not share one set of names. Adding ignores case and knows Dad and GF but sends
// opponent to slot 0, while getCharacterX does accept opponent. cameraSetTarget('Dad') falls back
// to bf, and so does characterDance('opponent'), which is why boyfriend and dad dance once each.
TEST_F(LuaHostTest, CharacterNamesPickTheirSlots) {
    play->dadGroup->set_x(30);
    auto s = script("addCharacterToList('a', 'Dad')\naddCharacterToList('b', 'GF')\naddCharacterToList('c', 'bf')\n"
                    "addCharacterToList('d', 'opponent')\nx = getCharacterX('opponent')\nsetCharacterY('Girlfriend', 7)\n"
                    "target = cameraSetTarget('Dad')\ncharacterDance('opponent')\ncharacterDance('gf')\n"
                    "characterDance('dad')");
    EXPECT_EQ(play->calls, (std::vector<std::string>{"addCharacterToList a 1", "addCharacterToList b 2",
                                                     "addCharacterToList c 0", "addCharacterToList d 0",
                                                     "moveCamera bf"}));
    EXPECT_EQ(global(*s, "x"), "30");
    EXPECT_EQ(play->gfGroup->y, 7);
    EXPECT_EQ(global(*s, "target"), "false");
    EXPECT_EQ(play->boyfriend->dances, 1);
    EXPECT_EQ(play->dad->dances, 1);
}

TEST_F(LuaHostTest, EventValuesCrossAsTexts) {
    // A missing last argument arrives as null, and numbers and booleans arrive as their text.
    auto s = script("r = triggerEvent('Hey!', 1)\ntriggerEvent('Hey!', true, 2.5)");
    EXPECT_EQ(play->calls, (std::vector<std::string>{"triggerEvent Hey! 1s null", "triggerEvent Hey! trues 2.5"}));
    EXPECT_EQ(global(*s, "r"), "true");
}

TEST_F(LuaHostTest, CountdownAndEndingPassThePlayStatesAnswerOn) {
    auto s = script("a = startCountdown()\nb = endSong()");
    EXPECT_EQ(global(*s, "a"), "false");
    EXPECT_EQ(global(*s, "b"), "false");
    EXPECT_EQ(play->calls, (std::vector<std::string>{"startCountdown", "endSong"}));
    // The list is emptied so that it only shows the second endSong, which also kills the notes
    // because endingSong is set.
    play->calls.clear();
    play->endingSong = true;
    s->lua->doString("endSong()");
    EXPECT_EQ(play->calls, (std::vector<std::string>{"endSong", "KillNotes"}));
}

TEST_F(LuaHostTest, RatingSettersOnlyStore) {
    script("setRatingName('Sick!!')\nsetRatingFC('SFC')\nsetRatingPercent(0.5)");
    EXPECT_EQ(play->ratingName, "Sick!!");
    EXPECT_EQ(play->ratingFC, "SFC");
    EXPECT_EQ(play->ratingPercent, 0.5);
    // Setting the values from a script must not trigger a recalculation, which could overwrite
    // them.
    EXPECT_EQ(play->recalculations, 0);
}

} // namespace
} // namespace lua_test
