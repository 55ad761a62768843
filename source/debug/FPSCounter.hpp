#pragma once
// The frame rate and memory figure in the top-left corner, drawn over every state.
#include "hx/Array.hpp"
#include "hx/Function.hpp"
#include "openfl/text/TextField.hpp"

#include <cstdint>

namespace debug {

class FPSCounter : public openfl::TextField {
    HX_CLASS(FPSCounter, openfl::TextField)
    explicit FPSCounter(double x = 10, double y = 10, uint32_t color = 0x000000);

    // Frames in the last second, never above the engine's update rate.
    int currentFPS = 0;
    // Milliseconds accumulated since about a second ago; past 1000 one frame is skipped.
    double deltaTimeout = 0.0;
    // Rebuilds the text; scripts may replace it without touching the counting.
    hx::Ref<hx::Function> updateText;

    // The memory in use, in bytes; 64 bits wide so figures above 4 GiB stay right.
    double get_memoryMegas() const;
    // The time stamps (ms) of the frames of the last second, oldest first. Shared with
    // scripts and holding only numbers; setting another list makes that one the counter's.
    hx::Ref<hx::Array> times;
    hx::Ref<hx::Array> set_times(hx::Ref<hx::Array> value);

    void enterFrame(int deltaTime) override;

    // The default updateText.
    void defaultUpdateText();

    // "FPS: 60 * Memory: 512.5MB".
    static hx::String formatText(int fps, uint64_t memoryBytes);
};

} // namespace debug
