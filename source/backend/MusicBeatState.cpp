/*
 * Drives a screen's frame and the change to another screen. An update brings the song counters up
 * to date, then runs the attached stages, then the base state; a step can lead on to a beat, and
 * stages receive the new counters just before their own hook. A switch has two halves:
 * startTransition opens a fade on the current state and leaves the real switch in a static
 * callback, and create opens the opposite fade on arrival. The flags skipNextTransIn, for leaving,
 * and skipNextTransOut, for arriving, are cleared after one use.
 */
#include "backend/MusicBeatState.hpp"

#include "backend/BaseStage.hpp"
#include "backend/BeatMembers.hpp"
#include "backend/Controls.hpp"
#include "backend/CustomFadeTransition.hpp"
#include "backend/KavroCamera.hpp"
#include "backend/Mods.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/system/frontEnds/CameraFrontEnd.hpp"
#include "flixel/util/FlxSave.hpp"
#include "hx/Anon.hpp"
#include "hx/Bind.hpp"

namespace backend {

using flixel::FlxG;
using flixel::FlxTransitionableState;

double MusicBeatState::timePassedOnState = 0;

namespace {

constexpr double fadeDuration = 0.6;

} // namespace

// The list exists from construction on, so stagesFunc can walk it without a null test.
MusicBeatState::MusicBeatState(hx::Dynamic transIn, hx::Dynamic transOut)
    : FlxUIState(std::move(transIn), std::move(transOut)), stages(hx::make<hx::Array>()) {}

void MusicBeatState::create() {
    // Read up front, so nothing that runs in the base create can alter the decision.
    const bool skipFadeIn = FlxTransitionableState::skipNextTransOut;
    // Makes the next parseList on the new screen scan the mod folders again.
    Mods::updatedOnState = false;
    // A subclass may have set up the camera before calling this; a second reset would replace that
    // one.
    if (!_kavroCameraInitialized) initKavroCamera();
    FlxUIState::create();
    if (!skipFadeIn) openSubState(hx::make<CustomFadeTransition>(fadeDuration, true));
    FlxTransitionableState::skipNextTransOut = false;
    timePassedOnState = 0;
}

hx::Ref<KavroCamera> MusicBeatState::initKavroCamera() {
    auto camera = hx::make<KavroCamera>();
    FlxG::cameras->reset(camera);
    FlxG::cameras->setDefaultDrawTarget(camera, true);
    _kavroCameraInitialized = true;
    return camera;
}

void MusicBeatState::update(double elapsed) {
    timePassedOnState += elapsed;
    trackClock(*this);
    // Only the save data in memory is changed here; nothing is flushed to disk.
    if (FlxG::save && FlxG::save->data) FlxG::save->data->set("fullscreen", hx::Dynamic(FlxG::get_fullscreen()));
    stagesFunc([elapsed](flixel::FlxBasic& stage) { stage.update(elapsed); });
    FlxUIState::update(elapsed);
}

void MusicBeatState::updateSection() {
    // sectionHit is virtual, so the callback reaches a subclass's override.
    advanceSections([this] { sectionHit(); });
}

void MusicBeatState::rollbackSection() {
    recountSections([this] { sectionHit(); });
}

// Stages hear the counters first, then the hook; anything else in the list only updates.
void MusicBeatState::stepHit() {
    stagesFunc([this](flixel::FlxBasic& stage) {
        if (auto* code = dynamic_cast<BaseStage*>(&stage)) {
            // Only the step counters are passed on here. At step 4 a stage's stepHit still sees
            // its previous curBeat, because beatHit sets that afterwards.
            code->curStep = curStep;
            code->curDecStep = curDecStep;
            code->stepHit();
        }
    });
    // Steps 0, 4, 8 and so on are beats. A subclass that overrides stepHit without calling this
    // one loses both the forwarding to stages and the beats.
    if (curStep % 4 == 0) beatHit();
}

void MusicBeatState::beatHit() {
    stagesFunc([this](flixel::FlxBasic& stage) {
        if (auto* code = dynamic_cast<BaseStage*>(&stage)) {
            code->curBeat = curBeat;
            code->curDecBeat = curDecBeat;
            code->beatHit();
        }
    });
}

void MusicBeatState::sectionHit() {
    stagesFunc([this](flixel::FlxBasic& stage) {
        if (auto* code = dynamic_cast<BaseStage*>(&stage)) {
            code->curSection = curSection;
            code->sectionHit();
        }
    });
}

hx::Ref<Controls> MusicBeatState::get_controls() const {
    return Controls::instance;
}

void MusicBeatState::switchState(hx::Ref<flixel::FlxState> nextState) {
    flixel::FlxState* current = FlxG::get_state();
    if (!nextState) nextState = current;
    if (nextState.get() == current) {
        resetState();
        // Leaves early because resetState reads and clears skipNextTransIn itself.
        return;
    }
    if (FlxTransitionableState::skipNextTransIn) FlxG::switchState(nextState);
    else startTransition(nextState);
    FlxTransitionableState::skipNextTransIn = false;
}

void MusicBeatState::resetState() {
    if (FlxTransitionableState::skipNextTransIn) FlxG::resetState();
    else startTransition();
    FlxTransitionableState::skipNextTransIn = false;
}

void MusicBeatState::startTransition(hx::Ref<flixel::FlxState> nextState) {
    flixel::FlxState* current = FlxG::get_state();
    if (!nextState) nextState = current;
    if (current) current->openSubState(hx::make<CustomFadeTransition>(fadeDuration, false));
    // The callback is a single static slot: a second call before it has run replaces the first
    // target. The other branch captures the reference by value, so it does not depend on the
    // caller's variable.
    if (nextState.get() == current) CustomFadeTransition::finishCallback = [] { FlxG::resetState(); };
    else CustomFadeTransition::finishCallback = [nextState] { FlxG::switchState(nextState); };
}

MusicBeatState* MusicBeatState::getState() {
    return hx::cast<MusicBeatState>(FlxG::get_state());
}

HX_REGISTER {
    using S = MusicBeatState;
    auto binder = hx::bind<S>("backend.MusicBeatState");
    bindBeatMembers<S>(binder.extends<flixel::FlxUIState>())
        .var("_kavroCameraInitialized", &S::_kavroCameraInitialized)
        .var("stages", &S::stages)
        .staticVar("timePassedOnState", &S::timePassedOnState)
        .method("create", &S::create)
        .method(
            "stagesFunc",
            [](S& self, const std::function<void(hx::Dynamic)>& f) {
                // An empty std::function throws when called, so a null argument is ignored
                // instead.
                if (f) self.stagesFunc([&f](flixel::FlxBasic& stage) { f(hx::Dynamic(&stage)); });
            },
            hx::arg("func"))
        .method("initKavroCamera", &S::initKavroCamera)
        .method("get_controls", &S::get_controls)
        .staticMethod("switchState", &S::switchState, hx::arg("nextState") = nullptr)
        .staticMethod("resetState", &S::resetState)
        .staticMethod("startTransition", &S::startTransition, hx::arg("nextState") = nullptr)
        .staticMethod("getState", &S::getState)
        .constructor<hx::Dynamic, hx::Dynamic>(hx::arg("transIn") = nullptr, hx::arg("transOut") = nullptr);
}

} // namespace backend
