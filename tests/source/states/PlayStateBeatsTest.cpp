// The step, beat and section hooks: their repeat guards after a seek, the zoom bump and a tempo
// change the scripts see before "onSectionHit".
#include "RecordingScripts.hpp"
#include "tests/source/objects/NoteFixture.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Conductor.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "objects/Note.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "tests/engine/media/SoundFixtures.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using backend::Conductor;
using flixel::FlxG;
using states::PlayState;
using namespace states_test;

// The state is made but never run as a scene: each test sets curStep, curBeat or curSection itself
// and calls the matching hit method, so no frame timing comes into the results.
class PlayStateBeats : public note_test::NoteScene {
protected:
    void SetUp() override {
        NoteScene::SetUp();
        // The one section moves the tempo to 150 while the chart starts at 100, so reading 150
        // later shows that the section's change was applied.
        auto section = hx::make<hx::Anon>(std::initializer_list<std::pair<std::string, hx::Dynamic>>{
            {"mustHitSection", hx::Dynamic(true)}, {"changeBPM", hx::Dynamic(true)}, {"bpm", hx::Dynamic(150)}});
        useChart({{"song", hx::Dynamic("test")},
                  {"bpm", hx::Dynamic(100)},
                  {"notes", hx::Dynamic(hx::make<hx::Array>(std::vector<hx::Dynamic>{hx::Dynamic(section)}))}});
        state = hx::make<PlayState>();
        // The HUD camera is supplied by hand because the section test reads and bumps its zoom.
        state->camHUD = hx::make<flixel::FlxCamera>();
        lua = hx::make<RecordingLua>(log, "s");
        // Copies curBpm at the moment the hook is called. A check after sectionHit returns could
        // not tell whether the tempo changed before or after the scripts heard of it.
        lua->answer = [this](const hx::String& func, std::span<const hx::Dynamic>) {
            if (func == "onSectionHit") bpmAtSection = lua->globals["curBpm"];
            return hx::Dynamic();
        };
        state->luaArray.push_back(lua);
        // The main camera is global and outlives the fixture, so its zoom is saved here and put
        // back in TearDown.
        zoom_ = FlxG::camera->zoom;
    }
    void TearDown() override {
        FlxG::camera->set_zoom(zoom_);
        NoteScene::TearDown();
    }
    // Log entries are the script's name, a colon and the hook, and SetUp names this script "s".
    int count(const std::string& hook) const {
        return static_cast<int>(std::count(log.begin(), log.end(), "s:" + hook));
    }

    hx::Ref<PlayState> state;
    hx::Ref<RecordingLua> lua;
    hx::Dynamic bpmAtSection;
    Log log;

private:
    double zoom_ = 1;
};

// The step guard compares with the last step handled, so 5, 5, 3 is heard twice. The beat guard
// compares with the highest beat handled, so 3, 2, 3 is heard once and 4 is the next to pass.
TEST_F(PlayStateBeats, StepAndBeatGuardsDifferAfterASeek) {
    state->curStep = 5;
    state->stepHit();
    state->stepHit();
    EXPECT_EQ(count("onStepHit"), 1) << "a repeated step is heard once";
    state->curStep = 3;
    state->stepHit();
    EXPECT_EQ(count("onStepHit"), 2) << "a step back is heard again";
    EXPECT_EQ(state->lastStepHit, 3);

    state->curBeat = 3;
    state->beatHit();
    state->curBeat = 2;
    state->beatHit();
    state->curBeat = 3;
    state->beatHit();
    EXPECT_EQ(count("onBeatHit"), 1) << "no beat until the counter passes the highest one handled";
    state->curBeat = 4;
    state->beatHit();
    EXPECT_EQ(count("onBeatHit"), 2);

    // A fourth step's beat comes before the step's own hook.
    log.clear();
    // Step 20 divides by four, so stepHit calls beatHit itself. Beat 5 is above the 4 handled
    // earlier, otherwise the guard would swallow it and the log would hold the step alone.
    state->curStep = 20;
    state->curBeat = 5;
    state->stepHit();
    EXPECT_EQ(log, (Log{"s:onBeatHit", "s:onStepHit"}));
}

TEST_F(PlayStateBeats, SectionsBumpTheZoomAndChangeTheTempoFirst) {
    state->camZooming = true;
    FlxG::camera->set_zoom(1);
    // The HUD's bump is measured from its starting zoom, while the main camera is set to exactly 1
    // first.
    const double hud = state->camHUD->zoom;
    state->sectionHit();
    EXPECT_NEAR(FlxG::camera->zoom, 1.015, 1e-9);
    EXPECT_NEAR(state->camHUD->zoom, hud + 0.03, 1e-9);
    EXPECT_DOUBLE_EQ(Conductor::bpm, 150);
    EXPECT_EQ(bpmAtSection, hx::Dynamic(150.0)) << "the scripts see the new tempo in onSectionHit";

    // At 1.35 the main camera gets no further bump; adding the usual 0.015 would have given 1.365.
    FlxG::camera->set_zoom(1.35);
    state->sectionHit();
    EXPECT_DOUBLE_EQ(FlxG::camera->zoom, 1.35);
    FlxG::camera->set_zoom(1);
    backend::ClientPrefs::data->camZooms = false;
    state->sectionHit();
    EXPECT_DOUBLE_EQ(FlxG::camera->zoom, 1);

    // The chart has a single section, so index 7 has no data to read. The expected count of 4
    // includes the three calls above, which shares of the same curSection did not suppress:
    // sectionHit has no repeat guard like those of steps and beats.
    state->curSection = 7;
    state->sectionHit();
    EXPECT_EQ(count("onSectionHit"), 4) << "a section past the chart still reaches the scripts";
}

