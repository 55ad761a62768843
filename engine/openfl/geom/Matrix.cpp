/*
 * Changes a 2D transform in place, each operation taking effect after what the matrix already
 * does. Order therefore matters: translating by 10 and then scaling by 2 moves the origin to 20,
 * the other way round to 10.
 */
#include "openfl/geom/Matrix.hpp"

#include "hx/Bind.hpp"

#include <cmath>

namespace openfl {

// The arguments are copies, all computed before the first field changes, so callers can build them
// from the current fields.
void Matrix::setTo(double na, double nb, double nc, double nd, double ntx, double nty) {
    a = na;
    b = nb;
    c = nc;
    d = nd;
    tx = ntx;
    ty = nty;
}

void Matrix::translate(double dx, double dy) {
    tx += dx;
    ty += dy;
}

// The translation is scaled as well, because the scale follows it.
void Matrix::scale(double sx, double sy) {
    setTo(a * sx, b * sy, c * sx, d * sy, tx * sx, ty * sy);
}

// A quarter turn takes (1, 0) to (0, 1), which looks clockwise where y runs down. The translation
// turns about the origin too.
void Matrix::rotate(double radians) {
    const double cs = std::cos(radians), sn = std::sin(radians);
    setTo(a * cs - b * sn, a * sn + b * cs, c * cs - d * sn, c * sn + d * cs, tx * cs - ty * sn, tx * sn + ty * cs);
}

// `m` may be this very matrix, since all six results exist before any is stored.
void Matrix::concat(const Matrix& m) {
    setTo(a * m.a + b * m.c, a * m.b + b * m.d, c * m.a + d * m.c, c * m.b + d * m.d, tx * m.a + ty * m.c + m.tx,
          tx * m.b + ty * m.d + m.ty);
}

HX_REGISTER {
    hx::bind<Matrix>("openfl.geom.Matrix")
        .var("a", &Matrix::a)
        .var("b", &Matrix::b)
        .var("c", &Matrix::c)
        .var("d", &Matrix::d)
        .var("tx", &Matrix::tx)
        .var("ty", &Matrix::ty)
        .method("identity", &Matrix::identity)
        .method("translate", &Matrix::translate, hx::arg("dx"), hx::arg("dy"))
        .method("scale", &Matrix::scale, hx::arg("sx"), hx::arg("sy"))
        .method("rotate", &Matrix::rotate, hx::arg("theta"))
        .method("concat", &Matrix::concat, hx::arg("m"))
        .method("setTo", &Matrix::setTo, hx::arg("a"), hx::arg("b"), hx::arg("c"), hx::arg("d"), hx::arg("tx"),
                hx::arg("ty"))
        .constructor<double, double, double, double, double, double>(hx::arg("a") = 1, hx::arg("b") = 0,
                                                                     hx::arg("c") = 0, hx::arg("d") = 1,
                                                                     hx::arg("tx") = 0, hx::arg("ty") = 0);
}

} // namespace openfl
