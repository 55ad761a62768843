#pragma once
// A FreeType face at one pixel size (and optional synthetic bold/italic), with its glyphs
// rasterised into the shared atlas on first use. Fonts are cached by file, size and style.
#include "hx/Class.hpp"
#include "hx/Object.hpp"
#include "hx/String.hpp"
#include "openfl/text/Glyph.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace openfl {

class Font : public hx::Object {
    HX_CLASS(Font, hx::Object)
    // Used when no font is named and when a named one cannot be loaded.
    static constexpr const char* DEFAULT_FONT = "assets/fonts/vcr.ttf";

    // The cached font for `name` (a file path, a bare file name under assets/fonts, or a
    // family name such as "VCR OSD Mono"). A font that cannot be loaded gives the default
    // font, with a trace line naming the missing one.
    static hx::Ref<Font> get(const hx::String& name, int size, bool bold = false, bool italic = false);
    // The file `name` stands for, or "" when there is none.
    static std::string resolve(const hx::String& name);
    // Drops every cached font whose file path starts with `prefix` (all of them for "").
    static void clearCache(std::string_view prefix = "");
    // How many glyphs have been rasterised since start-up, across every font.
    static int get_rasterisedGlyphs();

    ~Font() override;

    const std::string& get_path() const { return path_; }
    hx::String get_fontName() const { return fontName_; }
    int get_size() const { return size_; }
    int get_ascent() const { return ascent_; }
    int get_descent() const { return descent_; }
    // Ascent plus descent: the distance between baselines before leading.
    int get_lineHeight() const { return ascent_ + descent_; }

    // The glyph for a code point, rasterised into the atlas the first time it is asked for.
    const Glyph& glyph(uint32_t codePoint);

private:
    struct Face;
    Font(const std::string& path, Face* face, int size, bool bold, bool italic);
    Glyph rasterise(uint32_t codePoint);

    std::string path_;
    hx::String fontName_;
    Face* face_;
    int size_;
    bool bold_;
    bool italic_;
    int ascent_ = 0;
    int descent_ = 0;
    std::array<Glyph, 128> ascii_{};
    std::array<bool, 128> asciiLoaded_{};
    std::unordered_map<uint32_t, Glyph> others_;
};

} // namespace openfl
