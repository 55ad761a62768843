// The play state's own per-song and per-frame work: reading a chart of 3,000 heads and 30,000
// sustain pieces (target: at most 80 ms; resident growth per note reported, aim 4 KB), the script dispatch of one
// frame hook over 50 Lua and 10 HScript stand-ins (target: at most 10 µs for the host's share,
// no allocation), the beat's note sort over 2,000 notes (target: at most 100 µs), one player
// hit with its pop-ups, rating and score line (target: at most 150 µs), and the freeze and
// resume of a paused sub-state over 1,000 tweens and timers (target: at most 1 ms each way).
#include "backend/ClientPrefs.hpp"
#include "backend/Conductor.hpp"
#include "flixel/FlxSubState.hpp"
#include "flixel/group/FlxSpriteGroup.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/text/FlxText.hpp"
#include "flixel/tweens/FlxTween.hpp"
#include "flixel/tweens/FlxTweenManager.hpp"
#include "flixel/util/FlxTimer.hpp"
#include "flixel/util/FlxTimerManager.hpp"
#include "objects/NoteSplash.hpp"
#include "objects/StrumNote.hpp"
#include "hx/Anon.hpp"
#include "hxvlc/openfl/Video.hpp"
#include "objects/Note.hpp"
#include "states/PlayState.hpp"

#include "AllocationCounter.hpp"
#include "LiveHeap.hpp"
#include "PlayBench.hpp"
#include "SharedApplication.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using backend::Conductor;
using states::PlayState;

hx::Ref<hx::Array> list(std::vector<hx::Dynamic> items) {
    return hx::make<hx::Array>(std::move(items));
}

// `heads` notes over both sides, every one a hold of ten steps at 150 BPM.
hx::Ref<hx::Anon> chart(int heads) {
    const double step = 60000.0 / 150 / 4;
    auto sections = hx::make<hx::Array>();
    for (int s = 0; s * 16 < heads; ++s) {
        auto entries = hx::make<hx::Array>();
        for (int i = 0; i < 16 && s * 16 + i < heads; ++i)
            entries->push(list({hx::Dynamic((s * 16 + i) * step * 4), hx::Dynamic(i % 8), hx::Dynamic(step * 10)}));
        sections->push(hx::make<hx::Anon>(std::initializer_list<std::pair<std::string, hx::Dynamic>>{
            {"sectionNotes", hx::Dynamic(entries)}, {"mustHitSection", hx::Dynamic(s % 2 == 0)}}));
    }
    return hx::make<hx::Anon>(std::initializer_list<std::pair<std::string, hx::Dynamic>>{
        {"song", hx::Dynamic("bench")},
        {"bpm", hx::Dynamic(150)},
        {"speed", hx::Dynamic(2)},
        {"needsVoices", hx::Dynamic(false)},
        {"notes", hx::Dynamic(sections)},
        {"events", hx::Dynamic(hx::make<hx::Array>())}});
}

void generateSong(benchmark::State& state) {
    bench::application();
    backend::ClientPrefs::data = hx::make<backend::SaveVariables>();
    PlayState::SONG = chart(3000);
    // The note skin is in memory by the time a song is read (the game's menus and the chart's
    // first note load it); held here so every pass reads the chart, not the picture.
    const auto skinHeld = hx::make<objects::Note>(0, 0);
    size_t notes = 0;
    double bytes = 0;
    // Videos an earlier benchmark dropped free their memory on a thread of their own; let them
    // finish, or the heap shrinks under the first pass.
    hxvlc::Video::awaitReleases();
    for (auto _ : state) {
        state.PauseTiming();
        auto play = hx::make<PlayState>();
        play->noteGroup = hx::make<flixel::FlxTypedGroup<flixel::FlxBasic>>();
        const auto before = bench::liveHeap();
        state.ResumeTiming();
        play->generateSong("bench");
        state.PauseTiming();
        notes = play->unspawnNotes.size();
        // What the read notes hold, from the first pass.
        if (bytes == 0) bytes = static_cast<double>(bench::liveHeap()) - static_cast<double>(before);
        play->destroy();
        // Let go here: dropping 36,000 notes is the state's teardown, not the chart's reading.
        play = nullptr;
        state.ResumeTiming();
    }
    state.counters["notes"] = static_cast<double>(notes);
    state.counters["bytesPerNote"] = notes ? bytes / static_cast<double>(notes) : 0;
    PlayState::SONG = nullptr;
}
BENCHMARK(generateSong)->Unit(benchmark::kMillisecond)->Iterations(3);

