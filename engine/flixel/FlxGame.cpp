/*
 * Runs the game loop and owns the current state. Each pass of run calls frame, which handles
 * events and then has the stage call back into enterFrame; from there the engine steps zero or
 * more times and draws once, before the stage renders. State switches and resets are only noted
 * when requested and are carried out at the start of a step, so a state is not destroyed in the
 * middle of its own update. The focus flag together with FlxG.autoPause stops both stepping and
 * drawing.
 */
#include "flixel/FlxGame.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/FlxSubState.hpp"
#include "flixel/addons/ui/UIInput.hpp"
#include "flixel/input/gamepad/FlxGamepadManager.hpp"
#include "flixel/input/keyboard/FlxKeyboard.hpp"
#include "flixel/input/mouse/FlxMouse.hpp"
#include "flixel/system/frontEnds/BitmapFrontEnd.hpp"
#include "flixel/system/frontEnds/CameraFrontEnd.hpp"
#include "flixel/system/frontEnds/InputFrontEnd.hpp"
#include "flixel/system/frontEnds/LogFrontEnd.hpp"
#include "flixel/system/frontEnds/PluginFrontEnd.hpp"
#include "flixel/system/frontEnds/SignalFrontEnd.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/util/FlxSave.hpp"
#include "hx/Bind.hpp"
#include "hx/Type.hpp"
#include "lime/app/Application.hpp"
#include "lime/system/Heap.hpp"
#include "lime/system/System.hpp"
#include "openfl/display/OpenGLRenderer.hpp"
#include "openfl/display/Stage.hpp"
#include "openfl/display/Viewport.hpp"
#include "openfl/net/FileReference.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace flixel {

namespace {

// Looked up by name at run time, so a program without this class simply starts with its initial
// state.
constexpr const char* splashClassName = "flixel.system.FlxSplash";

// Null when no application is running; callers test it, so the engine also works without a window.
lime::Window* window() {
    lime::Application* app = lime::Application::current();
    return app ? &app->window() : nullptr;
}

} // namespace

FlxGame::FlxGame(int gameWidth, int gameHeight, hx::Class* initialState, int updateFramerate, int drawFramerate,
                 bool skipSplash, bool startFullscreen)
    : gameWidth_(gameWidth), gameHeight_(gameHeight),
      initialState_(initialState ? initialState : hx::classOf<FlxState>()), updateFramerate_(updateFramerate),
      drawFramerate_(std::abs(drawFramerate)), skipSplash_(skipSplash), startFullscreen_(startFullscreen) {
    // The engine's globals describe this game from here on, before it reaches the stage.
    FlxG::game = this;
    // Either may still be 0 here; start writes them again once the stage size is known.
    FlxG::width = gameWidth_;
    FlxG::height = gameHeight_;
    // The engine's own input managers; adding one twice keeps it once.
    FlxG::inputs->add(FlxG::keys.get());
    FlxG::inputs->add(FlxG::mouse.get());
    FlxG::inputs->add(FlxG::gamepads.get());
    // After the keyboard, so a key a text field takes still reads as pressed.
    FlxG::inputs->add(&UIInput::get());
    // Volume hot keys and focus pausing work from the first frame, not from the first sound.
    FlxG::sound->hook();
}

FlxGame::~FlxGame() = default;

bool FlxGame::get_paused() const {
    return lostFocus_ && FlxG::autoPause;
}

int FlxGame::set_updateFramerate(int value) {
    // Only a warning: the value is stored all the same.
    if (value < drawFramerate_) FlxG::log->warn("The update frame rate should not be below the draw frame rate.");
    return updateFramerate_ = value;
}

int FlxGame::set_drawFramerate(int value) {
    if (value > updateFramerate_) FlxG::log->warn("The draw frame rate should not be above the update frame rate.");
    drawFramerate_ = std::abs(value);
    // While paused the window keeps its reduced rate, and before the start there is nothing to
    // set; onFocus and start apply the stored rate later.
    if (lime::Window* w = window(); w && started_ && !get_paused()) w->set_frameRate(drawFramerate_);
    return drawFramerate_;
}

void FlxGame::setStage(openfl::Stage* stage) {
    // The base call comes first because start reads the stage back through get_stage. The started_
    // flag keeps a second placement on a stage from starting the game again.
    openfl::Sprite::setStage(stage);
    if (stage && !started_) start();
}

