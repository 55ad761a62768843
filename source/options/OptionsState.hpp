#pragma once
// The entry of every options screen: six rows that open a settings page, the controls menu or
// the calibration state. The settings are saved on entry and whenever a page closes; leaving
// goes back to the main menu or straight into the song.
#include "backend/MusicBeatState.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "objects/Alphabet.hpp"
#include "options/QuitSaver.hpp"

#include <vector>

namespace options {

class OptionsState : public backend::MusicBeatState {
    HX_CLASS(OptionsState, backend::MusicBeatState)
    OptionsState();

    std::vector<hx::String> options;
    hx::Ref<flixel::FlxTypedGroup<objects::Alphabet>> grpOptions;
    hx::Ref<objects::Alphabet> selectorLeft;
    hx::Ref<objects::Alphabet> selectorRight;

    // Kept for the whole run, so the hub reopens where it was left.
    static int curSelected;
    // Set by the opener: true when the hub was opened from the pause menu.
    static bool onPlayState;

    void destroy() override;
    void update(double elapsed) override;
    void create() override;
    void closeSubState() override;
    void changeSelection(int change = 0);
    void openSelectedSubstate(const hx::String& label);

private:
    void leave();
    QuitSaver quitSaver_;
};

} // namespace options
