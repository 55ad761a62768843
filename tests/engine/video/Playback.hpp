#pragma once
// What the video tests share: the clip they play and a bounded wait that drives a player.
#include "openfl/display/BitmapData.hpp"

#include <chrono>
#include <functional>
#include <thread>

namespace video_tests {

// The shortest silent clip the content generator makes: 4 s, 1280 × 720, 24 fps.
inline const char* const clip = "assets/videos/dottedline.mp4";
// 1 s, 96 × 54: black with a white band over its last 8 rows. The decoder pads its height.
inline const char* const bandClip = "tests/fixtures/engine/band.mp4";

// Runs `step` (what the game would do in a frame) until `done` holds; gives up after a bounded
// wait so no test can hang.
inline bool runUntil(const std::function<void()>& step, const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        step();
    }
    return true;
}

inline bool anyLitPixel(const openfl::BitmapData& bitmap) {
    for (uint32_t argb : bitmap.pixels())
        if ((argb & 0xFFFFFF) != 0) return true;
    return false;
}

} // namespace video_tests
