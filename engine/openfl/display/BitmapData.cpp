/*
 * Keeps a picture in up to two forms, straight-alpha words in pixels_ and a premultiplied GL
 * texture, and moves data between them. Writes touch only the words and set stale_; getTexture
 * then calls upload, which premultiplies and sends them. Once disposeImage has cleared
 * keepPixels_, the words are dropped as soon as the texture is current, and from then on getVector
 * is the one reader that can still fetch them, by reading the texture back. While words are
 * present their number is width_ × height_, which the index arithmetic relies on.
 */
#include "openfl/display/BitmapData.hpp"

#include "hx/Bind.hpp"
#include "hx/Exception.hpp"

#include "openfl/geom/Point.hpp"
#include "openfl/geom/Rectangle.hpp"
#include "sys/GameFolder.hpp"

#include <SDL2/SDL_video.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

// Decoding stays private to this file, so no other library's copy of stb can clash with it.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace openfl {

namespace {

// Scales each colour channel by alpha / 255, where adding 127 rounds to nearest. 0x80FF8000 has
// alpha 128: red 255 becomes 128, green 128 becomes 64 and blue stays 0, giving 0x80804000.
uint32_t premultiplied(uint32_t argb) {
    const uint32_t a = argb >> 24;
    if (a == 255) return argb;
    auto scale = [a](uint32_t c) { return (c * a + 127) / 255; };
    return a << 24 | scale(argb >> 16 & 255) << 16 | scale(argb >> 8 & 255) << 8 | scale(argb & 255);
}

// Textures hold premultiplied colour, as everything drawn into a target does.
// What a texture of these pixels is filled from: an opaque picture's own pixels (its alpha is
// 255 throughout, so there is nothing to premultiply; a video uploads every frame), else a
// premultiplied copy made in `scratch`.
const uint32_t* texelsOf(const std::vector<uint32_t>& pixels, bool transparent, std::vector<uint32_t>& scratch) {
    if (!transparent) return pixels.data();
    scratch.resize(pixels.size());
    std::transform(pixels.begin(), pixels.end(), scratch.begin(), premultiplied);
    return scratch.data();
}

// A linear, edge-clamped texture filled from BGRA words; `texels` may be null for storage only.
// The internal format is left unsized so the driver stores the texels in the order they come
// in: asked for RGBA8, software GL swizzles every upload (a video's frame costs 2 ms instead of
// a plain copy's 0.2).
unsigned newTexture(int width, int height, const uint32_t* texels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The default minifying filter reads mipmaps; with none supplied the texture would be
    // incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // BGRA with the reversed packed type reads each word as 0xAARRGGBB whatever the byte order of
    // the machine, which is the layout of pixels_.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, texels);
    return texture;
}

// Whole-pixel bounds of `r` inside a w × h picture.
struct Span {
    int x0, y0, x1, y1;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

Span clip(const Rectangle& r, int w, int h) {
    return {std::clamp(static_cast<int>(std::floor(r.x)), 0, w), std::clamp(static_cast<int>(std::floor(r.y)), 0, h),
            std::clamp(static_cast<int>(std::floor(r.x + r.width)), 0, w),
            std::clamp(static_cast<int>(std::floor(r.y + r.height)), 0, h)};
}

// Undoes premultiplied as far as 8 bits allow: 0x80804000 gives back 0x80FF8000. Alpha 0 is
// handled first, as it would divide by zero.
uint32_t straight(uint32_t texel) {
    const uint32_t a = texel >> 24;
    if (a == 255) return texel;
    if (a == 0) return 0;
    // A texture may hold a channel larger than its alpha; without the cap the result would spill
    // into the neighbouring channel.
    auto scale = [a](uint32_t c) { return std::min<uint32_t>((c * 255 + a / 2) / a, 255); };
    return a << 24 | scale(texel >> 16 & 255) << 16 | scale(texel >> 8 & 255) << 8 | scale(texel & 255);
}

// Lays one straight-alpha colour over another. Half-transparent red 0x80FF0000 over opaque blue
// 0xFF0000FF gives alpha 128 + 127 = 255, red 255 * 128 / 255 = 128 and blue 127, so 0xFF80007F.
uint32_t over(uint32_t src, uint32_t dst) {
    const uint32_t sa = src >> 24, da = dst >> 24;
    if (sa == 255 || da == 0) return src;
    if (sa == 0) return dst;
    const uint32_t outA = sa + da * (255 - sa) / 255;
    auto channel = [&](int shift) {
        const uint32_t s = src >> shift & 255, d = dst >> shift & 255;
        // The sum is weighted by alpha, so dividing by outA makes it straight again. outA is at
        // least 1, because a source of alpha 0 has returned already.
        return (s * sa + d * da * (255 - sa) / 255) / outA;
    };
    return outA << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
}

} // namespace

BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fillColor)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), transparent_(transparent) {
    // Negative sizes have become 0 by now, giving an empty picture. The cast comes before the
    // multiplication so the product is not limited to the range of an int.
    pixels_.assign(static_cast<size_t>(width_) * height_, stored(fillColor));
}

