#pragma once
// The asset store as scripts reach it through OpenFL: the lime store's ids and texts, plus
// bitmaps and sounds kept in the shared cache.
#include "openfl/display/BitmapData.hpp"
#include "openfl/media/Sound.hpp"
#include "openfl/utils/AssetCache.hpp"

namespace openfl {

class Assets {
public:
    static bool exists(const hx::String& id, const hx::String& type = hx::String());
    static hx::String getText(const hx::String& id);
    // Null (with a trace line) when the asset is missing or does not decode.
    static hx::Ref<BitmapData> getBitmapData(const hx::String& id, bool useCache = true);
    static hx::Ref<Sound> getSound(const hx::String& id, bool useCache = true);

    static hx::Ref<AssetCache> cache;
};

} // namespace openfl
