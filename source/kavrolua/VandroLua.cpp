/*
 * Takes a Lua script through its life, from a filled state and the first run, over the calls the
 * game makes into it, to its shutdown. Calls go through one method that records the script in a
 * static, which the debug switches fall back on, and that turns a missing or failing function into
 * the continue value. Closing has two steps: a flag refuses new calls at once, and the state
 * itself is closed once no call needs it. The remaining code looks up script and shader files in
 * the content folders and publishes the class to the binding layer.
 */
#include "kavrolua/VandroLua.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Mods.hpp"
#include "backend/CoolUtil.hpp"
#include "backend/Paths.hpp"
#include "hx/Bind.hpp"
#include "kavrolua/ScriptFunction.hpp"
#include "hx/StringTools.hpp"
#include "kavrolua/CallbackHandler.hpp"
#include "kavrolua/LuaFunctionTable.hpp"
#include "kavrolua/LuaUtils.hpp"
#include "kavrolua/PlayStateLink.hpp"
#include "kavrolua/ScriptDepth.hpp"
#include "kavrolua/ScriptNames.hpp"
#include "lime/app/Application.hpp"
#include "llua/Lua_helper.hpp"
#include "sys/FileSystem.hpp"
#include "sys/io/File.hpp"

#include <cstdio>

