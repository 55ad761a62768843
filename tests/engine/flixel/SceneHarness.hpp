#pragma once
// Runs the real game loop headless: a FlxGame on a fresh stage the size of the shared hidden
// window, stepped frame by frame with a fixed elapsed time (no real-time waits) and events
// injected into the platform queue. After a frame the picture is still in the back buffer, so
// a test can read pixels back. One harness at a time; it takes the game down when it goes.
#include "flixel/FlxGame.hpp"
#include "flixel/FlxState.hpp"
#include "lime/app/Event.hpp"
#include "lime/system/TimeSource.hpp"

#include <cstdint>
#include <optional>

namespace openfl {
class BitmapData;
}

namespace testing_engine {

class SceneHarness {
public:
    // The real start: `initialState` is built through the registry and created before the
    // constructor returns (with `skipSplash` false, the registered splash first).
    explicit SceneHarness(hx::Class* initialState, bool skipSplash = true);
    // A state the test built: it becomes current at the start of the first frame, and is
    // created and updated in that frame.
    explicit SceneHarness(hx::Ref<flixel::FlxState> first);
    SceneHarness(const SceneHarness&) = delete;
    SceneHarness& operator=(const SceneHarness&) = delete;
    ~SceneHarness();
    // For a fixture's tear-down: the music outlives the games a test opens in turn, as it
    // outlives state switches, but the next test starts in silence.
    static void dropMusic();
    // The state leaves as in a switch: its sounds, tweens and timers go with it.
    static void leave(flixel::FlxState* state);

    flixel::FlxGame& game() { return *game_; }
    flixel::FlxState* state() const;

    // `frames` frames of `elapsed` seconds each (the variable time step, maxElapsed applies).
    void run(int frames = 1, double elapsed = 1.0 / 60);
    // From here on the engine's time source is held and moves on by each frame's elapsed time:
    // sounds started from now keep the frames' pace, however long a frame takes to compute.
    // Released when the harness goes.
    void holdTime();
    // Into the platform queue: handled at the start of the next frame, before its update.
    void inject(const lime::Event& event);
    void inject(lime::EventType type);

    // The window's pixels as the last frame left them, top-left origin, ARGB.
    uint32_t pixel(int x, int y);
    hx::Ref<openfl::BitmapData> readPixels(int x, int y, int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

private:
    void setUp();

    int width_ = 0;
    int height_ = 0;
    hx::Ref<flixel::FlxGame> game_;
    std::optional<lime::TimeSource::Clock::time_point> heldAt_;
};

} // namespace testing_engine
