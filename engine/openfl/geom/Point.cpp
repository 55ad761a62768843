/*
 * Exposes a point to scripts: two coordinates, a call setting both, and a constructor defaulting
 * to the origin.
 */
#include "openfl/geom/Point.hpp"

#include "hx/Bind.hpp"

namespace openfl {

HX_REGISTER {
    hx::bind<Point>("openfl.geom.Point")
        .var("x", &Point::x)
        .var("y", &Point::y)
        .method("setTo", &Point::setTo, hx::arg("x"), hx::arg("y"))
        .constructor<double, double>(hx::arg("x") = 0, hx::arg("y") = 0);
}

} // namespace openfl
