/*
 * Lets Lua scripts list, start, stop, call and set one another, share variables and switch songs.
 * The functions are registered at start-up and do their work when a script calls them. Those that
 * aim at one script turn its name into a path with VandroLua::findScript, then compare that path
 * with the scripts the play state lists. Broadcasts go to the play state method of the same name
 * through PlayStateLink::call, with the caller's name added to the exclusions where it leaves
 * itself out. The song loaders read the chart before they touch shared state, so a failed load
 * changes nothing.
 */
#include "kavrolua/LuaScriptFunctions.hpp"

#include "Misc.hpp"
#include "backend/Highscore.hpp"
#include "backend/MusicBeatState.hpp"
#include "backend/Song.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "hx/Type.hpp"
#include "kavrolua/HScriptInterface.hpp"
#include "kavrolua/LuaUtils.hpp"
#include "kavrolua/PlayStateLink.hpp"
#include "kavrolua/ScriptFunction.hpp"
#include "kavrolua/ScriptNames.hpp"
#include "kavrolua/VandroLua.hpp"
#include "states/LoadingState.hpp"
#include "states/PlayState.hpp"

namespace kavrolua {

namespace {

// Visits the listed Lua scripts in order until f returns false. The cast passes over null entries
// and other implementations of LuaScriptInterface, so f can rely on a real VandroLua.
template <class F> void forEachScript(F&& f) {
    for (const hx::Ref<LuaScriptInterface>& entry : PlayStateLink::luaArray())
        if (auto* script = dynamic_cast<VandroLua*>(entry.get()))
            if (!f(*script)) return;
}

// The exclusion list, with the calling script's name appended when it excludes itself.
hx::Ref<hx::Array> exclusions(const hx::Dynamic& list, bool ignoreSelf, const VandroLua& self) {
    // A missing list becomes a new array, so the play state gets a list in either case. For a
    // caller a.lua that ignores itself, the list {b.lua} becomes {b.lua, a.lua}, while a list that
    // already holds a.lua stays as it is.
    hx::Ref<hx::Array> out = listArgument(list);
    if (!out) out = hx::make<hx::Array>();
    if (ignoreSelf && !out->contains(self.scriptName)) out->push(self.scriptName);
    return out;
}

// The same name serves as the Lua function and as the play state method to call. The closures keep
// the bare pointer, so it must outlive them; the names passed below are string literals.
void provideSet(const char* name) {
    // Registered through a factory that receives the script, because the function must know who is
    // calling to be able to exclude it.
    LuaFunctionTable::provide(name, [name](VandroLua& script) {
        VandroLua* self = &script; // local: runs only from its script's state
        return scriptFunction(
            [self, name](const hx::String& variable, const hx::Dynamic& value, bool ignoreSelf,
                         const hx::Dynamic& exclude) {
                // The values are passed by position, so their order has to match the parameters of
                // the play state method. With ignoreSelf false, the default, the caller's own
                // globals are set too.
                const hx::Dynamic args[] = {variable, value, exclusions(exclude, ignoreSelf, *self)};
                PlayStateLink::call(name, args);
            },
            hx::arg("varName"), hx::arg("arg"), hx::arg("ignoreSelf") = false, hx::arg("exclusions") = nullptr);
    });
}

// Works like provideSet, but ignoreSelf defaults to true: a script that broadcasts a function from
// its own handler of that name would otherwise call itself again.
void provideCall(const char* name) {
    LuaFunctionTable::provide(name, [name](VandroLua& script) {
        VandroLua* self = &script;
        return scriptFunction(
            [self, name](const hx::String& func, const hx::Dynamic& args, bool ignoreStops, bool ignoreSelf,
                         const hx::Dynamic& exclude, const hx::Dynamic& excludeValues) {
                hx::Ref<hx::Array> list = listArgument(args);
                hx::Ref<hx::Array> values = listArgument(excludeValues);
                const hx::Dynamic callArgs[] = {func, hx::Dynamic(list), ignoreStops,
                                                exclusions(exclude, ignoreSelf, *self), hx::Dynamic(values)};
                PlayStateLink::call(name, callArgs);
                // The answers of the called scripts are not handed back; the caller just gets
                // true.
                return true;
            },
            hx::arg("funcName"), hx::arg("args") = nullptr, hx::arg("ignoreStops") = false,
            hx::arg("ignoreSelf") = true, hx::arg("excludeScripts") = nullptr, hx::arg("excludeValues") = nullptr);
    });
}

// Silences the song before another state takes over. State, music and vocals are tested one by
// one, since a script may run while one of them is absent.
void pauseSong() {
    if (auto* state = states::PlayState::instance) state->persistentUpdate = false;
    if (flixel::FlxG::sound && flixel::FlxG::sound->music) {
        flixel::FlxG::sound->music->pause();
        flixel::FlxG::sound->music->set_volume(0);
    }
    if (auto* vocals = PlayStateLink::get("vocals").as<flixel::FlxSound>()) {
        vocals->pause();
        vocals->set_volume(0);
    }
}

// Finds the class by its registered name, so the state made is whatever is registered as
// states.PlayState.
hx::Ref<flixel::FlxState> newPlayState() {
    return hx::Ref<flixel::FlxState>(
        hx::Type::createEmptyInstance(hx::Type::resolveClass("states.PlayState")).as<flixel::FlxState>());
}

// Takes the chart's file name and the song folder it lies in. The name test is on folder, and both
// callers build file from that same name. A refused name throws before anything is read.
hx::Ref<hx::Anon> loadChart(const hx::String& file, const hx::String& folder) {
    // Songs are plain names: anything else reads as a chart that is not there.
    if (!ScriptNames::isPlain(folder.view())) hx::throwValue("Could not find the chart of " + folder.str());
    return backend::Song::loadFromJson(file, folder);
}

// The instance of hscriptArray started from path, null when none.
hx::Ref<HScriptInterface> runningHScript(const hx::String& path) {
    // findScript answers null for a file that doesn't exist. Leaving here keeps such a path from
    // matching an entry whose origin is null as well.
    if (path.isNull()) return nullptr;
    for (const hx::Ref<HScriptInterface>& script : PlayStateLink::hscriptArray())
        if (script && script->origin == path) return script;
    return nullptr;
}

} // namespace

// The pointer is not owned: the reference in luaArray keeps the script alive. When one path runs
// twice, the earlier entry is found.
VandroLua* LuaScriptFunctions::runningScript(const hx::String& path) {
    VandroLua* found = nullptr;
    if (path.isNull()) return nullptr;
    forEachScript([&](VandroLua& s) {
        if (s.scriptName == path) found = &s;
        // Going on only while nothing is found ends the walk at the first match.
        return !found;
    });
    return found;
}

HX_REGISTER {
    provideFunction("getRunningScripts", [] {
        auto names = hx::make<hx::Array>();
        forEachScript([&](VandroLua& s) {
            names->push(s.scriptName);
            return true;
        });
        return names;
    });
    for (const char* name : {"setOnScripts", "setOnHScript", "setOnLuas"})
        provideSet(name);
    for (const char* name : {"callOnScripts", "callOnLuas", "callOnHScript"})
        provideCall(name);

    provideFunction(
        "callScript",
        [](const hx::String& file, const hx::String& func, const hx::Dynamic& args) {
            // Holding the list in a local reference keeps its items alive during the call, which
            // gets just a view of them. Without a list the function is called with no arguments.
            hx::Ref<hx::Array> list = listArgument(args);
            // A script that isn't running is passed over without a message, and the called
            // function's answer is dropped.
            if (VandroLua* s = LuaScriptFunctions::runningScript(VandroLua::findScript(file)))
                list ? s->call(func, list->items) : s->call(func, {});
        },
        hx::arg("luaFile"), hx::arg("funcName"), hx::arg("args") = nullptr);
    provideFunction(
        "getGlobalFromScript",
        [](const hx::String& file, const hx::String& global) -> hx::Dynamic {
            VandroLua* s = LuaScriptFunctions::runningScript(VandroLua::findScript(file));
            // Both a script that isn't running and a listed one without a Lua state answer null,
            // so the caller can't tell these from an unset global.
            return s && s->lua ? s->lua->getGlobalScalar(global.str()) : hx::Dynamic();
        },
        hx::arg("luaFile"), hx::arg("global"));
    provideFunction(
        "setGlobalFromScript",
        [](const hx::String& file, const hx::String& global, const hx::Dynamic& value) {
            const hx::String path = VandroLua::findScript(file);
            if (path.isNull()) return;
            // Unlike the functions built on runningScript, this one reaches all running copies of
            // the path, which is why the callback keeps returning true.
            forEachScript([&](VandroLua& s) {
                if (s.scriptName == path) s.set(global, value);
                return true;
            });
        },
        hx::arg("luaFile"), hx::arg("global"), hx::arg("val"));
    provideFunction(
        "isRunning",
        [](const hx::String& file) { return LuaScriptFunctions::runningScript(VandroLua::findScript(file)) != nullptr; },
        hx::arg("luaFile"));
    provideFunction(
        "setVar",
        [](const hx::String& name, const hx::Dynamic& value) {
            // Without a variable map nothing is stored, yet the value is still returned, so getVar
            // may answer null afterwards.
            if (hx::StringMap* vars = PlayStateLink::variables()) vars->set(name.str(), value);
            return value;
        },
        hx::arg("varName"), hx::arg("value"));
    provideFunction(
        "getVar",
        [](const hx::String& name) {
            hx::StringMap* vars = PlayStateLink::variables();
            return vars ? vars->get(name.str()) : hx::Dynamic();
        },
        hx::arg("varName"));
    provideFunction(
        "addLuaScript",
        [](const hx::String& file, bool ignoreAlreadyRunning) {
            // Running scripts are listed by path, so the name has to be resolved before the
            // comparison below can match.
            const hx::String path = VandroLua::findScript(file);
            if (path.isNull()) {
                VandroLua::luaTrace("addLuaScript: Script doesn't exist!", false, false, RED);
                return;
            }
            // With ignoreAlreadyRunning a second copy of the same path may start; lookups by path
            // then still find the first.
            if (!ignoreAlreadyRunning && LuaScriptFunctions::runningScript(path)) {
                VandroLua::luaTrace("addLuaScript: The script \"" + path.str() + "\" is already running!");
                return;
            }
            // The new reference can be dropped here: the script puts itself in luaArray before it
            // runs its file, and that entry keeps it.
            hx::make<VandroLua>(path);
        },
        hx::arg("luaFile"), hx::arg("ignoreAlreadyRunning") = false);
    provideFunction(
        "addHScript",
        [](const hx::String& file, bool ignoreAlreadyRunning) {
            const hx::String path = VandroLua::findScript(file, ".hx");
            if (path.isNull()) {
                VandroLua::luaTrace("addHScript: Script doesn't exist!", false, false, RED);
                return;
            }
            if (!ignoreAlreadyRunning && runningHScript(path)) {
                VandroLua::luaTrace("addHScript: The script \"" + path.str() + "\" is already running!");
                return;
            }
            const hx::Dynamic args[] = {path};
            // Making and listing the instance is left to the play state, unlike addLuaScript,
            // where the script lists itself.
            PlayStateLink::call("initHScript", args);
        },
        hx::arg("luaFile"), hx::arg("ignoreAlreadyRunning") = false);
    provideFunction(
        "removeLuaScript",
        [](const hx::String& file, bool second) {
            const hx::String path = VandroLua::findScript(file);
            if (VandroLua* s = second ? nullptr : LuaScriptFunctions::runningScript(path)) {
                // The entry is not taken out of luaArray here; stopping marks the script closed,
                // and the play state drops closed scripts.
                s->stop();
                trace("Closing script " + s->scriptName.str());
                return true;
            }
            VandroLua::luaTrace("removeLuaScript: Script " + file.str() + " isn't running!", false, false, RED);
            return false;
        },
        hx::arg("luaFile"), hx::arg("ignoreAlreadyRunning") = false);
    provideFunction(
        "removeHScript",
        [](const hx::String& file, bool second) {
            const hx::String path = VandroLua::findScript(file, ".hx");
            // The local reference matters: unlisting gives up the array's own, and the script must
            // live on until destroy() has run.
            if (const hx::Ref<HScriptInterface> s = second ? nullptr : runningHScript(path)) {
                trace("Closing script " + s->origin.str());
                PlayStateLink::unlistHScript(*s);
                s->destroy();
                return true;
            }
            VandroLua::luaTrace("removeHScript: Script " + file.str() + " isn't running!", false, false, RED);
            return false;
        },
        hx::arg("luaFile"), hx::arg("ignoreAlreadyRunning") = false);
    provideFunction(
        "loadSong",
        [](const hx::String& name, int difficulty) {
            using states::PlayState;
            // A null name, the default, and an empty one both mean the song now loaded, so
            // loadSong() restarts it.
            const hx::String song = name.view().empty() ? PlayState::chartField("song").toString() : name;
            // -1, the default, keeps the current difficulty.
            if (difficulty == -1) difficulty = PlayState::storyDifficulty;
            // formatSong makes the file name from song and difficulty, and the song itself is the
            // folder. If loading throws, the old chart, the difficulty and the playing music are
            // all untouched.
            PlayState::SONG = loadChart(backend::Highscore::formatSong(song, difficulty), song);
            PlayState::storyDifficulty = difficulty;
            if (auto* state = PlayState::instance) state->persistentUpdate = false;
            flixel::FlxG::switchState(states::LoadingState::getNextState(newPlayState(), false));
            pauseSong();
            if (flixel::FlxG::camera) flixel::FlxG::camera->set_followLerp(0);
        },
        hx::arg("name") = nullptr, hx::arg("difficultyNum") = -1);
    provideFunction(
        "loadWebCrasher",
        [](const hx::String& name) {
            // The chart is read first, so a missing one leaves the song playing.
            hx::Ref<hx::Anon> chart = loadChart(name, name);
            pauseSong();
            // The chart and both flags are set before the switch, so the new state finds them in
            // place. As the name serves as file and folder alike, no difficulty goes into the file
            // name.
            states::PlayState::SONG = chart;
            states::PlayState::isStoryMode = false;
            Misc::set_isWebCrashed(true);
            backend::MusicBeatState::switchState(newPlayState());
        },
        hx::arg("name") = "web-crasher");
}

} // namespace kavrolua
