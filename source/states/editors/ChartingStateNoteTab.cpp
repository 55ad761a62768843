// The side panel's Note page: the selected note's sustain, time and type, with the note types
// of every content folder.
#include "states/editors/ChartEntries.hpp"
#include "states/editors/ChartingState.hpp"

#include "backend/Conductor.hpp"
#include "backend/CoolUtil.hpp"
#include "backend/Mods.hpp"
#include "flixel/addons/ui/FlxUI.hpp"
#include "flixel/addons/ui/FlxUIDropDownMenu.hpp"
#include "flixel/addons/ui/FlxUIInputText.hpp"
#include "flixel/addons/ui/FlxUINumericStepper.hpp"
#include "flixel/addons/ui/FlxUITabMenu.hpp"
#include "flixel/text/FlxText.hpp"
#include "hx/StringTools.hpp"

#include <algorithm>

namespace states::editors {

using backend::Conductor;

// Builds the panel page for the selected note and the type list behind its drop-down. The list is
// collected first, because the page numbers its labels from that list and the drop-down's callback
// turns the chosen id back into an index into it. The sustain stepper has no callback: its changes
// arrive in getEvent under the name set here, and the time field is recognised there by pointer.
void ChartingState::collectNoteTypes() {
    // assign drops an earlier call's result, so a second call does not double the list, and the
    // built-in types keep the lowest indices.
    curNoteTypes.assign(noteTypeList.begin(), noteTypeList.end());
    for (const hx::String& folder : backend::Mods::directoriesWithFile("assets/shared/", "custom_notetypes/")) {
        for (const hx::String& file : backend::CoolUtil::sortedListing(folder)) {
            // The lower-case copy serves the tests; the name is cut from the original, so its
            // capitals survive.
            const hx::String test = hx::StringTools::trim(file.toLowerCase());
            const bool script = hx::StringTools::endsWith(test, ".lua") || hx::StringTools::endsWith(test, ".hx");
            if ((!script && !hx::StringTools::endsWith(test, ".txt")) || test == hx::String("readme.txt")) continue;
            // ".hx" is three characters, ".lua" and ".txt" are four: "Spin.lua" has 8, less 4
            // leaves "Spin".
            const int ending = hx::StringTools::endsWith(test, ".hx") ? 3 : 4;
            const hx::String name = file.substr(0, file.length() - ending);
            if (std::find(curNoteTypes.begin(), curNoteTypes.end(), name) == curNoteTypes.end())
                curNoteTypes.push_back(name);
        }
    }
}

void ChartingState::addNoteUI() {
    auto tab = hx::make<flixel::FlxUI>(nullptr, hx::Dynamic(UI_box));
    tab->name = "Note";

    // One press moves half a step; the range runs from 0 to 64 steps at the tempo in force now.
    stepperSusLength = hx::make<flixel::FlxUINumericStepper>(10, 25, Conductor::stepCrochet / 2, 0, 0,
                                                             Conductor::stepCrochet * 64, 0);
    stepperSusLength->set_value(0);
    stepperSusLength->name = "note_susLength";
    blockPressWhileTypingOnStepper.push_back(stepperSusLength);

    strumTimeInputText = hx::make<flixel::FlxUIInputText>(10, 65, 180, "0");
    blockPressWhileTypingOn.push_back(strumTimeInputText);

    collectNoteTypes();
    auto labels = hx::make<hx::Array>();
    // Type 0 stays unnumbered and index 2 gives "2. " and its name. updateNoteUI builds the same
    // text to pick a label, so both formats must agree.
    for (size_t i = 0; i < curNoteTypes.size(); ++i)
        labels->push(i == 0 ? curNoteTypes[i] : hx::String(std::to_string(i)) + ". " + curNoteTypes[i]);
    noteTypeDropDown = hx::make<flixel::FlxUIDropDownMenu>(
        10, 105, flixel::FlxUIDropDownMenu::makeStrIdLabelArray(labels, true), [this](hx::String id) {
            currentType = chart::parseIndex(id);
            if (!chart::isNote(curSelectedNote.get())) return;
            const bool known = currentType >= 0 && currentType < static_cast<int>(curNoteTypes.size());
            // Slot 3 stores the type's name, not its index.
            curSelectedNote->set(3, known ? curNoteTypes[currentType] : hx::String(""));
            updateGrid();
        });
    blockPressWhileScrolling.push_back(noteTypeDropDown);

    for (const hx::Ref<flixel::FlxSprite>& w : std::vector<hx::Ref<flixel::FlxSprite>>{
             strumTimeInputText, hx::make<flixel::FlxText>(10, 10, 0, "Sustain length:"),
             hx::make<flixel::FlxText>(10, 50, 0, "Strum time (in miliseconds):"),
             hx::make<flixel::FlxText>(10, 90, 0, "Note type:"), stepperSusLength, noteTypeDropDown})
        tab->add(w);
    UI_box->addGroup(tab);
}

} // namespace states::editors
