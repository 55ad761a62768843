/*
 * Plays the intro video on a black screen and then switches to Setup. create saves the engine
 * settings it overrides and starts a one-second timer, which leads to startVideo. The video's end,
 * a playback error, a failed load and a key press in update all lead to finish, whose flag lets
 * onComplete run once from there. onComplete needs both the values saved by create and the video
 * made by startVideo.
 */
#include "flixel/system/FlxSplash.hpp"

#include "Setup.hpp"
#include "backend/Paths.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/input/keyboard/FlxKey.hpp"
#include "flixel/input/keyboard/FlxKeyList.hpp"
#include "flixel/input/keyboard/FlxKeyboard.hpp"
#include "flixel/input/mouse/FlxMouse.hpp"
#include "flixel/system/frontEnds/CameraFrontEnd.hpp"
#include "flixel/util/FlxTimer.hpp"
#include "hx/Bind.hpp"

namespace flixel::system {

hx::Dynamic FlxSplash::nextState;

FlxSplash::FlxSplash(const hx::Dynamic& transIn, const hx::Dynamic& transOut) : MusicBeatState(transIn, transOut) {}

void FlxSplash::create() {
    _cachedBgColor = FlxG::cameras->get_bgColor();
    FlxG::cameras->set_bgColor(0xFF000000);
    FlxG::mouse->set_visible(false);
    // Each setting is read before it is overwritten, as onComplete puts these saved values back.
    _cachedTimestep = FlxG::fixedTimestep;
    FlxG::fixedTimestep = false;
    _cachedAutoPause = FlxG::autoPause;
    FlxG::autoPause = false;
    FlxG::keys->enabled = true;
    // The callback holds a strong reference, so the splash object still exists when the timer
    // fires.
    hx::make<FlxTimer>()->start(1.0, [self = hx::Ref<FlxSplash>(this)](FlxTimer*) { self->startVideo(); });
}

void FlxSplash::startVideo() {
    video = hx::make<hxvlc::FlxVideo>();
    // Weak: the video sits on the stage and may outlive a splash taken down by a reset.
    auto lead = [self = hx::Weak<FlxSplash>(this)] {
        if (hx::Ref<FlxSplash> splash = self.lock()) splash->finish();
    };
    // Both handlers are attached before load, so an event raised while loading already finds them.
    video->onEndReached->add(std::function<void()>(lead), true);
    video->onEncounteredError->add(std::function<void()>(lead), true);
    if (!video->load(backend::Paths::video("intro"))) {
        finish();
        return;
    }
    video->play();
}

void FlxSplash::update(double elapsed) {
    // video stays null during the first second, so a key pressed then skips nothing.
    if (video && (FlxG::keys->justPressed->check(FlxKey::SPACE) || FlxG::keys->justPressed->check(FlxKey::ENTER))) {
        video->stop();
        finish();
    }
    MusicBeatState::update(elapsed);
}

void FlxSplash::finish() {
    if (finished_) return;
    // Set before onComplete runs, so an event raised while the video is disposed of cannot switch
    // state a second time.
    finished_ = true;
    onComplete();
}

void FlxSplash::onComplete() {
    FlxG::cameras->set_bgColor(_cachedBgColor);
    FlxG::fixedTimestep = _cachedTimestep;
    FlxG::autoPause = _cachedAutoPause;
    FlxG::keys->enabled = true;
    video->dispose();
    FlxG::switchState(hx::make<Setup>());
}

HX_REGISTER {
    hx::bind<FlxSplash>("flixel.system.FlxSplash")
        .extends<backend::MusicBeatState>()
        .staticVar("nextState", &FlxSplash::nextState)
        .var("video", &FlxSplash::video)
        .var("_cachedBgColor", &FlxSplash::_cachedBgColor)
        .var("_cachedTimestep", &FlxSplash::_cachedTimestep)
        .var("_cachedAutoPause", &FlxSplash::_cachedAutoPause)
        .method("onComplete", &FlxSplash::onComplete)
        .constructor<hx::Dynamic, hx::Dynamic>(hx::arg("transIn") = nullptr, hx::arg("transOut") = nullptr);
}

} // namespace flixel::system
