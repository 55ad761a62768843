#pragma once
// The built-in asset store: files under the working folder, named by id. An id is a path
// ("assets/shared/images/x.png") or a library-prefixed one ("songs:assets/songs/x/Inst.ogg");
// the prefix names a registered library and the rest is the path. Ids of a library that is
// not registered, and files outside the working folder (links followed), are never found.
#include "hx/String.hpp"
#include "lime/utils/AssetCache.hpp"

#include <optional>
#include <string>

namespace lime {

class Assets {
public:
    // The file an id names, or nothing when its library is not registered or the file lies
    // outside the working folder.
    static std::optional<std::string> pathOf(const hx::String& id);
    // True when the id names a file; with a type ("TEXT", "IMAGE", "SOUND", "MUSIC", "FONT",
    // "BINARY") the file's extension must also be of that kind.
    static bool exists(const hx::String& id, const hx::String& type = hx::String());
    // The file when exists(id, type), else nothing: one look-up for a caller that loads it next.
    static std::optional<std::string> fileOf(const hx::String& id, const hx::String& type = hx::String());
    // The file's text; a missing asset throws "[file_contents," + its path + "]".
    static hx::String getText(const hx::String& id);

    // Whether the library is registered (at start-up, or by loadLibrary).
    static bool hasLibrary(const hx::String& name);
    // Registers a library from its manifest, "manifest/<name>.json": a JSON object whose
    // "assets" list names its files, found under its "rootPath" text when it has one. A
    // registered library needs nothing. Failures throw their texts:
    //   no manifest                  "Missing library: " + name
    //   the manifest does not read   There is no asset library with an ID of "<name>"
    //   it is not JSON               Cannot parse asset manifest for library "<name>"
    //   it describes no library      Cannot open library "<name>"
    static void loadLibrary(const hx::String& name);

    static hx::Ref<AssetCache> cache;
};

} // namespace lime
