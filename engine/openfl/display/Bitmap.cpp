/*
 * Draws the picture as one textured quad covering all of it, and registers the class for scripts.
 */
#include "openfl/display/Bitmap.hpp"

#include "hx/Bind.hpp"

#include "openfl/display/OpenGLRenderer.hpp"

namespace openfl {

void Bitmap::renderSelf(OpenGLRenderer& renderer, const Matrix& m, double alpha) {
    // A disposed picture is 0 × 0, so it is skipped just like a missing one.
    if (!bitmapData || bitmapData->get_width() == 0 || bitmapData->get_height() == 0) return;
    Quad quad;
    quad.bitmap = bitmapData.get();
    quad.sourceWidth = static_cast<float>(bitmapData->get_width());
    quad.sourceHeight = static_cast<float>(bitmapData->get_height());
    quad.setTransform(m);
    // Opacity goes into the fourth multiplier alone; the other three keep the defaults of Quad.
    quad.multiplier[3] = static_cast<float>(alpha);
    quad.blend = blendMode;
    quad.smoothing = smoothing;
    renderer.draw(quad);
}

HX_REGISTER {
    hx::bind<Bitmap>("openfl.display.Bitmap")
        .extends<DisplayObject>()
        .var("bitmapData", &Bitmap::bitmapData)
        .var("smoothing", &Bitmap::smoothing)
        .constructor<hx::Ref<BitmapData>, bool>(hx::arg("bitmapData") = nullptr, hx::arg("smoothing") = false);
}

} // namespace openfl
