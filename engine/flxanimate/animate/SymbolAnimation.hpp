#pragma once
// A named animation of the player: a symbol, the frames of its timeline to play (all of them
// when `indices` is empty), the frame rate, looping and a drawing offset.
#include "hx/Class.hpp"
#include "hx/Object.hpp"
#include "hx/String.hpp"

#include <vector>

namespace flxanimate {

class SymbolAnimation : public hx::Object {
    HX_CLASS(SymbolAnimation, hx::Object)
    SymbolAnimation() = default;

    hx::String name;
    hx::String symbol;
    std::vector<int> indices;
    double frameRate = 0; // 0 or less: the atlas's
    bool loop = true;
    double offsetX = 0;
    double offsetY = 0;
};

} // namespace flxanimate