// The order matters: the size is settled before fitToStage reads it from FlxG, and the cameras are
// attached before switchState runs the first state's create, which may already use them.
void FlxGame::start() {
    started_ = true;
    openfl::Stage* stage = get_stage();
    if (gameWidth_ <= 0) gameWidth_ = stage->get_stageWidth();
    if (gameHeight_ <= 0) gameHeight_ = stage->get_stageHeight();
    FlxG::width = gameWidth_;
    FlxG::height = gameHeight_;
    fitToStage();
    if (FlxG::cameras) FlxG::cameras->attach(this);
    if (lime::Window* w = window()) w->set_frameRate(drawFramerate_);
    if (startFullscreen_) FlxG::set_fullscreen(true);
    chooseFirstState();
    switchState();
}

// Gives null after logging when the class cannot be built as a FlxState. switchState then finds
// nothing pending and keeps the current state.
hx::Ref<FlxState> FlxGame::makeState(hx::Class* cls, bool transitionArgs) const {
    const hx::Dynamic none[] = {hx::Dynamic(), hx::Dynamic()};
    hx::Dynamic made = hx::Type::createInstance(cls, hx::Args(none, transitionArgs ? 2 : 0));
    hx::Ref<FlxState> state(made.as<FlxState>());
    if (!state)
        FlxG::log->error(std::string("FlxGame: cannot build the state ").append(hx::Type::getClassName(cls).str()));
    return state;
}

void FlxGame::chooseFirstState() {
    // The game's own splash runs once per process; FlxSplash.nextState set means it already did.
    hx::Class* splash = skipSplash_ ? nullptr : hx::Class::resolve(splashClassName);
    if (splash && splash->getField("nextState", true).isNull()) {
        splash->setField("nextState", hx::Dynamic(initialState_), true);
        // The splash is built with two null arguments, the initial state with none.
        nextState_ = makeState(splash, true);
    } else {
        nextState_ = makeState(initialState_, false);
    }
}

void FlxGame::resetGame() {
    FlxG::signals->preGameReset->dispatch();
    FlxG::timeScale = 1;
    FlxG::elapsed = 0;
    accumulatorMs_ = 0;
    // Overwrites any switch still pending, so a reset wins over a switch requested in the same
    // frame.
    chooseFirstState();
    switchState();
    FlxG::signals->postGameReset->dispatch();
}

void FlxGame::switchState() {
    // The request is taken out before anything else runs, so a switch requested from the new
    // state's create stays pending for the next step.
    hx::Ref<FlxState> next = std::move(nextState_);
    if (!next) return;
    if (FlxG::cameras) FlxG::cameras->reset();
    if (FlxG::inputs->resetOnStateSwitch) FlxG::inputs->reset();
    FlxG::signals->preStateSwitch->dispatch();
    // This reference ends with the if statement, before the graphic cache is cleared, so it no
    // longer keeps the old state and its graphics alive by then.
    if (hx::Ref<FlxState> old = std::move(state_)) old->destroy();
    // Tweens and timers the old state (or its destroy) started end with it.
    FlxG::plugins->clearAll();
    if (FlxG::bitmap) FlxG::bitmap->clearCache();
    // Set before create runs, so FlxG.state already gives the new state inside it.
    state_ = std::move(next);
    // Read before the flag changes; the two game-start signals are sent for the first state only,
    // not after later switches or resets.
    const bool firstState = !gameStarted_;
    gameStarted_ = true;
    if (firstState) FlxG::signals->preGameStart->dispatch();
    FlxG::signals->preStateCreate->dispatch(state_.get());
    state_->create();
    if (firstState) FlxG::signals->postGameStart->dispatch();
    FlxG::signals->postStateSwitch->dispatch();
    // The old state's memory and the new one's loading leftovers go back to the system.
    lime::Heap::releaseFree();
}

void FlxGame::enterFrame(int deltaTime) {
    // The stage passes whole milliseconds, so 16.67 would arrive as 16 and the game would run
    // slow. The exact value left by frame is preferred; a negative one means enterFrame was called
    // some other way.
    onEnterFrame(pendingElapsedMs_ >= 0 ? pendingElapsedMs_ : deltaTime);
    openfl::Sprite::enterFrame(deltaTime);
}

void FlxGame::onEnterFrame(double elapsedMs) {
    if (get_paused()) return;
    if (FlxG::fixedTimestep) {
        const double stepMs = 1000.0 / std::max(1, updateFramerate_);
        // Caps the catch-up after a slow frame. With updates at 120 and draws at 60 a step is 8.33
        // ms and the cap 32.33 ms, so at most three steps run. The outer max matters when updates
        // are slower than draws: at 20 and 60 a step takes 50 ms, which a cap of 32.33 would never
        // let build up.
        const double maxAccumulation = std::max(stepMs, 2000.0 / std::max(1, drawFramerate_) - 1);
        accumulatorMs_ = std::min(accumulatorMs_ + elapsedMs, maxAccumulation);
        while (accumulatorMs_ >= stepMs) {
            elapsedMs_ = stepMs;
            step();
            accumulatorMs_ -= stepMs;
        }
    } else {
        elapsedMs_ = elapsedMs;
        step();
    }
    // Draws even when too little time had gathered for a step.
    draw();
}

