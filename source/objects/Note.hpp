#pragma once
// One scrolling note of a lane, or one piece of a held note: what the play state judges it by,
// what a note type may change, and the sprite drawn with the current note skin.
#include "flixel/FlxSprite.hpp"
#include "flixel/util/LazyRef.hpp"
#include "hx/Array.hpp"
#include "hx/Map.hpp"

#include <vector>

namespace shaders {
class RGBPalette;
class RGBShaderReference;
} // namespace shaders

namespace objects {

class StrumNote;

// A note's splash settings; scripts and note-type files change them by name.
class NoteSplashData : public hx::Object {
    HX_CLASS(NoteSplashData, hx::Object)
    NoteSplashData() = default;

    bool disabled = false;
    hx::String texture;
    bool useGlobalShader = false;
    bool useRGBShader = true;
    bool antialiasing = true;
    // 0xFFFFFFFF (-1 to scripts): keep the note's colour.
    flixel::FlxColor r = 0xFFFFFFFF;
    flixel::FlxColor g = 0xFFFFFFFF;
    flixel::FlxColor b = 0xFFFFFFFF;
    double a = 0.6;
};

class Note : public flixel::FlxSprite {
    HX_CLASS(Note, flixel::FlxSprite)
    // `createdFrom` is any object with a `songSpeed` field (the play state by default).
    Note(double strumTime, int noteData, hx::Ref<Note> prevNote = nullptr, bool sustainNote = false,
         bool inEditor = false, hx::Dynamic createdFrom = nullptr);

    static int SUSTAIN_SIZE;
    static double swagWidth;
    static hx::Ref<hx::Array> colArray;
    static hx::String defaultNoteSkin;
    // One shared palette per lane; a slot stays null until its lane is first asked for.
    static std::vector<hx::Ref<shaders::RGBPalette>> globalRgbShaders;
    static hx::String _lastValidChecked;

    // The colour word of a lane ("purple"...), read modulo the list; "" when the list is empty
    // or the lane is negative.
    static hx::String laneColor(int lane);
    static hx::String getNoteSkinPostfix();
    // The lane's colours from the settings (the pixel ones on pixel stages) on `target`; false,
    // leaving it alone, when the lane has no full entry.
    static bool applyLaneColors(shaders::RGBShaderReference& target, int lane);
    static hx::Ref<shaders::RGBPalette> initializeGlobalRGBShader(int lane);

    // Made on first use: most notes never carry script data or sustain pieces.
    flixel::LazyRef<hx::StringMap, &hx::make<hx::StringMap>> extraData;
    double strumTime = 0;
    int noteData = 0;
    bool mustPress = false;
    bool canBeHit = false;
    bool tooLate = false;
    bool wasGoodHit = false;
    bool missed = false;
    bool ignoreNote = false;
    bool hitByOpponent = false;
    bool noteWasHit = false;
    // Chain links point back without owning: the play state holds every note.
    hx::Weak<Note> prevNote;
    hx::Weak<Note> nextNote;
    bool spawned = false;
    // A head note's sustain pieces.
    flixel::LazyRef<hx::Array, &hx::make<hx::Array>> tail;
    hx::Weak<Note> parent;
    bool blockHit = false;
    double sustainLength = 0;
    bool isSustainNote = false;
    hx::String noteType;
    hx::String eventName = "";
    int eventLength = 0;
    hx::String eventVal1 = "";
    hx::String eventVal2 = "";
    hx::Ref<shaders::RGBShaderReference> rgbShader;
    bool inEditor = false;
    hx::String animSuffix = "";
    bool gfNote = false;
    double earlyHitMult = 1;
    double lateHitMult = 1;
    bool lowPriority = false;
    hx::Ref<NoteSplashData> noteSplashData;
    double offsetX = 0;
    double offsetY = 0;
    double offsetAngle = 0;
    double multAlpha = 1;
    double multSpeed = 1;
    bool copyX = true;
    bool copyY = true;
    bool copyAngle = true;
    bool copyAlpha = true;
    double hitHealth = 0.023;
    double missHealth = 0.0475;
    hx::String rating = "unknown";
    double ratingMod = 0;
    bool ratingDisabled = false;
    hx::String texture;
    bool noAnimation = false;
    bool noMissAnimation = false;
    bool hitCausesMiss = false;
    double distance = 2000;
    bool hitsoundDisabled = false;
    bool hitsoundChartEditor = true;
    hx::String hitsound = "hitsound";
    double _lastNoteOffX = 0;
    double originalHeight = 6;
    double correctionOffset = 0;

    hx::String set_noteType(hx::String value);
    hx::String set_texture(hx::String value);
    double set_multSpeed(double value);

    // Null reads as "".
    void reloadNote(hx::String texture = nullptr, hx::String postfix = nullptr);
    void loadNoteAnims();
    void loadPixelNoteAnims();
    void attemptToAddAnimationByPrefix(hx::String name, hx::String prefix, double framerate = 24, bool doLoop = true);
    void defaultRGB();

    // The hit window, then the opponent's hits and the late fade.
    void update(double elapsed) override;
    // `myCrochet` is accepted for callers and unused.
    // The player's hit window at a song position: canBeHit, and tooLate once it has passed.
    void checkHitWindow(double position);
    void followStrumNote(StrumNote* myStrum, double myCrochet, double songSpeed = 1);
    void clipToStrumNote(StrumNote* myStrum);
    // Keeps fractions: the clip is in frame pixels and applied at draw.
    hx::Ref<flixel::FlxRect> set_clipRect(hx::Ref<flixel::FlxRect> rect) override;
    // Stretches body pieces only; heads and end pieces keep their size.
    void resizeByRatio(double ratio);
    void destroy() override;

private:
    void playAnim(const hx::String& name, bool force = false);

    // The speed factor the body stretch matches; a factor of 0 leaves it alone, so the next
    // non-zero factor rescales from the last real one.
    double stretchSpeed_ = 1;
    // The atlas key the frames came from, so the next note of a chain on the same skin can
    // take them without another look-up.
    hx::String loadedSkin_;
};

} // namespace objects
