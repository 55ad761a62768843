/*
 * Keeps the mod list file in step with the folders under "mods/" and derives from it the current
 * mod, the global mods and a layered file lookup. parseList refreshes the file unless
 * updatedOnState says that is done, then sorts the names into enabled and disabled; pushGlobalMods
 * and loadTopMod build on its result. directoriesWithFile reads globalMods and currentModDirectory
 * as they stand, so those two must be filled before such mods take part in a lookup.
 */
#include "backend/Mods.hpp"

#include "backend/CoolUtil.hpp"
#include "backend/Paths.hpp"
#include "hx/Bind.hpp"
#include "hx/Exception.hpp"
#include "hx/Json.hpp"
#include "hx/StringTools.hpp"
#include "hx/Sys.hpp"
#include "sys/FileSystem.hpp"
#include "sys/GameFolder.hpp"
#include "sys/io/File.hpp"

#include <algorithm>

namespace backend {

// Empty means no current mod; directoriesWithFile then skips that layer, because an empty name
// fails isValidFolderName.
hx::String Mods::currentModDirectory = "";
// Entries must be lower case: ignored() lowers the folder's name, not the entry, so "Songs" is
// matched by "songs".
std::vector<hx::String> Mods::ignoreModFolders = {
    "characters", "custom_events", "custom_notetypes", "data",  "songs", "music",   "sounds",      "shaders",
    "videos",     "images",        "stages",           "weeks", "fonts", "scripts", "achievements"};
std::vector<hx::String> Mods::globalMods;
bool Mods::updatedOnState = false;

namespace {

constexpr const char* LIST_FILE = "modsList.txt";

bool contains(const std::vector<hx::String>& list, const hx::String& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

bool isModFolder(const hx::String& name) {
    const hx::String path = hx::String("mods/") + name;
    return sys::FileSystem::exists(path) && sys::FileSystem::isDirectory(path);
}

bool ignored(const hx::String& name) {
    return contains(Mods::ignoreModFolders, name.toLowerCase());
}

void traceError(const hx::Exception& e) {
    hx::Sys::println(hx::String("Mods: ") + hx::String(e.what()));
}

// A pack's runsGlobally: the boolean true or a number whose whole part is not zero.
bool runsGlobally(const hx::Ref<hx::Anon>& pack) {
    // A fraction is cut off: 1.5 counts as on, 0.5 as off. Text such as "true" is neither a
    // boolean nor a number and gives false.
    const hx::Dynamic flag = pack->get("runsGlobally");
    if (flag.isBool()) return flag.asBool();
    if (flag.isNumber()) return flag.asInt() != 0;
    return false;
}

} // namespace

bool Mods::isValidFolderName(const hx::String& name) {
    // The test works on bytes. Those from 0x80 up pass, so names with UTF-8 letters are accepted.
    std::string_view n = name.view();
    // Refusing a leading dot covers "." and ".." too, and refusing both kinds of slash keeps
    // "mods/" + name exactly one level down. Dots further in, as in "a..b", are allowed.
    if (n.empty() || n.front() == '.' || n.find_first_of("/\\") != std::string_view::npos) return false;
    // A NUL would cut the path where it meets the C library ("mods/" itself for a leading one).
    return std::none_of(n.begin(), n.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

std::vector<hx::String> Mods::getModDirectories() {
    std::vector<hx::String> list;
    if (!sys::FileSystem::exists("mods/")) return list;
    const hx::Ref<hx::Array> entries = sys::FileSystem::readDirectory("mods/");
    for (const hx::Dynamic& entry : entries->items) {
        const hx::String name = entry.asString();
        // The name is checked before it becomes part of a path, and the directory test drops loose
        // files lying in "mods/".
        if (isValidFolderName(name) && sys::FileSystem::isDirectory(hx::String("mods/") + name) && !ignored(name) &&
            !contains(list, name))
            list.push_back(name);
    }
    return list;
}

std::vector<hx::String> Mods::directoriesWithFile(const hx::String& path, const hx::String& fileToFind, bool mods) {
    std::vector<hx::String> found;
    // An unsafe file name gives an empty result before a single path is built from it.
    if (!Paths::isSafeKey(fileToFind.view())) return found;
    // The base folder is the caller's (the built-in tree); what a mod layer holds must stay
    // inside that layer's own folder (or assets/), links followed.
    auto consider = [&](const hx::String& candidate, const hx::String& tree) {
        // A path is kept once, at its first place. With global mods a and b and current mod a, a's
        // file stays in its global place, before b's, and is not added again at the end.
        if (sys::FileSystem::exists(candidate) &&
            (tree.isNull() ? sys::GameFolder::holds(candidate.view()) : Paths::staysInTree(candidate, tree)) &&
            !contains(found, candidate))
            found.push_back(candidate);
    };
    consider(path + fileToFind, {});
    if (mods) {
        for (const hx::String& mod : globalMods)
            if (isValidFolderName(mod))
                consider(hx::String("mods/") + mod + "/" + fileToFind, hx::String("mods/") + mod);
    }
    consider(hx::String("mods/") + fileToFind, "mods");
    if (isValidFolderName(currentModDirectory))
        consider(hx::String("mods/") + currentModDirectory + "/" + fileToFind,
                 hx::String("mods/") + currentModDirectory);
    return found;
}

std::vector<hx::String> Mods::mergeAllTextsNamed(const hx::String& path, hx::String defaultDirectory,
                                                 bool allowDuplicates) {
    if (defaultDirectory.isNull()) defaultDirectory = "assets/shared/";
    defaultDirectory = hx::StringTools::trim(defaultDirectory);
    // The directory is brought into one form before it is joined with the path: "data" becomes
    // "data/" and then "assets/data/".
    if (!hx::StringTools::endsWith(defaultDirectory, "/")) defaultDirectory = defaultDirectory + "/";
    if (!hx::StringTools::startsWith(defaultDirectory, "assets/"))
        defaultDirectory = hx::String("assets/") + defaultDirectory;

    std::vector<hx::String> candidates = directoriesWithFile(defaultDirectory, path);
    const hx::String builtIn = defaultDirectory + path;
    auto at = std::find(candidates.begin(), candidates.end(), builtIn);
    // Moves the built-in file to the front and leaves the order of the others as it was. The merge
    // below therefore takes its lines first.
    if (at != candidates.end()) std::rotate(candidates.begin(), at, at + 1);

    std::vector<hx::String> merged;
    for (const hx::String& file : candidates) {
        for (const hx::String& line : CoolUtil::coolTextFile(file)) {
            // Without allowDuplicates the first appearance of a line fixes its place: files
            // holding "x, y" and "y, z" merge to "x, y, z".
            if (!line.empty() && (allowDuplicates || !contains(merged, line))) merged.push_back(line);
        }
    }
    return merged;
}

hx::Ref<hx::Anon> Mods::getPack(hx::String folder) {
    // Null and empty differ here: null stands for the current mod, while an empty name reads the
    // pack.json lying directly in "mods/".
    if (folder.isNull()) folder = currentModDirectory;
    if (!folder.empty() && !isValidFolderName(folder)) return nullptr;
    const hx::String path = hx::String("mods/") + folder + "/pack.json";
    try {
        if (!sys::FileSystem::isFile(path) ||
            !Paths::staysInTree(path, folder.empty() ? hx::String("mods") : hx::String("mods/") + folder))
            return nullptr;
        const hx::String text = sys::File::getContent(path);
        if (text.empty()) return nullptr;
        const hx::Dynamic parsed = hx::Json::parse(text.view(), true);
        return hx::Ref<hx::Anon>(parsed.as<hx::Anon>());
    } catch (const hx::Exception& e) {
        // A pack that fails to read or parse ends up as null, like a missing one, so
        // pushGlobalMods can go on to the next mod.
        traceError(e);
        return nullptr;
    }
}

ModListState Mods::parseList() {
    // updateModList sets the flag, so later calls on the same screen read the file without
    // scanning the folders again. MusicBeatState::create clears it.
    if (!updatedOnState) updateModList();
    ModListState list;
    try {
        for (const hx::String& line : CoolUtil::coolTextFile(LIST_FILE)) {
            if (hx::StringTools::trim(line).empty()) continue;
            const std::vector<hx::String> parts = line.split("|");
            // A name that cannot be a folder (a NUL or other control character, a separator)
            // is no mod, so it can never become the current one.
            if (!isValidFolderName(parts[0])) continue;
            // Only "1" after the bar enables a mod: "a|1" is on, while "a|0" and a bare "a" are
            // off. Either way the name also goes into all.
            list.all.push_back(parts[0]);
            (parts.size() > 1 && parts[1] == "1" ? list.enabled : list.disabled).push_back(parts[0]);
        }
    } catch (const hx::Exception& e) {
        traceError(e);
    }
    return list;
}

std::vector<hx::String>& Mods::pushGlobalMods() {
    // Starting from empty makes repeated calls rebuild the list instead of adding to it. The order
    // is that of the enabled mods in the file.
    globalMods = {};
    for (const hx::String& mod : parseList().enabled) {
        const hx::Ref<hx::Anon> pack = getPack(mod);
        if (pack && runsGlobally(pack)) globalMods.push_back(mod);
    }
    return globalMods;
}

void Mods::loadTopMod() {
    currentModDirectory = "";
    const ModListState list = parseList();
    // The first enabled line of the file wins; with none enabled the name stays empty.
    if (!list.enabled.empty()) currentModDirectory = list.enabled.front();
    Paths::forgetMissingModFiles();
}

// With folders a, b and c, a stored list of "b|0", "gone|1", "a|1" becomes "b|0", "a|1", "c|1":
// the lost folder is dropped, the others keep order and flag, and c is added switched on.
void Mods::updateModList() {
    std::vector<std::pair<hx::String, bool>> entries;
    std::vector<hx::String> taken;
    auto take = [&](const hx::String& name, bool on) {
        entries.emplace_back(name, on);
        taken.push_back(name);
    };
    // Null until the file has been read. That tells a missing file from an empty one, so the list
    // is created even when there are no mods and the new text is empty.
    hx::String stored;
    try {
        if (sys::FileSystem::exists(LIST_FILE)) stored = sys::File::getContent(LIST_FILE);
        for (const hx::String& line : CoolUtil::listFromString(stored.isNull() ? hx::String("") : stored)) {
            const std::vector<hx::String> parts = line.split("|");
            const hx::String& name = parts[0];
            // The trim only detects blank names. The name itself is kept untrimmed, since it has
            // to match the folder on disk.
            if (hx::StringTools::trim(name).empty() || !isValidFolderName(name) || !isModFolder(name) ||
                contains(taken, name))
                continue;
            take(name, parts.size() > 1 && parts[1] == "1");
        }
    } catch (const hx::Exception& e) {
        traceError(e);
    }
    for (const hx::String& name : getModDirectories()) {
        if (!hx::StringTools::trim(name).empty() && isModFolder(name) && !ignored(name) && !contains(taken, name))
            take(name, true);
    }

    std::string text;
    for (const auto& [name, on] : entries) {
        // The line break goes before every entry but the first, so the text has no trailing one. A
        // stored list that ends in a line break therefore counts as changed and is rewritten.
        if (!text.empty()) text += '\n';
        (text += name.str()) += on ? "|1" : "|0";
    }
    // An unchanged list is not written again (most screens change nothing); a read-only
    // install keeps its old list and the game still starts.
    try {
        if (stored.isNull() || stored.view() != text) sys::File::saveContent(LIST_FILE, hx::String(std::move(text)));
    } catch (const hx::Exception& e) {
        hx::Sys::println(hx::String("Mods: could not write modsList.txt: ") + hx::String(e.what()));
    }
    // Set even when the write failed, so the folders are not scanned again by each parseList on
    // this screen.
    updatedOnState = true;
    // Folders may have come or gone with the refresh.
    Paths::forgetMissingModFiles();
}

namespace {

hx::Ref<hx::Anon> listRecord(const ModListState& list) {
    auto record = hx::make<hx::Anon>();
    record->set("enabled", hx::Array::of(list.enabled));
    record->set("disabled", hx::Array::of(list.disabled));
    record->set("all", hx::Array::of(list.all));
    return record;
}

} // namespace

// The lambdas around getGlobalMods and pushGlobalMods have no declared return type, so they return
// a copy of the vector; changing that result leaves globalMods as it was.
HX_REGISTER {
    hx::bind<Mods>("backend.Mods")
        .staticVar("currentModDirectory", &Mods::currentModDirectory)
        .staticVar("ignoreModFolders", &Mods::ignoreModFolders)
        .staticVar("globalMods", &Mods::globalMods)
        .staticVar("updatedOnState", &Mods::updatedOnState)
        .staticMethod("getGlobalMods", [] { return Mods::getGlobalMods(); })
        .staticMethod("getModDirectories", &Mods::getModDirectories)
        .staticMethod("directoriesWithFile", &Mods::directoriesWithFile, hx::arg("path"), hx::arg("fileToFind"),
                      hx::arg("mods") = true)
        .staticMethod("mergeAllTextsNamed", &Mods::mergeAllTextsNamed, hx::arg("path"),
                      hx::arg("defaultDirectory") = nullptr, hx::arg("allowDuplicates") = false)
        .staticMethod("getPack", &Mods::getPack, hx::arg("folder") = nullptr)
        .staticMethod("parseList", [] { return listRecord(Mods::parseList()); })
        .staticMethod("pushGlobalMods", [] { return Mods::pushGlobalMods(); })
        .staticMethod("loadTopMod", &Mods::loadTopMod)
        .staticMethod("updateModList", &Mods::updateModList);
}

} // namespace backend
