// The hosts on the game's own play state: scripts that start and stop one another change the
// play state's lists themselves, passes and the state's end go on over such changes, and what
// a removed script left behind fails as a script error.
#include "hx/Function.hpp"
#include "tests/source/kavrolua/PlayStateHosts.hpp"

namespace {

using lua_test::HostsOnThePlayState;
using states::PlayState;

// Each HScript function leaves its name in `calls`.
std::string recordingHx(const std::string& name, const std::string& body = "") {
    // The name is recorded before `body` runs, so whatever a nested pass records comes after it.
    // Tests must first set `calls` to an empty string, because each call appends to it.
    return "function onTest() { setVar('calls', getVar('calls') + '" + name + ";'); " + body + " }";
}

// The removal comes from deep inside the pass: first.hx calls the Lua function `drop`, which
// removes victim.hx while callOnScripts is still walking the list that holds it.
TEST_F(HostsOnThePlayState, RemoveHScriptFromLuaInsideAPass) {
    state->variables->set("calls", hx::Dynamic(""));
    start("remover.lua", "function drop() removed = removeHScript('victim') end");
    start("first.hx", recordingHx("first", "PlayState.instance.callOnLuas('drop', []);"));
    start("victim.hx", recordingHx("victim"));
    start("after.hx", recordingHx("after"));
    // Holding a reference keeps the object readable after it has left the list, so the test can
    // check that its functions are gone.
    hx::Ref<kavrolua::HScriptInterface> victim = state->hscriptArray[1];

    state->callOnScripts("onTest");
    EXPECT_EQ(calls(), "first;after;") << "the removed script is skipped, the one after it is not";
    ASSERT_EQ(state->hscriptArray.size(), 2u);
    EXPECT_EQ(state->hscriptArray[1]->origin, "assets/shared/after.hx");
    EXPECT_FALSE(victim->exists("onTest")) << "destroyed";
    // luaArray holds the general script interface; the cast is needed to reach the Lua state and
    // its globals.
    auto* remover = dynamic_cast<kavrolua::VandroLua*>(state->luaArray[0].get());
    EXPECT_EQ(remover->lua->getGlobal("removed"), hx::Dynamic(true));

    // The second pass appends to the same string, which shows that the shortened list is walked
    // normally afterwards.
    state->callOnScripts("onTest");
    EXPECT_EQ(calls(), "first;after;first;after;");
}

TEST_F(HostsOnThePlayState, APassAnHScriptStartsLeavesTheOuterPassItsOwnList) {
    // The inner pass sees a longer list than the outer one, which must go on over its own.
    state->variables->set("calls", hx::Dynamic(""));
    // The file is only written here and not started; outer.hx loads it in the middle of the first
    // pass.
    tree.write("assets/shared/late.hx", recordingHx("late") + "\nfunction onInner() { setVar('calls', "
                                                              "getVar('calls') + 'lateInner;'); }");
    // The `added` flag makes late.hx start once only, although onTest runs twice. The inner pass
    // begins after that start, so it already reaches late.hx.
    start("outer.hx", recordingHx("outer", "if (getVar('added') != true) { setVar('added', true); "
                                           "PlayState.instance.initHScript('assets/shared/late.hx'); } "
                                           "PlayState.instance.callOnHScript('onInner', []);") +
                          "\nfunction onInner() { setVar('calls', getVar('calls') + 'inner;'); }");
    start("second.hx", recordingHx("second"));
    state->callOnScripts("onTest");
    EXPECT_EQ(calls(), "outer;inner;lateInner;second;");
    state->callOnScripts("onTest");
    // late.hx was listed after second.hx, so in the second pass its own onTest runs last; in the
    // first pass it didn't run at all.
    EXPECT_EQ(calls(), "outer;inner;lateInner;second;outer;inner;lateInner;second;late;");
}

// The script records its name and then destroys itself, so "self;" appears once over two passes.
// after.hx still runs in both, and no error line is left.
TEST_F(HostsOnThePlayState, AnHScriptDestroyingItselfEndsItsCallAndGetsNoOther) {
    state->variables->set("calls", hx::Dynamic(""));
    start("self.hx", recordingHx("self", "this.destroy();"));
    start("after.hx", recordingHx("after"));
    state->callOnScripts("onTest");
    state->callOnScripts("onTest");
    EXPECT_EQ(calls(), "self;after;after;");
    ASSERT_EQ(state->hscriptArray.size(), 1u) << "a destroyed script leaves the list";
    EXPECT_EQ(state->hscriptArray[0]->origin, "assets/shared/after.hx");
    EXPECT_TRUE(debugLines().empty());
}

// A global callback outlives the script that created it. Calling it after the script's removal
// must raise a Lua error that pcall can catch, with "destroyed" in its message.
TEST_F(HostsOnThePlayState, WhatARemovedHScriptLeftFailsAsAScriptError) {
    start("lender.hx", "function onCreate() createGlobalCallback('lent', function() return 'alive');");
    start("user.lua", "function before() first = lent() end\n"
                      "function after() removeHScript('lender') ok, err = pcall(lent) end");
    // `before` has to run first: it shows the callback working, so the later failure can only come
    // from the removal.
    state->callOnLuas("before");
    state->callOnLuas("after");
    auto* user = dynamic_cast<kavrolua::VandroLua*>(state->luaArray[0].get());
    EXPECT_EQ(user->lua->getGlobal("first"), hx::Dynamic("alive"));
    EXPECT_EQ(user->lua->getGlobal("ok"), hx::Dynamic(false));
    EXPECT_NE(user->lua->getGlobal("err").toString().str().find("destroyed"), std::string::npos)
        << user->lua->getGlobal("err").toString().str();
    EXPECT_TRUE(state->hscriptArray.empty());
}

TEST_F(HostsOnThePlayState, TheEndStopsTheScriptsAnOnDestroyStarts) {
    // Copied from luaArray while starter.lua is still in onDestroy. The copies keep the scripts
    // readable once the play state has emptied its own list.
    std::vector<hx::Ref<kavrolua::LuaScriptInterface>> listed;
    kavrolua::VandroLua::customFunctions->set("keepList", hx::Dynamic(hx::function([&](hx::Args) {
        listed = state->luaArray;
        return hx::Dynamic();
    })));
    tree.write("assets/shared/late.lua", "function onDestroy() setVar('lateLua', true) end");
    tree.write("assets/shared/late.hx", "function onDestroy() setVar('lateHx', true);");
    tree.write("assets/shared/later.hx", "function onDestroy() setVar('laterHx', true);");
    // The steps run in order: late scripts are added, next.lua is removed, and only then does
    // keepList copy the list.
    start("starter.lua", "function onDestroy() addLuaScript('late') addHScript('late') removeLuaScript('next') "
                         "keepList() end");
    start("next.lua", "function onDestroy() setVar('nextLua', true) end");
    start("starter.hx", "function onDestroy() PlayState.instance.initHScript('assets/shared/later.hx');");

    // Destroying here clears PlayState::instance, so TearDown skips its own destroy and the state
    // isn't ended twice.
    state->destroy();
    EXPECT_EQ(PlayState::instance, nullptr);
    EXPECT_TRUE(state->luaArray.empty());
    EXPECT_TRUE(state->hscriptArray.empty());
    // The three are starter, next and late: a script removed during this pass is closed but is
    // still in the list at that moment.
    ASSERT_EQ(listed.size(), 3u);
    for (const auto& script : listed) EXPECT_TRUE(script->closed) << script->scriptName.str();
    EXPECT_FALSE(state->variables->exists("nextLua")) << "stopped by an earlier onDestroy";
    EXPECT_FALSE(state->variables->exists("lateLua")) << "started by an onDestroy: only stopped";
    // Lua scripts are ended before HScript ones, so late.hx, started from Lua, is listed in time
    // for its own onDestroy. later.hx starts during the HScript pass and is stopped without that
    // call.
    EXPECT_TRUE(state->variables->exists("lateHx")) << "listed when the HScript scripts' turn came";
    EXPECT_FALSE(state->variables->exists("laterHx"));
    EXPECT_FALSE(kavrolua::HScriptInterface::isLive("assets/shared/later.hx"));
}

} // namespace
