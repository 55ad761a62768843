#pragma once
// A sprite whose graphic is a video: the player's bitmap becomes the sprite's graphic once the
// frame size is known (before any other onFormatSetup listener runs), and frames show as they
// are decoded. After destroy the player is released but kept, so bitmap.pause() and
// bitmap.resume() stay harmless.
#include "flixel/FlxSprite.hpp"
#include "hxvlc/openfl/Video.hpp"

#include <vector>

namespace hxvlc {

class FlxVideoSprite : public flixel::FlxSprite {
    HX_CLASS(FlxVideoSprite, flixel::FlxSprite)
    explicit FlxVideoSprite(double x = 0, double y = 0);
    ~FlxVideoSprite() override;

    hx::Ref<Video> bitmap;

    // Opens the media with libVLC media options; with FlxG.autoPause the sprite's own pause and
    // resume join the focus signals.
    virtual bool load(const hx::String& location, const std::vector<hx::String>& options = {});
    virtual bool play();
    virtual void stop();
    virtual void pause();
    virtual void resume();
    void togglePaused();

    void update(double elapsed) override;
    void destroy() override;

private:
    void leaveFocusSignals();
};

} // namespace hxvlc
