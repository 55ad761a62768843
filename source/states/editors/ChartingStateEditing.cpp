// The chart editor's note and event editing: placing, selecting, deleting, sustains, the shown
// event of a group, and clearing.
#include "states/editors/ChartEntries.hpp"
#include "states/editors/ChartingState.hpp"

#include "backend/Conductor.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/addons/ui/FlxUIDropDownMenu.hpp"
#include "flixel/addons/ui/FlxUIInputText.hpp"
#include "flixel/input/keyboard/FlxKey.hpp"
#include "flixel/input/keyboard/FlxKeyboard.hpp"
#include "flixel/input/mouse/FlxMouse.hpp"
#include "flixel/text/FlxText.hpp"
#include "objects/Note.hpp"
#include "objects/StrumNote.hpp"

#include <algorithm>
#include <cmath>

namespace states::editors {

using backend::Conductor;
using flixel::FlxG;
using flixel::FlxKey;

namespace {

// The chart column a marker stands for: its lane, on the other side when its owner is not
// the section's singer; -1 for an event marker.
int markerColumn(const objects::Note& note, const backend::ChartSection* sec) {
    // Event markers carry a negative noteData, so they leave before the section is looked at.
    if (note.noteData < 0) return -1;
    const bool mustHit = sec && sec->get("mustHitSection").truthy();
    // In a must-hit section a marker with noteData 2 gives column 2 when mustPress is set and 2 +
    // 4 = 6 when it is not. In a section that is not must-hit the two results swap, and a null
    // section counts as not must-hit.
    return note.mustPress != mustHit ? note.noteData + 4 : note.noteData;
}

} // namespace

// The result is relative to the section at curSec, which is also the section whose list deleteNote
// and selectNote search, so both sides of their comparison use the same singer.
int ChartingState::columnOf(const objects::Note& note) const {
    return markerColumn(note, sectionAt(curSec));
}

// An argument that is left out is taken from the editor: the time from the dummy arrow, the column
// from the mouse, the type from currentType. A negative column makes an event group instead of a
// note. Either way the new entry becomes the selection.
void ChartingState::addNote(std::optional<double> strum, std::optional<int> data, std::optional<int> type) {
    // The zoom is left out of the conversion because the grid's height already contains it.
    // getStrumTime treats a whole grid as 16 steps, so y is first scaled by beats / 4: in a 3-beat
    // section with the grid at y 0, the bottom edge becomes 0.75 of the height and gives 12 steps.
    // A strum passed in is used as it is, without the section start added.
    const double time = strum ? *strum
                              : getStrumTime(dummyArrow->y * getSectionBeats() * 0.25, false) + sectionStartTime();
    // The cell at the left edge yields -1, the event column. The floor matters there: half a cell
    // gives (0.5 - 1) = -0.5, which a plain cast would turn into column 0.
    const int column = data ? *data : static_cast<int>(std::floor((FlxG::mouse->x - GRID_SIZE) / GRID_SIZE));
    const int typeIndex = type ? *type : currentType;
    // A type index outside curNoteTypes is stored as null in the note.
    const hx::Dynamic typeName = typeIndex >= 0 && typeIndex < static_cast<int>(curNoteTypes.size())
                                     ? hx::Dynamic(curNoteTypes[typeIndex])
                                     : hx::Dynamic();

    hx::Array* notes = chart::sectionNotes(sectionAt(curSec));
    if (column >= 0) {
        if (!notes) return;
        // A note entry holds time, column, sustain and type, in that order. The list and
        // curSelectedNote share this one array, so a later edit through the selection reaches the
        // chart, and deleteNote can recognise the selection by identity.
        auto entry = hx::make<hx::Array>(std::vector<hx::Dynamic>{time, column, 0, typeName});
        notes->push(entry);
        curSelectedNote = entry;
    } else {
        const int row = chart::parseIndex(eventDropDown->get_selectedId());
        // A row outside the catalogue leaves the event's name empty instead of reading past the
        // end.
        const hx::String name = row >= 0 && row < static_cast<int>(eventStuff.size()) ? eventStuff[row][0] : "";
        auto event = hx::make<hx::Array>(std::vector<hx::Dynamic>{name, value1InputText->get_text(),
                                                                    value2InputText->get_text()});
        // A group is a time followed by a list of events, each event being a name and two values.
        // A new group starts with one event, hence the shown index 0 below.
        auto group = hx::make<hx::Array>(
            std::vector<hx::Dynamic>{time, hx::make<hx::Array>(std::vector<hx::Dynamic>{event})});
        chart::events(_song)->push(group);
        curSelectedNote = group;
        curEventSelected = 0;
    }
    // This has to follow the assignment of curSelectedNote, since it reads the selection to decide
    // between the event count and "None".
    changeEventSelected();

    // Holding Control adds a twin at the same time on the other side: column 1 gives 5, and 6
    // gives (6 + 4) % 8 = 2. The twin is not selected, and events get none.
    if (FlxG::keys->pressed->check(FlxKey::CONTROL) && column >= 0 && notes)
        notes->push(hx::make<hx::Array>(std::vector<hx::Dynamic>{time, (column + 4) % 8, 0, typeName}));

    // The selection cannot be null here: both branches that reach this line have just set it.
    strumTimeInputText->set_text(curSelectedNote->get(0).toString());
    updateGrid();
    updateNoteUI();
}

// With no selection, changeEventSelected resets the shown index to 0 and the label to "None". The
// grid is not redrawn here; the callers do that after changing the chart.
void ChartingState::dropSelection() {
    curSelectedNote = nullptr;
    changeEventSelected();
}

// The marker holds no link to its chart entry, so the entry is found again by time and column, or
// by time alone for an event.
void ChartingState::deleteNote(const hx::Ref<objects::Note>& note) {
    if (!note) return;
    if (note->noteData > -1) {
        hx::Array* notes = chart::sectionNotes(sectionAt(curSec));
        const int column = columnOf(*note);
        for (size_t i = 0; notes && i < notes->items.size(); ++i) {
            const hx::Array* entry = notes->items[i].as<hx::Array>();
            // Times must be exactly equal; there is no tolerance. Entries that are not arrays are
            // passed over.
            if (!entry || !(entry->get(0) == hx::Dynamic(note->strumTime)) || entry->get(1).asInt() != column)
                continue;
            // This comes before the erase, while entry still points at a live array.
            if (entry == curSelectedNote.get()) dropSelection();
            notes->items.erase(notes->items.begin() + static_cast<long>(i));
            // The index is stale after the erase, and one marker stands for one entry, so of
            // several equal entries just the first goes.
            break;
        }
    } else {
        hx::Array* list = chart::events(_song);
        for (size_t i = 0; i < list->items.size(); ++i) {
            const hx::Array* group = list->items[i].as<hx::Array>();
            if (!group || !(group->get(0) == hx::Dynamic(note->strumTime))) continue;
            if (group == curSelectedNote.get()) dropSelection();
            // The whole group is erased, with all the events in it; removeShownEvent is the way to
            // take out a single one.
            list->items.erase(list->items.begin() + static_cast<long>(i));
            break;
        }
    }
    updateGrid();
}

void ChartingState::selectNote(const hx::Ref<objects::Note>& note) {
    if (!note) return;
    if (note->noteData > -1) {
        const int column = columnOf(*note);
        if (hx::Array* notes = chart::sectionNotes(sectionAt(curSec))) {
            for (const hx::Dynamic& e : notes->items) {
                hx::Array* entry = e.as<hx::Array>();
                // Skipping the entry already selected lets a second pick reach another note at the
                // same spot: with A and B stacked and A selected, this finds B. If nothing else
                // matches, the selection stays as it was.
                if (entry && entry != curSelectedNote.get() && entry->get_length() > 2 &&
                    entry->get(0) == hx::Dynamic(note->strumTime) && entry->get(1).asInt() == column) {
                    curSelectedNote = entry;
                    break;
                }
            }
        }
    } else {
        for (const hx::Dynamic& g : chart::events(_song)->items) {
            hx::Array* group = g.as<hx::Array>();
            if (group && group != curSelectedNote.get() && group->get(0) == hx::Dynamic(note->strumTime)) {
                curSelectedNote = group;
                const hx::Array* list = chart::groupEvents(group);
                // The last event of the group is shown first: a list of 3 gives index 2.
                curEventSelected = (list ? list->get_length() : 0) - 1;
                break;
            }
        }
    }
    changeEventSelected();
    updateGrid();
    updateNoteUI();
}

// Works as a toggle for one receptor: a marker under it is deleted, otherwise a note is added at
// cs. An index d outside the receptors skips the search and goes straight to addNote, where a
// negative one makes an event.
void ChartingState::doANoteThing(double cs, int d, int style) {
    bool deleted = false;
    if (d >= 0 && d < strumLineNotes->get_length()) {
        const objects::StrumNote* strum = strumLineNotes->memberAt(static_cast<size_t>(d));
        // The receptor's corner, in the world the markers stand in.
        const double px = strum ? strum->x + 1 : 0, py = strumLine->y + 1;
        hx::Ref<objects::Note> hit;
        curRenderedNotes->forEachAlive([&](objects::Note* note) {
            // The walk cannot be broken off, so a filled hit turns the remaining calls into no-ops
            // and the first match wins. Receptor 6 looks for noteData 6 % 4 = 2; the position test
            // below then tells the two sides apart.
            if (hit || !strum || note->noteData != d % 4) return;
            if (px >= note->x && px < note->x + note->width && py >= note->y &&
                py < note->y + note->height)
                hit = note;
        });
        if (hit) {
            // Deletion waits until the walk over the markers is finished, because deleteNote calls
            // updateGrid.
            deleteNote(hit);
            deleted = true;
        }
    }
    if (!deleted) addNote(cs, d, style);
}

void ChartingState::changeNoteSustain(double value) {
    if (hx::Array* note = curSelectedNote.get(); chart::isNote(note) && !note->get(2).isNull()) {
        // The change is rounded up, not the sum, and the result stops at zero: 100 with a change
        // of 37.5 becomes 138, and 100 with -150 becomes 0.
        const double sustain = std::max(note->get(2).asFloat() + std::ceil(value), 0.0);
        note->set(2, sustain);
    }
    updateNoteUI();
    updateGrid();
}

// Moves the shown event by change and wraps at both ends. A change of 0 just brings the index into
// range and refreshes the label.
void ChartingState::changeEventSelected(int change) {
    if (hx::Array* group = curSelectedNote.get(); chart::isEventGroup(group)) {
        const hx::Array* list = chart::groupEvents(group);
        const int count = list ? list->get_length() : 0;
        curEventSelected += change;
        // With 3 events, stepping back from index 0 gives -1 and lands on 2, and stepping on from
        // 2 gives 3 and lands on 0. The label counts from 1, so index 2 reads "3 / 3".
        if (curEventSelected < 0) curEventSelected = count - 1;
        else if (curEventSelected >= count) curEventSelected = 0;
        selectedEventText->set_text(hx::String("Selected Event: ") + hx::String(std::to_string(curEventSelected + 1)) +
                                    " / " + hx::String(std::to_string(count)));
    } else {
        curEventSelected = 0;
        selectedEventText->set_text("Selected Event: None");
    }
    updateNoteUI();
}

void ChartingState::clearEvents() {
    // A selected note survives, as it does not live in the event list. A selected group must be
    // let go, or edits would go to an array the song no longer holds.
    if (chart::isEventGroup(curSelectedNote.get())) dropSelection();
    _song->set("events", hx::make<hx::Array>());
    updateGrid();
}

// Empties the notes of the sections but keeps the sections themselves and the song's events; a
// selected event group therefore stays selected. A new array is made per section, since a shared
// one would show the same notes in all of them.
void ChartingState::clearSong() {
    if (chart::isNote(curSelectedNote.get())) dropSelection();
    if (hx::Array* list = chart::sections(_song))
        for (const hx::Dynamic& s : list->items)
            if (auto* sec = s.as<backend::ChartSection>()) sec->set("sectionNotes", hx::make<hx::Array>());
    updateGrid();
}

// The result has one element per section, null where the element is not a section, so its indexes
// match the section numbers.
hx::Ref<hx::Array> ChartingState::getNotes() {
    auto out = hx::make<hx::Array>();
    if (hx::Array* list = chart::sections(_song))
        for (const hx::Dynamic& s : list->items)
            out->items.push_back(s.as<backend::ChartSection>() ? s.as<backend::ChartSection>()->get("sectionNotes")
                                                               : hx::Dynamic());
    return out;
}

void ChartingState::undo() {
    if (undos->get_length() > 0) undos->pop();
}

} // namespace states::editors
