// The Lua side of the bridge: the three functions every Lua script gets to run HScript code in
// its own HScript instance, call functions there and import classes for all HScript scripts.
#include "hscript/ScriptClasses.hpp"
#include "hx/Array.hpp"
#include "hx/Exception.hpp"
#include "kavrolua/HScript.hpp"
#include "kavrolua/LuaFunctionTable.hpp"
#include "kavrolua/LuaLink.hpp"
#include "kavrolua/VandroLua.hpp"
#include "hx/Bind.hpp"

namespace kavrolua {

namespace {

const hx::Dynamic& argAt(hx::Args args, size_t i) {
    static const hx::Dynamic none;
    return i < args.size() ? args[i] : none;
}

// What a Lua script may get back from a called function: plain values and lists only.
bool plainValue(const hx::Dynamic& v) {
    return v.isNull() || v.isBool() || v.isNumber() || v.isString() || v.as<hx::Array>();
}

HScript& instanceOf(const hx::Dynamic& lua) {
    auto* instance = LuaLink::get(lua, "hscript").as<HScript>();
    if (!instance) hx::throwNullReference();
    return *instance;
}

hx::Dynamic runHaxeCode(const hx::Dynamic& lua, hx::Args args) {
    HScript::initHaxeModuleCode(lua, argAt(args, 0).asString(), argAt(args, 1));
    HScript& instance = instanceOf(lua);
    const hx::Ref<hscript::ScriptCallResult> result = instance.executeCode(argAt(args, 2).asString(), argAt(args, 3));
    if (!result) return instance.returnValue();
    return plainValue(result->returnValue) ? result->returnValue : hx::Dynamic();
}

hx::Dynamic runHaxeFunction(const hx::Dynamic& lua, hx::Args args) {
    HScript& instance = instanceOf(lua);
    const hx::Ref<hscript::ScriptCallResult> result = instance.executeFunction(argAt(args, 0).asString(), argAt(args, 1));
    if (!result) hx::throwNullReference();
    if (result->succeeded) return result->returnValue;
    if (!result->exceptions.empty())
        LuaLink::trace(hx::String("ERROR (") + instance.origin + ": " + result->calledFunction + ") - " +
                           firstLine(hx::String(result->exceptions.front().what())),
                       RED);
    return {};
}

hx::Dynamic addHaxeLibrary(const hx::Dynamic& lua, hx::Args args) {
    const hx::String libName = argAt(args, 0).isNull() ? hx::String("") : argAt(args, 0).toString();
    const hx::String libPackage = argAt(args, 1).isNull() ? hx::String("") : argAt(args, 1).toString();
    const hx::String full = libPackage.empty() ? libName : libPackage + "." + libName;
    hx::Class* found = hscript::ScriptClasses::resolveClass(full.view());
    if (!found) found = hscript::ScriptClasses::resolveEnum(full.view());
    if (!found) return {};
    const hx::Dynamic value(static_cast<hx::Object*>(found));
    hscript::Script::setGlobalVariable(libName.str(), value);
    if (auto* instance = LuaLink::get(lua, "hscript").as<HScript>()) {
        try {
            instance->set(libName, value);
        } catch (const std::exception& e) {
            LuaLink::trace(instance->origin + ":" + LuaLink::get(lua, "lastCalledFunction").asString() + " - " + e.what(),
                           RED);
        }
    }
    return {};
}

} // namespace

std::vector<std::pair<hx::String, hx::Dynamic>> HScript::bridgeFunctions(hx::Object* luaScript) {
    // The script owns its local functions: they reach it by plain pointer, and only run inside it.
    using Body = hx::Dynamic (*)(const hx::Dynamic&, hx::Args);
    const std::pair<const char*, Body> bodies[] = {
        {"runHaxeCode", &runHaxeCode}, {"runHaxeFunction", &runHaxeFunction}, {"addHaxeLibrary", &addHaxeLibrary}};
    std::vector<std::pair<hx::String, hx::Dynamic>> out;
    for (const auto& [name, body] : bodies)
        out.emplace_back(hx::String(name), hx::Dynamic(hx::function([luaScript, body = body](hx::Args args) {
                             return body(hx::Dynamic(luaScript), args);
                         })));
    return out;
}

void HScript::implement(const hx::Dynamic& luaScript) {
    for (const auto& [name, fn] : bridgeFunctions(luaScript.asObject())) LuaLink::addLocalCallback(luaScript, name, fn);
}

// The Lua host's own scripts register the bridge in its slot of their function table. Typed, so
// a script still being built is never held (and let go) through a value.
HX_REGISTER {
    LuaFunctionTable::install(LuaFunctionTable::Group::HScript, [](VandroLua& script) {
        for (const auto& [name, fn] : HScript::bridgeFunctions(&script)) script.addLocalCallback(name, fn);
    });
}

} // namespace kavrolua
