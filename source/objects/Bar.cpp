/*
 * Shows a value as two stacked fills, each as large as the frame image and cut by a clip rectangle
 * so that they meet at one boundary. Each update turns the polled value into a percentage, and a
 * changed percentage makes updateBar move the boundary. Size changes go through regenerateClips,
 * which resizes the fills and then calls updateBar.
 */
#include "objects/Bar.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Paths.hpp"
#include "flixel/math/FlxMath.hpp"
#include "flixel/math/FlxRect.hpp"
#include "hx/Bind.hpp"

#include <algorithm>
#include <cmath>

namespace objects {

using backend::ClientPrefs;

Bar::Bar(double x, double y, hx::String image, std::function<double()> valueFunction, double boundMin, double boundMax)
    : flixel::FlxSpriteGroup(x, y), valueFunction(std::move(valueFunction)), bounds(hx::make<hx::Anon>()),
      barOffset(hx::make<flixel::FlxPoint>(3, 3)) {
    setBounds(boundMin, boundMax);
    bg = hx::make<flixel::FlxSprite>();
    bg->loadGraphic(hx::Dynamic(backend::Paths::image(image)));
    bg->set_antialiasing(ClientPrefs::data->antialiasing);
    // A missing image leaves bg 0 × 0: the inner area is empty rather than negative.
    const int frameWidth = static_cast<int>(bg->get_width());
    const int frameHeight = static_cast<int>(bg->get_height());
    // Leaves the 3 pixels of barOffset free on both sides: a 600 × 20 frame gives an inner area of
    // 594 × 14. The setter already calls regenerateClips, which skips the fills because they do
    // not exist yet.
    set_barWidth(std::max(frameWidth - 6, 0));
    set_barHeight(std::max(frameHeight - 6, 0));

    leftBar = hx::make<flixel::FlxSprite>();
    // White, so a tint shows as exactly the colour given; at least one pixel each way, so a
    // graphic exists even without a frame image.
    leftBar->makeGraphic(std::max(frameWidth, 1), std::max(frameHeight, 1), flixel::FlxColor::WHITE);
    set_antialiasing(ClientPrefs::data->antialiasing);
    leftBar->set_antialiasing(ClientPrefs::data->antialiasing);

    rightBar = hx::make<flixel::FlxSprite>();
    rightBar->makeGraphic(std::max(frameWidth, 1), std::max(frameHeight, 1), flixel::FlxColor::WHITE);
    rightBar->set_color(flixel::FlxColor::BLACK);
    rightBar->set_antialiasing(ClientPrefs::data->antialiasing);

    add(leftBar);
    add(rightBar);
    // Added last so that the frame is drawn over both fills.
    add(bg);
    // The first pass that finds both fills, and so the one that cuts them to the starting
    // percentage.
    regenerateClips();
}

// Stores the range only; the percentage follows at the next update while the bar is enabled.
void Bar::setBounds(double min, double max) {
    if (!bounds) bounds = hx::make<hx::Anon>();
    bounds->set("min", min);
    bounds->set("max", max);
}

void Bar::setColors(const hx::Dynamic& left, const hx::Dynamic& right) {
    if (!left.isNull() && leftBar) leftBar->set_color(hx::Convert<flixel::FlxColor>::from(left));
    if (!right.isNull() && rightBar) rightBar->set_color(hx::Convert<flixel::FlxColor>::from(right));
}

// With bounds 0 and 2, a value of 1.5 gives 75, and 5 is first clamped to 2 and gives 100.
double Bar::percentOf(double value) const {
    const hx::Dynamic min = bounds ? bounds->get("min") : hx::Dynamic();
    const hx::Dynamic max = bounds ? bounds->get("max") : hx::Dynamic();
    if (!min.isNull()) value = std::max(value, min.asFloat());
    if (!max.isNull()) value = std::min(value, max.asFloat());
    const double low = min.asFloat(), high = max.asFloat();
    // Equal bounds map nothing: 0 % rather than a NaN every frame.
    if (high == low) return 0;
    return flixel::FlxMath::remapToRange(value, low, high, 0, 100);
}

void Bar::update(double elapsed) {
    // Disabling the bar stops the polling and keeps a percentage set by hand; while enabled
    // without a function it is reset to 0.
    if (enabled) set_percent(valueFunction ? percentOf(valueFunction()) : 0);
    flixel::FlxSpriteGroup::update(elapsed);
}

double Bar::set_percent(double value) {
    // NaN never equals itself, so it always redraws.
    const bool changed = !(value == percent);
    percent = value;
    if (changed) updateBar();
    return value;
}

bool Bar::set_leftToRight(bool value) {
    leftToRight = value;
    updateBar();
    return value;
}

int Bar::set_barWidth(int value) {
    // Stored first, because the redraw at the end of regenerateClips reads it.
    barWidth = value;
    regenerateClips();
    return value;
}

int Bar::set_barHeight(int value) {
    barHeight = value;
    regenerateClips();
    return value;
}

void Bar::updateBar() {
    // Reached from the size setters before the constructor has made the fills, and scripts can
    // clear any of these fields.
    if (!leftBar || !rightBar || !bg || !barOffset) return;
    leftBar->setPosition(bg->x, bg->y);
    rightBar->setPosition(bg->x, bg->y);

    // For an inner width of 594 at 25 percent the left fill takes 148.5 pixels, or 445.5 when the
    // direction is reversed.
    const double leftSize = leftToRight ? barWidth * percent / 100 : barWidth * (1 - percent / 100);
    if (!leftBar->clipRect) leftBar->clipRect = hx::make<flixel::FlxRect>();
    if (!rightBar->clipRect) rightBar->clipRect = hx::make<flixel::FlxRect>();
    leftBar->clipRect->set(barOffset->x, barOffset->y, leftSize, barHeight);
    // Starts where the left fill ends and takes the rest, so the two widths always add up to
    // barWidth. Clip rectangles are relative to the sprite, hence no world position here.
    rightBar->clipRect->set(barOffset->x + leftSize, barOffset->y, barWidth - leftSize, barHeight);
    // Adds the sprite's world x: at 100, with a left part of 148.5 and an offset of 3, the
    // boundary lies at 251.5.
    barCenter = leftBar->x + leftSize + barOffset->x;

    // Assigned again so the sprites take the changed values.
    leftBar->set_clipRect(leftBar->clipRect);
    rightBar->set_clipRect(rightBar->clipRect);
}

void Bar::regenerateClips() {
    if (!bg) return;
    const int width = static_cast<int>(bg->get_width()), height = static_cast<int>(bg->get_height());
    for (const hx::Ref<flixel::FlxSprite>& fill : {leftBar, rightBar}) {
        if (!fill) continue;
        fill->setGraphicSize(width, height);
        // Setting the graphic size changes only the scale; this brings the hitbox and offset in
        // line with it.
        fill->updateHitbox();
        // Uncovers the whole fill for the moment; updateBar below narrows it to its share.
        fill->set_clipRect(hx::make<flixel::FlxRect>(0, 0, width, height));
    }
    updateBar();
}

// Assigning percent, leftToRight or a size from a script redraws through the setter. barOffset is
// a plain variable, so a change to it shows at the next updateBar.
HX_REGISTER {
    hx::bind<Bar>("objects.Bar")
        .extends<flixel::FlxSpriteGroup>()
        .var("leftBar", &Bar::leftBar)
        .var("rightBar", &Bar::rightBar)
        .var("bg", &Bar::bg)
        .var("valueFunction", &Bar::valueFunction)
        .prop("percent", &Bar::percent, nullptr, &Bar::set_percent)
        .var("bounds", &Bar::bounds)
        .prop("leftToRight", &Bar::leftToRight, nullptr, &Bar::set_leftToRight)
        .var("barCenter", &Bar::barCenter)
        .prop("barWidth", &Bar::barWidth, nullptr, &Bar::set_barWidth)
        .prop("barHeight", &Bar::barHeight, nullptr, &Bar::set_barHeight)
        .var("barOffset", &Bar::barOffset)
        .var("enabled", &Bar::enabled)
        .method("setBounds", &Bar::setBounds, hx::arg("min"), hx::arg("max"))
        .method("setColors", &Bar::setColors, hx::arg("left") = nullptr, hx::arg("right") = nullptr)
        .method("updateBar", &Bar::updateBar)
        .method("regenerateClips", &Bar::regenerateClips)
        .method("set_percent", &Bar::set_percent, hx::arg("value"))
        .method("set_leftToRight", &Bar::set_leftToRight, hx::arg("value"))
        .method("set_barWidth", &Bar::set_barWidth, hx::arg("value"))
        .method("set_barHeight", &Bar::set_barHeight, hx::arg("value"))
        .constructor<double, double, hx::String, std::function<double()>, double, double>(
            hx::arg("x") = 0, hx::arg("y") = 0, hx::arg("image") = "healthBar", hx::arg("valueFunction") = nullptr,
            hx::arg("boundMin") = 0, hx::arg("boundMax") = 1);
}

} // namespace objects
