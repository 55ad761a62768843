#pragma once
// The screen of a lost song: the dead character where the live one stood, its death sound and
// first death animation, the camera moving onto it, then loop music; ACCEPT retries after a
// black fade, BACK leaves for the menus. The play state's scripts follow every step.
#include "backend/MusicBeatSubstate.hpp"

#include <memory>

namespace flixel {
class FlxObject;
}
namespace objects {
class Character;
}

namespace substates {

class GameOverSubstate : public backend::MusicBeatSubstate {
    HX_CLASS(GameOverSubstate, backend::MusicBeatSubstate)
    GameOverSubstate();
    ~GameOverSubstate() override;

    hx::Ref<objects::Character> boyfriend;
    hx::Ref<flixel::FlxObject> camFollow;
    bool moveCamera = false;
    bool playingDeathSound = false;
    hx::String stageSuffix = "";
    double charX = 0;
    double charY = 0;
    bool startedDeath = false;
    bool isEnding = false;

    static hx::String characterName;
    static hx::String deathSoundName;
    static hx::String loopSoundName;
    static hx::String endSoundName;
    static GameOverSubstate* instance;

    // The stage whose game over speaks a random voice line over quieter loop music, and the
    // sound folder of its lines ("<folder>/<folder>-<n>", n from 1 to VOICE_LINES).
    static constexpr const char* VOICE_LINE_STAGE = "battlefield";
    static constexpr const char* VOICE_LINE_FOLDER = "captainGameover";
    static constexpr int VOICE_LINES = 25;

    static void resetVariables();

    void create() override;
    void update(double elapsed) override;
    void destroy() override;
    void coolStartDeath(double volume = 1);
    void endBullshit();

private:
    void updateDeathAnimation();
    void startVoiceLine();
    // Cleared by destroy: late timers, fades and sound callbacks of a gone screen do nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace substates
