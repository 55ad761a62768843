#pragma once
// One entry of the letter table: the atlas base name when it is not the character itself, and
// the lift of the letter on its row for the normal and the bold animations.
#include "hx/String.hpp"

#include <array>
#include <optional>

namespace objects {

struct AlphabetLetterInfo {
    hx::String anim;
    std::optional<std::array<double, 2>> offsets;
    std::optional<std::array<double, 2>> offsetsBold;
};

} // namespace objects
