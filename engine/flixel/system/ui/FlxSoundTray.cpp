/*
 * Builds the tray once from stretched single-pixel blocks and a caption, then runs it on elapsed
 * milliseconds. The constructor leaves it hidden; show() sets the bars, caption and position and
 * restarts the clock, and enterFrame() advances that clock until the tray has slid off. The active
 * flag links the two: while it is false, enterFrame() does the base class's work and nothing more.
 */
#include "flixel/system/ui/FlxSoundTray.hpp"

#include "hx/Bind.hpp"
#include "openfl/display/BitmapData.hpp"
#include "openfl/text/TextFormat.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace flixel {

namespace {

constexpr double HOLD_MS = 1000;
constexpr double SLIDE_MS = 250;
constexpr int BAR_WIDTH = 12;
constexpr int BAR_STEP = 17;
constexpr int BAR_BOTTOM = FlxSoundTray::HEIGHT - 8;
constexpr double UNLIT_ALPHA = 0.3;

// One pixel scaled to the rectangle: every part of the tray is a plain block of colour.
hx::Ref<openfl::Bitmap> block(const hx::Ref<openfl::BitmapData>& pixel, double x, double y, double w, double h) {
    // The source is 1x1, so each scale is also the block's size in pixels.
    auto b = hx::make<openfl::Bitmap>(pixel);
    b->x = x;
    b->y = y;
    b->scaleX = w;
    b->scaleY = h;
    return b;
}

} // namespace

FlxSoundTray::FlxSoundTray() {
    visible = false;
    overlay = true;
    mouseEnabled = false;
    mouseChildren = false;
    addChild(block(hx::make<openfl::BitmapData>(1, 1, true, 0xD0303040), 0, 0, WIDTH, HEIGHT));

    caption_ = hx::make<openfl::TextField>();
    caption_->selectable = false;
    caption_->mouseEnabled = false;
    caption_->set_defaultTextFormat(hx::make<openfl::TextFormat>(nullptr, 16, 0xFFFFFF, true, false, "center"));
    caption_->set_width(WIDTH);
    caption_->set_height(24);
    caption_->y = 4;
    addChild(caption_);

    const auto white = hx::make<openfl::BitmapData>(1, 1, true, 0xFFFFFFFF);
    // With ten bars this is (200 - 9 * 17 - 12) / 2 = 17.5, floored below so that bars start on
    // whole pixels.
    const double left = (WIDTH - (BARS - 1) * BAR_STEP - BAR_WIDTH) / 2.0;
    for (int i = 0; i < BARS; ++i) {
        const double h = 6 + 4 * i;
        bars_.push_back(block(white, std::floor(left) + i * BAR_STEP, BAR_BOTTOM - h, BAR_WIDTH, h));
        addChild(bars_.back());
    }
}

void FlxSoundTray::show(double volume, bool muted, int gameWidth) {
    // Rounded to the nearest bar: 0.74 lights 7 and 0.75 lights 8.
    litBars_ = muted ? 0 : static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * BARS));
    for (int i = 0; i < BARS; ++i)
        bars_[static_cast<size_t>(i)]->set_alpha(i < litBars_ ? 1 : UNLIT_ALPHA);
    caption_->set_text(muted ? hx::String("MUTED")
                             : hx::String("VOLUME " + std::to_string(std::lround(volume * 100)) + "%"));
    x = std::round((gameWidth - WIDTH) / 2.0);
    y = 0;
    visible = true;
    active = true;
    shownMs_ = 0;
}

void FlxSoundTray::enterFrame(int deltaTime) {
    openfl::Sprite::enterFrame(deltaTime);
    if (!active) return;
    shownMs_ += deltaTime;
    // Stays 0 during the hold, then grows to 1: at 1125 ms it is 0.5, which puts y at -38.
    const double slid = std::clamp((shownMs_ - HOLD_MS) / SLIDE_MS, 0.0, 1.0);
    y = -HEIGHT * slid;
    if (slid >= 1) {
        visible = false;
        active = false;
    }
}

HX_REGISTER {
    using S = FlxSoundTray;
    hx::bind<S>("flixel.system.ui.FlxSoundTray")
        .extends<openfl::Sprite>()
        .var("active", &S::active)
        .method("show", &S::show, hx::arg("volume"), hx::arg("muted"), hx::arg("gameWidth"));
}

} // namespace flixel
