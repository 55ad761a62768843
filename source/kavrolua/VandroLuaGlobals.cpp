/*
 * Gives a new script its starting globals, drawn from the chart, the running play state, the saved
 * preferences and a few static values. Each value is read once, before the script's own code runs,
 * so a later change reaches the script only if something sets the global again. Values that have
 * no meaning yet start as zero, false or empty text, so script code can calculate with them or
 * test them without meeting nil. The global names are what scripts refer to, so renaming one
 * breaks the scripts that read it.
 */
#include "kavrolua/VandroLua.hpp"

#include "Misc.hpp"
#include "backend/ClientPrefs.hpp"
#include "backend/Conductor.hpp"
#include "backend/Difficulty.hpp"
#include "backend/Mods.hpp"
#include "backend/Paths.hpp"
#include "backend/WeekData.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "hx/Reflect.hpp"
#include "hx/StringTools.hpp"
#include "hx/Type.hpp"
#include "kavrolua/LuaUtils.hpp"
#include "kavrolua/PlayStateLink.hpp"
#include "objects/Note.hpp"
#include "objects/NoteSplash.hpp"
#include "states/PlayState.hpp"

namespace kavrolua {

namespace {

// Bounds-checked lookup that gives null for a negative index or one past the end. With three
// entries, indexes 0 to 2 give a value, while -1 and 3 give null. The sign is tested before the
// cast, which would turn a negative number into a huge one.
template <class T> hx::Dynamic at(const std::vector<T>& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? hx::Dynamic(list[index]) : hx::Dynamic();
}

// Looks the menu class up by name at run time, so this code needs no include of it. When no class
// is registered under that name the version is empty text.
hx::String engineVersion() {
    hx::Class* menu = hx::Type::resolveClass("states.MainMenuState");
    if (!menu) return "";
    return hx::StringTools::trim(
        hx::Reflect::field(hx::Dynamic(static_cast<hx::Object*>(menu)), "kavroEngineVersion").toString());
}

} // namespace

// The song, settings and build as the script sees them at its start; the play state keeps
// several of them up to date afterwards.
void VandroLua::setGlobals() {
    using backend::ClientPrefs;
    using backend::Conductor;
    using states::PlayState;
    // Both helpers read a field by its name, so a misspelt name is not caught when compiling.
    // chart reads from the song's chart, play from the running play state.
    auto chart = [](const char* field) { return PlayState::chartField(field); };
    auto play = [](const char* field) { return PlayStateLink::get(field); };
    const backend::SaveVariables& prefs = *ClientPrefs::data;

    set("Function_StopLua", LuaUtils::Function_StopLua);
    set("Function_StopHScript", LuaUtils::Function_StopHScript);
    set("Function_StopAll", LuaUtils::Function_StopAll);
    set("Function_Stop", LuaUtils::Function_Stop);
    set("Function_Continue", LuaUtils::Function_Continue);
    set("luaDebugMode", false);
    set("luaDeprecatedWarnings", true);
    set("inChartEditor", false);

    set("curBpm", Conductor::bpm);
    set("bpm", chart("bpm"));
    set("scrollSpeed", chart("speed"));
    set("crochet", Conductor::crochet);
    set("stepCrochet", Conductor::stepCrochet);
    // Both the sound front end and its music can be absent when a script starts; the length is
    // then 0.
    const auto& music = flixel::FlxG::sound ? flixel::FlxG::sound->music : nullptr;
    set("songLength", music ? music->get_length() : 0.0);
    set("songName", chart("song"));
    set("songPath", backend::Paths::formatToSongPath(chart("song").toString()));
    set("startedCountdown", false);
    set("curStage", chart("stage"));

    set("isStoryMode", PlayState::isStoryMode);
    set("difficulty", PlayState::storyDifficulty);
    // An index outside the difficulty list makes the name null instead of reading past the end.
    // The path below is built from the text form of the same value.
    const hx::Dynamic difficultyName = at(backend::Difficulty::list, PlayState::storyDifficulty);
    set("difficultyName", difficultyName);
    set("difficultyPath", backend::Paths::formatToSongPath(difficultyName.toString()));
    set("weekRaw", PlayState::storyWeek);
    set("week", at(backend::WeekData::weeksList, PlayState::storyWeek));
    set("seenCutscene", PlayState::seenCutscene);
    set("hasVocals", chart("needsVoices"));

    set("cameraX", 0);
    set("cameraY", 0);
    set("screenWidth", flixel::FlxG::width);
    set("screenHeight", flixel::FlxG::height);
    // Counters start as numbers so that a script can add to them or compare them before the first
    // beat or note has happened.
    for (const char* name : {"curSection", "curBeat", "curStep", "curDecBeat", "curDecStep", "score", "misses",
                             "hits", "combo", "rating"})
        set(name, 0);
    set("ratingName", "");
    set("ratingFC", "");
    set("version", engineVersion());
    // These start as real booleans, because in Lua the number 0 counts as true in a condition.
    for (const char* name : {"inGameOver", "mustHitSection", "altAnim", "gfSection"})
        set(name, false);

    set("healthGainMult", play("healthGain"));
    set("healthLossMult", play("healthLoss"));
    set("playbackRate", play("playbackRate"));
    set("guitarHeroSustains", play("guitarHeroSustains"));
    set("instakillOnMiss", play("instakillOnMiss"));
    set("botPlay", play("cpuControlled"));
    set("practice", play("practiceMode"));
    // Makes sixteen globals, four names for each of the four lanes. For i = 2 they are
    // defaultPlayerStrumX2, defaultPlayerStrumY2, defaultOpponentStrumX2 and
    // defaultOpponentStrumY2. The zeros only hold the names until real positions are set.
    for (int i = 0; i < 4; ++i)
        for (const char* stem :
             {"defaultPlayerStrumX", "defaultPlayerStrumY", "defaultOpponentStrumX", "defaultOpponentStrumY"})
            set(stem + std::to_string(i), 0);
    set("defaultBoyfriendX", play("BF_X"));
    set("defaultBoyfriendY", play("BF_Y"));
    set("defaultOpponentX", play("DAD_X"));
    set("defaultOpponentY", play("DAD_Y"));
    set("defaultGirlfriendX", play("GF_X"));
    set("defaultGirlfriendY", play("GF_Y"));
    set("boyfriendName", chart("player1"));
    set("dadName", chart("player2"));
    set("gfName", chart("gfVersion"));

    set("downscroll", prefs.downScroll);
    set("middlescroll", prefs.middleScroll);
    set("framerate", prefs.framerate);
    set("ghostTapping", prefs.ghostTapping);
    set("hideHud", prefs.hideHud);
    set("timeBarType", prefs.timeBarType);
    set("scoreZoom", prefs.scoreZoom);
    set("cameraZoomOnBeat", prefs.camZooms);
    set("flashingLights", prefs.flashing);
    set("noteOffset", prefs.noteOffset);
    set("healthBarAlpha", prefs.healthBarAlpha);
    set("noResetButton", prefs.noReset);
    set("lowQuality", prefs.lowQuality);
    set("shadersEnabled", prefs.shaders);
    set("scriptName", creationName);
    set("currentModDirectory", backend::Mods::currentModDirectory);
    set("noteSkin", prefs.noteSkin);
    set("noteSkinPostfix", objects::Note::getNoteSkinPostfix());
    set("splashSkin", prefs.splashSkin);
    set("splashSkinPostfix", objects::NoteSplash::getSplashSkinPostfix());
    set("splashAlpha", prefs.splashAlpha);
    set("gorblefakeStart", PlayState::gorblefakeStart);
    set("crashedWeb", Misc::get_isWebCrashed());
    set("oneShoted", Misc::get_isOneshotUnlocked());
    set("buildTarget", LuaUtils::getBuildTarget());
}

} // namespace kavrolua
