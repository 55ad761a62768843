/*
 * Passes each call on to the registered managers, one after another in the order they were added.
 */
#include "flixel/system/frontEnds/InputFrontEnd.hpp"

#include "flixel/FlxG.hpp"
#include "hx/Bind.hpp"

#include <algorithm>

namespace flixel {

hx::Ref<InputFrontEnd> FlxG::inputs = hx::make<InputFrontEnd>();

// Null and repeated managers are ignored; a manager listed twice would get each event and update
// twice.
void InputFrontEnd::add(IFlxInputManager* manager) {
    if (manager && std::find(list_.begin(), list_.end(), manager) == list_.end()) list_.push_back(manager);
}

void InputFrontEnd::remove(IFlxInputManager* manager) {
    std::erase(list_, manager);
}

// Here and in the loops below, a manager must not add or remove managers from its callback: that
// would invalidate the iterators of the running loop.
void InputFrontEnd::handleEvent(const lime::Event& event) {
    for (IFlxInputManager* m : list_)
        m->handleEvent(event);
}

void InputFrontEnd::update() {
    for (IFlxInputManager* m : list_)
        m->update();
}

void InputFrontEnd::reset() {
    for (IFlxInputManager* m : list_)
        m->reset();
}

void InputFrontEnd::onFocus() {
    for (IFlxInputManager* m : list_)
        m->onFocus();
}

void InputFrontEnd::onFocusLost() {
    for (IFlxInputManager* m : list_)
        m->onFocusLost();
}

HX_REGISTER {
    hx::bind<InputFrontEnd>("flixel.system.frontEnds.InputFrontEnd")
        .var("resetOnStateSwitch", &InputFrontEnd::resetOnStateSwitch)
        .method("reset", &InputFrontEnd::reset);
    hx::bind<FlxG>().staticVar("inputs", &FlxG::inputs);
}

} // namespace flixel
