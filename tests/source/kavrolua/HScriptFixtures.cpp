/*
 * Backs the HScript tests with a play state that records what it is told and a Lua script that
 * runs on a real Lua state. UseFixtures points the host at the fixture class name and at dispatch,
 * after which FixtureLua::start opens a state, registers functions and runs code. A call from Lua
 * enters dispatch, which finds the calling fixture by its lua_State in byState and runs the
 * function it looks up by name. The statics of FixtureLua are shared between tests, so UseFixtures
 * clears them and has to outlive the scripts that rely on it.
 */
#include "HScriptFixtures.hpp"

#include "hx/Bind.hpp"
#include "kavrolua/CallbackHandler.hpp"
#include "kavrolua/HScript.hpp"
#include "kavrolua/LuaLink.hpp"
#include "llua/Convert.hpp"
#include "llua/Lua_helper.hpp"

#include <map>

namespace hscript_tests {

namespace {

// Maps a raw state to the fixture that owns it. The pointers do not own: the constructor adds an
// entry and stop() removes it, so no entry outlives its script.
std::map<lua_State*, FixtureLua*>& byState() {
    static std::map<lua_State*, FixtureLua*> m;
    return m;
}

// The calling script's own functions first, then the shared map, as the Lua host does.
int dispatch(lua_State* L, const std::string& name) {
    hx::Dynamic fn;
    if (auto it = byState().find(L); it != byState().end()) fn = it->second->callbacks->get(name);
    if (fn.isNull()) fn = llua::Lua_helper::callbacks()->get(name);
    // The return value is the number of Lua results: an unknown name gives 0, so the caller sees
    // nil, and a call that was made gives 1.
    if (!fn.isFunction()) return 0;
    const llua::Convert::Arguments args(L);
    llua::Convert::toLua(L, hx::call(fn, args));
    return 1;
}

} // namespace

FixturePlay::FixturePlay() { instance = this; }

FixturePlay::~FixturePlay() {
    // A later play state may have taken over instance already, and its pointer must not be
    // cleared.
    if (instance == this) instance = nullptr;
}

FixtureLua::FixtureLua(const std::string& name) : lua(llua::State::open()) {
    scriptName = name;
    byState()[lua->raw()] = this;
}

hx::Ref<FixtureLua> FixtureLua::start(const std::string& name, const std::string& code) {
    auto script = hx::make<FixtureLua>(name);
    const hx::Dynamic self(script);
    // The script joins luaArray before its code runs. The cast gives null when there is no play
    // state or it is of another class, and the script then stays unlisted.
    if (auto* play = dynamic_cast<FixturePlay*>(states::PlayState::instance)) play->luaArray.push_back(script);
    customFunctions->forEach([&](const std::string& n, const hx::Dynamic& fn) {
        llua::Lua_helper::add_callback(script->lua->raw(), n, fn);
    });
    // The bridge has to be in place before the code runs, since that code may use it at top level.
    kavrolua::HScript::implement(self);
    if (!code.empty()) script->lua->doString(code);
    return script;
}

FixtureLua::~FixtureLua() { stop(); }

void FixtureLua::addLocalCallback(const hx::String& name, const hx::Dynamic& fn) {
    callbacks->set(name.str(), fn);
    // Lua only gets the name, with a null function. The real one sits in callbacks, where dispatch
    // looks first, so two scripts can hold different functions under one name.
    llua::Lua_helper::add_callback(lua->raw(), name.str(), hx::Dynamic());
}

hx::Dynamic FixtureLua::run(const std::string& code) {
    lastCalledScript = hx::Dynamic(this);
    // Wrapping the code in a function lets it use return to hand a value back. The global
    // fixtureStep is replaced on each run, and a Lua error comes back as text starting with "lua
    // error: ".
    lua->doString("function fixtureStep() " + code + " end");
    llua::Outcome out = lua->call("fixtureStep", {});
    if (!out.ok()) return hx::Dynamic(hx::String("lua error: " + out.message()));
    return out.value;
}

hx::Dynamic FixtureLua::call(const hx::String& func, std::span<const hx::Dynamic> args) {
    return lua ? lua->call(func.str(), args).value : hx::Dynamic();
}

void FixtureLua::set(const hx::String& variable, const hx::Dynamic& data) {
    if (lua) lua->setGlobal(variable.str(), data);
}

void FixtureLua::stop() {
    // The HScript instance goes first, while the Lua state is still open. The map entry must be
    // erased before lua is dropped because its key comes from lua->raw(). A second call, such as
    // the destructor's after an explicit stop, finds both null and does nothing more.
    if (hscript) hscript->destroy();
    hscript = nullptr;
    if (lua) {
        byState().erase(lua->raw());
        lua->close();
    }
    lua = nullptr;
    closed = true;
}

UseFixtures::UseFixtures() {
    kavrolua::LuaLink::scriptClass = "hscript_tests.FixtureLua";
    llua::Lua_helper::setDispatcher(&dispatch);
    FixtureLua::traces.clear();
    FixtureLua::forcedTraces = 0;
    FixtureLua::customFunctions->clear();
    FixtureLua::lastCalledScript = hx::Dynamic();
}

UseFixtures::~UseFixtures() {
    // Stored functions and the last script are released here, so neither is kept alive into the
    // next test.
    FixtureLua::customFunctions->clear();
    FixtureLua::lastCalledScript = hx::Dynamic();
    llua::Lua_helper::setDispatcher(&kavrolua::CallbackHandler::call);
    kavrolua::LuaLink::scriptClass = "kavrolua.VandroLua";
}

// The addBehind methods ignore the object and only note which one was called, so a test can check
// the order of calls.
HX_REGISTER {
    hx::bind<FixturePlay>("hscript_tests.FixturePlay")
        .extends<states::PlayState>()
        .var("variables", &FixturePlay::variables)
        .var("songScore", &FixturePlay::songScore)
        .var("hiddenScore", &FixturePlay::hiddenScore)
        .method("addTextToDebug", &FixturePlay::addTextToDebug, hx::arg("text"), hx::arg("color"))
        .method("addBehindGF", [](FixturePlay& p, const hx::Dynamic&) { p.behind.push_back("gf"); }, hx::arg("obj"))
        .method("addBehindDad", [](FixturePlay& p, const hx::Dynamic&) { p.behind.push_back("dad"); }, hx::arg("obj"))
        .method("addBehindBF", [](FixturePlay& p, const hx::Dynamic&) { p.behind.push_back("bf"); }, hx::arg("obj"));

    hx::bind<FixtureLua>("hscript_tests.FixtureLua")
        .var("scriptName", &FixtureLua::scriptName)
        .var("modFolder", &FixtureLua::modFolder)
        .var("hscript", &FixtureLua::hscript)
        .var("lastCalledFunction", &FixtureLua::lastCalledFunction)
        .var("lua", &FixtureLua::lua)
        .var("closed", &FixtureLua::closed)
        .method("addLocalCallback", &FixtureLua::addLocalCallback, hx::arg("name"), hx::arg("func"))
        .staticVar("customFunctions", &FixtureLua::customFunctions)
        .staticVar("lastCalledScript", &FixtureLua::lastCalledScript)
        .staticMethod("luaTrace", &FixtureLua::luaTrace, hx::arg("text"), hx::arg("ignoreCheck") = false,
                      hx::arg("deprecated") = false, hx::arg("color") = static_cast<int32_t>(0xFFFFFFFF));
}

} // namespace hscript_tests
