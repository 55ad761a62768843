#pragma once
// The in-song video sprite: a registry of live videos so a pause can reach all of them, focus
// handling that never resumes a video the game paused, named player callbacks, and a muted
// warm-up that opens a file once before it is really played.
#include "hxvlc/flixel/FlxVideoSprite.hpp"

#include <functional>
#include <vector>

namespace objects {

class Video4 : public hxvlc::FlxVideoSprite {
    HX_CLASS(Video4, hxvlc::FlxVideoSprite)
    // With destroyOnUse the video destroys itself at the end, before any "onEnd" callback.
    explicit Video4(bool destroyOnUse = true);
    ~Video4() override;

    bool destroyOnUse = false;
    hx::String _heldVideoPath = "";

    // Every constructed video not yet destroyed, in construction order.
    static std::vector<hx::Ref<Video4>> heldVideos;
    static hx::String looping;
    static hx::String mute;

    bool load(const hx::String& location, const std::vector<hx::String>& options = {}) override;
    void pause() override;
    void resume() override;
    // "onEnd", "onStart" or "onFormat"; any other name or a null function does nothing.
    void addCallback(const hx::String& name, std::function<void()> callback);
    void restart(const std::vector<hx::String>& options = {});
    void destroy() override;

    static void cacheVid(const hx::String& path);
    static void globalPause();
    static void globalResume();

private:
    void armFocus();
    void disarmFocus();
    bool destroyed_ = false;
};

} // namespace objects
