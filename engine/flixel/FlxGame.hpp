#pragma once
// The game object: a display sprite that starts the engine when it is put on the stage (the
// first state's create runs before addChild returns), sits scaled and centred in the stage, and
// runs the frame loop: platform events, update with a variable (or fixed) time step, draw
// through the cameras, the display list on top, then a frame limiter that sleeps most of the
// wait and spins only its last moment.
#include "hx/Class.hpp"
#include "openfl/display/Sprite.hpp"

#include <chrono>
#include <memory>

namespace lime {
struct Event;
}

namespace openfl {
class OpenGLRenderer;
}

namespace flixel {

class FlxState;

class FlxGame : public openfl::Sprite {
    HX_CLASS(FlxGame, openfl::Sprite)
    // A width or height of 0 takes the stage's (the window's) once the game is on the stage.
    FlxGame(int gameWidth = 0, int gameHeight = 0, hx::Class* initialState = nullptr, int updateFramerate = 60,
            int drawFramerate = 60, bool skipSplash = false, bool startFullscreen = false);
    ~FlxGame() override;

    // The window's frame rate while it is unfocused and the game paused.
    int focusLostFramerate = 10;

    FlxState* get_state() const { return state_.get(); }
    // While the game is paused (unfocused with FlxG.autoPause) nothing updates or draws.
    bool get_paused() const;

    int get_updateFramerate() const { return updateFramerate_; }
    int set_updateFramerate(int value);
    int get_drawFramerate() const { return drawFramerate_; }
    int set_drawFramerate(int value);

    // Requests carried out at the start of the next engine step.
    void requestSwitch(hx::Ref<FlxState> next) { nextState_ = std::move(next); }
    void requestReset() { resetRequested_ = true; }

    // One whole frame: platform events (from SDL too when `pumpPlatform`), the engine step with
    // `elapsedMs`, the display list rendered into the window's back buffer. False once the
    // window was closed.
    bool frame(double elapsedMs, bool pumpPlatform = true);
    // Frames at the window's frame rate, presented, until the window is closed.
    void run();
    // Ends the game before the program's statics go, which the last state's objects would
    // still reach from their destructors: the state is destroyed and released, tweens and
    // timers end, the graphic cache empties and FlxG.game lets go of this game.
    void shutDown();
    // The frame limiter: returns at `deadline`, sleeping through most of the wait while the
    // platform's events are read as they arrive.
    static void waitUntil(std::chrono::steady_clock::time_point deadline);

    // One platform event: the input managers first, then the stage, then the engine.
    void handleEvent(const lime::Event& event);
    openfl::OpenGLRenderer& renderer();

    // The display list's per-frame call: runs the engine frame, then the children's.
    void enterFrame(int deltaTime) override;

protected:
    void setStage(openfl::Stage* stage) override;

private:
    void start();
    void onEnterFrame(double elapsedMs);
    void step();
    void update();
    void draw();
    void chooseFirstState();
    void switchState();
    void resetGame();
    // The game area scaled by one factor into the stage and centred.
    void fitToStage();
    void onResize(int width, int height);
    void onFocus();
    void onFocusLost();
    hx::Ref<FlxState> makeState(hx::Class* cls, bool transitionArgs) const;

    int gameWidth_;
    int gameHeight_;
    hx::Class* initialState_;
    int updateFramerate_;
    int drawFramerate_;
    bool skipSplash_;
    bool startFullscreen_;
    bool started_ = false;
    bool gameStarted_ = false; // the first state was created
    bool closed_ = false;
    bool lostFocus_ = false;
    bool resetRequested_ = false;
    double elapsedMs_ = 0;
    double pendingElapsedMs_ = -1; // set by frame() for the next enterFrame
    double accumulatorMs_ = 0;
    hx::Ref<FlxState> state_;
    hx::Ref<FlxState> nextState_;
    std::unique_ptr<openfl::OpenGLRenderer> renderer_;
};

} // namespace flixel
