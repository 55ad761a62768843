/*
 * Puts a playing video on the stage and keeps it fitted there: play() attaches it, enterFrame()
 * refreshes and places it, and dispose() detaches it. Decoding, events and the player's release
 * stay in Video, whose version each override calls.
 */
#include "hxvlc/flixel/FlxVideo.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/system/frontEnds/SignalFrontEnd.hpp"
#include "hx/Bind.hpp"
#include "openfl/Lib.hpp"
#include "openfl/display/Stage.hpp"

#include <algorithm>

namespace hxvlc {

bool FlxVideo::load(const hx::String& location, const std::vector<hx::String>& options) {
    if (!Video::load(location, options)) return false;
    if (flixel::FlxG::autoPause && flixel::FlxG::signals) {
        // Registered as a Video with Video's own methods, the same pair that Video::dispose()
        // removes.
        Video* player = this;
        flixel::FlxG::signals->focusLost->add(player, &Video::pause);
        flixel::FlxG::signals->focusGained->add(player, &Video::resume);
    }
    return true;
}

bool FlxVideo::play() {
    openfl::Stage* stage = openfl::Lib::get_stage();
    // A replay while already on the stage keeps its place in the display order.
    if (stage && get_parent() != stage) stage->addChild(hx::Ref<openfl::DisplayObject>(this));
    return Video::play();
}

void FlxVideo::dispose() {
    hx::Ref<FlxVideo> keep(this); // the stage may hold the last reference
    if (get_parent()) get_parent()->removeChild(hx::Ref<openfl::DisplayObject>(this));
    Video::dispose();
}

void FlxVideo::enterFrame(int deltaTime) {
    Video::enterFrame(deltaTime);
    update(); // the newest frame before the stage draws
    openfl::Stage* stage = get_stage();
    if (!stage || !bitmapData || bitmapData->get_width() == 0 || bitmapData->get_height() == 0) return;
    const double w = bitmapData->get_width(), h = bitmapData->get_height();
    // The smaller ratio keeps the whole picture visible: 1920 x 1080 on a 1280 x 960 stage takes
    // 0.667 over 0.889, giving 1280 x 720 at y = 120.
    const double fit = std::min(stage->get_stageWidth() / w, stage->get_stageHeight() / h);
    scaleX = scaleY = fit;
    x = (stage->get_stageWidth() - w * fit) / 2;
    y = (stage->get_stageHeight() - h * fit) / 2;
}

HX_REGISTER {
    hx::bind<FlxVideo>("hxvlc.flixel.FlxVideo").extends<Video>().constructor<bool>(hx::arg("smoothing") = true);
}

} // namespace hxvlc
