/*
 * Turns SDL controller events into input states and answers queries about them. Button events pass
 * through the mapping to a logical id; axis events are scaled, stored and compared with
 * DIGITAL_THRESHOLD to drive the derived inputs. Both paths end in setInput. The queries read
 * inputs_ and axes_ without changing them, and update has to run once per frame to move the
 * just-pressed and just-released states on.
 */
#include "flixel/input/gamepad/FlxGamepad.hpp"

#include "hx/Bind.hpp"

#include <SDL2/SDL_gamecontroller.h>

#include <algorithm>
#include <cmath>

namespace flixel {

namespace {
using G = FlxGamepadInputID;
// axes_ holds six values indexed by SDL axis, and handleAxis splits the same six into four stick
// axes and two triggers. Another axis count would need both changed.
static_assert(SDL_CONTROLLER_AXIS_MAX == 6);
} // namespace

// The model is detected from this->name because the parameter has already been moved from. That
// works only while name is declared before model in the class, as members are initialised in
// declaration order.
FlxGamepad::FlxGamepad(int id, int instanceID, hx::String name)
    : id(id), instanceID(instanceID), name(std::move(name)), model(detectGamepadModel(this->name.view())),
      mapping(hx::make<FlxGamepadMapping>()), pressed(hx::make<FlxGamepadButtonList>(FlxInputState::PRESSED, this)),
      justPressed(hx::make<FlxGamepadButtonList>(FlxInputState::JUST_PRESSED, this)),
      justReleased(hx::make<FlxGamepadButtonList>(FlxInputState::JUST_RELEASED, this)) {}

bool FlxGamepad::checkStatus(int id, int status) const {
    // ANY is negative, so it has to be handled before the range check, which would turn it away.
    // NONE is negative too and is meant to fail there.
    if (id == G::ANY) return firstWith(status) != G::NONE;
    if (id < 0 || id >= G::ID_LIMIT) return false;
    return inputs_[id].hasState(status);
}

bool FlxGamepad::anyPressed(const hx::Ref<hx::Array>& ids) const {
    return anyCodeIn(ids, [&](int id) { return checkStatus(id, FlxInputState::PRESSED); });
}

bool FlxGamepad::anyJustPressed(const hx::Ref<hx::Array>& ids) const {
    return anyCodeIn(ids, [&](int id) { return checkStatus(id, FlxInputState::JUST_PRESSED); });
}

bool FlxGamepad::anyJustReleased(const hx::Ref<hx::Array>& ids) const {
    return anyCodeIn(ids, [&](int id) { return checkStatus(id, FlxInputState::JUST_RELEASED); });
}

bool FlxGamepad::anyButton(int status) const {
    return firstWith(status) != G::NONE;
}

// Sticks count as soon as they leave the dead zone, so one at 0.2 is input although its digital
// directions need more than 0.5. Triggers count only through their digital inputs, so a pull to
// 0.3 is not input here.
bool FlxGamepad::anyInput() const {
    return anyButton() || getXAxis(G::LEFT_ANALOG_STICK) != 0 || getYAxis(G::LEFT_ANALOG_STICK) != 0 ||
           getXAxis(G::RIGHT_ANALOG_STICK) != 0 || getYAxis(G::RIGHT_ANALOG_STICK) != 0;
}

int FlxGamepad::firstWith(int status) const {
    // Scanning upward makes the lowest id win: with A (0) and START (7) both held the result is 0.
    // A pulled left trigger sets ids 15 and 17, so it is reported as 15, LEFT_TRIGGER.
    for (int i = 0; i < G::ID_LIMIT; ++i)
        if (inputs_[i].hasState(status)) return i;
    return G::NONE;
}

int FlxGamepad::firstPressedID() const {
    return firstWith(FlxInputState::PRESSED);
}

int FlxGamepad::firstJustPressedID() const {
    return firstWith(FlxInputState::JUST_PRESSED);
}

int FlxGamepad::firstJustReleasedID() const {
    return firstWith(FlxInputState::JUST_RELEASED);
}

int FlxGamepad::firstJustPressedRawID() const {
    const int found = firstJustPressedID();
    // NONE is returned as it is, so the mapping is asked only about real ids.
    return found == G::NONE ? G::NONE : mapping->getRawID(found);
}

int FlxGamepad::firstJustReleasedRawID() const {
    const int found = firstJustReleasedID();
    return found == G::NONE ? G::NONE : mapping->getRawID(found);
}

double FlxGamepad::axisValue(int sdlAxis) const {
    const double v = axes_[sdlAxis];
    // The magnitude is compared, so both sides of a stick are treated alike. With a dead zone of
    // 0.15, -0.1 reads 0, while 0.2 stays 0.2: values outside the zone are not rescaled to start
    // from 0.
    return std::abs(v) < deadZone ? 0 : v;
}

double FlxGamepad::getXAxis(int stick) const {
    if (stick == G::LEFT_ANALOG_STICK) return axisValue(SDL_CONTROLLER_AXIS_LEFTX);
    if (stick == G::RIGHT_ANALOG_STICK) return axisValue(SDL_CONTROLLER_AXIS_RIGHTX);
    return 0;
}

double FlxGamepad::getYAxis(int stick) const {
    if (stick == G::LEFT_ANALOG_STICK) return axisValue(SDL_CONTROLLER_AXIS_LEFTY);
    if (stick == G::RIGHT_ANALOG_STICK) return axisValue(SDL_CONTROLLER_AXIS_RIGHTY);
    return 0;
}

double FlxGamepad::getAxis(int id) const {
    if (id == G::LEFT_TRIGGER || id == G::LEFT_TRIGGER_BUTTON) return axisValue(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    if (id == G::RIGHT_TRIGGER || id == G::RIGHT_TRIGGER_BUTTON) return axisValue(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    // Any other id lands here, and getXAxis gives 0 for whatever is not a stick. A stick's
    // vertical axis is reached only through getYAxis.
    return getXAxis(id);
}

uint32_t FlxGamepad::lastPressTimestamp(int id) const {
    return id >= 0 && id < G::ID_LIMIT ? inputs_[id].pressTimestamp : 0;
}

void FlxGamepad::handleButton(int sdlButton, bool down, uint32_t timestamp) {
    const int id = mapping->getID(sdlButton);
    // setInput indexes inputs_ without a check, so a negative id has to be dropped here.
    if (id >= 0) setInput(id, down, timestamp);
}

void FlxGamepad::setInput(int id, bool down, uint32_t timestamp) {
    if (down)
        inputs_[id].press(timestamp);
    else
        inputs_[id].release(timestamp);
}

void FlxGamepad::handleAxis(int sdlAxis, int value, uint32_t timestamp) {
    if (sdlAxis < 0 || sdlAxis >= SDL_CONTROLLER_AXIS_MAX) return;
    // SDL's axis range is -32768 to 32767, so the lowest value divides to slightly below -1 and
    // the clamp brings it back.
    const double v = std::clamp(value / 32767.0, -1.0, 1.0);
    axes_[sdlAxis] = v;
    if (sdlAxis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || sdlAxis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
        // A trigger rests at 0 and pulls toward 1; both its inputs follow the pull.
        const bool left = sdlAxis == SDL_CONTROLLER_AXIS_TRIGGERLEFT;
        // This runs for each trigger event, not just when the threshold is crossed. A pull
        // reported as 0.6 and then 0.8 calls press twice, and the second call changes nothing
        // because the input is already held.
        const bool pulled = v > DIGITAL_THRESHOLD;
        setInput(left ? G::LEFT_TRIGGER : G::RIGHT_TRIGGER, pulled, timestamp);
        setInput(left ? G::LEFT_TRIGGER_BUTTON : G::RIGHT_TRIGGER_BUTTON, pulled, timestamp);
        return;
    }
    // The stick directions on the negative and the positive side of each stick axis.
    struct Directions {
        int negative;
        int positive;
    };
    // Indexed by SDL axis: left x, left y, right x, right y. The triggers are axes 4 and 5, past
    // the end of this table, so they must have returned above.
    static constexpr Directions directions[] = {
        {G::LEFT_STICK_DIGITAL_LEFT, G::LEFT_STICK_DIGITAL_RIGHT},
        {G::LEFT_STICK_DIGITAL_UP, G::LEFT_STICK_DIGITAL_DOWN},
        {G::RIGHT_STICK_DIGITAL_LEFT, G::RIGHT_STICK_DIGITAL_RIGHT},
        {G::RIGHT_STICK_DIGITAL_UP, G::RIGHT_STICK_DIGITAL_DOWN},
    };
    // Both sides are set on each event, so a stick that jumps from -0.8 to 0.8 releases its
    // negative direction and presses the positive one. Within the threshold both are released.
    setInput(directions[sdlAxis].negative, v < -DIGITAL_THRESHOLD, timestamp);
    setInput(directions[sdlAxis].positive, v > DIGITAL_THRESHOLD, timestamp);
}

void FlxGamepad::update() {
    for (FlxInput& input : inputs_)
        input.update();
}

// Held inputs go straight to RELEASED without showing JUST_RELEASED, and the axes read 0 until
// their next event. The press and release timestamps are kept.
void FlxGamepad::reset() {
    for (FlxInput& input : inputs_)
        input.reset();
    axes_.fill(0);
}

// The default for anyButton is given again here, because a C++ default argument is not part of the
// method pointer being bound.
HX_REGISTER {
    hx::bind<FlxGamepad>("flixel.input.gamepad.FlxGamepad")
        .var("id", &FlxGamepad::id)
        .var("name", &FlxGamepad::name)
        .var("model", &FlxGamepad::model)
        .prop("detectedModel", &FlxGamepad::get_detectedModel)
        .var("connected", &FlxGamepad::connected)
        .var("deadZone", &FlxGamepad::deadZone)
        .var("mapping", &FlxGamepad::mapping)
        .var("pressed", &FlxGamepad::pressed)
        .var("justPressed", &FlxGamepad::justPressed)
        .var("justReleased", &FlxGamepad::justReleased)
        .method("checkStatus", &FlxGamepad::checkStatus, hx::arg("id"), hx::arg("status"))
        .method("anyPressed", &FlxGamepad::anyPressed, hx::arg("idArray"))
        .method("anyJustPressed", &FlxGamepad::anyJustPressed, hx::arg("idArray"))
        .method("anyJustReleased", &FlxGamepad::anyJustReleased, hx::arg("idArray"))
        .method("anyButton", &FlxGamepad::anyButton, hx::arg("state") = FlxInputState::PRESSED)
        .method("anyInput", &FlxGamepad::anyInput)
        .method("firstPressedID", &FlxGamepad::firstPressedID)
        .method("firstJustPressedID", &FlxGamepad::firstJustPressedID)
        .method("firstJustReleasedID", &FlxGamepad::firstJustReleasedID)
        .method("firstJustPressedRawID", &FlxGamepad::firstJustPressedRawID)
        .method("firstJustReleasedRawID", &FlxGamepad::firstJustReleasedRawID)
        .method("getXAxis", &FlxGamepad::getXAxis, hx::arg("axesID"))
        .method("getYAxis", &FlxGamepad::getYAxis, hx::arg("axesID"))
        .method("getAxis", &FlxGamepad::getAxis, hx::arg("axisID"))
        .method("lastPressTimestamp", &FlxGamepad::lastPressTimestamp, hx::arg("id"));
}

} // namespace flixel
