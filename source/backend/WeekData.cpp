/*
 * Reads week files from the mods root, the built-in tree and the enabled mods, and keeps those the
 * game mode shows in a shared registry. reloadWeekFiles empties the registry and fills it in two
 * passes, first the built-in week list, then whatever each folder lists or holds. Both passes go
 * through readWeek and keep, which report a bad file and carry on. weeksLoaded and weeksList
 * change together, and PlayState's storyWeek is an index into the list, so it is meaningful only
 * against the latest reload.
 */
#include "backend/WeekData.hpp"

#include "backend/CoolUtil.hpp"
#include "backend/Mods.hpp"
#include "backend/Paths.hpp"
#include "hx/Bind.hpp"
#include "hx/Exception.hpp"
#include "hx/Json.hpp"
#include "hx/StringTools.hpp"
#include "hx/Sys.hpp"
#include "states/PlayState.hpp"
#include "sys/FileSystem.hpp"
#include "sys/GameFolder.hpp"
#include "sys/io/File.hpp"

namespace backend {

// The map answers lookups by id, the list gives the order. keep adds to both, so an id added to
// only one would break getCurrentWeek or the duplicate check.
hx::Ref<hx::StringMap> WeekData::weeksLoaded = hx::make<hx::StringMap>();
std::vector<hx::String> WeekData::weeksList;

namespace {

// The mods root and the built-in tree come before the switched-on mods.
constexpr int NON_MOD_FOLDERS = 2;

hx::Ref<hx::Array> arrayOf(const hx::Dynamic& v) {
    return hx::Ref<hx::Array>(hx::Convert<hx::Ref<hx::Array>>::from(v));
}

// One bad file must not hide the other weeks: it is reported and passed over.
hx::Ref<hx::Anon> readWeek(const hx::String& path) {
    try {
        return WeekData::getWeekFile(path);
    } catch (const hx::Exception& e) {
        hx::Sys::println(hx::String("Could not load week file ") + path + ": " + hx::String(e.what()));
        return nullptr;
    }
}

// One song entry: name, opponent character and an RGB colour, in that order.
hx::Ref<hx::Array> row(const char* song) {
    return hx::make<hx::Array>(std::vector<hx::Dynamic>{song, "dad", hx::Array::of(std::vector<int>{146, 113, 253})});
}

} // namespace

WeekData::WeekData(const hx::Ref<hx::Anon>& weekFile, const hx::String& fileName) {
    if (weekFile) {
        // Walks the file's own keys, so a key that is absent leaves the field's default and an
        // unknown key is ignored. A conversion that throws leaves the constructor, which is why
        // keep builds the week inside a try.
        weekFile->fields.forEach([&](const std::string& key, const hx::Dynamic& v) {
            if (key == "folder")
                folder = hx::Convert<hx::String>::from(v);
            else if (key == "songs")
                songs = arrayOf(v);
            else if (key == "weekCharacters")
                weekCharacters = arrayOf(v);
            else if (key == "weekBackground")
                weekBackground = hx::Convert<hx::String>::from(v);
            else if (key == "weekBefore")
                weekBefore = hx::Convert<hx::String>::from(v);
            else if (key == "storyName")
                storyName = hx::Convert<hx::String>::from(v);
            else if (key == "weekName")
                weekName = hx::Convert<hx::String>::from(v);
            else if (key == "freeplayColor")
                freeplayColor = arrayOf(v);
            else if (key == "startUnlocked")
                startUnlocked = hx::Convert<bool>::from(v);
            else if (key == "hiddenUntilUnlocked")
                hiddenUntilUnlocked = hx::Convert<bool>::from(v);
            else if (key == "hideStoryMode")
                hideStoryMode = hx::Convert<bool>::from(v);
            else if (key == "hideFreeplay")
                hideFreeplay = hx::Convert<bool>::from(v);
            else if (key == "difficulties")
                difficulties = hx::Convert<hx::String>::from(v);
        });
    }
    // Set last and outside the null check, so a week built without a file still has its id.
    this->fileName = fileName;
}

// A template for a new week; its lists are created on each call and can be edited freely.
hx::Ref<hx::Anon> WeekData::createWeekFile() {
    return hx::make<hx::Anon>(std::initializer_list<std::pair<std::string, hx::Dynamic>>{
        {"songs", hx::make<hx::Array>(std::vector<hx::Dynamic>{row("gorblefake"), row("dotted-line"), row("oneshot")})},
        {"weekCharacters", hx::Array::of(std::vector<hx::String>{"dad", "bf", "gf"})},
        {"weekBackground", "stage"},
        {"weekBefore", "week1"},
        {"storyName", "Your New Week"},
        {"weekName", "Custom Week"},
        {"freeplayColor", hx::Array::of(std::vector<int>{146, 113, 253})},
        {"startUnlocked", true},
        {"hiddenUntilUnlocked", false},
        {"hideStoryMode", false},
        {"hideFreeplay", false},
        {"difficulties", ""}});
}

hx::Ref<hx::Anon> WeekData::getWeekFile(const hx::String& path) {
    // The order counts: the folder check runs only for a path that exists and is not a directory.
    if (!sys::FileSystem::exists(path) || sys::FileSystem::isDirectory(path) ||
        !sys::GameFolder::admits(path.view(), "WeekData.getWeekFile"))
        return nullptr;
    const hx::String text = sys::File::getContent(path);
    if (text.empty()) return nullptr;
    const hx::Dynamic parsed = hx::Json::parse(text.view(), true);
    // JSON whose top level is not an object gives null, which the loaders skip without a message.
    return hx::Ref<hx::Anon>(parsed.as<hx::Anon>());
}

void WeekData::keep(const hx::Ref<hx::Anon>& file, const hx::String& id, const hx::String& directory, bool fromMod,
                    bool isStoryMode) {
    hx::Ref<WeekData> week;
    try {
        week = hx::make<WeekData>(file, id);
    } catch (const hx::Exception& e) {
        hx::Sys::println(hx::String("Could not load week ") + id + ": " + hx::String(e.what()));
        return;
    }
    // Cuts "mods/" from the front and the slash from the end: "mods/foo/" has 9 characters, so
    // substring(5, 8) gives "foo". The directory must therefore have that form whenever fromMod is
    // true. This replaces any folder the file named; for other weeks the file's own value stays.
    if (fromMod) week->folder = directory.substring(5, directory.length() - 1);
    // A hidden week is not registered at all, so its id stays free for a copy in a later folder.
    if (isStoryMode ? week->hideStoryMode : week->hideFreeplay) return;
    weeksLoaded->set(id.str(), hx::Dynamic(week));
    weeksList.push_back(id);
}

void WeekData::reloadWeekFiles(bool isStoryMode) {
    weeksList = {};
    // The map is emptied in place, so whoever holds a reference to it sees the new weeks too.
    weeksLoaded->clear();

    // Position carries meaning: indexes 0 and 1 are the two non-mod folders, and everything from
    // NON_MOD_FOLDERS on is treated as a mod. A new fixed folder needs that constant raised.
    std::vector<hx::String> directories = {"mods/", "assets/shared/"};
    for (const hx::String& mod : Mods::parseList().enabled) {
        if (Mods::isValidFolderName(mod)) directories.push_back(hx::String("mods/") + mod + "/");
    }
    // A week file or list reached through a mod folder must stay in it (links followed).
    auto readable = [&](size_t folder, const hx::String& path) {
        const hx::String& directory = directories[folder];
        if (directory == "assets/shared/") return true;
        // The check takes the folder without its closing slash, "mods/foo" for "mods/foo/".
        return Paths::staysInTree(path, directory.substr(0, directory.length() - 1));
    };
    auto weekList = [&](size_t folder, const hx::String& path) {
        return readable(folder, path) ? CoolUtil::coolTextFile(path) : std::vector<hx::String>();
    };

    // First pass: the built-in list sets the order of its weeks, while the file for each may come
    // from any folder. The mods root is tried first, so its copy replaces the built-in week.
    for (const hx::String& id : CoolUtil::coolTextFile("assets/shared/weeks/weekList.txt")) {
        if (id.empty() || !Paths::isSafeKey(id.view())) continue;
        // The search ends once the id is registered, not once a file is found. A copy that is
        // broken or hidden in this mode lets the next folder have its turn.
        for (size_t j = 0; j < directories.size() && !weeksLoaded->exists(id.str()); ++j) {
            const hx::String& directory = directories[j];
            const hx::String path = directory + "weeks/" + id + ".json";
            if (!sys::FileSystem::exists(path) || !readable(j, path)) continue;
            if (auto file = readWeek(path))
                keep(file, id, directory, static_cast<int>(j) >= NON_MOD_FOLDERS, isStoryMode);
        }
    }

    // Second pass: within each folder the weeks in its own weekList.txt come first, in that order,
    // then the remaining .json files. Ids already registered are dropped by addWeek, so finding a
    // week twice does no harm.
    for (size_t i = 0; i < directories.size(); ++i) {
        const hx::String directory = directories[i] + "weeks/";
        if (!sys::FileSystem::exists(directory)) continue;
        for (const hx::String& id : weekList(i, directory + "weekList.txt")) {
            if (id.empty() || !Paths::isSafeKey(id.view())) continue;
            const hx::String path = directory + id + ".json";
            if (sys::FileSystem::exists(path) && readable(i, path))
                addWeek(id, path, directories[i], static_cast<int>(i), NON_MOD_FOLDERS);
        }
        // Declared outside the try so the loop below can use it; a failed listing skips to the
        // next folder.
        hx::Ref<hx::Array> entries;
        try {
            entries = sys::FileSystem::readDirectory(directory);
        } catch (const hx::Exception&) {
            continue; // "weeks" is a file here, not a folder
        }
        for (const hx::Dynamic& entry : entries->items) {
            const hx::String file = entry.asString();
            const hx::String path = directory + file;
            // The id is the file name without its five-character ending: "week1.json" has 10
            // characters, and the first 5 give "week1".
            if (!sys::FileSystem::isDirectory(path) && hx::StringTools::endsWith(file, ".json") && readable(i, path))
                addWeek(file.substr(0, file.length() - 5), path, directories[i], static_cast<int>(i), NON_MOD_FOLDERS);
        }
    }
}

void WeekData::addWeek(const hx::String& weekToCheck, const hx::String& path, const hx::String& directory, int i,
                       int originalLength) {
    // The first week to claim an id keeps it, so an earlier folder wins over a later one.
    if (weeksLoaded->exists(weekToCheck.str())) return;
    // No mode is passed in, so visibility is judged by PlayState's current one. `i` and
    // `originalLength` serve only to tell a mod folder from the others: 2 against 2 is a mod, 1 is
    // not.
    if (auto file = readWeek(path))
        keep(file, weekToCheck, directory, i >= originalLength, states::PlayState::isStoryMode);
}

hx::String WeekData::getWeekFileName() {
    const int index = states::PlayState::storyWeek;
    // After a reload the list may be shorter than the stored index, or empty; the null string
    // returned then is what getCurrentWeek tests for.
    if (index < 0 || index >= static_cast<int>(weeksList.size())) return {};
    return weeksList[index];
}

hx::Ref<WeekData> WeekData::getCurrentWeek() {
    const hx::String id = getWeekFileName();
    if (id.isNull()) return nullptr;
    return hx::Ref<WeekData>(weeksLoaded->get(id.str()).as<WeekData>());
}

void WeekData::setDirectoryFromWeek(const hx::Ref<WeekData>& data) {
    // Cleared first, so a null week or one without a folder ends with no mod selected instead of
    // the previous one.
    Mods::currentModDirectory = "";
    if (data && !data->folder.empty()) Mods::currentModDirectory = data->folder;
}

HX_REGISTER {
    hx::bind<WeekData>("backend.WeekData")
        .constructor<hx::Ref<hx::Anon>, hx::String>(hx::arg("weekFile"), hx::arg("fileName"))
        .var("folder", &WeekData::folder)
        .var("songs", &WeekData::songs)
        .var("weekCharacters", &WeekData::weekCharacters)
        .var("weekBackground", &WeekData::weekBackground)
        .var("weekBefore", &WeekData::weekBefore)
        .var("storyName", &WeekData::storyName)
        .var("weekName", &WeekData::weekName)
        .var("freeplayColor", &WeekData::freeplayColor)
        .var("startUnlocked", &WeekData::startUnlocked)
        .var("hiddenUntilUnlocked", &WeekData::hiddenUntilUnlocked)
        .var("hideStoryMode", &WeekData::hideStoryMode)
        .var("hideFreeplay", &WeekData::hideFreeplay)
        .var("difficulties", &WeekData::difficulties)
        .var("fileName", &WeekData::fileName)
        .staticVar("weeksLoaded", &WeekData::weeksLoaded)
        .staticVar("weeksList", &WeekData::weeksList)
        .staticMethod("createWeekFile", &WeekData::createWeekFile)
        .staticMethod("getWeekFile", &WeekData::getWeekFile, hx::arg("path"))
        .staticMethod("reloadWeekFiles", &WeekData::reloadWeekFiles, hx::arg("isStoryMode") = false)
        .staticMethod("addWeek", &WeekData::addWeek, hx::arg("weekToCheck"), hx::arg("path"), hx::arg("directory"),
                      hx::arg("i"), hx::arg("originalLength"))
        .staticMethod("getWeekFileName", &WeekData::getWeekFileName)
        .staticMethod("getCurrentWeek", &WeekData::getCurrentWeek)
        .staticMethod("setDirectoryFromWeek", &WeekData::setDirectoryFromWeek, hx::arg("data") = nullptr);
}

} // namespace backend
