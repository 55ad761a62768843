/*
 * Starts a game on a new stage, drives it by direct frame calls and undoes shared engine state
 * afterwards. Both constructors go through setUp, which empties the event queue and resets the
 * FlxG timing switches before the game is built and added to the display tree. Injected events
 * wait in the application's queue until a frame takes them. The destructor ends the state before
 * it detaches the cameras and the stage.
 */
#include "SceneHarness.hpp"

#include "../Headless.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/system/frontEnds/CameraFrontEnd.hpp"
#include "flixel/system/frontEnds/PluginFrontEnd.hpp"
#include "flixel/system/frontEnds/SignalFrontEnd.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "openfl/Lib.hpp"
#include "openfl/display/BitmapData.hpp"
#include "openfl/display/OpenGLRenderer.hpp"

#include <chrono>

namespace testing_engine {

void SceneHarness::setUp() {
    lime::Application& app = application();
    width_ = app.window().get_width();
    height_ = app.window().get_height();
    // Leftovers of earlier tests must not reach this game.
    lime::Event stale;
    while (app.events().poll(stale)) {
    }
    openfl::Lib::setStage(hx::make<openfl::Stage>(width_, height_));
    flixel::FlxG::fixedTimestep = false;
    flixel::FlxG::autoPause = true;
    flixel::FlxG::timeScale = 1;
    flixel::FlxG::animationTimeScale = 1;
}

SceneHarness::SceneHarness(hx::Class* initialState, bool skipSplash) {
    setUp();
    game_ = hx::make<flixel::FlxGame>(width_, height_, initialState, 60, 60, skipSplash, false);
    openfl::Lib::get_current()->addChild(game_);
}

// The delegated constructor starts the game with no initial state, and the switch to first is then
// only requested, so a frame must run before it is current.
SceneHarness::SceneHarness(hx::Ref<flixel::FlxState> first) : SceneHarness(nullptr) {
    game_->requestSwitch(std::move(first));
}

SceneHarness::~SceneHarness() {
    leave(game_->get_state());
    if (flixel::FlxG::cameras) flixel::FlxG::cameras->attach(nullptr);
    openfl::Lib::setStage(nullptr);
    // Another game may have taken this slot, so it is cleared only while it still points here.
    if (flixel::FlxG::game == game_) flixel::FlxG::game = nullptr;
    flixel::FlxG::fixedTimestep = true;
    if (heldAt_) lime::TimeSource::release();
}

void SceneHarness::leave(flixel::FlxState* state) {
    // Listeners hear of the switch before the old state is destroyed.
    if (flixel::FlxG::signals) flixel::FlxG::signals->preStateSwitch->dispatch();
    if (state) state->destroy();
    if (flixel::FlxG::plugins) flixel::FlxG::plugins->clearAll();
}

void SceneHarness::dropMusic() {
    if (!flixel::FlxG::sound || !flixel::FlxG::sound->music) return;
    flixel::FlxG::sound->music->stop();
    flixel::FlxG::sound->music = nullptr;
}

flixel::FlxState* SceneHarness::state() const {
    return game_->get_state();
}

void SceneHarness::run(int frames, double elapsed) {
    const auto step = std::chrono::duration_cast<lime::TimeSource::Clock::duration>(std::chrono::duration<double>(elapsed));
    for (int i = 0; i < frames; ++i) {
        // The clock moves before the frame, so code in that frame already sees its new time; two
        // frames of 0.5 s hold it at +0.5 s, then +1 s.
        if (heldAt_) lime::TimeSource::hold(*heldAt_ += step);
        // The frame call takes milliseconds: 0.25 s is passed as 250.
        game_->frame(elapsed * 1000.0, false);
    }
}

void SceneHarness::holdTime() {
    heldAt_ = lime::TimeSource::now();
    lime::TimeSource::hold(*heldAt_);
}

void SceneHarness::inject(const lime::Event& event) {
    application().events().push(event);
}

void SceneHarness::inject(lime::EventType type) {
    lime::Event event;
    event.type = type;
    inject(event);
}

uint32_t SceneHarness::pixel(int x, int y) {
    return readPixels(x, y, 1, 1)->getPixel32(0, 0);
}

hx::Ref<openfl::BitmapData> SceneHarness::readPixels(int x, int y, int width, int height) {
    return game_->renderer().readPixels(x, y, width, height);
}

} // namespace testing_engine
