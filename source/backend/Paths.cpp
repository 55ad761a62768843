#include "backend/Paths.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Mods.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxState.hpp"
#include "flixel/graphics/FlxGraphic.hpp"
#include "flixel/graphics/frames/FlxAtlasFrames.hpp"
#include "flixel/math/FlxRandom.hpp"
#include "flixel/system/frontEnds/BitmapFrontEnd.hpp"
#include "flxanimate/FlxAnimate.hpp"
#include "hx/Bind.hpp"
#include "hx/Exception.hpp"
#include "hx/Sys.hpp"
#include "lime/app/Application.hpp"
#include "lime/utils/Assets.hpp"
#include "openfl/display/BitmapData.hpp"
#include "openfl/media/Sound.hpp"
#include "openfl/utils/Assets.hpp"
#include "sys/FileSystem.hpp"
#include "sys/GameFolder.hpp"
#include "sys/io/File.hpp"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <unordered_map>
#include <unordered_set>

namespace backend {

hx::String Paths::currentLevel;
Paths::KeyMap<hx::Ref<flixel::FlxGraphic>> Paths::currentTrackedAssets;
Paths::KeyMap<hx::Ref<openfl::Sound>> Paths::currentTrackedSounds;
std::vector<hx::String> Paths::localTrackedAssets;
// The menu music plays across screens, so it is never freed.
std::vector<hx::String> Paths::dumpExclusions = {hx::String("assets/shared/music/freakyMenu.") + Paths::SOUND_EXT};

namespace {

const hx::String SHARED = "assets/shared/";
// Made once: an image cache hit should build no string it can do without.
const hx::String IMAGE = "IMAGE";

bool exists(const hx::String& path) {
    return !path.empty() && sys::FileSystem::exists(path);
}

bool listed(const std::vector<hx::String>& list, const hx::String& key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

bool cacheOnGPU() {
    return ClientPrefs::data && ClientPrefs::data->cacheOnGPU;
}

hx::String joined(std::string_view a, const hx::String& b, std::string_view c) {
    std::string s;
    s.reserve(a.size() + b.view().size() + c.size());
    ((s += a) += b.view()) += c;
    return hx::String(std::move(s));
}

// Given paths too (an Animate atlas's descriptions) are read only inside the game's folder.
hx::String textOf(const hx::String& path) {
    if (!sys::GameFolder::admits(path.view(), "Paths")) return {};
    try {
        return sys::File::getContent(path);
    } catch (const hx::Exception&) {
        return {};
    }
}

void traceMissingImage(const hx::String& file) {
    hx::Sys::println(hx::String("oh no its returning null NOOOO (") + file + ")");
}

} // namespace

bool Paths::isSafeKey(std::string_view key) {
    if (!key.empty() && (key.front() == '/' || key.front() == '\\')) return false;
    if (key.size() >= 2 && key[1] == ':' && std::isalpha(static_cast<unsigned char>(key[0]))) return false;
    // Walks the segments by hand: this runs on every asset look-up.
    size_t segment = 0;
    for (size_t i = 0; i <= key.size(); ++i) {
        // NUL and the other control characters name no content file; the C library would
        // cut a path at a NUL and find another file.
        if (i < key.size() && (static_cast<unsigned char>(key[i]) < 0x20 || key[i] == 0x7F)) return false;
        if (i < key.size() && key[i] != '/' && key[i] != '\\') continue;
        if (i - segment == 2 && key[segment] == '.' && key[segment + 1] == '.') return false;
        segment = i + 1;
    }
    return true;
}

// ---- path rules

hx::String Paths::getPath(const hx::String& file, const hx::String& type, const hx::String& parentFolder,
                          bool modsAllowed) {
    if (!isSafeKey(file.view()) || !isSafeKey(parentFolder.view())) return "";
    if (modsAllowed) {
        const hx::String customFile = parentFolder.isNull() ? file : parentFolder + "/" + file;
        const hx::String modded = modFolders(customFile);
        if (exists(modded)) return modded;
    }
    if (!parentFolder.isNull()) return getLibraryPath(file, parentFolder);
    if (!currentLevel.isNull() && currentLevel != "shared") {
        hx::String levelPath = joined("week_assets:assets/", currentLevel, "/") + file;
        if (lime::Assets::exists(levelPath, type)) return levelPath;
    }
    return getSharedPath(file);
}

hx::String Paths::getLibraryPath(const hx::String& file, const hx::String& library) {
    return library == "shared" ? getSharedPath(file) : getLibraryPathForce(file, library);
}

hx::String Paths::getLibraryPathForce(const hx::String& file, const hx::String& library, hx::String level) {
    if (level.isNull()) level = library;
    if (!isSafeKey(file.view()) || !isSafeKey(level.view())) return "";
    return library + ":assets/" + level + "/" + file;
}

hx::String Paths::getSharedPath(const hx::String& file) {
    if (!isSafeKey(file.view())) return "";
    return SHARED + (file.isNull() ? hx::String("") : file);
}

void Paths::setCurrentLevel(const hx::String& name) {
    currentLevel = name.toLowerCase();
}

hx::String Paths::mods(const hx::String& key) {
    if (!isSafeKey(key.view())) return "";
    return joined("mods/", key, "");
}

namespace {

bool onDisk(const std::string& path) {
    return sys::FileSystem::exists(hx::String(path));
}

// What look-ups learnt since the disk, the screen or the mods last changed: the mod files
// image look-ups found absent, where each image request resolved, and which mod files stay
// inside their trees. Sprites ask for their images again and again, and a file test per mod
// layer was most of the cost of a hit. Forgotten when the screen changes, when the current
// mod or the global mods differ from what they were (set by code or by name), when the mod
// list is refreshed, and when the game itself writes or deletes a file in the content trees;
// a file some other program adds shows from the next screen on.
class AssetLookups {
public:
    bool exists(const std::string& path) {
        check();
        if (missing_.find(path) != missing_.end()) return false;
        if (onDisk(path)) return true;
        missing_.insert(path);
        return false;
    }
    const std::string* resolved(const std::string& request) {
        check();
        auto it = resolved_.find(request);
        return it == resolved_.end() ? nullptr : &it->second;
    }
    void remember(const std::string& request, const std::string& file) { resolved_.insert_or_assign(request, file); }

