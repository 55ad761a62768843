#pragma once
// The program's own entry: the game object, the FPS counter, the Lua dispatcher, the shared
// controls, the crash handler and Rich Presence, set up once when Main reaches the stage.
#include "debug/FPSCounter.hpp"
#include "hx/CallStack.hpp"
#include "openfl/display/Sprite.hpp"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace hx {
class SignalSafeText;
}

// What the game object is built with.
struct GameConfig {
    int width = 1280;
    int height = 720;
    hx::Class* initialState = nullptr; // Setup
    double zoom = -1.0;                // -1 asks for the fit to the stage
    int framerate = 60;
    bool skipSplash = false;
    bool startFullscreen = false;

    // Only a zoom of exactly -1 fits: the smaller stage-to-game ratio becomes the zoom and the
    // game grows to cover the whole stage at it.
    void fitToStage(int stageWidth, int stageHeight);
};

class Main : public openfl::Sprite {
    HX_CLASS(Main, openfl::Sprite)
    Main();

    GameConfig game;
    static hx::Ref<debug::FPSCounter> fpsVar;

    // The shell's call, once the window and stage exist.
    static void main();

    void init(const hx::Dynamic& event);
    void setupGame();

    // Writes the crash report, shows it and ends the process with exit code 1.
    [[noreturn]] static void onCrash(const std::string& error, const std::vector<hx::StackFrame>& stack);
    // The plain report of a fault signal, written without allocating (see hx::CallStack).
    static void onFault(const char* error, void* const* frames, size_t count);
    // "KavroEngine_2024-01-05_13'45'09.txt": no ":" or space, so every file system takes it.
    static std::string crashReportName(const std::tm& local);
    // Installs onFault, with what it needs known beforehand.
    static void armFaultReport();

    // Drops the cached bitmap, so filtered objects are redrawn at the new size.
    static void resetSpriteCache(const hx::Ref<openfl::DisplayObject>& sprite);

    // Points the settings at what they act on: the counter, presence, sound, the volume keys.
    static void connectSettings();

private:
    static void addReportName(hx::SignalSafeText& text, const std::tm& local);
    void onGameResized(int width, int height);

    hx::Dynamic initListener_;
};
