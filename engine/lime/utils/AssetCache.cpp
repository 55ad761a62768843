/*
 * Creates the three id-keyed maps empty, clears them together by id prefix, and binds them for
 * scripts, where clear() called without an argument gets a null prefix.
 */
#include "lime/utils/AssetCache.hpp"

#include "hx/Bind.hpp"

namespace lime {

AssetCache::AssetCache()
    : audio(hx::make<hx::StringMap>()), image(hx::make<hx::StringMap>()), font(hx::make<hx::StringMap>()) {}

// For example, "sounds/" removes "sounds/a.ogg" from whichever maps hold it and leaves
// "images/a.png".
void AssetCache::clear(const hx::String& prefix) {
    for (hx::StringMap* map : {audio.get(), image.get(), font.get()})
        for (const std::string& id : map->keys())
            if (std::string_view(id).starts_with(prefix.view())) map->remove(id);
}

HX_REGISTER {
    hx::bind<AssetCache>("lime.utils.AssetCache")
        .var("enabled", &AssetCache::enabled)
        .var("audio", &AssetCache::audio)
        .var("image", &AssetCache::image)
        .var("font", &AssetCache::font)
        .method("clear", &AssetCache::clear, hx::arg("prefix") = nullptr);
}

} // namespace lime
