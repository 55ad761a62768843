// The judging error of key presses made on a real X display, the way the game runs: XTEST key
// presses at known instants from a thread of their own, read by SDL from the X connection,
// stamped by the event pump, handled by the real frame loop (pump, update, draw, swap, frame
// limiter) with the frame busy for half its length, and judged by the play state. The instant
// the play state judged a press at against the instant the key was sent, at 30, 60, 144 and 240
// frames a second (target: median at most 2 ms, p99 at most 4 ms). "serverLate" counts the
// presses the X server itself stamped 2 ms or more after they were sent (a loaded machine keeps
// it from running), "onTimeP99_ms" is the p99 of the others. Skipped without an X display with
// the XTEST extension.
#include "backend/Conductor.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxGame.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/CameraFrontEnd.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "lime/app/Application.hpp"
#include "lime/system/TimeSource.hpp"
#include "openfl/Lib.hpp"
#include "openfl/display/Stage.hpp"
#include "states/PlayState.hpp"
#include "tests/engine/lime/XKeyboard.hpp"

#include "JudgingRun.hpp"
#include "PlayBench.hpp"
#include "ShippedContent.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using backend::Conductor;
using Clock = std::chrono::steady_clock;
using states::PlayState;

// The lanes' default keys.
constexpr KeySym laneKeys[] = {XK_a, XK_s, XK_w, XK_d};

// Presses and releases through XTEST on a connection of its own, each at its instant: a nap to
// just before it, then a spin, so the key goes down within microseconds of the instant asked.
class Presser {
public:
    explicit Presser(testing_engine::XKeyboard& keyboard) : keyboard_(keyboard), thread_([this] { run(); }) {}
    ~Presser() { finish(); }

    struct Pressed {
        Clock::time_point at;
        int serverLagMs; // the X server's stamp of the key less the instant it was sent
    };
    // The presses, per lane, once every key asked for is sent.
    const std::vector<std::vector<Pressed>>& finish() {
        if (thread_.joinable()) {
            {
                std::lock_guard lock(mutex_);
                stop_ = true;
            }
            wake_.notify_one();
            thread_.join();
        }
        return pressed_;
    }

    void key(Clock::time_point at, int lane, bool down) {
        {
            std::lock_guard lock(mutex_);
            due_.push_back({at, lane, down});
        }
        wake_.notify_one();
    }

private:
    struct Due {
        Clock::time_point at;
        int lane;
        bool down;
    };

    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !due_.empty(); });
            if (due_.empty()) return;
            const Due next = due_.front();
            due_.pop_front();
            lock.unlock();
            std::this_thread::sleep_until(next.at - std::chrono::milliseconds(1));
            while (Clock::now() < next.at) {
            }
            const Clock::time_point sent = Clock::now();
            keyboard_.press(laneKeys[next.lane], next.down);
            const std::optional<uint32_t> stamped = keyboard_.serverTime();
            const int lag = stamped ? static_cast<int32_t>(*stamped - lime::TimeSource::ticksAt(sent)) : INT_MAX;
            if (next.down) pressed_[static_cast<size_t>(next.lane)].push_back({sent, lag});
            lock.lock();
        }
    }

    testing_engine::XKeyboard& keyboard_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Due> due_;
    bool stop_ = false;
    std::vector<std::vector<Pressed>> pressed_{std::size(laneKeys)};
    std::thread thread_;
};

// The instant each player head was judged at: the song position the press was judged at,
// taken back to the steady clock through the music's position at the same moment.
class JudgedAt : public bench::QuietLua {
public:
    struct Judged {
        int lane;
        Clock::time_point at;
    };
    hx::Dynamic call(const hx::String& func, std::span<const hx::Dynamic> args) override {
        flixel::FlxSound* music = flixel::FlxG::sound->music.get();
        if (func == "goodNoteHit" && args.size() > 3 && !args[3].asBool() && music) {
            const Clock::time_point now = Clock::now();
            const double aheadMs = (music->get_time() - Conductor::songPosition) / music->get_pitch();
            judged.push_back({args[1].asInt(), now - std::chrono::duration_cast<Clock::duration>(
                                                         std::chrono::duration<double, std::milli>(aheadMs))});
        }
        return QuietLua::call(func, args);
    }
    std::vector<Judged> judged;
};

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())))];
}

