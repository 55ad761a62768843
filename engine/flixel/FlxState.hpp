#pragma once
// A game state: a group that the engine makes current. Construction only prepares; create
// runs once, by the engine, when the state becomes current; destroy runs when it is left.
// One sub-state at a time; open and close are requests carried out in the engine's update
// pass, right after this state's own update.
#include "flixel/group/FlxGroup.hpp"
#include "flixel/util/FlxColor.hpp"

#include <functional>

namespace flixel {

class FlxSubState;

class FlxState : public FlxGroup {
    HX_CLASS(FlxState, FlxGroup)
    explicit FlxState(int maxSize = 0);
    ~FlxState() override;

    // Whether this state updates / draws while a sub-state is open.
    bool persistentUpdate = false;
    bool persistentDraw = true;
    // A closed or replaced sub-state is destroyed.
    bool destroySubStates = true;

    virtual void create();
    void draw() override;
    void destroy() override;

    // Replaces the open sub-state (destroying it without closeSubState), at the next update pass.
    virtual void openSubState(hx::Ref<FlxSubState> subState);
    virtual void closeSubState();
    // Carries out the pending open or close now.
    virtual void resetSubState();
    const hx::Ref<FlxSubState>& get_subState() const { return subState_; }

    // Asked before the state is left; a state without an outro completes at once.
    virtual void startOutro(std::function<void()> onOutroComplete);
    virtual void onFocusLost();
    virtual void onFocus();
    virtual void onResize(int width, int height);

    // The engine cameras' background colour.
    virtual FlxColor get_bgColor();
    virtual FlxColor set_bgColor(FlxColor value);

    // The engine's update of this state: its own update unless a sub-state holds it, the
    // pending sub-state request, then the sub-state's pass.
    void tryUpdate(double elapsed);

private:
    hx::Ref<FlxSubState> subState_;
    hx::Ref<FlxSubState> requestedSubState_;
    bool requestSubStateReset_ = false;
};

} // namespace flixel
