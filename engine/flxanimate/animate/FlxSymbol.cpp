/*
 * Registers the symbol class with its name and length for scripts; its index is not bound.
 */
#include "flxanimate/animate/FlxSymbol.hpp"

#include "hx/Bind.hpp"

namespace flxanimate {

HX_REGISTER {
    hx::bind<FlxSymbol>("flxanimate.animate.FlxSymbol").var("name", &FlxSymbol::name).var("length", &FlxSymbol::length);
}

} // namespace flxanimate
