/*
 * Binds the filter base class by name alone, exposing no members.
 */
#include "openfl/filters/BitmapFilter.hpp"

#include "hx/Bind.hpp"

namespace openfl {

HX_REGISTER {
    hx::bind<BitmapFilter>("openfl.filters.BitmapFilter");
}

} // namespace openfl
