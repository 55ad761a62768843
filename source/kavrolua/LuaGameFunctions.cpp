/*
 * Registers the script functions that act on the running song. At start-up the block at the end
 * calls provide(), which hands each lambda to provideFunction under its script name, along with
 * its argument names and defaults. When a script calls one, the lambda reaches the play state by
 * member name through PlayStateLink, or works on engine statics such as the default camera, the
 * sound front end and the mouse. The helpers before provide() turn a script's strings into the
 * character group, camera or state that is meant.
 */
#include "kavrolua/LuaGameFunctions.hpp"

#include "backend/Conductor.hpp"
#include "backend/CoolUtil.hpp"
#include "backend/DiscordClient.hpp"
#include "backend/Mods.hpp"
#include "backend/MusicBeatState.hpp"
#include "backend/Paths.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/addons/transition/FlxTransitionableState.hpp"
#include "flixel/input/mouse/FlxMouse.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "hx/Reflect.hpp"
#include "hx/Type.hpp"
#include "kavrolua/LuaUtils.hpp"
#include "kavrolua/PlayStateLink.hpp"
#include "kavrolua/ScriptFunction.hpp"
#include "states/PlayState.hpp"

#include <cctype>

namespace kavrolua {

namespace {

// Works byte by byte, so "GF" becomes "gf". The cast to unsigned char is needed because
// std::tolower is undefined for negative values, and a plain char holding part of a UTF-8
// character can be negative.
std::string lower(const hx::String& s) {
    std::string out = s.str();
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Case is ignored and there is no error for an unknown name: "Opponent" gives dadGroup, while "bf"
// or a misspelt name gives boyfriendGroup.
hx::Dynamic characterGroup(const hx::String& name) {
    const std::string key = lower(name);
    if (key == "gf" || key == "girlfriend") return PlayStateLink::get("gfGroup");
    if (key == "dad" || key == "opponent") return PlayStateLink::get("dadGroup");
    return PlayStateLink::get("boyfriendGroup");
}

// The state class is found by its registered name, so this code does not need the menu states'
// headers.
hx::Ref<flixel::FlxState> newState(const char* className) {
    return hx::Ref<flixel::FlxState>(
        hx::Type::createEmptyInstance(hx::Type::resolveClass(className)).as<flixel::FlxState>());
}

// Shared by restartSong and exitSong; does nothing while there is no default camera.
void stopFollowing() {
    if (flixel::FlxG::camera) flixel::FlxG::camera->set_followLerp(0);
}

// Returns a reference so that callers can start an effect on it directly. A lookup that finds no
// camera throws a null reference here instead of letting the effect run on a null pointer.
flixel::FlxCamera& cameraNamed(const hx::String& name) {
    flixel::FlxCamera* camera = LuaUtils::cameraFromString(name.view());
    if (!camera) hx::throwNullReference();
    return *camera;
}

// Gives 0 when there is no mouse. The position is relative to the named camera, and the Ref holds
// the point until the wanted coordinate has been read.
double mouseAxis(const hx::String& camera, bool x) {
    if (!flixel::FlxG::mouse) return 0;
    hx::Ref<flixel::FlxPoint> p =
        flixel::FlxG::mouse->getScreenPosition(hx::Ref<flixel::FlxCamera>(LuaUtils::cameraFromString(camera.view())));
    return x ? p->x : p->y;
}

} // namespace

void LuaGameFunctions::provide() {
    provideFunction(
        "addCharacterToList",
        [](const hx::String& name, const hx::String& type) {
            // The slot passed on is 1 for "dad", 2 for "gf" or "girlfriend" and 0 for other names,
            // so "GF" gives 2 and "bf" gives 0. The names accepted are not quite those of
            // characterGroup: "opponent" is not among them.
            const std::string key = lower(type);
            const int slot = key == "dad" ? 1 : key == "gf" || key == "girlfriend" ? 2 : 0;
            const hx::Dynamic args[] = {name, slot};
            PlayStateLink::call("addCharacterToList", args);
        },
        hx::arg("name"), hx::arg("type"));
    // The three precache functions drop what Paths returns; a script gets no value back.
    provideFunction(
        "precacheImage", [](const hx::String& key, bool gpu) { backend::Paths::image(key, {}, gpu); },
        hx::arg("name"), hx::arg("allowGPU") = true);
    provideFunction("precacheSound", [](const hx::String& key) { backend::Paths::sound(key); }, hx::arg("name"));
    provideFunction(
        "precacheMusic", [](const hx::String& key) { backend::Paths::returnSound("music", key); }, hx::arg("name"));
    provideFunction(
        "triggerEvent",
        [](const hx::String& name, const hx::String& value1, const hx::String& value2) {
            // The song position is read at the moment of the call and becomes the fourth argument,
            // so the event carries the time at which the script fired it. The script gets true
            // whatever the play state answers.
            const hx::Dynamic args[] = {name, value1, value2, backend::Conductor::songPosition};
            PlayStateLink::call("triggerEvent", args);
            return true;
        },
        hx::arg("name"), hx::arg("arg1"), hx::arg("arg2"));
    provideFunction("startCountdown", [] { return PlayStateLink::call("startCountdown", {}); });
    provideFunction("endSong", [] {
        // The answer is kept before the notes are dealt with, so the script receives endSong's own
        // result. endingSong has to be read after the call, since it is the call that decides
        // whether the song ends.
        const hx::Dynamic answer = PlayStateLink::call("endSong", {});
        // The notes go only when the song really ends, not when a script kept it going.
        if (PlayStateLink::get("endingSong").asBool()) PlayStateLink::call("KillNotes", {});
        return answer;
    });
    provideFunction(
        "restartSong",
        [](bool skipTransition) {
            // Keeps the play state from updating underneath a substate; skipped when no play state
            // is running.
            if (auto* state = states::PlayState::instance) state->persistentUpdate = false;
            stopFollowing();
            // restartSong is called as a static, on the class object found in the registry, so the
            // pause substate's header is not needed here. A class that is not registered throws.
            hx::Class* pause = hx::Type::resolveClass("substates.PauseSubState");
            if (!pause) hx::throwNullReference();
            const hx::Dynamic args[] = {skipTransition};
            hx::callMember(hx::Dynamic(static_cast<hx::Object*>(pause)), "restartSong", args);
            return true;
        },
        hx::arg("skipTransition") = false);
    provideFunction(
        "exitSong",
        [](bool skipTransition) {
            using states::PlayState;
            // Both flags are static and concern the next transition, so they must be set before
            // switchState. Without skipTransition they are left as they are, not reset.
            if (skipTransition) {
                flixel::FlxTransitionableState::skipNextTransIn = true;
                flixel::FlxTransitionableState::skipNextTransOut = true;
            }
            // A song played in story mode leads back to the story menu, any other to the freeplay
            // list.
            backend::MusicBeatState::switchState(
                newState(PlayState::isStoryMode ? "states.StoryMenuState" : "states.FreeplayState"));
            backend::DiscordClient::resetClientID();
            if (flixel::FlxG::sound)
                flixel::FlxG::sound->playMusic(hx::Dynamic(backend::Paths::returnSound("music", "freakyMenu")));
            // These two are static and outlive the play state, so a value left set would still be
            // there when the next song starts.
            PlayState::changedDifficulty = false;
            PlayState::chartingMode = false;
            PlayStateLink::set("transitioning", true);
            stopFollowing();
            backend::Mods::loadTopMod();
            return true;
        },
        hx::arg("skipTransition") = false);
    provideFunction("getSongPosition", [] { return backend::Conductor::songPosition; });
    // The four position functions work on the group that characterGroup picks, not on the
    // character itself: setCharacterX("Dad", 100) sets x of dadGroup to 100, and an unknown name
    // moves boyfriendGroup.
    provideFunction(
        "getCharacterX", [](const hx::String& type) { return hx::Reflect::getProperty(characterGroup(type), "x"); },
        hx::arg("type"));
    provideFunction(
        "setCharacterX",
        [](const hx::String& type, double value) { hx::setMember(characterGroup(type), "x", value); },
        hx::arg("type"), hx::arg("value"));
    provideFunction(
        "getCharacterY", [](const hx::String& type) { return hx::Reflect::getProperty(characterGroup(type), "y"); },
        hx::arg("type"));
    provideFunction(
        "setCharacterY",
        [](const hx::String& type, double value) { hx::setMember(characterGroup(type), "y", value); },
        hx::arg("type"), hx::arg("value"));
    provideFunction(
        "cameraSetTarget",
        [](const hx::String& target) {
            // Compared as written, without lower(): "dad" gives true, "Dad" and "gf" give false.
            // The same flag tells moveCamera which side to show and goes back to the script.
            const bool isDad = target == "dad";
            const hx::Dynamic args[] = {isDad};
            PlayStateLink::call("moveCamera", args);
            return isDad;
        },
        hx::arg("target"));
    provideFunction(
        "cameraShake",
        [](const hx::String& camera, double intensity, double duration) {
            cameraNamed(camera).shake(intensity, duration);
        },
        hx::arg("camera"), hx::arg("intensity"), hx::arg("duration"));
    provideFunction(
        "cameraFlash",
        [](const hx::String& camera, const hx::String& color, double duration, bool forced) {
            // The nullptr is the completion callback, so a script is not told when the flash is
            // over. The same holds for cameraFade.
            cameraNamed(camera).flash(backend::CoolUtil::colorFromString(color), duration, nullptr, forced);
        },
        hx::arg("camera"), hx::arg("color"), hx::arg("duration"), hx::arg("forced"));
    provideFunction(
        "cameraFade",
        [](const hx::String& camera, const hx::String& color, double duration, bool forced) {
            // The false is the fade-in flag: the view fades out to the colour rather than in from
            // it.
            cameraNamed(camera).fade(backend::CoolUtil::colorFromString(color), duration, false, nullptr, forced);
        },
        hx::arg("camera"), hx::arg("color"), hx::arg("duration"), hx::arg("forced"));
    // The three rating setters only store their value. Unlike the score counters in
    // LuaScoreFunctions, they do not ask for RecalculateRating.
    provideFunction(
        "setRatingPercent", [](double value) { PlayStateLink::set("ratingPercent", value); }, hx::arg("value"));
    provideFunction(
        "setRatingName", [](const hx::String& value) { PlayStateLink::set("ratingName", value); }, hx::arg("value"));
    provideFunction(
        "setRatingFC", [](const hx::String& value) { PlayStateLink::set("ratingFC", value); }, hx::arg("value"));
    provideFunction("getMouseX", [](const hx::String& camera) { return mouseAxis(camera, true); }, hx::arg("camera"));
    provideFunction("getMouseY", [](const hx::String& camera) { return mouseAxis(camera, false); }, hx::arg("camera"));
    provideFunction(
        "characterDance",
        [](const hx::String& character) {
            const std::string key = lower(character);
            // Picks the character itself rather than its group, as dance is called on the
            // character. Unknown names, "opponent" included, mean the boyfriend, and a character
            // that is null is skipped without a message.
            hx::Dynamic target = key == "dad"                       ? PlayStateLink::get("dad")
                                 : key == "gf" || key == "girlfriend" ? PlayStateLink::get("gf")
                                                                      : PlayStateLink::get("boyfriend");
            if (!target.isNull()) hx::callMember(target, "dance", {});
        },
        hx::arg("character"));
}

HX_REGISTER {
    LuaGameFunctions::provide();
}

} // namespace kavrolua
