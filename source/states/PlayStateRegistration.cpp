/*
 * Registers PlayState with the script binding layer under the name "states.PlayState", so that
 * scripts reach its fields, properties and methods by name. Most entries hand a member pointer
 * straight to the binder. Where a script's arguments have another shape than the C++ ones, an
 * adapter stands between: the two templates in the unnamed namespace turn script lists into
 * vectors and optional pointers, and small lambdas cover the rest. The adapters keep no state;
 * what they convert lives on their own stack for the length of one call, while the list of
 * excluded values is passed on as the caller's own.
 */
#include "backend/Rating.hpp"
#include "flixel/FlxObject.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/FlxSubState.hpp"
#include "flixel/addons/display/FlxRuntimeShader.hpp"
#include "flixel/group/FlxSpriteGroup.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/text/FlxText.hpp"
#include "flixel/tweens/FlxTween.hpp"
#include "flixel/util/FlxTimer.hpp"
#include "hx/Bind.hpp"
#include "hx/Reflect.hpp"
#include "kavrolua/DebugLuaText.hpp"
#include "kavrolua/HScriptInterface.hpp"
#include "kavrolua/LuaScriptInterface.hpp"
#include "objects/Bar.hpp"
#include "objects/Character.hpp"
#include "objects/HealthIcon.hpp"
#include "objects/Note.hpp"
#include "objects/NoteSplash.hpp"
#include "objects/StrumNote.hpp"
#include "objects/Video4.hpp"
#include "openfl/events/KeyboardEvent.hpp"
#include "states/PlayState.hpp"

