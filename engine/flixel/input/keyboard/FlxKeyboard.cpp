/*
 * Turns key events into input states per engine code and into keyboard events on the stage.
 * handleEvent maps the scancode to a code, lets onKey change the state and then hands the event
 * on. State queries end in keys_, by way of checkStatus or firstWith, while the physical keys held
 * are counted per code beside it. update advances every input, and reset clears the inputs and the
 * held records together.
 */
#include "flixel/input/keyboard/FlxKeyboard.hpp"

#include "flixel/FlxG.hpp"
#include "hx/Bind.hpp"
#include "lime/app/Event.hpp"
#include "openfl/Lib.hpp"
#include "openfl/events/KeyboardEvent.hpp"

#include <SDL2/SDL_keycode.h>

namespace flixel {

hx::Ref<FlxKeyboard> FlxG::keys = hx::make<FlxKeyboard>();

// The lists receive a raw pointer to a keyboard still under construction, which their constructor
// only stores.
FlxKeyboard::FlxKeyboard()
    : preventDefaultKeys(hx::make<hx::Array>()), pressed(hx::make<FlxKeyList>(FlxInputState::PRESSED, this)),
      justPressed(hx::make<FlxKeyList>(FlxInputState::JUST_PRESSED, this)),
      justReleased(hx::make<FlxKeyList>(FlxInputState::JUST_RELEASED, this)) {}

// ANY is -2, so it has to be caught before the range test, which turns away NONE and the other
// negative codes.
bool FlxKeyboard::checkStatus(int code, int status) const {
    if (!enabled) return false;
    if (code == FlxKey::ANY) return firstWith(status) != FlxKey::NONE;
    if (code < 0 || code >= FlxKey::CODE_LIMIT) return false;
    return keys_[code].hasState(status);
}

bool FlxKeyboard::checkKeyArrayState(const hx::Ref<hx::Array>& keys, int status) const {
    return anyCodeIn(keys, [&](int code) { return checkStatus(code, status); });
}

bool FlxKeyboard::anyPressed(const hx::Ref<hx::Array>& keys) const {
    return checkKeyArrayState(keys, FlxInputState::PRESSED);
}

bool FlxKeyboard::anyJustPressed(const hx::Ref<hx::Array>& keys) const {
    return checkKeyArrayState(keys, FlxInputState::JUST_PRESSED);
}

bool FlxKeyboard::anyJustReleased(const hx::Ref<hx::Array>& keys) const {
    return checkKeyArrayState(keys, FlxInputState::JUST_RELEASED);
}

// The codes come in ascending order: with SPACE (32) and A (65) both held, the answer is 32.
// Testing enabled is left to the callers.
int FlxKeyboard::firstWith(int status) const {
    for (int code : FlxKey::codes())
        if (keys_[code].hasState(status)) return code;
    return FlxKey::NONE;
}

int FlxKeyboard::firstPressed() const {
    return enabled ? firstWith(FlxInputState::PRESSED) : FlxKey::NONE;
}

int FlxKeyboard::firstJustPressed() const {
    return enabled ? firstWith(FlxInputState::JUST_PRESSED) : FlxKey::NONE;
}

int FlxKeyboard::firstJustReleased() const {
    return enabled ? firstWith(FlxInputState::JUST_RELEASED) : FlxKey::NONE;
}

// Unlike the state queries, the timestamps stay readable while enabled is false. A code out of
// range gives 0.
uint32_t FlxKeyboard::lastPressTimestamp(int code) const {
    return code >= 0 && code < FlxKey::CODE_LIMIT ? keys_[code].pressTimestamp : 0;
}

uint32_t FlxKeyboard::lastReleaseTimestamp(int code) const {
    return code >= 0 && code < FlxKey::CODE_LIMIT ? keys_[code].releaseTimestamp : 0;
}

// A scancode without a key reaches neither the state nor the stage. While enabled is false, the
// stage still gets the event.
void FlxKeyboard::handleEvent(const lime::Event& event) {
    if (event.type != lime::EventType::KeyDown && event.type != lime::EventType::KeyUp) return;
    const int code = FlxKey::fromScancode(event.scancode);
    if (code == FlxKey::NONE) return;
    if (enabled) onKey(event);
    dispatchToStage(event, code);
}

// Runs only after handleEvent has found a code for the scancode, which keeps the indexes below in
// range.
void FlxKeyboard::onKey(const lime::Event& event) {
    const size_t scancode = static_cast<size_t>(event.scancode);
    const int code = FlxKey::fromScancode(event.scancode);
    if (event.type == lime::EventType::KeyDown) {
        // A repeat arrives as another KeyDown. Counting it would leave the count above zero once
        // the key is up, and the key would stay pressed.
        if (!heldScancodes_[scancode]) {
            heldScancodes_[scancode] = true;
            ++heldCount_[code];
        }
        keys_[code].press(event.timestamp);
    } else {
        // A KeyUp with no recorded KeyDown, as after a reset, must not lower the unsigned count
        // from 0, where it would wrap to 255.
        if (heldScancodes_[scancode]) {
            heldScancodes_[scancode] = false;
            --heldCount_[code];
        }
        // With both SHIFT keys down the count is 2. The first release leaves 1 and the key stays
        // pressed; the second gives 0 and lets it go.
        if (heldCount_[code] == 0) keys_[code].release(event.timestamp);
    }
}

void FlxKeyboard::dispatchToStage(const lime::Event& event, int code) {
    openfl::Stage* stage = openfl::Lib::get_stage();
    if (!stage) return;
    const bool down = event.type == lime::EventType::KeyDown;
    // Only printable ASCII is passed on as a character: 97 for the A key goes through, while 13
    // for ENTER becomes 0.
    const bool printable = event.keycode >= 32 && event.keycode < 127;
    auto keyEvent = hx::make<openfl::KeyboardEvent>(
        down ? openfl::KeyboardEvent::KEY_DOWN : openfl::KeyboardEvent::KEY_UP, code, printable ? event.keycode : 0);
    keyEvent->altKey = (event.modifiers & KMOD_ALT) != 0;
    keyEvent->ctrlKey = (event.modifiers & KMOD_CTRL) != 0;
    keyEvent->shiftKey = (event.modifiers & KMOD_SHIFT) != 0;
    keyEvent->timestamp = event.timestamp;
    stage->dispatchEvent(keyEvent);
}

void FlxKeyboard::update() {
    for (FlxInput& key : keys_)
        key.update();
}

void FlxKeyboard::reset() {
    for (FlxInput& key : keys_)
        key.reset();
    // Cleared along with the inputs, since a stale count would hold back the next release.
    heldScancodes_.reset();
    heldCount_.fill(0);
}

HX_REGISTER {
    hx::bind<FlxKeyboard>("flixel.input.keyboard.FlxKeyboard")
        .var("enabled", &FlxKeyboard::enabled)
        .var("preventDefaultKeys", &FlxKeyboard::preventDefaultKeys)
        .var("pressed", &FlxKeyboard::pressed)
        .var("justPressed", &FlxKeyboard::justPressed)
        .var("justReleased", &FlxKeyboard::justReleased)
        .method("checkStatus", &FlxKeyboard::checkStatus, hx::arg("keyCode"), hx::arg("status"))
        .method("checkKeyArrayState", &FlxKeyboard::checkKeyArrayState, hx::arg("keyArray"), hx::arg("state"))
        .method("anyPressed", &FlxKeyboard::anyPressed, hx::arg("keyArray"))
        .method("anyJustPressed", &FlxKeyboard::anyJustPressed, hx::arg("keyArray"))
        .method("anyJustReleased", &FlxKeyboard::anyJustReleased, hx::arg("keyArray"))
        .method("firstPressed", &FlxKeyboard::firstPressed)
        .method("firstJustPressed", &FlxKeyboard::firstJustPressed)
        .method("firstJustReleased", &FlxKeyboard::firstJustReleased)
        .method("lastPressTimestamp", &FlxKeyboard::lastPressTimestamp, hx::arg("keyCode"))
        .method("lastReleaseTimestamp", &FlxKeyboard::lastReleaseTimestamp, hx::arg("keyCode"))
        .method("reset", &FlxKeyboard::reset);
    hx::bind<FlxG>().staticVar("keys", &FlxG::keys);
}

} // namespace flixel
