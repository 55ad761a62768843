#pragma once
// A fresh state per test and a dispatcher that works like the game's: the function
// registered under the called name gets the converted arguments, its result goes back.
#include "hx/Anon.hpp"
#include "llua/Convert.hpp"
#include "llua/Lua_helper.hpp"
#include "llua/State.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace llua::test {

// Names the dispatcher was entered with, in order.
inline std::vector<std::string> dispatched;

inline int dispatchToCallbacks(lua_State* L, const std::string& name) {
    dispatched.push_back(name);
    const Convert::Arguments args(L);
    hx::Dynamic fn = Lua_helper::callbacks()->get(name);
    if (fn.isNull()) return 0;
    hx::Dynamic result = hx::call(fn, args);
    if (result.isNull()) return 0;
    Convert::toLua(L, result);
    return 1;
}

// A canonical text of a value: the kind shows, and record keys are sorted because Lua
// walks a table in no fixed order.
inline std::string describe(const hx::Dynamic& v) {
    switch (v.kind()) {
    case hx::Kind::Null:
        return "null";
    case hx::Kind::Bool:
        return v.asBool() ? "true" : "false";
    case hx::Kind::Int:
        return "i:" + v.toString().str();
    case hx::Kind::Float:
        return "f:" + v.toString().str();
    case hx::Kind::String:
        return "s:" + v.asString().str();
    case hx::Kind::Function:
        return "fn";
    case hx::Kind::Object:
        break;
    }
    std::string out;
    if (auto* a = v.as<hx::Array>()) {
        for (const hx::Dynamic& x : a->items)
            out += (out.empty() ? "" : ", ") + describe(x);
        return "[" + out + "]";
    }
    if (auto* r = v.as<hx::Anon>()) {
        std::vector<std::string> keys = r->fields.keys();
        std::sort(keys.begin(), keys.end());
        for (const std::string& k : keys)
            out += (out.empty() ? "" : ", ") + k + "=" + describe(r->get(k));
        return "{" + out + "}";
    }
    return "object";
}

class LuaTest : public ::testing::Test {
protected:
    void SetUp() override {
        Lua_helper::setDispatcher(&dispatchToCallbacks);
        dispatched.clear();
        state = State::open();
    }
    void TearDown() override {
        Lua_helper::callbacks()->clear();
        Lua_helper::sendErrorsToLua = true;
    }

    void add(const std::string& name, hx::NativeFunction::Body body) {
        Lua_helper::add_callback(state->raw(), name, hx::Dynamic(hx::function(std::move(body))));
    }
    // Runs a chunk named "test", so positions read "test:<line>:".
    Outcome run(const std::string& source) { return state->doString(source, "=test"); }
    void expectRuns(const std::string& source) {
        Outcome out = run(source);
        EXPECT_TRUE(out.ok()) << source << "\n  -> " << out.message();
    }

    hx::Ref<State> state;
};

} // namespace llua::test
