/*
 * A display node that holds its picture by shared reference, so several nodes can show the same
 * one; picture and smoothing are read at each render, so a change needs no notification.
 */
#pragma once
// Shows a BitmapData at the node's transform.
#include "hx/Class.hpp"
#include "openfl/display/BitmapData.hpp"
#include "openfl/display/DisplayObject.hpp"

namespace openfl {

class Bitmap : public DisplayObject {
    HX_CLASS(Bitmap, DisplayObject)
    explicit Bitmap(hx::Ref<BitmapData> bitmapData = nullptr, bool smoothing = false)
        : bitmapData(std::move(bitmapData)), smoothing(smoothing) {}

    hx::Ref<BitmapData> bitmapData;
    bool smoothing;

protected:
    void renderSelf(OpenGLRenderer& renderer, const Matrix& matrix, double alpha) override;
};

} // namespace openfl
