/*
 * Lets a sprite show a video by holding a player and passing the playback controls on to it. The
 * constructor hooks the player's format event, which makes the player's bitmap the sprite's
 * graphic; from then on update() has the player swap new frames into that bitmap. load() may join
 * the focus signals, and both destroy() and the destructor leave them.
 */
#include "hxvlc/flixel/FlxVideoSprite.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/graphics/FlxGraphic.hpp"
#include "flixel/system/frontEnds/SignalFrontEnd.hpp"
#include "hx/Bind.hpp"

#include <memory>

namespace hxvlc {

FlxVideoSprite::FlxVideoSprite(double x, double y) : flixel::FlxSprite(x, y), bitmap(hx::make<Video>(antialiasing)) {
    // Weak: the player may outlive the sprite when scripts keep it.
    auto self = std::make_shared<hx::Weak<FlxVideoSprite>>(this);
    bitmap->onFormatSetup->add(std::function<void()>([self] {
        FlxVideoSprite* sprite = self->get();
        if (!sprite || !sprite->bitmap || !sprite->bitmap->bitmapData) return;
        // A graphic over the player's own bitmap, outside the cache: its pixels change every frame.
        auto graphic = flixel::FlxGraphic::fromBitmapData(sprite->bitmap->bitmapData, false, nullptr, false);
        sprite->loadGraphic(hx::Dynamic(graphic));
    }));
}

FlxVideoSprite::~FlxVideoSprite() {
    // Needed even after no destroy() call: the focus listeners name this sprite by its address.
    leaveFocusSignals();
}

void FlxVideoSprite::leaveFocusSignals() {
    if (!flixel::FlxG::signals) return;
    flixel::FlxG::signals->focusLost->remove(this, &FlxVideoSprite::pause);
    flixel::FlxG::signals->focusGained->remove(this, &FlxVideoSprite::resume);
}

bool FlxVideoSprite::load(const hx::String& location, const std::vector<hx::String>& options) {
    if (!bitmap || !bitmap->load(location, options)) return false;
    // Read at load time: changing autoPause later neither adds nor removes these listeners. The
    // player is a plain Video, which adds none of its own, so a focus change goes through the
    // sprite's virtual pause() and resume().
    if (flixel::FlxG::autoPause && flixel::FlxG::signals) {
        flixel::FlxG::signals->focusLost->add(this, &FlxVideoSprite::pause);
        flixel::FlxG::signals->focusGained->add(this, &FlxVideoSprite::resume);
    }
    return true;
}

bool FlxVideoSprite::play() {
    return bitmap && bitmap->play();
}

void FlxVideoSprite::stop() {
    if (bitmap) bitmap->stop();
}

void FlxVideoSprite::pause() {
    if (bitmap) bitmap->pause();
}

void FlxVideoSprite::resume() {
    if (bitmap) bitmap->resume();
}

void FlxVideoSprite::togglePaused() {
    if (bitmap) bitmap->togglePaused();
}

void FlxVideoSprite::update(double elapsed) {
    flixel::FlxSprite::update(elapsed);
    // Last: its listeners may destroy this sprite. The newest frame is in before the draw.
    hx::Ref<Video> player = bitmap;
    // Video::updateAll() also updates the player before the game's update; this second call picks
    // up a picture decoded since then.
    if (player) player->update();
}

void FlxVideoSprite::destroy() {
    leaveFocusSignals();
    // Disposed but not set to null: a later pause() or resume() finds no libVLC player behind it
    // and does nothing.
    if (bitmap) bitmap->dispose();
    flixel::FlxSprite::destroy();
}

HX_REGISTER {
    hx::bind<FlxVideoSprite>("hxvlc.flixel.FlxVideoSprite")
        .extends<flixel::FlxSprite>()
        .constructor<double, double>(hx::arg("x") = 0, hx::arg("y") = 0)
        .var("bitmap", &FlxVideoSprite::bitmap)
        .method("load", &FlxVideoSprite::load, hx::arg("location"), hx::arg("options") = nullptr)
        .method("play", &FlxVideoSprite::play)
        .method("stop", &FlxVideoSprite::stop)
        .method("pause", &FlxVideoSprite::pause)
        .method("resume", &FlxVideoSprite::resume)
        .method("togglePaused", &FlxVideoSprite::togglePaused);
}

} // namespace hxvlc
