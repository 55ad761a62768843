#pragma once
// A picture the engine shares between sprites: a bitmap under a text key, usually entered in
// FlxG.bitmap. Sprites count themselves in useCount; when the count drops to 0 a graphic with
// destroyOnNoUse (and not persist) leaves the cache and is destroyed. Atlases parsed over the
// graphic are remembered here so every sprite of one atlas shares one parse.
#include "hx/Class.hpp"
#include "hx/Object.hpp"
#include "hx/String.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace openfl {
class BitmapData;
}

namespace flixel {

class FlxFramesCollection;

class FlxGraphic : public hx::Object {
    HX_CLASS(FlxGraphic, hx::Object)
    FlxGraphic(hx::String key, hx::Ref<openfl::BitmapData> bitmap, bool persist = false);
    ~FlxGraphic() override;

    // The cached graphic of this bitmap (or under this key) when there is one and `unique` is
    // false; otherwise a new graphic, entered in the cache when `cache` is true. A null bitmap
    // gives null.
    static hx::Ref<FlxGraphic> fromBitmapData(hx::Ref<openfl::BitmapData> bitmap, bool unique = false,
                                              hx::String key = nullptr, bool cache = true);
    // The image file at `source` (its path is the key); null with a trace line when it is
    // missing or does not decode.
    static hx::Ref<FlxGraphic> fromAssetKey(hx::String source, bool unique = false, hx::String key = nullptr,
                                            bool cache = true);
    // A solid rectangle; shared per size and colour unless `unique`.
    static hx::Ref<FlxGraphic> fromRectangle(int width, int height, uint32_t color, bool unique = false,
                                             hx::String key = nullptr);

    hx::String key;
    // The file the bitmap came from, when it came from one.
    hx::String assetsKey;
    // Cache clearing (FlxG.bitmap.clearCache) leaves a persistent graphic alone.
    bool persist = false;
    bool unique = false;

    int get_width() const;
    int get_height() const;
    const hx::Ref<openfl::BitmapData>& get_bitmap() const { return bitmap_; }
    // A null bitmap is refused: only destroy() lets the bitmap go.
    hx::Ref<openfl::BitmapData> set_bitmap(hx::Ref<openfl::BitmapData> value);

    bool get_destroyOnNoUse() const { return destroyOnNoUse_; }
    // Setting it on an unused graphic releases the graphic at once.
    bool set_destroyOnNoUse(bool value);
    int get_useCount() const { return useCount_; }
    int set_useCount(int value);
    // What a sprite calls when it starts and stops showing the graphic.
    void incrementUseCount() { set_useCount(useCount_ + 1); }
    void decrementUseCount() { set_useCount(useCount_ - 1); }
    bool get_isDestroyed() const { return destroyed_; }

    // One frame covering the whole picture, made on first use.
    hx::Ref<FlxFramesCollection> get_imageFrame();

    // A parsed atlas over this graphic, looked up by how it was described (the description
    // text or path); null when none is alive.
    hx::Ref<FlxFramesCollection> findFrames(int type, const std::string& source) const;
    void keepFrames(int type, const std::string& source, const hx::Ref<FlxFramesCollection>& frames);

    // Drops the bitmap and the remembered atlases. Sprites still holding the graphic draw
    // nothing from it.
    void destroy();

private:
    struct KnownFrames {
        int type;
        std::string source;
        hx::Weak<FlxFramesCollection> frames;
    };
    hx::Ref<openfl::BitmapData> bitmap_;
    std::vector<KnownFrames> known_;
    int useCount_ = 0;
    bool destroyOnNoUse_ = true;
    bool destroyed_ = false;
};

} // namespace flixel
