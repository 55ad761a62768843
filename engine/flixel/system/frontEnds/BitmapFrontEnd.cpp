/*
 * Shares graphics by key through two members that must change together: cache_ finds a graphic by
 * key, order_ remembers the order in which keys came in. add() and create() only choose an
 * FlxGraphic factory; addGraphic() is what enters a graphic here. Removal ends in removeByKey(),
 * which destroys the graphic, except for detach(), which only lets go of it.
 */
#include "flixel/system/frontEnds/BitmapFrontEnd.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/graphics/FlxGraphic.hpp"
#include "hx/Bind.hpp"
#include "openfl/display/BitmapData.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

namespace flixel {

hx::Ref<BitmapFrontEnd> FlxG::bitmap = hx::make<BitmapFrontEnd>();

// A shared request for an FlxGraphic returns that same object and ignores `key`. A unique one goes
// through its bitmap, under the given key or, with none, the graphic's own. A value that is no
// graphic, bitmap or string gives null.
hx::Ref<FlxGraphic> BitmapFrontEnd::add(const hx::Dynamic& graphic, bool unique, hx::String key) {
    if (auto* g = graphic.as<FlxGraphic>()) {
        if (!unique) return hx::Ref<FlxGraphic>(g);
        return FlxGraphic::fromBitmapData(g->get_bitmap(), true, key.isNull() ? g->key : key);
    }
    if (auto* b = graphic.as<openfl::BitmapData>())
        return FlxGraphic::fromBitmapData(hx::Ref<openfl::BitmapData>(b), unique, key);
    if (graphic.isString()) return FlxGraphic::fromAssetKey(graphic.asString(), unique, key);
    return nullptr;
}

hx::Ref<FlxGraphic> BitmapFrontEnd::create(int width, int height, uint32_t color, bool unique, hx::String key) {
    return FlxGraphic::fromRectangle(width, height, color, unique, key);
}

// Gives null for an unknown key. The view is copied to a std::string because the map is searched
// by its own key type.
hx::Ref<FlxGraphic> BitmapFrontEnd::get(std::string_view key) const {
    auto it = cache_.find(std::string(key));
    return it == cache_.end() ? nullptr : it->second;
}

bool BitmapFrontEnd::checkCache(std::string_view key) const {
    return cache_.count(std::string(key)) != 0;
}

// A linear search that compares bitmaps by address, not by their pixels. The null check keeps a
// null argument from matching a graphic that has no bitmap.
hx::Ref<FlxGraphic> BitmapFrontEnd::findKeyForBitmap(const openfl::BitmapData* bitmap) const {
    if (!bitmap) return nullptr;
    for (const auto& [key, graphic] : cache_)
        if (graphic->get_bitmap().get() == bitmap) return graphic;
    return nullptr;
}

// The base itself is returned while it is free; otherwise numbers are tried from 1 up. With
// "pixels" and "pixels1" cached, the result is "pixels2". Nothing is reserved: until a graphic is
// added under the key, a second call gives the same answer.
hx::String BitmapFrontEnd::getUniqueKey(hx::String baseKey) const {
    if (baseKey.isNull()) baseKey = "pixels";
    if (!checkCache(baseKey.view())) return baseKey;
    std::string base = baseKey.str();
    for (int i = 1;; ++i) {
        std::string candidate = base;
        candidate += std::to_string(i);
        if (!checkCache(candidate)) return hx::String(std::move(candidate));
    }
}

// 100 × 50 in 0xFFFF0000 gives "100x50:FFFF0000". Two ints of at most 11 characters, two
// separators, 8 hex digits and the end mark need 33 bytes, so 48 is enough.
hx::String BitmapFrontEnd::rectangleKey(int width, int height, uint32_t color) {
    char key[48];
    std::snprintf(key, sizeof key, "%dx%d:%08X", width, height, static_cast<unsigned>(color));
    return hx::String(key);
}

// A graphic without a key is not cached. Adding the one already there changes nothing, and a
// replacement keeps the key's old place in order_.
void BitmapFrontEnd::addGraphic(const hx::Ref<FlxGraphic>& graphic) {
    if (!graphic || graphic->key.isNull()) return;
    auto [it, added] = cache_.try_emplace(graphic->key.str(), graphic);
    if (added) {
        order_.push_back(graphic->key);
        return;
    }
    if (it->second == graphic) return;
    // The new graphic is in place before the old one is destroyed, so a detach() of the old one
    // finds another graphic under the key and leaves the entry alone.
    hx::Ref<FlxGraphic> old = std::move(it->second);
    it->second = graphic;
    old->destroy();
}

void BitmapFrontEnd::detach(const FlxGraphic* graphic) {
    if (!graphic || graphic->key.isNull()) return;
    auto it = cache_.find(graphic->key.str());
    // The key alone is not enough: a different graphic may be cached under the same key, and its
    // entry must stay.
    if (it == cache_.end() || it->second.get() != graphic) return;
    cache_.erase(it);
    std::erase(order_, graphic->key);
}

void BitmapFrontEnd::removeByKey(std::string_view key) {
    auto it = cache_.find(std::string(key));
    if (it == cache_.end()) return;
    // This reference keeps the graphic alive once its cache entry is gone. Both members are
    // updated before destroy(), so code that runs from there already sees the key as free. `key`
    // may be a view into the graphic's own key, as in remove(), so it is not read again after the
    // lookup.
    hx::Ref<FlxGraphic> graphic = it->second;
    cache_.erase(it);
    std::erase(order_, graphic->key);
    graphic->destroy();
}

// Acts only when the cache holds this very graphic, not merely one with the same key.
void BitmapFrontEnd::remove(const hx::Ref<FlxGraphic>& graphic) {
    if (graphic && get(graphic->key.view()) == graphic) removeByKey(graphic->key.view());
}

void BitmapFrontEnd::removeIfNoUse(const hx::Ref<FlxGraphic>& graphic) {
    if (graphic && graphic->get_useCount() <= 0 && graphic->get_destroyOnNoUse() && !graphic->persist) remove(graphic);
}

// Loops over the copy that keys() returns, since removeByKey() edits order_ on the way. Each key
// is looked up again in case an earlier destroy() already took it out.
void BitmapFrontEnd::clearCache() {
    for (const hx::String& key : keys())
        if (auto g = get(key.view()); g && !g->persist) removeByKey(key.view());
}

void BitmapFrontEnd::clearUnused() {
    for (const hx::String& key : keys())
        if (auto g = get(key.view()); g && !g->persist && g->get_useCount() <= 0) removeByKey(key.view());
}

void BitmapFrontEnd::reset() {
    for (const hx::String& key : keys())
        removeByKey(key.view());
}

std::vector<hx::String> BitmapFrontEnd::keys() const {
    return order_;
}

// Changes to the returned map do not reach the cache. at() throws on a key that order_ has and
// cache_ lacks, so this relies on the two staying in step.
hx::Ref<hx::StringMap> BitmapFrontEnd::get__cache() const {
    auto map = hx::make<hx::StringMap>();
    for (const hx::String& key : order_)
        map->set(key.str(), hx::Dynamic(cache_.at(key.str())));
    return map;
}

HX_REGISTER {
    hx::bind<BitmapFrontEnd>("flixel.system.frontEnds.BitmapFrontEnd")
        .method("add", &BitmapFrontEnd::add, hx::arg("graphic"), hx::arg("unique") = false, hx::arg("key") = nullptr)
        .method("create", &BitmapFrontEnd::create, hx::arg("width"), hx::arg("height"), hx::arg("color"),
                hx::arg("unique") = false, hx::arg("key") = nullptr)
        .method("get", &BitmapFrontEnd::get, hx::arg("key"))
        .method("checkCache", &BitmapFrontEnd::checkCache, hx::arg("key"))
        .method("findKeyForBitmap", &BitmapFrontEnd::findKeyForBitmap, hx::arg("bitmap"))
        .method("getUniqueKey", &BitmapFrontEnd::getUniqueKey, hx::arg("baseKey") = "pixels")
        .method("addGraphic", &BitmapFrontEnd::addGraphic, hx::arg("graphic"))
        .method("removeByKey", &BitmapFrontEnd::removeByKey, hx::arg("key"))
        .method("remove", &BitmapFrontEnd::remove, hx::arg("graphic"))
        .method("removeIfNoUse", &BitmapFrontEnd::removeIfNoUse, hx::arg("graphic"))
        .method("clearCache", &BitmapFrontEnd::clearCache)
        .method("clearUnused", &BitmapFrontEnd::clearUnused)
        .method("reset", &BitmapFrontEnd::reset)
        .method("keys", &BitmapFrontEnd::keys)
        .prop("count", &BitmapFrontEnd::count)
        .prop("_cache", &BitmapFrontEnd::get__cache);
    hx::bind<FlxG>().staticVar("bitmap", &FlxG::bitmap);
}

} // namespace flixel
