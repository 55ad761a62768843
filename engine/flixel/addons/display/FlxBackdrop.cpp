/*
 * Draws one picture as a grid of copies that covers the camera's view. drawComplex places a single
 * copy with FlxSprite's pipeline steps, has tiles work out for each axis which copies reach into
 * the view, then shifts, zooms and draws them one by one. Copies outside the view are never
 * generated, so the cost follows the view and not the scroll distance.
 */
#include "flixel/addons/display/FlxBackdrop.hpp"

#include "flixel/FlxCamera.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "hx/Bind.hpp"
#include "openfl/geom/Matrix.hpp"

#include <algorithm>
#include <cmath>

namespace flixel {

namespace {

// Copy k covers [start + k·step, start + k·step + size): the copies that reach into
// [viewStart, viewEnd). One copy, unshifted, when the axis does not repeat.
struct Span {
    double first = 0;
    int count = 1;
};

Span tiles(bool repeat, double start, double size, double step, double viewStart, double viewEnd) {
    // A step of zero or less, as from a large negative spacing, falls back to one copy and keeps
    // the divisions below defined.
    if (!repeat || step <= 0) return {};
    // Copies that only touch an edge are left out. With start 30, size 100, step 110 and a view of
    // 0 to 300, lowest is -1 and highest is 2: four copies, the first shifted by -110 to cover -80
    // to 20. A view that falls inside a gap gives a count of 0.
    const double lowest = std::floor((viewStart - size - start) / step) + 1;
    const double highest = std::ceil((viewEnd - start) / step) - 1;
    return {lowest * step, std::max(static_cast<int>(highest - lowest) + 1, 0)};
}

} // namespace

FlxBackdrop::FlxBackdrop(hx::Dynamic graphic, int repeatAxes, double spacingX, double spacingY)
    : FlxSprite(0, 0, std::move(graphic)), repeatAxes(repeatAxes), spacing(hx::make<FlxPoint>(spacingX, spacingY)) {}

void FlxBackdrop::drawComplex(FlxCamera* camera) {
    openfl::Matrix base;
    transformFrame(base);
    rotateFrame(base);
    placeOnScreen(base, *camera);
    // The copy's screen box before the zoom; the view in the same units.
    const double w = std::fabs(scale->x) * frameWidth, h = std::fabs(scale->y) * frameHeight;
    // A negative scale puts tx at the right edge, hence the smaller of two opposite corners: with
    // a = -1, tx = 200 and a frame 100 wide, left is 100.
    const double left = std::min(base.tx, base.tx + base.a * frameWidth + base.c * frameHeight);
    const double top = std::min(base.ty, base.ty + base.b * frameWidth + base.d * frameHeight);
    const double viewLeft = camera->get_viewMarginX(), viewTop = camera->get_viewMarginY();
    const Span across = tiles(repeatAxes & 0x01, left, w, w + spacing->x, viewLeft, viewLeft + camera->get_viewWidth());
    const Span down = tiles(repeatAxes & 0x10, top, h, h + spacing->y, viewTop, viewTop + camera->get_viewHeight());
    for (int row = 0; row < down.count; ++row) {
        for (int column = 0; column < across.count; ++column) {
            openfl::Matrix copy = base;
            // Shifted before the zoom, because the steps are in unzoomed units; the zoom then
            // scales the gaps along with the picture.
            copy.translate(across.first + column * (w + spacing->x), down.first + row * (h + spacing->y));
            applyCameraZoom(copy, *camera);
            drawWith(*camera, copy);
        }
    }
}

void FlxBackdrop::destroy() {
    FlxSprite::destroy();
    spacing = nullptr;
}

HX_REGISTER {
    hx::bind<FlxBackdrop>("flixel.addons.display.FlxBackdrop")
        .extends<FlxSprite>()
        .var("repeatAxes", &FlxBackdrop::repeatAxes)
        .var("spacing", &FlxBackdrop::spacing)
        .constructor<hx::Dynamic, int, double, double>(hx::arg("graphic") = nullptr, hx::arg("repeatAxes") = 0x11,
                                                       hx::arg("spacingX") = 0.0, hx::arg("spacingY") = 0.0);
}

} // namespace flixel
