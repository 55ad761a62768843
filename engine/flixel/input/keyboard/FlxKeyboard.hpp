#pragma once
// FlxG.keys: the state of every key in the engine's numbering. A key event updates the state
// first and then reaches the stage's "keyDown"/"keyUp" listeners, so they read the new state;
// an OS repeat reaches them again but does not press the key again.
#include "flixel/input/FlxInput.hpp"
#include "flixel/input/keyboard/FlxKey.hpp"
#include "flixel/input/keyboard/FlxKeyList.hpp"
#include "flixel/system/frontEnds/InputFrontEnd.hpp"
#include "hx/Array.hpp"

#include <array>
#include <bitset>
#include <cstdint>

namespace flixel {

class FlxKeyboard : public hx::Object, public IFlxInputManager {
    HX_CLASS(FlxKeyboard, hx::Object)
    FlxKeyboard();

    // While false, no key reads as pressed and key events leave the state alone.
    bool enabled = true;
    // Keys kept from the window system (TAB). SDL gives them no default action of its own, so
    // the list is only held for the scripts that set and read it.
    hx::Ref<hx::Array> preventDefaultKeys;

    hx::Ref<FlxKeyList> pressed;
    hx::Ref<FlxKeyList> justPressed;
    hx::Ref<FlxKeyList> justReleased;

    // A FlxInputState for one code; ANY asks whether any key is in it, NONE never is.
    bool checkStatus(int code, int status) const;
    // Whether any code of the list is in the state; a null list is false.
    bool checkKeyArrayState(const hx::Ref<hx::Array>& keys, int status) const;
    bool anyPressed(const hx::Ref<hx::Array>& keys) const;
    bool anyJustPressed(const hx::Ref<hx::Array>& keys) const;
    bool anyJustReleased(const hx::Ref<hx::Array>& keys) const;
    // The lowest code in the state, or NONE.
    int firstPressed() const;
    int firstJustPressed() const;
    int firstJustReleased() const;

    // Engine milliseconds (lime::TimeSource::ticks) of the key's last press and release (0 before the first).
    uint32_t lastPressTimestamp(int code) const;
    uint32_t lastReleaseTimestamp(int code) const;

    void handleEvent(const lime::Event& event) override;
    void update() override;
    void reset() override;
    void onFocus() override {}
    // A key released while the window is away never reports, so everything is let go.
    void onFocusLost() override { reset(); }

private:
    int firstWith(int status) const;
    void onKey(const lime::Event& event);
    void dispatchToStage(const lime::Event& event, int code);

    std::array<FlxInput, FlxKey::CODE_LIMIT> keys_;
    // Scancodes held, so a key with two physical keys (left and right SHIFT) is only released
    // when both are up.
    std::bitset<512> heldScancodes_;
    std::array<uint8_t, FlxKey::CODE_LIMIT> heldCount_{};
};

} // namespace flixel
