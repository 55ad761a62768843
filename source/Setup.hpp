#pragma once
// The first state after the splash: mods, save slot, settings and scores in one pass, then the
// boot warning until it has been confirmed once, the title screen afterwards. Shows nothing.
#include "flixel/FlxState.hpp"
#include "hx/Array.hpp"
#include "openfl/display/BitmapData.hpp"

class Setup : public flixel::FlxState {
    HX_CLASS(Setup, flixel::FlxState)
    Setup() = default;

    // The engine's volume hot keys (FlxKey codes), refreshed from the bindings by ClientPrefs.
    static hx::Ref<hx::Array> muteKeys;
    static hx::Ref<hx::Array> volumeDownKeys;
    static hx::Ref<hx::Array> volumeUpKeys;
    // The cursor of the build's menus, read once from "assets/shared/images/mouse.png"; null
    // when it cannot be read.
    static hx::Ref<openfl::BitmapData> get_mouseGraphic();

    void create() override;
};
