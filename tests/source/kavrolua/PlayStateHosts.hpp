#pragma once
// The game's own play state (bare, not created) with the real Lua and HScript hosts, scripts
// started from a throw-away content tree, and the lines they leave on its debug list.
#include "flixel/group/FlxTypedGroup.hpp"
#include "kavrolua/CallbackHandler.hpp"
#include "kavrolua/DebugLuaText.hpp"
#include "kavrolua/HScriptInterface.hpp"
#include "kavrolua/LuaScriptInterface.hpp"
#include "kavrolua/VandroLua.hpp"
#include "llua/Lua_helper.hpp"
#include "states/PlayState.hpp"
#include "tests/source/assets/AssetTree.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lua_test {

class HostsOnThePlayState : public ::testing::Test {
protected:
    void SetUp() override {
        llua::Lua_helper::setDispatcher(&kavrolua::CallbackHandler::call);
        state = hx::make<states::PlayState>();
        states::PlayState::instance = state.get();
    }
    void TearDown() override {
        if (states::PlayState::instance) state->destroy();
        kavrolua::VandroLua::lastCalledScript = nullptr;
    }

    // Starts a script from the content tree the way a song does.
    void start(const std::string& file, const std::string& source) {
        tree.write("assets/shared/" + file, source);
        if (file.ends_with(".lua")) ASSERT_TRUE(state->startLuasNamed(file));
        else ASSERT_TRUE(state->startHScriptsNamed(file));
    }
    // What the scripts wrote with `setVar('calls', …)`.
    std::string calls() const { return state->variables->get("calls").toString().str(); }
    std::vector<std::string> debugLines() const {
        std::vector<std::string> lines;
        if (state->luaDebugGroup)
            state->luaDebugGroup->forEach([&](kavrolua::DebugLuaText* t) { lines.push_back(t->get_text().str()); });
        return lines;
    }

    assets_test::AssetTree tree;
    hx::Ref<states::PlayState> state;
};

} // namespace lua_test
