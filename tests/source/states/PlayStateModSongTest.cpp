// A song of a mod that is not first in the mod list, picked in free play and played: its own
// audio, chart and characters are found there, and a song without its music still plays.
#include "HeldClock.hpp"
#include "tests/source/menus/MenuScene.hpp"

#include "backend/Conductor.hpp"
#include "backend/Mods.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "objects/Character.hpp"
#include "states/FreeplayState.hpp"
#include "states/PlayState.hpp"

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using backend::Conductor;
using flixel::FlxG;
using states::PlayState;

// Mod "first" runs globally and comes first in the list; mod "second" holds the song.
class PlayStateModSong : public menus_test::MenuScene {
protected:
    void SetUp() override {
        MenuScene::SetUp();
        dropShippedWeeks();
        write("mods/modsList.txt", "first|1\nsecond|1\n");
        write("mods/first/pack.json", R"({"runsGlobally": true})");
        write("mods/second/weeks/w.json", R"({"songs": [["mysong", "face", [0, 0, 0]]], "weekCharacters": ["", "bf", "gf"],
            "weekBackground": "stage", "weekBefore": "", "storyName": "W", "weekName": "W", "startUnlocked": true,
            "hiddenUntilUnlocked": false, "hideStoryMode": false, "hideFreeplay": false, "difficulties": ""})");
        write("mods/second/data/mysong/mysong.json", R"({"song": {"song": "mysong", "bpm": 120, "speed": 1,
            "needsVoices": true, "player1": "bf", "player2": "rival", "gfVersion": "gf", "stage": "stage",
            "notes": [{"sectionNotes": [[1000, 0, 0], [1500, 5, 0]], "mustHitSection": true}], "events": []}})");
        // Only this mod knows the opponent: it must be read from here, not from the first mod.
        write("mods/second/characters/rival.json", characterFile("DAD"));
        fs::create_directories("mods/second/songs/mysong");
        for (const char* track : {"Inst.ogg", "Voices-Player.ogg", "Voices-Opponent.ogg"})
            fs::copy_file(fs::path("assets/songs/tutorial") / track, fs::path("mods/second/songs/mysong") / track);
    }

    static std::string characterFile(const std::string& image) {
        return R"({"animations": [], "image": "characters/)" + image +
               R"(", "position": [0, 0], "healthicon": "dad", "flip_x": false, "no_antialiasing": false,
               "camera_position": [0, 0], "sing_duration": 4, "scale": 1, "healthbar_colors": [1, 2, 3]})";
    }

    // Free play's first song, accepted, until the play state counts in.
    PlayState& play() {
        start(hx::make<states::FreeplayState>());
        settle();
        press(SDL_SCANCODE_RETURN);
        seconds(3.2);
        for (int frame = 0; frame < 200 && !current<PlayState>(); ++frame) frames(1);
        PlayState* state = current<PlayState>();
        if (!state) ADD_FAILURE() << "the play state never came";
        return *state;
    }

    // One frame, the music's time source moved with it.
    void frame() {
        clock.nextFrame();
        frames(1, clock.frameSeconds());
    }
    void untilStarted(PlayState& state) {
        for (int i = 0; i < 100 && state.startingSong; ++i) frame();
        ASSERT_FALSE(state.startingSong);
    }

    states_test::HeldClock clock{20};
};

TEST_F(PlayStateModSong, PlaysWithItsOwnFilesBehindAGlobalMod) {
    PlayState& state = play();
    ASSERT_NE(current<PlayState>(), nullptr);
    EXPECT_EQ(backend::Mods::currentModDirectory, "second") << "the song's mod stays current";
    EXPECT_EQ(state.dad->healthIcon, "dad") << "the opponent read from the song's mod";
    EXPECT_EQ(state.dad->alpha, 1) << "not the stand-in of a missing character";
    ASSERT_TRUE(state.inst->sound());
    untilStarted(state);
    EXPECT_GT(state.songLength, 0);
    ASSERT_TRUE(FlxG::sound->music);
    EXPECT_TRUE(FlxG::sound->music->get_playing());
    const double startedAt = Conductor::songPosition;
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_NEAR(Conductor::songPosition, startedAt + 1000, 100) << "the clock runs with the music";
    EXPECT_NEAR(FlxG::sound->music->get_time(), Conductor::songPosition, 100);
}

TEST_F(PlayStateModSong, WithoutItsMusicItPlaysOnTheFrameClockAndEnds) {
    fs::remove("mods/second/songs/mysong/Inst.ogg");
    testing::internal::CaptureStdout();
    PlayState& state = play();
    ASSERT_NE(current<PlayState>(), nullptr);
    untilStarted(state);
    const hx::Ref<PlayState> held(&state);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("songs/mysong/Inst.ogg"), std::string::npos) << out;
    EXPECT_NE(out.find("\"second\""), std::string::npos) << "which mod was searched";
    EXPECT_GT(held->songLength, 1500) << "up to its last note";
    // Steps pass without the clock being pulled back to a music that is not there.
    for (int i = 0; i < 100 && current<PlayState>(); ++i) {
        const double before = Conductor::songPosition;
        frame();
        if (current<PlayState>()) {
            ASSERT_GT(Conductor::songPosition, before);
        }
    }
    EXPECT_TRUE(held->endingSong) << "finished once its last note had passed";
}

} // namespace
