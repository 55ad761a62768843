/*
 * Reads the repository's content files for the tests and reports problems through return values,
 * so each test decides what is fatal. Paths go through repoPath, and readText supplies the raw
 * bytes that the JSON, Ogg and MP4 readers work on. Atlases combine the picture size from pngSize
 * with the frames listed in the XML. The Ogg and MP4 readers pick a few header fields out of the
 * bytes at fixed offsets instead of decoding the media.
 */
#include "ContentFiles.hpp"

#include <pugixml.hpp>
#include <stb_image.h>

#include <cstdint>
#include <fstream>
#include <sstream>

namespace content {

std::string repoPath(const std::string& relative) {
    return std::string(KAVRO_SOURCE_DIR) + "/" + relative;
}

bool exists(const std::string& relative) {
    std::ifstream f(repoPath(relative), std::ios::binary);
    return f.good();
}

// Binary mode keeps the bytes unchanged, which the offsets in the Ogg and MP4 readers depend on.
// An empty file yields an empty string; nullopt means it could not be opened.
std::optional<std::string> readText(const std::string& relative) {
    std::ifstream f(repoPath(relative), std::ios::binary);
    if (!f) return std::nullopt;
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

rapidjson::Document readJson(const std::string& relative) {
    rapidjson::Document doc;
    auto text = readText(relative);
    doc.Parse(text ? text->c_str() : "");
    return doc;
}

// Returns pointers into frames, in sheet order. They stay valid only while this Atlas lives and
// its frames are not changed, so keep the atlas in a variable while using them.
std::vector<const Frame*> Atlas::withPrefix(const std::string& prefix) const {
    std::vector<const Frame*> out;
    for (const auto& f : frames)
        if (f.name.compare(0, prefix.size(), prefix) == 0) out.push_back(&f);
    return out;
}

// An early return leaves loaded false and puts the reason in error; loaded is set last, after the
// frames are in.
Atlas readAtlas(const std::string& keyPath) {
    Atlas atlas;
    auto size = pngSize(keyPath + ".png");
    if (!size) {
        atlas.error = "no readable " + keyPath + ".png";
        return atlas;
    }
    atlas.imageWidth = size->width;
    atlas.imageHeight = size->height;
    pugi::xml_document doc;
    if (!doc.load_file(repoPath(keyPath + ".xml").c_str())) {
        atlas.error = "no readable " + keyPath + ".xml";
        return atlas;
    }
    auto root = doc.child("TextureAtlas");
    if (!root) {
        atlas.error = "no TextureAtlas root";
        return atlas;
    }
    for (auto sub : root.children("SubTexture")) {
        Frame f;
        f.name = sub.attribute("name").as_string();
        f.x = sub.attribute("x").as_int();
        f.y = sub.attribute("y").as_int();
        f.width = sub.attribute("width").as_int();
        f.height = sub.attribute("height").as_int();
        // Sheets leave out frameWidth and frameHeight for untrimmed frames, so the packed size is
        // the default. Width and height must therefore be read first.
        f.frameWidth = sub.attribute("frameWidth").as_int(f.width);
        f.frameHeight = sub.attribute("frameHeight").as_int(f.height);
        atlas.frames.push_back(f);
    }
    atlas.loaded = true;
    return atlas;
}

std::optional<ImageSize> pngSize(const std::string& relative) {
    int w = 0, h = 0, channels = 0;
    // Reads the image header without decoding the pixels.
    if (!stbi_info(repoPath(relative).c_str(), &w, &h, &channels)) return std::nullopt;
    return ImageSize{w, h};
}

namespace {

// Little-endian read, starting from the highest byte: 44 AC 00 00 in hex gives 0xAC44, or 44100.
// The cast stops bytes above 127 from being sign-extended. The caller keeps the range inside the
// string.
uint64_t le(const std::string& s, size_t at, int bytes) {
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

uint32_t be32(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

} // namespace

std::optional<double> oggSeconds(const std::string& relative) {
    auto data = readText(relative);
    if (!data || data->compare(0, 4, "OggS") != 0) return std::nullopt;
    // The identification header carries the sample rate right after "\x01vorbis", version and channels.
    auto id = data->find("\x01vorbis");
    // The last page holds the final granule position, 8 bytes at offset 6 of its header, hence the
    // check for 14 bytes.
    auto last = data->rfind("OggS");
    if (id == std::string::npos || last == std::string::npos || last + 14 > data->size()) return std::nullopt;
    // The marker takes 7 bytes, the version 4 and the channel count 1, so the rate starts at 12.
    auto rate = le(*data, id + 12, 4);
    if (rate == 0) return std::nullopt;
    // For Vorbis the granule position counts samples: 4410000 at 44100 Hz is 100 seconds.
    return static_cast<double>(le(*data, last + 6, 8)) / static_cast<double>(rate);
}

std::optional<ImageSize> mp4VideoSize(const std::string& relative) {
    auto data = readText(relative);
    if (!data || data->size() < 12 || data->compare(4, 4, "ftyp") != 0) return std::nullopt;
    // Track headers store width and height as 16.16 fixed point at the end of the box; audio tracks hold 0.
    for (size_t at = data->find("tkhd"); at != std::string::npos; at = data->find("tkhd", at + 4)) {
        // The box starts at its 4-byte size, just before the type name.
        size_t box = at - 4;
        // Version 1 stores two times and the duration in 64 bits instead of 32, which moves the
        // width 12 bytes on, from 84 to 96.
        bool v1 = (*data)[at + 4] == 1;
        size_t wAt = box + (v1 ? 96 : 84);
        if (wAt + 8 > data->size()) break;
        // The shift drops the fraction: 0x05000000 becomes 1280.
        int w = static_cast<int>(be32(*data, wAt) >> 16), h = static_cast<int>(be32(*data, wAt + 4) >> 16);
        if (w > 0 && h > 0) return ImageSize{w, h};
    }
    return std::nullopt;
}

} // namespace content
