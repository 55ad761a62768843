/*
 * Resolves asset ids to files under the working folder and reads their text. Look-ups by id go
 * through pathOf, which turns the id into a path, and then through isFileOfType, which checks the
 * disk and the extension. The registry of libraries is one table for the whole process;
 * loadLibrary adds to it and nothing here removes from it, so a library must be loaded before ids
 * with its prefix resolve.
 */
#include "lime/utils/Assets.hpp"

#include "hx/Bind.hpp"
#include "hx/Exception.hpp"
#include "hx/Json.hpp"
#include "sys/FileSystem.hpp"
#include "sys/GameFolder.hpp"
#include "sys/io/File.hpp"

#include <algorithm>
#include <array>
#include <map>

namespace lime {

namespace {

// Registered libraries by name, with the folder their paths are under ("" for the working
// folder). A level library such as "week_assets" is not among the built-in ones, so its ids
// are never found.
std::map<std::string, std::string, std::less<>>& libraries() {
    // The std::less<> comparator lets find and contains take a string_view, so a look-up builds no
    // std::string.
    static std::map<std::string, std::string, std::less<>> registered = {
        {"default", ""}, {"songs", ""}, {"videos", ""}, {"libvlc", ""}};
    return registered;
}

// loadLibrary relies on this not returning: after its checks it uses the text, the parsed manifest
// and the record without testing them again.
[[noreturn]] void failLibrary(const char* text, const hx::String& name) {
    std::string message = text;
    ((message += '"') += name.view()) += '"';
    hx::throwValue(hx::String(std::move(message)));
}

constexpr std::array<std::string_view, 6> IMAGE_EXTENSIONS = {"png", "jpg", "jpeg", "bmp", "gif", "tga"};
constexpr std::array<std::string_view, 4> SOUND_EXTENSIONS = {"ogg", "wav", "mp3", "flac"};
constexpr std::array<std::string_view, 3> FONT_EXTENSIONS = {"ttf", "otf", "woff"};

template <size_t N> bool listed(const std::array<std::string_view, N>& list, std::string_view ext) {
    return std::find(list.begin(), list.end(), ext) != list.end();
}

// Lower-cased and without the dot: "a/b.PNG" gives "png". In "a.b/c" the last dot comes before the
// last slash, so it belongs to a folder name and the result is empty.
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
    // Text is defined by exclusion: "x.json", "x.lua" and a name with no extension all count as
    // TEXT.
    if (type == "TEXT")
        return !listed(IMAGE_EXTENSIONS, ext) && !listed(SOUND_EXTENSIONS, ext) && !listed(FONT_EXTENSIONS, ext);
    return true; // BINARY, or any other kind
}

// The rest of exists() once the id's path is known.
bool isFileOfType(const std::string& path, const hx::String& type) {
    // An id such as "songs:" has nothing after its prefix and names no file.
    if (path.empty()) return false;
    const hx::String file(path);
    if (!sys::FileSystem::exists(file) || sys::FileSystem::isDirectory(file)) return false;
    return type.isNull() || ofType(path, type.view());
}

} // namespace

// Only the first colon splits the id. With a library "extra" registered under "packs",
// "extra:a/b.png" becomes "packs/a/b.png"; with an empty root the rest of the id is the path as it
// stands.
std::optional<std::string> Assets::pathOf(const hx::String& id) {
    std::string_view text = id.view();
    size_t colon = text.find(':');
    std::string path;
    if (colon == std::string_view::npos) {
        path = text;
    } else {
        auto library = libraries().find(text.substr(0, colon));
        if (library == libraries().end()) return std::nullopt;
        if (!library->second.empty()) path = library->second + "/";
        path += text.substr(colon + 1);
    }
    // The check sees the joined path, so it covers a root taken from a manifest as well as the
    // id's own text.
    if (!sys::GameFolder::holds(path)) return std::nullopt;
    return path;
}

bool Assets::exists(const hx::String& id, const hx::String& type) {
    return fileOf(id, type).has_value();
}

std::optional<std::string> Assets::fileOf(const hx::String& id, const hx::String& type) {
    auto path = pathOf(id);
    if (!path || !isFileOfType(*path, type)) return std::nullopt;
    return path;
}

hx::String Assets::getText(const hx::String& id) {
    auto path = pathOf(id);
    // An id that did not resolve has no path, so the error shows the id itself.
    const std::string shown = path ? *path : id.str();
    if (path && isFileOfType(*path, hx::String())) {
        // A file can pass the check above and still fail to read; both cases end in the same
        // error.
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

bool Assets::hasLibrary(const hx::String& name) {
    return libraries().contains(name.view());
}

void Assets::loadLibrary(const hx::String& name) {
    // A repeated load returns here, so the manifest is not read again and the first root stays.
    if (hasLibrary(name)) return;
    std::string path = "manifest/";
    (path += name.view()) += ".json";
    const hx::String manifestFile(path);
    if (!sys::GameFolder::holds(path) || !sys::FileSystem::exists(manifestFile)) hx::throwValue(hx::String("Missing library: ") + name);
    hx::String text;
    try {
        text = sys::File::getContent(manifestFile);
    } catch (const hx::Exception&) {
        failLibrary("There is no asset library with an ID of ", name);
    }
    hx::Dynamic manifest;
    try {
        manifest = hx::Json::parse(text.view());
    } catch (const hx::Exception&) {
        failLibrary("Cannot parse asset manifest for library ", name);
    }
    hx::Object* record = manifest.asObject();
    // The order matters: the record must be known to exist, and to have the field, before the
    // field is fetched and its type tested.
    if (!record || !record->hasField("assets") || !record->getField("assets", false).is<hx::Array>())
        failLibrary("Cannot open library ", name);
    const hx::Dynamic root = record->hasField("rootPath") ? record->getField("rootPath", false) : hx::Dynamic();
    // Only the root is kept. The entries of "assets" are not stored, so whether an id exists is
    // decided by the disk. A missing or non-text rootPath registers an empty root.
    libraries().emplace(name.str(), root.isString() ? root.toString().str() : std::string());
}

hx::Ref<AssetCache> Assets::cache = hx::make<AssetCache>();

HX_REGISTER {
    hx::bind<Assets>("lime.utils.Assets")
        .staticMethod("exists", &Assets::exists, hx::arg("id"), hx::arg("type") = nullptr)
        .staticMethod("getText", &Assets::getText, hx::arg("id"))
        .staticMethod("hasLibrary", &Assets::hasLibrary, hx::arg("name"))
        .staticMethod("loadLibrary", &Assets::loadLibrary, hx::arg("name"))
        .staticVar("cache", &Assets::cache);
}

} // namespace lime
