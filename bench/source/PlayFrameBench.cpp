// The play state built and run over the shipped content with a generated chart on a stage without scripts:
// `create()` with warm caches for 2,000 heads and 8,000 sustain pieces (target: at most
// 50 ms; the heap the notes take reported per note, aim 4 KB), and the dense frame, 2,000 notes on
// screen with sustains over both rows, with characters and HUD, update plus draw submission
// (targets: median at most 1.5 ms, p99 at most 2 ms, one draw call per note skin and shader;
// a steady frame allocates nothing, with no scripts and with 50 Lua and 10 HScript scripts
// answering "onUpdate" and "onUpdatePost"), that frame under a burst of 30 hits a second, and
// the judging error of key presses at 30, 60, 144 and 240 frames a second (target: at most 1 ms),
// the frame with an in-song video playing, and the two frames of many notes due at one instant.
#include "backend/ClientPrefs.hpp"
#include "backend/Conductor.hpp"
#include "backend/Song.hpp"
#include "backend/StageData.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/group/FlxSpriteGroup.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/tweens/FlxTween.hpp"
#include "flixel/tweens/FlxTweenManager.hpp"
#include "flixel/system/frontEnds/CameraFrontEnd.hpp"
#include "objects/Note.hpp"
#include "objects/Video4.hpp"
#include "openfl/display/OpenGLRenderer.hpp"
#include "openfl/display/RenderTarget.hpp"
#include "openfl/geom/Matrix.hpp"
#include "states/PlayState.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "tests/engine/media/SoundFixtures.hpp"
#include "tests/source/states/HeldClock.hpp"
#include "flixel/input/keyboard/FlxKeyboard.hpp"
#include "lime/app/Event.hpp"
#include "openfl/Lib.hpp"
#include "openfl/display/Stage.hpp"

#include "AllocationCounter.hpp"
#include "LiveHeap.hpp"
#include "ShippedContent.hpp"
#include "JudgingRun.hpp"
#include "PlayBench.hpp"
#include "SharedApplication.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using backend::Conductor;
using bench::FRAME;
using states::PlayState;

using bench::chart;

hx::Ref<PlayState> built() {
    auto play = hx::make<PlayState>();
    play->create();
    return play;
}

void drawFrame(PlayState& play) {
    flixel::FlxG::cameras->lock();
    play.draw();
    flixel::FlxG::cameras->render();
}

void playCreate(benchmark::State& state) {
    bench::ShippedContent content;
    // The caches warm on a chart without notes, so the first full build's growth is the notes'.
    PlayState::SONG = chart(0, 10, 3);
    built()->destroy();
    PlayState::SONG = chart(2000, 10, 3);
    size_t notes = 0;
    double bytes = -1;
    for (auto _ : state) {
        const size_t before = bench::liveHeap();
        auto play = built();
        state.PauseTiming();
        notes = play->unspawnNotes.size();
        if (bytes < 0) bytes = static_cast<double>(bench::liveHeap()) - static_cast<double>(before);
        play->destroy();
        state.ResumeTiming();
    }
    state.counters["notes"] = static_cast<double>(notes);
    state.counters["bytesPerNote"] = notes ? bytes / static_cast<double>(notes) : 0;
    PlayState::SONG = nullptr;
}
BENCHMARK(playCreate)->Unit(benchmark::kMillisecond)->Iterations(5);

// 400 heads within a second, five pieces each: all 2,000 on screen at once. The clock is set
// back every frame, so each frame does the same work: no spawn, hit or text change.
void denseFrame(benchmark::State& state) {
    bench::ShippedContent content;
    PlayState::SONG = chart(400, 2.5, 3);
    auto play = built();
    // With scripts: 50 Lua and 10 HScript stand-ins answering every hook.
    if (state.range(0)) bench::addQuietScripts(*play, 50, 10);
    // The first frame starts the song, the second shows its time: then every frame is alike.
    for (int i = 0; i < 2; ++i) {
        Conductor::songPosition = 2950;
        play->update(FRAME);
        drawFrame(*play);
    }
    bench::FrameTimes times;
    const size_t before = bench::allocations();
    for (auto _ : state) {
        Conductor::songPosition = 2950;
        times.start();
        play->update(FRAME);
        drawFrame(*play);
        times.stop();
    }
    bench::reportAllocations(state, before);
    times.report(state);
    state.counters["notes"] = static_cast<double>(play->notes->members.size());

    // The HUD camera's draw calls: receptors, notes, bars, icons and texts. The notes add one
    // per skin and shader, not one per note.
    play->camHUD->bgColor = 0;
    flixel::FlxG::cameras->lock();
    play->draw();
    openfl::OpenGLRenderer renderer;
    openfl::RenderTarget target(1280, 720);
    renderer.bindTarget(&target);
    renderer.resetDrawCalls();
    play->camHUD->render(renderer, openfl::Matrix(), 1);
    renderer.flush();
    flixel::FlxG::cameras->render();
    state.counters["hudDrawCalls"] = renderer.get_drawCalls();
    state.counters["noteShaders"] = static_cast<double>(objects::Note::globalRgbShaders.size());
    play->destroy();
    PlayState::SONG = nullptr;
}
BENCHMARK(denseFrame)->Arg(0)->Arg(1)->ArgName("scripts")->Unit(benchmark::kMicrosecond);

