/*
 * Sets up and tears down the state of one play of a song. The statics get their starting values
 * here and carry the chart, story run and layout from one play to the next; destroy clears only
 * the live instance pointer among them. The constructor fills in the plain defaults and empty
 * script maps. At the end, destroy lets the scripts say goodbye while the state is still whole,
 * then releases listeners and videos, resets the globals a play may have changed, and hands over
 * to the base class.
 */
#include "states/PlayState.hpp"

#include "backend/NoteTypesConfig.hpp"
#include "backend/Rating.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxObject.hpp"
#include "flixel/group/FlxSpriteGroup.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/text/FlxText.hpp"
#include "flixel/tweens/FlxTween.hpp"
#include "flixel/util/FlxTimer.hpp"
#include "hx/StringTools.hpp"
#include "kavrolua/DebugLuaText.hpp"
#include "kavrolua/HScriptInterface.hpp"
#include "kavrolua/LuaScriptInterface.hpp"
#include "objects/Bar.hpp"
#include "objects/Character.hpp"
#include "objects/HealthIcon.hpp"
#include "objects/Note.hpp"
#include "objects/NoteSplash.hpp"
#include "objects/StrumNote.hpp"
#include "hxvlc/flixel/FlxVideo.hpp"
#include "objects/Video4.hpp"
#include "shaders/RGBPalette.hpp"
#include "hx/Bind.hpp"
#include "hx/Exception.hpp"

#include <algorithm>
#include <utility>

