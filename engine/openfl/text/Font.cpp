/*
 * Finds font files, opens them with FreeType and turns characters into glyphs stored in the shared
 * atlas. get() resolves a name to a path, looks in the cache and otherwise opens a face, falling
 * back to the default font when that fails. The Font then owns its face and rasterises each glyph
 * the first time glyph() is asked for it, keeping the metrics and atlas position for later calls.
 * The cache, the glyph counter and the FreeType library are shared by all fonts and have no lock.
 */
#include "openfl/text/Font.hpp"

#include "hx/Bind.hpp"
#include "openfl/text/GlyphAtlas.hpp"
#include "sys/GameFolder.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>

namespace openfl {

struct Font::Face {
    FT_Face face = nullptr;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

namespace {

// The one FreeType library, alive for the whole run (faces may be released at exit).
FT_Library library() {
    // The initialiser runs once: a failed start is reported a single time and leaves null, which
    // get() checks before opening a face.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) std::fprintf(stderr, "Font: FreeType could not start\n");
        return l;
    }();
    return lib;
}

using Key = std::tuple<std::string, int, bool, bool>;

std::map<Key, hx::Ref<Font>>& cache() {
    static std::map<Key, hx::Ref<Font>> fonts;
    return fonts;
}

int rasterised = 0;

// Family names the content uses in place of a file.
struct Family {
    const char* name;
    const char* file;
};
constexpr Family FAMILIES[] = {
    {"VCR OSD Mono", "assets/fonts/vcr.ttf"},
};

// FreeType gives 26.6 fixed point, 64 units to the pixel. Rounding up keeps part pixels inside the
// line: 650 is about 10.16 pixels and gives 11.
int pixels(FT_Pos value26_6) {
    return static_cast<int>(std::ceil(static_cast<double>(value26_6) / 64.0));
}

} // namespace

// Tried in order: the name as a path, as a family name, then as a file under assets/fonts. The
// error_code overloads make a failed lookup count as "no such file" instead of throwing.
std::string Font::resolve(const hx::String& name) {
    namespace fs = std::filesystem;
    if (name.empty()) return DEFAULT_FONT;
    std::error_code error;
    const std::string path = name.str();
    // A font named by path is a game file like any other.
    if (fs::is_regular_file(path, error) && sys::GameFolder::holds(path)) return path;
    for (const Family& family : FAMILIES)
        if (name == family.name) return family.file;
    const std::string underFonts = (fs::path("assets/fonts") / path).string();
    if (fs::is_regular_file(underFonts, error) && sys::GameFolder::holds(underFonts)) return underFonts;
    return "";
}

hx::Ref<Font> Font::get(const hx::String& name, int size, bool bold, bool italic) {
    // Raised before the key is built, so 0 and negative sizes share the entry for size 1.
    size = std::max(size, 1);
    std::string path = resolve(name);
    if (path.empty()) {
        // Once per name: editors build many labels in the same font.
        static std::set<std::string> reported;
        if (reported.insert(name.str()).second)
            std::fprintf(stderr, "Font: %s not found, using %s\n", name.c_str(), DEFAULT_FONT);
        path = DEFAULT_FONT;
    }
    // Keyed by the resolved path, so a family name and its file path share one font.
    const Key key{path, size, bold, italic};
    auto found = cache().find(key);
    if (found != cache().end()) return found->second;

    // Owns the face until the Font takes it over, so the failure returns below release whatever
    // was opened.
    auto face = std::make_unique<Face>();
    if (!library() || FT_New_Face(library(), path.c_str(), 0, &face->face) != 0 ||
        FT_Set_Pixel_Sizes(face->face, 0, static_cast<FT_UInt>(size)) != 0) {
        // This check ends the fallback: the call below comes back with the default path, and if
        // that fails too the result is null.
        if (path == DEFAULT_FONT) {
            std::fprintf(stderr, "Font: the default font %s could not be loaded\n", DEFAULT_FONT);
            return nullptr;
        }
        std::fprintf(stderr, "Font: %s could not be loaded, using %s\n", path.c_str(), DEFAULT_FONT);
        return get(DEFAULT_FONT, size, bold, italic);
    }
    hx::Ref<Font> font(new Font(path, face.release(), size, bold, italic));
    cache().emplace(key, font);
    return font;
}

void Font::clearCache(std::string_view prefix) {
    // Only the cache's references go. A font still held elsewhere lives on, and its glyphs keep
    // their place in the atlas.
    std::erase_if(cache(), [prefix](const auto& entry) { return std::get<0>(entry.first).starts_with(prefix); });
}

int Font::get_rasterisedGlyphs() {
    return rasterised;
}

Font::Font(const std::string& path, Face* face, int size, bool bold, bool italic)
    : path_(path), fontName_(face->face->family_name ? face->face->family_name : ""), face_(face), size_(size),
      bold_(bold), italic_(italic) {
    const FT_Size_Metrics& metrics = face->face->size->metrics;
    ascent_ = pixels(metrics.ascender);
    // FreeType's descender is negative below the baseline, so it is negated to give a positive
    // depth.
    descent_ = pixels(-metrics.descender);
}

Font::~Font() {
    delete face_;
}

// The returned reference stays valid for the font's lifetime: the ASCII array never moves, and an
// unordered_map keeps its elements in place when it grows.
const Glyph& Font::glyph(uint32_t codePoint) {
    if (codePoint < ascii_.size()) {
        if (!asciiLoaded_[codePoint]) {
            ascii_[codePoint] = rasterise(codePoint);
            asciiLoaded_[codePoint] = true;
        }
        return ascii_[codePoint];
    }
    auto found = others_.find(codePoint);
    if (found == others_.end()) found = others_.emplace(codePoint, rasterise(codePoint)).first;
    return found->second;
}

Glyph Font::rasterise(uint32_t codePoint) {
    Glyph out;
    // Control characters (tabs, breaks) are laid out as space, never as the missing-glyph box.
    if (codePoint < 0x20) return out;
    FT_Face face = face_->face;
    if (FT_Load_Char(face, codePoint, FT_LOAD_DEFAULT) != 0) return out;
    FT_GlyphSlot slot = face->glyph;
    // Both styles reshape the loaded outline, so they have to come before rendering.
    if (bold_) FT_GlyphSlot_Embolden(slot);
    if (italic_) FT_GlyphSlot_Oblique(slot);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return out;
    ++rasterised;
    out.advance = static_cast<float>(slot->advance.x) / 64.0f;
    const FT_Bitmap& bitmap = slot->bitmap;
    // A space ends here with its advance set and its page null, taking no room in the atlas.
    if (bitmap.width == 0 || bitmap.rows == 0) return out;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    const GlyphAtlas::Slot spot = GlyphAtlas::shared().add(out.width, out.height, bitmap.buffer, bitmap.pitch);
    out.page = spot.page;
    out.atlasX = spot.x;
    out.atlasY = spot.y;
    return out;
}

HX_REGISTER {
    hx::bind<Font>("openfl.text.Font")
        .prop("fontName", &Font::get_fontName)
        .staticMethod(
            "clearCache", [](const hx::String& prefix) { Font::clearCache(prefix.view()); }, hx::arg("prefix") = "");
}

} // namespace openfl
