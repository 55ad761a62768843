/*
 * Asset-folder choice and a progress-counted loading screen, both ahead of a switch to a target
 * state. The static getNextState settles the folder and music and hands the target back, and
 * loadAndSwitchState switches to it at once without showing the screen. When shown, the screen
 * builds its picture and bar, then opens a step in a shared MultiCallback for the intro delay and
 * for each sound or library it has to load. Loads run synchronously inside create, so the timed
 * intro step is what keeps the screen up afterwards. When the steps are done, onLoad switches to
 * the target, while update turns the remaining count into the bar's width.
 */
#include "states/LoadingState.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Controls.hpp"
#include "backend/Paths.hpp"
#include "backend/StageData.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/util/FlxAxes.hpp"
#include "flixel/util/FlxTimer.hpp"
#include "hx/Bind.hpp"
#include "hx/Exception.hpp"
#include "hx/Sys.hpp"
#include "lime/utils/Assets.hpp"
#include "openfl/media/Sound.hpp"
#include "openfl/utils/Assets.hpp"
#include "states/PlayState.hpp"

namespace states {

namespace {

// Falls back to false while the preferences have not been created, so the screen can be built
// without them.
bool antialiasing() {
    return backend::ClientPrefs::data && backend::ClientPrefs::data->antialiasing;
}

void stopTheMusic() {
    if (flixel::FlxG::sound && flixel::FlxG::sound->music) flixel::FlxG::sound->music->stop();
}

// Gives a null string when no song is loaded, so callers that need a real name test
// PlayState::SONG first, as onSongsReady does.
hx::String songName() {
    return PlayState::SONG ? PlayState::SONG->get("song").toString() : hx::String();
}

// The asset-store id of one of the song's tracks, as Paths.inst and Paths.voices look it up.
hx::String trackId(const char* track) {
    // The key is the formatted song name as a folder, then the track name and the sound extension.
    // It has to match the key the play state uses, or the preloaded sound would be cached under
    // another id.
    const hx::String file =
        backend::Paths::formatToSongPath(songName()) + "/" + track + "." + backend::Paths::SOUND_EXT;
    return backend::Paths::getPath(file, "SOUND", "songs");
}

} // namespace

LoadingState::LoadingState(hx::Ref<flixel::FlxState> target, bool stopMusic, hx::String directory)
    : target(std::move(target)), stopMusic(stopMusic), directory(std::move(directory)) {}

hx::Ref<flixel::FlxState> LoadingState::getNextState(hx::Ref<flixel::FlxState> target, bool stopMusic) {
    hx::String directory = "shared";
    // The request is copied before it is cleared, so it serves one hand-over and does not leak
    // into the next one.
    const hx::String forced = backend::StageData::forceNextDirectory;
    backend::StageData::forceNextDirectory = nullptr;
    if (!forced.empty()) directory = forced;
    backend::Paths::setCurrentLevel(directory);
    hx::Sys::println(hx::String("Setting asset folder to ") + directory);
    if (stopMusic) stopTheMusic();
    return target;
}

void LoadingState::loadAndSwitchState(hx::Ref<flixel::FlxState> target, bool stopMusic) {
    flixel::FlxG::switchState(getNextState(std::move(target), stopMusic));
}

// Returns the sound itself, not a path, for whichever song PlayState::SONG holds at the moment.
hx::Ref<openfl::Sound> LoadingState::getSongPath() {
    return backend::Paths::inst(songName());
}

hx::Ref<openfl::Sound> LoadingState::getVocalPath() {
    return backend::Paths::voices(songName());
}

bool LoadingState::initSongsManifest() {
    if (lime::Assets::hasLibrary("songs")) return true;
    try {
        lime::Assets::loadLibrary("songs");
        return true;
    } catch (const hx::Exception& e) {
        hx::Sys::println(hx::String(e.what()));
        return false;
    }
}

void LoadingState::create() {
    const int width = flixel::FlxG::width;
    const int height = flixel::FlxG::height;

    auto bg = hx::make<flixel::FlxSprite>(0, 0);
    bg->makeGraphic(width, height, 0xFFCAFF4D);
    bg->set_antialiasing(antialiasing());
    add(bg);

    torvel = hx::make<flixel::FlxSprite>(0, 0);
    torvel->loadGraphic(backend::Paths::getPath("images/torvel.png", "IMAGE"));
    // A width of 0 lets the picture keep its proportions at full screen height. The hit box has to
    // follow before centring, and update later reads its width as the current size.
    torvel->setGraphicSize(0, height);
    torvel->updateHitbox();
    add(torvel);
    torvel->set_antialiasing(antialiasing());
    torvel->scrollFactor->set(0, 0);
    torvel->screenCenter();

    // Added last so that it draws over the picture: 10 pixels tall, starting 20 above the bottom
    // edge. It is made at full width, and update scales it down to the progress.
    loadBar = hx::make<flixel::FlxSprite>(0, height - 20);
    loadBar->makeGraphic(width, 10, 0xFFFF16D2);
    loadBar->screenCenter(flixel::FlxAxes::X);
    add(loadBar);

    // Without the song library the screen still moves on, straight to its target.
    if (initSongsManifest())
        onSongsReady();
    else
        onLoad();
}

void LoadingState::onSongsReady() {
    // The tracker belongs to this state, so its function holds the state weakly. A strong
    // reference would form a cycle and keep both alive.
    callbacks = hx::make<MultiCallback>([self = hx::Weak<LoadingState>(this)] {
        if (hx::Ref<LoadingState> state = self.lock()) state->onLoad();
    });
    // Opened before the loads below, which finish their steps immediately. Without this open step
    // the first finished sound could bring the remaining count to zero and leave the screen before
    // the others are in.
    std::function<void()> introComplete = callbacks->add("introComplete");
    if (PlayState::SONG) {
        checkLoadSong(trackId("Inst"));
        if (PlayState::SONG->get("needsVoices").truthy()) checkLoadSong(trackId("Voices"));
    }
    if (!directory.empty() && directory != "shared") checkLibrary("week_assets");

    if (flixel::FlxG::camera) flixel::FlxG::camera->fade(flixel::FlxG::camera->bgColor, 0.5, true);
    // 0.5 for the fade-in plus 1.0 of MIN_TIME closes the intro step after 1.5 seconds. The
    // function carries just the step, not the state.
    hx::make<flixel::FlxTimer>()->start(0.5 + MIN_TIME, [introComplete](flixel::FlxTimer*) { introComplete(); });
}

// Needs callbacks to exist, so it belongs after onSongsReady has made them. A library already
// present returns before a step is opened.
void LoadingState::checkLibrary(const hx::String& library) {
    const bool known = lime::Assets::hasLibrary(library);
    hx::Sys::println(hx::String(known ? "true" : "false"));
    if (known) return;
    std::function<void()> done = callbacks->add(hx::String("library:") + library);
    try {
        lime::Assets::loadLibrary(library);
    } catch (const hx::Exception& e) {
        hx::Sys::println(hx::String(e.what()));
    }
    // Sits after the catch so a failed load reaches it too; a step left open would hold the screen
    // up for good.
    done();
}

void LoadingState::checkLoadSong(const hx::String& path) {
    // A cached sound opens no step, so the bar counts just the work that is really done.
    if (!callbacks || openfl::Assets::cache->hasSound(path)) return;
    std::function<void()> done = callbacks->add(hx::String("song:") + path);
    if (!openfl::Assets::getSound(path)) hx::Sys::println(hx::String("Could not load the sound ") + path);
    done();
}

void LoadingState::update(double elapsed) {
    MusicBeatState::update(elapsed);
    const double gameWidth = flixel::FlxG::width;
    const double w = torvel->width;
    // Closes a tenth of the gap to 88% of the game width on each frame. At a game width of 1280
    // the goal is 1126.4, so a width of 1226 becomes 1216. The hit box update must follow, since
    // the next frame starts from torvel->width.
    torvel->setGraphicSize(static_cast<int>(0.88 * gameWidth + 0.9 * (w - 0.88 * gameWidth)));
    torvel->updateHitbox();
    if (backend::Controls::instance && backend::Controls::instance->get_ACCEPT()) {
        // Accept only bumps the picture 60 pixels wider, and the easing above shrinks it again. It
        // does not shorten the wait.
        torvel->setGraphicSize(static_cast<int>(torvel->width + 60));
        torvel->updateHitbox();
    }
    if (callbacks && callbacks->length > 0) {
        // With 3 steps and 1 remaining the target is 1 - 1/3, about 0.67. The cast prevents
        // integer division, and the length test above prevents division by zero. The bar then
        // covers half its remaining distance per frame.
        targetShit = 1.0 - static_cast<double>(callbacks->numRemaining) / callbacks->length;
        loadBar->scale->x += 0.5 * (targetShit - loadBar->scale->x);
    }
}

// Reached from the tracker when its steps are done, or directly from create when the song library
// could not be loaded.
void LoadingState::onLoad() {
    if (stopMusic) stopTheMusic();
    // With the fade of every other screen change.
    MusicBeatState::switchState(target);
}

void LoadingState::destroy() {
    MusicBeatState::destroy();
    callbacks = nullptr;
}

// Default arguments do not travel with a function pointer, so the false for stopMusic is repeated
// here and must be kept in step with the header.
HX_REGISTER {
    hx::bind<LoadingState>("states.LoadingState")
        .extends<backend::MusicBeatState>()
        .constructor<hx::Ref<flixel::FlxState>, bool, hx::String>(hx::arg("target"), hx::arg("stopMusic"),
                                                                  hx::arg("directory"))
        .var("target", &LoadingState::target)
        .var("stopMusic", &LoadingState::stopMusic)
        .var("directory", &LoadingState::directory)
        .var("callbacks", &LoadingState::callbacks)
        .var("targetShit", &LoadingState::targetShit)
        .var("torvel", &LoadingState::torvel)
        .var("loadBar", &LoadingState::loadBar)
        .staticMethod("getNextState", &LoadingState::getNextState, hx::arg("target"), hx::arg("stopMusic") = false)
        .staticMethod("loadAndSwitchState", &LoadingState::loadAndSwitchState, hx::arg("target"),
                      hx::arg("stopMusic") = false)
        .staticMethod("getSongPath", &LoadingState::getSongPath)
        .staticMethod("getVocalPath", &LoadingState::getVocalPath)
        .staticMethod("initSongsManifest", &LoadingState::initSongsManifest)
        .method("checkLibrary", &LoadingState::checkLibrary, hx::arg("library"))
        .method("checkLoadSong", &LoadingState::checkLoadSong, hx::arg("path"))
        .method("onLoad", &LoadingState::onLoad);
}

} // namespace states
