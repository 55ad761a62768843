/*
 * Creates shared pictures and decides when they may be released. The three factories follow one
 * path: settle the key, return a cached graphic unless a unique one is wanted, otherwise build one
 * and enter it in FlxG::bitmap. They also work while that cache is null, then simply skipping
 * lookup and entry. After that the use count drives the lifetime: reaching zero asks the cache to
 * remove the graphic. Frame collections made over the picture are remembered through weak
 * references, so remembering them does not keep them alive.
 */
#include "flixel/graphics/FlxGraphic.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/graphics/frames/FlxFramesCollection.hpp"
#include "flixel/system/frontEnds/BitmapFrontEnd.hpp"
#include "hx/Bind.hpp"
#include "openfl/display/BitmapData.hpp"
#include "sys/GameFolder.hpp"

#include <algorithm>
#include <cstdio>

namespace flixel {

FlxGraphic::FlxGraphic(hx::String key, hx::Ref<openfl::BitmapData> bitmap, bool persist)
    : key(std::move(key)), persist(persist), bitmap_(std::move(bitmap)) {}

FlxGraphic::~FlxGraphic() = default;

hx::Ref<FlxGraphic> FlxGraphic::fromBitmapData(hx::Ref<openfl::BitmapData> bitmap, bool unique, hx::String key,
                                               bool cache) {
    if (!bitmap) return nullptr;
    BitmapFrontEnd* front = FlxG::bitmap.get();
    if (!unique && front) {
        // Without a key the bitmap itself is looked up. With one, the key alone decides: a graphic
        // cached under it is returned even if it shows another bitmap. `cache` plays no part here;
        // it only controls whether a new graphic is entered.
        if (auto cached = key.isNull() ? front->findKeyForBitmap(bitmap.get()) : front->get(key.view())) return cached;
    }
    // A unique graphic gets its own pixels, so that editing them shows nowhere else.
    if (unique && bitmap->get_readable())
        bitmap = openfl::BitmapData::fromPixels(bitmap->get_width(), bitmap->get_height(), bitmap->pixels(),
                                                bitmap->get_transparent());
    // Reached with a null key or one already in use, for example by a unique request; a fresh key
    // keeps the new entry from colliding with the cached one.
    if (front && (key.isNull() || front->checkCache(key.view())))
        key = front->getUniqueKey(key.isNull() ? hx::String("pixels") : key);
    auto graphic = hx::make<FlxGraphic>(key, bitmap);
    graphic->unique = unique;
    if (cache && front) front->addGraphic(graphic);
    return graphic;
}

hx::Ref<FlxGraphic> FlxGraphic::fromAssetKey(hx::String source, bool unique, hx::String key, bool cache) {
    // A path that is empty or not admitted by the game folder check ends here, before the cache is
    // consulted or a file is read.
    if (source.empty() || !sys::GameFolder::admits(source.view(), "FlxGraphic")) return nullptr;
    if (key.isNull()) key = source;
    BitmapFrontEnd* front = FlxG::bitmap.get();
    if (!unique && front) {
        if (auto cached = front->get(key.view())) return cached;
    }
    auto bitmap = openfl::BitmapData::fromFile(source.str());
    if (!bitmap) {
        std::fprintf(stderr, "FlxGraphic: could not load image %s\n", source.c_str());
        return nullptr;
    }
    // Done only after the load succeeded. The key may now differ from the path, which is why
    // assetsKey records the source separately.
    if (unique && front) key = front->getUniqueKey(key);
    auto graphic = hx::make<FlxGraphic>(key, bitmap);
    graphic->unique = unique;
    graphic->assetsKey = source;
    if (cache && front) front->addGraphic(graphic);
    return graphic;
}

hx::Ref<FlxGraphic> FlxGraphic::fromRectangle(int width, int height, uint32_t color, bool unique, hx::String key) {
    // A picture has at least one pixel a side, so a sprite made of it can still be scaled up.
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Built from the clamped size, so requests for 0 by 5 and 1 by 5 share one key. A key given by
    // the caller is used as it is, and a cached graphic found under it is returned whatever its
    // size or colour.
    if (key.isNull()) key = BitmapFrontEnd::rectangleKey(width, height, color);
    BitmapFrontEnd* front = FlxG::bitmap.get();
    if (!unique && front) {
        if (auto cached = front->get(key.view())) return cached;
    }
    if (unique && front) key = front->getUniqueKey(key);
    auto graphic = hx::make<FlxGraphic>(key, hx::make<openfl::BitmapData>(width, height, true, color));
    graphic->unique = unique;
    if (front) front->addGraphic(graphic);
    return graphic;
}

int FlxGraphic::get_width() const {
    return bitmap_ ? bitmap_->get_width() : 0;
}

int FlxGraphic::get_height() const {
    return bitmap_ ? bitmap_->get_height() : 0;
}

hx::Ref<openfl::BitmapData> FlxGraphic::set_bitmap(hx::Ref<openfl::BitmapData> value) {
    // On null the present bitmap stays and is returned, so the caller sees what is really in
    // place.
    if (value) bitmap_ = std::move(value);
    return bitmap_;
}

bool FlxGraphic::set_destroyOnNoUse(bool value) {
    destroyOnNoUse_ = value;
    // A new graphic starts with a count of 0 and this flag on, yet nothing releases it until this
    // setter or set_useCount() runs.
    if (value && useCount_ <= 0 && FlxG::bitmap) FlxG::bitmap->removeIfNoUse(hx::Ref<FlxGraphic>(this));
    return value;
}

int FlxGraphic::set_useCount(int value) {
    // Surplus decrements stop at 0 instead of going negative, so the next increment still gives 1.
    // Each call that ends at 0 asks for removal again.
    useCount_ = std::max(value, 0);
    if (useCount_ == 0 && destroyOnNoUse_ && FlxG::bitmap) FlxG::bitmap->removeIfNoUse(hx::Ref<FlxGraphic>(this));
    return useCount_;
}

hx::Ref<FlxFramesCollection> FlxGraphic::get_imageFrame() {
    auto type = static_cast<int>(FlxFrameCollectionType::IMAGE);
    // The whole-picture frame is remembered under the IMAGE type with an empty source. Once its
    // last holder lets go, this lookup gives null and the frame is built anew.
    if (auto known = findFrames(type, {})) return known;
    if (!bitmap_) return nullptr;
    auto frames = hx::make<FlxFramesCollection>(hx::Ref<FlxGraphic>(this), FlxFrameCollectionType::IMAGE);
    frames->addSpriteSheetFrame(0, 0, get_width(), get_height());
    keepFrames(type, {}, frames);
    return frames;
}

hx::Ref<FlxFramesCollection> FlxGraphic::findFrames(int type, const std::string& source) const {
    // keepFrames() leaves at most one entry per type and source, so the first match settles it;
    // lock() gives null if that collection is gone.
    for (const KnownFrames& k : known_)
        if (k.type == type && k.source == source) return k.frames.lock();
    return nullptr;
}

void FlxGraphic::keepFrames(int type, const std::string& source, const hx::Ref<FlxFramesCollection>& frames) {
    // Sweeps out dead entries along with the one being replaced, which keeps the list from growing
    // as atlases come and go.
    std::erase_if(known_, [&](const KnownFrames& k) { return !k.frames || (k.type == type && k.source == source); });
    known_.push_back({type, source, hx::Weak<FlxFramesCollection>(frames)});
}

void FlxGraphic::destroy() {
    // From here on the size reads 0 by 0 and get_imageFrame() gives null, unless a new bitmap is
    // set.
    destroyed_ = true;
    // The bitmap itself may still be held elsewhere (a cursor, the asset cache): only let go.
    bitmap_ = nullptr;
    known_.clear();
}

HX_REGISTER {
    hx::bind<FlxGraphic>("flixel.graphics.FlxGraphic")
        .constructor<hx::String, hx::Ref<openfl::BitmapData>, bool>(hx::arg("key"), hx::arg("bitmap"),
                                                                    hx::arg("persist") = false)
        .staticMethod("fromBitmapData", &FlxGraphic::fromBitmapData, hx::arg("graphic"), hx::arg("unique") = false,
                      hx::arg("key") = nullptr, hx::arg("cache") = true)
        .staticMethod("fromAssetKey", &FlxGraphic::fromAssetKey, hx::arg("source"), hx::arg("unique") = false,
                      hx::arg("key") = nullptr, hx::arg("cache") = true)
        .staticMethod("fromRectangle", &FlxGraphic::fromRectangle, hx::arg("width"), hx::arg("height"),
                      hx::arg("color"), hx::arg("unique") = false, hx::arg("key") = nullptr)
        .var("key", &FlxGraphic::key)
        .var("assetsKey", &FlxGraphic::assetsKey)
        .var("persist", &FlxGraphic::persist)
        .var("unique", &FlxGraphic::unique)
        .prop("width", &FlxGraphic::get_width)
        .prop("height", &FlxGraphic::get_height)
        .prop("bitmap", &FlxGraphic::get_bitmap, &FlxGraphic::set_bitmap)
        .prop("destroyOnNoUse", &FlxGraphic::get_destroyOnNoUse, &FlxGraphic::set_destroyOnNoUse)
        .prop("useCount", &FlxGraphic::get_useCount, &FlxGraphic::set_useCount)
        .prop("isDestroyed", &FlxGraphic::get_isDestroyed)
        .prop("imageFrame", &FlxGraphic::get_imageFrame)
        .method("incrementUseCount", &FlxGraphic::incrementUseCount)
        .method("decrementUseCount", &FlxGraphic::decrementUseCount)
        .method("destroy", &FlxGraphic::destroy);
}

} // namespace flixel
