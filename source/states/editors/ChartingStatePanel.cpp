// The side panel's widget events into the chart, and the refreshes from the chart back into
// the widgets.
#include "states/editors/ChartEntries.hpp"
#include "states/editors/ChartingState.hpp"

#include "backend/Conductor.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/addons/ui/FlxUICheckBox.hpp"
#include "flixel/addons/ui/FlxUIDropDownMenu.hpp"
#include "flixel/addons/ui/FlxUIInputText.hpp"
#include "flixel/addons/ui/FlxUINumericStepper.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/LogFrontEnd.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/text/FlxText.hpp"

#include <cmath>

namespace states::editors {

using backend::Conductor;
using flixel::FlxG;

namespace {

// Carries edits both ways between the side panel and the chart. getEvent sorts widget events by
// id, then by label, name or pointer, writes the value into the section, the song or the selected
// entry, and redraws where the grid is affected. updateSectionUI and updateNoteUI go the other way
// and fill the widgets from the current section and selection. updateJsonData takes each player's
// icon and voice file from the character files. The labels and names compared here must match the
// ones given where the pages are built.
hx::String textOf(const hx::Dynamic& v) {
    return v.isNull() ? hx::String("") : v.toString();
}

// A volume stepper's value, silenced while its mute box is ticked.
void applyVolume(flixel::FlxSound* track, double value, const hx::Ref<flixel::FlxUICheckBox>& mute) {
    if (!track) return;
    // The mute comes second so that it wins; the stepper keeps its own number and can be applied
    // again later.
    track->set_volume(value);
    if (mute && mute->get_checked()) track->set_volume(0);
}

} // namespace

// Events that match no branch are ignored. The section may be null: check boxes then do nothing,
// and the section steppers fall through without effect, while song-wide widgets still work.
void ChartingState::getEvent(const hx::String& id, const hx::Dynamic& sender, const hx::Dynamic&,
                             const hx::Dynamic&) {
    backend::ChartSection* sec = sectionAt(curSec);
    if (id == hx::String("click_check_box")) {
        auto* box = sender.as<flixel::FlxUICheckBox>();
        if (!box || !sec) return;
        // Check boxes are told apart by their visible text, so rewording one on its page cuts it
        // off from its branch here.
        const std::string label = box->get_text().str();
        const bool ticked = box->get_checked();
        if (label == "Must hit section") {
            sec->set("mustHitSection", ticked);
            updateGrid();
            updateHeads();
        } else if (label == "GF section") {
            sec->set("gfSection", ticked);
            updateGrid();
            updateHeads();
        } else if (label == "Change BPM") {
            sec->set("changeBPM", ticked);
            FlxG::log->add("changed bpm shit");
        } else if (label == "Alt Animation") {
            sec->set("altAnim", ticked);
        }
    } else if (id == hx::String("change_numeric_stepper")) {
        auto* stepper = sender.as<flixel::FlxUINumericStepper>();
        if (!stepper) return;
        // A stepper without a name gets an empty string, which matches none of the branches.
        const std::string name = stepper->name.isNull() ? std::string() : stepper->name.str();
        const double value = stepper->get_value();
        if (name == "section_beats" && sec) {
            sec->set("sectionBeats", value);
            // The beat count sets the section's length, so the grid layer itself is rebuilt, not
            // just its contents.
            reloadGridLayer();
        } else if (name == "section_bpm" && sec) {
            sec->set("bpm", value);
            updateGrid();
        } else if (name == "song_speed") {
            _song->set("speed", value);
        } else if (name == "song_bpm") {
            _song->set("bpm", value);
            // The song's new tempo is stored before the tempo map is built from the song.
            Conductor::mapBPMChanges(_song);
            Conductor::set_bpm(value);
            // The sustain increment is half a step rounded up to whole milliseconds, so it is
            // worked out again after the tempo is set: a stepCrochet of 125 gives ceil(62.5) = 63.
            stepperSusLength->stepSize = std::ceil(Conductor::stepCrochet / 2);
            updateGrid();
        } else if (name == "note_susLength") {
            // Slot 2 is a sustain in notes only, so a selected event group is left alone.
            if (chart::isNote(curSelectedNote.get())) {
                curSelectedNote->set(2, value);
                updateGrid();
            }
        } else if (name == "inst_volume") {
            applyVolume(FlxG::sound->music.get(), value, check_mute_inst);
        } else if (name == "voices_volume") {
            applyVolume(vocals.get(), value, check_mute_vocals);
        } else if (name == "voices_opp_volume") {
            applyVolume(opponentVocals.get(), value, check_mute_vocals_opponent);
        }
    } else if (id == hx::String("change_input_text")) {
        auto* field = sender.as<flixel::FlxUIInputText>();
        if (!field) return;
        const hx::String text = field->get_text();
        // The song's text fields are matched by pointer. The sender is known to be non-null here,
        // so a row whose widget does not exist yet cannot match.
        const std::pair<flixel::FlxUIInputText*, const char*> songKeys[] = {
            {noteSplashesInputText.get(), "splashSkin"},       {noteSkinInputText.get(), "arrowSkin"},
            {gameOverCharacterInputText.get(), "gameOverChar"}, {gameOverSoundInputText.get(), "gameOverSound"},
            {gameOverLoopInputText.get(), "gameOverLoop"},      {gameOverEndInputText.get(), "gameOverEnd"}};
        for (const auto& [input, key] : songKeys)
            if (field == input) {
                _song->set(key, text);
                return;
            }
        if (field == value1InputText.get() || field == value2InputText.get()) {
            if (!chart::isEventGroup(curSelectedNote.get())) return;
            hx::Array* list = chart::groupEvents(curSelectedNote.get());
            // A group can hold several events; curEventSelected picks the one being edited. Each
            // event is laid out as name, first value, second value, hence slots 1 and 2 below.
            hx::Array* event = list ? list->get(curEventSelected).as<hx::Array>() : nullptr;
            if (!event) return;
            event->set(field == value1InputText.get() ? 1 : 2, text);
            updateGrid();
        } else if (field == strumTimeInputText.get()) {
            if (!curSelectedNote) return;
            // Text that reads as no number leaves the time alone.
            const double time = hx::Std::parseFloat(text);
            if (std::isnan(time)) return;
            // Slot 0 is the time in notes and event groups alike, so the kind of entry is not
            // checked.
            curSelectedNote->set(0, time);
            updateGrid();
        }
    }
}

// Without a current section the widgets keep what they show.
void ChartingState::updateSectionUI() {
    backend::ChartSection* sec = sectionAt(curSec);
    if (!sec) return;
    stepperBeats->set_value(getSectionBeats());
    check_mustHitSection->set_checked(sec->get("mustHitSection").truthy());
    check_gfSection->set_checked(sec->get("gfSection").truthy());
    check_altAnim->set_checked(sec->get("altAnim").truthy());
    check_changeBPM->set_checked(sec->get("changeBPM").truthy());
    stepperSectionBPM->set_value(sec->get("bpm").asFloat());
    updateHeads();
}

// Fills the fields from the selected entry, note or event group. With nothing selected it returns
// at once and the last values stay on show.
void ChartingState::updateNoteUI() {
    hx::Array* selected = curSelectedNote.get();
    if (!selected) return;
    if (chart::isNote(selected)) {
        stepperSusLength->set_value(selected->get(2).asFloat());
        if (!selected->get(3).isNull()) {
            const hx::String type = textOf(selected->get(3));
            // -1 marks a type that is not in the list. Type 0 and unknown types both select the
            // empty label, while index 3 selects "3. " and the name, as addNoteUI wrote it.
            currentType = -1;
            for (size_t i = 0; i < curNoteTypes.size(); ++i)
                if (curNoteTypes[i] == type) {
                    currentType = static_cast<int>(i);
                    break;
                }
            noteTypeDropDown->set_selectedLabel(
                currentType > 0 ? hx::String(std::to_string(currentType)) + ". " + type : hx::String(""));
        }
    } else {
        hx::Array* list = chart::groupEvents(selected);
        if (const hx::Array* event = list ? list->get(curEventSelected).as<hx::Array>() : nullptr) {
            eventDropDown->set_selectedLabel(textOf(event->get(0)));
            // The id is read back after the label is set, because it is the index into eventStuff.
            // Index 0 or one past the end leaves the description as it was.
            const int shown = chart::parseIndex(eventDropDown->get_selectedId());
            if (shown > 0 && shown < static_cast<int>(eventStuff.size())) descText->set_text(eventStuff[shown][1]);
            value1InputText->set_text(textOf(event->get(1)));
            value2InputText->set_text(textOf(event->get(2)));
        }
    }
    strumTimeInputText->set_text(selected->get(0).toString());
}

// Fills iconP1, vocalsP1, iconP2 and vocalsP2. When characterFailed is set the icon is "face",
// whatever the record holds.
void ChartingState::updateJsonData() {
    for (int player = 1; player <= 2; ++player) {
        const std::string p = std::to_string(player);
        const hx::Dynamic file = loadCharacterFile(_song->get(player == 1 ? "player1" : "player2").toString());
        const hx::Object* record = file.asObject();
        // A file that is no object gives null for both fields; a null voice name is stored as an
        // empty string.
        const hx::Dynamic icon = record ? file.asObject()->getField("healthicon", false) : hx::Dynamic();
        const hx::Dynamic voices = record ? file.asObject()->getField("vocals_file", false) : hx::Dynamic();
        characterData->set("iconP" + p, characterFailed ? hx::Dynamic("face") : icon);
        characterData->set("vocalsP" + p, voices.isNull() ? hx::Dynamic("") : voices);
    }
}

} // namespace states::editors
