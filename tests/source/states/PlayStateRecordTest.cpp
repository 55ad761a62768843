// The play state's record as scripts see it: its 138 fields in order, the replaceable function
// fields, the properties whose writes run setters, fresh lists per instance, and destroy.
#include "RecordingScripts.hpp"

#include "backend/Conductor.hpp"
#include "flixel/FlxG.hpp"
#include "hx/Reflect.hpp"
#include "objects/Note.hpp"
#include "shaders/RGBPalette.hpp"

#include <gtest/gtest.h>

namespace {

using states::PlayState;
using namespace states_test;

// The expected names in their exact order, compared as a whole list with the first 138 reflected
// fields. A field added, removed or moved within that range must change here too, and a new length
// must also change both uses of 138 in the test below.
const char* const declared[] = {
    "isCameraOnForcedPos", "boyfriendMap", "dadMap", "gfMap", "variables", "hscriptArray", "instancesExclude",
    "modchartTweens", "modchartSprites", "modchartTimers", "modchartSounds", "modchartTexts", "modchartSaves", "BF_X",
    "BF_Y", "DAD_X", "DAD_Y", "GF_X", "GF_Y", "songSpeedTween", "songSpeed", "songSpeedType", "noteKillOffset",
    "playbackRate", "boyfriendGroup", "dadGroup", "gfGroup", "spawnTime", "inst", "vocals", "opponentVocals", "dad",
    "gf", "boyfriend", "notes", "unspawnNotes", "eventNotes", "camFollow", "strumLineNotes", "opponentStrums",
    "playerStrums", "grpNoteSplashes", "camZooming", "camZoomingMult", "camZoomingDecay", "curSong", "gfSpeed",
    "health", "combo", "healthBar", "timeBar", "songPercent", "ratingsData", "generatedMusic", "endingSong",
    "startingSong", "updateTime", "healthGain", "healthLoss", "guitarHeroSustains", "instakillOnMiss",
    "cpuControlled", "practiceMode", "botplaySine", "botplayTxt", "iconP1", "iconP2", "camHUD", "camGame", "camOther",
    "cameraSpeed", "songScore", "songHits", "songMisses", "scoreTxt", "timeTxt", "scoreTxtTween", "defaultCamZoom",
    "singAnimations", "inCutscene", "skipCountdown", "songLength", "boyfriendCameraOffset", "opponentCameraOffset",
    "girlfriendCameraOffset", "storyDifficultyText", "detailsText", "detailsPausedText", "keysPressed",
    "boyfriendIdleTime", "boyfriendIdled", "luaArray", "luaDebugGroup", "introSoundsSuffix", "keysArray", "songName",
    "gorblefake1", "gorblefake2", "webcrasher", "dottedline", "cameraZoomTween", "list", "dialogueCount",
    "kavroDialogue", "startTimer", "finishTimer", "countdownReady", "countdownSet", "countdownGo", "debugNum",
    "noteTypes", "eventsPushed", "skipArrowStartTween", "paused", "canReset", "startedCountdown", "canPause",
    "freezeCamera", "allowDebugKeys", "iconsAnimations", "isDead", "cameraTwn", "transitioning", "totalPlayed",
    "totalNotesHit", "showCombo", "showComboNum", "showRating", "comboGroup", "uiGroup", "noteGroup", "strumsBlocked",
    "lastStepHit", "lastBeatHit", "ratingName", "ratingPercent", "ratingFC", "runtimeShaders"};

TEST(PlayStateRecord, FieldsEnumerateInDeclaredOrderWithoutTheFunctionFields) {
    auto state = hx::make<PlayState>();
    const hx::Ref<hx::Array> fields = hx::Reflect::fields(hx::Dynamic(state));
    // Stops the test early, because the loop below reads indexes 0 to 137. More than 138 fields is
    // accepted, and whatever follows the last declared name is not compared.
    ASSERT_GE(fields->get_length(), 138);
    std::vector<std::string> first;
    for (int i = 0; i < 138; ++i)
        first.push_back(fields->get(i).toString().str());
    EXPECT_EQ(first, std::vector<std::string>(std::begin(declared), std::end(declared)));
    // These are searched for in the full field list, not only in its first 138 names, so a
    // function field listed at the very end fails as well.
    for (const char* function : {"startCallback", "endCallback", "updateScore", "fullComboFunction",
                                 "updateIconsScale", "updateIconsPosition"})
        EXPECT_FALSE(fields->contains(hx::Dynamic(function))) << function;
}

// The replacement goes in by name through reflection and is then called as a plain C++ member, so
// both routes must reach the same stored function.
TEST(PlayStateRecord, FunctionFieldsAreReadReplacedAndCalledByName) {
    auto state = hx::make<PlayState>();
    int calls = 0;
    hx::Reflect::setProperty(hx::Dynamic(state), "startCallback", hx::Dynamic(hx::function([&](hx::Args) {
                                 ++calls;
                                 return hx::Dynamic();
                             })));
    ASSERT_TRUE(state->startCallback);
    state->startCallback();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(hx::Reflect::getProperty(hx::Dynamic(state), "startCallback").isFunction());
}

TEST(PlayStateRecord, DefaultsAndFreshListsPerInstance) {
    // The static is compared with whatever it held beforehand, so the check does not depend on an
    // earlier test having left it null.
    PlayState* before = PlayState::instance;
    auto a = hx::make<PlayState>(), b = hx::make<PlayState>();
    EXPECT_EQ(PlayState::instance, before) << "only create sets the instance";
    EXPECT_TRUE(a->luaArray.empty() && a->hscriptArray.empty() && a->unspawnNotes.empty() && a->eventNotes.empty());
    EXPECT_DOUBLE_EQ(a->health, 1);
    EXPECT_EQ(a->ratingName, "?");
    EXPECT_EQ(a->lastStepHit, -1);
    EXPECT_EQ(a->lastBeatHit, -1);
    EXPECT_EQ(a->list.size(), 19u);
    EXPECT_EQ(a->singAnimations, (std::vector<hx::String>{"singLEFT", "singDOWN", "singUP", "singRIGHT"}));
    // Pointers are compared, not contents: two empty containers would look equal even if both
    // states shared one, and then a script's writes in one play would show up in another.
    EXPECT_NE(a->variables.get(), b->variables.get());
    EXPECT_NE(a->noteTypes.get(), b->noteTypes.get());
    EXPECT_NE(a->modchartSprites.get(), b->modchartSprites.get());
}

TEST(PlayStateRecord, PropertyWritesRunTheSettersAndPlainStoresDoNot) {
    backend::Conductor::stepCrochet = 100;
    const double timeScale = flixel::FlxG::animationTimeScale;
    auto state = hx::make<PlayState>();
    hx::Reflect::setField(hx::Dynamic(state), "songSpeed", hx::Dynamic(2.0));
    EXPECT_DOUBLE_EQ(state->songSpeed, 2);
    EXPECT_DOUBLE_EQ(state->noteKillOffset, 350) << "a plain store is the number alone";
    // The property route recomputes what depends on the speed: going down to 0.5 takes the offset
    // from 350 to 700, while the plain store of 2 above left it at 350.
    hx::Reflect::setProperty(hx::Dynamic(state), "songSpeed", hx::Dynamic(0.5));
    EXPECT_DOUBLE_EQ(state->noteKillOffset, 700);
    hx::Reflect::setField(hx::Dynamic(state), "playbackRate", hx::Dynamic(2.0));
    EXPECT_DOUBLE_EQ(flixel::FlxG::animationTimeScale, timeScale);
    // 1.5 differs from the 2 just stored, so the time scale can only match if this write itself
    // reached it.
    hx::Reflect::setProperty(hx::Dynamic(state), "playbackRate", hx::Dynamic(1.5));
    EXPECT_DOUBLE_EQ(flixel::FlxG::animationTimeScale, 1.5);
    // The time scale is static and outlives the test. The checks above are EXPECTs, which do not
    // return on failure, so this line is still reached.
    flixel::FlxG::animationTimeScale = timeScale;
}

TEST(PlayStateRecord, DestroyClosesScriptsAndResetsTheSharedState) {
    Log log;
    bool customCleared = false;
    // The hook captures a local by reference, so it must be unset before the test returns; the
    // last line does that.
    kavrolua::LuaScriptInterface::clearCustomFunctions = [&] { customCleared = true; };
    auto state = hx::make<PlayState>();
    PlayState::instance = state.get();
    state->luaArray.push_back(hx::make<RecordingLua>(log, "a.lua"));
    state->luaArray.push_back(hx::make<RecordingLua>(log, "b.lua"));
    auto hs = hx::make<RecordingHScript>(log, "c.hx");
    hs->functions["onDestroy"] = hx::Dynamic();
    // An empty slot ahead of the real script: destroy has to step over it and still close c.hx.
    state->hscriptArray.push_back(nullptr);
    state->hscriptArray.push_back(hs);
    // Moves the rate off 1, so that finding 1 after destroy shows a reset and not an untouched
    // default.
    state->set_playbackRate(2);
    objects::Note::globalRgbShaders.push_back(nullptr);

    state->destroy();
    // Each script hears onDestroy and is closed before the next one hears anything, and the Lua
    // scripts go before the HScript.
    EXPECT_EQ(log, (Log{"a.lua:onDestroy", "a.lua:stop", "b.lua:onDestroy", "b.lua:stop", "c.hx:onDestroy",
                        "c.hx:destroy"}));
    EXPECT_TRUE(state->luaArray.empty());
    EXPECT_TRUE(state->hscriptArray.empty());
    EXPECT_TRUE(customCleared);
    EXPECT_DOUBLE_EQ(flixel::FlxG::animationTimeScale, 1);
    EXPECT_TRUE(objects::Note::globalRgbShaders.empty());
    EXPECT_EQ(PlayState::instance, nullptr);
    kavrolua::LuaScriptInterface::clearCustomFunctions = nullptr;
}

} // namespace
