#pragma once
// An off-screen surface (framebuffer, colour texture, depth and stencil) for a camera or a
// cached display object. Its texture is a BitmapData, so drawing the target is drawing a bitmap.
#include "openfl/display/BitmapData.hpp"

namespace openfl {

class RenderTarget {
public:
    RenderTarget(int width, int height);
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    ~RenderTarget();

    // Rebuilds the surface when the size differs; true when it did.
    bool resize(int width, int height);
    int get_width() const { return width_; }
    int get_height() const { return height_; }
    unsigned framebuffer() const { return framebuffer_; }
    const hx::Ref<BitmapData>& bitmapData() const { return texture_; }

private:
    void build();
    void release();

    int width_;
    int height_;
    unsigned framebuffer_ = 0;
    unsigned depthStencil_ = 0;
    hx::Ref<BitmapData> texture_;
};

} // namespace openfl
