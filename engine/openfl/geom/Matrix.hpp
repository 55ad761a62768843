/*
 * Keeps six numbers that map points, starting as the identity; the changing methods rewrite them
 * in place and the two transform methods only read them.
 */
#pragma once
// A 2D affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
#include "hx/Class.hpp"
#include "hx/Object.hpp"

namespace openfl {

class Matrix : public hx::Object {
    HX_CLASS(Matrix, hx::Object)
    Matrix(double a = 1, double b = 0, double c = 0, double d = 1, double tx = 0, double ty = 0)
        : a(a), b(b), c(c), d(d), tx(tx), ty(ty) {}
    // The copy gets a fresh object base; only the six numbers are taken over.
    Matrix(const Matrix& o) : hx::Object(), a(o.a), b(o.b), c(o.c), d(o.d), tx(o.tx), ty(o.ty) {}
    Matrix& operator=(const Matrix& o) {
        setTo(o.a, o.b, o.c, o.d, o.tx, o.ty);
        return *this;
    }

    double a, b, c, d, tx, ty;

    void identity() { setTo(1, 0, 0, 1, 0, 0); }
    void setTo(double a, double b, double c, double d, double tx, double ty);
    void translate(double dx, double dy);
    void scale(double sx, double sy);
    void rotate(double radians);
    // Applies `m` after this transform.
    void concat(const Matrix& m);
    // Both transforms need the original x and y, so keep the old x until transformY has run.
    double transformX(double x, double y) const { return a * x + c * y + tx; }
    double transformY(double x, double y) const { return b * x + d * y + ty; }
};

} // namespace openfl
