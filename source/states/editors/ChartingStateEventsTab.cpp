// The side panel's Events page: the shown event of the selected group, its name from the
// catalogue (built-in and custom events), its two values, and the group's entries.
#include "states/editors/ChartEntries.hpp"
#include "states/editors/ChartPanelWidgets.hpp"
#include "states/editors/ChartingState.hpp"

#include "backend/CoolUtil.hpp"
#include "backend/Mods.hpp"
#include "flixel/addons/ui/FlxUI.hpp"
#include "flixel/addons/ui/FlxUIDropDownMenu.hpp"
#include "flixel/addons/ui/FlxUIInputText.hpp"
#include "flixel/addons/ui/FlxUITabMenu.hpp"
#include "hx/StringTools.hpp"
#include "sys/FileSystem.hpp"
#include "sys/io/File.hpp"

#include <cmath>
#include <set>

namespace states::editors {

using backend::Mods;

// Appends a row of name and file text to eventStuff for each custom event file found. Folder order
// decides which file wins when a name occurs twice: the common folder first, then the current mod,
// then the global mods.
void ChartingState::collectCustomEvents() {
    std::vector<hx::String> folders{"mods/custom_events/"};
    // Mod folder names that are not one plain component name no folder.
    if (Mods::currentModDirectory.isNull() || Mods::currentModDirectory.empty()) {
        folders.emplace_back("mods/custom_events/");
    } else if (Mods::isValidFolderName(Mods::currentModDirectory)) {
        folders.push_back(hx::String("mods/") + Mods::currentModDirectory + "/custom_events/");
    }
    for (const hx::String& mod : Mods::globalMods)
        if (Mods::isValidFolderName(mod)) folders.push_back(hx::String("mods/") + mod + "/custom_events/");

    // Names already taken during this scan. A folder listed twice, or a global mod that is also
    // the current one, therefore adds no second set of rows.
    std::set<std::string> seen;
    for (const hx::String& folder : folders) {
        // A mod without a custom_events folder is normal and is passed over.
        if (!sys::FileSystem::isDirectory(folder)) continue;
        for (const hx::String& file : backend::CoolUtil::sortedListing(folder)) {
            const hx::String path = folder + file;
            if (sys::FileSystem::isDirectory(path) || file == hx::String("readme.txt") ||
                !hx::StringTools::endsWith(file, ".txt"))
                continue;
            // Drops the four characters of ".txt", so "Flash.txt" becomes "Flash". The suffix test
            // above guarantees that the name is long enough.
            const hx::String name = file.substr(0, file.length() - 4);
            // The second member of insert's result is false when the name was already present, and
            // the file is then not read.
            if (!seen.insert(name.str()).second) continue;
            eventStuff.push_back({name, sys::File::getContent(path)});
        }
    }
}

// Takes the shown event out of the selected group, and the group out of the song when that event
// was its last, so that no empty group stays behind. Without a selected group nothing happens.
void ChartingState::removeShownEvent() {
    hx::Array* group = curSelectedNote.get();
    if (!chart::isEventGroup(group)) return;
    hx::Array* list = chart::groupEvents(group);
    if (!list || list->get_length() < 2) {
        // The removal needs the selection to find the group, so it comes before the selection is
        // cleared.
        chart::events(_song)->remove(hx::Dynamic(curSelectedNote));
        curSelectedNote = nullptr;
    } else {
        list->splice(curEventSelected, 1);
    }
    // The event before the removed one is shown next: removing index 2 of 3 shows index 1.
    // Removing index 0 gives -1, which goes back to 0 and shows the event that moved up.
    --curEventSelected;
    if (curEventSelected < 0) {
        curEventSelected = 0;
    } else if (curSelectedNote) {
        // The list is known to exist here, because the selection is still set just when the splice
        // branch ran. The clamp keeps the index inside the shortened list.
        const int last = chart::groupEvents(curSelectedNote.get())->get_length() - 1;
        if (curEventSelected > last) curEventSelected = last;
    }
    // A change of 0 rewrites the label for the new count, or resets index and label when the group
    // is gone.
    changeEventSelected(0);
    updateGrid();
}

// Builds the page from top to bottom. The catalogue has to be complete before the drop-down is
// made, because the drop-down's ids are row numbers in eventStuff.
void ChartingState::addEventsUI() {
    auto tab = hx::make<flixel::FlxUI>(nullptr, hx::Dynamic(UI_box));
    tab->name = "Events";

    collectCustomEvents();
    auto names = hx::make<hx::Array>();
    for (const auto& row : eventStuff)
        names->push(row[0]);

    descText = hx::make<flixel::FlxText>(20, 200, 0, eventStuff.empty() ? hx::String("") : eventStuff[0][0]);
    eventDropDown = hx::make<flixel::FlxUIDropDownMenu>(
        20, 50, flixel::FlxUIDropDownMenu::makeStrIdLabelArray(names, true), [this](hx::String id) {
            // The id arrives as text holding a row number. It is checked against the catalogue
            // before either column of the row is read.
            const int row = chart::parseIndex(id);
            if (row < 0 || row >= static_cast<int>(eventStuff.size())) return;
            // The description follows the drop-down even when nothing is selected, so the
            // catalogue can be browsed without changing the chart.
            descText->set_text(eventStuff[row][1]);
            if (!curSelectedNote) return;
            // A selected note is left alone. For a group, the name of the shown event is replaced
            // in place and its two values stay.
            if (chart::isEventGroup(curSelectedNote.get()))
                if (auto* event = chart::groupEvents(curSelectedNote.get())->get(curEventSelected).as<hx::Array>())
                    event->set(0, eventStuff[row][0]);
            updateGrid();
        });
    blockPressWhileScrolling.push_back(eventDropDown);

    value1InputText = hx::make<flixel::FlxUIInputText>(20, 110, 100, "");
    value2InputText = hx::make<flixel::FlxUIInputText>(20, 150, 100, "");
    blockPressWhileTypingOn.push_back(value1InputText);
    blockPressWhileTypingOn.push_back(value2InputText);

    // Each button is sized and placed from the one before it.
    const auto place = [this](const hx::Ref<flixel::FlxButton>& b, double w, double h) {
        b->setGraphicSize(std::trunc(w), std::trunc(h));
        // setGraphicSize changes just the scale. Without this call get_width would keep its old
        // value, and the next button, which is placed from it, would be off.
        b->updateHitbox();
        setAllLabelsOffset(b, -30, 0);
    };
    auto remove = panel::button(eventDropDown->x + eventDropDown->get_width() + 10, eventDropDown->y, "-",
                                [this] { removeShownEvent(); }, panel::RED, panel::WHITE);
    remove->label->set_size(12);
    // Using the button's height for both sides makes it square; the buttons after it copy its
    // size.
    place(remove, remove->get_height(), remove->get_height());
    auto add = panel::button(
        remove->x + remove->get_width() + 10, remove->y, "+",
        [this] {
            // Events can be added just to an existing group; the group itself comes from addNote.
            if (!chart::isEventGroup(curSelectedNote.get())) return;
            chart::groupEvents(curSelectedNote.get())
                ->push(hx::make<hx::Array>(std::vector<hx::Dynamic>{"", "", ""}));
            // The push comes first so that a step on from the last event reaches the new one
            // instead of wrapping: at index 2 of 3, the count is now 4 and the step lands on index
            // 3.
            changeEventSelected(1);
            updateGrid();
        },
        0xFF008000, panel::WHITE);
    add->label->set_size(12);
    place(add, remove->get_width(), remove->get_height());
    auto previous = panel::button(add->x + add->get_width() + 20, add->y, "<", [this] { changeEventSelected(-1); });
    previous->label->set_size(12);
    place(previous, add->get_width(), add->get_height());
    auto next = panel::button(previous->x + previous->get_width() + 10, previous->y, ">", [this] { changeEventSelected(1); });
    next->label->set_size(12);
    place(next, previous->get_width(), previous->get_height());

    // The label starts 100 left of "+" and ends 86 past the left edge of ">". With add at 200 and
    // next at 260 it starts at 100, is 60 + 186 = 246 wide and ends at 346.
    selectedEventText = hx::make<flixel::FlxText>(add->x - 100, add->y + add->get_height() + 6,
                                                  (next->x - add->x) + 186, "Selected Event: None");
    selectedEventText->set_alignment("center");

    // Members added later are drawn on top. The drop-down comes last so that its open list covers
    // the input fields and labels below it.
    for (const hx::Ref<flixel::FlxSprite>& w : std::vector<hx::Ref<flixel::FlxSprite>>{
             hx::make<flixel::FlxText>(20, 30, 0, "Event:"), hx::make<flixel::FlxText>(20, 90, 0, "Value 1:"),
             hx::make<flixel::FlxText>(20, 130, 0, "Value 2:"), remove, add, previous, next, selectedEventText,
             descText, value1InputText, value2InputText, eventDropDown})
        tab->add(w);
    UI_box->addGroup(tab);
}

} // namespace states::editors
