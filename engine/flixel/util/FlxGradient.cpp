/*
 * Computes linear gradients by projecting each pixel onto the direction of rotation and scaling
 * the result to 0..1 across the box. That position then picks or blends a colour from the list.
 * The public functions build on each other: the array of colours fills the bitmap, and the bitmap
 * becomes the sprite's graphic.
 */
#include "flixel/util/FlxGradient.hpp"

#include "flixel/FlxSprite.hpp"
#include "hx/Bind.hpp"
#include "openfl/display/BitmapData.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace flixel {

namespace {

// Needs at least one colour. The early return for a single one also keeps n - 2 below from
// wrapping round.
FlxColor colorAt(const std::vector<FlxColor>& colors, double t, bool interpolate) {
    size_t n = colors.size();
    if (n == 1) return colors[0];
    // A chunk that sticks out of the box can have its centre past the edge: height 10 with
    // chunkSize 8 puts the last rows at 12, so t is 1.2.
    t = std::clamp(t, 0.0, 1.0);
    // With 3 colours, t = 0.5 gives band 1, and t = 1 gives 3, which is brought back to 2.
    if (!interpolate) return colors[std::min(n - 1, static_cast<size_t>(t * static_cast<double>(n)))];
    double pos = t * static_cast<double>(n - 1);
    // Capped so that i + 1 stays in the list: with 3 colours, t = 1 gives pos 2, i 1 and factor 1,
    // which is the last colour.
    size_t i = std::min(n - 2, static_cast<size_t>(pos));
    return FlxColor::interpolate(colors[i], colors[i + 1], pos - static_cast<double>(i));
}

} // namespace

std::vector<FlxColor> FlxGradient::createGradientArray(int width, int height, const std::vector<FlxColor>& colors,
                                                       int chunkSize, double rotation, bool interpolate) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    chunkSize = std::max(chunkSize, 1);
    std::vector<FlxColor> out(static_cast<size_t>(width) * static_cast<size_t>(height));
    // Without colours the pixels keep the default value 0, fully transparent.
    if (colors.empty()) return out;
    double r = rotation * std::numbers::pi / 180;
    double dx = std::cos(r), dy = std::sin(r);
    // The cosine of 90 degrees comes out as a tiny non-zero number; snapping it to 0 keeps x from
    // having any say in a vertical gradient.
    if (std::abs(dx) < 1e-12) dx = 0;
    if (std::abs(dy) < 1e-12) dy = 0;
    // Positions along the direction, spanning the box's corners.
    double lo = std::min(0.0, dx * width) + std::min(0.0, dy * height);
    // At 180 degrees and width 100, lo is -100 and span 100, so the leftmost pixel gets t = 0.995
    // and the colours run right to left.
    double span = std::abs(dx) * width + std::abs(dy) * height;
    for (int y = 0; y < height; ++y) {
        // Integer division gives a whole chunk one centre: with chunkSize 4, rows 4 to 7 all use
        // 6.
        double cy = (y / chunkSize * chunkSize) + chunkSize / 2.0;
        for (int x = 0; x < width; ++x) {
            double cx = (x / chunkSize * chunkSize) + chunkSize / 2.0;
            double t = span > 0 ? (cx * dx + cy * dy - lo) / span : 0;
            out[static_cast<size_t>(y) * width + x] = colorAt(colors, t, interpolate);
        }
    }
    return out;
}

hx::Ref<openfl::BitmapData> FlxGradient::createGradientBitmapData(int width, int height,
                                                                  const std::vector<FlxColor>& colors,
                                                                  int chunkSize, double rotation, bool interpolate) {
    auto colorsAt = createGradientArray(width, height, colors, chunkSize, rotation, interpolate);
    std::vector<uint32_t> argb(colorsAt.begin(), colorsAt.end());
    // The size gets the same minimum of 1 as in createGradientArray, so it matches the number of
    // pixels.
    return openfl::BitmapData::fromPixels(std::max(width, 1), std::max(height, 1), std::move(argb), true);
}

hx::Ref<FlxSprite> FlxGradient::createGradientFlxSprite(int width, int height, const std::vector<FlxColor>& colors,
                                                        int chunkSize, double rotation, bool interpolate) {
    auto sprite = hx::make<FlxSprite>();
    sprite->loadGraphic(hx::Dynamic(createGradientBitmapData(width, height, colors, chunkSize, rotation, interpolate)));
    return sprite;
}

HX_REGISTER {
    hx::bind<FlxGradient>("flixel.util.FlxGradient")
        .staticMethod("createGradientArray", &FlxGradient::createGradientArray,
                      hx::arg("width"), hx::arg("height"), hx::arg("colors"), hx::arg("chunkSize") = 1,
                      hx::arg("rotation") = 90.0, hx::arg("interpolate") = true)
        .staticMethod("createGradientBitmapData", &FlxGradient::createGradientBitmapData, hx::arg("width"),
                      hx::arg("height"), hx::arg("colors"), hx::arg("chunkSize") = 1, hx::arg("rotation") = 90.0,
                      hx::arg("interpolate") = true)
        .staticMethod("createGradientFlxSprite", &FlxGradient::createGradientFlxSprite, hx::arg("width"),
                      hx::arg("height"), hx::arg("colors"), hx::arg("chunkSize") = 1, hx::arg("rotation") = 90.0,
                      hx::arg("interpolate") = true);
}

} // namespace flixel
