/*
 * Runs the death screen as a sequence driven by update: first death animation, camera move, loop
 * music, then retry or exit. resetVariables picks the character and sound names beforehand, and
 * create builds the scene from them. The flags moveCamera, startedDeath, playingDeathSound and
 * isEnding record which steps have happened, so that a per-frame check does not repeat them.
 * Delayed callbacks share alive_ and test it before acting, since the screen may be gone by then.
 */
#include "substates/GameOverSubstate.hpp"

#include "backend/Conductor.hpp"
#include "backend/Controls.hpp"
#include "backend/MusicBeatState.hpp"
#include "backend/Paths.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxObject.hpp"
#include "flixel/animation/FlxAnimation.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/math/FlxRandom.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/util/FlxTimer.hpp"
#include "hx/Array.hpp"
#include "hx/Bind.hpp"
#include "hx/StringTools.hpp"
#include "kavrolua/PlayStateLink.hpp"
#include "objects/Character.hpp"
#include "states/PlayState.hpp"
#include "substates/SongExit.hpp"

namespace substates {

using backend::Paths;
using flixel::FlxG;
using kavrolua::PlayStateLink;
using states::PlayState;

// resetVariables repeats these four defaults, so a changed default has to be edited in both
// places.
hx::String GameOverSubstate::characterName = "bf-dead";
hx::String GameOverSubstate::deathSoundName = "vdr_loss_sfx";
hx::String GameOverSubstate::loopSoundName = "gameOver";
hx::String GameOverSubstate::endSoundName = "gameOverEnd";
GameOverSubstate* GameOverSubstate::instance = nullptr;

namespace {

void callOnScripts(const char* name, std::vector<hx::Dynamic> args = {}) {
    PlayStateLink::callOnScripts(name, std::move(args));
}

// A missing or short list reads as 0, so a character without offsets is simply not shifted.
double arrayAt(const hx::Ref<hx::Array>& list, int index) {
    return list && list->get_length() > index ? list->get(index).asFloat() : 0;
}

// The chart's value when it is there and not blank, else the default.
void takeChartValue(hx::String& target, const char* field) {
    const hx::Dynamic value = PlayState::chartField(field);
    // Trimming serves only the blank test; the stored name keeps its spaces.
    if (value.isString() && !hx::StringTools::trim(value.asString()).empty()) target = value.asString();
}

} // namespace

GameOverSubstate::GameOverSubstate() = default;

// Callbacks own a share of the flag, so it outlives this object and can still be read after the
// screen is freed.
GameOverSubstate::~GameOverSubstate() {
    *alive_ = false;
}

// Defaults are restored first so that names from one chart do not carry over to the next. Call it
// before create, which reads the character and death sound; the loop and end names are read later,
// when their music starts.
void GameOverSubstate::resetVariables() {
    characterName = "bf-dead";
    deathSoundName = "vdr_loss_sfx";
    loopSoundName = "gameOver";
    endSoundName = "gameOverEnd";
    if (!PlayState::SONG) return;
    takeChartValue(characterName, "gameOverChar");
    takeChartValue(deathSoundName, "gameOverSound");
    takeChartValue(loopSoundName, "gameOverLoop");
    takeChartValue(endSoundName, "gameOverEnd");
}

void GameOverSubstate::create() {
    instance = this;
    backend::Conductor::songPosition = 0;

    auto live = hx::Ref<objects::Character>(PlayStateLink::get("boyfriend").as<objects::Character>());
    hx::Ref<flixel::FlxPoint> screen = live ? live->getScreenPosition() : hx::make<flixel::FlxPoint>(0, 0);
    boyfriend = hx::make<objects::Character>(screen->x, screen->y, characterName, true);
    // Starting from x 500, a dead offset of 5 and a live offset of 20 give 485.
    if (live) {
        // The dead character's file offset replaces the live one's.
        boyfriend->set_x(boyfriend->x + arrayAt(boyfriend->positionArray, 0) - arrayAt(live->positionArray, 0));
        boyfriend->set_y(boyfriend->y + arrayAt(boyfriend->positionArray, 1) - arrayAt(live->positionArray, 1));
    }
    add(boyfriend);

    FlxG::sound->play(hx::Dynamic(Paths::sound(deathSoundName)));
    // The dead character was placed at the live one's screen position, which matches world
    // position only with no scroll. The target is dropped too, or the camera would scroll back to
    // it.
    FlxG::camera->scroll->set(0, 0);
    FlxG::camera->target = nullptr;
    boyfriend->playAnim("firstDeath");

    camFollow = hx::make<flixel::FlxObject>(0, 0, 1, 1);
    hx::Ref<flixel::FlxPoint> mid = boyfriend->getGraphicMidpoint();
    camFollow->setPosition(mid->x + arrayAt(boyfriend->cameraPosition, 0),
                           mid->y + arrayAt(boyfriend->cameraPosition, 1));
    add(camFollow);

    // Set before onGameOverStart, so scripts already see inGameOver as true in that callback.
    if (PlayState::instance) {
        const hx::Dynamic inGameOver[] = {hx::Dynamic(hx::String("inGameOver")), hx::Dynamic(true)};
        PlayStateLink::call("setOnScripts", inGameOver);
    }
    callOnScripts("onGameOverStart");
    backend::MusicBeatSubstate::create();
}

void GameOverSubstate::update(double elapsed) {
    backend::MusicBeatSubstate::update(elapsed);
    callOnScripts("onUpdate", {elapsed});

    backend::Controls& controls = *get_controls();
    if (controls.get_ACCEPT()) endBullshit();
    // Scripts receive false here and true from endBullshit, which lets them tell leaving from
    // retrying.
    if (controls.get_BACK()) {
        if (FlxG::sound->music) FlxG::sound->music->stop();
        SongExit::toMenu();
        callOnScripts("onGameOverConfirm", {false});
    }
    updateDeathAnimation();
    // While no music plays, the song position keeps its last value.
    if (FlxG::sound->music && FlxG::sound->music->get_playing())
        backend::Conductor::songPosition = FlxG::sound->music->get_time();
    callOnScripts("onUpdatePost", {elapsed});
}

void GameOverSubstate::updateDeathAnimation() {
    // Read afresh each time, because playAnim can change the current animation between the checks
    // below.
    auto current = [this] { return boyfriend->animation->get_curAnim(); };
    if (!current()) return;
    // The loop takes over the frame after the first death ends.
    if (current()->name == "firstDeath" && current()->finished && startedDeath) boyfriend->playAnim("deathLoop");
    if (!current() || current()->name != "firstDeath") return;
    // Frames count from 0. Using >= still catches the moment when a slow update skips frame 12,
    // and moveCamera keeps follow to one call.
    if (current()->get_curFrame() >= 12 && !moveCamera) {
        FlxG::camera->follow(camFollow, flixel::FlxCameraFollowStyle::LOCKON, 0.6);
        moveCamera = true;
    }
    if (!current()->finished || playingDeathSound) return;
    // Set on the frame firstDeath ends; the check near the top switches to deathLoop on the next
    // update.
    startedDeath = true;
    const hx::Dynamic stage = PlayState::chartField("stage");
    if (stage.isString() && stage.asString() == VOICE_LINE_STAGE)
        startVoiceLine();
    else
        coolStartDeath();
}

void GameOverSubstate::startVoiceLine() {
    playingDeathSound = true;
    coolStartDeath(0.2);
    // FlxRandom includes both bounds, so a draw of 7 plays "captainGameover/captainGameover-7".
    const int line = FlxG::random->int_(1, VOICE_LINES);
    const hx::String key =
        hx::String(VOICE_LINE_FOLDER) + "/" + VOICE_LINE_FOLDER + "-" + hx::String(std::to_string(line));
    FlxG::sound->play(hx::Dynamic(Paths::sound(key)), 1, false, nullptr, true, [this, alive = alive_] {
        // The flag must be tested first, since isEnding is read through a screen that may no
        // longer exist. A retry already under way keeps the stopped loop from being started again.
        if (!*alive || isEnding || !FlxG::sound->music) return;
        flixel::FlxSound& music = *FlxG::sound->music;
        if (!music.get_playing()) music.play();
        // Volumes stop at 1: the loop is at full volume almost at once.
        music.fadeIn(0.2, 1, 4);
    });
}

// playMusic fills FlxG::sound->music, the track that update follows and endBullshit stops.
void GameOverSubstate::coolStartDeath(double volume) {
    FlxG::sound->playMusic(hx::Dynamic(Paths::music(loopSoundName)), volume);
}

// The reset comes about 2.7 seconds after ACCEPT: a 0.7 second wait, then a 2 second fade. Further
// presses meanwhile return at once.
void GameOverSubstate::endBullshit() {
    if (isEnding) return;
    isEnding = true;
    boyfriend->playAnim("deathConfirm", true);
    if (FlxG::sound->music) FlxG::sound->music->stop();
    FlxG::sound->play(hx::Dynamic(Paths::music(endSoundName)));
    // Only the flag is captured, not this, and it is tested after both the wait and the fade
    // because the screen can close during either.
    hx::make<flixel::FlxTimer>()->start(0.7, [alive = alive_](flixel::FlxTimer*) {
        if (!*alive) return;
        FlxG::camera->fade(flixel::FlxColor::BLACK, 2, false, [alive] {
            if (*alive) backend::MusicBeatState::resetState();
        });
    });
    callOnScripts("onGameOverConfirm", {true});
}

void GameOverSubstate::destroy() {
    *alive_ = false;
    // Another screen may have set instance in its own create; that pointer is left alone.
    if (instance == this) instance = nullptr;
    backend::MusicBeatSubstate::destroy();
}

// The volume default is given again because a C++ default argument is not carried by a method
// pointer.
HX_REGISTER {
    using S = GameOverSubstate;
    hx::bind<S>("substates.GameOverSubstate")
        .extends<backend::MusicBeatSubstate>()
        .var("boyfriend", &S::boyfriend)
        .var("camFollow", &S::camFollow)
        .var("moveCamera", &S::moveCamera)
        .var("playingDeathSound", &S::playingDeathSound)
        .var("stageSuffix", &S::stageSuffix)
        .var("charX", &S::charX)
        .var("charY", &S::charY)
        .var("startedDeath", &S::startedDeath)
        .var("isEnding", &S::isEnding)
        .staticVar("characterName", &S::characterName)
        .staticVar("deathSoundName", &S::deathSoundName)
        .staticVar("loopSoundName", &S::loopSoundName)
        .staticVar("endSoundName", &S::endSoundName)
        .staticVar("instance", &S::instance)
        .staticMethod("resetVariables", &S::resetVariables)
        .method("create", &S::create)
        .method("update", &S::update, hx::arg("elapsed"))
        .method("destroy", &S::destroy)
        .method("coolStartDeath", &S::coolStartDeath, hx::arg("volume") = 1.0)
        .method("endBullshit", &S::endBullshit)
        .constructor<>();
}

} // namespace substates
