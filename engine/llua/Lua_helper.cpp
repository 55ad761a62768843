#include "llua/Lua_helper.hpp"

#include "hx/Bind.hpp"
#include "llua/State.hpp"

#include <luajit-2.1/lua.hpp>

#include <cstdio>
#include <unordered_map>

namespace llua {

namespace {
Lua_helper::Dispatcher installed = nullptr;

// Where a name's entry of the callback map was, as of the map's version then.
struct Found {
    uint64_t version = UINT64_MAX;
    const hx::Dynamic* entry = nullptr;
};
using Names = std::unordered_map<std::string, Found>;

// Every registered name once, for the life of the process: a closure carries a pointer to its
// record, so a call hands the dispatcher the name without copying it. Node addresses are stable.
Names::value_type& internedName(const std::string& name) {
    static auto* names = new Names();
    return *names->try_emplace(name).first;
}

// The record of the closure that entered the dispatcher last.
Names::value_type* entering = nullptr;

// Pushes the error value and answers -1, or answers the dispatcher's result count.
// Kept apart from the closure so every C++ destructor has run before lua_error unwinds.
int dispatch(lua_State* L) {
    std::string message;
    std::exception_ptr thrown;
    try {
        entering = static_cast<Names::value_type*>(lua_touserdata(L, lua_upvalueindex(1)));
        const hx::ScriptCaller caller;
        return installed ? installed(L, entering->first) : 0;
    } catch (const std::exception& e) {
        message = e.what();
        thrown = std::current_exception();
    } catch (...) {
        thrown = std::current_exception();
        // LuaJIT raises its own errors as foreign exceptions, which have no exception_ptr:
        // they must go on unwinding.
        if (!thrown) throw;
        message = "Unknown Error";
    }
    if (!Lua_helper::sendErrorsToLua) {
        std::printf("%s\n", message.c_str());
        std::fflush(stdout);
        if (State::carry(L, thrown)) return -1;
    }
    // The message is a value, never a format: positions first, then the text verbatim.
    message.insert(0, "CALLBACK ERROR! ");
    luaL_where(L, 1);
    lua_pushlstring(L, message.data(), message.size());
    lua_concat(L, 2);
    return -1;
}

int closure(lua_State* L) {
    int results = dispatch(L);
    return results < 0 ? lua_error(L) : results;
}
} // namespace

const hx::Ref<hx::StringMap>& Lua_helper::callbacks() {
    static const hx::Ref<hx::StringMap> map = hx::make<hx::StringMap>();
    return map;
}

const hx::Dynamic* Lua_helper::findCallback(const std::string& name) {
    hx::OrderedTable<std::string>& table = callbacks()->table;
    if (!entering || &entering->first != &name) return table.find(name);
    Found& found = entering->second;
    if (found.version != table.version()) found = {table.version(), table.find(name)};
    return found.entry;
}

void Lua_helper::add_callback(lua_State* L, const std::string& name, const hx::Dynamic& fn) {
    callbacks()->set(name, fn);
    lua_pushlightuserdata(L, &internedName(name));
    lua_pushcclosure(L, closure, 1);
    lua_setglobal(L, name.c_str());
}

void Lua_helper::remove_callback(lua_State* L, const std::string& name) {
    callbacks()->remove(name);
    lua_pushnil(L);
    lua_setglobal(L, name.c_str());
}

void Lua_helper::setDispatcher(Dispatcher dispatcher) {
    installed = dispatcher;
}

// Scripts reach the flag and the map by reflection; registration needs a Lua state, so it is not bound.
HX_REGISTER {
    hx::bind<Lua_helper>("llua.Lua_helper")
        .staticVar("sendErrorsToLua", &Lua_helper::sendErrorsToLua)
        .staticProp("callbacks", &Lua_helper::callbacks);
}

} // namespace llua
