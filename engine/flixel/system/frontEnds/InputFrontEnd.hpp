#pragma once
// The input managers (keyboard, mouse, game pads): FlxGame hands them every pumped event
// before anything else sees it, and updates them once a frame before the state.
#include "hx/Class.hpp"

#include <vector>

namespace lime {
struct Event;
}

namespace flixel {

class IFlxInputManager {
public:
    virtual ~IFlxInputManager() = default;
    virtual void handleEvent(const lime::Event& event) = 0;
    virtual void update() = 0;
    virtual void reset() = 0;
    virtual void onFocus() = 0;
    virtual void onFocusLost() = 0;
};

class InputFrontEnd : public hx::Object {
    HX_CLASS(InputFrontEnd, hx::Object)
    // Managers are not owned: each one's owner keeps it alive (FlxG.keys and so on).
    void add(IFlxInputManager* manager); // once only
    void remove(IFlxInputManager* manager);

    // Managers are reset on a state switch while this is true.
    bool resetOnStateSwitch = true;

    void handleEvent(const lime::Event& event);
    void update();
    void reset();
    void onFocus();
    void onFocusLost();

private:
    std::vector<IFlxInputManager*> list_;
};

} // namespace flixel
