#pragma once
// The engine's older main menu: a list of picture buttons (here only the story mode) over a
// scrolling background, with the version lines, leading to the story menu, the title screen
// or the editors menu.
#include "backend/MusicBeatState.hpp"
#include "flixel/FlxObject.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/group/FlxTypedGroup.hpp"

#include <vector>

namespace states {

class MainMenuState : public backend::MusicBeatState {
    HX_CLASS(MainMenuState, backend::MusicBeatState)
    explicit MainMenuState(hx::Dynamic transIn = hx::Dynamic(), hx::Dynamic transOut = hx::Dynamic());

    static hx::String kavroEngineVersion;
    static int curSelected;

    hx::Ref<flixel::FlxTypedGroup<flixel::FlxSprite>> menuItems;
    std::vector<hx::String> optionShit;
    hx::Ref<flixel::FlxSprite> magenta;
    hx::Ref<flixel::FlxObject> camFollow;
    bool selectedSomethin = false;

    void create() override;
    void update(double elapsed) override;
    void changeItem(int change = 0);

private:
    void accept();
};

} // namespace states
