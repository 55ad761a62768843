// Leaving a song from the pause menu with the real script hosts: a script whose onDestroy starts
// another one ends with the song, and the menu comes up and runs.
#include "backend/Controls.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/addons/transition/FlxTransitionableState.hpp"
#include "flixel/util/FlxSave.hpp"
#include "hx/Function.hpp"
#include "kavrolua/CallbackHandler.hpp"
#include "kavrolua/VandroLua.hpp"
#include "llua/Lua_helper.hpp"
#include "substates/PauseSubState.hpp"
#include "tests/engine/flixel/SceneHarness.hpp"
#include "tests/engine/input/InputEvents.hpp"
#include "tests/source/states/PlaySandbox.hpp"

namespace {

using states::PlayState;

class PlayStateLeave : public states_test::PlaySandbox {
protected:
    void SetUp() override {
        PlaySandbox::SetUp();
        // Calls from Lua into registered functions go through this dispatcher. The script below
        // relies on it to reach addLuaScript and keepList.
        llua::Lua_helper::setDispatcher(&kavrolua::CallbackHandler::call);
        // The pause menu reads its keys.
        if (!backend::Controls::instance) backend::Controls::instance = hx::make<backend::Controls>();
    }
    void TearDown() override {
        // This static handle would otherwise still refer to a script of the finished song.
        kavrolua::VandroLua::lastCalledScript = nullptr;
        PlaySandbox::TearDown();
    }
};

TEST_F(PlayStateLeave, AScriptStartedByAnOnDestroyEndsWithTheSong) {
    std::vector<hx::Ref<kavrolua::LuaScriptInterface>> listed;
    // Copies the script list from inside onDestroy, after the two additions. The state's own list
    // is empty once the song has been left, so this is the only way to check those scripts later.
    kavrolua::VandroLua::customFunctions->set("keepList", hx::Dynamic(hx::function([&](hx::Args) {
        listed = PlayState::instance->luaArray;
        return hx::Dynamic();
    })));
    auto state = hx::make<PlayState>();
    testing_engine::SceneHarness scene(state);
    scene.run(1);
    // Counted before the test's own script is made, which adds itself to the list when
    // constructed.
    const size_t songScripts = state->luaArray.size();
    hx::make<kavrolua::VandroLua>(
        hx::String("function onDestroy() addLuaScript('stages/stage', true) addLuaScript('stages/stage', true) "
                   "keepList() end"));

    state->openPauseMenu();
    scene.run(1);
    auto* pause = dynamic_cast<substates::PauseSubState*>(state->get_subState().get());
    ASSERT_TRUE(pause);
    pause->changeSelection(-1); // round to the last entry, "Exit to menu"
    scene.inject(input_test::keyDown(SDL_SCANCODE_RETURN));
    scene.run(1);
    scene.inject(input_test::keyUp(SDL_SCANCODE_RETURN));
    // Leaving takes a number of frames. The loop ends as soon as the play state is gone and gives
    // up after 60.
    for (int frame = 0; frame < 60 && PlayState::instance; ++frame)
        scene.run(1);

    EXPECT_EQ(PlayState::instance, nullptr);
    EXPECT_NE(scene.state(), state.get());
    EXPECT_TRUE(state->luaArray.empty());
    ASSERT_EQ(listed.size(), songScripts + 3) << "the song's, the leaving one and the two it started";
    for (const auto& script : listed)
        EXPECT_TRUE(script->closed) << script->scriptName.str();
    // The extra frames show that the menu also updates after the switch, not just that it was
    // created.
    scene.run(5);
    EXPECT_EQ(scene.state()->getClass()->name(), "states.FreeplayState");
}

} // namespace
