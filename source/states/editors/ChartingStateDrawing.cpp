// Drawing the chart on the grid: the notes, sustain bars, type labels and events of the shown
// section, the next section's notes and events faded below it, and the singers' icons.
#include "backend/Conductor.hpp"
#include "backend/Paths.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/text/FlxTextBorderStyle.hpp"
#include "flixel/ui/FlxButton.hpp"
#include "objects/HealthIcon.hpp"
#include "objects/Note.hpp"
#include "shaders/RGBPalette.hpp"
#include "states/editors/AttachedFlxText.hpp"
#include "states/editors/ChartingState.hpp"

#include <algorithm>
#include <cmath>

namespace states::editors {

using backend::Conductor;
using flixel::FlxSprite;
using objects::Note;

namespace {

// Both steps are needed: clear only empties the group and leaves its members undestroyed, while
// destroy alone would leave dead objects in the group.
template <class T> void destroyMembers(flixel::FlxTypedGroup<T>& group) {
    group.forEachAlive([](T* member) { member->destroy(); });
    group.clear();
}

hx::Ref<AttachedFlxText> labelFor(const hx::Ref<Note>& note, double width, int size, const char* alignment,
                                  double xAdd, double yAdd) {
    // Made at 0, 0 with no text: the caller sets the text, and the place on screen comes from the
    // tracked note plus the two offsets.
    auto label = hx::make<AttachedFlxText>(0, 0, width, hx::String(), size);
    label->setFormat(backend::Paths::font("vcr.ttf"), size, flixel::FlxColor::WHITE, alignment,
                     flixel::FlxTextBorderStyle::OUTLINE_FAST, flixel::FlxColor::BLACK);
    label->set_borderSize(1);
    label->sprTracker = note;
    label->xAdd = xAdd;
    label->yAdd = yAdd;
    return label;
}

// Several events give a count and their names, such as "2 Events:" above "A, B". Otherwise the
// label has three lines: name with time, then the two values. The time is cut to whole
// milliseconds, so 1234.9 shows as 1234. A group with no events also takes this second form, with
// an empty name.
hx::String eventLabel(const Note& note) {
    if (note.eventLength > 1)
        return hx::String(std::to_string(note.eventLength) + " Events:\n") + note.eventName;
    return hx::String("Event: ") + note.eventName + " (" + hx::formatNumber(std::floor(note.strumTime)) +
           " ms)\nValue 1: " + note.eventVal1 + "\nValue 2: " + note.eventVal2;
}

// Null when the chart has no such array. The pointer is borrowed from the song.
const hx::Array* eventsOf(const hx::Anon& song) {
    return song.get("events").as<hx::Array>();
}

} // namespace

// Redraws from nothing, so it has to run after a change to the chart for the change to show.
// Markers from before the call are destroyed; code that kept one must not use it afterwards. It
// also sets the Conductor's tempo to that of the shown section.
void ChartingState::updateGrid() {
    // Labels before the notes they follow.
    destroyMembers(*curRenderedNoteType);
    destroyMembers(*curRenderedNotes);
    destroyMembers(*curRenderedSustains);
    destroyMembers(*nextRenderedNotes);
    destroyMembers(*nextRenderedSustains);

    // The tempo comes before any drawing because note positions and bar heights divide by the step
    // length. Without a change of its own, the section inherits the latest earlier change: with a
    // song at 120, a change to 150 in section 2 and none later, section 4 is drawn at 150.
    const hx::Anon* section = sectionAt(curSec);
    if (section && section->get("changeBPM").truthy() && section->get("bpm").asFloat() > 0) {
        Conductor::set_bpm(section->get("bpm").asFloat());
    } else {
        double bpm = _song->get("bpm").asFloat();
        for (int i = 0; i < curSec; ++i)
            if (const hx::Anon* earlier = sectionAt(i); earlier && earlier->get("changeBPM").truthy())
                bpm = earlier->get("bpm").asFloat();
        Conductor::set_bpm(bpm);
    }

    if (section)
        if (const auto* entries = section->get("sectionNotes").as<hx::Array>()) {
            const bool mustHit = section->get("mustHitSection").truthy();
            for (const hx::Dynamic& item : entries->items) {
                auto* entry = item.as<hx::Array>();
                if (!entry) continue;
                hx::Ref<Note> note = setupNoteData(hx::Ref<hx::Array>(entry), false);
                curRenderedNotes->add(note);
                if (note->sustainLength > 0) curRenderedSustains->add(setupSusNote(note));
                // Read after setupNoteData, which may have replaced a numeric type with its name
                // or removed it from this same entry.
                const hx::Dynamic type = entry->get(3);
                if (!type.isNull() && !note->noteType.isNull() && !note->noteType.empty()) {
                    auto label = labelFor(note, 100, 24, "center", -32, 6);
                    // The label is the type's place in the list, counted from 0, so the third name
                    // shows as 2. A name the list lacks shows as a question mark.
                    const auto found = std::find(curNoteTypes.begin(), curNoteTypes.end(), type.toString());
                    label->set_text(found == curNoteTypes.end() ? hx::String("?")
                                                                : hx::String(std::to_string(found - curNoteTypes.begin())));
                    curRenderedNoteType->add(label);
                }
                // Columns 0 to 3 belong to the side the section is on and 4 to 7 to the other.
                // With mustHitSection true, column 2 is the player's and column 5 is not; with it
                // false, the reverse.
                note->mustPress = entry->get(1).asInt() > 3 ? !mustHit : mustHit;
            }
        }

    const auto eventsBetween = [this](double start, double end, auto&& draw) {
        const hx::Array* events = eventsOf(*_song);
        if (!events) return;
        for (const hx::Dynamic& item : events->items) {
            auto* group = item.as<hx::Array>();
            if (!group || group->get(0).isNull()) continue;
            const double time = group->get(0).asFloat();
            // The end is excluded, so an event exactly on a section boundary is drawn with the
            // later section and not twice. The whole list is scanned, so its order does not
            // matter.
            if (start <= time && time < end) draw(hx::Ref<hx::Array>(group));
        }
    };
    eventsBetween(sectionStartTime(), sectionStartTime(1), [this](const hx::Ref<hx::Array>& group) {
        hx::Ref<Note> note = setupNoteData(group, false);
        curRenderedNotes->add(note);
        // The label is 400 wide and starts 410 to the left, so its right-aligned text ends 10
        // short of the marker.
        auto label = labelFor(note, 400, 12, "right", -410, note->eventLength > 1 ? 8 : 0);
        label->set_text(eventLabel(*note));
        curRenderedNoteType->add(label);
    });

    const auto* sections = _song->get("notes").as<hx::Array>();
    // The last section has nothing after it: with five sections, curSec 4 gives null and no notes
    // are previewed.
    if (const hx::Anon* next = curSec < sections->get_length() - 1 ? sectionAt(curSec + 1) : nullptr)
        if (const auto* entries = next->get("sectionNotes").as<hx::Array>())
            for (const hx::Dynamic& item : entries->items)
                if (auto* entry = item.as<hx::Array>()) {
                    // Previewed notes go into their own groups and get no type label. Their
                    // entries are tidied in the chart just like those of the shown section.
                    hx::Ref<Note> note = setupNoteData(hx::Ref<hx::Array>(entry), true);
                    note->set_alpha(0.6);
                    nextRenderedNotes->add(note);
                    if (note->sustainLength > 0) nextRenderedSustains->add(setupSusNote(note));
                }
    eventsBetween(sectionStartTime(1), sectionStartTime(2), [this](const hx::Ref<hx::Array>& group) {
        hx::Ref<Note> note = setupNoteData(group, true);
        note->set_alpha(0.6);
        nextRenderedNotes->add(note);
    });
}

// Turns a chart entry into a marker the caller must add to a group. A note is [time, column,
// length, type]; an event group is [time, events], told apart by its null third element. It can
// rewrite a note's type in the chart itself. The grid and the shown section's tempo must be in
// place.
hx::Ref<Note> ChartingState::setupNoteData(const hx::Ref<hx::Array>& i, bool isNextSection) {
    hx::Array& entry = *i;
    // In an event group this element is the list of events, so the number read here has no meaning
    // and is replaced by -1 further down.
    int column = entry.get(1).asInt();
    const double time = entry.get(0).asFloat();
    const bool isNote = !entry.get(2).isNull();

    // Both sides share four directions, so columns 2 and 6 both give 2.
    auto note = hx::make<Note>(time, column % 4, nullptr, false, true);
    if (isNote) {
        // A numeric type becomes its name; the default type is dropped from the entry.
        if (!entry.get(3).isString()) {
            const int index = entry.get(3).asInt();
            const bool known = index >= 0 && index < static_cast<int>(curNoteTypes.size());
            // A number outside the list becomes null, which the next step then removes.
            entry.set(3, known ? hx::Dynamic(curNoteTypes[index]) : hx::Dynamic());
        }
        // The length test leaves entries without a fourth element alone. For example, [500, 2, 0,
        // ""] becomes [500, 2, 0].
        if (entry.get_length() > 3 && (entry.get(3).isNull() || entry.get(3).asString().empty()))
            entry.splice(3, 1);
        note->sustainLength = entry.get(2).asFloat();
        note->set_noteType(entry.get(3).asString());
    } else {
        note->loadGraphic(hx::Dynamic(backend::Paths::image("eventArrow")));
        if (note->rgbShader) note->rgbShader->set_enabled(false);
        // Null if the element is not an array; the name is then empty and the count 0.
        hx::Ref<hx::Array> events(entry.get(1).as<hx::Array>());
        note->eventName = getEventName(events);
        note->eventLength = events ? events->get_length() : 0;
        if (note->eventLength == 1) {
            const auto* only = events->items[0].as<hx::Array>();
            note->eventVal1 = only ? only->get(1).toString() : hx::String("null");
            note->eventVal2 = only ? only->get(2).toString() : hx::String("null");
        }
        // Marks the marker as an event, while the column of -1 places it left of the notes.
        note->noteData = -1;
        column = -1;
    }
    // The hitbox is worked out from the scaled size, so the resize has to come first.
    note->setGraphicSize(GRID_SIZE, GRID_SIZE);
    note->updateHitbox();
    // With a GRID_SIZE of 40, an event lands at x 0, column 0 at 40 and column 7 at 320.
    note->set_x(std::floor(column * GRID_SIZE) + GRID_SIZE);

    // The next section's notes stand in the columns of the side that sings them now.
    if (isNextSection) {
        const hx::Anon* current = sectionAt(curSec);
        const hx::Anon* next = sectionAt(curSec + 1);
        const bool mustHitNow = current && current->get("mustHitSection").truthy();
        const bool mustHitNext = next && next->get("mustHitSection").truthy();
        // When the sides swap, column 5 is drawn where column 1 stands and column 1 where column 5
        // does. Events keep their own column.
        if (mustHitNow != mustHitNext) {
            if (column > 3) note->set_x(note->x - GRID_SIZE * 4);
            else if (isNote) note->set_x(note->x + GRID_SIZE * 4);
        }
    }

    // Time since the shown section's start, counted in steps, times the zoomed row height. At zoom
    // 1 with 125 ms steps, a note 500 ms in stands four rows down. Next-section notes use the same
    // start, so they fall below the grid's own rows.
    const double y = gridBG->y + GRID_SIZE * zoom() * (time - sectionStartTime()) / Conductor::stepCrochet;
    // Entries timed well before the section are held at -150 rather than drawn ever higher.
    note->set_y(std::max(y, -150.0));
    return note;
}

hx::Ref<FlxSprite> ChartingState::setupSusNote(const hx::Ref<Note>& note, double) {
    // A length with no value holds nothing, as in play.
    if (!std::isfinite(note->sustainLength)) return nullptr;
    const double z = zoom();
    const double sc = Conductor::stepCrochet;
    // With a GRID_SIZE of 40, zoom 1 and 125 ms steps, a 500 ms hold gives 160 + 40 - 20 = 180.
    // Starting half a cell down, the bar ends at the bottom of the fifth row.
    double h = std::floor(note->sustainLength / (16 * sc) * GRID_SIZE * 16 * z + GRID_SIZE * z - GRID_SIZE / 2.0);
    // No bar is drawn taller than the grid it stands on; written so a NaN from a tempo of 0 is caught too.
    const double tallest = std::max(gridBG ? static_cast<double>(gridBG->height) : 0.0, 1.0);
    if (!(h <= tallest)) h = tallest;
    const double minimum = std::trunc(GRID_SIZE * z / 2 + GRID_SIZE / 2.0);
    // The minimum, 40 in that example, is applied after the cap and wins if the two conflict. The
    // 1 keeps the picture from having no rows.
    const int height = static_cast<int>(std::max({h, minimum, 1.0}));
    // Centred in the cell by taking off half of the bar's width of 8. The position is copied once,
    // so the note must already be in its final place.
    auto bar = hx::make<FlxSprite>(note->x + GRID_SIZE / 2.0 - 4, note->y + GRID_SIZE / 2.0);
    bar->makeGraphic(8, height);
    return bar;
}

void ChartingState::updateHeads() {
    const hx::Anon* section = sectionAt(curSec);
    const bool mustHit = section && section->get("mustHitSection").truthy();
    const auto show = [](objects::HealthIcon& icon, const hx::Dynamic& name) {
        // No character data yet: the icon keeps what it shows.
        if (name.isString()) icon.changeIcon(name.asString());
    };
    // The left icon is the singer of columns 0 to 3: iconP1 in a mustHitSection, iconP2 otherwise.
    // The right icon gets the other one.
    show(*leftIcon, characterData->get(mustHit ? "iconP1" : "iconP2"));
    show(*rightIcon, characterData->get(mustHit ? "iconP2" : "iconP1"));
    // Comes last so that it overrides the left icon just chosen.
    if (section && section->get("gfSection").truthy()) leftIcon->changeIcon("gf");
}

void ChartingState::setAllLabelsOffset(const hx::Ref<flixel::FlxButton>& button, double x, double y) {
    // The button's existing offset points are changed in place, one for each of its states.
    for (size_t i = 0; i < button->labelOffsets.size(); ++i)
        button->labelOffsets[i]->set(x, y);
}

hx::String ChartingState::getEventName(const hx::Ref<hx::Array>& names) const {
    std::string joined;
    if (names)
        for (size_t i = 0; i < names->items.size(); ++i) {
            if (i > 0) joined += ", ";
            const auto* event = names->items[i].as<hx::Array>();
            // An event that is not an array still takes a place in the list, so the names match
            // the count: "A, null, C" for three events. A null group gives an empty string.
            joined += event ? event->get(0).toString().str() : "null";
        }
    return hx::String(joined);
}

} // namespace states::editors
