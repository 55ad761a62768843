#pragma once
// Decoded assets by id, so a bitmap, font or sound read twice is decoded once.
#include "hx/Class.hpp"
#include "openfl/display/BitmapData.hpp"
#include "openfl/media/Sound.hpp"
#include "openfl/text/Font.hpp"

#include <map>
#include <string>

namespace openfl {

class AssetCache : public hx::Object {
    HX_CLASS(AssetCache, hx::Object)

    bool enabled = true;

    hx::Ref<BitmapData> getBitmapData(const hx::String& id) const;
    bool hasBitmapData(const hx::String& id) const;
    void setBitmapData(const hx::String& id, const hx::Ref<BitmapData>& bitmap);
    bool removeBitmapData(const hx::String& id);

    hx::Ref<Sound> getSound(const hx::String& id) const;
    bool hasSound(const hx::String& id) const;
    void setSound(const hx::String& id, const hx::Ref<Sound>& sound);
    bool removeSound(const hx::String& id);

    hx::Ref<Font> getFont(const hx::String& id) const;
    bool hasFont(const hx::String& id) const;
    void setFont(const hx::String& id, const hx::Ref<Font>& font);
    bool removeFont(const hx::String& id);

    // Drops every entry whose id starts with the prefix; null drops everything.
    void clear(const hx::String& prefix = hx::String());

private:
    std::map<std::string, hx::Ref<BitmapData>, std::less<>> bitmaps_;
    std::map<std::string, hx::Ref<Sound>, std::less<>> sounds_;
    std::map<std::string, hx::Ref<Font>, std::less<>> fonts_;
};

} // namespace openfl
