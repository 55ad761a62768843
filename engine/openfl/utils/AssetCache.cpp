/*
 * Keeps three separate maps from id to decoded asset, for bitmaps, sounds and fonts, so the same
 * id may stand in all three. The get, has, set and remove methods of each kind follow one pattern,
 * and clear() cuts across the maps. Nothing here acts on the enabled flag: it is for the caller to
 * test before using the cache.
 */
#include "openfl/utils/AssetCache.hpp"

#include "hx/Bind.hpp"

namespace openfl {

namespace {

// A missing id gives a default-made Ref, which is null. The maps compare with std::less<>, so
// find() takes the view without building a std::string key.
template <class M> typename M::mapped_type lookup(const M& map, const hx::String& id) {
    auto it = map.find(id.view());
    return it == map.end() ? typename M::mapped_type() : it->second;
}

template <class M> bool drop(M& map, const hx::String& id) {
    auto it = map.find(id.view());
    if (it == map.end()) return false;
    map.erase(it);
    return true;
}

// Walks the whole map, since erase_if tests each entry. An empty prefix matches every id.
template <class M> void dropPrefixed(M& map, std::string_view prefix) {
    std::erase_if(map, [&](const auto& entry) { return std::string_view(entry.first).starts_with(prefix); });
}

} // namespace

hx::Ref<BitmapData> AssetCache::getBitmapData(const hx::String& id) const {
    return lookup(bitmaps_, id);
}

// Tells a missing id from one stored with a null bitmap; getBitmapData() returns null for both.
bool AssetCache::hasBitmapData(const hx::String& id) const {
    return bitmaps_.find(id.view()) != bitmaps_.end();
}

// Replaces an entry already under the id.
void AssetCache::setBitmapData(const hx::String& id, const hx::Ref<BitmapData>& bitmap) {
    bitmaps_[id.str()] = bitmap;
}

bool AssetCache::removeBitmapData(const hx::String& id) {
    return drop(bitmaps_, id);
}

hx::Ref<Sound> AssetCache::getSound(const hx::String& id) const {
    return lookup(sounds_, id);
}

bool AssetCache::hasSound(const hx::String& id) const {
    return sounds_.find(id.view()) != sounds_.end();
}

void AssetCache::setSound(const hx::String& id, const hx::Ref<Sound>& sound) {
    sounds_[id.str()] = sound;
}

bool AssetCache::removeSound(const hx::String& id) {
    return drop(sounds_, id);
}

hx::Ref<Font> AssetCache::getFont(const hx::String& id) const {
    return lookup(fonts_, id);
}

bool AssetCache::hasFont(const hx::String& id) const {
    return fonts_.find(id.view()) != fonts_.end();
}

void AssetCache::setFont(const hx::String& id, const hx::Ref<Font>& font) {
    fonts_[id.str()] = font;
}

// False when no font was stored under the id.
bool AssetCache::removeFont(const hx::String& id) {
    return drop(fonts_, id);
}

// Matches plain text, not folders: "mods/a" also drops "mods/ab/x.png", so end a folder's prefix
// with "/".
void AssetCache::clear(const hx::String& prefix) {
    dropPrefixed(bitmaps_, prefix.view());
    dropPrefixed(sounds_, prefix.view());
    dropPrefixed(fonts_, prefix.view());
}

HX_REGISTER {
    hx::bind<AssetCache>("openfl.utils.AssetCache")
        .var("enabled", &AssetCache::enabled)
        .method("getBitmapData", &AssetCache::getBitmapData, hx::arg("id"))
        .method("hasBitmapData", &AssetCache::hasBitmapData, hx::arg("id"))
        .method("setBitmapData", &AssetCache::setBitmapData, hx::arg("id"), hx::arg("bitmapData"))
        .method("removeBitmapData", &AssetCache::removeBitmapData, hx::arg("id"))
        .method("getSound", &AssetCache::getSound, hx::arg("id"))
        .method("hasSound", &AssetCache::hasSound, hx::arg("id"))
        .method("setSound", &AssetCache::setSound, hx::arg("id"), hx::arg("sound"))
        .method("removeSound", &AssetCache::removeSound, hx::arg("id"))
        .method("getFont", &AssetCache::getFont, hx::arg("id"))
        .method("hasFont", &AssetCache::hasFont, hx::arg("id"))
        .method("setFont", &AssetCache::setFont, hx::arg("id"), hx::arg("font"))
        .method("removeFont", &AssetCache::removeFont, hx::arg("id"))
        .method("clear", &AssetCache::clear, hx::arg("prefix") = nullptr);
}

} // namespace openfl
