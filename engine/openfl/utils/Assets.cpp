/*
 * Gives scripts the asset store, with bitmaps and sounds passing through one shared cache. With
 * caching on, a load asks the cache first, then lime's store for a file path, then decodes the
 * file and stores the result. Existence checks and texts go straight to the lime store and leave
 * this cache alone.
 */
#include "openfl/utils/Assets.hpp"

#include "hx/Bind.hpp"
#include "lime/utils/Assets.hpp"

#include <cstdio>
#include <optional>
#include <string>

namespace openfl {

// Scripts can reach this object and switch its enabled flag, which is read anew on each load that
// wants the cache.
hx::Ref<AssetCache> Assets::cache = hx::make<AssetCache>();

namespace {

// The cached value, else the loaded one (cached when wanted); null when the asset is not there.
template <class T, class Get, class Set, class Load>
hx::Ref<T> cachedOrLoaded(const hx::String& id, const char* type, bool useCache, Get get, Set set, Load load) {
    // With caching off the cache is neither read nor written, so an entry already there stays as
    // it was.
    const bool caching = useCache && Assets::cache->enabled;
    if (caching)
        if (hx::Ref<T> hit = ((*Assets::cache).*get)(id)) return hit;
    // Not reached on a cache hit: a cached asset is returned even if its file has since gone.
    const std::optional<std::string> path = lime::Assets::fileOf(id, hx::String(type));
    if (!path) {
        std::printf("Assets: there is no %s asset \"%s\"\n", type, id.c_str());
        return nullptr;
    }
    hx::Ref<T> loaded = load(*path);
    // A failed decode is not stored, so the next call tries the file again.
    if (loaded && caching) ((*Assets::cache).*set)(id, loaded);
    return loaded;
}

} // namespace

bool Assets::exists(const hx::String& id, const hx::String& type) {
    return lime::Assets::exists(id, type);
}

hx::String Assets::getText(const hx::String& id) {
    return lime::Assets::getText(id);
}

hx::Ref<BitmapData> Assets::getBitmapData(const hx::String& id, bool useCache) {
    return cachedOrLoaded<BitmapData>(id, "IMAGE", useCache, &AssetCache::getBitmapData, &AssetCache::setBitmapData,
                                      [](const std::string& path) {
                                          auto bitmap = BitmapData::fromFile(path);
                                          if (!bitmap) std::printf("Assets: could not decode %s\n", path.c_str());
                                          return bitmap;
                                      });
}

hx::Ref<Sound> Assets::getSound(const hx::String& id, bool useCache) {
    return cachedOrLoaded<Sound>(id, "SOUND", useCache, &AssetCache::getSound, &AssetCache::setSound,
                                 [](const std::string& path) { return Sound::fromFile(path); });
}

HX_REGISTER {
    hx::bind<Assets>("openfl.utils.Assets")
        .staticVar("cache", &Assets::cache)
        .staticMethod("exists", &Assets::exists, hx::arg("id"), hx::arg("type") = nullptr)
        .staticMethod("getText", &Assets::getText, hx::arg("id"))
        .staticMethod("getBitmapData", &Assets::getBitmapData, hx::arg("id"), hx::arg("useCache") = true)
        .staticMethod("getSound", &Assets::getSound, hx::arg("id"), hx::arg("useCache") = true);
}

} // namespace openfl