BitmapData::~BitmapData() {
    dispose();
}

hx::Ref<BitmapData> BitmapData::fromFile(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes stb expand grey and RGB files as well, so the loop below can
    // count on four bytes a pixel in the order R, G, B, A.
    stbi_uc* rgba = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!rgba) return nullptr;
    std::vector<uint32_t> argb(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < argb.size(); ++i) {
        const stbi_uc* p = rgba + i * 4;
        argb[i] = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
    stbi_image_free(rgba);
    return fromPixels(w, h, std::move(argb));
}

hx::Ref<BitmapData> BitmapData::fromPixels(int width, int height, std::vector<uint32_t> argb, bool transparent) {
    hx::Ref<BitmapData> out(new BitmapData());
    out->width_ = width;
    out->height_ = height;
    out->transparent_ = transparent;
    out->pixels_ = std::move(argb);
    // Enforces the size the index arithmetic needs: surplus words are cut, and missing ones become
    // 0, which the next step turns into opaque black for an opaque picture.
    out->pixels_.resize(static_cast<size_t>(width) * height);
    if (!transparent)
        for (uint32_t& p : out->pixels_) p |= 0xFF000000u;
    return out;
}

hx::Ref<BitmapData> BitmapData::gpuTexture(int width, int height) {
    // With no texels given, the contents are undefined until something is drawn or cleared into
    // the texture.
    return fromTexture(newTexture(width, height, nullptr), width, height);
}

hx::Ref<BitmapData> BitmapData::fromTexture(unsigned texture, int width, int height, bool transparent) {
    hx::Ref<BitmapData> out(new BitmapData());
    out->width_ = width;
    out->height_ = height;
    out->transparent_ = transparent;
    // With no words, a texture and stale_ false, the picture counts as GPU-only from the start and
    // getTexture has nothing to upload.
    out->keepPixels_ = false;
    out->texture_ = texture;
    out->stale_ = false;
    return out;
}

unsigned BitmapData::createRectangleTexture() const {
    if (pixels_.empty()) return 0;
    std::vector<uint32_t> scratch;
    return newTexture(width_, height_, texelsOf(pixels_, transparent_, scratch));
}

// A disposed picture has no texture and a size of 0 × 0, so it passes; callers therefore still
// check for empty pixels themselves.
void BitmapData::requirePixels(const char* operation) const {
    if (!get_gpuOnly()) return;
    std::string message = operation;
    message += ": the picture lives on the GPU only and has no pixels to touch";
    hx::throwValue(hx::String(message));
}

