#pragma once
// The script FileSystem class: queries and changes to files and folders. Relative paths
// are taken from the working folder; doubled separators ("mods//x") mean one. A path holding
// a NUL byte names nothing: queries answer false (or null), changes throw.
#include "hx/Array.hpp"
#include "hx/String.hpp"

namespace sys {

class FileSystem {
public:
    static bool exists(const hx::String& path); // a file or a folder
    static bool isDirectory(const hx::String& path);
    // A file that is there and not a folder; an empty path names none.
    static bool isFile(const hx::String& path);
    // Entry names without "." and "..", sorted by name so every run lists them alike.
    // Throws when the folder cannot be read.
    static hx::Ref<hx::Array> readDirectory(const hx::String& path);
    // Creates the folder and every missing parent; throws when one cannot be made.
    static void createDirectory(const hx::String& path);
    static void deleteFile(const hx::String& path);      // throws on failure
    static void deleteDirectory(const hx::String& path); // an empty folder; throws on failure
    // The path made absolute against the working folder, without resolving links.
    static hx::String absolutePath(const hx::String& path);
    // The canonical path with links resolved; null when it does not exist.
    static hx::String fullPath(const hx::String& path);

    // The path for a C library call. The C library would cut it at a NUL byte and act on
    // another file, so such a path throws "<what><path>: the path holds a NUL byte".
    static const char* nativePath(const hx::String& path, std::string_view what);
    static bool holdsNul(const hx::String& path) { return path.view().find('\0') != std::string_view::npos; }

    // Told the path after the program itself changed a file or folder there (File.saveContent,
    // File.copy, createDirectory, the deletions), so what remembers the disk can forget it.
    // One listener (the asset look-ups); null for none. Not for scripts.
    static void (*changeListener)(const hx::String& path);
    static void changed(const hx::String& path) {
        if (changeListener) changeListener(path);
    }
};

} // namespace sys
