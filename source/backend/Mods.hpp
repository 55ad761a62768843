#pragma once
// Which mods exist, which are switched on, which one is current and which count as global.
// A mod is a folder directly under "mods/"; the player's choice lives in "modsList.txt".
#include "hx/Anon.hpp"
#include "hx/String.hpp"

#include <vector>

namespace backend {

// The mod list as read: folder names in file order.
struct ModListState {
    std::vector<hx::String> enabled;
    std::vector<hx::String> disabled;
    std::vector<hx::String> all;
};

class Mods {
public:
    static hx::String currentModDirectory;
    static std::vector<hx::String> ignoreModFolders;
    static std::vector<hx::String> globalMods;
    // Set once "modsList.txt" has been refreshed for the current screen.
    static bool updatedOnState;

    // A mod folder name must be one path component: no separator, no "..", no leading ".".
    static bool isValidFolderName(const hx::String& name);

    static std::vector<hx::String>& getGlobalMods() { return globalMods; }
    static std::vector<hx::String> getModDirectories();
    // Existing paths from the lowest layer to the highest: base, global mods, mods root,
    // current mod.
    static std::vector<hx::String> directoriesWithFile(const hx::String& path, const hx::String& fileToFind,
                                                       bool mods = true);
    static std::vector<hx::String> mergeAllTextsNamed(const hx::String& path, hx::String defaultDirectory = {},
                                                      bool allowDuplicates = false);
    // The folder's "pack.json" (null folder: the current mod), or null.
    static hx::Ref<hx::Anon> getPack(hx::String folder = {});
    static ModListState parseList();
    static std::vector<hx::String>& pushGlobalMods();
    static void loadTopMod();
    // Rewrites "modsList.txt": listed folders that still exist keep their order and flag,
    // new folders are appended switched on.
    static void updateModList();
};

} // namespace backend
