#pragma once
// The receptor of one lane on one side: the fixed arrow notes scroll towards. It shows
// "static", "pressed" or "confirm" in the current note skin (normal or pixel) and switches
// its lane palette on for every animation but "static". Notes of its lane copy its position,
// angle, alpha, direction and downScroll; sustainReduce says whether held pieces clip at it.
#include "flixel/FlxSprite.hpp"
#include "hx/String.hpp"

namespace shaders {
class RGBShaderReference;
}

namespace objects {

class StrumNote : public flixel::FlxSprite {
    HX_CLASS(StrumNote, flixel::FlxSprite)
    StrumNote(double x, double y, int leData, int player);
    ~StrumNote() override;

    hx::Ref<shaders::RGBShaderReference> rgbShader;
    // Seconds until the receptor goes back to "static"; 0 means no timed return.
    double resetAnim = 0;
    int noteData = 0;
    // Degrees along which the lane's notes travel.
    double direction = 90;
    bool downScroll = false;
    bool sustainReduce = true;
    // 0 for the opponent's row, 1 for the player's.
    int player = 0;
    bool useRGBShader = true;

    hx::String texture;
    hx::String set_texture(hx::String value);

    void reloadNote();
    void playAnim(hx::String anim, bool force = false);
    // Places the receptor in its row once it is in its group.
    void postAddedToGroup();
    void update(double elapsed) override;

private:
    void loadPixelSkin(int lane);
    void loadNormalSkin(int lane);
};

} // namespace objects
