#pragma once
// FlxG.bitmap: the engine's graphic cache, key → graphic. The same key gives the same graphic.
#include "hx/Class.hpp"
#include "hx/Dynamic.hpp"
#include "hx/Map.hpp"
#include "hx/Object.hpp"
#include "hx/String.hpp"

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace openfl {
class BitmapData;
}

namespace flixel {

class FlxGraphic;

class BitmapFrontEnd : public hx::Object {
    HX_CLASS(BitmapFrontEnd, hx::Object)

    // A graphic made from a bitmap, an FlxGraphic or an image path (see FlxGraphic.from*),
    // shared under its key unless `unique`.
    hx::Ref<FlxGraphic> add(const hx::Dynamic& graphic, bool unique = false, hx::String key = nullptr);
    // A w × h rectangle of one colour, shared per size and colour unless `unique`.
    hx::Ref<FlxGraphic> create(int width, int height, uint32_t color, bool unique = false, hx::String key = nullptr);

    hx::Ref<FlxGraphic> get(std::string_view key) const;
    bool checkCache(std::string_view key) const;
    // The cached graphic showing this bitmap, if any.
    hx::Ref<FlxGraphic> findKeyForBitmap(const openfl::BitmapData* bitmap) const;
    // A key not in the cache yet, built on `baseKey`.
    hx::String getUniqueKey(hx::String baseKey = "pixels") const;
    // The key a shared solid rectangle of this size and colour goes under.
    static hx::String rectangleKey(int width, int height, uint32_t color);

    // Enters the graphic under its key (replacing and destroying another graphic there).
    void addGraphic(const hx::Ref<FlxGraphic>& graphic);
    // Takes the key out of the cache and destroys its graphic.
    void removeByKey(std::string_view key);
    void remove(const hx::Ref<FlxGraphic>& graphic);
    // Removes the graphic when no sprite uses it (and it is not persistent).
    void removeIfNoUse(const hx::Ref<FlxGraphic>& graphic);
    // Takes the graphic out of the cache without destroying it.
    void detach(const FlxGraphic* graphic);
    // Destroys every graphic except the persistent ones.
    void clearCache();
    // Destroys every graphic that no sprite uses, except the persistent ones.
    void clearUnused();
    // Destroys everything, persistent or not.
    void reset();

    // A snapshot of the keys, in insertion order.
    std::vector<hx::String> keys() const;
    int count() const { return static_cast<int>(order_.size()); }
    // Scripts' view of the cache: a new key → graphic map.
    hx::Ref<hx::StringMap> get__cache() const;

private:
    std::unordered_map<std::string, hx::Ref<FlxGraphic>> cache_;
    std::vector<hx::String> order_;
};

} // namespace flixel
