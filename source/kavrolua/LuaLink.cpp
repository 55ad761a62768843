/*
 * Reaches Lua scripts and the Lua script class by registered names alone, without including that
 * class. Calls on one script go through reflection on the object, and calls on the host go through
 * the class object that scriptClassValue() looks up. When the class is not registered, the host
 * calls do nothing.
 */
#include "kavrolua/LuaLink.hpp"

#include "hx/Map.hpp"
#include "hx/Reflect.hpp"
#include "hx/Type.hpp"
#include "kavrolua/PlayStateLink.hpp"
#include "llua/Lua_helper.hpp"
#include "llua/State.hpp"

namespace kavrolua {

namespace {

// Resolved on each call, so a change of scriptClass takes effect at once. The value is null when
// no class has that name, and callers must allow for that.
hx::Dynamic scriptClassValue() {
    hx::Class* cls = hx::Type::resolveClass(LuaLink::scriptClass);
    return hx::Dynamic(static_cast<hx::Object*>(cls));
}

} // namespace

// With no class registered nothing counts as a script, and null never does.
bool LuaLink::isScript(const hx::Dynamic& v) {
    hx::Class* cls = hx::Type::resolveClass(scriptClass);
    return cls && !v.isNull() && cls->isInstance(v);
}

hx::Dynamic LuaLink::get(const hx::Dynamic& script, std::string_view name) {
    return hx::Reflect::getProperty(script, name);
}

void LuaLink::set(const hx::Dynamic& script, std::string_view name, const hx::Dynamic& value) {
    hx::Reflect::setProperty(script, name, value);
}

void LuaLink::addLocalCallback(const hx::Dynamic& script, const hx::String& name, const hx::Dynamic& fn) {
    const hx::Dynamic args[] = {hx::Dynamic(name), fn};
    hx::callMember(script, "addLocalCallback", args);
}

void LuaLink::addGlobalCallback(const hx::String& name, const hx::Dynamic& fn) {
    for (const hx::Ref<LuaScriptInterface>& script : PlayStateLink::luaArray()) {
        // A script that has been closed, or whose Lua state is not open, is passed over, as a
        // callback cannot be added to it.
        if (!script || script->closed) continue;
        auto* state = get(hx::Dynamic(script), "lua").as<llua::State>();
        if (state && state->isOpen()) llua::Lua_helper::add_callback(state->raw(), name.str(), fn);
    }
    // Kept in the class's static map for scripts made later; a function already stored under the
    // name is replaced.
    if (auto* later = hx::Reflect::field(scriptClassValue(), "customFunctions").as<hx::StringMap>())
        later->set(name.str(), fn);
}

void LuaLink::setLastCalledScript(const hx::Dynamic& script) {
    hx::Dynamic cls = scriptClassValue();
    if (!cls.isNull()) hx::Reflect::setField(cls, "lastCalledScript", script);
}

void LuaLink::trace(const hx::String& text, int32_t color) {
    hx::Dynamic cls = scriptClassValue();
    if (cls.isNull()) return;
    // The order is luaTrace's own: the text, two flags left off, then the colour.
    const hx::Dynamic args[] = {hx::Dynamic(text), hx::Dynamic(false), hx::Dynamic(false), hx::Dynamic(color)};
    hx::callMember(cls, "luaTrace", args);
}

} // namespace kavrolua