    // Whether `file`, links followed, lies in `tree` or in "assets/"; false when it is not there.
    bool staysIn(std::string_view file, std::string_view tree) {
        check();
        key_.assign(tree).append(1, '\0').append(file);
        if (auto it = contained_.find(key_); it != contained_.end()) return it->second;
        const hx::String real = sys::FileSystem::fullPath(hx::String(file));
        const bool answer =
            !real.isNull() && (sys::GameFolder::within(real.view(), realFolder(tree)) ||
                               sys::GameFolder::within(real.view(), realFolder("assets")));
        contained_.emplace(key_, answer);
        return answer;
    }

    void forget() {
        missing_.clear();
        resolved_.clear();
        contained_.clear();
        folders_.clear();
    }
    // From any thread: the game's file writers also run on workers (a save dialog's write).
    void changed() { changed_.store(true, std::memory_order_release); }

private:
    void check() {
        // Cleared in the same step as read, so a write during the forgetting is not lost.
        if (changed_.load(std::memory_order_relaxed) && changed_.exchange(false, std::memory_order_acq_rel)) forget();
        if (flixel::FlxState* now = flixel::FlxG::get_state(); now != screen_.get()) {
            forget();
            screen_ = now;
        }
        // Equal strings are mostly the same string: a pointer compare.
        if (!(Mods::currentModDirectory == current_) || Mods::globalMods != globals_) {
            forget();
            current_ = Mods::currentModDirectory;
            globals_ = Mods::globalMods;
        }
    }
    const std::string& realFolder(std::string_view folder) {
        auto it = folders_.find(folder);
        if (it == folders_.end()) {
            const hx::String real = sys::FileSystem::fullPath(hx::String(folder));
            it = folders_.emplace(std::string(folder), real.str()).first;
        }
        return it->second;
    }