void FlxGame::step() {
    if (resetRequested_) {
        resetRequested_ = false;
        resetGame();
    }
    update();
}

void FlxGame::update() {
    // Switches requested during the last frame happen here, at the frame boundary.
    if (nextState_) switchState();
    // An inactive state stops the whole step, input managers, plugins and cameras included.
    if (!state_ || !state_->active || !state_->exists) return;
    // The cap is scaled too, so it limits real time. With maxElapsed 0.1, a 250 ms frame gives 0.1
    // at time scale 1 and 0.05 at 0.5.
    FlxG::elapsed = std::min(FlxG::timeScale * elapsedMs_ / 1000.0, FlxG::maxElapsed * FlxG::timeScale);
    FlxG::signals->preUpdate->dispatch();
    // Input is refreshed before the state reads it, and cameras update after the state so they
    // work with the positions it has just set.
    FlxG::inputs->update();
    FlxG::plugins->update(FlxG::elapsed);
    // Keeps the state alive through the call even if something it runs releases state_.
    hx::Ref<FlxState> state = state_;
    state->tryUpdate(FlxG::elapsed);
    if (FlxG::cameras) FlxG::cameras->update(FlxG::elapsed);
    FlxG::signals->postUpdate->dispatch();
}

void FlxGame::draw() {
    if (!state_ || !state_->visible || !state_->exists) return;
    FlxG::signals->preDraw->dispatch();
    if (FlxG::cameras) FlxG::cameras->lock();
    FlxG::plugins->draw();
    hx::Ref<FlxState> state = state_;
    state->draw();
    if (FlxG::cameras) {
        FlxG::cameras->render();
        FlxG::cameras->unlock();
    }
    FlxG::signals->postDraw->dispatch();
}

void FlxGame::fitToStage() {
    if (openfl::Stage* stage = get_stage())
        openfl::Viewport::fit(stage->get_stageWidth(), stage->get_stageHeight(), FlxG::width, FlxG::height)
            .applyTo(*this);
}

void FlxGame::onResize(int width, int height) {
    fitToStage();
    // Goes from the main state down through its nested substates, so each open one hears of the
    // new size.
    for (FlxState* s = state_.get(); s; s = s->get_subState().get())
        s->onResize(width, height);
    FlxG::signals->gameResized->dispatch(width, height);
}

void FlxGame::onFocusLost() {
    // Set first, so handlers called below already see the game as paused when autoPause is on.
    // With autoPause off the window keeps its rate.
    lostFocus_ = true;
    FlxG::inputs->onFocusLost();
    if (lime::Window* w = window(); w && FlxG::autoPause) w->set_frameRate(focusLostFramerate);
    FlxG::signals->focusLost->dispatch();
    if (state_) state_->onFocusLost();
}

void FlxGame::onFocus() {
    lostFocus_ = false;
    FlxG::inputs->onFocus();
    if (lime::Window* w = window()) w->set_frameRate(drawFramerate_);
    FlxG::signals->focusGained->dispatch();
    if (state_) state_->onFocus();
}

void FlxGame::handleEvent(const lime::Event& event) {
    FlxG::inputs->handleEvent(event);
    openfl::Stage* stage = get_stage();
    if (stage) stage->handleEvent(event);
    switch (event.type) {
    case lime::EventType::WindowResize:
        // The stage has already handled the event above, so its size is the new one; the event's
        // own numbers serve only when there is no stage.
        onResize(stage ? stage->get_stageWidth() : event.x, stage ? stage->get_stageHeight() : event.y);
        break;
    case lime::EventType::FocusLost:
        // The flag test makes repeated focus events count once.
        if (!lostFocus_) onFocusLost();
        break;
    case lime::EventType::FocusGained:
        if (lostFocus_) onFocus();
        break;
    case lime::EventType::WindowClose:
    case lime::EventType::Quit:
        // A window close followed by a quit still announces the closing once. The loop ends when
        // frame reports closed_, after finishing its pass.
        if (!closed_) FlxG::signals->preGameClose->dispatch();
        closed_ = true;
        break;
    default:
        break;
    }
}

