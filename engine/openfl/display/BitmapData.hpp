#pragma once
// A picture: CPU pixels (ARGB, straight alpha) while they are wanted, and a GL texture
// made on first draw. CPU writes mark the texture stale so the next draw uploads them.
// A GPU-only picture (a texture with no CPU pixels left) draws as any other, but touching
// its pixels throws: a silent 0 would hide the caller's mistake.
#include "hx/Class.hpp"
#include "hx/Object.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace openfl {

class Point;
class Rectangle;

class BitmapData : public hx::Object {
    HX_CLASS(BitmapData, hx::Object)
    BitmapData(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);
    ~BitmapData() override;

    // Decodes a PNG, JPEG, … file; null when it is missing or broken.
    static hx::Ref<BitmapData> fromFile(const std::string& path);
    // Takes `argb` (width × height words, row by row from the top).
    static hx::Ref<BitmapData> fromPixels(int width, int height, std::vector<uint32_t> argb, bool transparent = true);
    // A texture with no CPU pixels, for drawing into.
    static hx::Ref<BitmapData> gpuTexture(int width, int height);
    // Draws from `texture` (width × height texels, premultiplied), which it then owns.
    static hx::Ref<BitmapData> fromTexture(unsigned texture, int width, int height, bool transparent = true);
    // A new texture of this picture's size holding its pixels; the caller owns it. 0 without
    // pixels. Needs a current GL context.
    unsigned createRectangleTexture() const;

    int get_width() const { return width_; }
    int get_height() const { return height_; }
    bool get_transparent() const { return transparent_; }
    // Whether CPU pixels are there to read and write.
    bool get_readable() const { return !pixels_.empty(); }

    // Whether only the GPU holds the picture: pixel reads and writes then throw.
    bool get_gpuOnly() const { return pixels_.empty() && texture_ && width_ > 0 && height_ > 0; }
    // Throws a script-visible error when the pixels are on the GPU only; `operation` names the
    // failing call in its message.
    void requirePixels(const char* operation) const;

    // Reads outside the picture, or of a disposed one, give 0.
    uint32_t getPixel32(int x, int y) const;
    // The pixels (ARGB, straight alpha, row by row) of the part of the rectangle inside the
    // picture; `width` and `height` become that part's size. A GPU-only picture is read back
    // from its texture (needs a current GL context; without one this throws as pixel reads
    // do); what the texture lost, the colour of fully transparent pixels, reads as 0.
    std::vector<uint32_t> getVector(int x, int y, int& width, int& height) const;
    uint32_t getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }
    void setPixel32(int x, int y, uint32_t color);
    void setPixel(int x, int y, uint32_t color) { setPixel32(x, y, 0xFF000000 | color); }
    void fillRect(const Rectangle& rect, uint32_t color);
    // With mergeAlpha the source is laid over the destination, else it replaces it.
    void copyPixels(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                    bool mergeAlpha = false);

    // Frees pixels and texture; the picture is 0 × 0 afterwards.
    void dispose();
    // Keeps only the GPU copy: the CPU pixels go once they are uploaded.
    void disposeImage();

    // The GL texture, uploading the CPU pixels first when they changed. 0 after dispose.
    unsigned getTexture();
    // Whether the next getTexture uploads (CPU pixels changed since the last upload).
    bool needsUpload() const { return stale_ && !pixels_.empty(); }
    const std::vector<uint32_t>& pixels() const { return pixels_; }
    // The CPU pixels for writing in place (null without them); the next draw uploads them. The
    // writer of an opaque picture keeps every alpha byte at 255.
    uint32_t* editPixels() {
        stale_ = true;
        return pixels_.empty() ? nullptr : pixels_.data();
    }
    // Exchanges the CPU pixels with `frame` (width × height words, opaque ones for an opaque
    // picture), which then holds the previous ones: a video hands over each new picture without
    // copying it. False, and nothing changes, when the sizes differ.
    bool swapPixels(std::vector<uint32_t>& frame);

private:
    BitmapData() = default;
    uint32_t stored(uint32_t color) const { return transparent_ ? color : (color | 0xFF000000); }
    void upload();

    int width_ = 0;
    int height_ = 0;
    bool transparent_ = true;
    std::vector<uint32_t> pixels_;
    unsigned texture_ = 0;
    bool stale_ = true;
    bool keepPixels_ = true;
};

} // namespace openfl
