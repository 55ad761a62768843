/*
 * Builds a row of header buttons over a back panel and shows the pages whose name matches the
 * selected tab. names_ and tabs_ run in parallel, so one index serves both, and selected_ is -1
 * without tabs. Selection, visibility and activity changes all end in applySelection, which brings
 * pages and header colours into line. The menu registers itself with UIInput for as long as it
 * lives or until it is destroyed.
 */
#include "flixel/addons/ui/FlxUITabMenu.hpp"

#include "flixel/addons/ui/UIInput.hpp"
#include "flixel/addons/ui/UISkin.hpp"
#include "hx/Bind.hpp"
#include "hx/Reflect.hpp"
#include "hx/Std.hpp"

#include <cmath>

namespace flixel {

namespace {

constexpr int DEFAULT_TAB_WIDTH = 80;
constexpr uint32_t TAB_UNSELECTED = 0xFFB0B0B0;

} // namespace

// ownBack_ is worked out from the member back, so back has to be declared ahead of it: members are
// initialised in the order of declaration.
FlxUITabMenu::FlxUITabMenu(hx::Ref<FlxSprite> backSprite, hx::Ref<hx::Array> tabs,
                           hx::Ref<hx::Array> tab_names_and_labels, hx::Ref<FlxPoint> tab_offset, bool stretch_tabs)
    : _stretch_tabs(stretch_tabs), back(std::move(backSprite)), tabOffset_(std::move(tab_offset)), ownBack_(!back) {
    if (ownBack_) back = hx::make<FlxSprite>();
    back->y = TAB_HEIGHT;
    add(back);
    const int n = tab_names_and_labels ? tab_names_and_labels->get_length() : 0;
    for (int i = 0; i < n; ++i) {
        const hx::Dynamic& record = tab_names_and_labels->items[i];
        hx::String name = hx::Std::string(hx::Reflect::field(record, "name"));
        hx::Dynamic label = hx::Reflect::field(record, "label");
        names_.push_back(name);
        // Ready-made buttons are matched by position; where there are fewer than names, the rest
        // are made here, labelled with the name if the record has no label.
        FlxButton* given = tabs && i < tabs->get_length() ? tabs->items[i].as<FlxButton>() : nullptr;
        hx::Ref<FlxButton> tab = given ? hx::Ref<FlxButton>(given)
                                       : hx::make<FlxButton>(0, 0, label.isNull() ? name : hx::Std::string(label));
        // Replaces any onUp a given button had. It holds a plain pointer to the menu, which is why
        // destroy clears it.
        tab->onUp = [this, i] { clickTab(i); };
        tabs_.push_back(tab);
        add(tab);
    }
    resize(menuWidth_, menuHeight_);
    select(n > 0 ? 0 : -1);
    UIInput::get().addMenu(this);
}

FlxUITabMenu::~FlxUITabMenu() {
    // Covers a menu that is released without destroy having been called.
    UIInput::get().removeMenu(this);
}

void FlxUITabMenu::resize(double width, double height) {
    menuWidth_ = width;
    menuHeight_ = height;
    const int w = static_cast<int>(width);
    // The height includes the header row; the panel gets what is left, and at least 1 px so that
    // its graphic is never empty.
    const int h = std::max(static_cast<int>(height) - TAB_HEIGHT, 1);
    if (ownBack_) {
        back->loadGraphic(uiskin::box(w, h, uiskin::PANEL));
    } else {
        back->setGraphicSize(w, h);
        // Setting the graphic size only changes the scale; the hitbox has to be brought up to it
        // separately.
        back->updateHitbox();
    }
    layoutTabs();
}

void FlxUITabMenu::layoutTabs() {
    const int n = static_cast<int>(tabs_.size());
    if (n == 0) return;
    const double ox = tabOffset_ ? tabOffset_->x : 0, oy = tabOffset_ ? tabOffset_->y : 0;
    // A 200 px menu with three stretched tabs gives 66, 66 and 68 px. Unstretched tabs ignore the
    // menu's width.
    const double w = _stretch_tabs ? std::floor(menuWidth_ / n) : DEFAULT_TAB_WIDTH;
    for (int i = 0; i < n; ++i) {
        FlxButton& tab = *tabs_[i];
        // The last stretched header takes what the division left over.
        const double width = _stretch_tabs && i == n - 1 ? menuWidth_ - w * (n - 1) : w;
        tab.setGraphicSize(width, TAB_HEIGHT);
        tab.updateHitbox();
        tab.label->set_fieldWidth(width);
        // The buttons are already members of the group, so they need absolute positions.
        tab.x = x + ox + w * i;
        tab.y = y + oy;
    }
}

// The page's y counts from below the headers and is shifted on each call, so a page is added once.
// Its name should be set beforehand, because the selection is applied right here.
void FlxUITabMenu::addGroup(hx::Ref<FlxUI> page) {
    if (!page) return;
    page->set_y(page->y + TAB_HEIGHT);
    pages_.push_back(page);
    add(page);
    applySelection();
}

hx::String FlxUITabMenu::get_selected_tab_id() const {
    return selected_ >= 0 ? names_[selected_] : hx::String("");
}

hx::String FlxUITabMenu::set_selected_tab_id(hx::String name) {
    // An unknown name changes nothing; if several tabs share a name, the last one ends up
    // selected.
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) select(static_cast<int>(i));
    return get_selected_tab_id();
}