uint32_t BitmapData::getPixel32(int x, int y) const {
    requirePixels("BitmapData.getPixel32");
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return 0;
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

std::vector<uint32_t> BitmapData::getVector(int x, int y, int& width, int& height) const {
    // Bounds in 64 bits: x + width may be past the range of an int.
    const int x0 = static_cast<int>(std::clamp<int64_t>(x, 0, width_));
    const int y0 = static_cast<int>(std::clamp<int64_t>(y, 0, height_));
    // The lower limit x0 keeps the size from going negative. In a picture 100 wide, x = -10 with
    // width 30 gives columns 0 to 19, and x = 150 with width 10 gives 100 to 100, which is
    // nothing.
    const int x1 = static_cast<int>(std::clamp<int64_t>(int64_t(x) + std::max(width, 0), x0, width_));
    const int y1 = static_cast<int>(std::clamp<int64_t>(int64_t(y) + std::max(height, 0), y0, height_));
    width = x1 - x0;
    height = y1 - y0;
    std::vector<uint32_t> out;
    if (width == 0 || height == 0) return out;
    const std::vector<uint32_t>* source = &pixels_;
    std::vector<uint32_t> texels;
    if (pixels_.empty()) {
        if (!texture_ || !SDL_GL_GetCurrentContext()) {
            // Throws if a texture exists but no context is current; without a texture it returns,
            // and the result is empty with both sizes 0.
            requirePixels("BitmapData.getVector");
            width = height = 0;
            return out;
        }
        // glGetTexImage returns the whole level, so the buffer has to fit the full picture however
        // small the requested part is.
        texels.resize(static_cast<size_t>(width_) * height_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, texels.data());
        // Texels are premultiplied while callers expect straight alpha, so they are converted in
        // place.
        std::transform(texels.begin(), texels.end(), texels.begin(), straight);
        source = &texels;
    }
    out.reserve(static_cast<size_t>(width) * height);
    for (int row = y0; row < y1; ++row) {
        const auto start = source->begin() + static_cast<ptrdiff_t>(row) * width_;
        out.insert(out.end(), start + x0, start + x1);
    }
    return out;
}

void BitmapData::setPixel32(int x, int y, uint32_t color) {
    requirePixels("BitmapData.setPixel32");
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return;
    // Passing through stored keeps an opaque picture at alpha 255, which texelsOf depends on when
    // it uploads such pixels unconverted.
    pixels_[static_cast<size_t>(y) * width_ + x] = stored(color);
    stale_ = true;
}

void BitmapData::fillRect(const Rectangle& rect, uint32_t color) {
    requirePixels("BitmapData.fillRect");
    const Span s = clip(rect, width_, height_);
    if (s.empty() || pixels_.empty()) return;
    for (int y = s.y0; y < s.y1; ++y) {
        auto row = pixels_.begin() + static_cast<ptrdiff_t>(y) * width_;
        std::fill(row + s.x0, row + s.x1, stored(color));
    }
    stale_ = true;
}

void BitmapData::copyPixels(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                            bool mergeAlpha) {
    requirePixels("BitmapData.copyPixels");
    source.requirePixels("BitmapData.copyPixels");
    if (pixels_.empty() || source.pixels_.empty()) return;
    const Span from = clip(sourceRect, source.width_, source.height_);
    // dx and dy lead from a source pixel to its destination, so the loops run in source
    // coordinates and add them when writing.
    const int dx = static_cast<int>(std::floor(destPoint.x)) - from.x0;
    const int dy = static_cast<int>(std::floor(destPoint.y)) - from.y0;
    // Limits the source range to what lands inside this picture, here for rows and below for
    // columns alike. Copying 10 source columns to x = -3 in a picture 5 wide gives dx = -3, so x
    // runs from 3 to 7 and fills columns 0 to 4.
    for (int y = std::max(from.y0, -dy); y < std::min(from.y1, height_ - dy); ++y) {
        for (int x = std::max(from.x0, -dx); x < std::min(from.x1, width_ - dx); ++x) {
            const uint32_t src = source.pixels_[static_cast<size_t>(y) * source.width_ + x];
            uint32_t& dst = pixels_[static_cast<size_t>(y + dy) * width_ + x + dx];
            dst = stored(mergeAlpha ? over(src, dst) : src);
        }
    }
    stale_ = true;
}

bool BitmapData::swapPixels(std::vector<uint32_t>& frame) {
    // An empty picture refuses even an empty frame, so true means there are new pixels to upload.
    if (pixels_.empty() || frame.size() != pixels_.size()) return false;
    pixels_.swap(frame);
    stale_ = true;
    return true;
}

void BitmapData::dispose() {
    // A texture outlives its context only at shutdown, when the driver frees it anyway.
    if (texture_ && SDL_GL_GetCurrentContext()) glDeleteTextures(1, &texture_);
    // Zeroing the name keeps a second call, such as the one from the destructor, from deleting a
    // texture GL may have given to someone else since.
    texture_ = 0;
    pixels_.clear();
    // clear alone keeps the capacity; shrinking asks for the memory itself to be released.
    pixels_.shrink_to_fit();
    width_ = height_ = 0;
}

void BitmapData::disposeImage() {
    keepPixels_ = false;
    // Pixels the texture does not hold yet have to stay, or the picture would be lost; upload
    // drops them once they are sent.
    if (texture_ && !stale_) {
        pixels_.clear();
        pixels_.shrink_to_fit();
    }
}

unsigned BitmapData::getTexture() {
    // The second test matters because editPixels sets stale_ even when there are no pixels, and a
    // GPU-only picture must then keep its texture as it is.
    if (stale_ && !pixels_.empty()) upload();
    return texture_;
}

void BitmapData::upload() {
    if (!texture_) {
        std::vector<uint32_t> scratch;
        texture_ = newTexture(width_, height_, texelsOf(pixels_, transparent_, scratch));
    } else {
        // A bitmap keeps its size for life, so later uploads refill the texture's storage in place,
        // through one buffer kept for all of them (a video re-uploads every frame).
        static std::vector<uint32_t> scratch;
        // The buffer is shared by all bitmaps, so uploads must run one at a time. The pointer may
        // also lead straight into pixels_ and is used before those are cleared below.
        const uint32_t* texels = texelsOf(pixels_, transparent_, scratch);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, texels);
    }
    stale_ = false;
    // After this the picture is GPU-only, and later pixel reads and writes throw.
    if (!keepPixels_) {
        pixels_.clear();
        pixels_.shrink_to_fit();
    }
}

