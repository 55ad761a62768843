#include "sys/GameFolder.hpp"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace sys {

namespace {

std::string workingFolder() {
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

} // namespace

std::string GameFolder::resolved(std::string_view path) {
    if (path.find('\0') != std::string_view::npos) return {};
    std::string head;
    if (!path.starts_with('/')) head = workingFolder() + '/';
    head += path;
    // The longest leading part that realpath resolves; what follows it is not there (yet).
    // "/" always resolves, so the walk ends.
    std::string tail;
    char real[PATH_MAX];
    while (!::realpath(head.c_str(), real)) {
        const size_t slash = head.find_last_of('/');
        const std::string_view last = std::string_view(head).substr(slash + 1);
        if (!last.empty()) tail = tail.empty() ? std::string(last) : std::string(last) + '/' + tail;
        head.resize(std::max<size_t>(slash, 1));
    }
    if (tail.empty()) return real; // realpath's answer is already canonical
    std::string normal = std::filesystem::path(std::string(real) + '/' + tail).lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/')
        normal.pop_back();
    return normal;
}

bool GameFolder::within(std::string_view path, std::string_view folder) {
    if (path.empty() || folder.empty() || !path.starts_with(folder)) return false;
    return path.size() == folder.size() || folder.back() == '/' || path[folder.size()] == '/';
}

bool GameFolder::holds(std::string_view path) {
    if (path.find('\0') != std::string_view::npos) return false;
    const std::string work = workingFolder();
    const std::string real = resolved(path);
    if (within(real, work)) return true;
    namespace fs = std::filesystem;
    // Else it may lie in a content tree that leads elsewhere: the tree the path names as written.
    const fs::path named = (fs::path(work) / path).lexically_normal().lexically_relative(work);
    auto part = named.begin();
    if (part == named.end()) return false;
    // The built-in tree is the install's own: where its links lead is the game's too, as long
    // as nothing climbs back up through one.
    const fs::path given(path);
    if (*part == "assets") return std::find(given.begin(), given.end(), "..") == given.end();
    // A linked mods folder or mod folder may lead elsewhere; nothing reached through it may.
    if (*part != "mods") return false;
    if (within(real, resolved("mods"))) return true;
    return ++part != named.end() && *part != ".." && within(real, resolved("mods/" + part->string()));
}

bool GameFolder::admits(std::string_view path, std::string_view who) {
    if (holds(path)) return true;
    std::string shown;
    // Spelled out, so a log line is not cut at a NUL either.
    for (char c : path)
        c == '\0' ? shown += "\\0" : shown += c;
    std::fprintf(stderr, "%.*s: %s leaves the game's folder\n", static_cast<int>(who.size()), who.data(),
                 shown.c_str());
    return false;
}

} // namespace sys
