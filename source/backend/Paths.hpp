#pragma once
// Asset keys to paths, across the current mod, the global mods, the mods root and the built-in
// tree; the image and sound caches those paths key; and the loaders built on both. Keys that
// would leave the content trees (a ".." segment, an absolute path) resolve to nothing: the
// builders give "" and the loaders null.
#include "flixel/graphics/FlxGraphic.hpp"
#include "flixel/graphics/frames/FlxAtlasFrames.hpp"
#include "hx/Map.hpp"
#include "hx/String.hpp"
#include "openfl/display/BitmapData.hpp"
#include "openfl/media/Sound.hpp"

#include <string>
#include <unordered_map>
#include <vector>

namespace flxanimate {
class FlxAnimate;
}

namespace backend {

class Paths {
public:
    static constexpr const char* SOUND_EXT = "ogg";
    static constexpr const char* VIDEO_EXT = "mp4";

    template <class V> using KeyMap = std::unordered_map<std::string, V, hx::TransparentStringHash, std::equal_to<>>;

    static hx::String currentLevel;
    static KeyMap<hx::Ref<flixel::FlxGraphic>> currentTrackedAssets;
    static KeyMap<hx::Ref<openfl::Sound>> currentTrackedSounds;
    static std::vector<hx::String> localTrackedAssets;
    static std::vector<hx::String> dumpExclusions;

    // Whether the key stays inside a content tree: no ".." segment, not absolute.
    static bool isSafeKey(std::string_view key);

    // ---- path rules
    static hx::String getPath(const hx::String& file, const hx::String& type = "TEXT",
                              const hx::String& parentFolder = {}, bool modsAllowed = false);
    static hx::String getLibraryPath(const hx::String& file, const hx::String& library = "shared");
    static hx::String getLibraryPathForce(const hx::String& file, const hx::String& library, hx::String level = {});
    static hx::String getSharedPath(const hx::String& file = "");
    static void setCurrentLevel(const hx::String& name);
    // Image look-ups remember, per screen, which mod files they found absent; this forgets it
    // (the mod list was refreshed or the current mod changed).
    static void forgetMissingModFiles();
    static hx::String mods(const hx::String& key = "");
    static hx::String modFolders(const hx::String& key);
    static bool fileExists(const hx::String& key, const hx::String& type, bool ignoreMods = false,
                           const hx::String& parentFolder = {});
    static hx::String formatToSongPath(const hx::String& path);

    static hx::String modsFont(const hx::String& key);
    static hx::String modsJson(const hx::String& key);
    static hx::String modsVideo(const hx::String& key);
    static hx::String modsSounds(const hx::String& path, const hx::String& key);
    static hx::String modsImages(const hx::String& key);
    static hx::String modsXml(const hx::String& key);
    static hx::String modsTxt(const hx::String& key);
    static hx::String modsImagesJson(const hx::String& key);
    static hx::String txt(const hx::String& key, const hx::String& folder = {});
    static hx::String xml(const hx::String& key, const hx::String& folder = {});
    static hx::String json(const hx::String& key, const hx::String& folder = {});
    static hx::String lua(const hx::String& key, const hx::String& folder = {});
    static hx::String shaderFragment(const hx::String& key, const hx::String& folder = {});
    static hx::String shaderVertex(const hx::String& key, const hx::String& folder = {});
    static hx::String font(const hx::String& key);
    static hx::String video(const hx::String& key);

    // ---- caches
    static hx::Ref<flixel::FlxGraphic> image(const hx::String& key, const hx::String& parentFolder = {},
                                             bool allowGPU = true);
    static hx::Ref<flixel::FlxGraphic> cacheBitmap(const hx::String& file, hx::Ref<openfl::BitmapData> bitmap = nullptr,
                                                   bool allowGPU = true);
    static hx::Ref<openfl::Sound> returnSound(const hx::String& path, const hx::String& key,
                                              const hx::String& library = {});
    static void excludeAsset(const hx::String& key);
    // At the start of a screen: frees engine graphics Paths did not make and the sounds not
    // handed out since the last call, then starts a new hand-out list.
    static void clearStoredMemory();
    // At the end of a screen: destroys the tracked graphics it did not ask for.
    static void clearUnusedMemory();

    // ---- loaders
    static hx::Ref<openfl::Sound> sound(const hx::String& key, const hx::String& library = {});
    static hx::Ref<openfl::Sound> music(const hx::String& key, const hx::String& library = {});
    static hx::Ref<openfl::Sound> soundRandom(const hx::String& key, int min, int max, const hx::String& library = {});
    static hx::Ref<openfl::Sound> inst(const hx::String& song);
    // A null postfix gives "Voices"; any other, even "", gives "Voices-" + postfix.
    static hx::Ref<openfl::Sound> voices(const hx::String& song, const hx::String& postfix = {});
    static hx::String getTextFromFile(const hx::String& key, bool ignoreMods = false);
    static hx::Ref<flixel::FlxAtlasFrames> getSparrowAtlas(const hx::String& key, const hx::String& parentFolder = {},
                                                           bool allowGPU = true);
    static hx::Ref<flixel::FlxAtlasFrames> getPackerAtlas(const hx::String& key, const hx::String& parentFolder = {},
                                                          bool allowGPU = true);
    static hx::Ref<flixel::FlxAtlasFrames> getAsepriteAtlas(const hx::String& key, const hx::String& parentFolder = {},
                                                            bool allowGPU = true);
    static hx::Ref<flixel::FlxAtlasFrames> getAtlas(const hx::String& key, const hx::String& parentFolder = {},
                                                    bool allowGPU = true);
    // `folderOrImg` is a folder under "images/" (its spritemap, spritemap1 … spritemap9 and
    // Animation.json) or the sheet's graphic; given description paths are read as they are.
    static void loadAnimateAtlas(const hx::Ref<flxanimate::FlxAnimate>& spr, const hx::Dynamic& folderOrImg,
                                 hx::String spriteJson = {}, hx::String animationJson = {});
};

} // namespace backend
