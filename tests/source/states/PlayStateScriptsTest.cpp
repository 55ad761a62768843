// How the play state calls its scripts: which answer ends which pass, what becomes the result,
// how closed, added and failing scripts are treated, and the debug lines scripts leave.
#include "RecordingScripts.hpp"

#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxSprite.hpp"
#include "hx/Reflect.hpp"
#include "kavrolua/DebugLuaText.hpp"
#include "tests/source/assets/AssetTree.hpp"

#include <gtest/gtest.h>

#include <utility>

namespace {

using kavrolua::LuaUtils;
using states::PlayState;
using namespace states_test;


// One row of the marker table. Scripts are named by kind and position, so the second Lua answer
// belongs to "L1", and ran lists those names in the order of their calls.
struct MarkerRow {
    const char* what;
    std::vector<hx::Dynamic> lua;     // each Lua script's answer (null: nothing)
    std::vector<hx::Dynamic> hscript; // each HScript script's answer
    bool ignoreStops;
    // An empty vector makes the test pass a null pointer, so a row cannot ask for a list that is
    // present but empty.
    std::vector<hx::Dynamic> excludeValues; // empty: the default
    hx::Dynamic result;
    Log ran;
};

// Scripts are put straight into the state's arrays, without any file look-up. The log is declared
// before the state and so outlives the scripts that write to it.
class PlayStateScripts : public ::testing::Test {
protected:
    void SetUp() override { state = hx::make<PlayState>(); }

    // The returned reference points at the script itself, not at a slot of the array, so it stays
    // good when the array grows. It lasts as long as something still holds the script.
    RecordingLua& addLua(const std::string& name, hx::Dynamic answer) {
        auto s = hx::make<RecordingLua>(log, name);
        // The answer is captured by value because the lambda is called long after this parameter
        // is gone. It is given for whatever function name is asked.
        s->answer = [answer](const hx::String&, std::span<const hx::Dynamic>) { return answer; };
        state->luaArray.push_back(s);
        return *s;
    }
    RecordingHScript& addHScript(const std::string& name, hx::Dynamic answer) {
        auto s = hx::make<RecordingHScript>(log, name);
        // The answer is tied to the name onTest. A null answer still leaves the function defined,
        // so the script is called and logged.
        s->functions["onTest"] = answer;
        state->hscriptArray.push_back(s);
        return *s;
    }

