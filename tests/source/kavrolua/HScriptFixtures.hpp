#pragma once
// Stand-ins for what the HScript host reaches by registered name: a play state with the
// script registries and a recording debug list, and a Lua script with a real Lua state, local
// functions and a recording trace. Each fixture is registered under a test name and chosen for
// the test's life.
#include "hx/Map.hpp"
#include "kavrolua/HScriptInterface.hpp"
#include "kavrolua/LuaScriptInterface.hpp"
#include "llua/State.hpp"
#include "states/PlayState.hpp"

#include <string>
#include <utility>
#include <vector>

namespace hscript_tests {

struct Line {
    std::string text;
    uint32_t color;
};

class FixturePlay : public states::PlayState {
    HX_CLASS(FixturePlay, states::PlayState)

    FixturePlay();
    ~FixturePlay() override;

    hx::Ref<hx::StringMap> variables = hx::make<hx::StringMap>();
    int songScore = 7;
    int hiddenScore = 9;
    std::vector<Line> debug;
    std::vector<std::string> behind;

    void addTextToDebug(const hx::String& text, int32_t color) {
        debug.push_back({text.str(), static_cast<uint32_t>(color)});
    }
};

class FixtureLua : public kavrolua::LuaScriptInterface {
    HX_CLASS(FixtureLua, kavrolua::LuaScriptInterface)

    explicit FixtureLua(const std::string& name);
    // Opens a state, joins the play state's luaArray when there is one, registers the custom
    // functions and the bridge, runs `code`.
    static hx::Ref<FixtureLua> start(const std::string& name, const std::string& code = "");
    ~FixtureLua() override;

    hx::String modFolder;
    hx::Ref<kavrolua::HScriptInterface> hscript;
    hx::String lastCalledFunction;
    hx::Ref<llua::State> lua;
    hx::Ref<hx::StringMap> callbacks = hx::make<hx::StringMap>();

    void addLocalCallback(const hx::String& name, const hx::Dynamic& fn);
    // Runs Lua code as the host does a call: this script is the last called one.
    hx::Dynamic run(const std::string& code);
    hx::Dynamic call(const hx::String& func, std::span<const hx::Dynamic> args) override;
    void set(const hx::String& variable, const hx::Dynamic& data) override;
    void stop() override;

    static inline std::vector<Line> traces;
    static inline hx::Ref<hx::StringMap> customFunctions = hx::make<hx::StringMap>();
    static inline hx::Dynamic lastCalledScript;
    // The host's messages are never forced on screen: they follow the trace's own rule.
    static inline int forcedTraces = 0;
    static void luaTrace(const hx::String& text, bool ignoreCheck, bool, int32_t color) {
        traces.push_back({text.str(), static_cast<uint32_t>(color)});
        if (ignoreCheck) ++forcedTraces;
    }
};

// Makes the fixtures the ones the host reaches; puts the real names back afterwards.
class UseFixtures {
public:
    UseFixtures();
    ~UseFixtures();
};

} // namespace hscript_tests
