#pragma once
// The widget kit's demo: a tab menu whose pages hold every widget with the settings the editors
// use (a chart editor's Song and Charting pages, a character editor's Ghost page), the note
// splash tuner's two boxes on the state itself, and a record of every getEvent call and
// callback in the order they came.
#include "flixel/addons/ui/FlxInputText.hpp"
#include "flixel/addons/ui/FlxUICheckBox.hpp"
#include "flixel/addons/ui/FlxUIDropDownMenu.hpp"
#include "flixel/addons/ui/FlxUIInputText.hpp"
#include "flixel/addons/ui/FlxUINumericStepper.hpp"
#include "flixel/addons/ui/FlxUISlider.hpp"
#include "flixel/addons/ui/FlxUIState.hpp"
#include "flixel/addons/ui/FlxUITabMenu.hpp"
#include "flixel/ui/FlxButton.hpp"

#include <functional>
#include <string>
#include <vector>

namespace ui_test {

struct Heard {
    std::string what; // an event id, or "callback:<name>"
    hx::Dynamic sender;
    hx::Dynamic data;
};

class UIDemoState : public flixel::FlxUIState {
    HX_CLASS(UIDemoState, flixel::FlxUIState)
    // Bound to the sliders by name.
    double playbackSpeed = 1;
    double ghostAlpha = 0.6;

    hx::Ref<flixel::FlxUITabMenu> UI_box;
    // Song
    hx::Ref<flixel::FlxUIInputText> UI_songTitle;
    hx::Ref<flixel::FlxUICheckBox> check_voices;
    hx::Ref<flixel::FlxUINumericStepper> stepperBPM;
    hx::Ref<flixel::FlxUINumericStepper> stepperSpeed;
    hx::Ref<flixel::FlxButton> saveButton;
    hx::Ref<flixel::FlxButton> clearButton;
    hx::Ref<flixel::FlxUIDropDownMenu> playerDropDown;
    hx::Ref<flixel::FlxUIDropDownMenu> stageDropDown;
    // Charting
    hx::Ref<flixel::FlxUICheckBox> check_waveform;
    hx::Ref<flixel::FlxUINumericStepper> metronomeStepper;
    hx::Ref<flixel::FlxUISlider> sliderRate;
    // Ghost
    hx::Ref<flixel::FlxButton> makeGhost;
    hx::Ref<flixel::FlxUICheckBox> highlightGhost;
    hx::Ref<flixel::FlxUISlider> ghostSlider;
    // The tuner's boxes, on the state.
    hx::Ref<flixel::FlxInputText> imageInputText;
    hx::Ref<flixel::FlxInputText> nameInputText;

    std::vector<Heard> heard;
    int clicks = 0;
    // Runs in the state's update, after the widgets'.
    std::function<void()> onUpdate;

    void create() override;
    void update(double elapsed) override {
        FlxUIState::update(elapsed);
        if (onUpdate) onUpdate();
    }
    void getEvent(const hx::String& id, const hx::Dynamic& sender, const hx::Dynamic& data,
                  const hx::Dynamic& params) override;
    void note(const std::string& what, const hx::Dynamic& data = nullptr) { heard.push_back({what, nullptr, data}); }

    // The 60 stage names of the long list.
    static hx::Ref<hx::Array> stageNames();
};

} // namespace ui_test
