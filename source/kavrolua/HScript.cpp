/*
 * Wraps one hscript::Script so that a Lua script or the engine can run Haxe code. The constructor
 * works out where the script belongs, presets its names, runs it and keeps the parse error; later
 * calls go through call, which executeCode extends with error reports. The initHaxeModule
 * functions store a module in the hscript field of its Lua parent. install supplies the factory,
 * the live test and the handler for failing callbacks.
 */
#include "kavrolua/HScript.hpp"

#include "backend/Mods.hpp"
#include "hx/Bind.hpp"
#include "hx/Reflect.hpp"
#include "kavrolua/LuaLink.hpp"
#include "kavrolua/PlayStateLink.hpp"
#include "kavrolua/ScriptDepth.hpp"
#include "kavrolua/VandroLua.hpp"

#include <algorithm>

namespace kavrolua {

namespace {

// Anything that is no array counts as no arguments. The span does not own the items, so the list
// must outlive its use.
std::span<const hx::Dynamic> itemsOf(const hx::Dynamic& list) {
    if (auto* a = list.as<hx::Array>()) return a->items;
    return {};
}

// The mod a "/"-separated path lies in: mods/<mod>/… of the current or a global mod.
hx::String modOfPath(const hx::String& path) {
    const std::string p = path.str();
    // For "mods/abc/x.hx" the slashes are at 4 and 8, so the mod is the 3 characters from 5,
    // "abc". With no second slash the rest of the path is taken.
    const size_t first = p.find('/');
    if (first == std::string::npos || p.substr(0, first + 1) != "mods/") return hx::String();
    const size_t second = p.find('/', first + 1);
    const hx::String mod(p.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1));
    const auto& globals = backend::Mods::globalMods;
    // The folder under mods/ need not be a mod: in "mods/scripts/x.hx" the name "scripts" gives
    // null unless it is the current or a global mod.
    if (mod == backend::Mods::currentModDirectory || std::find(globals.begin(), globals.end(), mod) != globals.end())
        return mod;
    return hx::String();
}

} // namespace

hx::String firstLine(const hx::String& message) {
    const std::string m = message.str();
    const size_t cut = m.find('\n');
    // The line break is kept: "a\nb" gives "a\n". A message of one line comes back unchanged.
    return cut == std::string::npos ? message : hx::String(m.substr(0, cut + 1));
}

HScript::HScript(const hx::Dynamic& parent, const hx::String& fileOrText, const hx::Dynamic& extraNames)
    : varsToBring(extraNames) {
    kit_ = std::make_unique<hscript::Script>(fileOrText.isNull() ? hx::String("") : fileOrText, false, false);
    // Set only for a real Lua script, because executeCode uses it to choose how an error is
    // reported.
    if (LuaLink::isScript(parent)) parentLua = parent;
    if (!parent.isNull()) {
        origin = LuaLink::get(parent, "scriptName").asString();
        modFolder = LuaLink::get(parent, "modFolder").asString();
    }
    // A script that came from a file goes by its own path. This runs after the parent's values are
    // read, so it overrides them; modFolder keeps the parent's value when the path lies in no
    // active mod.
    if (!kit_->scriptFile.empty()) {
        origin = kit_->scriptFile;
        if (const hx::String mod = modOfPath(kit_->scriptFile); !mod.isNull()) modFolder = mod;
    }
    // Must come before execute, or the script's top-level code would run without the names preset
    // provides.
    preset();
    kit_->execute();
    parsingException = kit_->parsingException;
}

HScript::~HScript() = default;

bool HScript::exists(const hx::String& name) const { return kit_->exists(name); }

hx::Ref<hscript::ScriptCallResult> HScript::call(const hx::String& func, std::span<const hx::Dynamic> args) {
    // Lives for the whole call. passOn is reached only if the kit returns; when it throws, the
    // object is just destroyed on the way out.
    const ScriptDepth depth;
    hx::Ref<hscript::ScriptCallResult> result = kit_->call(func, args);
    depth.passOn();
    return result;
}

void HScript::set(const hx::String& name, const hx::Dynamic& value) { kit_->set(name, value); }

void HScript::doString(const hx::String& code) {
    kit_->doString(code);
    // Copied after each run, so the field describes the latest code and not an earlier failure.
    parsingException = kit_->parsingException;
}

void HScript::destroy() {
    const hx::Ref<HScript> self(this); // the play state's list may hold the last reference
    PlayStateLink::unlistHScript(*this);
    origin = hx::String();
    parentLua = hx::Dynamic();
    // The kit is told to destroy itself but stays allocated until the destructor, so kit_ is still
    // not null for a late call.
    kit_->destroy();
}

