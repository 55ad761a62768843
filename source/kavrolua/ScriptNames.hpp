#pragma once
// Names scripts pass that become part of a path (a mod, a dialogue file, a video, a song, a
// shader) must name one entry of a content folder, never a way out of it.
#include <string_view>

namespace kavrolua {

class ScriptNames {
public:
    // Not empty, and no "/", "\", ":", NUL or "..".
    static bool isPlain(std::string_view name);
};

} // namespace kavrolua