// A beat sorts the notes by height, each lane's palette kept together so a frame still draws
// every skin and shader in one call; empty slots go last.
TEST_F(PlayStateBeats, TheBeatSortsByHeightWithinEachPalette) {
    for (const bool downScroll : {false, true}) {
        SCOPED_TRACE(downScroll ? "down-scroll" : "up-scroll");
        backend::ClientPrefs::data->downScroll = downScroll;
        state->notes = hx::make<flixel::FlxTypedGroup<objects::Note>>();
        state->generatedMusic = true;
        for (int i = 0; i < 12; ++i) {
            auto note = hx::make<objects::Note>(i * 100.0, i % 4);
            note->y = (i * 7) % 12 + (i == 5 ? 3 : 0); // two lane-1 notes share a height
            state->notes->add(note);
        }
        // The gap is put in the middle, at index 3, so the sort has to move it to reach index 12.
        // Writing to the underlying array leaves the group with 13 slots for 12 notes.
        state->notes->members.array()->items.insert(state->notes->members.array()->items.begin() + 3, hx::Dynamic());
        const auto before = state->notes->members.array()->items;
        // Beat 0 has to pass the highest-beat guard. Without this reset the second pass would find
        // beat 0 already handled and leave the notes unsorted.
        state->lastBeatHit = -1;
        state->curBeat = 0;
        state->beatHit();

        const auto& members = state->notes->members;
        ASSERT_EQ(members.size(), 13u);
        EXPECT_FALSE(members[12]) << "the empty slot last";
        // Gets one entry each time the shader changes from one note to the next. An order such as
        // A, A, B, A fails, because A is already listed when its second run begins.
        std::vector<const hx::Object*> shadersSeen;
        for (size_t i = 0; i < 12; ++i) {
            const objects::Note* note = state->notes->memberAt(i);
            ASSERT_TRUE(note);
            if (shadersSeen.empty() || shadersSeen.back() != note->shader.get()) {
                EXPECT_EQ(std::count(shadersSeen.begin(), shadersSeen.end(), note->shader.get()), 0)
                    << "each palette in one run";
                shadersSeen.push_back(note->shader.get());
            }
            // Heights are compared inside a palette's run; the first note of a run has no
            // neighbour to be measured against.
            if (i == 0 || state->notes->memberAt(i - 1)->shader.get() != note->shader.get()) continue;
            const objects::Note* previous = state->notes->memberAt(i - 1);
            // Lane 0 has the heights 0, 4 and 8: down-scroll expects them in that order, up-scroll
            // expects 8, 4, 0.
            if (downScroll) EXPECT_LE(previous->y, note->y);
            else EXPECT_GE(previous->y, note->y);
            if (previous->y == note->y) {
                const auto at = [&](const objects::Note* n) {
                    return std::find_if(before.begin(), before.end(), [n](const hx::Dynamic& d) { return d.asObject() == n; });
                };
                EXPECT_LT(at(previous), at(note)) << "equal heights keep their order";
            }
        }
        // Twelve notes over four lanes give four palettes, so four runs in all.
        EXPECT_EQ(shadersSeen.size(), 4u);
    }
}

TEST_F(PlayStateBeats, MusicDriftBeyondTwentyMillisecondsResyncs) {
    PlayState::SONG->set("needsVoices", hx::Dynamic(true));
    // Tracks without sound have no length: only the music is tested.
    state->vocals = hx::make<flixel::FlxSound>();
    state->opponentVocals = hx::make<flixel::FlxSound>();
    tone::TempDir dir;
    const std::string file = dir.file("music.wav");
    ASSERT_TRUE(tone::write(file, SF_FORMAT_WAV | SF_FORMAT_PCM_16, tone::samples(3)));
    auto music = hx::make<flixel::FlxSound>();
    music->loadEmbedded(hx::Dynamic(hx::String(file)));
    FlxG::sound->music = music;

    // Paused, the music stands still, so its time is exactly what the test sets.
    music->play();
    music->pause();
    // The frame time is a global that this test overwrites, so the old value is kept for the end.
    const double elapsed = FlxG::elapsed;
    FlxG::elapsed = 0;
    Conductor::songPosition = 1000;
    music->set_time(1020);
    // Each check uses a new step number, because stepHit ignores a repeat of the last step and the
    // drift would go untested.
    state->curStep = 1;
    state->stepHit();
    EXPECT_DOUBLE_EQ(Conductor::songPosition, 1000) << "20 ms is within the tolerance";
    EXPECT_FALSE(music->get_playing());

    // The clock is last frame's: the music's advance over this frame is not drift.
    FlxG::elapsed = 1.0 / 30;
    // The music is about 53.3 ms ahead of the clock. Taking off the frame's 33.3 ms leaves 20,
    // which is still tolerated.
    music->set_time(1000 + 1000.0 / 30 + 20);
    state->curStep = 2;
    state->stepHit();
    EXPECT_DOUBLE_EQ(Conductor::songPosition, 1000) << "a 30 fps frame and 20 ms";
    EXPECT_FALSE(music->get_playing());

    FlxG::elapsed = 0;
    music->set_time(1021);
    state->curStep = 3;
    state->stepHit();
    EXPECT_TRUE(music->get_playing()) << "21 ms resyncs, which restarts the music";
    // The bound is "at least" because the music is running again by now and may have moved past
    // 1021.
    EXPECT_GE(Conductor::songPosition, 1021);
    FlxG::elapsed = elapsed;
    // The sound is stopped and taken out of the global slot before the temporary directory holding
    // its file goes out of scope.
    music->stop();
    FlxG::sound->music = nullptr;
}

} // namespace
