// The play state's videos. Targets: one playing 1280 × 720 in-song video costs at most 1 ms of
// main-thread upload per new frame (hand-over into its picture and texture upload), with no
// allocation; preparing the "gorblefake" pair with their warm-ups adds at most 20 ms to the
// song's creation; pausing and resuming four build videos and a cut-scene take at most 0.5 ms
// each. Also what dropping a playing video costs its frame.
#include "backend/ClientPrefs.hpp"
#include "hx/Anon.hpp"
#include "hxvlc/flixel/FlxVideo.hpp"
#include "objects/Video4.hpp"
#include "openfl/display/BitmapData.hpp"
#include "states/PlayState.hpp"

#include "AllocationCounter.hpp"
#include "ContentTree.hpp"
#include "SharedApplication.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using objects::Video4;
using Clock = std::chrono::steady_clock;

const std::string clip = std::string(KAVRO_SOURCE_DIR) + "/assets/videos/dottedline.mp4";

// Drives the player (as the game's frames do) until `done`, for at most 10 s.
template <class F> bool pumpUntil(hxvlc::Video& player, F done) {
    const auto giveUp = Clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (Clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        player.update();
    }
    return true;
}

void dropAllVideos() {
    for (const auto& v : std::vector<hx::Ref<Video4>>(Video4::heldVideos))
        v->destroy();
}

void BM_InSongVideoUploadPerNewFrame(benchmark::State& state) {
    bench::gameScreen();
    auto video = hx::make<Video4>(false);
    hx::Ref<hxvlc::Video> player = video->bitmap;
    video->load(clip, {Video4::mute, Video4::looping});
    video->play();
    if (!pumpUntil(*player, [&] { return player->bitmapData && player->bitmapData->get_width() == 1280; })) {
        state.SkipWithError("the clip did not open");
        return;
    }
    player->bitmapData->getTexture();
    size_t allocations = 0;
    double copying = 0;
    for (auto _ : state) {
        // Only the call that finds a new frame counts; waiting for the decoder does not.
        for (;;) {
            const size_t before = bench::allocations();
            const auto start = Clock::now();
            player->update();
            const bool fresh = player->bitmapData->needsUpload();
            const auto copied = Clock::now();
            if (fresh) player->bitmapData->getTexture();
            const auto took = Clock::now() - start;
            if (fresh) {
                copying += std::chrono::duration<double>(copied - start).count();
                allocations += bench::allocations() - before;
                state.SetIterationTime(std::chrono::duration<double>(took).count());
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["copy_ms"] = benchmark::Counter(copying * 1000, benchmark::Counter::kAvgIterations);
    video->destroy();
}
BENCHMARK(BM_InSongVideoUploadPerNewFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

// What the frame that drops a playing video pays (a warm-up drops its player once the format is
// known; the "dumb video" destroy and each end drop theirs).
void BM_DisposePlayingVideo(benchmark::State& state) {
    bench::gameScreen();
    for (auto _ : state) {
        state.PauseTiming();
        auto player = hx::make<hxvlc::Video>();
        player->load(clip, {Video4::mute});
        player->play();
        const bool shown = pumpUntil(*player, [&] { return player->bitmapData && player->bitmapData->needsUpload(); });
        state.ResumeTiming();
        player->dispose();
        if (!shown) {
            state.SkipWithError("the clip did not open");
            return;
        }
    }
}
BENCHMARK(BM_DisposePlayingVideo)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_PrepareGorblefakeVideos(benchmark::State& state) {
    bench::ContentTree tree;
    std::filesystem::create_directory_symlink(std::filesystem::path(KAVRO_SOURCE_DIR) / "assets", tree.root() / "assets");
    bench::gameScreen();
    backend::ClientPrefs::data = hx::make<backend::SaveVariables>();
    auto chart = hx::make<hx::Anon>();
    chart->set("song", hx::Dynamic("gorblefake"));
    states::PlayState::SONG = chart;
    auto song = hx::make<states::PlayState>();
    for (auto _ : state) {
        song->checkVideoShit();
        state.PauseTiming();
        song->gorblefake1 = song->gorblefake2 = nullptr;
        dropAllVideos();
        // A song starts with no dropped players still stopping in the background.
        hxvlc::Video::awaitReleases();
        state.ResumeTiming();
    }
    states::PlayState::SONG = nullptr;
}
BENCHMARK(BM_PrepareGorblefakeVideos)->Unit(benchmark::kMillisecond);

// Four build videos and a cut-scene, all playing.
struct PlayingVideos {
    PlayingVideos() {
        bench::gameScreen();
        for (int i = 0; i < 4; ++i) {
            auto v = hx::make<Video4>(false);
            v->load(clip, {Video4::mute, Video4::looping});
            v->play();
        }
        cutscene = hx::make<hxvlc::FlxVideo>();
        cutscene->load(clip, {Video4::mute, Video4::looping});
        cutscene->play();
    }
    ~PlayingVideos() {
        dropAllVideos();
        cutscene->dispose();
    }
    hx::Ref<hxvlc::FlxVideo> cutscene;
};

void BM_PauseAndResumeFiveVideos(benchmark::State& state) {
    PlayingVideos videos;
    double pauses = 0, resumes = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        Video4::globalPause();
        videos.cutscene->pause();
        const double pause = std::chrono::duration<double>(Clock::now() - start).count();
        start = Clock::now();
        Video4::globalResume();
        videos.cutscene->resume();
        const double resume = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(pause + resume);
        pauses += pause;
        resumes += resume;
    }
    state.counters["pause_ms"] = benchmark::Counter(pauses * 1000, benchmark::Counter::kAvgIterations);
    state.counters["resume_ms"] = benchmark::Counter(resumes * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PauseAndResumeFiveVideos)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace
