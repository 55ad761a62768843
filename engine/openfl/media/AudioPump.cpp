#include "openfl/media/AudioPump.hpp"

#include "openfl/media/Voice.hpp"

#include <algorithm>
#include <chrono>

namespace openfl {

namespace {
// Well under one stream chunk, so a refill always lands before the queue runs dry.
constexpr auto PERIOD = std::chrono::milliseconds(5);
} // namespace

void AudioPump::start() {
    std::lock_guard lock(mutex_);
    if (thread_.joinable()) return;
    stopping_ = false;
    thread_ = std::thread([this] { run(); });
}

void AudioPump::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void AudioPump::add(const std::shared_ptr<Voice>& voice) {
    std::lock_guard lock(mutex_);
    voices_.push_back(voice);
}

void AudioPump::run() {
    std::vector<std::shared_ptr<Voice>> live;
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        std::erase_if(voices_, [](const std::weak_ptr<Voice>& v) { return v.expired(); });
        live.clear();
        for (const auto& v : voices_)
            if (auto s = v.lock()) live.push_back(std::move(s));
        lock.unlock();
        for (const auto& v : live)
            v->service();
        // A voice whose owner is gone dies here, off the owner's lock.
        live.clear();
        lock.lock();
        wake_.wait_for(lock, PERIOD, [this] { return stopping_; });
    }
}

} // namespace openfl
