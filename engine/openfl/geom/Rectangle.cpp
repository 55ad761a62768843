/*
 * Computes the overlap of two rectangles and exposes the type to scripts. Position and size are
 * what is stored; the edges are worked out from them on each read.
 */
#include "openfl/geom/Rectangle.hpp"

#include "hx/Bind.hpp"

#include <algorithm>

namespace openfl {

hx::Ref<Rectangle> Rectangle::intersection(const Rectangle& o) const {
    const double left = std::max(x, o.x), top = std::max(y, o.y);
    const double right = std::min(get_right(), o.get_right()), bottom = std::min(get_bottom(), o.get_bottom());
    // Rectangles that only touch do not meet: 0 to 10 against 10 to 20 gives left and right both
    // 10. For 0 to 10 against 6 to 16, the overlap starts at 6 and is 4 wide.
    if (right <= left || bottom <= top) return hx::make<Rectangle>();
    return hx::make<Rectangle>(left, top, right - left, bottom - top);
}

// Negative sizes are stored as given; isEmpty counts them as empty.
void Rectangle::setTo(double nx, double ny, double w, double h) {
    x = nx;
    y = ny;
    width = w;
    height = h;
}

// The four edges have getters only, so scripts move them through position and size.
HX_REGISTER {
    hx::bind<Rectangle>("openfl.geom.Rectangle")
        .var("x", &Rectangle::x)
        .var("y", &Rectangle::y)
        .var("width", &Rectangle::width)
        .var("height", &Rectangle::height)
        .prop("left", &Rectangle::get_left)
        .prop("top", &Rectangle::get_top)
        .prop("right", &Rectangle::get_right)
        .prop("bottom", &Rectangle::get_bottom)
        .method("isEmpty", &Rectangle::isEmpty)
        .method("contains", &Rectangle::contains, hx::arg("x"), hx::arg("y"))
        .method("intersection", &Rectangle::intersection, hx::arg("toIntersect"))
        .method("setTo", &Rectangle::setTo, hx::arg("x"), hx::arg("y"), hx::arg("width"), hx::arg("height"))
        .constructor<double, double, double, double>(hx::arg("x") = 0, hx::arg("y") = 0, hx::arg("width") = 0,
                                                     hx::arg("height") = 0);
}

} // namespace openfl
