/*
 * Draws a sprite with a shear inserted into its transform chain: drawComplex builds one matrix
 * step by step and hands it to drawWith.
 */
#include "flixel/addons/effects/FlxSkewedSprite.hpp"

#include "flixel/math/FlxPoint.hpp"
#include "hx/Bind.hpp"
#include "openfl/geom/Matrix.hpp"

#include <cmath>
#include <numbers>

namespace flixel {

FlxSkewedSprite::FlxSkewedSprite(double x, double y, hx::Dynamic simpleGraphic)
    : FlxSprite(x, y, std::move(simpleGraphic)), skew(hx::make<FlxPoint>()) {}

void FlxSkewedSprite::drawComplex(FlxCamera* camera) {
    openfl::Matrix matrix;
    transformFrame(matrix);
    // Scripts can assign null to skew, and destroy leaves it null; both draw as unskewed.
    if (skew && !skew->isZero()) {
        constexpr double radians = std::numbers::pi / 180;
        // concat appends to what the matrix already does, so this block's place among the calls
        // matters. With skew x at 45, a point 10 pixels down moves about 10 right.
        matrix.concat(openfl::Matrix(1, std::tan(skew->y * radians), std::tan(skew->x * radians), 1, 0, 0));
    }
    rotateFrame(matrix);
    placeOnScreen(matrix, *camera);
    applyCameraZoom(matrix, *camera);
    drawWith(*camera, matrix);
}

void FlxSkewedSprite::destroy() {
    FlxSprite::destroy();
    skew = nullptr;
}

HX_REGISTER {
    hx::bind<FlxSkewedSprite>("flixel.addons.effects.FlxSkewedSprite")
        .extends<FlxSprite>()
        .var("skew", &FlxSkewedSprite::skew)
        .constructor<double, double, hx::Dynamic>(hx::arg("x") = 0.0, hx::arg("y") = 0.0,
                                                  hx::arg("simpleGraphic") = nullptr);
}

} // namespace flixel