void frameHookDispatch(benchmark::State& state) {
    auto play = hx::make<PlayState>();
    bench::addQuietScripts(*play, 50, 10);
    const hx::String onUpdate = "onUpdate";
    const hx::Dynamic elapsed[] = {hx::Dynamic(1 / 60.0)};
    play->callOnScripts(onUpdate, elapsed);
    const size_t before = bench::allocations();
    for (auto _ : state)
        benchmark::DoNotOptimize(play->callOnScripts(onUpdate, elapsed));
    bench::reportAllocations(state, before);
}
BENCHMARK(frameHookDispatch)->Unit(benchmark::kMicrosecond);

void beatSort(benchmark::State& state) {
    bench::application();
    backend::ClientPrefs::data = hx::make<backend::SaveVariables>();
    auto play = hx::make<PlayState>();
    play->notes = hx::make<flixel::FlxTypedGroup<objects::Note>>();
    for (int i = 0; i < 2000; ++i) {
        auto note = hx::make<objects::Note>(i * 10.0, i % 4);
        note->y = (i * 7919) % 2000;
        play->notes->add(note);
    }
    play->generatedMusic = true;
    int beat = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Scramble again so every sort has work to do.
        for (size_t i = 0; i < play->notes->members.size(); ++i)
            play->notes->memberAt(i)->y = static_cast<double>((i * 7919 + static_cast<size_t>(beat) * 31) % 2000);
        play->curBeat = ++beat;
        state.ResumeTiming();
        play->beatHit();
    }
}
BENCHMARK(beatSort)->Unit(benchmark::kMicrosecond);

void oneHit(benchmark::State& state) {
    bench::application();
    backend::ClientPrefs::data = hx::make<backend::SaveVariables>();
    auto play = hx::make<PlayState>();
    play->notes = hx::make<flixel::FlxTypedGroup<objects::Note>>();
    play->playerStrums = hx::make<flixel::FlxTypedGroup<objects::StrumNote>>();
    for (int lane = 0; lane < 4; ++lane)
        play->playerStrums->add(hx::make<objects::StrumNote>(640, 50, lane, 1));
    play->comboGroup = hx::make<flixel::FlxSpriteGroup>();
    play->grpNoteSplashes = hx::make<flixel::FlxTypedGroup<objects::NoteSplash>>();
    play->scoreTxt = hx::make<flixel::FlxText>(0, 0, 0, "", 20);
    play->cachePopUpScore();
    Conductor::songPosition = 1000;
    for (auto _ : state) {
        state.PauseTiming();
        // The last hit's pictures gone, as their fades leave them in play.
        play->comboGroup->clear();
        flixel::FlxTween::globalManager->clear();
        auto note = hx::make<objects::Note>(1000, 0);
        note->mustPress = true;
        play->notes->add(note);
        state.ResumeTiming();
        play->goodNoteHit(note);
    }
}
BENCHMARK(oneHit)->Unit(benchmark::kMicrosecond);

void freezeAndResume(benchmark::State& state) {
    bench::application();
    auto play = hx::make<PlayState>();
    play->vocals = hx::make<flixel::FlxSound>();
    play->opponentVocals = hx::make<flixel::FlxSound>();
    play->startingSong = true;
    auto target = hx::make<objects::Note>(0, 0);
    for (int i = 0; i < 500; ++i) {
        auto values = hx::make<hx::Anon>(std::initializer_list<std::pair<std::string, hx::Dynamic>>{{"x", 100.0}});
        flixel::FlxTween::tween(hx::Dynamic(target), hx::Dynamic(values), 1000);
        hx::make<flixel::FlxTimer>()->start(1000);
    }
    for (auto _ : state) {
        play->paused = true;
        play->openSubState(hx::make<flixel::FlxSubState>());
        play->closeSubState();
    }
    flixel::FlxTween::globalManager->clear();
    flixel::FlxTimer::globalManager->clear();
}
BENCHMARK(freezeAndResume)->Unit(benchmark::kMicrosecond);

} // namespace
