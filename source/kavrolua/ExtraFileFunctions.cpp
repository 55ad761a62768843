/*
 * Gives Lua scripts functions to test, write, delete, read and list files. A relative path is
 * resolved through Paths or put under mods/, and GameFolder is asked about the resulting path
 * before a save, a delete, a listing or a positive existence answer. Saving and deleting run
 * inside guarded, which turns a std::exception into a red trace and a false result, so the script
 * gets a boolean back.
 */
#include "backend/Paths.hpp"
#include "hx/Exception.hpp"
#include "kavrolua/ExtraFunctions.hpp"
#include "kavrolua/LuaFunctionGroup.hpp"
#include "kavrolua/VandroLua.hpp"
#include "lime/utils/Assets.hpp"
#include "sys/FileSystem.hpp"
#include "sys/GameFolder.hpp"
#include "sys/io/File.hpp"

namespace kavrolua {

namespace {

hx::String orEmpty(const hx::String& text) {
    return text.isNull() ? hx::String("") : text;
}

// Scripts reach files only inside the game's folder, links followed.
void confine(const hx::String& file) {
    // Throws instead of answering false, so the write or delete that follows in the caller is
    // skipped.
    if (!sys::GameFolder::holds(file.view())) hx::throwValue(hx::String("the path leaves the game's folder"));
}

// Runs a file operation; a failure is reported as "<prefix><path as passed>: <error>".
template <class F> bool guarded(const char* prefix, const hx::String& path, F&& operation) {
    // Catches what derives from std::exception; anything else passes through to the caller.
    try {
        operation();
        return true;
    } catch (const std::exception& e) {
        // orEmpty keeps the message printable when the script passed a null path.
        VandroLua::luaTrace(hx::String(prefix) + orEmpty(path).str() + ": " + e.what(), false, false, RED);
        return false;
    }
}

// A missing file answers false without an error, which lets deleteFile go on to its second place.
// The folder check comes after that test, so a path that names no file is not reported, wherever
// it points.
bool deleteIfThere(const hx::String& file) {
    if (!sys::FileSystem::isFile(file)) return false;
    confine(file);
    sys::FileSystem::deleteFile(file);
    return true;
}

} // namespace

void ExtraFunctions::addFileFunctions(LuaFunctionGroup& group) {
    group.add(
        "checkFileExists",
        [](const hx::String& filename, bool absolute) {
            auto there = [](const hx::String& file) {
                return sys::FileSystem::isFile(file) && sys::GameFolder::holds(file.view());
            };
            // The absolute form asks exists and the other form isFile, so a folder can count here
            // but not below.
            if (absolute) return sys::FileSystem::exists(filename) && sys::GameFolder::holds(filename.view());
            // The mod folders are tried first; the built-in path is resolved only when they have
            // no such file.
            return there(backend::Paths::modFolders(filename)) || there(backend::Paths::getPath(filename, "TEXT"));
        },
        hx::arg("filename"), hx::arg("absolute") = false);
    group.add(
        "saveFile",
        [](const hx::String& path, const hx::String& content, bool absolute) {
            // "data/a.txt" becomes "mods/data/a.txt" unless absolute is set. confine tests this
            // final target, while the error message shows the path as passed.
            const hx::String target = absolute ? path : hx::String("mods/" + orEmpty(path).str());
            return guarded("saveFile: Error trying to save ", path,
                           [&] {
                confine(target);
                // Null content is written as an empty file.
                sys::File::saveContent(target, orEmpty(content));
            });
        },
        hx::arg("path"), hx::arg("content"), hx::arg("absolute") = false);
    group.add(
        "deleteFile",
        [](const hx::String& path, bool ignoreModFolders) {
            // Kept apart from the result of guarded, which is also true when nothing threw but no
            // file was found. The script gets true only if a file was really deleted.
            bool deleted = false;
            const bool ok = guarded("deleteFile: Error trying to delete ", path, [&] {
                if (!ignoreModFolders && deleteIfThere(backend::Paths::modFolders(path))) {
                    deleted = true;
                    // Stops after the mod copy, so one call deletes at most one file and a
                    // built-in file of the same name stays.
                    return;
                }
                const hx::String builtIn = backend::Paths::getPath(path, "TEXT");
                // The built-in file must be known to Assets and also be a file on disk.
                if (lime::Assets::exists(builtIn)) deleted = deleteIfThere(builtIn);
            });
            return ok && deleted;
        },
        hx::arg("path"), hx::arg("ignoreModFolders") = false);
    group.add(
        "getTextFromFile",
        [](const hx::String& path, bool ignoreModFolders) {
            return backend::Paths::getTextFromFile(path, ignoreModFolders);
        },
        hx::arg("path"), hx::arg("ignoreModFolders") = false);
    group.add(
        "directoryFileList",
        [](const hx::String& folder) {
            // A folder outside the game's folder and a missing one both give an empty list, so
            // scripts can loop over the answer without a test.
            if (!sys::GameFolder::holds(folder.view()) || !sys::FileSystem::exists(orEmpty(folder)))
                return hx::make<hx::Array>();
            return sys::FileSystem::readDirectory(orEmpty(folder));
        },
        hx::arg("folder"));
}

} // namespace kavrolua
