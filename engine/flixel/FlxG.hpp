#pragma once
// The engine's global entry: game size and timing, the current state, state switches and the
// front ends. Each front end's owner defines its static in that front end's own .cpp.
#include "hx/Class.hpp"
#include "hx/String.hpp"

#include <cstdint>

namespace flixel {

class BitmapFrontEnd;
class CameraFrontEnd;
class FlxBasic;
class FlxCamera;
class FlxGame;
class FlxGamepadManager;
class FlxKeyboard;
class FlxMouse;
class FlxRandom;
class FlxRect;
class FlxSave;
class FlxState;
class InputFrontEnd;
class LogFrontEnd;
class PluginFrontEnd;
class SignalFrontEnd;
class SoundFrontEnd;

class FlxG {
public:
    // The logical game size (set by FlxGame).
    static int width;
    static int height;
    // The elapsed seconds of the current frame, as the states' update receives it.
    static double elapsed;
    // The largest step a frame may take, in seconds.
    static double maxElapsed;
    static double timeScale;
    static double animationTimeScale;
    // With a fixed time step every frame advances by 1 / updateFramerate.
    static bool fixedTimestep;
    // While true, the game pauses when the window loses focus.
    static bool autoPause;
    // Stored only: nothing collides.
    static hx::Ref<FlxRect> worldBounds;
    static hx::Ref<FlxGame> game;

    static FlxState* get_state();
    // A request: carried out at the next frame boundary (the rest of this frame still runs).
    static void switchState(hx::Ref<FlxState> nextState);
    // Switches to a new instance of the current state's class, built with no arguments.
    static void resetState();
    // Back to the game's initial state, as at start-up (without the splash).
    static void resetGame();

    // The update rate is never below the draw rate: raise the update rate first, lower the
    // draw rate first.
    static int get_updateFramerate();
    static int set_updateFramerate(int value);
    static int get_drawFramerate();
    static int set_drawFramerate(int value);

    static bool get_fullscreen();
    static bool set_fullscreen(bool value);

    // Opens the URL in the desktop's browser; `target` is accepted for compatibility.
    static void openURL(const hx::String& url, const hx::String& target = "_blank");
    // What scripts may open: an http(s) address, or one without a scheme (it gets "https://").
    static bool isWebAddress(const hx::String& url);
    // True when any member of one overlaps any member of the other (objects or groups).
    static bool overlap(hx::Ref<FlxBasic> a, hx::Ref<FlxBasic> b);

    static hx::Ref<BitmapFrontEnd> bitmap;
    static hx::Ref<CameraFrontEnd> cameras;
    static hx::Ref<FlxCamera> camera;
    static hx::Ref<FlxKeyboard> keys;
    static hx::Ref<FlxMouse> mouse;
    static hx::Ref<FlxGamepadManager> gamepads;
    static hx::Ref<FlxRandom> random;
    static hx::Ref<SignalFrontEnd> signals;
    static hx::Ref<InputFrontEnd> inputs;
    static hx::Ref<PluginFrontEnd> plugins;
    static hx::Ref<LogFrontEnd> log;
    static hx::Ref<FlxSave> save;
    static hx::Ref<SoundFrontEnd> sound;
};

} // namespace flixel
