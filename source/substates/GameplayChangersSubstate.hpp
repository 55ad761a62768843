#pragma once
// The per-run modifiers menu: one label per row, a checkbox for on/off rows and a value text for
// the others; held keys run numeric values; the settings are saved when it is left.
#include "backend/MusicBeatSubstate.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "hx/ArrayOf.hpp"
#include "objects/AttachedText.hpp"
#include "objects/CheckboxThingie.hpp"
#include "substates/GameplayOption.hpp"

namespace substates {

class GameplayChangersSubstate : public backend::MusicBeatSubstate {
    HX_CLASS(GameplayChangersSubstate, backend::MusicBeatSubstate)
    GameplayChangersSubstate();

    hx::Ref<GameplayOption> curOption;
    int curSelected = 0;
    hx::ArrayOf<GameplayOption> optionsArray;
    hx::Ref<flixel::FlxTypedGroup<objects::Alphabet>> grpOptions;
    hx::Ref<flixel::FlxTypedGroup<objects::CheckboxThingie>> checkboxGroup;
    hx::Ref<flixel::FlxTypedGroup<objects::AttachedText>> grpTexts;
    // Frames left in which the value keys are ignored, so the press that opened the menu
    // changes nothing.
    int nextAccept = 5;
    double holdTime = 0;
    double holdValue = 0;

    void getOptions();
    hx::Ref<GameplayOption> getOptionByName(const hx::String& name);
    void changeSelection(int change = 0);
    void clearHold();
    void reloadCheckboxes();
    void updateTextFrom(GameplayOption& option);
    void update(double elapsed) override;

private:
    void changeValue(GameplayOption& option, double elapsed, bool pressed);
    void cycleString(GameplayOption& option, bool left);
    void followScrollType(const hx::String& scrollType);
    void resetValues();
    bool closing_ = false;
};

} // namespace substates