// `range(0)` notes due at one instant: the frame they all enter play in, and the frame they all
// pass the receptors in: missed on the player's row (`range(1)` 0) or hit by auto-play at their
// time (1), the opponent's hit either way, and the frame their pop-ups fade and leave in (target:
// all three grow linearly with the count).
void dueTogetherFrames(benchmark::State& state) {
    bench::ShippedContent content;
    PlayState::SONG = chart(static_cast<int>(state.range(0)), 0, 0);
    const bool autoPlay = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto play = built();
        play->startedCountdown = true;
        play->cpuControlled = autoPlay;
        Conductor::songPosition = 1500;
        auto start = std::chrono::steady_clock::now();
        play->update(FRAME);
        const double spawnMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const size_t entered = play->notes->members.size();
        Conductor::songPosition = autoPlay ? 3001 : 3000 + play->noteKillOffset + 1;
        start = std::chrono::steady_clock::now();
        play->update(FRAME);
        const double passMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // Auto-play's pop-ups all fade at once, a few beats on, and leave their group together.
        start = std::chrono::steady_clock::now();
        flixel::FlxTween::globalManager->update(10);
        play->update(FRAME);
        const double fadeMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.counters["spawnFrame_ms"] = spawnMs;
        state.counters["passFrame_ms"] = passMs;
        state.counters["fadeFrame_ms"] = fadeMs;
        state.counters["popUpsLeft"] = static_cast<double>(play->comboGroup->get_length());
        state.counters["entered"] = static_cast<double>(entered);
        state.counters["left"] = static_cast<double>(play->notes->members.size());
        play->destroy();
        state.ResumeTiming();
    }
    PlayState::SONG = nullptr;
}
BENCHMARK(dueTogetherFrames)
    ->ArgsProduct({{10000, 100000}, {0, 1}})
    ->ArgNames({"notes", "autoPlay"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The dense frame paced at 60 Hz, alone and with one playing 1280 × 720 in-song video at
// member 0 (where the build's videos go) and one warm-up of the same file. Target: the video
// and its warm-up add at most 1.5 ms to the frame (compare the two p50/p99 pairs).
void videoFrame(benchmark::State& state) {
    bench::ShippedContent content;
    PlayState::SONG = chart(400, 2.5, 3);
    auto play = built();
    hx::Ref<objects::Video4> video;
    if (state.range(0)) {
        const hx::String clip(std::string(KAVRO_SOURCE_DIR) + "/assets/videos/dottedline.mp4");
        video = hx::make<objects::Video4>(false);
        video->load(clip, {objects::Video4::mute, objects::Video4::looping});
        play->insert(0, hx::Ref<flixel::FlxBasic>(video));
        video->play();
        objects::Video4::cacheVid(clip);
    }
    bench::FrameTimes times;
    auto next = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // The decoder runs in real time, so frames come at the game's pace, not back to back.
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
        Conductor::songPosition = 2950;
        times.start();
        play->update(FRAME);
        drawFrame(*play);
        times.stop();
    }
    times.report(state);
    if (video) video->destroy();
    play->destroy();
    PlayState::SONG = nullptr;
}
BENCHMARK(videoFrame)->Arg(0)->Arg(1)->ArgName("video")->Iterations(300)->Unit(benchmark::kMicrosecond);

// The dense frame with a player hit every second frame, 30 a second at 60 fps, each with its
// pop-ups, rating, score line and splash (target: p99 within 0.5 ms of the steady frame's).
void hitBurstFrame(benchmark::State& state) {
    bench::ShippedContent content;
    PlayState::SONG = chart(400, 2.5, 3);
    auto play = built();
    Conductor::songPosition = 2950;
    play->update(FRAME);
    drawFrame(*play);
    std::vector<hx::Ref<objects::Note>> heads;
    for (size_t i = 0; i < play->notes->members.size(); ++i)
        if (objects::Note* n = play->notes->memberAt(i); n && n->mustPress && !n->isSustainNote)
            heads.emplace_back(n);
    std::sort(heads.begin(), heads.end(), [](const auto& a, const auto& b) { return a->strumTime < b->strumTime; });
    // The first hit loads what hits show; the burst runs on.
    play->goodNoteHit(heads.front());
    bench::FrameTimes times;
    size_t next = 1;
    int frame = 0;
    for (auto _ : state) {
        Conductor::songPosition = 2950;
        times.start();
        if (++frame % 2 == 0 && next < heads.size()) play->goodNoteHit(heads[next++]);
        play->update(FRAME);
        drawFrame(*play);
        times.stop();
    }
    times.report(state);
    state.counters["hits"] = static_cast<double>(next);
    play->destroy();
    PlayState::SONG = nullptr;
}
BENCHMARK(hitBurstFrame)->Iterations(300)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// The song clock against the null device's music over a 20-second song played in real time at
// 60 frames a second: Conductor.songPosition after each frame against the music's smoothed
// time (targets: p99 within 1 ms, mean within 0.25 ms, never backwards), and what the drift
// check sees at each step (target: within the tolerance, 20 ms × rate, so nothing resyncs).
void songClock(benchmark::State& state) {
    const double rate = static_cast<double>(state.range(0)) / 10;
    bench::ShippedContent content;
    tone::TempDir dir;
    const std::string music = dir.file("inst.ogg"), voices = dir.file("voices.ogg");
    for (const std::string& file : {music, voices})
        if (!tone::write(file, SF_FORMAT_OGG | SF_FORMAT_VORBIS, tone::samples(20 * rate))) {
            state.SkipWithError("the song tracks could not be written");
            return;
        }
    PlayState::SONG = chart(0, 10, 0);
    PlayState::SONG->set("needsVoices", hx::Dynamic(true));
    backend::ClientPrefs::data->gameplaySettings->set("songspeed", hx::Dynamic(rate));
    for (auto _ : state) {
        auto play = built();
        play->inst->loadEmbedded(hx::Dynamic(hx::String(music)));
        play->vocals->loadEmbedded(hx::Dynamic(hx::String(voices)));
        std::vector<double> apart;
        apart.reserve(1 << 14);
        double worstDrift = 0, last = -1e9;
        int lastStep = INT32_MIN;
        int backwards = 0;
        auto frameStart = std::chrono::steady_clock::now();
        while (!play->endingSong && Conductor::songPosition < 19000) {
            std::this_thread::sleep_until(frameStart + std::chrono::microseconds(16667));
            const auto now = std::chrono::steady_clock::now();
            const double elapsed = std::chrono::duration<double>(now - frameStart).count();
            frameStart = now;
            flixel::FlxG::elapsed = elapsed;
            flixel::FlxSound* track = flixel::FlxG::sound->music.get();
            const bool playing = !play->startingSong && track && track->get_playing();
            // The drift check runs in the frame whose update meets a new step.
            const int step = static_cast<int>(std::floor(Conductor::songPosition / Conductor::stepCrochet));
            const bool checks = step != lastStep;
            lastStep = step;
            if (playing && checks) {
                const double reference = Conductor::songPosition +
                                         std::clamp(track->get_time() - Conductor::songPosition, 0.0, elapsed * 1000 * rate);
                worstDrift = std::max({worstDrift, std::abs(track->get_time() - reference),
                                       std::abs(play->vocals->get_time() - reference)});
            }
            flixel::FlxG::sound->update(elapsed);
            play->update(elapsed);
            if (!playing) continue;
            backwards += Conductor::songPosition < last;
            last = Conductor::songPosition;
            apart.push_back(std::abs(Conductor::songPosition - track->get_time()));
        }
        std::sort(apart.begin(), apart.end());
        double mean = 0;
        for (double a : apart)
            mean += a / static_cast<double>(apart.size());
        state.counters["p99_ms"] = apart.empty() ? 0 : apart[apart.size() * 99 / 100];
        state.counters["mean_ms"] = mean;
        state.counters["backwards"] = backwards;
        state.counters["worstDrift_ms"] = worstDrift;
        state.counters["tolerance_ms"] = 20 * rate;
        play->destroy();
    }
    backend::ClientPrefs::data->gameplaySettings->set("songspeed", hx::Dynamic(1.0));
    PlayState::SONG = nullptr;
}
BENCHMARK(songClock)->Arg(10)->Arg(15)->ArgName("rate10")->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The song position each player head was judged at: the song clock while "goodNoteHit" runs.
class JudgedAt : public bench::QuietLua {
public:
    hx::Dynamic call(const hx::String& func, std::span<const hx::Dynamic> args) override {
        if (func == "goodNoteHit" && args.size() > 3 && !args[3].asBool()) at.push_back(Conductor::songPosition);
        return QuietLua::call(func, args);
    }
    std::vector<double> at;
};

lime::Event laneKey(bool down, int lane, uint32_t stamp) {
    static constexpr SDL_Scancode keys[] = {SDL_SCANCODE_A, SDL_SCANCODE_S, SDL_SCANCODE_W, SDL_SCANCODE_D};
    lime::Event event;
    event.type = down ? lime::EventType::KeyDown : lime::EventType::KeyUp;
    event.scancode = keys[lane];
    event.timestamp = stamp;
    return event;
}

// Judging error in a simulated run at 30, 60, 144 and 240 frames a second over a held clock:
// every player head of a generated chart pressed at a song time spread across the frame, the
// key event stamped at that instant, handled at the next frame. The position the press was
// judged at against the press's true song time (target: at most 1 ms, max_ms and mean_ms).
void judgingError(benchmark::State& state) {
    const double fps = static_cast<double>(state.range(0));
    bench::ShippedContent content;
    const bench::SongTrack music;
    if (music.path.empty()) {
        state.SkipWithError("the song track could not be written");
        return;
    }
    PlayState::SONG = chart(96, 150, 0);
    const hx::Ref<openfl::Stage> keptStage(openfl::Lib::get_stage());
    openfl::Lib::setStage(hx::make<openfl::Stage>(1280, 720));
    double worst = 0, sum = 0;
    size_t judged = 0, missed = 0;
    for (auto _ : state) {
        states_test::HeldClock clock(fps);
        auto play = built();
        play->inst->loadEmbedded(hx::Dynamic(hx::String(music.path)));
        auto recorder = hx::make<JudgedAt>();
        play->luaArray.push_back(recorder);
        const std::vector<std::pair<double, int>> presses = bench::spreadPresses(*play); // song time, lane
        size_t next = 0;
        std::vector<int> held;
        std::vector<std::pair<uint32_t, int>> due; // stamp, lane
        const double elapsed = clock.frameSeconds();
        while (!play->endingSong && (next < presses.size() || !held.empty())) {
            flixel::FlxSound* track = flixel::FlxG::sound->music.get();
            if (!play->startingSong && track && track->get_playing()) {
                const double now = track->get_time(), pitch = track->get_pitch();
                for (; next < presses.size() && clock.beforeNextFrame(presses[next].first, now, pitch); ++next)
                    due.emplace_back(clock.stampAt(presses[next].first, now, pitch), presses[next].second);
            }
            // The next frame handles what happened since this one, as the platform queue does.
            clock.nextFrame();
            for (int lane : held)
                flixel::FlxG::keys->handleEvent(laneKey(false, lane, lime::TimeSource::ticks()));
            held.clear();
            for (const auto& [stamp, lane] : due) {
                flixel::FlxG::keys->handleEvent(laneKey(true, lane, stamp));
                held.push_back(lane);
            }
            due.clear();
            flixel::FlxG::elapsed = elapsed;
            flixel::FlxG::sound->update(elapsed);
            play->update(elapsed);
            flixel::FlxG::keys->update();
        }
        missed += presses.size() - recorder->at.size();
        for (size_t i = 0; i < recorder->at.size() && i < presses.size(); ++i) {
            const double error = std::abs(recorder->at[i] - presses[i].first);
            worst = std::max(worst, error);
            sum += error;
            ++judged;
        }
        play->destroy();
    }
    state.counters["max_ms"] = worst;
    state.counters["mean_ms"] = judged ? sum / static_cast<double>(judged) : 0;
    state.counters["presses"] = static_cast<double>(judged);
    state.counters["unjudged"] = static_cast<double>(missed);
    openfl::Lib::setStage(keptStage);
    PlayState::SONG = nullptr;
}
BENCHMARK(judgingError)->Arg(30)->Arg(60)->Arg(144)->Arg(240)->ArgName("fps")->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
