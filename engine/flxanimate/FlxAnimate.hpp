#pragma once
// A sprite drawn from an Adobe Animate texture atlas: the pieces of one or more sheets, placed
// by the symbols of the animation description and played by `anim`. The sprite's own look
// (position, scale about the origin, angle, flips, offset, scroll factor, colour transform,
// blend, smoothing, shader) applies to the whole symbol, and its pieces batch like any
// sprite's quads: one draw call per sheet while nothing else changes, and per clip one for
// the mask and one per sheet of what it clips.
#include "flixel/FlxSprite.hpp"
#include "hx/String.hpp"

#include <memory>

namespace flxanimate {

struct AtlasData;
class FilterRenderer;
class FlxAnim;

class FlxAnimate : public flixel::FlxSprite {
    HX_CLASS(FlxAnimate, flixel::FlxSprite)
    // `path` is an atlas folder to load (see loadAtlas); `settings` may give "antialiasing".
    explicit FlxAnimate(double x = 0, double y = 0, hx::String path = nullptr, hx::Dynamic settings = nullptr);
    ~FlxAnimate() override;

    static constexpr const char* EMPTY_FRAMES =
        "the Frames parsing couldn't parse any of the frames, it's completely empty! \n Maybe you misspelled the Path?";

    hx::Ref<FlxAnim> anim;
    // Marks the origin with a small square.
    bool showPivot = true;

    // The sheet (a graphic, a bitmap or an image path), the sprite-map text and the animation
    // text; either text may be null. A sprite map without a readable piece throws EMPTY_FRAMES,
    // a text that does not parse throws the parse error; either way the sprite is left empty.
    void loadAtlasEx(hx::Dynamic image, hx::String spritemap, hx::String animation);
    // A folder on disk holding Animation.json and spritemap.json or spritemap1.json …
    // spritemap9.json, each beside its sheet of the same name in .png.
    void loadAtlas(hx::String folder);

    void updateAnimation(double elapsed) override;
    // Once a frame: the filter pictures of the last one are free again.
    void draw() override;
    void drawComplex(flixel::FlxCamera* camera) override;
    void destroy() override;

private:
    // Takes a fully read atlas: sheets, hit box, origin, and the player's symbols.
    void install(std::shared_ptr<AtlasData> atlas);
    void clearAtlas();
    void releaseSheets();
    void drawPivot(flixel::FlxCamera& camera, double x, double y) const;

    std::unique_ptr<FilterRenderer> filters_; // made on the first draw
};

} // namespace flxanimate