namespace states {

using flixel::FlxG;

namespace {

// Makes a new two-item array per row, in rising order of limit. "Sick!" and "Perfect!!" share the
// limit 1.0, so their order is what tells them apart: the last row must stay last.
hx::Ref<hx::Array> defaultRatings() {
    const std::pair<const char*, double> rows[] = {{"You Suck!", 0.2}, {"Shit", 0.4},     {"Bad", 0.5},  {"Bruh", 0.6},
                                                   {"Meh", 0.69},      {"Nice", 0.7},     {"Good", 0.8}, {"Great", 0.9},
                                                   {"Sick!", 1.0},     {"Perfect!!", 1.0}};
    auto list = hx::make<hx::Array>();
    for (const auto& [name, limit] : rows)
        list->push(hx::make<hx::Array>(std::vector<hx::Dynamic>{name, limit}));
    return list;
}

// [song name, application id, nickname]: the build's own songs first.
std::vector<std::vector<hx::String>> presenceRows() {
    // Two songs are listed under both spellings, "dotted-line" and "dotted line", "web-crasher"
    // and "web crasher", with the same nickname for each pair.
    const char* const rows[][3] = {
        {"tutorial", "1185697129717583982", "Tutorial"},
        {"gorblefake", "1185697129717583982", "Gorblefake"},
        {"oneshot", "1185697129717583982", "Oneshot"},
        {"dotted-line", "1185697129717583982", "Dotted Line"},
        {"web-crasher", "1185697129717583982", "Web Crasher"},
        {"dotted line", "1185697129717583982", "Dotted Line"},
        {"web crasher", "1185697129717583982", "Web Crasher"},
        {"bopeebo", "1185697129717583982", "Bopeebo"},
        {"fresh", "1185697129717583982", "Fresh"},
        {"dadbattle", "1185697129717583982", "Dadbattle"},
        {"spookeez", "1185697129717583982", "Spookeez"},
        {"south", "1185697129717583982", "South"},
        {"pico", "1185697129717583982", "Pico"},
        {"philly nice", "1185697129717583982", "Philly Nice"},
        {"blammed", "1185697129717583982", "Blammed"},
        {"satin panties", "1185697129717583982", "Satin Panties"},
        {"high", "1185697129717583982", "High"},
        {"cocoa", "1185697129717583982", "Cocoa"},
        {"senpai", "1185697129717583982", "Senpai"},
    };
    // A new table for each state, so a change to one play's list ends with that play.
    std::vector<std::vector<hx::String>> out;
    for (const auto& row : rows)
        out.push_back({row[0], row[1], row[2]});
    return out;
}

} // namespace

int PlayState::STRUM_X = 42;
int PlayState::STRUM_X_MIDDLESCROLL = -278;
double PlayState::daPixelZoom = 6;
// Shared by successive plays: an edit to these rows stays in force after the state that made it is
// destroyed.
hx::Ref<hx::Array> PlayState::ratingStuff = defaultRatings();
hx::String PlayState::curStage = "";
hx::String PlayState::stageUI = "normal";
hx::Ref<hx::Anon> PlayState::SONG;
bool PlayState::isStoryMode = false;
int PlayState::storyWeek = 0;
std::vector<hx::String> PlayState::storyPlaylist;
int PlayState::storyDifficulty = 1;
bool PlayState::changedDifficulty = false;
bool PlayState::chartingMode = false;
int PlayState::campaignScore = 0;
int PlayState::campaignMisses = 0;
int PlayState::deathCounter = 0;
bool PlayState::seenCutscene = false;
double PlayState::startOnTime = 0;
bool PlayState::gorblefakeStart = false;
hx::Ref<flixel::FlxObject> PlayState::prevCamFollow;
// A plain pointer that owns nothing; destroy sets it back to null so it does not outlast the
// state's teardown.
PlayState* PlayState::instance = nullptr;
const char* const PlayState::starterSong = "tutorial";

hx::Dynamic PlayState::chartField(std::string_view name) {
    return SONG ? SONG->get(name) : hx::Dynamic();
}

bool PlayState::get_isPixelStage() {
    // Every note built asks: compare in place rather than making texts.
    if (stageUI.isNull()) hx::throwNullReference();
    // The hyphen counts: "pixel" and "city-pixel" match, while "normal" and "citypixel" do not.
    return stageUI.view() == "pixel" || stageUI.view().ends_with("-pixel");
}

PlayState::PlayState(hx::Dynamic transIn, hx::Dynamic transOut)
    : MusicBeatState(std::move(transIn), std::move(transOut)) {
    // Each play starts with its own empty maps, so objects stored under a tag in one play are not
    // found in the next.
    boyfriendMap = hx::make<hx::StringMap>();
    dadMap = hx::make<hx::StringMap>();
    gfMap = hx::make<hx::StringMap>();
    variables = hx::make<hx::StringMap>();
    modchartTweens = hx::make<hx::StringMap>();
    modchartSprites = hx::make<hx::StringMap>();
    modchartTimers = hx::make<hx::StringMap>();
    modchartSounds = hx::make<hx::StringMap>();
    modchartTexts = hx::make<hx::StringMap>();
    modchartSaves = hx::make<hx::StringMap>();
    runtimeShaders = hx::make<hx::StringMap>();
    BF_X = 770;
    BF_Y = 100;
    DAD_X = 100;
    DAD_Y = 100;
    GF_X = 400;
    GF_Y = 130;
    // Written straight to the field, as are playbackRate and health below, so set_songSpeed,
    // set_playbackRate and set_health do not run on a half-built state.
    songSpeed = 1;
    songSpeedType = "multiplicative";
    noteKillOffset = 350;
    playbackRate = 1;
    spawnTime = 2000;
    camZoomingMult = 1;
    camZoomingDecay = 1;
    curSong = "";
    gfSpeed = 1;
    health = 1;
    ratingsData = backend::Rating::loadDefault();
    updateTime = true;
    healthGain = 1;
    healthLoss = 1;
    cameraSpeed = 1;
    defaultCamZoom = 1.05;
    singAnimations = {"singLEFT", "singDOWN", "singUP", "singRIGHT"};
    storyDifficultyText = "";
    detailsText = "";
    detailsPausedText = "";
    introSoundsSuffix = "";
    list = presenceRows();
    noteTypes = hx::make<hx::Array>();
    eventsPushed = hx::make<hx::Array>();
    canReset = true;
    canPause = true;
    allowDebugKeys = true;
    iconsAnimations = true;
    showComboNum = true;
    showRating = true;
    // One before the first step and beat; the header's 0 would equal step 0 and beat 0.
    lastStepHit = -1;
    lastBeatHit = -1;
    ratingName = "?";
}

// Defaulted here rather than in the header, which only forward-declares many of the types its
// references hold.
PlayState::~PlayState() = default;

hx::Dynamic PlayState::callOperation(std::string_view name, hx::Args args) {
    const hx::Member* operation = getClass()->findMember(name);
    // A name that belongs to a plain field is treated like an unknown one. Null therefore may mean
    // either that nothing was called or that the operation itself returned null.
    if (!operation || !operation->isMethod()) return hx::Dynamic();
    return operation->call(static_cast<hx::Object*>(this), args);
}

// Lua scripts go first, then HScripts, each in two passes: one over a copy of the list, calling
// onDestroy, and one over whatever is left. Scripts started during the first pass are stopped in
// the second without an onDestroy of their own.
void PlayState::destroy() {
    // An onDestroy may start or stop scripts: each script listed now hears it unless another one
    // stopped it first, and the scripts it starts are stopped after them.
    for (const auto& lua : std::vector(luaArray)) {
        lua->call("onDestroy", {}); // a stopped script answers nothing
        lua->stop();
    }
    // The exchange empties the member before the walk, so a stop that touches luaArray cannot
    // disturb the loop. Scripts already closed are not stopped twice.
    for (const auto& lua : std::exchange(luaArray, {}))
        if (!lua->closed) lua->stop();
    if (kavrolua::LuaScriptInterface::clearCustomFunctions) kavrolua::LuaScriptInterface::clearCustomFunctions();
    for (const auto& script : std::vector(hscriptArray)) {
        // The copy may hold a script that an earlier onDestroy took off the live list, so
        // membership is checked again before each call.
        if (!script || std::find(hscriptArray.begin(), hscriptArray.end(), script) == hscriptArray.end()) continue;
        script->call("onDestroy", {});
        script->destroy();
        // Erased only after its own teardown, so the script is still listed while its onDestroy
        // runs. Every equal entry goes, so a script listed twice is torn down once.
        std::erase(hscriptArray, script);
    }
    for (const auto& script : std::exchange(hscriptArray, {}))
        if (script) script->destroy();
    keyListeners_.remove();
    releaseVideos();
    // The time scale and the music's pitch are global and would carry over: after a song played at
    // 1.5, the next state would otherwise keep that speed. The music is checked first because
    // there may be none.
    FlxG::animationTimeScale = 1;
    if (FlxG::sound && FlxG::sound->music) FlxG::sound->music->set_pitch(1);
    // The shared note shaders and the note type data live outside this state, so they are dropped
    // explicitly, after the scripts that might still use them.
    objects::Note::globalRgbShaders = {};
    backend::NoteTypesConfig::clearNoteTypesData();
    // Cleared after the script passes, so an onDestroy that looks up the live state still finds
    // it.
    instance = nullptr;
    MusicBeatState::destroy();
}

} // namespace states
