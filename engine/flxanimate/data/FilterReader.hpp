#pragma once
// Reads a filters record of a symbol instance or key frame (adjust colour, blur, glow, bevel,
// each in its short or long key) into filters in the record's order.
#include "flxanimate/data/AnimationData.hpp"
#include "hx/Dynamic.hpp"

#include <vector>

namespace flxanimate {

class FilterReader {
public:
    // Kinds of filter the player cannot draw go to `unknown`, each name once.
    static std::vector<Filter> read(const hx::Dynamic& record, std::vector<std::string>& unknown);
    // The colour matrix of brightness and contrast, saturation and hue (each -100..100, hue
    // in degrees), applied in that order.
    static void adjustColor(float brightness, float contrast, float saturation, float hue, float out[3][4]);
};

} // namespace flxanimate
