/*
 * Keeps the connected pads in slots_ and routes controller events to them. Events name a
 * controller by its instance id, which byInstance resolves to a pad, while getByID takes the slot
 * index, which is also the pad's id. Disconnecting leaves an empty slot for a later connect to
 * fill, so code that walks slots_ has to allow for nulls. After the events, update moves each
 * pad's states on once per frame.
 */
#include "flixel/input/gamepad/FlxGamepadManager.hpp"

#include "flixel/FlxG.hpp"
#include "hx/Bind.hpp"
#include "lime/app/Event.hpp"

namespace flixel {

hx::Ref<FlxGamepadManager> FlxG::gamepads = hx::make<FlxGamepadManager>();

// This is the pad in the lowest filled slot, whether or not it has been used; recent use is
// tracked apart from it, in lastActive_.
hx::Ref<FlxGamepad> FlxGamepadManager::get_firstActive() const {
    for (const hx::Ref<FlxGamepad>& pad : slots_)
        if (pad) return pad;
    return nullptr;
}

int FlxGamepadManager::get_numActiveGamepads() const {
    int count = 0;
    for (const hx::Ref<FlxGamepad>& pad : slots_)
        if (pad) ++count;
    return count;
}

hx::Ref<FlxGamepad> FlxGamepadManager::getByID(int id) const {
    // Null covers both an id outside the list and a slot whose pad has gone.
    if (id < 0 || id >= static_cast<int>(slots_.size())) return nullptr;
    return slots_[id];
}

hx::Ref<hx::Array> FlxGamepadManager::getActiveGamepads() const {
    auto list = hx::make<hx::Array>();
    for (const hx::Ref<FlxGamepad>& pad : slots_)
        if (pad) list->push(hx::Dynamic(pad.get()));
    return list;
}

int FlxGamepadManager::getFirstActiveGamepadID() const {
    hx::Ref<FlxGamepad> pad = get_firstActive();
    return pad ? pad->id : -1;
}

// The id goes to each pad unchanged, so ANY asks whether any input on any pad is in the state.
bool FlxGamepadManager::anyHasState(int id, int status) const {
    for (const hx::Ref<FlxGamepad>& pad : slots_)
        if (pad && pad->checkStatus(id, status)) return true;
    return false;
}

bool FlxGamepadManager::anyInput() const {
    for (const hx::Ref<FlxGamepad>& pad : slots_)
        if (pad && pad->anyInput()) return true;
    return false;
}

FlxGamepad* FlxGamepadManager::byInstance(int instanceID) const {
    for (const hx::Ref<FlxGamepad>& pad : slots_)
        if (pad && pad->instanceID == instanceID) return pad.get();
    return nullptr;
}

void FlxGamepadManager::connect(int instanceID, const hx::String& name) {
    // A second added event for a known controller is ignored; otherwise it would take up two
    // slots.
    if (byInstance(instanceID)) return;
    size_t slot = 0;
    // The lowest gap is reused: with slots 0 and 2 filled the new pad gets id 1, and with no gap
    // the list grows by one. Other pads never move, so an id stays equal to its index.
    while (slot < slots_.size() && slots_[slot])
        ++slot;
    if (slot == slots_.size()) slots_.emplace_back();
    slots_[slot] = hx::make<FlxGamepad>(static_cast<int>(slot), instanceID, name);
}

void FlxGamepadManager::disconnect(int instanceID) {
    for (hx::Ref<FlxGamepad>& pad : slots_) {
        if (pad && pad->instanceID == instanceID) {
            // A reference held elsewhere can outlive the slot. update no longer reaches such a
            // pad, so without the reset a button held at unplugging would read as pressed from
            // then on.
            pad->connected = false;
            pad->reset();
            // This has to come before the slot is cleared, since the comparison needs the pad it
            // still points to.
            if (lastActive_.get() == pad.get()) lastActive_ = hx::Weak<FlxGamepad>();
            pad = nullptr;
        }
    }
}

void FlxGamepadManager::handleEvent(const lime::Event& event) {
    switch (event.type) {
    case lime::EventType::ControllerAdded:
        connect(event.controller, hx::String(event.text));
        return;
    case lime::EventType::ControllerRemoved:
        disconnect(event.controller);
        return;
    case lime::EventType::ControllerButtonDown:
    case lime::EventType::ControllerButtonUp:
        if (FlxGamepad* pad = byInstance(event.controller)) {
            const bool down = event.type == lime::EventType::ControllerButtonDown;
            pad->handleButton(event.button, down, event.timestamp);
            // Only a button press makes a pad the last active one; releases and stick or trigger
            // movement do not.
            if (down) lastActive_ = pad;
        }
        return;
    case lime::EventType::ControllerAxis:
        if (FlxGamepad* pad = byInstance(event.controller))
            pad->handleAxis(event.axis, event.axisValue, event.timestamp);
        return;
    default:
        return;
    }
}

void FlxGamepadManager::update() {
    for (const hx::Ref<FlxGamepad>& pad : slots_)
        if (pad) pad->update();
}

// Clears the inputs only: the pads stay connected in their slots, and lastActive_ is kept.
void FlxGamepadManager::reset() {
    for (const hx::Ref<FlxGamepad>& pad : slots_)
        if (pad) pad->reset();
}

HX_REGISTER {
    hx::bind<FlxGamepadManager>("flixel.input.gamepad.FlxGamepadManager")
        .prop("firstActive", &FlxGamepadManager::get_firstActive)
        .prop("lastActive", &FlxGamepadManager::get_lastActive)
        .prop("numActiveGamepads", &FlxGamepadManager::get_numActiveGamepads)
        .method("getByID", &FlxGamepadManager::getByID, hx::arg("gamepadID"))
        .method("getActiveGamepads", &FlxGamepadManager::getActiveGamepads)
        .method("getFirstActiveGamepadID", &FlxGamepadManager::getFirstActiveGamepadID)
        .method("anyHasState", &FlxGamepadManager::anyHasState, hx::arg("buttonID"), hx::arg("state"))
        .method("anyPressed", &FlxGamepadManager::anyPressed, hx::arg("buttonID"))
        .method("anyJustPressed", &FlxGamepadManager::anyJustPressed, hx::arg("buttonID"))
        .method("anyJustReleased", &FlxGamepadManager::anyJustReleased, hx::arg("buttonID"))
        .method("anyButton", &FlxGamepadManager::anyButton, hx::arg("state") = FlxInputState::PRESSED)
        .method("anyInput", &FlxGamepadManager::anyInput)
        .method("reset", &FlxGamepadManager::reset);
    hx::bind<FlxG>().staticVar("gamepads", &FlxG::gamepads);
}

} // namespace flixel