namespace kavrolua {

namespace {

// Compares the text form of the global, so a boolean and a string can both switch the flag on,
// while a number such as 1 leaves it off. A null script, a script without a state and an unset
// global all read as false, so callers need no check of their own.
bool flagOf(VandroLua* script, const char* variable) {
    if (!script || !script->lua) return false;
    const hx::Dynamic v = script->lua->getGlobal(variable);
    return !v.isNull() && v.toString() == "true";
}
} // namespace

hx::Ref<hx::StringMap> VandroLua::customFunctions = hx::make<hx::StringMap>();
hx::Ref<VandroLua> VandroLua::lastCalledScript;

void trace(const std::string& text) {
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

VandroLua::VandroLua(const hx::String& name) : creationName(name) {
    lua = llua::State::open();
    // The state gets its way back to this instance before any function is registered or any code
    // runs.
    lua->host = this;
    scriptName = hx::StringTools::trim(name);
    // Listed before the file runs, so the script is already among the play state's scripts while
    // its top-level code and onCreate execute.
    PlayStateLink::listLuaScript(*this);

    const std::string path = scriptName.str();
    // Takes the second path segment as the mod's name. For "mods/foo/scripts/a.lua" the first
    // slash is at 4 and the next at 8, so the segment starts at 5 and is 3 characters long: "foo".
    // Without a second slash, end is npos and the whole rest is taken. The result is kept only
    // when it names the current mod or a global one, so "mods/scripts/a.lua" normally leaves
    // modFolder null.
    if (size_t slash = path.find('/'); slash != std::string::npos && path.compare(0, slash + 1, "mods/") == 0) {
        const size_t end = path.find('/', slash + 1);
        const hx::String second = path.substr(slash + 1, end == std::string::npos ? end : end - slash - 1);
        const auto& globals = backend::Mods::getGlobalMods();
        if (second == backend::Mods::currentModDirectory ||
            std::find(globals.begin(), globals.end(), second) != globals.end())
            modFolder = second;
    }

    // Globals and functions must be in place before load, because the top-level code of the script
    // runs inside load and may use both. onCreate follows only after a successful load.
    setGlobals();
    LuaFunctionTable::registerAll(*this);
    if (!load()) return;
    trace("lua file loaded succesfully:" + creationName.str());
    call("onCreate", {});
}

// Runs the file, or the name as source text when no file has it. False when the script failed.
bool VandroLua::load() {
    try {
        const bool fromFile = sys::FileSystem::isFile(creationName);
        const llua::Outcome out = fromFile ? lua->doFile(creationName.str()) : lua->doString(creationName.view());
        if (!out.ok()) {
            // Whatever the error value, a script that did not load is a failure, reported with the
            // file's name: Lua's texts start with its position, a table, nil or bare text does not.
            std::string message = out.message();
            if (fromFile && !message.starts_with(creationName.str())) message = creationName.str() + ": " + message;
            trace(message);
            if (lime::Application* app = lime::Application::current())
                app->window().alert(message, "Error on lua script!");
            // Dropping the state here makes later calls return the continue value and later set
            // calls do nothing.
            lua->close();
            lua = nullptr;
            return false;
        }
        // Changed only after the text has run. The scriptName global was set earlier, so it still
        // holds the name as it was passed in.
        if (!fromFile) creationName = "unknown";
        return true;
    } catch (const std::exception& e) {
        trace(e.what());
        return false;
    }
}

hx::Dynamic VandroLua::call(const hx::String& func, std::span<const hx::Dynamic> args) {
    // A closed script refuses new calls even while its state is still open, which is the case
    // between the "close" function and the end of the call that used it.
    if (closed) return LuaUtils::Function_Continue;
    lastCalledFunction = func;
    // Recorded before the state is checked, so a script whose load failed also becomes the last
    // called one when something calls it.
    lastCalledScript = this;
    try {
        if (!lua) return LuaUtils::Function_Continue;
        const ScriptDepth depth;
        const llua::Outcome out = lua->call(func.str(), args);
        depth.passOn();
        switch (out.kind) {
        case llua::Outcome::Kind::Missing:
            return LuaUtils::Function_Continue;
        case llua::Outcome::Kind::NotCallable:
        case llua::Outcome::Kind::Failed:
            luaTrace("ERROR (" + func.str() + "): " + out.message(), false, false, RED);
            return LuaUtils::Function_Continue;
        case llua::Outcome::Kind::Ok:
            break;
        }
        // The script may have closed itself during this call. Its state could not go while its own
        // code was running, so it is shut down here, after the outcome has been taken out of it.
        if (closed) stop();
        // A function that returns nothing counts as continue, so a successful call doesn't hand
        // null to its caller.
        return out.value.isNull() ? hx::Dynamic(LuaUtils::Function_Continue) : out.value;
    } catch (const std::exception& e) {
        // Exceptions that ScriptDepth lets through must reach the outer caller. Any other standard
        // exception ends here as a console line and a continue value.
        if (ScriptDepth::passesThrough(e)) throw;
        trace(e.what());
        return LuaUtils::Function_Continue;
    }
}

void VandroLua::set(const hx::String& variable, const hx::Dynamic& data) {
    if (lua) lua->setGlobal(variable.str(), data);
}

// A second call only sets the flag again and returns at the null state, so hscript is destroyed
// once. The state is closed before hscript goes.
void VandroLua::stop() {
    closed = true;
    if (!lua) return;
    lua->close();
    lua = nullptr;
    if (hscript) {
        hscript->destroy();
        hscript = nullptr;
    }
}

void VandroLua::addCallback(const hx::String& name, const hx::Dynamic& fn) {
    if (lua && lua->raw()) llua::Lua_helper::add_callback(lua->raw(), name.str(), fn);
}

// The function goes into this script's own map, and the shared registration gets a null value
// under the same name. That null marks the name as local, so two scripts can each hold a different
// function under it.
void VandroLua::addLocalCallback(const hx::String& name, const hx::Dynamic& fn) {
    callbacks->set(name.str(), fn);
    addCallback(name, hx::Dynamic());
}

// With an open state this removes the error value from the Lua stack, so call it once per error.
// Without a state only the general text for the status code is left to return.
hx::String VandroLua::getErrorMessage(int status) {
    return lua ? hx::String(lua->popError(status).message()) : hx::String(llua::statusText(status));
}

// The second parameter has no name because the version has no effect here. A true result means
// that the sources are stored under the name, now or from an earlier call; with shaders switched
// off nothing is looked up.
bool VandroLua::initLuaShader(const hx::String& name, int) {
    if (!backend::ClientPrefs::data->shaders) return false;
    if (runtimeShaders->exists(name.str())) {
        luaTrace("Shader " + name.str() + " was already initialized!");
        return true;
    }
    std::vector<std::string> folders;
    // Folders are searched in list order and the first hit wins. With global mods A and B and
    // current mod C the order is B, A, C, then the shared "mods/shaders/". A name that isn't plain
    // adds no folder, so it ends at the missing message.
    if (ScriptNames::isPlain(name.view())) {
        const auto& globals = backend::Mods::getGlobalMods();
        for (auto it = globals.rbegin(); it != globals.rend(); ++it)
            folders.push_back("mods/" + it->str() + "/shaders/");
        if (!backend::Mods::currentModDirectory.view().empty())
            folders.push_back("mods/" + backend::Mods::currentModDirectory.str() + "/shaders/");
        folders.push_back("mods/shaders/");
    }
    for (const std::string& folder : folders) {
        if (!sys::FileSystem::isDirectory(folder)) continue;
        auto read = [&](const char* ext) {
            const hx::String file = folder + name.str() + ext;
            return sys::FileSystem::isFile(file) ? hx::Dynamic(sys::File::getContent(file)) : hx::Dynamic();
        };
        const hx::Dynamic frag = read(".frag"), vert = read(".vert");
        // One of the two files is enough. The other slot of the stored pair stays null, and the
        // two are never combined from different folders.
        if (frag.isNull() && vert.isNull()) continue;
        runtimeShaders->set(name.str(), hx::Dynamic(hx::make<hx::Array>(std::vector<hx::Dynamic>{frag, vert})));
        return true;
    }
    luaTrace("Missing shader " + name.str() + " .frag AND .vert files!", false, false, RED);
    return false;
}

hx::String VandroLua::findScript(const hx::String& scriptFile, const hx::String& ext) {
    const std::string suffix = ext.isNull() ? std::string(".lua") : ext.str();
    std::string file = scriptFile.str();
    // The extension is added only when it is absent: "intro" becomes "intro.lua", while
    // "intro.lua" stays as it is. The size test comes first because the subtraction would wrap
    // around for a shorter name.
    if (file.size() < suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
        file += suffix;
    // Scripts start only from the content trees.
    if (!backend::Paths::isSafeKey(file)) return {};
    // Only a path that already names a content tree is tried as given. Any other path goes
    // straight to the mod folders and then the shared assets; a null string means that nothing was
    // found.
    const bool inTree = file.rfind("assets/", 0) == 0 || file.rfind("mods/", 0) == 0;
    if (inTree && sys::FileSystem::exists(file)) return file;
    if (const hx::String modded = backend::Paths::modFolders(file); sys::FileSystem::exists(modded)) return modded;
    if (const std::string shared = "assets/shared/" + file; sys::FileSystem::exists(shared)) return shared;
    return {};
}

bool VandroLua::getBool(const hx::String& variable) {
    return flagOf(lastCalledScript.get(), variable.c_str());
}

VandroLua* VandroLua::callingScript() {
    return CallbackHandler::caller();
}

// The two switches are independent: ignoreCheck skips luaDebugMode only, so a deprecation still
// needs its own switch. Both are read from the same script, and with no script at all they read as
// off.
void VandroLua::luaTrace(const hx::String& text, bool ignoreCheck, bool deprecated, int32_t color) {
    VandroLua* script = callingScript();
    if (!script) script = lastCalledScript.get();
    if (!ignoreCheck && !flagOf(script, "luaDebugMode")) return;
    if (deprecated && !flagOf(script, "luaDeprecatedWarnings")) return;
    PlayStateLink::addTextToDebug(text, color);
}

HX_REGISTER {
    LuaFunctionTable::provide("debugPrint", [](VandroLua&) {
        return scriptFunction(
            [](const hx::Dynamic& text, const hx::String& color) {
                PlayStateLink::addTextToDebug(text.toString(),
                                              static_cast<int32_t>(backend::CoolUtil::colorFromString(color)));
            },
            hx::arg("text") = "", hx::arg("color") = "WHITE");
    });
    LuaFunctionTable::provide("close", [](VandroLua& script) {
        // A local function lives in its script's own map and runs only from its script's state.
        VandroLua* self = &script;
        // Only the flag is set, because this code runs inside a call from the very state that
        // would be closed. The enclosing call sees the flag when it returns and does the shutdown.
        return scriptFunction([self]() {
            self->closed = true;
            trace("Closing script " + self->creationName.str());
            return true;
        });
    });

    hx::bind<VandroLua>("kavrolua.VandroLua")
        .var("lua", &VandroLua::lua)
        .var("camTarget", &VandroLua::camTarget)
        .var("scriptName", &VandroLua::scriptName)
        .var("modFolder", &VandroLua::modFolder)
        .var("closed", &VandroLua::closed)
        .var("hscript", &VandroLua::hscript)
        .var("callbacks", &VandroLua::callbacks)
        .var("lastCalledFunction", &VandroLua::lastCalledFunction)
        .var("runtimeShaders", &VandroLua::runtimeShaders)
        .method("call", [](VandroLua& s, const hx::String& func, const hx::Dynamic& args) {
            // An argument that isn't a list leads to a call without arguments.
            hx::Ref<hx::Array> list = listArgument(args);
            return list ? s.call(func, list->items) : s.call(func, {});
        }, hx::arg("func"), hx::arg("args"))
        .method("set", &VandroLua::set, hx::arg("variable"), hx::arg("data"))
        .method("stop", &VandroLua::stop)
        .method("getErrorMessage", &VandroLua::getErrorMessage, hx::arg("status"))
        .method("initLuaShader", &VandroLua::initLuaShader, hx::arg("name"), hx::arg("glslVersion") = 120)
        .method("addLocalCallback", &VandroLua::addLocalCallback, hx::arg("name"), hx::arg("func"))
        .staticMethod("findScript", &VandroLua::findScript, hx::arg("scriptFile"), hx::arg("ext") = ".lua")
        .staticMethod("getBool", &VandroLua::getBool, hx::arg("variable"))
        .staticMethod("luaTrace", &VandroLua::luaTrace, hx::arg("text"), hx::arg("ignoreCheck") = false,
                      hx::arg("deprecated") = false, hx::arg("color") = static_cast<int32_t>(0xFFFFFFFF))
        .staticVar("customFunctions", &VandroLua::customFunctions)
        .staticVar("lastCalledScript", &VandroLua::lastCalledScript);
}

} // namespace kavrolua
