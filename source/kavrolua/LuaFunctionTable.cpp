/*
 * Decides which global functions a new Lua script starts with, and in which order. Hosts hand in
 * factories by name and whole groups by slot; registerAll then walks the custom functions, the
 * fixed core list and the slots for one script. Factories and slots live in tables shared by the
 * whole program, so anything handed in after a script was built reaches only scripts registered
 * later.
 */
#include "kavrolua/LuaFunctionTable.hpp"

#include "backend/DiscordClient.hpp"
#include "hx/Bind.hpp"
#include "kavrolua/VandroLua.hpp"

#include <array>
#include <string>
#include <unordered_map>

namespace kavrolua {

namespace {

// The order here is the order of registration. The flag marks names registered through
// addLocalCallback instead of addCallback. A name alone does nothing until a factory is provided
// for it.
constexpr LuaFunctionTable::Entry CORE[] = {
    {"getRunningScripts", false},
    {"setOnScripts", true}, {"setOnHScript", true}, {"setOnLuas", true},
    {"callOnScripts", true}, {"callOnLuas", true}, {"callOnHScript", true},
    {"callScript", false}, {"getGlobalFromScript", false}, {"setGlobalFromScript", false}, {"isRunning", false},
    {"setVar", false}, {"getVar", false}, {"addLuaScript", false}, {"addHScript", false},
    {"removeLuaScript", false}, {"removeHScript", false}, {"loadSong", false}, {"loadWebCrasher", false},
    {"loadGraphic", false}, {"loadFrames", false}, {"getObjectOrder", false}, {"setObjectOrder", false},
    {"startTween", false}, {"doTweenX", false}, {"doTweenY", false}, {"doTweenAngle", false},
    {"doTweenAlpha", false}, {"doTweenZoom", false}, {"doTweenColor", false},
    {"noteTweenX", false}, {"noteTweenY", false}, {"noteTweenAngle", false}, {"noteTweenDirection", false},
    {"mouseClicked", false}, {"mousePressed", false}, {"mouseReleased", false},
    {"noteTweenAngle", false}, {"noteTweenAlpha", false}, {"cancelTween", false}, {"runTimer", false},
    {"cancelTimer", false},
    {"addScore", false}, {"addMisses", false}, {"addHits", false}, {"setScore", false}, {"setMisses", false},
    {"setHits", false}, {"getScore", false}, {"getMisses", false}, {"getHits", false}, {"setHealth", false},
    {"addHealth", false}, {"getHealth", false}, {"FlxColor", false}, {"getColorFromName", false},
    {"getColorFromString", false}, {"getColorFromHex", false},
    {"addCharacterToList", false}, {"precacheImage", false}, {"precacheSound", false}, {"precacheMusic", false},
    {"triggerEvent", false}, {"startCountdown", false}, {"endSong", false}, {"restartSong", false},
    {"exitSong", false}, {"getSongPosition", false}, {"getCharacterX", false}, {"setCharacterX", false},
    {"getCharacterY", false}, {"setCharacterY", false}, {"cameraSetTarget", false}, {"cameraShake", false},
    {"cameraFlash", false}, {"cameraFade", false}, {"setRatingPercent", false}, {"setRatingName", false},
    {"setRatingFC", false}, {"getMouseX", false}, {"getMouseY", false},
    {"getMidpointX", false}, {"getMidpointY", false}, {"getGraphicMidpointX", false},
    {"getGraphicMidpointY", false}, {"getScreenPositionX", false}, {"getScreenPositionY", false},
    {"characterDance", false},
    {"makeLuaSprite", false}, {"makeAnimatedLuaSprite", false}, {"makeGraphic", false},
    {"addAnimationByPrefix", false}, {"addAnimation", false}, {"addAnimationByIndices", false},
    {"playAnim", false}, {"addOffset", false}, {"setScrollFactor", false}, {"addLuaSprite", false},
    {"setGraphicSize", false}, {"scaleObject", false}, {"updateHitbox", false}, {"updateHitboxFromGroup", false},
    {"removeLuaSprite", false}, {"luaSpriteExists", false}, {"luaTextExists", false}, {"luaSoundExists", false},
    {"setHealthBarColors", false}, {"setTimeBarColors", false}, {"setObjectCamera", false},
    {"setBlendMode", false}, {"screenCenter", false}, {"objectsOverlap", false}, {"getPixelColor", false},
    {"startDialogue", false}, {"startVideo", false}, {"playMusic", false}, {"playSound", false},
    {"stopSound", false}, {"pauseSound", false}, {"resumeSound", false}, {"soundFadeIn", false},
    {"soundFadeOut", false}, {"soundFadeCancel", false}, {"getSoundVolume", false}, {"setSoundVolume", false},
    {"getSoundTime", false}, {"setSoundTime", false}, {"getSoundPitch", false}, {"setSoundPitch", false},
    {"getModSetting", true},
    {"debugPrint", false},
    {"close", true},
};

// Built on first use, so a registration that runs at program start in another source file finds
// the map ready whatever the order of the files.
std::unordered_map<std::string, LuaFunctionTable::Factory>& factories() {
    static std::unordered_map<std::string, LuaFunctionTable::Factory> map;
    return map;
}

// Made on first use for the same reason. The braces set each slot to null, which registerAll reads
// as a group nobody installed.
std::array<LuaFunctionTable::Implement, LuaFunctionTable::groupCount>& slots() {
    static std::array<LuaFunctionTable::Implement, LuaFunctionTable::groupCount> table{};
    return table;
}

// The presence functions are added straight to the raw Lua state, so a script without one is
// passed over.
void addPresence(VandroLua& script) {
    if (script.lua && script.lua->raw()) backend::DiscordClient::addLuaCallbacks(script.lua->raw());
}

} // namespace

// The span views a constant array with static lifetime, so callers may keep it.
std::span<const LuaFunctionTable::Entry> LuaFunctionTable::core() {
    return CORE;
}

// Providing a name again replaces its factory. Scripts already registered keep the function they
// got.
void LuaFunctionTable::provide(std::string_view name, Factory factory) {
    factories()[std::string(name)] = std::move(factory);
}

bool LuaFunctionTable::isProvided(std::string_view name) {
    return factories().count(std::string(name)) != 0;
}

// A slot holds one function, so a second install for the same group replaces the first.
void LuaFunctionTable::install(Group slot, Implement implement) {
    slots()[static_cast<size_t>(slot)] = implement;
}

// Run once for a new script. Custom functions go first, then the core names, then the groups.
void LuaFunctionTable::registerAll(VandroLua& script) {
    VandroLua::customFunctions->forEach([&](const std::string& name, const hx::Dynamic& fn) {
        // A custom name whose value is null is skipped rather than registered.
        if (!fn.isNull()) script.addCallback(name, fn);
    });
    for (const Entry& entry : CORE) {
        auto it = factories().find(entry.name);
        // Core names without a factory are left out, so the script doesn't get them from this
        // loop.
        if (it == factories().end()) continue;
        // The factory runs anew for each script, which lets the function it makes belong to that
        // script.
        const hx::Dynamic fn = it->second(script);
        if (entry.local) script.addLocalCallback(entry.name, fn);
        else script.addCallback(entry.name, fn);
    }
    // Groups run in slot order, not in the order they were installed.
    for (Implement implement : slots())
        if (implement) implement(script);
}

// Only fills the slot at start-up; addPresence itself runs later, once per script, from
// registerAll.
HX_REGISTER {
    LuaFunctionTable::install(LuaFunctionTable::Group::Presence, &addPresence);
}

} // namespace kavrolua
