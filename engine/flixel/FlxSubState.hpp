#pragma once
// A state opened over another: its own members and cameras; close() asks the parent to close it.
#include "flixel/FlxState.hpp"

namespace flixel {

class FlxSubState : public FlxState {
    HX_CLASS(FlxSubState, FlxState)
    explicit FlxSubState(FlxColor bgColor = FlxColor::TRANSPARENT);

    // Called when the parent opens / closes this sub-state.
    std::function<void()> openCallback;
    std::function<void()> closeCallback;

    // Runs the parent's closeSubState (overrides included) when this is its open sub-state.
    virtual void close();
    FlxState* get_parentState() const { return parent_.get(); }

    // Drawn behind the members over the whole game area when not transparent.
    FlxColor get_bgColor() override { return bgColor_; }
    FlxColor set_bgColor(FlxColor value) override { return bgColor_ = value; }

    void draw() override;

private:
    friend class FlxState;
    hx::Weak<FlxState> parent_;
    FlxColor bgColor_;
    bool created_ = false;
};

} // namespace flixel
