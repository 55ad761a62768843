/*
 * Computes how a frame's sheet rectangle is drawn into its untrimmed source box. placement() cuts
 * the picture to the clip, maps the cut back to sheet coordinates according to the packing angle,
 * then adds the trim offset and finally the flips; that order matters, as each step works in the
 * coordinates the previous one left. quad() builds on it, applying the map to four corners and
 * scaling sheet positions to texture coordinates. The frame's parent is a raw pointer, so whoever
 * uses quad() must keep the graphic alive.
 */
#include "flixel/graphics/frames/FlxFrame.hpp"

#include "flixel/graphics/FlxGraphic.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/math/FlxRect.hpp"
#include "hx/Bind.hpp"
#include "openfl/display/BitmapData.hpp"

#include <algorithm>

namespace flixel {

namespace {

bool turned(FlxFrameAngle angle) {
    // Each angle other than 0 is a quarter turn, so this also means that width and height trade
    // places.
    return angle != FlxFrameAngle::ANGLE_0;
}

} // namespace

FlxFrame::FlxFrame(FlxGraphic* parent, FlxFrameAngle angle, bool flipX, bool flipY)
    : parent(parent), angle(angle), flipX(flipX), flipY(flipY) {}

double FlxFrame::get_width() const {
    return turned(angle) ? frame.height : frame.width;
}

double FlxFrame::get_height() const {
    return turned(angle) ? frame.width : frame.height;
}

bool FlxFrame::placement(FramePlacement& out, bool flipX, bool flipY, const Clip* clip) const {
    const double fw = frame.width, fh = frame.height;
    // The drawn picture, in picture pixels, cut to the clip.
    double px0 = 0, py0 = 0, px1 = get_width(), py1 = get_height();
    if (clip) {
        // The clip is in source-box pixels; subtracting the offset brings it to picture pixels.
        // With offsetX 10, a clip from x 15 and 20 wide keeps picture columns 5 to 25, or fewer if
        // the picture ends sooner.
        px0 = std::max(px0, clip->x - offsetX);
        py0 = std::max(py0, clip->y - offsetY);
        px1 = std::min(px1, clip->x + clip->width - offsetX);
        py1 = std::min(py1, clip->y + clip->height - offsetY);
    }
    // This also rejects a frame of zero size when there is no clip.
    if (px1 <= px0 || py1 <= py0) return false;

    // Sheet rectangle coordinates (u, v) to picture coordinates, and the part of the sheet
    // the cut picture covers. A frame packed turned clockwise is drawn turned back.
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    double u0 = px0, v0 = py0, u1 = px1, v1 = py1;
    switch (angle) {
    case FlxFrameAngle::ANGLE_NEG_90:
    case FlxFrameAngle::ANGLE_270:
        // Here x' = v and y' = fw - u, so the sheet rectangle's top right corner becomes the
        // picture's top left.
        a = 0, c = 1, b = -1, d = 0, ty = fw;
        // u runs against y, so the ends swap. For a 40 x 20 rectangle, picture rows 0 to 10 come
        // from u 30 to 40.
        u0 = fw - py1, u1 = fw - py0, v0 = px0, v1 = px1;
        break;
    case FlxFrameAngle::ANGLE_90:
        // The opposite turn: x' = fh - v and y' = u, so here v runs backwards and its ends swap.
        a = 0, c = -1, tx = fh, b = 1, d = 0;
        u0 = py0, u1 = py1, v0 = fh - px1, v1 = fh - px0;
        break;
    case FlxFrameAngle::ANGLE_0:
        break;
    }
    // The cut rectangle starts at (u0, v0): shift the map onto it, then into the source box.
    tx += a * u0 + c * v0 + offsetX;
    // In the 40 x 20 example u0 is 30, so ty becomes 40 - 30 = 10 plus the offset, and the cut's
    // left edge lands on picture row 10.
    ty += b * u0 + d * v0 + offsetY;
    // A requested flip cancels the frame's own. The mirror is taken about the whole source box,
    // after the offset: in a box 100 wide, a 30-wide picture at 10 moves to 60..90. The clip was
    // cut earlier, so it mirrors along.
    if (flipX != this->flipX) {
        a = -a, c = -c, tx = sourceWidth - tx;
    }
    if (flipY != this->flipY) {
        b = -b, d = -d, ty = sourceHeight - ty;
    }
    out.sourceX = static_cast<float>(frame.x + u0);
    out.sourceY = static_cast<float>(frame.y + v0);
    out.sourceWidth = static_cast<float>(u1 - u0);
    out.sourceHeight = static_cast<float>(v1 - v0);
    out.a = static_cast<float>(a), out.b = static_cast<float>(b);
    out.c = static_cast<float>(c), out.d = static_cast<float>(d);
    out.tx = static_cast<float>(tx), out.ty = static_cast<float>(ty);
    return true;
}

bool FlxFrame::quad(FrameQuad& out, bool flipX, bool flipY, const Clip* clip) const {
    const openfl::BitmapData* bitmap = parent ? parent->get_bitmap().get() : nullptr;
    // The size test also protects the divisions by W and H below.
    if (!bitmap || bitmap->get_width() == 0 || bitmap->get_height() == 0) return false;
    FramePlacement p;
    if (!placement(p, flipX, flipY, clip)) return false;
    const float w = p.sourceWidth, h = p.sourceHeight;
    // Corners go around the sheet rectangle from its top left; for a turned frame the map, not
    // this order, carries the turn.
    const float lx[4] = {0, w, w, 0}, ly[4] = {0, 0, h, h};
    const float W = static_cast<float>(bitmap->get_width()), H = static_cast<float>(bitmap->get_height());
    for (int i = 0; i < 4; ++i) {
        out.x[i] = p.a * lx[i] + p.c * ly[i] + p.tx;
        out.y[i] = p.b * lx[i] + p.d * ly[i] + p.ty;
        out.u[i] = (p.sourceX + lx[i]) / W;
        out.v[i] = (p.sourceY + ly[i]) / H;
    }
    return true;
}

// Overwrites all fields of a given target, or makes a new frame when it is null. The copy belongs
// to no collection, so nothing it holds keeps the graphic alive.
hx::Ref<FlxFrame> FlxFrame::copyTo(hx::Ref<FlxFrame> target) const {
    if (!target) target = hx::make<FlxFrame>(parent);
    target->name = name;
    target->parent = parent;
    target->frame = frame;
    target->sourceWidth = sourceWidth, target->sourceHeight = sourceHeight;
    target->offsetX = offsetX, target->offsetY = offsetY;
    target->angle = angle;
    target->flipX = flipX, target->flipY = flipY;
    return target;
}

void FlxFrame::destroy() {
    // Only the link to the graphic goes. Name and geometry stay readable and placement() still
    // works, but quad() returns false from now on.
    parent = nullptr;
}

HX_REGISTER {
    hx::bindEnum<FlxFrameAngle>("flixel.graphics.frames.FlxFrameAngle", {{"ANGLE_0", FlxFrameAngle::ANGLE_0},
                                                                         {"ANGLE_90", FlxFrameAngle::ANGLE_90},
                                                                         {"ANGLE_NEG_90", FlxFrameAngle::ANGLE_NEG_90},
                                                                         {"ANGLE_270", FlxFrameAngle::ANGLE_270}});
    hx::bind<FlxFrame>("flixel.graphics.frames.FlxFrame")
        .var("name", &FlxFrame::name)
        .prop("parent", [](const FlxFrame& f) { return hx::Ref<FlxGraphic>(f.parent); })
        .var("angle", &FlxFrame::angle)
        .var("flipX", &FlxFrame::flipX)
        .var("flipY", &FlxFrame::flipY)
        .var("offsetX", &FlxFrame::offsetX)
        .var("offsetY", &FlxFrame::offsetY)
        .var("sourceWidth", &FlxFrame::sourceWidth)
        .var("sourceHeight", &FlxFrame::sourceHeight)
        // Read-only views: new objects, so writing into them changes nothing.
        .prop("frame",
              [](const FlxFrame& f) { return hx::make<FlxRect>(f.frame.x, f.frame.y, f.frame.width, f.frame.height); })
        .prop("offset", [](const FlxFrame& f) { return hx::make<FlxPoint>(f.offsetX, f.offsetY); })
        .prop("sourceSize", [](const FlxFrame& f) { return hx::make<FlxPoint>(f.sourceWidth, f.sourceHeight); })
        .prop("width", &FlxFrame::get_width)
        .prop("height", &FlxFrame::get_height)
        .method("copyTo", &FlxFrame::copyTo, hx::arg("clone") = nullptr)
        .method("destroy", &FlxFrame::destroy);
}

} // namespace flixel
