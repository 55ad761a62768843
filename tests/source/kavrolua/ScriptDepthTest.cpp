// Scripts calling scripts through the game, without end: the chain stops at the depth limit with
// one script error, unwinds to the call the game made, and the next chain runs the same way.
#include "kavrolua/ScriptDepth.hpp"
#include "tests/source/kavrolua/PlayStateHosts.hpp"

namespace {

using kavrolua::ScriptDepth;
using lua_test::HostsOnThePlayState;

struct Chain {
    const char* what;
    std::vector<std::pair<const char*, const char*>> files;
    bool fromLua; // the game starts the chain with callOnLuas, else with callOnHScript
    size_t errors; // stack overflow lines per chain
};

// Every level writes its depth first.
const char* const LUA_SELF = "luaDebugMode = true\n"
                             "function recur(n) setVar('depth', n) callOnLuas('recur', {n + 1}, false, false) end";
const char* const HX_SELF =
    "function recur(n) { setVar('depth', n); PlayState.instance.callOnHScript('recur', [n + 1]); }";

const Chain CHAINS[] = {
    {"a Lua script calling itself through callOnLuas", {{"recur.lua", LUA_SELF}}, true, 1},
    {"two Lua scripts calling each other through callScript",
     {{"a.lua", "luaDebugMode = true\nfunction ping(n) setVar('depth', n) callScript('b', 'pong', {n + 1}) end\n"
                "function recur(n) ping(n) end"},
      {"b.lua", "function pong(n) setVar('depth', n) callScript('a', 'ping', {n + 1}) end"}},
     true, 1},
    {"an HScript script calling itself through the play state", {{"recur.hx", HX_SELF}}, false, 1},
    {"Lua and HScript calling each other",
     {{"recur.lua", "luaDebugMode = true\nfunction recur(n) setVar('depth', n) callOnHScript('recur', {n + 1}) end"},
      {"recur.hx", "function recur(n) { setVar('depth', n); PlayState.instance.callOnLuas('recur', [n + 1]); }"}},
     true, 1},
    // Without the unwinding, each level's second call would go as deep again: 2^200 calls.
    {"levels that catch the error and call again",
     {{"recur.lua", "function recur(n) setVar('depth', math.max(n, getVar('depth') or 0))\n"
                    "pcall(callOnLuas, 'recur', {n + 1}, false, false)\n"
                    "pcall(callOnLuas, 'recur', {n + 1}, false, false)\n"
                    "setVar('levels', (getVar('levels') or 0) + 1) end"}},
     true, 0},
};

size_t overflowLines(const std::vector<std::string>& lines) {
    size_t n = 0;
    for (const std::string& line : lines)
        if (line.find("stack overflow") != std::string::npos) ++n;
    return n;
}

TEST_F(HostsOnThePlayState, ChainsThroughTheGameEndAtTheDepthLimit) {
    for (const Chain& chain : CHAINS) {
        SCOPED_TRACE(chain.what);
        for (const auto& [file, source] : chain.files) start(file, source);
        for (int run = 1; run <= 2; ++run) {
            state->variables->remove("depth");
            state->variables->remove("levels");
            const hx::Dynamic first[] = {hx::Dynamic(1)};
            chain.fromLua ? state->callOnLuas("recur", first) : state->callOnHScript("recur", first);
            EXPECT_EQ(state->variables->get("depth"), hx::Dynamic(ScriptDepth::LIMIT)) << "run " << run;
            EXPECT_EQ(overflowLines(debugLines()), chain.errors * run);
            EXPECT_FALSE(ScriptDepth::running());
        }
        if (state->variables->exists("levels")) {
            EXPECT_EQ(state->variables->get("levels"), hx::Dynamic(ScriptDepth::LIMIT)) << "each level ran once";
        }
        // The next chain starts on a fresh play state.
        state->destroy();
        state = hx::make<states::PlayState>();
        states::PlayState::instance = state.get();
    }
}

} // namespace
