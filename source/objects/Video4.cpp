#include "objects/Video4.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/system/frontEnds/SignalFrontEnd.hpp"
#include "hx/Bind.hpp"

#include <algorithm>
#include <memory>

namespace objects {

using flixel::FlxG;
using hxvlc::FlxVideoSprite;
using hxvlc::Video;

std::vector<hx::Ref<Video4>> Video4::heldVideos;
hx::String Video4::looping = ":input-repeat=65535";
hx::String Video4::mute = ":no-audio";

namespace {

// The same video everywhere it is held: the sprite may be gone when a player event fires.
std::function<void()> weakCall(Video4* video, void (Video4::*method)()) {
    auto self = std::make_shared<hx::Weak<Video4>>(video);
    return [self, method] {
        if (Video4* v = self->get()) (v->*method)();
    };
}

} // namespace

Video4::Video4(bool destroyOnUse) : FlxVideoSprite(0, 0) {
    heldVideos.push_back(hx::Ref<Video4>(this));
    this->destroyOnUse = destroyOnUse;
    if (destroyOnUse) bitmap->onEndReached->add(weakCall(this, &Video4::destroy));
}

Video4::~Video4() = default;

void Video4::armFocus() {
    if (!FlxG::autoPause || !FlxG::signals || !bitmap) return;
    FlxG::signals->focusGained->add(bitmap.get(), &Video::resume);
    FlxG::signals->focusLost->add(bitmap.get(), &Video::pause);
}

void Video4::disarmFocus() {
    if (!FlxG::autoPause || !FlxG::signals || !bitmap) return;
    FlxG::signals->focusGained->remove(bitmap.get(), &Video::resume);
    FlxG::signals->focusLost->remove(bitmap.get(), &Video::pause);
}

bool Video4::load(const hx::String& location, const std::vector<hx::String>& options) {
    if (destroyed_ || !FlxVideoSprite::load(location, options)) return false;
    _heldVideoPath = location;
    if (FlxG::autoPause && FlxG::signals) {
        FlxG::signals->focusGained->remove(static_cast<FlxVideoSprite*>(this), &FlxVideoSprite::resume);
        FlxG::signals->focusLost->remove(static_cast<FlxVideoSprite*>(this), &FlxVideoSprite::pause);
    }
    armFocus(); // the signals keep one entry per listener
    return true;
}

void Video4::pause() {
    if (destroyed_) return;
    FlxVideoSprite::pause();
    disarmFocus();
}

void Video4::resume() {
    if (destroyed_) return;
    FlxVideoSprite::resume();
    armFocus();
}

void Video4::addCallback(const hx::String& name, std::function<void()> callback) {
    if (!callback || !bitmap || destroyed_) return;
    if (name == "onEnd") bitmap->onEndReached->add(std::move(callback));
    else if (name == "onStart") bitmap->onOpening->add(std::move(callback));
    else if (name == "onFormat") bitmap->onFormatSetup->add(std::move(callback));
}

void Video4::restart(const std::vector<hx::String>& options) {
    if (destroyed_) return;
    load(_heldVideoPath, options);
    play();
}

void Video4::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    hx::Ref<Video4> keep(this); // the registry may hold the last reference
    std::erase_if(heldVideos, [this](const hx::Ref<Video4>& v) { return v.get() == this; });
    FlxVideoSprite::destroy(); // disposing the player takes it off the focus signals too
}

void Video4::cacheVid(const hx::String& path) {
    auto warmUp = hx::make<Video4>();
    warmUp->load(path, {mute});
    warmUp->addCallback("onFormat", weakCall(warmUp.get(), &Video4::destroy));
    warmUp->play();
}

void Video4::globalPause() {
    // A copy: a pause listener may destroy a video.
    const std::vector<hx::Ref<Video4>> videos = heldVideos;
    for (const auto& v : videos)
        v->pause();
}

void Video4::globalResume() {
    const std::vector<hx::Ref<Video4>> videos = heldVideos;
    for (const auto& v : videos)
        v->resume();
}

HX_REGISTER {
    hx::bind<Video4>("objects.Video4")
        .extends<FlxVideoSprite>()
        .constructor<bool>(hx::arg("destroyOnUse") = true)
        .var("destroyOnUse", &Video4::destroyOnUse)
        .var("_heldVideoPath", &Video4::_heldVideoPath)
        .staticVar("heldVideos", &Video4::heldVideos)
        .staticVar("looping", &Video4::looping)
        .staticVar("mute", &Video4::mute)
        .staticVar("muted", &Video4::mute)
        .method("load", &Video4::load, hx::arg("location"), hx::arg("options") = nullptr)
        .method("pause", &Video4::pause)
        .method("resume", &Video4::resume)
        .method("addCallback", &Video4::addCallback, hx::arg("name"), hx::arg("callback"))
        .method("restart", &Video4::restart, hx::arg("options") = nullptr)
        .method("destroy", &Video4::destroy)
        .staticMethod("cacheVid", &Video4::cacheVid, hx::arg("path"))
        .staticMethod("globalPause", &Video4::globalPause)
        .staticMethod("globalResume", &Video4::globalResume);
}

} // namespace objects
