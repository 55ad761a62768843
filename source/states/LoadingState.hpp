#pragma once
// The hand-over into a new play state (it picks the stage's asset folder), and a loading
// screen that makes sure a song's sounds are in before switching to its target.
#include "backend/MusicBeatState.hpp"
#include "flixel/FlxSprite.hpp"
#include "states/MultiCallback.hpp"

namespace openfl {
class Sound;
}

namespace states {

class LoadingState : public backend::MusicBeatState {
    HX_CLASS(LoadingState, backend::MusicBeatState)
    LoadingState(hx::Ref<flixel::FlxState> target, bool stopMusic, hx::String directory);

    // The screen stays up at least this long after its fade-in.
    static constexpr double MIN_TIME = 1.0;

    hx::Ref<flixel::FlxState> target;
    bool stopMusic = false;
    hx::String directory;
    hx::Ref<MultiCallback> callbacks;
    double targetShit = 0;
    hx::Ref<flixel::FlxSprite> torvel;
    hx::Ref<flixel::FlxSprite> loadBar;

    // Takes (and clears) the folder the last stage file asked for, "shared" without one, and
    // makes it the current level. Returns the target itself.
    static hx::Ref<flixel::FlxState> getNextState(hx::Ref<flixel::FlxState> target, bool stopMusic = false);
    static void loadAndSwitchState(hx::Ref<flixel::FlxState> target, bool stopMusic = false);
    static hx::Ref<openfl::Sound> getSongPath();
    static hx::Ref<openfl::Sound> getVocalPath();
    // Whether the "songs" library is there, loading it when it is not; a failure is reported.
    static bool initSongsManifest();

    void create() override;
    void update(double elapsed) override;
    void destroy() override;

    // Loads a library that is not there yet; one that fails is reported and its step completes.
    void checkLibrary(const hx::String& library);
    // Loads the sound unless it is cached; a failed load still completes its step.
    void checkLoadSong(const hx::String& path);
    void onLoad();

private:
    void onSongsReady();
};

} // namespace states
