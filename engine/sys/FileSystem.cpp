/*
 * Wraps POSIX file calls for scripts. The yes-or-no queries go through statOf() and answer false
 * on any error; changes pass the path through nativePath(), throw through fail() and, on success,
 * call changed() to tell the listener. An empty path differs by method: exists(), isDirectory()
 * and isFile() say false, while readDirectory(), absolutePath() and fullPath() take it as the
 * working folder.
 */
#include "sys/FileSystem.hpp"

#include "hx/Bind.hpp"
#include "hx/Exception.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {

namespace {

// Reads errno, so call it right after the failing call; code that fails by its own check sets
// errno first.
[[noreturn]] void fail(std::string_view what, const hx::String& path) {
    std::string text(what);
    text += path.view();
    text += ": ";
    text += std::strerror(errno);
    hx::throwValue(hx::String(std::move(text)));
}

// stat() follows links, so a link to a folder counts as a folder and a dangling link as missing.
bool statOf(const hx::String& path, struct stat& st) {
    return !path.empty() && !FileSystem::holdsNul(path) && ::stat(path.c_str(), &st) == 0;
}

} // namespace

void (*FileSystem::changeListener)(const hx::String& path) = nullptr;

const char* FileSystem::nativePath(const hx::String& path, std::string_view what) {
    if (!holdsNul(path)) return path.c_str();
    std::string text(what);
    // Shown with the NUL spelled out: a log line must not be cut either.
    for (char c : path.view())
        c == '\0' ? text += "\\0" : text += c;
    text += ": the path holds a NUL byte";
    hx::throwValue(hx::String(std::move(text)));
}

bool FileSystem::exists(const hx::String& path) {
    struct stat st;
    return statOf(path, st);
}

bool FileSystem::isDirectory(const hx::String& path) {
    struct stat st;
    return statOf(path, st) && S_ISDIR(st.st_mode);
}

// Whatever is there and not a folder counts, a device or pipe included.
bool FileSystem::isFile(const hx::String& path) {
    return !path.empty() && exists(path) && !isDirectory(path);
}

hx::Ref<hx::Array> FileSystem::readDirectory(const hx::String& path) {
    DIR* dir = ::opendir(path.empty() ? "." : nativePath(path, "Cannot read the folder "));
    if (!dir) fail("Cannot read the folder ", path);
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(dir)) {
        std::string_view n = e->d_name;
        if (n != "." && n != "..") names.emplace_back(n);
    }
    ::closedir(dir);
    // Sorted by bytes, so "B" comes before "a".
    std::sort(names.begin(), names.end());
    return hx::Array::of(names);
}

void FileSystem::createDirectory(const hx::String& path) {
    // Called for its throw alone: mkdir() below would cut a part at a NUL byte.
    nativePath(path, "Cannot create the folder ");
    const std::string& p = path.str();
    // Each prefix ending before a separator, then the whole path.
    for (size_t at = p.find('/', 1);; at = p.find('/', at + 1)) {
        // For "a/b/c" the parts are "a", "a/b" and "a/b/c". The search starts at 1, so a leading
        // "/" makes no empty part.
        std::string part = p.substr(0, at);
        if (!part.empty() && ::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST)
            fail("Cannot create the folder ", path);
        // Must stop here: npos + 1 wraps to 0 and the search would start over.
        if (at == std::string::npos) break;
    }
    // mkdir() also reports EEXIST when a plain file has the name, so the end result is checked. An
    // empty path fails here too.
    if (!isDirectory(path)) {
        errno = ENOTDIR;
        fail("Cannot create the folder ", path);
    }
    changed(path);
}

void FileSystem::deleteFile(const hx::String& path) {
    struct stat st;
    // unlink() on a folder reports different errors across systems; this check gives the same one
    // on each.
    if (statOf(path, st) && S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        fail("Cannot delete the file ", path);
    }
    if (::unlink(nativePath(path, "Cannot delete the file ")) != 0) fail("Cannot delete the file ", path);
    changed(path);
}

void FileSystem::deleteDirectory(const hx::String& path) {
    if (::rmdir(nativePath(path, "Cannot delete the folder ")) != 0) fail("Cannot delete the folder ", path);
    changed(path);
}

hx::String FileSystem::absolutePath(const hx::String& path) {
    if (path.view().starts_with('/')) return path;
    char cwd[PATH_MAX];
    if (!::getcwd(cwd, sizeof cwd)) return path;
    std::string out = cwd;
    if (!path.empty()) {
        // A working folder of "/" already ends in the separator. ".." parts are kept: "../x" in
        // "/game" gives "/game/../x".
        if (out.back() != '/') out += '/';
        out += path.view();
    }
    return hx::String(std::move(out));
}

hx::String FileSystem::fullPath(const hx::String& path) {
    if (holdsNul(path)) return hx::String();
    // realpath() with a null buffer allocates the answer, which must be freed once it is copied.
    char* resolved = ::realpath(path.empty() ? "." : path.c_str(), nullptr);
    if (!resolved) return hx::String();
    hx::String out(resolved);
    std::free(resolved);
    return out;
}

HX_REGISTER {
    hx::bind<FileSystem>("sys.FileSystem")
        .staticMethod("exists", &FileSystem::exists, hx::arg("path"))
        .staticMethod("isDirectory", &FileSystem::isDirectory, hx::arg("path"))
        .staticMethod("readDirectory", &FileSystem::readDirectory, hx::arg("path"))
        .staticMethod("createDirectory", &FileSystem::createDirectory, hx::arg("path"))
        .staticMethod("deleteFile", &FileSystem::deleteFile, hx::arg("path"))
        .staticMethod("deleteDirectory", &FileSystem::deleteDirectory, hx::arg("path"))
        .staticMethod("absolutePath", &FileSystem::absolutePath, hx::arg("relPath"))
        .staticMethod("fullPath", &FileSystem::fullPath, hx::arg("relPath"));
}

} // namespace sys
