#pragma once
// FlxG.gamepads: the connected controllers in slots. A controller takes the first free slot
// when it connects and frees it when it goes; a free slot holds no pad.
#include "flixel/input/gamepad/FlxGamepad.hpp"
#include "flixel/system/frontEnds/InputFrontEnd.hpp"

#include <vector>

namespace flixel {

class FlxGamepadManager : public hx::Object, public IFlxInputManager {
    HX_CLASS(FlxGamepadManager, hx::Object)

    // The connected pad in the lowest slot, or null.
    hx::Ref<FlxGamepad> get_firstActive() const;
    // The pad that last had a button pressed, or null once it disconnects.
    hx::Ref<FlxGamepad> get_lastActive() const { return lastActive_.lock(); }
    int get_numActiveGamepads() const;
    // Null for a free slot or an index outside the list.
    hx::Ref<FlxGamepad> getByID(int id) const;
    // The connected pads in slot order.
    hx::Ref<hx::Array> getActiveGamepads() const;
    int getFirstActiveGamepadID() const;

    // Whether any connected pad has the input in the state (ANY: any input; NONE: never).
    bool anyHasState(int id, int status) const;
    bool anyPressed(int id) const { return anyHasState(id, FlxInputState::PRESSED); }
    bool anyJustPressed(int id) const { return anyHasState(id, FlxInputState::JUST_PRESSED); }
    bool anyJustReleased(int id) const { return anyHasState(id, FlxInputState::JUST_RELEASED); }
    bool anyButton(int status = FlxInputState::PRESSED) const { return anyHasState(FlxGamepadInputID::ANY, status); }
    bool anyInput() const;

    void handleEvent(const lime::Event& event) override;
    void update() override;
    void reset() override;
    void onFocus() override {}
    // Releases every input: a release while the window is away never reports.
    void onFocusLost() override { reset(); }

private:
    FlxGamepad* byInstance(int instanceID) const;
    void connect(int instanceID, const hx::String& name);
    void disconnect(int instanceID);

    std::vector<hx::Ref<FlxGamepad>> slots_;
    hx::Weak<FlxGamepad> lastActive_;
};

} // namespace flixel
