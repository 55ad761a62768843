/*
 * Draws a text with a displacement that lasts until the next shake. shake only stores random
 * values, and drawComplex adds the offset to the matrix, so the object's own x and y stay
 * untouched while its angle does change.
 */
#include "ShakeText.hpp"

#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/math/FlxRandom.hpp"
#include "hx/Bind.hpp"
#include "openfl/display/BitmapData.hpp"
#include "openfl/geom/Matrix.hpp"

ShakeText::ShakeText(double x, double y, hx::String text, int size)
    : FlxText(x, y, 0, std::move(text), size), __shakeOffset(hx::make<flixel::FlxPoint>(0, 0)) {}

// Three separate draws that replace the last ones: shake(0, 2) may give x 0.4, y 1.7 and angle
// 1.1.
void ShakeText::shake(double min, double max) {
    __shakeOffset->x = flixel::FlxG::random->float_(min, max);
    __shakeOffset->y = flixel::FlxG::random->float_(min, max);
    set_angle(flixel::FlxG::random->float_(min, max));
}

void ShakeText::drawComplex(flixel::FlxCamera* camera) {
    openfl::Matrix matrix;
    transformFrame(matrix);
    rotateFrame(matrix);
    placeOnScreen(matrix, *camera);
    // Added before the camera zoom, so the zoom acts on the displaced position.
    matrix.tx += __shakeOffset->x;
    matrix.ty += __shakeOffset->y;
    applyCameraZoom(matrix, *camera);
    drawWith(*camera, matrix);
}

HX_REGISTER {
    hx::bind<ShakeText>("ShakeText")
        .extends<flixel::FlxText>()
        .var("__shakeOffset", &ShakeText::__shakeOffset)
        .method("shake", &ShakeText::shake, hx::arg("min") = 0.0, hx::arg("max") = 1.0)
        .constructor<double, double, hx::String, int>(hx::arg("x") = 0.0, hx::arg("y") = 0.0, hx::arg("text") = "",
                                                      hx::arg("size") = 32);
}
