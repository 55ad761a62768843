/*
 * Tests script tweens and timers by stepping the engine's managers with fixed frame times, so
 * results don't depend on the real clock. Scripts start tweens and timers by tag and report
 * through two functions added in SetUp, one that logs and one that tells whether a tag is still
 * listed. The log therefore shows the order of events as well as the state of the list inside each
 * handler.
 */
#include "flixel/tweens/FlxTween.hpp"
#include "flixel/tweens/FlxTweenManager.hpp"
#include "flixel/util/FlxTimer.hpp"
#include "flixel/util/FlxTimerManager.hpp"
#include "hx/Anon.hpp"
#include "tests/source/kavrolua/ScriptFixture.hpp"

namespace lua_test {
namespace {

using kavrolua::VandroLua;

// Wraps a C++ function as a value that scripts can call.
hx::Dynamic native(hx::NativeFunction::Body body) {
    return hx::Dynamic(hx::function(std::move(body)));
}

// Fixed frames of the engine's tween and timer managers.
void frames(int count, double elapsed = 0.1) {
    // Tweens are stepped before timers in each frame.
    for (int i = 0; i < count; ++i) {
        flixel::FlxTween::globalManager->update(elapsed);
        flixel::FlxTimer::globalManager->update(elapsed);
    }
}

class TweenTest : public LuaHostTest {
protected:
    void SetUp() override {
        LuaHostTest::SetUp();
        // Installed before a test starts its scripts. Both functions capture this test object, so
        // each test sets its own anew.
        VandroLua::customFunctions->set("registered", native([this](hx::Args a) {
            return hx::Dynamic(play->modchartTweens->exists(a[0].toString().str()));
        }));
        VandroLua::customFunctions->set("log", native([this](hx::Args a) {
            std::string line;
            for (const hx::Dynamic& v : a)
                line += (line.empty() ? "" : " ") + v.toString().str();
            log.push_back(line);
            return hx::Dynamic();
        }));
        play->variables->set("box", hx::Dynamic(box));
        // Eight notes at x 0 to 70; the index tests depend on this count.
        for (int i = 0; i < 8; ++i)
            play->strumLineNotes->add(hx::make<flixel::FlxSprite>(i * 10, 0));
    }
    hx::Ref<flixel::FlxSprite> box = hx::make<flixel::FlxSprite>();
    std::vector<std::string> log;
};

TEST_F(TweenTest, EachKindEndsInItsOwnOrder) {
    // doTweenX gives up its tag before the handler runs, so it logs false. The note tween and
    // startTween do so afterwards and log true. startTween calls the named function instead of
    // onTweenCompleted. Six frames of 0.1 s cover the 0.5 s with one to spare.
    script(R"(
function onCreate()
    doTweenX('d', 'box', 50, 0.5)
    noteTweenY('n', 2, 30, 0.5)
    startTween('s', 'box', {y = 40}, 0.5, {onComplete = 'started'})
end
function onTweenCompleted(tag) log(tag, tostring(registered(tag))) end
function started(tag, vars) log('started', tag, vars, tostring(registered(tag))) end
)");
    frames(6);
    EXPECT_EQ(log, (std::vector<std::string>{"d false", "n true", "started s box true"}));
    EXPECT_EQ(box->x, 50);
    EXPECT_EQ(box->y, 40);
    EXPECT_EQ(static_cast<flixel::FlxSprite*>(play->strumLineNotes->members[2])->y, 30);
    EXPECT_EQ(play->modchartTweens->count(), 0);
}

TEST_F(TweenTest, AHandlerReplacingItsOwnTagKeepsTheNewTween) {
    // Each handler starts a 10 s tween under the tag that has just ended. For 'n' the old entry is
    // cleaned up after the handler, and that must not remove the new tween. Both still run after
    // 0.3 s.
    script(R"(
function onCreate() noteTweenX('n', 0, 5, 0.2) doTweenX('d', 'box', 5, 0.2) end
function onTweenCompleted(tag)
    if tag == 'n' and not again then again = true noteTweenX('n', 0, 9, 10) end
    if tag == 'd' and not againD then againD = true doTweenX('d', 'box', 9, 10) end
end
)");
    frames(3);
    EXPECT_TRUE(play->modchartTweens->exists("n"));
    EXPECT_TRUE(play->modchartTweens->exists("d"));
}

TEST_F(TweenTest, NoteIndicesClampThenWrap) {
    // A negative index is raised to 0, and 9 wraps to 9 % 8 = 1. Note 2 shows that the others are
    // left alone.
    script("function onCreate() noteTweenAlpha('a', -3, 0, 0.1) noteTweenAlpha('b', 9, 0, 0.1) end");
    frames(2);
    auto alpha = [&](int i) { return static_cast<flixel::FlxSprite*>(play->strumLineNotes->members[i])->alpha; };
    EXPECT_EQ(alpha(0), 0);
    EXPECT_EQ(alpha(1), 0);
    EXPECT_EQ(alpha(2), 1);
    // Without notes the wrap would divide by zero, which must reach the script as an error it can
    // catch.
    play->strumLineNotes->clear();
    auto s = script("ok, err = pcall(function() noteTweenX('c', 0, 1, 1) end)");
    EXPECT_NE(s->lua->getGlobal("err").toString().str().find("CALLBACK ERROR! Mod by 0 Error."), std::string::npos);
}

TEST_F(TweenTest, AFailedCallStillCancelsTheOldTween) {
    auto s = script(R"(
luaDebugMode = true
function onCreate() doTweenX('t', 'box', 50, 1) end
function replace() startTween('t', 'nothing', {x = 1}, 1, {}) end
function onTweenCompleted(tag) log('completed', tag) end
)");
    // After 0.2 s of a 1 s tween, replace cancels it before looking for its object, which isn't
    // found. The 2 s that follow would have logged its end had it lived on.
    frames(2);
    s->call("replace", {});
    frames(20);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(play->modchartTweens->exists("t"));
    EXPECT_EQ(play->debugLines, std::vector<std::string>{"startTween: Couldnt find object: nothing"});
    // Here the options table is left out, which raises an error, unlike the empty table above.
    auto err = script("ok, err = pcall(function() startTween('u', 'box', {x = 1}, 1) end)");
    EXPECT_NE(err->lua->getGlobal("err").toString().str().find("Null Object Reference"), std::string::npos);
}

TEST_F(TweenTest, AZeroDurationTweenWaitsUntilReactivated) {
    // The duration is left out and counts as 0. Such a tween neither moves the box nor ends by
    // itself.
    script("function onCreate() doTweenX('z', 'box', 70) end\nfunction onTweenCompleted(tag) log(tag) end");
    frames(5);
    EXPECT_EQ(box->x, 0);
    EXPECT_TRUE(log.empty());
    // What closing a sub-state does to every unfinished tween.
    play->modchartTweens->get("z").as<flixel::FlxTween>()->set_active(true);
    frames(1);
    EXPECT_EQ(box->x, 70);
    EXPECT_EQ(log, std::vector<std::string>{"z"});
}

TEST_F(TweenTest, TimersCountTheirLoopsDown) {
    // 'once' falls back to 1 s and one loop, and the negative numbers of 'abs' are taken as 2 s
    // and 2 loops. The handler gets the total loops and those left.
    script(R"(
function onCreate() runTimer('once') runTimer('thrice', 0.5, 3) runTimer('abs', -2, -2) end
function onTimerCompleted(tag, loops, left) log(tag, loops, left) end
)");
    // Steps of 0.25 s add up without rounding errors. 'once' and the second loop of 'thrice' both
    // fall at 1 s, and 'once' comes first because it was started first.
    frames(40, 0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"thrice 3 2", "once 1 0", "thrice 3 1", "thrice 3 0", "abs 2 1",
                                             "abs 2 0"}));
    EXPECT_EQ(play->modchartTimers->count(), 0);
}

