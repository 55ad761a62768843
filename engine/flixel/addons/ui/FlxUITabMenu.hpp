#pragma once
// A panel with a row of tab headers, 20 px high, along its top edge, and one page per tab
// below them. Only the selected tab's page is visible and updated. A header click selects its
// tab and raises "click_tab" (data: the tab's name); selection by code raises nothing, and an
// unknown name or index changes nothing.
#include "flixel/addons/ui/FlxUI.hpp"
#include "flixel/ui/FlxButton.hpp"

#include <vector>

namespace flixel {

class FlxUITabMenu : public FlxUIGroup {
    HX_CLASS(FlxUITabMenu, FlxUIGroup)
    static constexpr int TAB_HEIGHT = 20;

    // `tab_names_and_labels`: records {name, label} in tab order. A null `back` draws the
    // kit's own panel; null `tabs` makes the headers (otherwise a list of FlxButtons, one per
    // tab). With stretch_tabs the headers share the width equally.
    FlxUITabMenu(hx::Ref<FlxSprite> back = nullptr, hx::Ref<hx::Array> tabs = nullptr,
                 hx::Ref<hx::Array> tab_names_and_labels = nullptr, hx::Ref<FlxPoint> tab_offset = nullptr,
                 bool stretch_tabs = false);
    ~FlxUITabMenu() override;

    bool _stretch_tabs;
    hx::Ref<FlxSprite> back;

    void resize(double width, double height);
    // The page becomes the page of the tab whose name it has; its widgets keep their places
    // relative to the page, whose origin is just below the headers.
    void addGroup(hx::Ref<FlxUI> page);

    hx::String get_selected_tab_id() const;
    hx::String set_selected_tab_id(hx::String name);
    int get_selected_tab() const { return selected_; }
    int set_selected_tab(int index);

    bool set_visible(bool value) override;
    bool set_active(bool value) override;
    void destroy() override;

private:
    void layoutTabs();
    void select(int index);
    // Pages and headers show the selection.
    void applySelection();
    void clickTab(int index);

    std::vector<hx::String> names_;
    std::vector<hx::Ref<FlxButton>> tabs_;
    std::vector<hx::Ref<FlxUI>> pages_;
    hx::Ref<FlxPoint> tabOffset_;
    double menuWidth_ = 200;
    double menuHeight_ = 200;
    bool ownBack_;
    int selected_ = -1;
};

} // namespace flixel
