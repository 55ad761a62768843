#pragma once
// Asset keys to paths, across the current mod, the global mods, the mods root and the built-in
// tree; the image and sound caches those paths key; and the loaders built on both. Keys that
// would leave the content trees (a ".." segment, an absolute path) resolve to nothing: the
// builders give "" and the loaders null; so do keys holding NUL or other control characters.
// A mod file whose path leads out of its mod's folder (through a link) counts as missing.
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

    // Whether the key stays inside a content tree: no ".." segment, not absolute, no NUL or
    // other control character.
    static bool isSafeKey(std::string_view key);
    // Whether the file or folder at `path`, links followed, lies inside `tree` (a mod's folder,
    // "mods/" + name, or "mods" for the mods root) or inside "assets/"; false when it is not
    // there. A mod folder may itself be a link, but what is reached through it may not lead
    // elsewhere: every mod file the look-ups hand out passes this. Answers are remembered
    // with the look-ups below.
    static bool staysInTree(const hx::String& path, const hx::String& tree);

    // ---- path rules
    static hx::String getPath(const hx::String& file, const hx::String& type = "TEXT",
                              const hx::String& parentFolder = {}, bool modsAllowed = false);
    static hx::String getLibraryPath(const hx::String& file, const hx::String& library = "shared");
    static hx::String getLibraryPathForce(const hx::String& file, const hx::String& library, hx::String level = {});
    static hx::String getSharedPath(const hx::String& file = "");
    static void setCurrentLevel(const hx::String& name);
    // Look-ups remember, per screen, which mod files image requests found absent, where each
    // image request resolved and which mod files stay in their trees; this forgets it all. It
    // also happens by itself when the screen, the current mod or the global mods change.
    static void forgetMissingModFiles();
    // The game itself wrote or deleted `path` (the file writers' hook, from any thread): a
    // path in the content trees, the mod list or any absolute path makes the look-ups forget
    // before their next answer.
    static void contentChanged(const hx::String& path);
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
