/*
 * Rasterises a disc and its outline in software, into an ARGB buffer that becomes the sprite's
 * picture. The constructor and the three setters store their values and then call redraw, which
 * samples each pixel at its centre, works out how far the fill and the ring cover it and blends
 * the two with layOver. Scripts reach the setters through the bound properties, while C++ code
 * that assigns a field directly must call redraw itself.
 */
#include "flixel/addons/display/shapes/FlxShapeCircle.hpp"

#include "hx/Bind.hpp"
#include "hx/Reflect.hpp"
#include "openfl/display/BitmapData.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace flixel {

namespace {

// A null record, a missing field or a value that is not a number gives the fallback, so a line
// style may name just one of its fields.
double number(const hx::Dynamic& record, const char* name, double fallback) {
    if (record.isNull()) return fallback;
    const hx::Dynamic v = hx::Reflect::field(record, name);
    return v.isInt() || v.isFloat() ? v.asFloat() : fallback;
}

// `over` laid on `under` with coverage `amount` (straight alpha).
uint32_t layOver(uint32_t under, uint32_t over, double amount) {
    const double oa = (over >> 24) / 255.0 * amount, ua = (under >> 24) / 255.0;
    const double a = oa + ua * (1 - oa);
    // Both layers are fully transparent here, and going on would divide by zero.
    if (a <= 0) return 0;
    uint32_t out = static_cast<uint32_t>(std::lround(a * 255)) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        const double o = (over >> shift & 255), u = (under >> shift & 255);
        // Colours are weighted by alpha and divided by the result's alpha: opaque white at amount
        // 0.5 over nothing gives 0x80FFFFFF, not a greyed white.
        out |= static_cast<uint32_t>(std::lround((o * oa + u * ua * (1 - oa)) / a)) << shift;
    }
    return out;
}

} // namespace

FlxShapeCircle::FlxShapeCircle(double x, double y, double radius, hx::Dynamic lineStyle, FlxColor fillColor)
    : FlxSprite(x, y), radius(radius), fillColor(fillColor), lineStyle(std::move(lineStyle)) {
    redraw();
}

double FlxShapeCircle::set_radius(double value) {
    radius = value;
    redraw();
    return radius;
}

FlxColor FlxShapeCircle::set_fillColor(FlxColor value) {
    fillColor = value;
    redraw();
    return fillColor;
}

hx::Dynamic FlxShapeCircle::set_lineStyle(hx::Dynamic value) {
    lineStyle = std::move(value);
    redraw();
    return lineStyle;
}

void FlxShapeCircle::redraw() {
    const double thickness = std::max(number(lineStyle, "thickness", 0), 0.0);
    // The step through int64_t lets a negative number wrap to its 32-bit pattern (-1 becomes
    // 0xFFFFFFFF); a negative double cast straight to uint32_t is undefined.
    const FlxColor lineColor(static_cast<uint32_t>(static_cast<int64_t>(number(lineStyle, "color", 0xFF000000))));
    // Radius 10 with thickness 3 gives 23 pixels; the floor of 1 keeps a picture even for a zero
    // or negative radius.
    const int side = std::max(1, static_cast<int>(std::ceil(2 * radius + thickness)));
    const double centre = side / 2.0;
    std::vector<uint32_t> argb(static_cast<size_t>(side) * side, 0);
    for (int py = 0; py < side; ++py) {
        for (int px = 0; px < side; ++px) {
            const double d = std::hypot(px + 0.5 - centre, py + 0.5 - centre);
            // Coverage of the disc and of the outline ring, a pixel wide at the edges.
            const double fill = std::clamp(radius - d + 0.5, 0.0, 1.0);
            uint32_t pixel = layOver(0, fillColor, fill);
            if (thickness > 0) {
                // The ring straddles the radius, half its thickness on each side: radius 10 and
                // thickness 2 cover fully from 9.5 to 10.5 and fade out at 8.5 and 11.5.
                const double ring = std::clamp(thickness / 2 - std::fabs(d - radius) + 0.5, 0.0, 1.0);
                pixel = layOver(pixel, lineColor, ring);
            }
            argb[static_cast<size_t>(py) * side + px] = pixel;
        }
    }
    set_pixels(openfl::BitmapData::fromPixels(side, side, std::move(argb)));
}

HX_REGISTER {
    hx::bind<FlxShapeCircle>("flixel.addons.display.shapes.FlxShapeCircle")
        .extends<FlxSprite>()
        .prop("radius", &FlxShapeCircle::radius, nullptr, &FlxShapeCircle::set_radius)
        .prop("fillColor", &FlxShapeCircle::fillColor, nullptr, &FlxShapeCircle::set_fillColor)
        .prop("lineStyle", &FlxShapeCircle::lineStyle, nullptr, &FlxShapeCircle::set_lineStyle)
        .method("redraw", &FlxShapeCircle::redraw)
        .constructor<double, double, double, hx::Dynamic, FlxColor>(hx::arg("x") = 0.0, hx::arg("y") = 0.0,
                                                                    hx::arg("radius") = 10.0,
                                                                    hx::arg("lineStyle") = nullptr,
                                                                    hx::arg("fillColor") = FlxColor::WHITE);
}

} // namespace flixel
