#pragma once
// The volume overlay that the volume and mute keys bring up: a dark strip at the top centre of
// the game with the level as ten bars and a caption ("VOLUME 70%" or "MUTED"). It appears at
// once, stays a second, then slides up out of sight. It is drawn over everything on the stage.
#include "hx/Class.hpp"
#include "openfl/display/Bitmap.hpp"
#include "openfl/display/Sprite.hpp"
#include "openfl/text/TextField.hpp"

#include <vector>

namespace flixel {

class FlxSoundTray : public openfl::Sprite {
    HX_CLASS(FlxSoundTray, openfl::Sprite)
    static constexpr int BARS = 10;
    static constexpr int WIDTH = 200;
    static constexpr int HEIGHT = 76;

    FlxSoundTray();

    // Showing or sliding away.
    bool active = false;

    // Shows `volume` (0 to 1) or the muted state, centred in a game `gameWidth` wide, and
    // starts the second on screen again.
    void show(double volume, bool muted, int gameWidth);
    // How many bars are lit (none while muted).
    int get_litBars() const { return litBars_; }
    hx::String get_caption() const { return caption_->get_text(); }

    void enterFrame(int deltaTime) override;

private:
    hx::Ref<openfl::TextField> caption_;
    std::vector<hx::Ref<openfl::Bitmap>> bars_;
    int litBars_ = 0;
    double shownMs_ = 0;
};

} // namespace flixel
