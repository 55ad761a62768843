#include "lime/utils/Assets.hpp"

#include "hx/Bind.hpp"
#include "hx/Exception.hpp"
#include "sys/FileSystem.hpp"
#include "sys/io/File.hpp"

#include <algorithm>
#include <array>

namespace lime {

namespace {

// The libraries the build's manifest registers; a level library such as "week_assets" is
// not among them, so its ids are never found.
constexpr std::array<std::string_view, 4> LIBRARIES = {"default", "songs", "videos", "libvlc"};

constexpr std::array<std::string_view, 6> IMAGE_EXTENSIONS = {"png", "jpg", "jpeg", "bmp", "gif", "tga"};
constexpr std::array<std::string_view, 4> SOUND_EXTENSIONS = {"ogg", "wav", "mp3", "flac"};
constexpr std::array<std::string_view, 3> FONT_EXTENSIONS = {"ttf", "otf", "woff"};

template <size_t N> bool listed(const std::array<std::string_view, N>& list, std::string_view ext) {
    return std::find(list.begin(), list.end(), ext) != list.end();
}

std::string extensionOf(std::string_view path) {
    size_t dot = path.find_last_of('.');
    size_t slash = path.find_last_of('/');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
    return hx::String(path.substr(dot + 1)).toLowerCase().str();
}

bool ofType(std::string_view path, std::string_view type) {
    const std::string ext = extensionOf(path);
    if (type == "IMAGE") return listed(IMAGE_EXTENSIONS, ext);
    if (type == "SOUND" || type == "MUSIC") return listed(SOUND_EXTENSIONS, ext);
    if (type == "FONT") return listed(FONT_EXTENSIONS, ext);
    if (type == "TEXT")
        return !listed(IMAGE_EXTENSIONS, ext) && !listed(SOUND_EXTENSIONS, ext) && !listed(FONT_EXTENSIONS, ext);
    return true; // BINARY, or any other kind
}

} // namespace

std::optional<std::string> Assets::pathOf(const hx::String& id) {
    std::string_view text = id.view();
    size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::string(text);
    if (!listed(LIBRARIES, text.substr(0, colon))) return std::nullopt;
    return std::string(text.substr(colon + 1));
}

bool Assets::exists(const hx::String& id, const hx::String& type) {
    auto path = pathOf(id);
    if (!path || path->empty()) return false;
    const hx::String file(*path);
    if (!sys::FileSystem::exists(file) || sys::FileSystem::isDirectory(file)) return false;
    return type.isNull() || ofType(*path, type.view());
}

hx::String Assets::getText(const hx::String& id) {
    auto path = pathOf(id);
    const std::string shown = path ? *path : id.str();
    if (path && exists(id)) {
        try {
            return sys::File::getContent(hx::String(*path));
        } catch (const hx::Exception&) {
            // reported below, as a missing asset
        }
    }
    std::string message = "[file_contents,";
    (message += shown) += ']';
    hx::throwValue(hx::String(std::move(message)));
}

HX_REGISTER {
    hx::bind<Assets>("lime.utils.Assets")
        .staticMethod("exists", &Assets::exists, hx::arg("id"), hx::arg("type") = nullptr)
        .staticMethod("getText", &Assets::getText, hx::arg("id"));
}

} // namespace lime
