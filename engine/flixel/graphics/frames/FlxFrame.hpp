#pragma once
// One named picture inside a graphic: where it sits on the sheet, and how it is placed in its
// untrimmed source box. A trimmed frame (Sparrow frameX/frameY) keeps its offset so sprites
// draw it where it stood before trimming and report the untrimmed size.
#include "hx/Class.hpp"
#include "hx/Object.hpp"
#include "hx/String.hpp"

namespace flixel {

class FlxGraphic;

// How the picture is turned on the sheet: a frame packed rotated is drawn turned back.
enum class FlxFrameAngle { ANGLE_0 = 0, ANGLE_90 = 90, ANGLE_NEG_90 = -90, ANGLE_270 = 270 };

// How to draw a frame: the rectangle of the bitmap to take (pixels) and the affine map
// (x' = a·x + c·y + tx, y' = b·x + d·y + ty) from that rectangle's own (0,0)-(width,height)
// into the frame's source box. Laid straight onto openfl::Quad before the sprite's transform.
struct FramePlacement {
    float sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};

// The same as four corners: each corner of the sheet rectangle, in order around it, with its
// place in the source box and its texture coordinate (0..1 across the bitmap).
struct FrameQuad {
    float x[4], y[4];
    float u[4], v[4];
};

class FlxFrame : public hx::Object {
    HX_CLASS(FlxFrame, hx::Object)
    // Sizes and positions read from atlas descriptions are kept within ±MAX_EXTENT pixels (no
    // texture is larger), so a size of 1e30 becomes a defined int and width × height fits one.
    static constexpr double MAX_EXTENT = 32768;
    explicit FlxFrame(FlxGraphic* parent = nullptr, FlxFrameAngle angle = FlxFrameAngle::ANGLE_0, bool flipX = false,
                      bool flipY = false);

    hx::String name;
    // Owned by the collection that holds the frame (which keeps it alive).
    FlxGraphic* parent = nullptr;

    struct Rect {
        double x = 0, y = 0, width = 0, height = 0;
    };
    // The rectangle on the sheet, in pixels.
    Rect frame;
    // The untrimmed size, and where the trimmed picture sits in it.
    double sourceWidth = 0, sourceHeight = 0;
    double offsetX = 0, offsetY = 0;
    FlxFrameAngle angle = FlxFrameAngle::ANGLE_0;
    bool flipX = false;
    bool flipY = false;

    // The picture as drawn (the sheet rectangle turned back when rotated).
    double get_width() const;
    double get_height() const;

    // A clip rectangle in source-box pixels, before any flip.
    struct Clip {
        double x, y, width, height;
    };
    // Fills `out` for drawing the frame with flipX/flipY on top of the frame's own flips,
    // cut to `clip` when given. False when nothing is left to draw.
    bool placement(FramePlacement& out, bool flipX = false, bool flipY = false, const Clip* clip = nullptr) const;
    // placement() as corners; also false when the graphic has no bitmap.
    bool quad(FrameQuad& out, bool flipX = false, bool flipY = false, const Clip* clip = nullptr) const;

    hx::Ref<FlxFrame> copyTo(hx::Ref<FlxFrame> target = nullptr) const;
    void destroy();
};

} // namespace flixel
