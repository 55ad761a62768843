/*
 * Creates the engine's signals and makes them reachable from scripts under the same names. Nothing
 * here fires them: the object only holds them, so that senders and listeners meet at one place, as
 * SoundFrontEnd does when it hooks itself up.
 */
#include "flixel/system/frontEnds/SignalFrontEnd.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/FlxState.hpp"
#include "hx/Bind.hpp"

namespace flixel {

// The order in which statics of different source files are built is not fixed. Code that runs
// while statics are built must check this for null first.
hx::Ref<SignalFrontEnd> FlxG::signals = hx::make<SignalFrontEnd>();

// Each signal exists from the start, so listeners can be added before anything is sent.
// gameResized carries two ints and preStateCreate a state; the others carry nothing.
SignalFrontEnd::SignalFrontEnd()
    : gameResized(hx::make<FlxTypedSignal<int, int>>()), preUpdate(hx::make<FlxSignal>()),
      postUpdate(hx::make<FlxSignal>()), preDraw(hx::make<FlxSignal>()), postDraw(hx::make<FlxSignal>()),
      focusGained(hx::make<FlxSignal>()), focusLost(hx::make<FlxSignal>()), preStateSwitch(hx::make<FlxSignal>()),
      postStateSwitch(hx::make<FlxSignal>()), preStateCreate(hx::make<FlxTypedSignal<FlxState*>>()),
      preGameReset(hx::make<FlxSignal>()), postGameReset(hx::make<FlxSignal>()), preGameStart(hx::make<FlxSignal>()),
      postGameStart(hx::make<FlxSignal>()), preGameClose(hx::make<FlxSignal>()) {}

HX_REGISTER {
    hx::bind<SignalFrontEnd>("flixel.system.frontEnds.SignalFrontEnd")
        .var("gameResized", &SignalFrontEnd::gameResized)
        .var("preUpdate", &SignalFrontEnd::preUpdate)
        .var("postUpdate", &SignalFrontEnd::postUpdate)
        .var("preDraw", &SignalFrontEnd::preDraw)
        .var("postDraw", &SignalFrontEnd::postDraw)
        .var("focusGained", &SignalFrontEnd::focusGained)
        .var("focusLost", &SignalFrontEnd::focusLost)
        .var("preStateSwitch", &SignalFrontEnd::preStateSwitch)
        .var("postStateSwitch", &SignalFrontEnd::postStateSwitch)
        .var("preStateCreate", &SignalFrontEnd::preStateCreate)
        .var("preGameReset", &SignalFrontEnd::preGameReset)
        .var("postGameReset", &SignalFrontEnd::postGameReset)
        .var("preGameStart", &SignalFrontEnd::preGameStart)
        .var("postGameStart", &SignalFrontEnd::postGameStart)
        .var("preGameClose", &SignalFrontEnd::preGameClose);
    hx::bind<FlxG>().staticVar("signals", &FlxG::signals);
}

} // namespace flixel
