/*
 * Runs a state together with the one sub-state it may have open. openSubState and closeSubState
 * only record a request; tryUpdate carries it out through resetSubState after this state's own
 * update has returned, so a request made during that update does not pull the sub-state out from
 * under it. A sub-state is itself a state, so tryUpdate and draw recurse down a chain of nested
 * ones.
 */
#include "flixel/FlxState.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/FlxSubState.hpp"
#include "flixel/system/frontEnds/CameraFrontEnd.hpp"
#include "flixel/system/frontEnds/InputFrontEnd.hpp"
#include "hx/Bind.hpp"

namespace flixel {

FlxState::FlxState(int maxSize) : FlxGroup(maxSize) {}
FlxState::~FlxState() = default;

void FlxState::create() {}

void FlxState::draw() {
    // Drawn before the sub-state, so the sub-state's picture lies on top.
    if (persistentDraw || !subState_) FlxGroup::draw();
    if (subState_) subState_->draw();
}

// The pending request is dropped first. The open sub-state is destroyed whatever destroySubStates
// says, and its closeCallback does not run.
void FlxState::destroy() {
    requestedSubState_ = nullptr;
    requestSubStateReset_ = false;
    if (hx::Ref<FlxSubState> sub = std::move(subState_)) sub->destroy();
    FlxGroup::destroy();
}

void FlxState::openSubState(hx::Ref<FlxSubState> subState) {
    requestSubStateReset_ = true;
    requestedSubState_ = std::move(subState);
}

// With no sub-state requested, resetSubState installs null, which is the close. One already
// requested stays pending and still opens.
void FlxState::closeSubState() {
    requestSubStateReset_ = true;
}

void FlxState::resetSubState() {
    // Cleared before any callback runs, so a request made from create or openCallback below stays
    // pending for the next pass.
    requestSubStateReset_ = false;
    // The open one goes without this state's closeSubState: a replacement is not a close.
    if (hx::Ref<FlxSubState> old = std::move(subState_)) {
        if (old->closeCallback) old->closeCallback();
        if (destroySubStates) old->destroy();
    }
    subState_ = std::move(requestedSubState_);
    // A plain close ends here.
    if (!subState_) return;
    // Keys held to open it must not count as fresh presses inside it.
    if (!persistentUpdate && FlxG::inputs->resetOnStateSwitch) FlxG::inputs->reset();
    // Set before create, which may already ask for its parent or call close.
    subState_->parent_ = this;
    // This reference keeps the sub-state alive should create or openCallback lead to its
    // replacement.
    hx::Ref<FlxSubState> opened = subState_;
    // A sub-state kept with destroySubStates off can be opened again without being created twice.
    if (!opened->created_) {
        opened->created_ = true;
        opened->create();
    }
    if (opened->openCallback) opened->openCallback();
}

void FlxState::startOutro(std::function<void()> onOutroComplete) {
    if (onOutroComplete) onOutroComplete();
}

void FlxState::onFocusLost() {}
void FlxState::onFocus() {}
void FlxState::onResize(int, int) {}

FlxColor FlxState::get_bgColor() {
    return FlxG::cameras ? FlxG::cameras->get_bgColor() : FlxColor::BLACK;
}

FlxColor FlxState::set_bgColor(FlxColor value) {
    if (FlxG::cameras) FlxG::cameras->set_bgColor(value);
    return value;
}

void FlxState::tryUpdate(double elapsed) {
    if (persistentUpdate || !subState_) update(elapsed);
    if (requestSubStateReset_) resetSubState();
    // Read after the reset: a sub-state just opened gets its first update in this same pass, a
    // closed one gets none.
    if (hx::Ref<FlxSubState> sub = subState_) sub->tryUpdate(elapsed);
}

HX_REGISTER {
    hx::bind<FlxState>("flixel.FlxState")
        .extends<FlxGroup>()
        .var("persistentUpdate", &FlxState::persistentUpdate)
        .var("persistentDraw", &FlxState::persistentDraw)
        .var("destroySubStates", &FlxState::destroySubStates)
        .prop("subState", &FlxState::get_subState)
        .prop("bgColor", &FlxState::get_bgColor, &FlxState::set_bgColor)
        .method("create", &FlxState::create)
        .method("openSubState", &FlxState::openSubState, hx::arg("subState"))
        .method("closeSubState", &FlxState::closeSubState)
        .method("resetSubState", &FlxState::resetSubState)
        .method("startOutro", &FlxState::startOutro, hx::arg("onOutroComplete"))
        .method("onFocusLost", &FlxState::onFocusLost)
        .method("onFocus", &FlxState::onFocus)
        .method("onResize", &FlxState::onResize, hx::arg("width"), hx::arg("height"))
        .method("get_bgColor", &FlxState::get_bgColor)
        .method("set_bgColor", &FlxState::set_bgColor, hx::arg("value"))
        .method("tryUpdate", &FlxState::tryUpdate, hx::arg("elapsed"))
        .constructor<int>(hx::arg("maxSize") = 0);
}

} // namespace flixel