openfl::OpenGLRenderer& FlxGame::renderer() {
    if (!renderer_) renderer_ = std::make_unique<openfl::OpenGLRenderer>();
    return *renderer_;
}

bool FlxGame::frame(double elapsedMs, bool pumpPlatform) {
    if (lime::Application* app = lime::Application::current()) {
        // With pumpPlatform false only events already queued are handled. Either way they come
        // before the engine step, so it sees this frame's input.
        if (pumpPlatform) app->events().pump();
        lime::Event event;
        while (app->events().poll(event))
            handleEvent(event);
    }
    // Dialog answers arrive from worker threads; scripts see them here, on the main thread.
    openfl::FileReference::pump();
    if (openfl::Stage* stage = get_stage()) {
        pendingElapsedMs_ = elapsedMs;
        stage->enterFrame(static_cast<int>(elapsedMs));
        pendingElapsedMs_ = -1;
        stage->renderFrame(renderer());
    }
    return !closed_;
}

void FlxGame::run() {
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    for (;;) {
        const Clock::time_point start = Clock::now();
        // Measured from one frame start to the next, so the wait and the buffer swap are included;
        // the first frame gets almost nothing.
        const double elapsedMs = std::chrono::duration<double, std::milli>(start - last).count();
        last = start;
        if (!frame(elapsedMs)) {
            // Every bound slot is written when the game closes, flushed earlier or not.
            FlxSave::flushAll();
            break;
        }
        lime::Window* w = window();
        // Without a window nothing is presented and the loop runs without a limit.
        if (!w) continue;
        w->swapBuffers();
        // The rate is read each time, so focus changes take effect at once: 60 allows 16.67 ms, 10
        // allows 100 ms. The deadline counts from the frame's start, so 5 ms of work at 60 leaves
        // about 11.67 ms to wait.
        const auto budget = std::chrono::duration<double, std::milli>(1000.0 / std::max(1, w->get_frameRate()));
        waitUntil(start + std::chrono::duration_cast<Clock::duration>(budget));
    }
}

void FlxGame::shutDown() {
    hx::Ref<FlxGame> keep(this); // FlxG.game may hold the last reference
    nextState_ = nullptr;
    if (hx::Ref<FlxState> last = std::move(state_)) last->destroy();
    // Comes after destroy, so tweens and timers started there are cleared as well.
    FlxG::plugins->clearAll();
    if (FlxG::bitmap) FlxG::bitmap->reset();
    if (FlxG::game.get() == this) FlxG::game = nullptr;
}

void FlxGame::waitUntil(std::chrono::steady_clock::time_point deadline) {
    using Clock = std::chrono::steady_clock;
    using namespace std::chrono_literals;
    // The platform sleeps read input as it arrives, so a key pressed during the wait is stamped
    // when it went down, not when the next frame starts.
    lime::Application* app = lime::Application::current();
    const auto sleepUntil = [app](Clock::time_point until) {
        if (app)
            app->events().sleepUntil(until);
        else
            std::this_thread::sleep_until(until);
    };
    // One long sleep can overshoot by a millisecond, so it ends that much early; short naps,
    // which overshoot by tens of microseconds, cover most of the rest; only the last moment
    // spins, where no sleep is precise enough.
    constexpr std::chrono::microseconds margin = 1ms, spin = 150us, nap = 200us;
    if (Clock::now() < deadline - margin) sleepUntil(deadline - margin);
    // The time left is measured again after each nap, so overshoot does not add up. From 1000 us,
    // exact naps would leave 800, 600, 400, 200 and then 150, where the spin takes over. A
    // deadline already past skips every stage.
    for (auto left = deadline - Clock::now(); left > spin; left = deadline - Clock::now())
        sleepUntil(Clock::now() + std::min<Clock::duration>(left - spin, nap));
    while (Clock::now() < deadline) {
    }
}

// The defaults for scripts are written out separately from the header's, so a change to one has to
// be made in the other. Neither the loop nor shutDown is bound here.
HX_REGISTER {
    hx::bind<FlxGame>("flixel.FlxGame")
        .extends<openfl::Sprite>()
        .var("focusLostFramerate", &FlxGame::focusLostFramerate)
        .constructor<int, int, hx::Class*, int, int, bool, bool>(
            hx::arg("gameWidth") = 0, hx::arg("gameHeight") = 0, hx::arg("initialState") = nullptr,
            hx::arg("updateFramerate") = 60, hx::arg("drawFramerate") = 60, hx::arg("skipSplash") = false,
            hx::arg("startFullscreen") = false);
}

} // namespace flixel