// Answers a result only for a call that succeeded. A null name, an unknown function and a failed
// call all give null, so a caller need not look at succeeded.
hx::Ref<hscript::ScriptCallResult> HScript::executeCode(const hx::String& funcToRun, const hx::Dynamic& funcArgs) {
    if (funcToRun.isNull()) return nullptr;
    if (!exists(funcToRun)) {
        LuaLink::trace(origin + " - No HScript function named: " + funcToRun, RED);
        return nullptr;
    }
    hx::Ref<hscript::ScriptCallResult> result = call(funcToRun, itemsOf(funcArgs));
    if (result->succeeded) return result;
    // A failure that carries no exception has no message to show and ends without a report.
    if (result->exceptions.empty()) return nullptr;
    const hx::String message(result->exceptions.front().what());
    // With a Lua parent the message also names the Lua function last called, which points to the
    // line of the script that led here; without one it goes to the play state's debug text.
    if (!parentLua.isNull())
        LuaLink::trace(origin + ": " + LuaLink::get(parentLua, "lastCalledFunction").asString() + " - " + message, RED);
    else
        PlayStateLink::addTextToDebug(origin + " - " + message, RED);
    return nullptr;
}

// Hands back the raw result, failures included, without a test for the function or a report, so
// the caller must check succeeded itself.
hx::Ref<hscript::ScriptCallResult> HScript::executeFunction(const hx::String& funcToRun, const hx::Dynamic& funcArgs) {
    if (funcToRun.isNull()) return nullptr;
    return call(funcToRun, itemsOf(funcArgs));
}

void HScript::initHaxeModule(const hx::Dynamic& parent) {
    // Keeps a module that is already there, along with the state its scripts built up.
    if (!LuaLink::get(parent, "hscript").isNull()) return;
    trace("initializing haxe interp for: " + LuaLink::get(parent, "scriptName").asString().str());
    LuaLink::set(parent, "hscript", hx::Dynamic(hx::make<HScript>(parent)));
}

void HScript::initHaxeModuleCode(const hx::Dynamic& parent, const hx::String& code, const hx::Dynamic& extraNames) {
    // The first code given to a parent creates its module, and later code runs in that same
    // module. extraNames therefore matters only on the first call.
    auto* existing = LuaLink::get(parent, "hscript").as<HScript>();
    if (!existing) {
        trace("initializing haxe interp for: " + LuaLink::get(parent, "scriptName").asString().str());
        LuaLink::set(parent, "hscript", hx::Dynamic(hx::make<HScript>(parent, code, extraNames)));
        return;
    }
    existing->doString(code);
    // doString leaves a parse error in the field, so it is shown here with the module's origin.
    if (!existing->parsingException.isNull())
        PlayStateLink::addTextToDebug(hx::String("ERROR ON LOADING (") + existing->origin +
                                          "): " + existing->parsingException.toString(),
                                      RED);
}

void HScript::install() {
    HScriptInterface::create = [](const hx::String& path) -> hx::Ref<HScriptInterface> {
        try {
            // There is no Lua parent here, so origin and modFolder can come only from the file's
            // own path.
            return hx::make<HScript>(hx::Dynamic(), path);
        } catch (const std::exception& e) {
            // Whatever escaped the kit: the instance it registered under the path goes too.
            PlayStateLink::addTextToDebug(hx::String("ERROR - ") + firstLine(hx::String(e.what())), RED);
            auto& live = hscript::Script::global();
            if (auto it = live.find(path.str()); it != live.end()) it->second->destroy();
            return nullptr;
        }
    };
    // A path counts as live while the kit's global registry has an entry under exactly that text.
    HScriptInterface::isLive = [](const hx::String& path) { return hscript::Script::global().count(path.str()) != 0; };
    // A callback the engine runs (timer, tween, signal, button) is reported as a failing hook is.
    hscript::Closure::errorHandler() = [](const hscript::Closure& fn, const hscript::Error& e) {
        PlayStateLink::addTextToDebug(hx::String("ERROR (") + fn.toString() + ") - " + firstLine(e.message), RED);
    };
}

// funcToRun defaults to a null string, which executeCode and executeFunction both answer with
// null.
HX_REGISTER {
    hx::bind<HScript>("kavrolua.HScript")
        .extends<HScriptInterface>()
        .var("origin", &HScript::origin)
        .var("modFolder", &HScript::modFolder)
        .var("parentLua", &HScript::parentLua)
        .var("varsToBring", &HScript::varsToBring)
        .method("preset", &HScript::preset)
        .method("destroy", &HScript::destroy)
        .method("executeCode", &HScript::executeCode, hx::arg("funcToRun") = hx::String(),
                hx::arg("funcArgs") = hx::Dynamic())
        .method("executeFunction", &HScript::executeFunction, hx::arg("funcToRun") = hx::String(),
                hx::arg("funcArgs") = hx::Dynamic())
        .staticMethod("implement", &HScript::implement, hx::arg("funck"))
        .staticMethod("initHaxeModule", &HScript::initHaxeModule, hx::arg("parent"))
        .staticMethod("initHaxeModuleCode", &HScript::initHaxeModuleCode, hx::arg("parent"), hx::arg("code"),
                      hx::arg("varsToBring") = hx::Dynamic());
}

} // namespace kavrolua
