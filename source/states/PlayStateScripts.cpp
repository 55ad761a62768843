// The play state as host of the song's scripts: starting them, calling them with their stop
// answers, pushing variables, finding their objects and showing their messages.
#include "backend/ClientPrefs.hpp"
#include "backend/CoolUtil.hpp"
#include "backend/Mods.hpp"
#include "backend/Paths.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/addons/display/FlxRuntimeShader.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/system/frontEnds/LogFrontEnd.hpp"
#include "hx/StringTools.hpp"
#include "kavrolua/DebugLuaText.hpp"
#include "kavrolua/HScript.hpp"
#include "kavrolua/HScriptInterface.hpp"
#include "kavrolua/LuaScriptInterface.hpp"
#include "kavrolua/LuaUtils.hpp"
#include "kavrolua/ScriptDepth.hpp"
#include "states/PlayState.hpp"
#include "sys/FileSystem.hpp"
#include "sys/io/File.hpp"

#include <algorithm>
#include <iostream>

namespace states {

using flixel::FlxG;
using kavrolua::HScriptInterface;
using kavrolua::LuaScriptInterface;
using kavrolua::LuaUtils;

namespace {

constexpr uint32_t RED = 0xFFFF0000;

// A null list counts as an empty one, so callers can hand their optional exclusion lists straight
// in without testing them first.
template <class T> bool contains(const std::vector<T>* list, const T& value) {
    return list && std::find(list->begin(), list->end(), value) != list->end();
}

bool isOneOf(const hx::Dynamic& answer, const hx::String& a, const hx::String& b) {
    return answer == hx::Dynamic(a) || answer == hx::Dynamic(b);
}

// The hook may be unset. No path then counts as live, and the caller goes on to start the script.
bool liveHScript(const hx::String& path) {
    return HScriptInterface::isLive && HScriptInterface::isLive(path);
}

// The default answers to pass over: only "continue".
const std::vector<hx::Dynamic>& continueOnly() {
    // Built once on first use and kept for the whole run, so callers may hold a reference or
    // pointer to it while a pass is going on.
    static const std::vector<hx::Dynamic> values{hx::Dynamic(LuaUtils::Function_Continue)};
    return values;
}

// Only the name is lowered, so the suffix has to be given in lower case: "Intro.LUA" matches
// ".lua", but nothing would ever match ".LUA".
bool endsWithLower(const hx::String& name, const char* suffix) {
    return hx::StringTools::endsWith(name.toLowerCase(), suffix);
}

} // namespace

// Accepts a name only if it stays a single path component when joined to a folder. The ".." test
// looks anywhere in the name, so "a..b" is refused as well.
bool PlayState::plainName(const hx::String& name) {
    if (name.isNull() || name.empty()) return false;
    const std::string_view v = name.view();
    return v.find('/') == v.npos && v.find('\\') == v.npos && v.find("..") == v.npos && v.find(':') == v.npos &&
           v.find('\0') == v.npos;
}

// Looks in the mod folders first and then in assets/shared, so a mod's file wins over the shared
// one. A null string means the path was refused or no file exists, and callers test for it with
// isNull.
hx::String PlayState::namedScriptPath(const hx::String& path) {
    if (path.isNull() || !backend::Paths::isSafeKey(path.view())) return hx::String();
    hx::String file = backend::Paths::modFolders(path);
    if (!file.empty() && sys::FileSystem::exists(file)) return file;
    file = hx::String("assets/shared/") + path;
    return sys::FileSystem::exists(file) ? file : hx::String();
}

// Lua scripts go first, and the HScript pass runs only when they gave nothing that counts. With
// the default values, a Lua answer of "continue" lets the HScripts decide the result, while a Lua
// answer of 5 is returned at once and no HScript sees the call.
hx::Dynamic PlayState::callOnScripts(const hx::String& funcToCall, std::span<const hx::Dynamic> args, bool ignoreStops,
                                     const std::vector<hx::String>* exclusions,
                                     const std::vector<hx::Dynamic>* excludeValues) {
    const std::vector<hx::Dynamic>& values = excludeValues ? *excludeValues : continueOnly();
    hx::Dynamic result = callOnLuas(funcToCall, args, ignoreStops, exclusions, &values);
    if (result.isNull() || contains(&values, result))
        result = callOnHScript(funcToCall, args, ignoreStops, exclusions, &values);
    return result;
}

// The last answer that is neither null nor passed over wins: scripts answering 1, null and 2 give
// 2. If none counts, the result stays "continue".
hx::Dynamic PlayState::callOnLuas(const hx::String& funcToCall, std::span<const hx::Dynamic> args, bool ignoreStops,
                                  const std::vector<hx::String>* exclusions,
                                  const std::vector<hx::Dynamic>* excludeValues) {
    const std::vector<hx::Dynamic>& values = excludeValues ? *excludeValues : continueOnly();
    hx::Dynamic result(LuaUtils::Function_Continue);
    // By index: a script started during the pass appends itself and is reached too.
    for (size_t i = 0; i < luaArray.size(); ++i) {
        // Held by its own reference because the call may append to luaArray, which can move the
        // elements, and the script has to outlive its own call.
        hx::Ref<LuaScriptInterface> script = luaArray[i];
        // Closed scripts can still be listed here, since they are swept out only at the end of a
        // pass that no running script encloses.
        if (script->closed || contains(exclusions, script->scriptName)) continue;
        const hx::Dynamic answer = script->call(funcToCall, args);
        const bool excluded = contains(&values, answer);
        // With ignoreStops set, a stop answer no longer ends the pass but still becomes the result
        // through the line after this block. A stop answer named in the values to pass over does
        // neither.
        if (isOneOf(answer, LuaUtils::Function_StopLua, LuaUtils::Function_StopAll) && !excluded && !ignoreStops) {
            result = answer;
            break;
        }
        if (!answer.isNull() && !excluded) result = answer;
    }
    // A pass a script asked for runs inside an outer pass, whose places in the list must stay.
    if (!kavrolua::ScriptDepth::running())
        std::erase_if(luaArray, [](const hx::Ref<LuaScriptInterface>& script) { return script->closed; });
    return result;
}

// Works like callOnLuas, but exclusions are matched against the script's origin, the pass walks a
// copy of the list, and a failing call is shown on screen and then treated as no answer.
hx::Dynamic PlayState::callOnHScript(const hx::String& funcToCall, std::span<const hx::Dynamic> args, bool ignoreStops,
                                     const std::vector<hx::String>* exclusions,
                                     const std::vector<hx::Dynamic>* excludeValues) {
    const hx::Dynamic continueAnswer(LuaUtils::Function_Continue);
    hx::Dynamic result = continueAnswer;
    // The list as it was: scripts added during the pass wait for the next one, and one removed
    // meanwhile gets no further call.
    if (hscriptPassDepth_ == hscriptPasses_.size()) hscriptPasses_.emplace_back();
    // One buffer per nesting level: a pass started from inside a script at depth 1 fills buffer 1
    // and leaves the outer pass's buffer 0 alone. This reference is held while inner passes may
    // append further buffers, so the container must keep references valid as it grows.
    std::vector<hx::Ref<HScriptInterface>>& scripts = hscriptPasses_[hscriptPassDepth_];
    scripts.assign(hscriptArray.begin(), hscriptArray.end());
    ++hscriptPassDepth_;
    // Undoes the nesting on every way out, an exception included. Clearing the buffer also drops
    // its references, so a script removed from the game is not kept alive until the next pass at
    // this depth.
    struct Pass {
        size_t& depth;
        std::vector<hx::Ref<HScriptInterface>>& scripts;
        ~Pass() {
            scripts.clear();
            --depth;
        }
    } const pass{hscriptPassDepth_, scripts};
    for (const hx::Ref<HScriptInterface>& script : scripts) {
        // The lookup in hscriptArray is what drops a script removed by an earlier one in the same
        // pass, because the copied list still holds it.
        if (!script || !contains(&hscriptArray, script) || !script->exists(funcToCall) ||
            contains(exclusions, script->origin))
            continue;
        const hx::Ref<hscript::ScriptCallResult> call = script->call(funcToCall, args);
        // One script's failure does not end the pass. Only the first line of its first exception
        // is shown, and its return value is never looked at.
        if (!call->succeeded) {
            if (!call->exceptions.empty())
                addTextToDebug(hx::String("ERROR (") + call->calledFunction + ") - " +
                                   firstLine(call->exceptions.front().what()),
                               RED);
            continue;
        }
        const hx::Dynamic& answer = call->returnValue;
        // "continue" always passes over, without growing the caller's list.
        const bool excluded = answer == continueAnswer || contains(excludeValues, answer);
        if (isOneOf(answer, LuaUtils::Function_StopHScript, LuaUtils::Function_StopAll) && !excluded && !ignoreStops) {
            result = answer;
            break;
        }
        if (!answer.isNull() && !excluded) result = answer;
    }
    return result;
}

void PlayState::setOnScripts(const hx::String& variable, const hx::Dynamic& arg,
                             const std::vector<hx::String>* exclusions) {
    setOnLuas(variable, arg, exclusions);
    setOnHScript(variable, arg, exclusions);
}

void PlayState::setOnLuas(const hx::String& variable, const hx::Dynamic& arg,
                          const std::vector<hx::String>* exclusions) {
    for (size_t i = 0; i < luaArray.size(); ++i) {
        hx::Ref<LuaScriptInterface> script = luaArray[i];
        if (!contains(exclusions, script->scriptName)) script->set(variable, arg);
    }
}

void PlayState::setOnHScript(const hx::String& variable, const hx::Dynamic& arg,
                             const std::vector<hx::String>* exclusions) {
    for (size_t i = 0; i < hscriptArray.size(); ++i) {
        hx::Ref<HScriptInterface> script = hscriptArray[i];
        if (!script || contains(exclusions, script->origin)) continue;
        // Inside the loop on purpose of order: the name is recorded once, just before the first
        // script receives the variable, and not at all when no script takes it.
        if (!contains(&instancesExclude, variable)) instancesExclude.push_back(variable);
        script->set(variable, arg);
    }
}

// True means a start was handed to the factory. False covers a path not found, a script of that
// path already listed, and an unset factory.
bool PlayState::startLuasNamed(const hx::String& luaFile) {
    const hx::String path = namedScriptPath(luaFile);
    if (path.isNull()) return false;
    for (const auto& script : luaArray)
        if (script->scriptName == path) return false;
    if (!LuaScriptInterface::create) return false;
    // The result is not stored here, because a new script adds itself to luaArray.
    LuaScriptInterface::create(path);
    return true;
}

// True means only that a start was tried. A parse error or a failing onCreate is reported by
// initHScript and does not change the answer.
bool PlayState::startHScriptsNamed(const hx::String& scriptFile) {
    const hx::String path = namedScriptPath(scriptFile);
    if (path.isNull() || liveHScript(path)) return false;
    initHScript(path);
    return true;
}

// The two kinds are looked up separately, so a character with both a .lua and a .hx file gets
// both, Lua first. The plainName test comes before the name is joined into a path.
void PlayState::startCharacterScripts(const hx::String& name) {
    if (!plainName(name)) return;
    const hx::String lua = namedScriptPath(hx::String("characters/") + name + ".lua");
    const bool luaRunning = std::any_of(luaArray.begin(), luaArray.end(),
                                        [&](const auto& script) { return script->scriptName == lua; });
    if (!lua.isNull() && !luaRunning && LuaScriptInterface::create) LuaScriptInterface::create(lua);
    // The local shares its name with the namespace. In front of "::" the compiler considers only
    // namespaces and types, so hx::String still resolves below this line.
    const hx::String hx = namedScriptPath(hx::String("characters/") + name + ".hx");
    if (!hx.isNull() && !liveHScript(hx)) initHScript(hx);
}

// Goes through each root that has the folder and starts its scripts in the order of the sorted
// listing. Unlike the starts by name, nothing here checks whether a script is already running.
void PlayState::startScriptsInFolder(const hx::String& folder) {
    for (const hx::String& root : backend::Mods::directoriesWithFile(backend::Paths::getSharedPath(), folder)) {
        const hx::String dir = hx::StringTools::endsWith(root, "/") ? root : root + "/";
        for (const hx::String& file : backend::CoolUtil::sortedListing(dir)) {
            if (endsWithLower(file, ".lua")) {
                if (LuaScriptInterface::create) LuaScriptInterface::create(dir + file);
            } else if (endsWithLower(file, ".hx")) {
                initHScript(dir + file);
            }
        }
    }
}

// A script enters hscriptArray only after it parsed, and stays there only if its onCreate succeeds
// or it has none.
void PlayState::initHScript(const hx::String& file) {
    if (!HScriptInterface::create) return;
    hx::Ref<HScriptInterface> script = HScriptInterface::create(file);
    if (!script) return;
    if (!script->parsingException.isNull()) {
        addTextToDebug(hx::String("ERROR ON LOADING: ") + hx::Exception(script->parsingException).what(), RED);
        script->destroy();
        return;
    }
    // Listed before onCreate runs, so calls and variables that onCreate sends to all scripts reach
    // the new one too. The failure branch below therefore has to take it out again.
    hscriptArray.push_back(script);
    if (!script->exists("onCreate")) return;
    const hx::Ref<hscript::ScriptCallResult> call = script->call("onCreate", {});
    if (!call->succeeded) {
        for (const hx::Exception& e : call->exceptions)
            addTextToDebug(hx::String("ERROR (") + file + ": onCreate) - " + firstLine(e.what()), RED);
        script->destroy();
        // Needed as well as destroy: passes check this list, so erasing the script also keeps a
        // pass already under way from calling it. The local reference keeps the object alive until
        // the function returns.
        std::erase(hscriptArray, script);
        std::cout << "failed to initialize tea interp!!! (" << file.view() << ")" << std::endl;
        return;
    }
    std::cout << "initialized tea interp successfully: " << file.view() << std::endl;
}

// The first table that holds the tag decides, in the order sprites, texts, variables. A sprite
// therefore hides a variable of the same tag.
hx::Ref<flixel::FlxSprite> PlayState::getLuaObject(const hx::String& tag, bool text) {
    auto sprite = [](const hx::Dynamic& v) { return hx::Ref<flixel::FlxSprite>(v.as<flixel::FlxSprite>()); };
    if (const hx::Dynamic* v = modchartSprites->table.find(tag.view())) return sprite(*v);
    // Without the text flag the lookup is replaced by a null pointer, so a tag that exists only
    // among the texts is passed over.
    if (const hx::Dynamic* v = text ? modchartTexts->table.find(tag.view()) : nullptr) return sprite(*v);
    if (const hx::Dynamic* v = variables->table.find(tag.view())) return sprite(*v);
    return nullptr;
}

hx::String PlayState::firstLine(const std::string& message) {
    return kavrolua::firstLine(hx::String(message));
}

void PlayState::addTextToDebug(const hx::String& text, uint32_t color) {
    if (!luaDebugGroup) luaDebugGroup = hx::make<flixel::FlxTypedGroup<kavrolua::DebugLuaText>>();
    // The cast keeps the bits and changes only the sign: 0xFFFF0000 arrives as -65536.
    kavrolua::DebugLuaText::addTo(*luaDebugGroup, text, static_cast<int32_t>(color));
}

// Makes sure the shader's sources are in runtimeShaders and answers whether they are. A name that
// is no plain name skips the search and ends in the missing message. The unnamed number is not
// used.
bool PlayState::initLuaShader(const hx::String& name, int) {
    if (!backend::ClientPrefs::data->shaders) return false;
    if (runtimeShaders->exists(name.str())) {
        FlxG::log->warn(hx::Dynamic(hx::String("Shader ") + name + " was already initialized!"));
        return true;
    }
    if (plainName(name)) {
        for (const hx::String& root :
             backend::Mods::directoriesWithFile(backend::Paths::getSharedPath(), "shaders/")) {
            const hx::String dir = hx::StringTools::endsWith(root, "/") ? root : root + "/";
            auto read = [](const hx::String& path) {
                return sys::FileSystem::exists(path) ? hx::Dynamic(sys::File::getContent(path)) : hx::Dynamic();
            };
            const hx::Dynamic frag = read(dir + name + ".frag"), vert = read(dir + name + ".vert");
            // One of the two files is enough. The first root with either of them wins, so a .frag
            // there is never paired with a .vert from a later root.
            if (frag.isNull() && vert.isNull()) continue;
            // The order is fragment, then vertex, and createRuntimeShader reads them back by index
            // 0 and 1. A missing half is stored as null.
            runtimeShaders->set(name.str(), hx::Dynamic(hx::make<hx::Array>(std::vector<hx::Dynamic>{frag, vert})));
            return true;
        }
    }
    addTextToDebug(hx::String("Missing shader ") + name + " .frag AND .vert files!", RED);
    return false;
}

// Callers get a shader object in each case: a default one when shaders are switched off or the
// sources cannot be found.
hx::Ref<flixel::FlxRuntimeShader> PlayState::createRuntimeShader(const hx::String& name) {
    if (!backend::ClientPrefs::data->shaders) return hx::make<flixel::FlxRuntimeShader>();
    // The exists test comes first so that a shader already loaded does not set off the "already
    // initialized" warning in initLuaShader.
    if (!runtimeShaders->exists(name.str()) && !initLuaShader(name)) {
        FlxG::log->warn(hx::Dynamic(hx::String("Shader ") + name + " is missing!"));
        return hx::make<flixel::FlxRuntimeShader>();
    }
    auto* sources = runtimeShaders->get(name.str()).as<hx::Array>();
    auto text = [&](int i) { return sources->get(i).isNull() ? std::string() : sources->get(i).asString().str(); };
    return hx::make<flixel::FlxRuntimeShader>(text(0), text(1));
}

} // namespace states
