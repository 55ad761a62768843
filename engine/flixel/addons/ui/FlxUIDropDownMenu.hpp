#pragma once
// A drop-down list: a 120 × 20 header showing the chosen entry; a click on it opens or closes
// the list of 20 px rows. While open, the list takes every left press: on a row it shows that
// entry, closes and calls callback(id), then raises "click_dropdown" (data: the id); anywhere
// else it closes. A list taller than the room to the screen's edge opens upward when there is
// more room above, and scrolls with the wheel and with arrow rows at its ends; only the rows
// in view exist. Hiding the widget closes the list. Entries set or chosen by code raise nothing.
#include "flixel/addons/ui/FlxUIGroup.hpp"
#include "flixel/addons/ui/StrNameLabel.hpp"
#include "flixel/text/FlxText.hpp"

#include <functional>
#include <vector>

namespace flixel {

class FlxUIDropDownMenu : public FlxUIGroup {
    HX_CLASS(FlxUIDropDownMenu, FlxUIGroup)
    FlxUIDropDownMenu(double x = 0, double y = 0, hx::Ref<hx::Array> data = nullptr,
                      std::function<void(hx::String)> callback = nullptr);

    // Entries for `list`: ids are the positions ("0", "1", …) with useIndexAsId, else the texts.
    static hx::Ref<hx::Array> makeStrIdLabelArray(hx::Ref<hx::Array> list, bool useIndexAsId = false);

    std::function<void(hx::String)> callback;
    hx::Ref<FlxSprite> header;
    hx::Ref<FlxSprite> dropPanel; // visible while the list is open

    // Refills the list (StrNameLabel entries) and shows the first entry.
    void setData(hx::Ref<hx::Array> data);
    hx::Ref<hx::Array> get_list() const { return list_; }
    // A label or id the list does not hold changes nothing.
    hx::String get_selectedLabel() const;
    hx::String set_selectedLabel(hx::String value);
    hx::String get_selectedId() const;
    hx::String set_selectedId(hx::String value);

    bool isOpen() const { return open_; }
    bool pointerOverList();

    void update(double elapsed) override;
    bool set_visible(bool value) override;
    bool set_exists(bool value) override;
    void kill() override;
    void destroy() override;

private:
    StrNameLabel* entry(int index) const;
    int find(bool byLabel, const hx::String& value) const;
    void select(int index);
    void openList();
    void close();
    // Rows in view follow the scroll position.
    void showRows();
    void scrollBy(int rows);
    void place(FlxSprite& sprite, double relX, double relY);
    // The row under the pointer (-1: none, -2: the up arrow, -3: the down arrow).
    int rowUnderPointer();

    hx::Ref<hx::Array> list_;
    int selected_ = -1;
    hx::Ref<FlxText> headerText_;
    hx::Ref<FlxSprite> arrowButton_;
    hx::Ref<FlxSprite> highlight_;
    hx::Ref<FlxSprite> scrollUp_;
    hx::Ref<FlxSprite> scrollDown_;
    std::vector<hx::Ref<FlxText>> rows_;
    bool open_ = false;
    bool upward_ = false;
    bool scrolls_ = false;
    int shownRows_ = 0;  // entry rows in view
    int firstRow_ = 0;   // the entry in the first row
    double listTop_ = 0; // relative to the header's top
    int panelRows_ = -1;
};

} // namespace flixel