    std::atomic<bool> changed_{false};
    // Weak, so a new state made at a freed state's address still counts as a new screen.
    hx::Weak<flixel::FlxState> screen_;
    hx::String current_ = "";
    std::vector<hx::String> globals_;
    std::string key_;
    std::unordered_set<std::string, hx::TransparentStringHash, std::equal_to<>> missing_;
    std::unordered_map<std::string, std::string, hx::TransparentStringHash, std::equal_to<>> resolved_;
    std::unordered_map<std::string, bool, hx::TransparentStringHash, std::equal_to<>> contained_;
    std::unordered_map<std::string, std::string, hx::TransparentStringHash, std::equal_to<>> folders_;
};

AssetLookups& lookups() {
    static AssetLookups memo;
    return memo;
}

bool imageOnDisk(const std::string& path) {
    return lookups().exists(path);
}

// "mods/<folder>/<key>" when `exists` finds it inside that mod (current mod, then the global
// mods), else "mods/<key>" untested when absent, or "" when it is there but leads out of the
// mods tree; false for a key that would leave the tree. Builds into `out` so a cache look-up
// needs no new string.
bool resolveModFile(std::string& out, std::string_view key, bool (*exists)(const std::string&)) {
    if (!Paths::isSafeKey(key)) return false;
    auto tryMod = [&](const hx::String& folder) {
        if (!Mods::isValidFolderName(folder)) return false;
        out.assign("mods/").append(folder.view()).append("/").append(key);
        return exists(out) && lookups().staysIn(out, std::string_view(out).substr(0, 5 + folder.view().size()));
    };
    if (!Mods::currentModDirectory.empty() && tryMod(Mods::currentModDirectory)) return true;
    for (const hx::String& mod : Mods::globalMods)
        if (tryMod(mod)) return true;
    out.assign("mods/").append(key);
    if (exists(out) && !lookups().staysIn(out, "mods")) out.clear();
    return true;
}

// Whether "mods/<folder>/<key>" ("mods/<key>" for an empty folder) is there and inside the
// folder's own tree.
bool inModLayer(const hx::String& folder, const hx::String& key) {
    std::string path = "mods/";
    if (!folder.empty()) {
        if (!Mods::isValidFolderName(folder)) return false;
        path.append(folder.view());
    }
    const size_t tree = path.size() - (folder.empty() ? 1 : 0);
    path.append("/").append(key.view());
    return onDisk(path) && lookups().staysIn(path, std::string_view(path).substr(0, tree));
}

} // namespace

void Paths::forgetMissingModFiles() {
    lookups().forget();
}

bool Paths::staysInTree(const hx::String& path, const hx::String& tree) {
    return lookups().staysIn(path.view(), tree.view());
}

void Paths::contentChanged(const hx::String& path) {
    std::string_view p = path.view();
    while (p.starts_with("./"))
        p.remove_prefix(2);
    // "mods" covers modsList.txt too. An absolute path may still be a mod folder's own target
    // (a linked working copy), so it counts as well.
    if (p.starts_with('/') || p.starts_with("assets") || p.starts_with("mods")) lookups().changed();
}

hx::String Paths::modFolders(const hx::String& key) {
    std::string file;
    if (!resolveModFile(file, key.view(), onDisk)) return "";
    return hx::String(std::move(file));
}

bool Paths::fileExists(const hx::String& key, const hx::String& type, bool ignoreMods, const hx::String& parentFolder) {
    if (!isSafeKey(key.view())) return false;
    if (!ignoreMods) {
        for (const hx::String& mod : Mods::globalMods)
            if (!mod.empty() && inModLayer(mod, key)) return true;
        // An empty current folder is the mods root, tested once.
        if (inModLayer(Mods::currentModDirectory, key)) return true;
        if (!Mods::currentModDirectory.empty() && inModLayer("", key)) return true;
    }
    return openfl::Assets::exists(getPath(key, type, parentFolder, false));
}

hx::String Paths::formatToSongPath(const hx::String& path) {
    // One pass: the two character sets are disjoint and neither holds "-", so the steps
    // cannot see each other's changes.
    const std::string_view in = path.view();
    std::string s(in.size(), '\0');
    size_t out = 0;
    bool hyphened = false;
    bool dropped = false;
    for (char c : in) {
        switch (c) {
        case ' ':
            c = '-';
            break;
        case '~':
        case '&':
        case '\\':
        case ';':
        case ':':
        case '<':
        case '>':
        case '#':
            if (!hyphened) c = '-';
            hyphened = true;
            break;
        case '.':
        case ',':
        case '\'':
        case '"':
        case '%':
        case '?':
        case '!':
            if (!dropped) {
                dropped = true;
                continue;
            }
            break;
        default:
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        s[out++] = c;
    }
    s.resize(out);
    if (!path.isAscii()) return hx::String(std::move(s)).toLowerCase();
    return hx::String(std::move(s));
}

hx::String Paths::modsFont(const hx::String& key) {
    return modFolders(hx::String("fonts/") + key);
}
hx::String Paths::modsJson(const hx::String& key) {
    return modFolders(joined("data/", key, ".json"));
}
hx::String Paths::modsVideo(const hx::String& key) {
    return modFolders(joined("videos/", key, ".mp4"));
}
hx::String Paths::modsSounds(const hx::String& path, const hx::String& key) {
    return modFolders(path + "/" + key + "." + SOUND_EXT);
}
hx::String Paths::modsImages(const hx::String& key) {
    return modFolders(joined("images/", key, ".png"));
}
hx::String Paths::modsXml(const hx::String& key) {
    return modFolders(joined("images/", key, ".xml"));
}
hx::String Paths::modsTxt(const hx::String& key) {
    return modFolders(joined("images/", key, ".txt"));
}
hx::String Paths::modsImagesJson(const hx::String& key) {
    return modFolders(joined("images/", key, ".json"));
}

hx::String Paths::txt(const hx::String& key, const hx::String& folder) {
    return getPath(joined("data/", key, ".txt"), "TEXT", folder);
}
hx::String Paths::xml(const hx::String& key, const hx::String& folder) {
    return getPath(joined("data/", key, ".xml"), "TEXT", folder);
}
hx::String Paths::json(const hx::String& key, const hx::String& folder) {
    return getPath(joined("data/", key, ".json"), "TEXT", folder);
}
hx::String Paths::lua(const hx::String& key, const hx::String& folder) {
    return getPath(key + ".lua", "TEXT", folder);
}
hx::String Paths::shaderFragment(const hx::String& key, const hx::String& folder) {
    return getPath(joined("shaders/", key, ".frag"), "TEXT", folder);
}
hx::String Paths::shaderVertex(const hx::String& key, const hx::String& folder) {
    return getPath(joined("shaders/", key, ".vert"), "TEXT", folder);
}

hx::String Paths::font(const hx::String& key) {
    if (!isSafeKey(key.view())) return "";
    const hx::String file = modsFont(key);
    if (exists(file)) return file;
    return hx::String("assets/fonts/") + key;
}

hx::String Paths::video(const hx::String& key) {
    if (!isSafeKey(key.view())) return "";
    const hx::String file = modsVideo(key);
    if (exists(file)) return file;
    return joined("assets/videos/", key, ".mp4");
}

// ---- caches

namespace {

// A cache hit hands the graphic out again under its key.
hx::Ref<flixel::FlxGraphic> handOut(const Paths::KeyMap<hx::Ref<flixel::FlxGraphic>>::const_iterator& it) {
    const hx::Ref<flixel::FlxGraphic>& graphic = it->second;
    Paths::localTrackedAssets.push_back(graphic && graphic->key.view() == it->first ? graphic->key
                                                                                    : hx::String(it->first));
    return graphic;
}

} // namespace

hx::Ref<flixel::FlxGraphic> Paths::image(const hx::String& key, const hx::String& parentFolder, bool allowGPU) {
    // Reused buffers: a cache hit makes no new string. Main thread only.
    static std::string request;
    static std::string imageKey;
    static std::string modFile;
    // Everything the resolution depends on besides the disk.
    request.assign(Mods::currentModDirectory.view())
        .append(1, '\0')
        .append(key.view())
        .append(1, '\0')
        .append(parentFolder.view())
        .append(1, '\0')
        .append(currentLevel.view());
    if (const std::string* file = lookups().resolved(request)) {
        if (auto cached = currentTrackedAssets.find(*file); cached != currentTrackedAssets.end())
            return handOut(cached);
    }

    imageKey.assign("images/").append(key.view()).append(".png");
    if (!resolveModFile(modFile, imageKey, imageOnDisk)) {
        traceMissingImage(hx::String(imageKey));
        return nullptr;
    }
    auto found = [](const Paths::KeyMap<hx::Ref<flixel::FlxGraphic>>::const_iterator& it) {
        lookups().remember(request, it->first);
        return handOut(it);
    };
    if (auto cached = currentTrackedAssets.find(modFile); cached != currentTrackedAssets.end()) return found(cached);

    hx::String file;
    hx::Ref<openfl::BitmapData> bitmap;
    if (imageOnDisk(modFile)) {
        file = hx::String(modFile);
        bitmap = openfl::BitmapData::fromFile(file.str());
    } else {
        file = getPath(hx::String(imageKey), IMAGE, parentFolder);
        if (auto cached = currentTrackedAssets.find(file.view()); cached != currentTrackedAssets.end())
            return found(cached);
        if (openfl::Assets::exists(file, "IMAGE")) bitmap = openfl::Assets::getBitmapData(file);
    }
    if (bitmap) {
        if (auto graphic = cacheBitmap(file, bitmap, allowGPU)) {
            lookups().remember(request, file.str());
            return graphic;
        }
    }
    traceMissingImage(file);
    return nullptr;
}

hx::Ref<flixel::FlxGraphic> Paths::cacheBitmap(const hx::String& file, hx::Ref<openfl::BitmapData> bitmap,
                                               bool allowGPU) {
    if (!bitmap) {
        if (!sys::GameFolder::admits(file.view(), "Paths.cacheBitmap")) return nullptr;
        if (sys::FileSystem::isFile(file))
            bitmap = openfl::BitmapData::fromFile(file.str());
        else if (openfl::Assets::exists(file, "IMAGE"))
            bitmap = openfl::Assets::getBitmapData(file);
        if (!bitmap) return nullptr;
    }
    localTrackedAssets.push_back(file);
    if (allowGPU && cacheOnGPU()) {
        // With a GL context the picture moves into a texture of its own and the decoded
        // bitmap goes; without one its pixels go at the first draw's upload.
        if (lime::Application::current() && bitmap->get_readable()) {
            const unsigned texture = bitmap->createRectangleTexture();
            hx::Ref<openfl::BitmapData> onCard = openfl::BitmapData::fromTexture(
                texture, bitmap->get_width(), bitmap->get_height(), bitmap->get_transparent());
            bitmap->dispose();
            bitmap = std::move(onCard);
        } else {
            bitmap->disposeImage();
        }
    }
    hx::Ref<flixel::FlxGraphic> graphic = flixel::FlxGraphic::fromBitmapData(bitmap, false, file, true);
    if (!graphic) return nullptr;
    graphic->persist = true;
    graphic->set_destroyOnNoUse(false);
    currentTrackedAssets[file.str()] = graphic;
    return graphic;
}

hx::Ref<openfl::Sound> Paths::returnSound(const hx::String& path, const hx::String& key, const hx::String& library) {
    hx::String modLibPath = library.isNull() ? hx::String("") : library + "/";
    if (!path.isNull()) modLibPath = modLibPath + path;

    // Empty for a key that leaves the trees (the built-in step below refuses it too) or a
    // mods-root copy that leads out of it (the built-in one is still tried).
    const hx::String file = modsSounds(modLibPath, key);
    if (exists(file)) {
        auto it = currentTrackedSounds.find(file.view());
        if (it == currentTrackedSounds.end()) {
            if (auto loaded = openfl::Sound::fromFile(file.str()))
                it = currentTrackedSounds.emplace(file.str(), loaded).first;
        }
        localTrackedAssets.push_back(file);
        return it == currentTrackedSounds.end() ? nullptr : it->second;
    }

    const hx::String lookupKey = path.isNull() ? key : path + "/" + key;
    const hx::String soundFile = lookupKey + "." + SOUND_EXT;
    hx::String gottenPath = getPath(soundFile, "SOUND", library);
    if (gottenPath.empty()) return nullptr;
    const size_t colon = gottenPath.view().find(':');
    if (colon != std::string_view::npos) gottenPath = hx::String(gottenPath.view().substr(colon + 1));

    auto it = currentTrackedSounds.find(gottenPath.view());
    if (it == currentTrackedSounds.end()) {
        hx::String id = getPath(soundFile, "SOUND", library);
        if (path == "songs") id = hx::String("songs:") + id;
        if (openfl::Assets::exists(id, "SOUND")) {
            if (auto loaded = openfl::Assets::getSound(id))
                it = currentTrackedSounds.emplace(gottenPath.str(), loaded).first;
        }
    }
    localTrackedAssets.push_back(gottenPath);
    return it == currentTrackedSounds.end() ? nullptr : it->second;
}

void Paths::excludeAsset(const hx::String& key) {
    if (!listed(dumpExclusions, key)) dumpExclusions.push_back(key);
}

void Paths::clearStoredMemory() {
    flixel::BitmapFrontEnd* bitmaps = flixel::FlxG::bitmap.get();
    if (bitmaps) {
        for (const hx::String& key : bitmaps->keys()) {
            if (!bitmaps->get(key.view()) || currentTrackedAssets.contains(key.view())) continue;
            openfl::Assets::cache->removeBitmapData(key);
            bitmaps->removeByKey(key.view());
        }
    }
    // Dropping a sound from both caches releases its decoded data once no channel plays it.
    for (auto it = currentTrackedSounds.begin(); it != currentTrackedSounds.end();) {
        const hx::String key(it->first);
        if (it->second && !listed(localTrackedAssets, key) && !listed(dumpExclusions, key)) {
            lime::Assets::cache->clear(key);
            openfl::Assets::cache->removeSound(key);
            it = currentTrackedSounds.erase(it);
        } else {
            ++it;
        }
    }
    localTrackedAssets = {};
    openfl::Assets::cache->clear("songs");
}

void Paths::clearUnusedMemory() {
    flixel::BitmapFrontEnd* bitmaps = flixel::FlxG::bitmap.get();
    std::vector<std::string> keys;
    keys.reserve(currentTrackedAssets.size());
    for (const auto& entry : currentTrackedAssets)
        keys.push_back(entry.first);
    for (const std::string& k : keys) {
        const hx::String key(k);
        if (listed(localTrackedAssets, key) || listed(dumpExclusions, key)) continue;
        hx::Ref<flixel::FlxGraphic> graphic = currentTrackedAssets[k];
        if (!graphic) continue;
        if (bitmaps && bitmaps->get(k) == graphic) bitmaps->detach(graphic.get());
        openfl::Assets::cache->removeBitmapData(key);
        currentTrackedAssets.erase(k);
        graphic->persist = false;
        graphic->set_destroyOnNoUse(true);
        graphic->destroy();
    }
    // Memory is reference counted: what was dropped above is already freed, so there is no
    // collection to run.
}

// ---- loaders

hx::Ref<openfl::Sound> Paths::sound(const hx::String& key, const hx::String& library) {
    return returnSound("sounds", key, library);
}

hx::Ref<openfl::Sound> Paths::music(const hx::String& key, const hx::String& library) {
    return returnSound("music", key, library);
}

hx::Ref<openfl::Sound> Paths::soundRandom(const hx::String& key, int min, int max, const hx::String& library) {
    return sound(key + hx::String(std::to_string(flixel::FlxG::random->int_(min, max))), library);
}

hx::Ref<openfl::Sound> Paths::inst(const hx::String& song) {
    return returnSound(nullptr, formatToSongPath(song) + "/Inst", "songs");
}

hx::Ref<openfl::Sound> Paths::voices(const hx::String& song, const hx::String& postfix) {
    hx::String songKey = formatToSongPath(song) + "/Voices";
    if (!postfix.isNull()) songKey = songKey + "-" + postfix;
    return returnSound(nullptr, songKey, "songs");
}

hx::String Paths::getTextFromFile(const hx::String& key, bool ignoreMods) {
    if (!isSafeKey(key.view())) return {};
    if (!ignoreMods) {
        const hx::String file = modFolders(key);
        if (sys::FileSystem::isFile(file)) return textOf(file);
    }
    const hx::String shared = SHARED + key;
    if (sys::FileSystem::isFile(shared)) return textOf(shared);
    if (const auto file = lime::Assets::fileOf(getPath(key, "TEXT"), "TEXT")) return textOf(hx::String(*file));
    return {};
}

namespace {

// The picture of an atlas and the file it was handed out under (the tracked key, which names
// the folder it came from), or null.
struct AtlasPicture {
    hx::Ref<flixel::FlxGraphic> graphic;
    hx::String file;
};

AtlasPicture atlasPicture(const hx::String& key, const hx::String& parentFolder, bool allowGPU) {
    AtlasPicture picture{Paths::image(key, parentFolder, allowGPU), {}};
    // Every hand-out of `image` appends the key it handed the graphic out under.
    if (picture.graphic && !Paths::localTrackedAssets.empty()) picture.file = Paths::localTrackedAssets.back();
    return picture;
}

// The description beside the picture: the same folder and name with `ext` for ".png", so a
// picture and a description never come from different folders. A mod file is handed over as
// its text when it is there and stays in its tree, else as nothing; a built-in one as its id,
// which the reader reads itself. With `tested`, a built-in description that is not there is
// nothing too (and one the asset store does not know, but the disk has, is its text).
hx::Dynamic descriptionBeside(const hx::String& picture, std::string_view ext, bool tested) {
    std::string_view file = picture.view();
    if (!file.ends_with(".png")) return {};
    std::string path(file.substr(0, file.size() - 4));
    path += ext;
    if (file.starts_with("mods/")) {
        // "mods/images/…" is the mods root's; "mods/<mod>/…" the mod's.
        const size_t slash = file.find('/', 5);
        const std::string_view first = file.substr(5, slash == std::string_view::npos ? 0 : slash - 5);
        const hx::String tree(first == "images" ? std::string_view("mods") : file.substr(0, 5 + first.size()));
        const hx::String text(path);
        if (sys::FileSystem::isFile(text) && Paths::staysInTree(text, tree)) return hx::Dynamic(textOf(text));
        return {};
    }
    const hx::String id(std::move(path));
    if (!tested || openfl::Assets::exists(id)) return hx::Dynamic(id);
    if (sys::FileSystem::isFile(id)) return hx::Dynamic(textOf(id));
    return {};
}

} // namespace

hx::Ref<flixel::FlxAtlasFrames> Paths::getSparrowAtlas(const hx::String& key, const hx::String& parentFolder,
                                                       bool allowGPU) {
    const AtlasPicture picture = atlasPicture(key, parentFolder, allowGPU);
    return flixel::FlxAtlasFrames::fromSparrow(picture.graphic, descriptionBeside(picture.file, ".xml", false));
}

hx::Ref<flixel::FlxAtlasFrames> Paths::getPackerAtlas(const hx::String& key, const hx::String& parentFolder,
                                                      bool allowGPU) {
    const AtlasPicture picture = atlasPicture(key, parentFolder, allowGPU);
    return flixel::FlxAtlasFrames::fromSpriteSheetPacker(picture.graphic,
                                                         descriptionBeside(picture.file, ".txt", false));
}

hx::Ref<flixel::FlxAtlasFrames> Paths::getAsepriteAtlas(const hx::String& key, const hx::String& parentFolder,
                                                        bool allowGPU) {
    const AtlasPicture picture = atlasPicture(key, parentFolder, allowGPU);
    return flixel::FlxAtlasFrames::fromTexturePackerJson(picture.graphic,
                                                         descriptionBeside(picture.file, ".json", false));
}

hx::Ref<flixel::FlxAtlasFrames> Paths::getAtlas(const hx::String& key, const hx::String& parentFolder, bool allowGPU) {
    const AtlasPicture picture = atlasPicture(key, parentFolder, allowGPU);
    // The kinds in their order, each looked for beside the picture; the packer text last,
    // handed over untested.
    if (hx::Dynamic desc = descriptionBeside(picture.file, ".xml", true); !desc.isNull())
        return flixel::FlxAtlasFrames::fromSparrow(picture.graphic, desc);
    if (hx::Dynamic desc = descriptionBeside(picture.file, ".json", true); !desc.isNull())
        return flixel::FlxAtlasFrames::fromTexturePackerJson(picture.graphic, desc);
    return flixel::FlxAtlasFrames::fromSpriteSheetPacker(picture.graphic,
                                                         descriptionBeside(picture.file, ".txt", false));
}

void Paths::loadAnimateAtlas(const hx::Ref<flxanimate::FlxAnimate>& spr, const hx::Dynamic& folderOrImg,
                             hx::String spriteJson, hx::String animationJson) {
    if (!spriteJson.isNull()) spriteJson = textOf(spriteJson);
    if (!animationJson.isNull()) animationJson = textOf(animationJson);
    hx::Dynamic image = folderOrImg;
    if (folderOrImg.isString()) {
        const hx::String folder = folderOrImg.asString();
        const hx::String base = folder + "/spritemap";
        bool found = false;
        for (int i = 0; i < 10 && !found; ++i) {
            const hx::String name = i == 0 ? base : base + hx::String(std::to_string(i));
            if (spriteJson.isNull()) {
                const hx::String text = getTextFromFile(joined("images/", name, ".json"));
                if (!text.isNull()) spriteJson = text;
                found = !text.isNull();
            } else {
                found = fileExists(joined("images/", name, ".png"), "IMAGE");
            }
            if (found) image = hx::Dynamic(Paths::image(name));
        }
        if (!found) image = hx::Dynamic(Paths::image(folder));
        if (animationJson.isNull()) animationJson = getTextFromFile(joined("images/", folder, "/Animation.json"));
    }
    if (spr) spr->loadAtlasEx(image, spriteJson, animationJson);
}

namespace {

template <class V> hx::Ref<hx::StringMap> toStringMap(const Paths::KeyMap<V>& map) {
    auto out = hx::make<hx::StringMap>();
    for (const auto& [key, value] : map)
        out->set(key, hx::Dynamic(value));
    return out;
}

template <class T> void fromStringMap(Paths::KeyMap<hx::Ref<T>>& map, const hx::Ref<hx::StringMap>& in) {
    map.clear();
    if (!in) return;
    in->forEach([&](const std::string& key, const hx::Dynamic& value) { map[key] = hx::Ref<T>(value.as<T>()); });
}

} // namespace

HX_REGISTER {
    // The game's own writes into the content trees show at once.
    sys::FileSystem::changeListener = &Paths::contentChanged;
    const auto noFolder = hx::arg("parentFolder") = nullptr;
    hx::bind<Paths>("backend.Paths")
        .staticVar("SOUND_EXT", &Paths::SOUND_EXT)
        .staticVar("VIDEO_EXT", &Paths::VIDEO_EXT)
        .staticVar("currentLevel", &Paths::currentLevel)
        .staticProp(
            "currentTrackedAssets", [] { return toStringMap(Paths::currentTrackedAssets); },
            [](const hx::Ref<hx::StringMap>& map) { fromStringMap(Paths::currentTrackedAssets, map); })
        .staticProp(
            "currentTrackedSounds", [] { return toStringMap(Paths::currentTrackedSounds); },
            [](const hx::Ref<hx::StringMap>& map) { fromStringMap(Paths::currentTrackedSounds, map); })
        .staticVar("localTrackedAssets", &Paths::localTrackedAssets)
        .staticVar("dumpExclusions", &Paths::dumpExclusions)
        .staticMethod("getPath", &Paths::getPath, hx::arg("file"), hx::arg("type") = "TEXT", noFolder,
                      hx::arg("modsAllowed") = false)
        .staticMethod("getLibraryPath", &Paths::getLibraryPath, hx::arg("file"), hx::arg("library") = "shared")
        .staticMethod("getLibraryPathForce", &Paths::getLibraryPathForce, hx::arg("file"), hx::arg("library"),
                      hx::arg("level") = nullptr)
        .staticMethod("getSharedPath", &Paths::getSharedPath, hx::arg("file") = "")
        .staticMethod("setCurrentLevel", &Paths::setCurrentLevel, hx::arg("name"))
        .staticMethod("mods", &Paths::mods, hx::arg("key") = "")
        .staticMethod("modFolders", &Paths::modFolders, hx::arg("key"))
        .staticMethod("fileExists", &Paths::fileExists, hx::arg("key"), hx::arg("type"), hx::arg("ignoreMods") = false,
                      noFolder)
        .staticMethod("formatToSongPath", &Paths::formatToSongPath, hx::arg("path"))
        .staticMethod("modsFont", &Paths::modsFont, hx::arg("key"))
        .staticMethod("modsJson", &Paths::modsJson, hx::arg("key"))
        .staticMethod("modsVideo", &Paths::modsVideo, hx::arg("key"))
        .staticMethod("modsSounds", &Paths::modsSounds, hx::arg("path"), hx::arg("key"))
        .staticMethod("modsImages", &Paths::modsImages, hx::arg("key"))
        .staticMethod("modsXml", &Paths::modsXml, hx::arg("key"))
        .staticMethod("modsTxt", &Paths::modsTxt, hx::arg("key"))
        .staticMethod("modsImagesJson", &Paths::modsImagesJson, hx::arg("key"))
        .staticMethod("txt", &Paths::txt, hx::arg("key"), hx::arg("folder") = nullptr)
        .staticMethod("xml", &Paths::xml, hx::arg("key"), hx::arg("folder") = nullptr)
        .staticMethod("json", &Paths::json, hx::arg("key"), hx::arg("folder") = nullptr)
        .staticMethod("lua", &Paths::lua, hx::arg("key"), hx::arg("folder") = nullptr)
        .staticMethod("shaderFragment", &Paths::shaderFragment, hx::arg("key"), hx::arg("folder") = nullptr)
        .staticMethod("shaderVertex", &Paths::shaderVertex, hx::arg("key"), hx::arg("folder") = nullptr)
        .staticMethod("font", &Paths::font, hx::arg("key"))
        .staticMethod("video", &Paths::video, hx::arg("key"))
        .staticMethod("image", &Paths::image, hx::arg("key"), noFolder, hx::arg("allowGPU") = true)
        .staticMethod("cacheBitmap", &Paths::cacheBitmap, hx::arg("file"), hx::arg("bitmap") = nullptr,
                      hx::arg("allowGPU") = true)
        .staticMethod("returnSound", &Paths::returnSound, hx::arg("path"), hx::arg("key"), hx::arg("library") = nullptr)
        .staticMethod("excludeAsset", &Paths::excludeAsset, hx::arg("key"))
        .staticMethod("clearStoredMemory", &Paths::clearStoredMemory)
        .staticMethod("clearUnusedMemory", &Paths::clearUnusedMemory)
        .staticMethod("sound", &Paths::sound, hx::arg("key"), hx::arg("library") = nullptr)
        .staticMethod("music", &Paths::music, hx::arg("key"), hx::arg("library") = nullptr)
        .staticMethod("soundRandom", &Paths::soundRandom, hx::arg("key"), hx::arg("min"), hx::arg("max"),
                      hx::arg("library") = nullptr)
        .staticMethod("inst", &Paths::inst, hx::arg("song"))
        .staticMethod("voices", &Paths::voices, hx::arg("song"), hx::arg("postfix") = nullptr)
        .staticMethod("getTextFromFile", &Paths::getTextFromFile, hx::arg("key"), hx::arg("ignoreMods") = false)
        .staticMethod("getSparrowAtlas", &Paths::getSparrowAtlas, hx::arg("key"), noFolder, hx::arg("allowGPU") = true)
        .staticMethod("getPackerAtlas", &Paths::getPackerAtlas, hx::arg("key"), noFolder, hx::arg("allowGPU") = true)
        .staticMethod("getAsepriteAtlas", &Paths::getAsepriteAtlas, hx::arg("key"), noFolder,
                      hx::arg("allowGPU") = true)
        .staticMethod("getAtlas", &Paths::getAtlas, hx::arg("key"), noFolder, hx::arg("allowGPU") = true)
        .staticMethod("loadAnimateAtlas", &Paths::loadAnimateAtlas, hx::arg("spr"), hx::arg("folderOrImg"),
                      hx::arg("spriteJson") = nullptr, hx::arg("animationJson") = nullptr);
}

} // namespace backend
