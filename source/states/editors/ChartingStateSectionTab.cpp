// The side panel's Section page: the current section's flags, beats and tempo, and the
// whole-section operations (copy, paste, clear, swap, copy last, duet, mirror).
#include "states/editors/ChartEntries.hpp"
#include "states/editors/ChartPanelWidgets.hpp"
#include "states/editors/ChartingState.hpp"

#include "backend/Conductor.hpp"
#include "flixel/addons/ui/FlxUI.hpp"
#include "flixel/addons/ui/FlxUICheckBox.hpp"
#include "flixel/addons/ui/FlxUINumericStepper.hpp"
#include "flixel/addons/ui/FlxUITabMenu.hpp"

#include <cmath>

namespace states::editors {

using backend::Conductor;

namespace {

// Builds the Section page and carries out its whole-section edits. Notes live in their section's
// list as time, column, sustain and type, while events live in one song-wide list as time and
// event list, so event operations select by time through inSectionWindow. copySection fills
// notesCopied and sectionToCopy, and pasteSection does nothing until it has. The edits work on the
// current section, except that copyLastSection may choose a later target, and they redraw the grid
// when done.
hx::Ref<flixel::FlxUICheckBox> flagBox(double x, double y, const char* label, const char* name, bool checked) {
    auto box = hx::make<flixel::FlxUICheckBox>(x, y, nullptr, nullptr, label, 100);
    box->name = name;
    box->set_checked(checked);
    return box;
}

hx::Ref<hx::Array> entry(std::vector<hx::Dynamic> items) {
    return hx::make<hx::Array>(std::move(items));
}

} // namespace

// The window is half-open: with a section from 2000 to 4000, an event at 2000 is inside and one at
// 4000 belongs to the next section. That way a group on a boundary is counted once. add is
// relative to the current section, so -1 is the one before; a time that is no number is in no
// section.
bool ChartingState::inSectionWindow(const hx::Array& group, int add) const {
    const hx::Dynamic time = group.get(0);
    return time.isNumber() && time.asFloat() >= sectionStartTime(add) && time.asFloat() < sectionStartTime(add + 1);
}

// Fills the clipboard with both kinds of entry, replacing what it held. An event group is stored
// as time, -1 and its events; the -1 sits in the column slot and is how pasteSection tells it from
// a note. The times stay as they were, and sectionToCopy records where they came from.
void ChartingState::copySection() {
    notesCopied = hx::make<hx::Array>();
    sectionToCopy = curSec;
    if (hx::Array* notes = chart::sectionNotes(sectionAt(curSec)))
        for (const hx::Dynamic& note : notes->items)
            notesCopied->push(note);
    for (const hx::Dynamic& g : chart::events(_song)->items)
        if (const hx::Array* group = g.as<hx::Array>(); group && inSectionWindow(*group, 0))
            notesCopied->push(entry({group->get(0), -1, chart::copyEvents(chart::groupEvents(group))}));
}

void ChartingState::pasteSection(bool notes, bool events) {
    if (!notesCopied || notesCopied->get_length() == 0) return;
    // The shift is the length of the current section times the number of sections between copy and
    // paste. With a stepCrochet of 125 and 4 beats, copying in section 2 and pasting in 5 gives
    // 125 * 16 * 3 = 6000 ms. Pasting earlier gives a negative shift, and pasting in place gives
    // 0.
    const double offset = Conductor::stepCrochet * (getSectionBeats() * 4) * (curSec - sectionToCopy);
    hx::Array* target = chart::sectionNotes(sectionAt(curSec));
    for (const hx::Dynamic& c : notesCopied->items) {
        const hx::Array* copied = c.as<hx::Array>();
        if (!copied) continue;
        const double time = copied->get(0).asFloat() + offset;
        // A negative column marks an event group, whose list sits in slot 2 of the clipboard entry
        // but goes back to slot 1 in the chart.
        if (copied->get(1).asFloat() < 0) {
            if (events) chart::events(_song)->push(entry({time, chart::copyEvents(copied->get(2).as<hx::Array>())}));
        } else if (notes && target) {
            // A new array is built for each paste, so the pasted note can be moved without
            // changing the clipboard. A fifth slot is carried over only if the copied note has
            // one.
            auto note = entry({time, copied->get(1), copied->get(2), copied->get(3)});
            if (copied->get_length() > 4) note->push(copied->get(4));
            target->push(note);
        }
    }
    updateGrid();
}

void ChartingState::clearSection(bool notes, bool events) {
    backend::ChartSection* sec = sectionAt(curSec);
    if (notes && sec) {
        // The selection is dropped while the old list can still be searched; otherwise it would go
        // on pointing at a note that is no longer in the chart.
        if (hx::Array* list = chart::sectionNotes(sec); list && list->contains(hx::Dynamic(curSelectedNote)))
            dropSelection();
        sec->set("sectionNotes", hx::make<hx::Array>());
    }
    if (events) {
        hx::Array* list = chart::events(_song);
        // Runs from the back so that an erase shifts only entries already visited. The test
        // decrements after comparing, so the unsigned index ends cleanly at 0 and an empty list is
        // never entered.
        for (size_t i = list->items.size(); i-- > 0;) {
            const hx::Array* group = list->items[i].as<hx::Array>();
            if (!group || !inSectionWindow(*group, 0)) continue;
            // Compared before the erase, since the group may be gone once its entry is removed.
            if (group == curSelectedNote.get()) dropSelection();
            list->items.erase(list->items.begin() + static_cast<long>(i));
        }
    }
    updateGrid();
    updateNoteUI();
}

// Runs change on each note of the current section in place and redraws once at the end. change
// must not add or remove notes, as the list is being walked.
void ChartingState::forEachSectionNote(const std::function<void(hx::Array&)>& change) {
    if (hx::Array* notes = chart::sectionNotes(sectionAt(curSec)))
        for (const hx::Dynamic& n : notes->items)
            if (auto* note = n.as<hx::Array>()) change(*note);
    updateGrid();
}

void ChartingState::copyLastSection(int distance) {
    if (distance == 0) return;
    // The target is moved up when the distance reaches past the start: in section 1 with distance
    // 3 the target is 3 and the source 0. A negative distance copies backwards from a later
    // section: in section 2 with -1 the source is 3 and the offset is negative.
    const int target = std::max(curSec, distance), source = target - distance;
    backend::ChartSection* to = sectionAt(target);
    backend::ChartSection* from = sectionAt(source);
    // A distance that points outside the chart copies nothing.
    if (!to || !from) return;
    const double offset = Conductor::stepCrochet * (getSectionBeats(target) * 4 * distance);
    hx::Array* into = chart::sectionNotes(to);
    if (hx::Array* notes = chart::sectionNotes(from)) {
        const std::vector<hx::Dynamic> items = notes->items;
        for (const hx::Dynamic& n : items)
            if (const hx::Array* note = n.as<hx::Array>())
                into->push(entry({note->get(0).asFloat() + offset, note->get(1), note->get(2), note->get(3)}));
    }
    hx::Array* list = chart::events(_song);
    // The loop below pushes into the same event list, so it walks a snapshot; growing the list
    // while iterating would invalidate the iterators.
    const std::vector<hx::Dynamic> groups = list->items;
    for (const hx::Dynamic& g : groups)
        if (const hx::Array* group = g.as<hx::Array>(); group && inSectionWindow(*group, -distance))
            list->push(entry({group->get(0).asFloat() + offset, chart::copyEvents(chart::groupEvents(group))}));
    updateGrid();
}

// Gives each note a twin in the other group of four columns, with the same time, sustain and type:
// column 2 gets one in 6, column 5 one in 1. The twins are gathered apart first, because pushing
// into the list during the loop would break the iteration and could double the twins as well.
void ChartingState::duetNotes() {
    hx::Array* notes = chart::sectionNotes(sectionAt(curSec));
    if (!notes) return;
    std::vector<hx::Dynamic> added;
    for (const hx::Dynamic& n : notes->items)
        if (const hx::Array* note = n.as<hx::Array>()) {
            const int column = note->get(1).asInt();
            added.emplace_back(entry({note->get(0), column > 3 ? column - 4 : column + 4, note->get(2), note->get(3)}));
        }
    for (const hx::Dynamic& note : added)
        notes->push(note);
    updateGrid();
}

// Many widgets are placed relative to one already built, so the order of construction matters. The
// labels and stepper names are the ones getEvent compares against.
void ChartingState::addSectionUI() {
    auto tab = hx::make<flixel::FlxUI>(nullptr, hx::Dynamic(UI_box));
    tab->name = "Section";
    backend::ChartSection* sec = sectionAt(curSec);
    // A missing section reads as all flags off, so the page can be built without one.
    const auto flag = [sec](const char* key) { return sec && sec->get(key).truthy(); };

    check_mustHitSection = flagBox(10, 15, "Must hit section", "check_mustHit", flag("mustHitSection"));
    check_gfSection = flagBox(10, check_mustHitSection->y + 22, "GF section", "check_gf", flag("gfSection"));
    check_altAnim =
        flagBox(check_gfSection->x + 120, check_gfSection->y, "Alt Animation", "check_altAnim", flag("altAnim"));
    stepperBeats = hx::make<flixel::FlxUINumericStepper>(10, 100, 1, 4, 1, 7, 2);
    stepperBeats->set_value(getSectionBeats());
    stepperBeats->name = "section_beats";
    check_changeBPM = flagBox(10, stepperBeats->y + 30, "Change BPM", "check_changeBPM", flag("changeBPM"));
    stepperSectionBPM = hx::make<flixel::FlxUINumericStepper>(10, check_changeBPM->y + 20, 1, Conductor::bpm, 0, 999, 1);
    // The section's own tempo is shown only if it changes the tempo. A true flag also means the
    // section exists, which makes the read through sec valid.
    stepperSectionBPM->set_value(flag("changeBPM") ? sec->get("bpm").asFloat() : Conductor::bpm);
    stepperSectionBPM->name = "section_bpm";

    auto notesBox = hx::make<flixel::FlxUICheckBox>(10, 0, nullptr, nullptr, "Notes", 100);
    auto eventsBox = hx::make<flixel::FlxUICheckBox>(0, 0, nullptr, nullptr, "Events", 100);
    // The button callbacks keep plain pointers to the two boxes; the tab they are added to below
    // holds them.
    flixel::FlxUICheckBox *withNotes = notesBox.get(), *withEvents = eventsBox.get();
    auto copy = panel::button(10, 190, "Copy Section", [this] { copySection(); });
    auto paste = panel::button(copy->x + 100, copy->y, "Paste Section",
                               [this, withNotes, withEvents] { pasteSection(withNotes->get_checked(), withEvents->get_checked()); });
    auto clear = panel::button(
        paste->x + 100, paste->y, "Clear",
        [this, withNotes, withEvents] { clearSection(withNotes->get_checked(), withEvents->get_checked()); }, panel::RED,
        panel::WHITE);
    // The boxes had to exist before the buttons that read them, but their place depends on the
    // Clear button, so they are positioned only now.
    notesBox->setPosition(10, clear->y + 25);
    notesBox->set_checked(true);
    eventsBox->setPosition(notesBox->x + 100, notesBox->y);
    eventsBox->set_checked(true);

    auto swap = panel::button(10, notesBox->y + 40, "Swap section", [this] {
        // Moves a note to the same lane on the other side: 1 becomes 5, and 6 becomes 10 % 8 = 2.
        forEachSectionNote([](hx::Array& note) { note.set(1, (note.get(1).asInt() + 4) % 8); });
    });
    auto distance = hx::make<flixel::FlxUINumericStepper>(0, 0, 1, 1, -999, 999, 0);
    flixel::FlxUINumericStepper* distanceStepper = distance.get();
    auto copyLast = panel::button(10, swap->y + 30, "Copy last section", [this, distanceStepper] {
        copyLastSection(static_cast<int>(std::trunc(distanceStepper->get_value())));
    });
    copyLast->setGraphicSize(80, 30);
    // setGraphicSize only changes the scale; the hitbox has to be updated to match the new size.
    copyLast->updateHitbox();
    distance->setPosition(copyLast->x + 100, copyLast->y);
    auto duet = panel::button(10, copyLast->y + 45, "Duet Notes", [this] { duetNotes(); });
    auto mirror = panel::button(duet->x + 100, duet->y, "Mirror Notes", [this] {
        forEachSectionNote([](hx::Array& note) {
            const int column = note.get(1).asInt();
            // Reverses the lanes within a note's own four columns: 0 becomes 3, and 5 becomes 3 -
            // 1 + 4 = 6.
            note.set(1, 3 - column % 4 + (column > 3 ? 4 : 0));
        });
    });

    for (const auto& stepper : {stepperBeats, stepperSectionBPM, distance})
        blockPressWhileTypingOnStepper.push_back(stepper);

    for (const hx::Ref<flixel::FlxSprite>& w : std::vector<hx::Ref<flixel::FlxSprite>>{
             panel::caption(*stepperBeats, "Beats per Section:"), stepperBeats, stepperSectionBPM, check_mustHitSection,
             check_gfSection, check_altAnim, check_changeBPM, copy, paste, clear, notesBox, eventsBox, swap, distance,
             copyLast, duet, mirror})
        tab->add(w);
    UI_box->addGroup(tab);
}

} // namespace states::editors
