#pragma once
// The built-in asset store: files under the working folder, named by id. An id is a path
// ("assets/shared/images/x.png") or a library-prefixed one ("songs:assets/songs/x/Inst.ogg");
// the prefix names a registered library and the rest is the path. Ids of a library that is
// not registered are never found.
#include "hx/String.hpp"

#include <optional>
#include <string>

namespace lime {

class Assets {
public:
    // The file an id names, or nothing when its library is not registered.
    static std::optional<std::string> pathOf(const hx::String& id);
    // True when the id names a file; with a type ("TEXT", "IMAGE", "SOUND", "MUSIC", "FONT",
    // "BINARY") the file's extension must also be of that kind.
    static bool exists(const hx::String& id, const hx::String& type = hx::String());
    // The file's text; a missing asset throws "[file_contents," + its path + "]".
    static hx::String getText(const hx::String& id);
};

} // namespace lime
