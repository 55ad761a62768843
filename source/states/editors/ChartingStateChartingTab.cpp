// The side panel's Charting page: the editor's own working preferences (waveform, muting,
// snapping, vortex, warnings, hit sounds, metronome, autoscroll, volumes, playback rate).
#include "states/editors/ChartPanelWidgets.hpp"
#include "states/editors/ChartingState.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/addons/ui/FlxUI.hpp"
#include "flixel/addons/ui/FlxUICheckBox.hpp"
#include "flixel/addons/ui/FlxUINumericStepper.hpp"
#include "flixel/addons/ui/FlxUISlider.hpp"
#include "flixel/addons/ui/FlxUITabMenu.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/util/FlxSave.hpp"

#include <array>

namespace states::editors {

using flixel::FlxG;
using panel::caption;

namespace {

// The result is the save slot's live record, so a set through it changes the slot's data directly.
// The slot must already hold data when the page is built.
hx::Anon& prefs() {
    return *FlxG::save->data;
}

// An absent (or null) key reads as false, and is written so from now on.
bool pref(const char* key) {
    if (prefs().get(key).isNull()) prefs().set(key, false);
    return prefs().get(key).truthy();
}

// A box that mirrors one save key; `after` runs once the key holds the new state.
hx::Ref<flixel::FlxUICheckBox> prefBox(double x, double y, const char* label, const char* key,
                                       std::function<void()> after = nullptr, int labelWidth = 100) {
    auto box = hx::make<flixel::FlxUICheckBox>(x, y, nullptr, nullptr, label, labelWidth);
    // The saved state goes in before the callback is attached, so setting it here cannot run
    // `after`; callers that need the initial value copy it themselves.
    box->set_checked(pref(key));
    flixel::FlxUICheckBox* self = box.get();
    // The box keeps this callback, so it captures a plain pointer to itself instead of a reference
    // that would keep it alive. The key is captured as a pointer too and has to outlive the box,
    // as a string literal does. The key is written before `after` runs because the callers'
    // functions read it back from the save.
    box->callback = [self, key, after] {
        prefs().set(key, self->get_checked());
        if (after) after();
    };
    return box;
}

// Muting sets the volume from scratch: 0, or the track's stepper.
void muteBox(const hx::Ref<flixel::FlxUICheckBox>& box, std::function<flixel::FlxSound*()> track,
             const hx::Ref<flixel::FlxUINumericStepper>* stepper) {
    // The track is looked up at click time, so a track loaded later is still the one muted, and a
    // null track is skipped. The stepper is passed as the address of the editor's field for the
    // same reason. With the stepper at 0.6, ticking gives volume 0 and unticking gives 0.6 again.
    flixel::FlxUICheckBox* self = box.get();
    box->callback = [self, track, stepper] {
        if (flixel::FlxSound* sound = track()) sound->set_volume(self->get_checked() ? 0 : (*stepper)->get_value());
    };
}

hx::Ref<flixel::FlxUINumericStepper> volumeStepper(double x, double y, const char* name, flixel::FlxSound* track) {
    auto stepper = hx::make<flixel::FlxUINumericStepper>(x, y, 0.1, 1, 0, 1, 1);
    // The range is 0 to 1 in steps of 0.1. The stepper starts at the track's present volume, or at
    // 1 when there is no track.
    stepper->set_value(track ? track->get_volume() : 1);
    stepper->name = name;
    return stepper;
}

} // namespace

// Builds the page once the tab menu, the chart and the tracks exist: the steppers take the chart's
// tempo and the track volumes as they stand now.
void ChartingState::addChartingUI() {
    auto tab = hx::make<flixel::FlxUI>(nullptr, hx::Dynamic(UI_box));
    tab->name = "Charting";

    // Static storage lets the callbacks below, which outlive this call, use the keys without
    // capturing them.
    static constexpr std::array<const char*, 3> waveKeys{"chart_waveformInst", "chart_waveformVoices",
                                                         "chart_waveformOppVoices"};
    std::array<bool, 3> waveOn{};
    for (size_t i = 0; i < waveKeys.size(); ++i)
        waveOn[i] = pref(waveKeys[i]);
    static constexpr std::array<const char*, 3> waveLabels{"Waveform\n(Instrumental)", "Waveform\n(Main Vocals)",
                                                           "Waveform\n(Opp. Vocals)"};
    // At most one is ticked, the earlier one winning.
    std::array<hx::Ref<flixel::FlxUICheckBox>, 3> wave;
    // If the save holds true, false, true, the first box is ticked and the third stays clear,
    // because `taken` is already set when its turn comes.
    bool taken = false;
    for (size_t i = 0; i < wave.size(); ++i) {
        wave[i] = hx::make<flixel::FlxUICheckBox>(10 + 100.0 * static_cast<double>(i), 90, nullptr, nullptr,
                                                  waveLabels[i], 85);
        wave[i]->set_checked(waveOn[i] && !taken);
        taken = taken || wave[i]->get_checked();
    }
    // A second loop, because each callback needs pointers to all three boxes and they must exist
    // first.
    for (size_t i = 0; i < wave.size(); ++i) {
        std::array<flixel::FlxUICheckBox*, 3> boxes{wave[0].get(), wave[1].get(), wave[2].get()};
        wave[i]->callback = [this, boxes, i] {
            // Clearing the other two boxes and their keys first makes the three act as one choice.
            // Unticking the ticked box leaves none chosen.
            for (size_t j = 0; j < boxes.size(); ++j) {
                if (j == i) continue;
                boxes[j]->set_checked(false);
                prefs().set(waveKeys[j], false);
            }
            prefs().set(waveKeys[i], boxes[i]->get_checked());
            // Redraws last, when all three keys hold their new values.
            updateWaveform();
        };
    }

    // The mute boxes are made without a save key, so they start unticked whenever the page is
    // built. This one comes first because the boxes below take their position from it: y 280 here,
    // then 310 for the vocals and 340 for the hit sounds.
    check_mute_inst = hx::make<flixel::FlxUICheckBox>(10, 280, nullptr, nullptr, "Mute Instrumental (in editor)", 100);
    mouseScrollingQuant = prefBox(10, 190, "Mouse Scrolling Quantization", "mouseScrollingQuant",
                                  [this] { mouseQuant = prefs().get("mouseScrollingQuant").truthy(); });
    // The box and the wheel agree from the start.
    mouseQuant = mouseScrollingQuant->get_checked();
    // The static flag changes before the grid layer is rebuilt, so the rebuild runs with the new
    // mode.
    check_vortex = prefBox(10, 160, "Vortex Editor (BETA)", "chart_vortex", [this] {
        vortex = prefs().get("chart_vortex").truthy();
        reloadGridLayer();
    });
    check_warnings = prefBox(10, 120, "Ignore Progress Warnings", "ignoreWarnings",
                             [this] { ignoreWarnings = prefs().get("ignoreWarnings").truthy(); });
    check_mute_vocals = hx::make<flixel::FlxUICheckBox>(check_mute_inst->x, check_mute_inst->y + 30, nullptr, nullptr,
                                                        "Mute Main Vocals (in editor)", 100);
    check_mute_vocals_opponent = hx::make<flixel::FlxUICheckBox>(
        check_mute_vocals->x + 120, check_mute_vocals->y, nullptr, nullptr, "Mute Opp. Vocals (in editor)", 100);
    playSoundBf = prefBox(check_mute_inst->x, check_mute_vocals->y + 30, "Play Sound (Boyfriend notes)",
                          "chart_playSoundBf");
    playSoundDad = prefBox(check_mute_inst->x + 120, playSoundBf->y, "Play Sound (Opponent notes)",
                           "chart_playSoundDad");
    metronome = prefBox(10, 15, "Metronome Enabled", "chart_metronome");
    // Starts at the song's tempo, read once here; it moves by 5 between 1 and 1500. The offset
    // beside it moves by 25 from 0 to 1000 ms.
    metronomeStepper = hx::make<flixel::FlxUINumericStepper>(15, 55, 5, _song->get("bpm").asFloat(), 1, 1500, 1);
    metronomeOffsetStepper = hx::make<flixel::FlxUINumericStepper>(metronomeStepper->x + 100, metronomeStepper->y, 25,
                                                                   0, 0, 1000, 1);
    disableAutoScrolling = prefBox(metronome->x + 120, metronome->y, "Disable Autoscroll (Not Recommended)",
                                   "chart_noAutoScroll", nullptr, 120);

    instVolume = volumeStepper(metronomeStepper->x, 250, "inst_volume", FlxG::sound->music.get());
    voicesVolume = volumeStepper(instVolume->x + 100, instVolume->y, "voices_volume", vocals.get());
    voicesOppVolume = volumeStepper(instVolume->x + 200, instVolume->y, "voices_opp_volume", opponentVocals.get());
    // Listed so that typing a number into one of these steppers does not also trigger the editor's
    // keys.
    for (const auto& stepper : {metronomeStepper, metronomeOffsetStepper, instVolume, voicesVolume, voicesOppVolume})
        blockPressWhileTypingOnStepper.push_back(stepper);

    // These run after the steppers are made, but the callbacks read the stepper fields only on a
    // click, through addresses that stay valid as long as the editor does.
    muteBox(check_mute_inst, [] { return FlxG::sound->music.get(); }, &instVolume);
    muteBox(check_mute_vocals, [this] { return vocals.get(); }, &voicesVolume);
    muteBox(check_mute_vocals_opponent, [this] { return opponentVocals.get(); }, &voicesOppVolume);

    // The slider finds its variable by the name in the string, so renaming the field
    // `playbackSpeed` without changing the text here would break the link with no compile error.
    // The rate runs from 0.5 to 3.
    sliderRate = hx::make<flixel::FlxUISlider>(hx::Ref<hx::Object>(this), "playbackSpeed", 120, 120, 0.5, 3, 150, 15,
                                               5, flixel::FlxColor::WHITE, flixel::FlxColor::BLACK);
    // The slider would otherwise be labelled with the variable's name.
    sliderRate->nameLabel->set_text("Playback Rate");

    // The order added is the order drawn, so a widget later in the list covers an earlier one
    // where they overlap.
    for (const hx::Ref<flixel::FlxSprite>& w : std::vector<hx::Ref<flixel::FlxSprite>>{
             sliderRate, caption(*metronomeStepper, "BPM:"), caption(*metronomeOffsetStepper, "Offset (ms):"),
             caption(*instVolume, "Inst Volume"), caption(*voicesVolume, "Main Vocals"),
             caption(*voicesOppVolume, "Opp. Vocals"), metronome, disableAutoScrolling, metronomeStepper,
             metronomeOffsetStepper, wave[0], wave[1], wave[2], instVolume, voicesVolume, voicesOppVolume,
             check_mute_inst, check_mute_vocals, check_mute_vocals_opponent, check_vortex, mouseScrollingQuant,
             check_warnings, playSoundBf, playSoundDad})
        tab->add(w);
    UI_box->addGroup(tab);
}

} // namespace states::editors
