#pragma once
// A video shown over the whole game: play() puts it on top of the stage, where it is fitted to
// the window (aspect kept, centred) every frame; dispose() takes it off. With FlxG.autoPause a
// loaded video pauses and resumes with the window focus.
#include "hxvlc/openfl/Video.hpp"

namespace hxvlc {

class FlxVideo : public Video {
    HX_CLASS(FlxVideo, Video)
    explicit FlxVideo(bool smoothing = true) : Video(smoothing) {}

    bool load(const hx::String& location, const std::vector<hx::String>& options = {}) override;
    bool play() override;
    void dispose() override;
    void enterFrame(int deltaTime) override;
};

} // namespace hxvlc
