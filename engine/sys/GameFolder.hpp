#pragma once
// The game's folder as the edge of what scripts and mods may reach: the working folder, the
// built-in tree (assets/, whose links are the install's own) and the mods folder and each mod
// folder in it wherever they lead, since a modder's working copy may be linked in. A relative
// path is taken from the working folder. Links are followed for the part of a path that is on
// disk (the parent of a file still to be made, say), so any other link that leads out counts
// as outside while one that stays in keeps working; the rest must not climb out.
#include <string>
#include <string_view>

namespace sys {

class GameFolder {
public:
    // Whether the path lies inside the game's folder; never for one holding a NUL.
    static bool holds(std::string_view path);
    // holds(), with a line on standard error naming `who` and the path when it does not.
    static bool admits(std::string_view path, std::string_view who);

    // The absolute path with the links of its on-disk part resolved and the rest normalised;
    // empty for a path holding a NUL.
    static std::string resolved(std::string_view path);
    // Whether the resolved path `path` is the resolved folder `folder` or lies under it.
    static bool within(std::string_view path, std::string_view folder);

    // A loader of one path, for binding by name: it loads only what the game's folder holds
    // and gives nothing (with that line) otherwise.
    template <auto Load> static auto confining(const char* who) {
        return [who](const std::string& path) { return admits(path, who) ? Load(path) : decltype(Load(path))(); };
    }
};

} // namespace sys
