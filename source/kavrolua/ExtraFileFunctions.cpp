#include "backend/Paths.hpp"
#include "hx/Exception.hpp"
#include "kavrolua/ExtraFunctions.hpp"
#include "kavrolua/LuaFunctionGroup.hpp"
#include "kavrolua/VandroLua.hpp"
#include "lime/utils/Assets.hpp"
#include "sys/FileSystem.hpp"
#include "sys/io/File.hpp"

#include <filesystem>

namespace kavrolua {

namespace {

// Scripts reach files only inside the game's folder: a relative path must not climb out of
// the folder it is taken from, and an absolute one must lie inside the working folder.
bool confined(const hx::String& path) {
    if (path.isNull()) return true;
    const std::string_view text = path.view();
    if (text.find('\0') != std::string_view::npos) return false;
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path p(text);
    if (p.has_root_path()) {
        const fs::path inside = p.lexically_normal().lexically_relative(fs::current_path(error));
        if (error || inside.empty()) return false;
        p = inside;
    }
    const fs::path normal = p.lexically_normal();
    return normal.empty() || *normal.begin() != "..";
}

hx::String orEmpty(const hx::String& text) {
    return text.isNull() ? hx::String("") : text;
}

// Runs a file operation; a failure is reported as "<prefix><path as passed>: <error>".
template <class F> bool guarded(const char* prefix, const hx::String& path, F&& operation) {
    try {
        if (!confined(path)) hx::throwValue(hx::String("the path leaves the game's folder"));
        operation();
        return true;
    } catch (const std::exception& e) {
        VandroLua::luaTrace(hx::String(prefix) + orEmpty(path).str() + ": " + e.what(), false, false, RED);
        return false;
    }
}

bool deleteIfThere(const hx::String& file) {
    if (!sys::FileSystem::isFile(file)) return false;
    sys::FileSystem::deleteFile(file);
    return true;
}

} // namespace

void ExtraFunctions::addFileFunctions(LuaFunctionGroup& group) {
    group.add(
        "checkFileExists",
        [](const hx::String& filename, bool absolute) {
            if (!confined(filename)) return false;
            if (absolute) return sys::FileSystem::exists(filename);
            if (sys::FileSystem::isFile(backend::Paths::modFolders(filename))) return true;
            return sys::FileSystem::isFile(backend::Paths::getPath(filename, "TEXT"));
        },
        hx::arg("filename"), hx::arg("absolute") = false);
    group.add(
        "saveFile",
        [](const hx::String& path, const hx::String& content, bool absolute) {
            const hx::String target = absolute ? path : hx::String("mods/" + orEmpty(path).str());
            return guarded("saveFile: Error trying to save ", path,
                           [&] { sys::File::saveContent(target, orEmpty(content)); });
        },
        hx::arg("path"), hx::arg("content"), hx::arg("absolute") = false);
    group.add(
        "deleteFile",
        [](const hx::String& path, bool ignoreModFolders) {
            bool deleted = false;
            const bool ok = guarded("deleteFile: Error trying to delete ", path, [&] {
                if (!ignoreModFolders && deleteIfThere(backend::Paths::modFolders(path))) {
                    deleted = true;
                    return;
                }
                const hx::String builtIn = backend::Paths::getPath(path, "TEXT");
                if (lime::Assets::exists(builtIn)) deleted = deleteIfThere(builtIn);
            });
            return ok && deleted;
        },
        hx::arg("path"), hx::arg("ignoreModFolders") = false);
    group.add(
        "getTextFromFile",
        [](const hx::String& path, bool ignoreModFolders) {
            return confined(path) ? backend::Paths::getTextFromFile(path, ignoreModFolders) : hx::String();
        },
        hx::arg("path"), hx::arg("ignoreModFolders") = false);
    group.add(
        "directoryFileList",
        [](const hx::String& folder) {
            if (!confined(folder) || !sys::FileSystem::exists(orEmpty(folder))) return hx::make<hx::Array>();
            return sys::FileSystem::readDirectory(orEmpty(folder));
        },
        hx::arg("folder"));
}

} // namespace kavrolua