int FlxUITabMenu::set_selected_tab(int index) {
    if (index >= 0 && index < static_cast<int>(names_.size())) select(index);
    return selected_;
}

void FlxUITabMenu::select(int index) {
    selected_ = index;
    applySelection();
}

void FlxUITabMenu::applySelection() {
    const hx::String name = get_selected_tab_id();
    for (const hx::Ref<FlxUI>& page : pages_) {
        // Pages are matched by name, not position, so several pages with one name show together.
        const bool on = visible && selected_ >= 0 && page->name == name;
        // Sets only what differs, since a group passes the setter on to its members and some, such
        // as a drop-down, lay themselves out again in response.
        if (page->visible != on) page->set_visible(on);
        if (page->active != (on && active)) page->set_active(on && active);
    }
    for (size_t i = 0; i < tabs_.size(); ++i)
        tabs_[i]->set_color(FlxColor(static_cast<int>(i) == selected_ ? 0xFFFFFFFF : TAB_UNSELECTED));
}

void FlxUITabMenu::clickTab(int index) {
    // A listener may release the menu during the event. The tab is selected first, so the listener
    // already finds the new page showing.
    hx::Ref<FlxUITabMenu> hold(this);
    select(index);
    FlxUI::event("click_tab", hx::Dynamic(this), names_[index], params);
}

bool FlxUITabMenu::set_visible(bool value) {
    FlxUIGroup::set_visible(value);
    // The base call hands the value on to all members, which would show the unselected pages too.
    applySelection();
    return value;
}

bool FlxUITabMenu::set_active(bool value) {
    FlxUIGroup::set_active(value);
    applySelection();
    return value;
}

void FlxUITabMenu::destroy() {
    UIInput::get().removeMenu(this);
    // The caller may still hold buttons it passed in, and a later click on one must not reach a
    // destroyed menu.
    for (const hx::Ref<FlxButton>& tab : tabs_)
        tab->onUp = nullptr;
    FlxUIGroup::destroy();
}

// _stretch_tabs is bound as a plain variable, so a change to it shows at the next resize.
HX_REGISTER {
    using T = FlxUITabMenu;
    hx::bind<FlxUITabMenu>("flixel.addons.ui.FlxUITabMenu")
        .extends<FlxUIGroup>()
        .var("_stretch_tabs", &T::_stretch_tabs)
        .var("back", &T::back)
        .method("resize", &T::resize, hx::arg("W"), hx::arg("H"))
        .method("addGroup", &T::addGroup, hx::arg("g"))
        .prop("selected_tab_id", &T::get_selected_tab_id, &T::set_selected_tab_id)
        .prop("selected_tab", &T::get_selected_tab, &T::set_selected_tab)
        .constructor<hx::Ref<FlxSprite>, hx::Ref<hx::Array>, hx::Ref<hx::Array>, hx::Ref<FlxPoint>, bool>(
            hx::arg("back_") = nullptr, hx::arg("tabs_") = nullptr, hx::arg("tab_names_and_labels_") = nullptr,
            hx::arg("tab_offset") = nullptr, hx::arg("stretch_tabs") = false);
}

} // namespace flixel
