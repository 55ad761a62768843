#pragma once
// A dialogue portrait from its portrait file: per expression a talking form (played while a
// line is typed) and an idle form (once it is shown), each with its own drawing offset.
#include "flixel/FlxSprite.hpp"
#include "hx/Anon.hpp"
#include "hx/Map.hpp"

namespace cutscenes {

// How portrait and dialogue records are read: a value that is no string reads as "", and an
// element of a list that is missing or no number as 0.
hx::String recordText(const hx::Dynamic& value);
double recordNumber(const hx::Dynamic& list, int i);

class DialogueCharacter : public flixel::FlxSprite {
    HX_CLASS(DialogueCharacter, flixel::FlxSprite)
    // A portrait file that cannot be read or parsed counts as missing: the default one is
    // read instead, and when even that fails the record is empty (no image, no expressions).
    explicit DialogueCharacter(double x = 0, double y = 0, hx::String character = nullptr);

    static hx::String IDLE_SUFFIX;
    static hx::String DEFAULT_CHARACTER;
    static double DEFAULT_SCALE;

    hx::Ref<hx::Anon> jsonFile;
    // Expression name to its entry of the file's animations.
    hx::Ref<hx::StringMap> dialogueAnimations;
    double startingPos = 0;
    bool isGhost = false;
    hx::String curCharacter = "bf";

    void reloadCharacterJson(hx::String character);
    void reloadAnimations();
    void playAnim(hx::String animName = nullptr, bool playIdle = false);
    bool animationIsLoop();

    // The file's side ("left", "center", "right"), or null.
    hx::String side() const;
    // Element i of the file's position shift, 0 when it is missing.
    double positionAt(int i) const;
    // The name of entry `index` of the file's expression list; null when there is no such record.
    hx::String expressionName(int index) const;
    // Drawn at 0.7 × the file's scale of its frame width; a size of 0 or less keeps the sheet's.
    void fitToScale();
    // Keeps the expression in step with a typed line: the talking form restarts whenever it
    // ends while letters appear; once the text is complete the idle form takes over when the
    // talking one has ended, or at once with `idleAtOnce`.
    void keepTalking(bool textFinished, bool idleAtOnce = false);
};

} // namespace cutscenes