namespace states {

namespace {

// Script argument lists arrive as lists or null; C++ takes spans and optional lists.
std::vector<hx::Dynamic> itemsOf(const hx::Dynamic& list) {
    // The array is only borrowed here. A value that yields no hx::Array, null among them, is not
    // an error: it ends as an empty list, so a script can leave out its arguments or pass null and
    // the call still goes ahead with none.
    auto* a = list.as<hx::Array>();
    // Returning by value copies the items, so the callee works on a snapshot. A script function
    // that adds to or shortens its own argument list while the call is running can't move the
    // storage the callee is reading from.
    return a ? a->items : std::vector<hx::Dynamic>();
}
// Keeps "no list" apart from "an empty list". Null gives nullopt, which the callers below turn
// into a null pointer; an empty script list gives an optional holding an empty vector, which they
// turn into a pointer to that vector. itemsOf makes no such difference, since its callers have no
// use for it.
std::optional<std::vector<hx::String>> namesOf(const hx::Dynamic& list) {
    // The test has to come before the conversion, because null has a meaning of its own here and
    // must not reach hx::Convert, where it could no longer be told from a list.
    if (list.isNull()) return std::nullopt;
    // Each element becomes an hx::String in a new vector, so later changes to the script's list
    // don't reach the names in use. Unlike itemsOf, this doesn't check for an array itself: how a
    // value that is neither null nor a list is handled is up to the converter.
    return hx::Convert<std::vector<hx::String>>::from(list);
}

// callOnScripts and its two halves take the same five arguments from scripts.
template <hx::Dynamic (PlayState::*Call)(const hx::String&, std::span<const hx::Dynamic>, bool,
                                          const std::vector<hx::String>*, const std::vector<hx::Dynamic>*)>
hx::Dynamic dispatchFromScript(PlayState& self, const hx::String& func, const hx::Dynamic& args, bool ignoreStops,
                               const hx::Dynamic& exclusions, const hx::Dynamic& excludeValues) {
    // Call takes a std::span, which owns nothing and points into this vector. The local keeps the
    // items alive until Call has returned; a callee that stored the span for later would be left
    // with a dangling view, so it has to copy what it wants to keep.
    const auto list = itemsOf(args);
    // The optional owns the names. The pointer made from it by &*names is good only until this
    // function returns, the same limit as for the argument span.
    const auto names = namesOf(exclusions);
    // Not copied, unlike the other two lists: the pointer leads to the script's own array object.
    // The excludeValues reference held by the caller keeps that array alive during the call.
    auto* values = excludeValues.as<hx::Array>();
    // Without an array the callee gets a null pointer for the values, which differs from a pointer
    // to an empty vector. The early return also guards the last line, which takes the address of
    // values->items and so needs a real array. The names follow the same scheme: null when the
    // script gave none, otherwise the address of the local vector.
    if (!values) return (self.*Call)(func, list, ignoreStops, names ? &*names : nullptr, nullptr);
    // The caller's list: it sees what the call does to it.
    return (self.*Call)(func, list, ignoreStops, names ? &*names : nullptr, &values->items);
}

// The script-side form of the three setters that share this signature. The setter is a template
// argument and not a runtime one, so each instance, such as setFromScript<&S::setOnLuas>, is a
// plain function with the four parameters the binder needs and carries no extra state. A setter
// with another signature can't be used here without a new adapter.
template <void (PlayState::*Set)(const hx::String&, const hx::Dynamic&, const std::vector<hx::String>*)>
void setFromScript(PlayState& self, const hx::String& variable, const hx::Dynamic& arg, const hx::Dynamic& exclusions) {
    // Only the exclusions need converting; the variable name and the value go through untouched. A
    // script that calls setOnLuas("x", 1) leaves exclusions at its default of null, so names is
    // nullopt and the setter receives a null pointer. With ["a"] it receives a pointer to a vector
    // of one name, valid until the setter returns.
    const auto names = namesOf(exclusions);
    (self.*Set)(variable, arg, names ? &*names : nullptr);
}

} // namespace

// The quoted names are what scripts use, so renaming a C++ member must leave its string alone.
// Defaults are repeated with hx::arg because a member pointer carries none of the declaration's
// default arguments; a default changed in the class has to be changed here too. songSpeed,
// playbackRate and health are properties with a setter: a script writing health runs set_health,
// which also moves the bar and the icon faces, where a plain var would change the number alone.
// isPixelStage is bound with a getter and no setter. updateScore and fullComboFunction are plain
// vars, so a script can replace them.
HX_REGISTER {
    using S = PlayState;
    hx::bind<S>("states.PlayState")
        .extends<backend::MusicBeatState>()
        .constructor<hx::Dynamic, hx::Dynamic>(hx::arg("transIn") = nullptr, hx::arg("transOut") = nullptr)
        .var("isCameraOnForcedPos", &S::isCameraOnForcedPos)
        .var("boyfriendMap", &S::boyfriendMap)
        .var("dadMap", &S::dadMap)
        .var("gfMap", &S::gfMap)
        .var("variables", &S::variables)
        .var("hscriptArray", &S::hscriptArray)
        .var("instancesExclude", &S::instancesExclude)
        .var("modchartTweens", &S::modchartTweens)
        .var("modchartSprites", &S::modchartSprites)
        .var("modchartTimers", &S::modchartTimers)
        .var("modchartSounds", &S::modchartSounds)
        .var("modchartTexts", &S::modchartTexts)
        .var("modchartSaves", &S::modchartSaves)
        .var("BF_X", &S::BF_X)
        .var("BF_Y", &S::BF_Y)
        .var("DAD_X", &S::DAD_X)
        .var("DAD_Y", &S::DAD_Y)
        .var("GF_X", &S::GF_X)
        .var("GF_Y", &S::GF_Y)
        .var("songSpeedTween", &S::songSpeedTween)
        .prop("songSpeed", &S::songSpeed, nullptr, &S::set_songSpeed)
        .var("songSpeedType", &S::songSpeedType)
        .var("noteKillOffset", &S::noteKillOffset)
        .prop("playbackRate", &S::playbackRate, nullptr, &S::set_playbackRate)
        .var("boyfriendGroup", &S::boyfriendGroup)
        .var("dadGroup", &S::dadGroup)
        .var("gfGroup", &S::gfGroup)
        .var("spawnTime", &S::spawnTime)
        .var("inst", &S::inst)
        .var("vocals", &S::vocals)
        .var("opponentVocals", &S::opponentVocals)
        .var("dad", &S::dad)
        .var("gf", &S::gf)
        .var("boyfriend", &S::boyfriend)
        .var("notes", &S::notes)
        .var("unspawnNotes", &S::unspawnNotes)
        .var("eventNotes", &S::eventNotes)
        .var("camFollow", &S::camFollow)
        .var("strumLineNotes", &S::strumLineNotes)
        .var("opponentStrums", &S::opponentStrums)
        .var("playerStrums", &S::playerStrums)
        .var("grpNoteSplashes", &S::grpNoteSplashes)
        .var("camZooming", &S::camZooming)
        .var("camZoomingMult", &S::camZoomingMult)
        .var("camZoomingDecay", &S::camZoomingDecay)
        .var("curSong", &S::curSong)
        .var("gfSpeed", &S::gfSpeed)
        .prop("health", &S::health, nullptr, &S::set_health)
        .var("combo", &S::combo)
        .var("healthBar", &S::healthBar)
        .var("timeBar", &S::timeBar)
        .var("songPercent", &S::songPercent)
        .var("ratingsData", &S::ratingsData)
        .var("generatedMusic", &S::generatedMusic)
        .var("endingSong", &S::endingSong)
        .var("startingSong", &S::startingSong)
        .var("updateTime", &S::updateTime)
        .var("healthGain", &S::healthGain)
        .var("healthLoss", &S::healthLoss)
        .var("guitarHeroSustains", &S::guitarHeroSustains)
        .var("instakillOnMiss", &S::instakillOnMiss)
        .var("cpuControlled", &S::cpuControlled)
        .var("practiceMode", &S::practiceMode)
        .var("botplaySine", &S::botplaySine)
        .var("botplayTxt", &S::botplayTxt)
        .var("iconP1", &S::iconP1)
        .var("iconP2", &S::iconP2)
        .var("camHUD", &S::camHUD)
        .var("camGame", &S::camGame)
        .var("camOther", &S::camOther)
        .var("cameraSpeed", &S::cameraSpeed)
        .var("songScore", &S::songScore)
        .var("songHits", &S::songHits)
        .var("songMisses", &S::songMisses)
        .var("scoreTxt", &S::scoreTxt)
        .var("timeTxt", &S::timeTxt)
        .var("scoreTxtTween", &S::scoreTxtTween)
        .var("defaultCamZoom", &S::defaultCamZoom)
        .var("singAnimations", &S::singAnimations)
        .var("inCutscene", &S::inCutscene)
        .var("skipCountdown", &S::skipCountdown)
        .var("songLength", &S::songLength)
        .var("boyfriendCameraOffset", &S::boyfriendCameraOffset)
        .var("opponentCameraOffset", &S::opponentCameraOffset)
        .var("girlfriendCameraOffset", &S::girlfriendCameraOffset)
        .var("storyDifficultyText", &S::storyDifficultyText)
        .var("detailsText", &S::detailsText)
        .var("detailsPausedText", &S::detailsPausedText)
        .var("keysPressed", &S::keysPressed)
        .var("boyfriendIdleTime", &S::boyfriendIdleTime)
        .var("boyfriendIdled", &S::boyfriendIdled)
        .var("luaArray", &S::luaArray)
        .var("luaDebugGroup", &S::luaDebugGroup)
        .var("introSoundsSuffix", &S::introSoundsSuffix)
        .var("keysArray", &S::keysArray)
        .var("songName", &S::songName)
        .var("startCallback", &S::startCallback)
        .var("endCallback", &S::endCallback)
        .var("gorblefake1", &S::gorblefake1)
        .var("gorblefake2", &S::gorblefake2)
        .var("webcrasher", &S::webcrasher)
        .var("dottedline", &S::dottedline)
        .var("cameraZoomTween", &S::cameraZoomTween)
        .var("list", &S::list)
        .var("dialogueCount", &S::dialogueCount)
        .var("kavroDialogue", &S::kavroDialogue)
        .var("startTimer", &S::startTimer)
        .var("finishTimer", &S::finishTimer)
        .var("countdownReady", &S::countdownReady)
        .var("countdownSet", &S::countdownSet)
        .var("countdownGo", &S::countdownGo)
        .var("updateScore", &S::updateScore)
        .var("fullComboFunction", &S::fullComboFunction)
        .var("debugNum", &S::debugNum)
        .var("noteTypes", &S::noteTypes)
        .var("eventsPushed", &S::eventsPushed)
        .var("skipArrowStartTween", &S::skipArrowStartTween)
        .var("paused", &S::paused)
        .var("canReset", &S::canReset)
        .var("startedCountdown", &S::startedCountdown)
        .var("canPause", &S::canPause)
        .var("freezeCamera", &S::freezeCamera)
        .var("allowDebugKeys", &S::allowDebugKeys)
        .var("updateIconsScale", &S::updateIconsScale)
        .var("updateIconsPosition", &S::updateIconsPosition)
        .var("iconsAnimations", &S::iconsAnimations)
        .var("isDead", &S::isDead)
        .var("cameraTwn", &S::cameraTwn)
        .var("transitioning", &S::transitioning)
        .var("totalPlayed", &S::totalPlayed)
        .var("totalNotesHit", &S::totalNotesHit)
        .var("showCombo", &S::showCombo)
        .var("showComboNum", &S::showComboNum)
        .var("showRating", &S::showRating)
        .var("comboGroup", &S::comboGroup)
        .var("uiGroup", &S::uiGroup)
        .var("noteGroup", &S::noteGroup)
        .var("strumsBlocked", &S::strumsBlocked)
        .var("lastStepHit", &S::lastStepHit)
        .var("lastBeatHit", &S::lastBeatHit)
        .var("ratingName", &S::ratingName)
        .var("ratingPercent", &S::ratingPercent)
        .var("ratingFC", &S::ratingFC)
        .var("runtimeShaders", &S::runtimeShaders)
        .staticVar("STRUM_X", &S::STRUM_X)
        .staticVar("STRUM_X_MIDDLESCROLL", &S::STRUM_X_MIDDLESCROLL)
        .staticVar("daPixelZoom", &S::daPixelZoom)
        .staticVar("ratingStuff", &S::ratingStuff)
        .staticVar("curStage", &S::curStage)
        .staticVar("stageUI", &S::stageUI)
        .staticProp("isPixelStage", &S::get_isPixelStage)
        .staticMethod("get_isPixelStage", &S::get_isPixelStage)
        .staticVar("SONG", &S::SONG)
        .staticVar("isStoryMode", &S::isStoryMode)
        .staticVar("storyWeek", &S::storyWeek)
        .staticVar("storyPlaylist", &S::storyPlaylist)
        .staticVar("storyDifficulty", &S::storyDifficulty)
        .staticVar("changedDifficulty", &S::changedDifficulty)
        .staticVar("chartingMode", &S::chartingMode)
        .staticVar("campaignScore", &S::campaignScore)
        .staticVar("campaignMisses", &S::campaignMisses)
        .staticVar("deathCounter", &S::deathCounter)
        .staticVar("seenCutscene", &S::seenCutscene)
        .staticVar("startOnTime", &S::startOnTime)
        .staticVar("gorblefakeStart", &S::gorblefakeStart)
        .staticVar("prevCamFollow", &S::prevCamFollow)
        .staticVar("instance", &S::instance)
        .method("destroy", &S::destroy)
        .method("set_songSpeed", &S::set_songSpeed, hx::arg("value"))
        .method("set_playbackRate", &S::set_playbackRate, hx::arg("value"))
        .method("callOnScripts", &dispatchFromScript<&S::callOnScripts>, hx::arg("funcToCall"), hx::arg("args") = nullptr,
                hx::arg("ignoreStops") = false, hx::arg("exclusions") = nullptr, hx::arg("excludeValues") = nullptr)
        .method("callOnLuas", &dispatchFromScript<&S::callOnLuas>, hx::arg("funcToCall"), hx::arg("args") = nullptr,
                hx::arg("ignoreStops") = false, hx::arg("exclusions") = nullptr, hx::arg("excludeValues") = nullptr)
        .method("callOnHScript", &dispatchFromScript<&S::callOnHScript>, hx::arg("funcToCall"),
                hx::arg("args") = nullptr, hx::arg("ignoreStops") = false, hx::arg("exclusions") = nullptr,
                hx::arg("excludeValues") = nullptr)
        .method("setOnScripts", &setFromScript<&S::setOnScripts>, hx::arg("variable"), hx::arg("arg"),
                hx::arg("exclusions") = nullptr)
        .method("setOnLuas", &setFromScript<&S::setOnLuas>, hx::arg("variable"), hx::arg("arg"),
                hx::arg("exclusions") = nullptr)
        .method("setOnHScript", &setFromScript<&S::setOnHScript>, hx::arg("variable"), hx::arg("arg"),
                hx::arg("exclusions") = nullptr)
        .method("startLuasNamed", &S::startLuasNamed, hx::arg("luaFile"))
        .method("startHScriptsNamed", &S::startHScriptsNamed, hx::arg("scriptFile"))
        .method("startCharacterScripts", &S::startCharacterScripts, hx::arg("name"))
        .method("initHScript", &S::initHScript, hx::arg("file"))
        .method("getLuaObject", &S::getLuaObject, hx::arg("tag"), hx::arg("text") = true)
        .method("addTextToDebug", &S::addTextToDebug, hx::arg("text"), hx::arg("color"))
        .method("initLuaShader", &S::initLuaShader, hx::arg("name"), hx::arg("glslVersion") = 120)
        .method("createRuntimeShader", &S::createRuntimeShader, hx::arg("name"))
        .method("create", &S::create)
        .method("startCharacterPos", [](S& self, objects::Character& c, bool gfCheck) { self.startCharacterPos(c, gfCheck); },
                hx::arg("char"), hx::arg("gfCheck") = false)
        .method("addCharacterToList", &S::addCharacterToList, hx::arg("newCharacter"), hx::arg("type"))
        .method("addBehindGF", &S::addBehindGF, hx::arg("obj"))
        .method("addBehindDad", &S::addBehindDad, hx::arg("obj"))
        .method("addBehindBF", &S::addBehindBF, hx::arg("obj"))
        .method("generateSong", &S::generateSong, hx::arg("dataPath"))
        .method("generateStaticArrows", &S::generateStaticArrows, hx::arg("player"))
        .method("makeEvent", [](S& self, hx::Array& event, int i) { self.makeEvent(event, i); }, hx::arg("event"),
                hx::arg("i"))
        .method("eventPushed", &S::eventPushed, hx::arg("event"))
        .method("eventPushedUnique", &S::eventPushedUnique, hx::arg("event"))
        .method("eventEarlyTrigger", &S::eventEarlyTrigger, hx::arg("event"))
        .method("checkEventNote", &S::checkEventNote)
        .staticMethod("sortByTime", [](const hx::Dynamic& a, const hx::Dynamic& b) {
            // The time is looked up by field name and not through a C++ type, so the comparison
            // takes any two script objects with a strumTime, whatever their classes. The price is
            // two reflective lookups for each comparison, which adds up when a long list is
            // sorted.
            const double ta = hx::Reflect::getProperty(a, "strumTime").asFloat();
            // Both times are kept as doubles, so fractions of a time unit still count in the
            // comparison below.
            const double tb = hx::Reflect::getProperty(b, "strumTime").asFloat();
            // Gives the three-way answer a script sort expects: 500 against 750 gives -1, 750
            // against 500 gives 1, and equal times give 0. Comparing is not the same as returning
            // the difference as an int: 1000.0 against 1000.4 would be cut to 0 and the two would
            // wrongly count as equal, while here the result is -1. For equal times the final order
            // is left to the sort that calls this.
            return ta < tb ? -1 : ta > tb ? 1 : 0;
        }, hx::arg("Obj1"), hx::arg("Obj2"))
        .method("startCountdown", &S::startCountdown)
        .method("createCountdownSprite", &S::createCountdownSprite, hx::arg("image"), hx::arg("antialias"))
        .method("cacheCountdown", &S::cacheCountdown)
        .method("startSong", &S::startSong)
        .method("resyncVocals", &S::resyncVocals)
        .method("setSongTime", &S::setSongTime, hx::arg("time"))
        .method("clearNotesBefore", &S::clearNotesBefore, hx::arg("time"))
        .method("startAndEnd", &S::startAndEnd)
        .method("update", &S::update, hx::arg("elapsed"))
        .method("invalidateNote", &S::invalidateNote, hx::arg("note"))
        .method("stepHit", &S::stepHit)
        .method("beatHit", &S::beatHit)
        .method("sectionHit", &S::sectionHit)
        .method("characterBopper", &S::characterBopper, hx::arg("beat"))
        .method("playerDance", &S::playerDance)
        .method("moveCameraSection", [](S& self, const hx::Dynamic& sec) {
            // Null, the default, becomes an empty optional, so "no section given" stays distinct
            // from section 0; asInt is reached only for a value that is there. The explicit
            // std::optional<int> is needed because std::nullopt and a bare int have no common type
            // for the conditional operator.
            self.moveCameraSection(sec.isNull() ? std::nullopt : std::optional<int>(sec.asInt()));
        }, hx::arg("sec") = nullptr)
        .method("moveCamera", &S::moveCamera, hx::arg("isDad"))
        .method("tweenCamIn", &S::tweenCamIn)
        .method("onKeyPress", &S::onKeyPress, hx::arg("event"))
        .method("onKeyRelease", &S::onKeyRelease, hx::arg("event"))
        .staticMethod("getKeyFromEvent", &S::getKeyFromEvent, hx::arg("arr"), hx::arg("key"))
        .method("keyPressed", &S::keyPressed, hx::arg("key"))
        .method("keyReleased", &S::keyReleased, hx::arg("key"))
        .method("keysCheck", &S::keysCheck)
        .staticMethod("sortHitNotes", [](objects::Note& a, objects::Note& b) { return S::sortHitNotes(&a, &b); },
                      hx::arg("a"), hx::arg("b"))
        .method("goodNoteHit", &S::goodNoteHit, hx::arg("note"))
        .method("opponentNoteHit", &S::opponentNoteHit, hx::arg("note"))
        .method("noteMiss", &S::noteMiss, hx::arg("daNote"))
        .method("noteMissCommon", &S::noteMissCommon, hx::arg("direction"), hx::arg("note") = nullptr)
        .method("noteMissPress", &S::noteMissPress, hx::arg("direction") = 1)
        .method("strumPlayAnim", &S::strumPlayAnim, hx::arg("isDad"), hx::arg("id"), hx::arg("time"))
        .method("spawnNoteSplashOnNote", &S::spawnNoteSplashOnNote, hx::arg("note"))
        .method("spawnNoteSplash", &S::spawnNoteSplash, hx::arg("x"), hx::arg("y"), hx::arg("data"),
                hx::arg("note") = nullptr)
        .method("popUpScore", &S::popUpScore, hx::arg("note"))
        .method("cachePopUpScore", &S::cachePopUpScore)
        .method("RecalculateRating", &S::RecalculateRating, hx::arg("badHit") = false)
        .method("doScoreBop", &S::doScoreBop)
        .method("set_health", &S::set_health, hx::arg("value"))
        .method("reloadHealthBarColors", &S::reloadHealthBarColors)
        .method("triggerEvent", &S::triggerEvent, hx::arg("eventName"), hx::arg("value1"), hx::arg("value2"),
                hx::arg("strumTime"))
        .method("finishSong", &S::finishSong, hx::arg("ignoreNoteOffset") = false)
        .method("endSong", &S::endSong)
        .method("KillNotes", &S::KillNotes)
        .method("doDeathCheck", &S::doDeathCheck, hx::arg("skipHealthCheck") = false)
        .method("openPauseMenu", &S::openPauseMenu)
        .method("openChartEditor", &S::openChartEditor)
        .method("openCharacterEditor", &S::openCharacterEditor)
        .method("openSubState", &S::openSubState, hx::arg("SubState"))
        .method("closeSubState", &S::closeSubState)
        .method("loadAmongUs", &S::loadAmongUs, hx::arg("name"))
        .method("startDialogue", &S::startDialogue, hx::arg("dialogueFile"), hx::arg("song") = nullptr)
        .method("startNextDialogue", &S::startNextDialogue)
        .method("skipDialogue", &S::skipDialogue)
        .method("startVideo", &S::startVideo, hx::arg("name"))
        .method("checkVideoShit", &S::checkVideoShit);
}

} // namespace states