HX_REGISTER {
    hx::bind<BitmapData>("openfl.display.BitmapData")
        .prop("width", &BitmapData::get_width)
        .prop("height", &BitmapData::get_height)
        .prop("transparent", &BitmapData::get_transparent)
        .prop("readable", &BitmapData::get_readable)
        .prop("gpuOnly", &BitmapData::get_gpuOnly)
        .method("getPixel32", &BitmapData::getPixel32, hx::arg("x"), hx::arg("y"))
        .method("getPixel", &BitmapData::getPixel, hx::arg("x"), hx::arg("y"))
        .method("setPixel32", &BitmapData::setPixel32, hx::arg("x"), hx::arg("y"), hx::arg("color"))
        .method("setPixel", &BitmapData::setPixel, hx::arg("x"), hx::arg("y"), hx::arg("color"))
        .method("fillRect", &BitmapData::fillRect, hx::arg("rect"), hx::arg("color"))
        .method("copyPixels", &BitmapData::copyPixels, hx::arg("sourceBitmapData"), hx::arg("sourceRect"),
                hx::arg("destPoint"), hx::arg("mergeAlpha") = false)
        .method("dispose", &BitmapData::dispose)
        .method("disposeImage", &BitmapData::disposeImage)
        .staticMethod("fromFile", sys::GameFolder::confining<&BitmapData::fromFile>("BitmapData.fromFile"), hx::arg("path"))
        .factory(
            [](int width, int height, bool transparent, int32_t fillColor) {
                // Scripts pass the colour as a signed integer; the default -1 converts to
                // 0xFFFFFFFF, the same opaque white as the C++ constructor uses.
                return hx::make<BitmapData>(width, height, transparent, static_cast<uint32_t>(fillColor));
            },
            hx::arg("width"), hx::arg("height"), hx::arg("transparent") = true, hx::arg("fillColor") = -1);
}

} // namespace openfl
