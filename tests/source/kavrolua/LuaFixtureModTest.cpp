/*
 * Plays 3 seconds of song time through two Lua scripts of the fixture mod and checks what they
 * leave behind. The frame loop calls the scripts directly and collects their answers, while their
 * counters come back through the play state's variables and their messages through its debug list.
 * The scripts are called in a fixed order, counter before stopper, and the checks on the answers
 * depend on it.
 */
#include "tests/source/kavrolua/FixtureMod.hpp"

#include "kavrolua/LuaUtils.hpp"

namespace lua_test {
namespace {

using kavrolua::LuaUtils;
using kavrolua::VandroLua;

// The fixture mod's Lua scripts through a few seconds of a 120 bpm song, at a fixed frame time.
TEST_F(FixtureModTest, ScriptsFollowTheSongAndAnswerWithMarkers) {
    auto counter = script("mods/lua-mod/scripts/counter.lua");
    auto stopper = script("mods/lua-mod/scripts/stopper.lua");
    ASSERT_TRUE(counter->lua && stopper->lua);
    EXPECT_EQ(counter->modFolder, "lua-mod");
    EXPECT_EQ(var("speedUp").toString(), "true");
    EXPECT_EQ(var("greeting").toString(), "hello");

    play->callOnLuas("onCreatePost", hx::Dynamic(hx::make<hx::Array>()), false, {}, {});
    EXPECT_TRUE(var("createdPost").asBool());

    constexpr double FRAME = 1.0 / 60;
    std::vector<hx::Dynamic> beatAnswers, eventAnswers;
    // 180 frames of 1/60 s make 3 seconds. At 120 bpm a beat lasts half a second, or 30 frames, so
    // there are 6 beats and, with two scripts, 12 answers.
    for (int frame = 1; frame <= 180; ++frame) {
        const hx::Dynamic elapsed[] = {FRAME};
        for (const auto& s : {counter, stopper})
            s->call("onUpdate", elapsed);
        if (frame % 30 == 0)
            for (const auto& s : {counter, stopper})
                beatAnswers.push_back(s->call("onBeatHit", {}));
        // Frame 90 is a beat frame as well, so the event arrives just after the third beat.
        if (frame == 90) {
            const hx::Dynamic event[] = {hx::Dynamic("Hey!"), hx::Dynamic("BF"), hx::Dynamic("0.6")};
            for (const auto& s : {counter, stopper})
                eventAnswers.push_back(s->call("onEvent", event));
        }
    }

    EXPECT_NEAR(var("elapsed").asFloat(), 3.0, 1e-9);
    EXPECT_EQ(var("beats").asInt(), 6);
    EXPECT_EQ(var("event").toString(), "Hey!:BF:0.6");
    ASSERT_EQ(beatAnswers.size(), 12u);
    // Answers come in pairs, so even indexes belong to counter and odd ones to stopper.
    for (size_t i = 0; i < beatAnswers.size(); i += 2) {
        EXPECT_EQ(beatAnswers[i], hx::Dynamic(LuaUtils::Function_Continue));
        // Written out as its text, the marker answers as the marker does.
        EXPECT_EQ(beatAnswers[i + 1], hx::Dynamic(LuaUtils::Function_StopLua));
    }
    EXPECT_EQ(eventAnswers, (std::vector<hx::Dynamic>{hx::Dynamic(LuaUtils::Function_Stop),
                                                     hx::Dynamic(LuaUtils::Function_StopAll)}));
    EXPECT_EQ(play->debugLines, (std::vector<std::string>{"second beat"}));
    EXPECT_EQ(play->debugColors, (std::vector<int32_t>{static_cast<int32_t>(0xFF008000)}));
}

} // namespace
} // namespace lua_test
