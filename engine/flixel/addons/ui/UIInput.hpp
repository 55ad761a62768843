#pragma once
// The kit's share of the input: which text field has the keyboard, which drop-down list is
// open, and whether this frame's left press is already taken. Keys and typed text reach the
// focused field as their events are handled at the start of the frame (after FlxG.keys has
// recorded them), before the state updates; presses are judged in the widgets' own updates.
#include "flixel/system/frontEnds/InputFrontEnd.hpp"
#include "hx/Object.hpp"

#include <vector>

namespace flixel {

class FlxInputText;
class FlxObject;
class FlxUIDropDownMenu;
class FlxUITabMenu;

class UIInput final : public IFlxInputManager {
public:
    static UIInput& get();

    FlxInputText* focused() const;
    // Null takes the focus away; focusing one field unfocuses the other.
    void focus(FlxInputText* field);

    FlxUIDropDownMenu* openList() const;
    void setOpenList(FlxUIDropDownMenu* list);

    // This frame's left press, for `widget`: false once taken, and while another widget's
    // list is open (the list takes every press).
    bool pressFor(const FlxObject* widget) const;
    void takePress() { pressTaken_ = true; }
    // A click: a press that began over the widget (taken for it, `held` set) released over it.
    bool clicked(const FlxObject* widget, bool over, bool& held);

    void addMenu(FlxUITabMenu* menu);
    void removeMenu(FlxUITabMenu* menu);
    bool pointerOverUI() const;

    // Whether the pointer, seen through any of `object`'s cameras and its scroll factor, is inside the
    // rectangle given in world terms.
    static bool pointerIn(FlxObject& object, double left, double top, double width, double height);

    void handleEvent(const lime::Event& event) override;
    void update() override { pressTaken_ = false; }
    // A state switch leaves no field focused and no list open.
    void reset() override;
    void onFocus() override {}
    void onFocusLost() override {}

private:
    UIInput() = default;

    // Held as plain objects so this header needs none of the widgets'.
    hx::Weak<hx::Object> focused_;
    hx::Weak<hx::Object> openList_;
    std::vector<hx::Weak<hx::Object>> menus_;
    bool pressTaken_ = false;
};

} // namespace flixel