    Log log;
    hx::Ref<PlayState> state;
};

TEST_F(PlayStateScripts, MarkerTable) {
    const hx::Dynamic none, CONTINUE(LuaUtils::Function_Continue), STOP(LuaUtils::Function_Stop),
        STOP_LUA(LuaUtils::Function_StopLua), STOP_HS(LuaUtils::Function_StopHScript),
        STOP_ALL(LuaUtils::Function_StopAll);
    // In the second row L0 answers STOP and L1 nothing: the null does not replace STOP, and a
    // result that is not on the excluded list keeps H0 from running. In the last row the Lua pass
    // yields CONTINUE, but the list holds just 3, so HScript is skipped again.
    const MarkerRow rows[] = {
        {"no scripts", {}, {}, false, {}, CONTINUE, {}},
        {"stop lets the Lua pass go on and keeps HScript out", {STOP, none}, {STOP}, false, {}, STOP, {"L0", "L1"}},
        {"stopLua ends the Lua pass", {STOP_LUA, STOP, STOP}, {STOP}, false, {}, STOP_LUA, {"L0"}},
        {"stopAll ends the Lua pass", {none, STOP_ALL, STOP}, {STOP}, false, {}, STOP_ALL, {"L0", "L1"}},
        {"stopHScript from Lua is a plain answer", {STOP_HS, none}, {STOP}, false, {}, STOP_HS, {"L0", "L1"}},
        {"stopHScript ends the HScript pass", {none}, {STOP_HS, STOP}, false, {}, STOP_HS, {"L0", "H0"}},
        {"stopAll ends the HScript pass", {}, {STOP_ALL, STOP}, false, {}, STOP_ALL, {"H0"}},
        {"stopLua from HScript is a plain answer", {}, {STOP_LUA, hx::Dynamic(5)}, false, {}, hx::Dynamic(5),
         {"H0", "H1"}},
        {"the last answer wins", {hx::Dynamic(1), hx::Dynamic(2), none}, {}, false, {}, hx::Dynamic(2),
         {"L0", "L1", "L2"}},
        {"ignoreStops runs every Lua script", {STOP_ALL, none, none}, {STOP}, true, {}, STOP_ALL, {"L0", "L1", "L2"}},
        {"ignoreStops runs every HScript script", {}, {STOP_HS, none}, true, {}, STOP_HS, {"H0", "H1"}},
        {"an excluded Lua answer lets HScript run", {hx::Dynamic(7)}, {hx::Dynamic(7)}, false,
         {CONTINUE, hx::Dynamic(7)}, CONTINUE, {"L0", "H0"}},
        {"an excluded stop does not end the pass", {STOP_LUA, none}, {hx::Dynamic(true)}, false,
         {CONTINUE, STOP_LUA}, hx::Dynamic(true), {"L0", "L1", "H0"}},
        {"a list without continue keeps HScript out after a silent Lua pass", {}, {STOP}, false, {hx::Dynamic(3)},
         CONTINUE, {}},
    };
    for (const MarkerRow& row : rows) {
        SCOPED_TRACE(row.what);
        log.clear();
        // The arrays keep their scripts between calls, so each row needs a new state or the
        // scripts of the row before would answer too.
        state = hx::make<PlayState>();
        // Three names are enough for the table; a row with a fourth script of one kind needs this
        // array extended, or the loops read past its end.
        const char* const names[] = {"0", "1", "2"};
        for (size_t i = 0; i < row.lua.size(); ++i)
            addLua(std::string("L").append(names[i]), row.lua[i]);
        for (size_t i = 0; i < row.hscript.size(); ++i)
            addHScript(std::string("H").append(names[i]), row.hscript[i]);
        const auto* values = row.excludeValues.empty() ? nullptr : &row.excludeValues;
        const hx::Dynamic result = state->callOnScripts("onTest", {}, row.ignoreStops, nullptr, values);
        // Comparing as text lets one check serve both the marker strings and the numbers.
        EXPECT_EQ(result.toString().str(), row.result.toString().str());
        Log ran;
        for (const std::string& entry : log)
            ran.push_back(entry.substr(0, entry.find(':')));
        EXPECT_EQ(ran, row.ran);
    }
}

TEST_F(PlayStateScripts, ExclusionsNameScriptsByPath) {
    addLua("a.lua", hx::Dynamic(1));
    addLua("b.lua", hx::Dynamic(2));
    addHScript("c.hx", hx::Dynamic(3));
    const std::vector<hx::String> exclusions{"b.lua"};
    // Without the exclusion the later answer 2 would win. The HScript entry stays out of the log
    // because this call goes to the Lua array alone.
    EXPECT_EQ(state->callOnLuas("onTest", {}, false, &exclusions).asInt(), 1);
    EXPECT_EQ(log, (Log{"a.lua:onTest"}));
}

TEST_F(PlayStateScripts, ClosedAndAddedScripts) {
    auto& first = addLua("first", hx::Dynamic());
    first.answer = [&first](const hx::String&, std::span<const hx::Dynamic>) {
        // The flag is set while the pass is still running, so the script has to stay in the array
        // until the pass has ended.
        first.closed = true; // closes itself during the call
        return hx::Dynamic();
    };
    auto& starter = addLua("starter", hx::Dynamic());
    bool added = false;
    starter.answer = [&](const hx::String&, std::span<const hx::Dynamic>) {
        // std::exchange returns the old value, so the first call adds the script and the second
        // pass adds nothing.
        if (!std::exchange(added, true)) addLua("late", hx::Dynamic());
        return hx::Dynamic();
    };
    auto& early = addHScript("early", hx::Dynamic());
    early.during = [&] {
        // The array holds one script on the first pass and two afterwards, so this guard also adds
        // just once.
        if (state->hscriptArray.size() < 2) addHScript("lateHx", hx::Dynamic());
    };
    state->callOnScripts("onTest");
    EXPECT_EQ(log, (Log{"first:onTest", "starter:onTest", "late:onTest", "early:onTest"}))
        << "a Lua script added mid-pass is reached, an HScript one waits";
    // Three Lua scripts were in the array once late had joined, and removing the closed one leaves
    // two.
    ASSERT_EQ(state->luaArray.size(), 2u);
    EXPECT_EQ(state->luaArray[0]->scriptName, "starter") << "the closed script left after the pass";
    log.clear();
    state->callOnScripts("onTest");
    // The second pass shows both effects: first is gone, and lateHx, which had to wait, now runs.
    EXPECT_EQ(log, (Log{"starter:onTest", "late:onTest", "early:onTest", "lateHx:onTest"}));
}

TEST_F(PlayStateScripts, HScriptErrorsShowOneRedLineAndThePassGoesOn) {
    // The text after "error:" is the failure message. Its stack lines must be cut, which leaves
    // "bad thing" and one line break.
    addHScript("broken.hx", hx::Dynamic("error:bad thing\nat line 3\nat line 9"));
    addHScript("fine.hx", hx::Dynamic(4));
    std::string printed;
    hx::Dynamic result;
    printed = assets_test::stdoutOf([&] { result = state->callOnHScript("onTest"); });
    // The answer 4 comes from the second script, which proves that the failure did not end the
    // pass.
    EXPECT_EQ(result.asInt(), 4);
    ASSERT_TRUE(state->luaDebugGroup);
    ASSERT_EQ(state->luaDebugGroup->members.size(), 1u);
    auto* line = state->luaDebugGroup->memberAt(0);
    EXPECT_EQ(line->get_text(), "ERROR (onTest) - bad thing\n");
    // The colour is ARGB, so this is fully opaque red.
    EXPECT_EQ(static_cast<uint32_t>(line->color), 0xFFFF0000u);
    // The first line break belongs to the message and the second ends the printed line.
    EXPECT_EQ(printed, "ERROR (onTest) - bad thing\n\n");
}

TEST_F(PlayStateScripts, ScriptGivenListsDoNotGrow) {
    addHScript("a.hx", hx::Dynamic());
    // The array is shared by reference, so a call that added its own default value to the list
    // would be visible here as a length of 2.
    auto values = hx::make<hx::Array>(std::vector<hx::Dynamic>{hx::Dynamic(9)});
    const hx::Dynamic args[] = {hx::Dynamic("onTest"), hx::Dynamic(), hx::Dynamic(false), hx::Dynamic(),
                                hx::Dynamic(values)};
    // The call goes by member name with dynamic arguments, so the list arrives as a script's array
    // and not as a C++ vector.
    hx::callMember(hx::Dynamic(state), "callOnHScript", args);
    hx::callMember(hx::Dynamic(state), "callOnScripts", args);
    EXPECT_EQ(values->get_length(), 1);
}

TEST_F(PlayStateScripts, VariablesReachEveryScriptAndAreExcludedOnce) {
    auto& lua = addLua("a.lua", hx::Dynamic());
    auto& hs = addHScript("b.hx", hx::Dynamic());
    state->setOnScripts("score", hx::Dynamic(10));
    // The second set replaces 10 with 11 in both script kinds, while the name must not enter
    // instancesExclude a second time.
    state->setOnScripts("score", hx::Dynamic(11));
    EXPECT_EQ(lua.globals["score"].asInt(), 11);
    EXPECT_EQ(hs.variables["score"].asInt(), 11);
    EXPECT_EQ(state->instancesExclude, (std::vector<hx::String>{"score"}));

    auto bare = hx::make<PlayState>();
    bare->setOnHScript("x", hx::Dynamic(1));
    EXPECT_TRUE(bare->instancesExclude.empty()) << "nothing to push to";
}

TEST_F(PlayStateScripts, LuaObjectsAreFoundByTheFirstRegistryHoldingTheTag) {
    auto sprite = hx::make<flixel::FlxSprite>();
    auto text = hx::make<flixel::FlxSprite>();
    auto variable = hx::make<flixel::FlxSprite>();
    // Each tag is also put in variables with a different sprite, so the pointer returned tells
    // which map answered.
    state->modchartSprites->set("both", hx::Dynamic(sprite));
    state->variables->set("both", hx::Dynamic(variable));
    state->modchartTexts->set("txt", hx::Dynamic(text));
    state->variables->set("txt", hx::Dynamic(variable));
    state->modchartTexts->set("onlyText", hx::Dynamic(text));
    // The key is present but its value is null. The search must stop at the key, not go on to the
    // usable sprite in variables.
    state->modchartSprites->set("nullSprite", hx::Dynamic());
    state->variables->set("nullSprite", hx::Dynamic(variable));
    EXPECT_EQ(state->getLuaObject("both").get(), sprite.get());
    EXPECT_EQ(state->getLuaObject("txt").get(), text.get());
    // With false the text map is skipped: "txt" falls through to variables, and "onlyText", which
    // is in no other map, gives null.
    EXPECT_EQ(state->getLuaObject("txt", false).get(), variable.get());
    EXPECT_EQ(state->getLuaObject("onlyText", false).get(), nullptr);
    EXPECT_EQ(state->getLuaObject("nullSprite").get(), nullptr) << "the first map holding the key decides";
}

TEST_F(PlayStateScripts, DebugLinesStackFromTheTopAndAreReused) {
    assets_test::stdoutOf([&] {
        state->addTextToDebug("first", 0xFFFFFFFF);
        state->addTextToDebug("second", 0xFF00FF00);
    });
    auto& group = *state->luaDebugGroup;
    ASSERT_EQ(group.members.size(), 2u);
    const double h = group.memberAt(1)->get_height();
    EXPECT_DOUBLE_EQ(group.memberAt(1)->y, 10);
    // The newest line sits at 10 and the older one moves down by the height plus a gap of 2. With
    // a height of 20 it would be at 32.
    EXPECT_DOUBLE_EQ(group.memberAt(0)->y, 12 + h);

    // Seven seconds exceed the six a line lives, so a single update is enough to kill it.
    group.memberAt(0)->update(7); // runs out
    EXPECT_FALSE(group.memberAt(0)->alive);
    assets_test::stdoutOf([&] { state->addTextToDebug("third", 0xFFFFFFFF); });
    EXPECT_EQ(group.members.size(), 2u) << "the dead line came back";
    // The new text takes over slot 0 instead of growing the group. Its time and opacity must be
    // reset too, or the reused line would be dead or invisible at once.
    EXPECT_EQ(group.memberAt(0)->get_text(), "third");
    EXPECT_DOUBLE_EQ(group.memberAt(0)->disableTime, 6);
    EXPECT_DOUBLE_EQ(group.memberAt(0)->alpha, 1);
}

TEST(DebugLuaText, FadesInItsLastSecondAndDies) {
    // The screen height is static and a line at or beyond it dies, so a known value is set here.
    // The old one is put back at the end for the tests that follow.
    const int height = std::exchange(flixel::FlxG::height, 720);
    auto line = hx::make<kavrolua::DebugLuaText>();
    // Of six seconds one is left, so the line is still fully opaque. The next half second leaves
    // 0.5, which is also its alpha.
    line->update(5);
    EXPECT_DOUBLE_EQ(line->alpha, 1);
    line->update(0.5);
    EXPECT_DOUBLE_EQ(line->alpha, 0.5);
    EXPECT_TRUE(line->alive);
    // 0.5 - 3 would give -2.5, so the remaining time has to be held at 0.
    line->update(3);
    EXPECT_DOUBLE_EQ(line->disableTime, 0) << "never below 0";
    EXPECT_FALSE(line->alive);

    auto pushed = hx::make<kavrolua::DebugLuaText>();
    // The position equals the height exactly, which tests the edge itself. Nearly six seconds
    // remain, so the death can come from the position alone.
    pushed->y = flixel::FlxG::height;
    pushed->update(0.01);
    EXPECT_FALSE(pushed->alive) << "off the bottom of the screen";
    flixel::FlxG::height = height;
}

} // namespace
