#pragma once
// The engine's global signals (FlxG.signals).
#include "flixel/util/FlxSignal.hpp"

namespace flixel {

class FlxState;

class SignalFrontEnd : public hx::Object {
    HX_CLASS(SignalFrontEnd, hx::Object)
    SignalFrontEnd();

    // The new game size (width, height).
    hx::Ref<FlxTypedSignal<int, int>> gameResized;
    hx::Ref<FlxSignal> preUpdate;
    hx::Ref<FlxSignal> postUpdate;
    hx::Ref<FlxSignal> preDraw;
    hx::Ref<FlxSignal> postDraw;
    hx::Ref<FlxSignal> focusGained;
    hx::Ref<FlxSignal> focusLost;
    hx::Ref<FlxSignal> preStateSwitch;
    hx::Ref<FlxSignal> postStateSwitch;
    // The state about to be created.
    hx::Ref<FlxTypedSignal<FlxState*>> preStateCreate;
    hx::Ref<FlxSignal> preGameReset;
    hx::Ref<FlxSignal> postGameReset;
    hx::Ref<FlxSignal> preGameStart;
    hx::Ref<FlxSignal> postGameStart;
    // The window is closing or the program was asked to quit; every bound save slot is
    // flushed after the listeners ran.
    hx::Ref<FlxSignal> preGameClose;
};

} // namespace flixel
