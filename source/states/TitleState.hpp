#pragma once
// The title screen. A plain screen for now: the menus replace it with the full one.
#include "flixel/FlxState.hpp"

namespace states {

class TitleState : public flixel::FlxState {
    HX_CLASS(TitleState, flixel::FlxState)
    TitleState() = default;

    void create() override;
};

} // namespace states
