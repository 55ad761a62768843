/*
 * Shares the mouse and keyboard among the widgets through one object. A widget's update asks for
 * the frame's left press with pressFor or clicked; once it is taken, later askers are refused
 * until update clears the mark. Events come in through handleEvent, which drops the focus on a
 * left press and passes keys and text to the focused field. The field, the list and the menus are
 * held weakly, so each is checked for null before use.
 */
#include "flixel/addons/ui/UIInput.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/FlxState.hpp"
#include "flixel/FlxSubState.hpp"
#include "flixel/addons/ui/FlxInputText.hpp"
#include "flixel/addons/ui/FlxUIDropDownMenu.hpp"
#include "flixel/addons/ui/FlxUITabMenu.hpp"
#include "flixel/input/mouse/FlxMouse.hpp"
#include "lime/app/Event.hpp"

#include <algorithm>

namespace flixel {

namespace {

constexpr int LEFT_BUTTON = 1;

// Fields live on the state itself: while a sub-state holds the state still, they take no keys.
bool stateTakesKeys() {
    FlxState* state = FlxG::get_state();
    return state && (!state->get_subState() || state->persistentUpdate);
}

} // namespace

UIInput& UIInput::get() {
    static UIInput input;
    return input;
}

FlxInputText* UIInput::focused() const {
    return static_cast<FlxInputText*>(focused_.get());
}

FlxUIDropDownMenu* UIInput::openList() const {
    return static_cast<FlxUIDropDownMenu*>(openList_.get());
}

void UIInput::setOpenList(FlxUIDropDownMenu* list) {
    openList_ = list;
}

// The new field is stored before either callback runs, so code called from them already sees the
// new focus. Focusing the same field again calls nothing.
void UIInput::focus(FlxInputText* field) {
    FlxInputText* old = focused();
    if (old == field) return;
    focused_ = field;
    if (old) old->onFocusChanged(false);
    if (field) field->onFocusChanged(true);
}

bool UIInput::pressFor(const FlxObject* widget) const {
    if (pressTaken_ || !FlxG::mouse || !FlxG::mouse->get_justPressed()) return false;
    const FlxObject* list = openList();
    return !list || list == widget;
}

// `held` belongs to the widget and must last between frames. A press and release within one frame
// still count, since the release is tested right after the press is taken.
bool UIInput::clicked(const FlxObject* widget, bool over, bool& held) {
    if (over && pressFor(widget)) {
        held = true;
        takePress();
    }
    if (!held) return false;
    if (FlxG::mouse->get_justReleased()) {
        held = false;
        return over;
    }
    // The button is up but no release was seen here; without this a later release could pass for a
    // click.
    if (!FlxG::mouse->get_pressed()) held = false;
    return false;
}

void UIInput::addMenu(FlxUITabMenu* menu) {
    menus_.emplace_back(menu);
}

// Entries whose menu is already gone are swept out in the same pass.
void UIInput::removeMenu(FlxUITabMenu* menu) {
    std::erase_if(menus_, [menu](const hx::Weak<hx::Object>& m) { return !m || m.get() == menu; });
}

bool UIInput::pointerOverUI() const {
    if (FlxUIDropDownMenu* list = openList(); list && list->pointerOverList()) return true;
    return std::any_of(menus_.begin(), menus_.end(), [](const hx::Weak<hx::Object>& m) {
        auto* menu = static_cast<FlxUITabMenu*>(m.get());
        return menu && menu->exists && menu->visible &&
               pointerIn(*menu, menu->x, menu->y, menu->get_width(), menu->get_height());
    });
}

bool UIInput::pointerIn(FlxObject& object, double left, double top, double width, double height) {
    if (!FlxG::mouse) return false;
    // Seen through any of the object's cameras: the pointer as that camera sees it, the box
    // less the camera's scroll times the scroll factor.
    static hx::Ref<FlxPoint> pointer = hx::make<FlxPoint>();
    auto inView = [&](FlxCamera* view) {
        FlxG::mouse->getScreenPosition(view, pointer);
        // With left 500, camera scroll 300 and scroll factor 0.5, the box starts at 350 on that
        // camera.
        const double l = left - (view && view->scroll ? view->scroll->x * object.scrollFactor->x : 0);
        const double t = top - (view && view->scroll ? view->scroll->y * object.scrollFactor->y : 0);
        // The right and bottom edges are outside, so two touching boxes never both contain the
        // pointer.
        return pointer->x >= l && pointer->x < l + width && pointer->y >= t && pointer->y < t + height;
    };
    const hx::Ref<hx::Array> cameras = object.get_cameras();
    if (!cameras || cameras->items.empty()) return inView(FlxG::camera.get());
    for (const hx::Dynamic& c : cameras->items)
        if (auto* view = c.as<FlxCamera>(); view && inView(view)) return true;
    return false;
}

void UIInput::handleEvent(const lime::Event& event) {
    switch (event.type) {
    case lime::EventType::MouseDown:
        // Any press takes the focus; the field pressed takes it back in its own update.
        if (event.button == LEFT_BUTTON) focus(nullptr);
        break;
    case lime::EventType::KeyDown:
    case lime::EventType::TextInput:
        if (FlxInputText* field = focused(); field && stateTakesKeys()) {
            // Keeps the field alive until its handler returns, even if the handler drops the last
            // other reference.
            hx::Ref<FlxInputText> hold(field);
            if (event.type == lime::EventType::KeyDown)
                field->onKey(event.scancode, event.modifiers);
            else
                field->onTextInput(event.text);
        }
        break;
    default:
        break;
    }
}

void UIInput::reset() {
    // Goes through focus so that the field is told it lost the keyboard.
    focus(nullptr);
    openList_ = nullptr;
    pressTaken_ = false;
}

} // namespace flixel