void judgingErrorOnDisplay(benchmark::State& state) {
    const double fps = static_cast<double>(state.range(0));
    lime::Application& app = bench::application();
    testing_engine::XKeyboard keyboard; // after the window: it finds it
    if (!keyboard.ok()) {
        state.SkipWithError("no X display with the XTEST extension that shows this program's window");
        return;
    }
    keyboard.focus();
    bench::ShippedContent content;
    const bench::SongTrack music;
    if (music.path.empty()) {
        state.SkipWithError("the song track could not be written");
        return;
    }
    PlayState::SONG = bench::chart(192, 75, 0);
    const hx::Ref<openfl::Stage> keptStage(openfl::Lib::get_stage());
    const bool keptFixed = flixel::FlxG::fixedTimestep, keptPause = flixel::FlxG::autoPause;
    flixel::FlxG::fixedTimestep = false;
    flixel::FlxG::autoPause = false; // a focus change must not stop the song
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1 / fps));
    std::vector<double> errors, onTime; // judged − pressed, ms; of the presses the server stamped on time
    size_t late = 0;
    size_t presses = 0;
    for (auto _ : state) {
        openfl::Lib::setStage(hx::make<openfl::Stage>(app.window().get_width(), app.window().get_height()));
        auto game = hx::make<flixel::FlxGame>(app.window().get_width(), app.window().get_height(), nullptr,
                                              static_cast<int>(fps), static_cast<int>(fps), true, false);
        openfl::Lib::get_current()->addChild(game);
        auto play = hx::make<PlayState>();
        game->requestSwitch(play);
        game->frame(0);
        play->inst->loadEmbedded(hx::Dynamic(hx::String(music.path)));
        auto recorder = hx::make<JudgedAt>();
        play->luaArray.push_back(recorder);
        const std::vector<std::pair<double, int>> heads = bench::spreadPresses(*play); // song time, lane
        const double lastMs = heads.empty() ? 0 : heads.back().first;
        Presser presser(keyboard);
        size_t next = 0;
        Clock::time_point last = Clock::now();
        while (!play->endingSong && Conductor::songPosition < lastMs + 300) {
            const Clock::time_point start = Clock::now();
            game->frame(std::chrono::duration<double, std::milli>(start - last).count());
            last = start;
            flixel::FlxSound* track = flixel::FlxG::sound->music.get();
            if (!play->startingSong && track && track->get_playing()) {
                const double now = track->get_time(), pitch = track->get_pitch();
                // Half a second ahead, where the music's clock maps song time to the steady clock.
                for (; next < heads.size() && heads[next].first < now + 500 * pitch; ++next) {
                    const auto at =
                        start + std::chrono::duration_cast<Clock::duration>(
                                    std::chrono::duration<double, std::milli>((heads[next].first - now) / pitch));
                    presser.key(at, heads[next].second, true);
                    presser.key(at + std::chrono::milliseconds(40), heads[next].second, false);
                }
            }
            while (Clock::now() < start + period / 2) {
            }
            app.window().swapBuffers();
            flixel::FlxGame::waitUntil(start + period);
        }
        presses += next;
        const auto& pressed = presser.finish();
        for (const JudgedAt::Judged& j : recorder->judged) {
            const auto& times = pressed[static_cast<size_t>(j.lane)];
            const auto nearest = std::min_element(times.begin(), times.end(), [&](const auto& a, const auto& b) {
                return std::chrono::abs(a.at - j.at) < std::chrono::abs(b.at - j.at);
            });
            if (nearest == times.end()) continue;
            const double ms = std::chrono::duration<double, std::milli>(j.at - nearest->at).count();
            errors.push_back(ms);
            // A loaded machine can keep the X server itself from running for milliseconds:
            // such a key goes down late whatever the game does.
            if (nearest->serverLagMs < 2)
                onTime.push_back(std::abs(ms));
            else
                ++late;
        }
        play->destroy();
        flixel::FlxG::cameras->attach(nullptr);
        if (flixel::FlxG::game == game) flixel::FlxG::game = nullptr;
    }
    std::vector<double> sizes(errors.size());
    std::transform(errors.begin(), errors.end(), sizes.begin(), [](double e) { return std::abs(e); });
    state.counters["median_ms"] = percentile(sizes, 0.5);
    state.counters["p99_ms"] = percentile(sizes, 0.99);
    state.counters["max_ms"] = percentile(sizes, 1);
    state.counters["signedMedian_ms"] = percentile(errors, 0.5);
    state.counters["within1ms_pct"] =
        sizes.empty()
            ? 0
            : 100.0 * static_cast<double>(std::count_if(sizes.begin(), sizes.end(), [](double e) { return e <= 1; })) /
                  static_cast<double>(sizes.size());
    state.counters["serverLate"] = static_cast<double>(late);
    state.counters["onTimeP99_ms"] = percentile(onTime, 0.99);
    state.counters["presses"] = static_cast<double>(presses);
    state.counters["judged"] = static_cast<double>(errors.size());
    flixel::FlxG::fixedTimestep = keptFixed;
    flixel::FlxG::autoPause = keptPause;
    openfl::Lib::setStage(keptStage);
    PlayState::SONG = nullptr;
}
BENCHMARK(judgingErrorOnDisplay)
    ->Arg(30)
    ->Arg(60)
    ->Arg(144)
    ->Arg(240)
    ->ArgName("fps")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
