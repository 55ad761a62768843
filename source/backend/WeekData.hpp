#pragma once
// One loaded week, and the registry of the weeks the last reload found.
#include "hx/Anon.hpp"
#include "hx/Array.hpp"
#include "hx/Class.hpp"
#include "hx/Map.hpp"

#include <vector>

namespace backend {

class WeekData : public hx::Object {
    HX_CLASS(WeekData, hx::Object)
    // Copies every key of the file that names a field; `fileName` is always the week id.
    WeekData(const hx::Ref<hx::Anon>& weekFile, const hx::String& fileName);

    // The mod folder the week came from; empty for the built-in tree and the mods root.
    hx::String folder = "";
    hx::Ref<hx::Array> songs;
    hx::Ref<hx::Array> weekCharacters;
    hx::String weekBackground;
    hx::String weekBefore;
    hx::String storyName;
    hx::String weekName;
    hx::Ref<hx::Array> freeplayColor;
    bool startUnlocked = false;
    bool hiddenUntilUnlocked = false;
    bool hideStoryMode = false;
    bool hideFreeplay = false;
    hx::String difficulties;
    hx::String fileName;

    // Week id → WeekData, and the same ids in load order.
    static hx::Ref<hx::StringMap> weeksLoaded;
    static std::vector<hx::String> weeksList;

    static hx::Ref<hx::Anon> createWeekFile();
    // The parsed file, or null when it is missing or empty; a file that does not parse throws.
    static hx::Ref<hx::Anon> getWeekFile(const hx::String& path);
    static void reloadWeekFiles(bool isStoryMode = false);
    static void addWeek(const hx::String& weekToCheck, const hx::String& path, const hx::String& directory, int i,
                        int originalLength);
    static hx::String getWeekFileName();
    static hx::Ref<WeekData> getCurrentWeek();
    static void setDirectoryFromWeek(const hx::Ref<WeekData>& data = nullptr);

private:
    // Stores the week when the mode shows it, noting the mod folder it came from.
    static void keep(const hx::Ref<hx::Anon>& file, const hx::String& id, const hx::String& directory, bool fromMod,
                     bool isStoryMode);
};

} // namespace backend
