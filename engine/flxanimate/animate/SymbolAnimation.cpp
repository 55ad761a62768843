/*
 * Registers the animation class and its plain fields under their script names. The frame list
 * `indices` has no binding here, so it stays with C++ code.
 */
#include "flxanimate/animate/SymbolAnimation.hpp"

#include "hx/Bind.hpp"

namespace flxanimate {

HX_REGISTER {
    hx::bind<SymbolAnimation>("flxanimate.animate.SymbolAnimation")
        .var("name", &SymbolAnimation::name)
        .var("symbol", &SymbolAnimation::symbol)
        .var("frameRate", &SymbolAnimation::frameRate)
        .var("loop", &SymbolAnimation::loop)
        .var("offsetX", &SymbolAnimation::offsetX)
        .var("offsetY", &SymbolAnimation::offsetY);
}

} // namespace flxanimate
