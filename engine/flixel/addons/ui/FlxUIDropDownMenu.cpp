/*
 * Runs a drop-down that is either closed or open. openList works out direction, row count and
 * scroll position from the room on screen, and showRows, rowUnderPointer and the highlight read
 * those stored numbers. A press reaches update through UIInput, and a chosen row then goes through
 * close, select, the callback and the FlxUI event in that order. The open list is registered with
 * UIInput, so the paths that hide or end the widget go through close to give that place up.
 */
#include "flixel/addons/ui/FlxUIDropDownMenu.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/addons/ui/FlxUI.hpp"
#include "flixel/addons/ui/UIInput.hpp"
#include "flixel/addons/ui/UISkin.hpp"
#include "flixel/input/mouse/FlxMouse.hpp"
#include "hx/Bind.hpp"
#include "hx/Std.hpp"

#include <algorithm>
#include <string>

namespace flixel {

namespace {

constexpr int WIDTH = 120;
constexpr int ROW = 20;
constexpr int TEXT_X = 2;
constexpr int TEXT_Y = 4;
// Both arrows lie below zero, like the -1 for no row, so a test for row >= 0 lets entries through
// and nothing else.
constexpr int UP_ARROW = -2;
constexpr int DOWN_ARROW = -3;

// Wrapping is off so that a long label stays on one line instead of running into the next row.
hx::Ref<FlxText> rowText(double width) {
    auto t = hx::make<FlxText>(0, 0, width, "", 8);
    t->set_wordWrap(false);
    t->set_color(FlxColor(uiskin::FIELD_TEXT));
    return t;
}

} // namespace

FlxUIDropDownMenu::FlxUIDropDownMenu(double x, double y, hx::Ref<hx::Array> data,
                                     std::function<void(hx::String)> callback)
    : FlxUIGroup(x, y), callback(std::move(callback)) {
    header = hx::make<FlxSprite>();
    header->loadGraphic(uiskin::box(WIDTH, ROW, uiskin::FIELD));
    headerText_ = rowText(WIDTH - ROW - TEXT_X);
    arrowButton_ = hx::make<FlxSprite>(WIDTH - ROW, 0);
    arrowButton_->loadGraphic(uiskin::arrow(ROW, ROW, uiskin::TEXT, false));
    dropPanel = hx::make<FlxSprite>(0, ROW);
    dropPanel->loadGraphic(uiskin::box(WIDTH, ROW, uiskin::FIELD));
    highlight_ = hx::make<FlxSprite>();
    highlight_->makeGraphic(WIDTH - 2, ROW, FlxColor(uiskin::HIGHLIGHT), true);
    scrollUp_ = hx::make<FlxSprite>();
    scrollUp_->loadGraphic(uiskin::arrow(WIDTH, ROW, uiskin::TEXT, true));
    scrollDown_ = hx::make<FlxSprite>();
    scrollDown_->loadGraphic(uiskin::arrow(WIDTH, ROW, uiskin::TEXT, false));
    headerText_->x = TEXT_X;
    headerText_->y = TEXT_Y;
    // The order of adding is the drawing order: the highlight lies over the panel, and the entry
    // rows, added later by openList, lie over the highlight.
    for (FlxSprite* s : {header.get(), static_cast<FlxSprite*>(headerText_.get()), arrowButton_.get(), dropPanel.get(),
                         highlight_.get(), scrollUp_.get(), scrollDown_.get()})
        add(s);
    close();
    setData(std::move(data));
}

hx::Ref<hx::Array> FlxUIDropDownMenu::makeStrIdLabelArray(hx::Ref<hx::Array> list, bool useIndexAsId) {
    auto out = hx::make<hx::Array>();
    // A null list gives an empty array, not null.
    if (!list) return out;
    for (size_t i = 0; i < list->items.size(); ++i) {
        hx::String label = hx::Std::string(list->items[i]);
        hx::String id = useIndexAsId ? hx::String(std::to_string(i)) : label;
        out->push(hx::Dynamic(hx::make<StrNameLabel>(id, label)));
    }
    return out;
}

// An index outside the list, including the -1 of no selection, gives null; callers show that as
// empty text or skip it.
StrNameLabel* FlxUIDropDownMenu::entry(int index) const {
    if (!list_ || index < 0 || index >= list_->get_length()) return nullptr;
    return list_->items[index].as<StrNameLabel>();
}

// Closes first because the open layout was computed from the old list's length. The array is held
// by reference, and null becomes an empty array, so openList can ask for its length.
void FlxUIDropDownMenu::setData(hx::Ref<hx::Array> data) {
    close();
    list_ = data ? data : hx::make<hx::Array>();
    select(list_->get_length() > 0 ? 0 : -1);
}

// The first match wins: of two entries with the same label, the later one cannot be reached by
// label.
int FlxUIDropDownMenu::find(bool byLabel, const hx::String& value) const {
    for (int i = 0; list_ && i < list_->get_length(); ++i)
        if (StrNameLabel* e = entry(i); e && (byLabel ? e->label : e->name) == value) return i;
    return -1;
}

// Changes the selection and the header text without any callback or event; update adds those for a
// user's choice.
void FlxUIDropDownMenu::select(int index) {
    selected_ = index;
    StrNameLabel* e = entry(index);
    headerText_->set_text(e ? e->label : hx::String(""));
}

hx::String FlxUIDropDownMenu::get_selectedLabel() const {
    StrNameLabel* e = entry(selected_);
    return e ? e->label : hx::String("");
}

// Returns the label now selected, which is the old one when the requested label is not found.
hx::String FlxUIDropDownMenu::set_selectedLabel(hx::String value) {
    if (int i = find(true, value); i >= 0) select(i);
    return get_selectedLabel();
}

hx::String FlxUIDropDownMenu::get_selectedId() const {
    StrNameLabel* e = entry(selected_);
    return e ? e->name : hx::String("");
}

hx::String FlxUIDropDownMenu::set_selectedId(hx::String value) {
    if (int i = find(false, value); i >= 0) select(i);
    return get_selectedId();
}

// Members of a sprite group hold absolute positions, so the widget's own position is added here.
void FlxUIDropDownMenu::place(FlxSprite& sprite, double relX, double relY) {
    sprite.x = x + relX;
    sprite.y = y + relY;
}

// Also called by set_visible to lay out an open list again. Example: the header stands 400 px down
// a 480 px view with 30 entries. Below are 60 px and above 400, so the list opens upward; 20 slots
// fit, two go to the arrows, 18 entries show, and listTop_ is -400.
void FlxUIDropDownMenu::openList() {
    const int n = list_->get_length();
    if (n == 0) return;
    hx::Ref<FlxCamera> view = get_camera();
    if (!view) view = FlxG::camera;
    // Takes the camera's scroll off the world position, because the room is measured on the
    // screen.
    const double screenTop = y - (view ? view->scroll->y * scrollFactor->y : 0);
    const double viewHeight = view ? view->height : FlxG::height;
    const double below = viewHeight - screenTop - ROW;
    const double above = screenTop;
    upward_ = n * ROW > below && above > below;
    // At least three slots, even where fewer fit, so that a scrolling list keeps one entry between
    // its two arrows.
    const int fit = std::max(static_cast<int>((upward_ ? above : below) / ROW), 3);
    scrolls_ = n > fit;
    shownRows_ = scrolls_ ? fit - 2 : n;
    const int slots = shownRows_ + (scrolls_ ? 2 : 0);
    listTop_ = upward_ ? -slots * ROW : ROW;
    // Brings the selected entry into view without leaving blank rows at the end: with 30 entries
    // and 18 shown, selecting 25 starts at 12. A selection of -1 starts at 0.
    firstRow_ = std::clamp(selected_, 0, n - shownRows_);
    // The panel is drawn again only when its height changes; panelRows_ starts at -1, so the first
    // opening draws it.
    if (panelRows_ != slots) {
        dropPanel->loadGraphic(uiskin::box(WIDTH, slots * ROW, uiskin::FIELD));
        panelRows_ = slots;
    }
    // Rows are kept for later openings, so there may be more than this list shows; the surplus is
    // hidden below.
    while (static_cast<int>(rows_.size()) < shownRows_) {
        rows_.push_back(rowText(WIDTH - 2 * TEXT_X));
        add(rows_.back());
    }
    place(*dropPanel, 0, listTop_);
    place(*scrollUp_, 0, listTop_);
    place(*scrollDown_, 0, listTop_ + (slots - 1) * ROW);
    open_ = true;
    UIInput::get().setOpenList(this);
    dropPanel->set_visible(true);
    scrollUp_->set_visible(scrolls_);
    scrollDown_->set_visible(scrolls_);
    for (size_t i = 0; i < rows_.size(); ++i)
        rows_[i]->set_visible(static_cast<int>(i) < shownRows_);
    showRows();
}

void FlxUIDropDownMenu::showRows() {
    // In a scrolling list the up arrow takes the first slot, so entries start one row lower.
    const double top = listTop_ + (scrolls_ ? ROW : 0);
    for (int i = 0; i < shownRows_; ++i) {
        StrNameLabel* e = entry(firstRow_ + i);
        rows_[i]->set_text(e ? e->label : hx::String(""));
        place(*rows_[i], TEXT_X, top + i * ROW + TEXT_Y);
    }
}

void FlxUIDropDownMenu::scrollBy(int rows) {
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow, should the shared array have become shorter since opening.
    const int first = std::clamp(firstRow_ + rows, 0, std::max(list_->get_length() - shownRows_, 0));
    if (first == firstRow_) return;
    firstRow_ = first;
    showRows();
}

// Can be called on a closed list without harm, as the constructor and setData do.
void FlxUIDropDownMenu::close() {
    open_ = false;
    UIInput& input = UIInput::get();
    // Gives up the shared place only if this list holds it, so closing one menu does not
    // unregister another.
    if (input.openList() == this) input.setOpenList(nullptr);
    for (FlxSprite* s : {dropPanel.get(), highlight_.get(), scrollUp_.get(), scrollDown_.get()})
        s->set_visible(false);
    for (const hx::Ref<FlxText>& row : rows_)
        row->set_visible(false);
}

bool FlxUIDropDownMenu::pointerOverList() {
    return open_ && UIInput::pointerIn(*this, x, y + listTop_, WIDTH, dropPanel->get_height());
}

// Gives a position within the view, to which the caller adds firstRow_. With 20 slots and
// scrolling, slot 0 is the up arrow, slot 19 the down arrow, and slot 5 gives row 4.
int FlxUIDropDownMenu::rowUnderPointer() {
    if (!pointerOverList()) return -1;
    const int slots = shownRows_ + (scrolls_ ? 2 : 0);
    for (int slot = 0; slot < slots; ++slot) {
        if (!UIInput::pointerIn(*this, x, y + listTop_ + slot * ROW, WIDTH, ROW)) continue;
        if (scrolls_ && slot == 0) return UP_ARROW;
        if (scrolls_ && slot == slots - 1) return DOWN_ARROW;
        return slot - (scrolls_ ? 1 : 0);
    }
    return -1;
}

void FlxUIDropDownMenu::update(double elapsed) {
    FlxUIGroup::update(elapsed);
    if (open_) {
        // The sign is turned round: a positive wheel value moves towards the start of the list.
        if (scrolls_ && FlxG::mouse->wheel != 0 && pointerOverList()) scrollBy(-FlxG::mouse->wheel);
        const int row = rowUnderPointer();
        highlight_->set_visible(row >= 0);
        // Adds back the arrow slot that rowUnderPointer took off, and insets the highlight by 1 px
        // to keep the panel's border in sight.
        if (row >= 0) place(*highlight_, 1, listTop_ + (row + (scrolls_ ? 1 : 0)) * ROW);
    }
    UIInput& input = UIInput::get();
    if (!input.pressFor(this)) return;
    const bool onHeader = UIInput::pointerIn(*this, x, y, WIDTH, ROW);
    // While closed, a press outside the header is left untaken for other widgets; while open, a
    // press anywhere is taken below.
    if (!open_ && !onHeader) return;
    input.takePress();
    if (onHeader) {
        if (open_)
            close();
        else
            openList();
        return;
    }
    // Must be read before close, after which rowUnderPointer gives -1.
    const int row = rowUnderPointer();
    if (row == UP_ARROW || row == DOWN_ARROW) {
        scrollBy(row == UP_ARROW ? -1 : 1);
        return;
    }
    close();
    if (row < 0) return;
    // Keeps the widget alive through the callback and the event, in case the callback releases it.
    hx::Ref<FlxUIDropDownMenu> hold(this);
    select(firstRow_ + row);
    // Stored before the callback, so the event reports the entry the user chose even if the
    // callback selects another or refills the list.
    const hx::String id = get_selectedId();
    if (auto call = callback) call(id);
    FlxUI::event("click_dropdown", hx::Dynamic(this), id, params);
}

bool FlxUIDropDownMenu::set_visible(bool value) {
    FlxUIGroup::set_visible(value);
    // The list's parts stay hidden while it is closed; an open list is laid out again.
    if (!header) return value;
    if (value && open_)
        openList();
    else
        close();
    return value;
}

bool FlxUIDropDownMenu::set_exists(bool value) {
    // Closing comes first; making the widget exist again does not reopen the list.
    if (!value && header) close();
    return FlxUIGroup::set_exists(value);
}

void FlxUIDropDownMenu::kill() {
    close();
    FlxUIGroup::kill();
}

void FlxUIDropDownMenu::destroy() {
    // Comes before the base call because it touches the member sprites, and UIInput must not be
    // left pointing at a destroyed list.
    close();
    callback = nullptr;
    FlxUIGroup::destroy();
}

HX_REGISTER {
    using T = FlxUIDropDownMenu;
    hx::bind<FlxUIDropDownMenu>("flixel.addons.ui.FlxUIDropDownMenu")
        .extends<FlxUIGroup>()
        .staticMethod("makeStrIdLabelArray", &T::makeStrIdLabelArray, hx::arg("StringArray"),
                      hx::arg("UseIndexID") = false)
        .var("callback", &T::callback)
        .var("header", &T::header)
        .var("dropPanel", &T::dropPanel)
        .prop("list", &T::get_list)
        .prop("selectedLabel", &T::get_selectedLabel, &T::set_selectedLabel)
        .prop("selectedId", &T::get_selectedId, &T::set_selectedId)
        .method("setData", &T::setData, hx::arg("DataList"))
        .constructor<double, double, hx::Ref<hx::Array>, std::function<void(hx::String)>>(
            hx::arg("x") = 0.0, hx::arg("y") = 0.0, hx::arg("DataList") = nullptr, hx::arg("Callback") = nullptr);
}

} // namespace flixel