TEST_F(TweenTest, AZeroTimerFiresOnceAFrameUntilCancelled) {
    // Zero loops means no end, so three frames give three events and the timer stays listed until
    // it is cancelled.
    auto s = script("function onCreate() runTimer('z', 0, 0) end\nfunction onTimerCompleted(tag) log(tag) end\n"
                    "function stopIt() cancelTimer('z') end");
    frames(3);
    EXPECT_EQ(log.size(), 3u);
    s->call("stopIt", {});
    frames(3);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_FALSE(play->modchartTimers->exists("z"));
}

TEST_F(TweenTest, ATimerRestartedOnItsLastLoopStaysRegistered) {
    // The handler restarts 't' for 5 s during its last loop. Clearing the finished timer must not
    // drop the new one, which is still waiting after 0.2 s.
    script(R"(
function onCreate() runTimer('t', 0.1) end
function onTimerCompleted(tag) n = (n or 0) + 1 if n == 1 then runTimer('t', 5) end end
)");
    frames(2);
    EXPECT_TRUE(play->modchartTimers->exists("t"));
}

TEST_F(TweenTest, ColourTweensEndOpaqueEvenOnNonSprites) {
    // Half transparent at the start, so that the final alpha of 1 proves the tween set it.
    box->alpha = 0.5;
    // An object without sprite fields can't show the colour, but its tween must still run and
    // report its end.
    play->variables->set("notASprite", hx::Dynamic(hx::make<hx::Anon>()));
    script("function onCreate() doTweenColor('c', 'box', 'FF0000', 0.2) doTweenColor('o', 'notASprite', 'red', 0.2) end\n"
           "function onTweenCompleted(tag) log(tag) end");
    frames(3);
    EXPECT_EQ(box->color, 0xFFFF0000u);
    EXPECT_EQ(box->alpha, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"c", "o"}));
}

} // namespace
} // namespace lua_test
