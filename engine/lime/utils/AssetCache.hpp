#pragma once
// The platform layer's decoded assets by id: audio buffers, images and fonts. The values are
// whatever the layer above decoded (this layer knows no display types).
#include "hx/Class.hpp"
#include "hx/Map.hpp"

namespace lime {

class AssetCache : public hx::Object {
    HX_CLASS(AssetCache, hx::Object)
    AssetCache();

    bool enabled = true;
    hx::Ref<hx::StringMap> audio;
    hx::Ref<hx::StringMap> image;
    hx::Ref<hx::StringMap> font;

    // Drops every entry whose id starts with the prefix; null drops everything.
    void clear(const hx::String& prefix = hx::String());
};

} // namespace lime
