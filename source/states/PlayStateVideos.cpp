// The play state's videos: a cut-scene over the whole game that holds the song, and the build's
// silent in-song videos; all of them pause with a sub-state and go with the state.
#include "backend/ClientPrefs.hpp"
#include "backend/Paths.hpp"
#include "backend/SaveVariables.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/system/frontEnds/LogFrontEnd.hpp"
#include "hx/Sys.hpp"
#include "hxvlc/flixel/FlxVideo.hpp"
#include "objects/Video4.hpp"
#include "states/PlayState.hpp"
#include "sys/FileSystem.hpp"

namespace states {

using backend::Paths;
using flixel::FlxG;
using objects::Video4;

namespace {

// Gone without its ending: the listeners go first.
void discard(hxvlc::FlxVideo& video) {
    video.onEndReached->removeAll();
    video.onEncounteredError->removeAll();
    video.dispose();
}

} // namespace

void PlayState::startVideo(const hx::String& name) {
    inCutscene = true;
    const hx::String path = Paths::video(name);
    if (path.empty() || !sys::FileSystem::exists(path)) {
        FlxG::log->warn(hx::Dynamic("Couldnt find video file: " + name.str()));
        startAndEnd();
        return;
    }
    // One cut-scene at a time: a newer one replaces the old without its ending.
    if (cutsceneVideo_) discard(*cutsceneVideo_);
    auto video = hx::make<hxvlc::FlxVideo>();
    cutsceneVideo_ = video;
    const auto self = weakSelf();
    hxvlc::FlxVideo* raw = video.get();
    auto finish = [self, raw] {
        PlayState* state = self->get();
        if (!state || state->cutsceneVideo_.get() != raw) return;
        const hx::Ref<hxvlc::FlxVideo> ended = std::move(state->cutsceneVideo_);
        ended->dispose();
        state->startAndEnd();
    };
    video->onEndReached->add(finish, true);
    // A file that cannot be played must not hold the song back for ever.
    video->onEncounteredError->add(finish, true);
    if (video->load(path)) video->play();
}

void PlayState::prepareVideo(hx::Ref<Video4> PlayState::*field, const char* key, const hx::Ref<flixel::FlxCamera>& camera,
                             const hx::Ref<flixel::FlxCamera>& formatCamera, bool fitWidthOnly) {
    const hx::String path = Paths::video(key);
    auto video = hx::make<Video4>();
    this->*field = video;
    video->load(path, {Video4::mute});
    Video4::cacheVid(path);
    auto onlyOn = [](const hx::Ref<flixel::FlxCamera>& c) {
        return hx::make<hx::Array>(std::vector<hx::Dynamic>{hx::Dynamic(c)});
    };
    if (camera) video->set_cameras(onlyOn(camera));

    const auto self = weakSelf();
    auto weakVideo = std::make_shared<hx::Weak<Video4>>(video.get());
    video->addCallback("onFormat", [self, weakVideo, formatCamera, fitWidthOnly, onlyOn] {
        PlayState* state = self->get();
        Video4* v = weakVideo->get();
        if (!state || !v) return;
        if (formatCamera) v->set_cameras(onlyOn(formatCamera));
        v->setGraphicSize(FlxG::width, fitWidthOnly ? 0 : FlxG::height);
        v->updateHitbox();
        v->set_antialiasing(backend::ClientPrefs::data->antialiasing);
        state->insert(0, hx::Ref<flixel::FlxBasic>(v));
    });
    video->addCallback("onEnd", [self, weakVideo, field] {
        Video4* v = weakVideo->get();
        if (!v) return;
        const hx::Ref<Video4> keep(v); // the field may hold its last reference
        if (PlayState* state = self->get(); state && (state->*field).get() == v) state->*field = nullptr;
        v->destroy();
    });
}

void PlayState::checkVideoShit() {
    const hx::String song = SONG ? SONG->get("song").toString().toLowerCase() : hx::String("");
    if (song == "gorblefake") {
        prepareVideo(&PlayState::gorblefake1, "gorblefake", camHUD, nullptr, false);
        prepareVideo(&PlayState::gorblefake2, "gorblefakeEnd", camOther, nullptr, false);
    } else if (song == "web-crasher") {
        prepareVideo(&PlayState::webcrasher, "web", nullptr, camHUD, true);
        if (webcrasher->load(Paths::video("web"), {Video4::mute})) hx::Sys::println("loaded");
    } else if (song == "dotted-line") {
        prepareVideo(&PlayState::dottedline, "dottedline", nullptr, camOther, false);
    }
}

void PlayState::pauseVideos() {
    Video4::globalPause();
    if (cutsceneVideo_) cutsceneVideo_->pause();
}

void PlayState::resumeVideos() {
    Video4::globalResume();
    if (cutsceneVideo_) cutsceneVideo_->resume();
}

void PlayState::releaseVideos() {
    for (hx::Ref<Video4> PlayState::*field :
         {&PlayState::gorblefake1, &PlayState::gorblefake2, &PlayState::webcrasher, &PlayState::dottedline})
        if (const hx::Ref<Video4> video = std::exchange(this->*field, nullptr)) video->destroy();
    // Its ending must never run on a state that is gone.
    if (const hx::Ref<hxvlc::FlxVideo> video = std::exchange(cutsceneVideo_, nullptr)) discard(*video);
}

} // namespace states
