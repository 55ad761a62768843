#pragma once
// One connected game controller: its buttons in the logical numbering, its analog sticks and
// triggers, and the digital inputs derived from them (trigger pulls, stick directions).
#include "flixel/input/FlxInput.hpp"
#include "flixel/input/gamepad/FlxGamepadButtonList.hpp"
#include "flixel/input/gamepad/FlxGamepadInputID.hpp"
#include "flixel/input/gamepad/FlxGamepadMapping.hpp"
#include "flixel/input/gamepad/FlxGamepadModel.hpp"
#include "hx/Array.hpp"
#include "hx/String.hpp"

#include <array>
#include <cstdint>

namespace flixel {

class FlxGamepad : public hx::Object {
    HX_CLASS(FlxGamepad, hx::Object)
    // `instanceID` is SDL's id of the controller, `name` the name SDL gives it.
    FlxGamepad(int id, int instanceID, hx::String name);

    // A stick or trigger must pass this much of its range to count as a digital input.
    static constexpr double DIGITAL_THRESHOLD = 0.5;

    const int id;         // the slot in FlxG.gamepads
    const int instanceID; // SDL's
    const hx::String name;
    FlxGamepadModel model;
    bool connected = true;
    // Analog values closer to rest than this read 0, each axis on its own.
    double deadZone = 0.15;
    hx::Ref<FlxGamepadMapping> mapping;

    hx::Ref<FlxGamepadButtonList> pressed;
    hx::Ref<FlxGamepadButtonList> justPressed;
    hx::Ref<FlxGamepadButtonList> justReleased;

    FlxGamepadModel get_detectedModel() const { return model; }

    // A FlxInputState for one id; ANY asks whether any input is in it, NONE never is.
    bool checkStatus(int id, int status) const;
    bool anyPressed(const hx::Ref<hx::Array>& ids) const;
    bool anyJustPressed(const hx::Ref<hx::Array>& ids) const;
    bool anyJustReleased(const hx::Ref<hx::Array>& ids) const;
    // Any input in the state (PRESSED by default).
    bool anyButton(int status = FlxInputState::PRESSED) const;
    // A button held or a stick off its dead zone.
    bool anyInput() const;
    // The lowest id in the state, or NONE; the raw forms give the raw id.
    int firstPressedID() const;
    int firstJustPressedID() const;
    int firstJustReleasedID() const;
    int firstJustPressedRawID() const;
    int firstJustReleasedRawID() const;

    // LEFT_ANALOG_STICK or RIGHT_ANALOG_STICK, -1..1 (down is positive), dead zone applied.
    double getXAxis(int stick) const;
    double getYAxis(int stick) const;
    // LEFT_TRIGGER or RIGHT_TRIGGER, 0..1, dead zone applied; the sticks as getXAxis.
    double getAxis(int id) const;

    // Engine milliseconds (lime::TimeSource::ticks) of the input's last press (0 before the first).
    uint32_t lastPressTimestamp(int id) const;

    // The controller's events, in SDL's numbering.
    void handleButton(int sdlButton, bool down, uint32_t timestamp);
    void handleAxis(int sdlAxis, int value, uint32_t timestamp);
    void update();
    void reset();

private:
    int firstWith(int status) const;
    double axisValue(int sdlAxis) const;
    void setInput(int id, bool down, uint32_t timestamp);

    std::array<FlxInput, FlxGamepadInputID::ID_LIMIT> inputs_;
    std::array<double, 6> axes_{}; // by SDL axis, -1..1 (triggers 0..1), no dead zone
};

} // namespace flixel
