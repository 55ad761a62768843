/*
 * Exposes the eight channel factors and offsets to scripts as fields, with a constructor whose
 * defaults leave colours unchanged.
 */
#include "openfl/geom/ColorTransform.hpp"

#include "hx/Bind.hpp"

namespace openfl {

// Arguments go by position, four multipliers before four offsets, as in the C++ constructor. The
// defaults are repeated here, so changing them in the header alone would give scripts other
// values.
HX_REGISTER {
    hx::bind<ColorTransform>("openfl.geom.ColorTransform")
        .var("redMultiplier", &ColorTransform::redMultiplier)
        .var("greenMultiplier", &ColorTransform::greenMultiplier)
        .var("blueMultiplier", &ColorTransform::blueMultiplier)
        .var("alphaMultiplier", &ColorTransform::alphaMultiplier)
        .var("redOffset", &ColorTransform::redOffset)
        .var("greenOffset", &ColorTransform::greenOffset)
        .var("blueOffset", &ColorTransform::blueOffset)
        .var("alphaOffset", &ColorTransform::alphaOffset)
        .constructor<double, double, double, double, double, double, double, double>(
            hx::arg("redMultiplier") = 1, hx::arg("greenMultiplier") = 1, hx::arg("blueMultiplier") = 1,
            hx::arg("alphaMultiplier") = 1, hx::arg("redOffset") = 0, hx::arg("greenOffset") = 0,
            hx::arg("blueOffset") = 0, hx::arg("alphaOffset") = 0);
}

} // namespace openfl
