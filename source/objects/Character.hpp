#pragma once
// A stage character: a sprite built from its character file that plays named animations,
// dances on the beat and sings. Its animations come from a frame atlas (the sprite's own
// controller) or from an Animate texture atlas played by an owned FlxAnimate drawn in the
// character's place; every query below answers for both.
#include "flixel/FlxSprite.hpp"
#include "hx/Array.hpp"
#include "hx/Map.hpp"
#include "hx/String.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace flxanimate {
class FlxAnimate;
}

namespace objects {

class AnimationRequest;

class Character : public flixel::FlxSprite {
    HX_CLASS(Character, flixel::FlxSprite)
    // A null name builds "bf". The file is read from the current mod folder; one that no mod
    // layer holds is sought in the first enabled mod too unless `fromTopMod` is false (the
    // editors chose the folder). The current mod folder is the same afterwards.
    explicit Character(double x = 0, double y = 0, hx::String character = "bf", bool isPlayer = false,
                       bool fromTopMod = true);
    ~Character() override;

    // Whose file stands in for a character without one.
    static hx::String DEFAULT_CHARACTER;
    // The character that plays timed cues from its song's cue chart, and that chart's name.
    static constexpr const char* CUE_CHARACTER = "speaker";
    static constexpr const char* CUE_CHART = "speaker-cues";

    // Animation name → [x, y] draw offset; its names are also which animations exist.
    hx::Ref<hx::StringMap> animOffsets;
    bool debugMode = false;
    hx::Ref<hx::StringMap> extraData;
    bool isPlayer = false;
    hx::String curCharacter;
    double holdTimer = 0; // seconds
    double heyTimer = 0;  // seconds
    bool specialAnim = false;
    // Chart note entries [time, column, …] of the cue character, by time.
    hx::Ref<hx::Array> animationNotes;
    bool stunned = false;
    double singDuration = 4;
    hx::String idleSuffix = "";
    bool danceIdle = false;
    bool skipDance = false;
    hx::String healthIcon = "face";
    hx::Ref<hx::Array> animationsArray;
    hx::Ref<hx::Array> positionArray;
    hx::Ref<hx::Array> cameraPosition;
    hx::Ref<hx::Array> healthColorArray;
    bool hasMissAnimations = false;
    hx::String vocalsFile = "";
    std::function<void(hx::Ref<AnimationRequest>)> preAnimationCallback;
    hx::String imageFile = "";
    double jsonScale = 1;
    bool noAntialiasing = false;
    bool originalFlipX = false;
    std::optional<bool> editorIsPlayer;
    bool danced = false;
    bool blockIdle = false;
    int danceEveryNumBeats = 2;
    bool settingCharacterUp = true;
    bool isAnimateAtlas = false;
    hx::Ref<flxanimate::FlxAnimate> atlas;
    // The file record last applied, whole, for the character editor to save back what it
    // does not edit.
    hx::Dynamic loadedFile;

    // Applies a parsed character file; again later, it replaces what the last file set up.
    void loadCharacterFile(const hx::Dynamic& json);
    void loadMappedAnims();
    void quickAnimAdd(hx::String name, hx::String anim);
    int sortAnims(const hx::Ref<hx::Array>& a, const hx::Ref<hx::Array>& b) const;
    void addOffset(hx::String name, double x = 0, double y = 0);
    // Adds an animation to whichever player the character uses: the frames at `indices` when
    // there are any, else every frame of the prefix or symbol.
    void addAnimation(hx::String name, hx::String symbol, double fps, bool loop, std::vector<int> indices);

    // The hook may rename, restart or cancel the play; it is asked only once a frame
    // animation has played, so never for a texture-atlas character.
    void playAnim(hx::String AnimName, bool Force = false, bool Reversed = false, int Frame = 0,
                  hx::Dynamic overwriteAnim = false);
    void dance();
    void recalculateDanceIdle();

    void finishAnimation();
    hx::String getAnimationName() const;
    int getAnimationFrame() const;
    // The current frame animation's length, or the atlas animation's; 0 without one.
    int animationLength() const;
    // Shows frame `frame` of the current animation (of the atlas player for an atlas).
    void setAnimationFrame(int frame);
    bool isAnimationFinished() const;
    bool isAnimationNull() const;
    bool get_animPaused() const;
    bool set_animPaused(bool value);

    void copyAtlasValues();
    void destroyAtlas();
    // An image's texture atlas into `player`; one that cannot be read is a warning naming it.
    static void loadAtlas(const hx::Ref<flxanimate::FlxAnimate>& player, const hx::String& image);

    void update(double elapsed) override;
    void draw() override;
    void destroy() override;

private:
    void loadAnimations();
    void playCues();
    void holdSingPose(double elapsed);
    void updateMissAnimations();
    // Whether name + suffix has an offset entry; the key is left in key_, whose buffer is
    // reused so the per-frame checks do not allocate.
    bool hasOffset(std::string_view name, std::string_view suffix = {}) const;
    mutable std::string key_;
};

} // namespace objects
