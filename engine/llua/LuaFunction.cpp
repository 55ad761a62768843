/*
 * Calls, compares, pushes and releases a Lua function kept in the registry. The reference number
 * means something only inside its own open state, so the weak state pointer is checked before the
 * number is used.
 */
#include "llua/LuaFunction.hpp"

#include "hx/Exception.hpp"

#include <luajit-2.1/lua.hpp>

namespace llua {

LuaFunction::~LuaFunction() {
    if (State* s = state_.get(); s && s->raw()) luaL_unref(s->raw(), LUA_REGISTRYINDEX, ref_);
}

hx::Dynamic LuaFunction::call(hx::Args args) {
    State* s = state_.get();
    if (!s || !s->raw()) return {};
    Outcome out = s->callRef(ref_, args);
    if (out.kind == Outcome::Kind::Failed) hx::throwValue(hx::Dynamic(out.message()));
    return out.value;
}

bool LuaFunction::equals(const hx::Function& other) const {
    auto* o = dynamic_cast<const LuaFunction*>(&other);
    State* s = state_.get();
    if (!o || !s || !s->raw() || o->state_.get() != s) return this == &other;
    lua_State* L = s->raw();
    // Two references to one function can have different numbers, so the functions themselves are
    // compared.
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
    lua_rawgeti(L, LUA_REGISTRYINDEX, o->ref_);
    bool same = lua_rawequal(L, -1, -2);
    lua_pop(L, 2);
    return same;
}

void LuaFunction::push(lua_State* L) const {
    State* s = state_.get();
    if (s && s->raw() && State::of(L) == s)
        lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
    else
        lua_pushnil(L);
}

} // namespace llua
