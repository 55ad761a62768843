#pragma once
// A dialogue portrait from its portrait file: per expression a talking form (played while a
// line is typed) and an idle form (once it is shown), each with its own drawing offset.
#include "flixel/FlxSprite.hpp"
#include "hx/Anon.hpp"
#include "hx/Map.hpp"

namespace cutscenes {

class DialogueCharacter : public flixel::FlxSprite {
    HX_CLASS(DialogueCharacter, flixel::FlxSprite)
    // Raises the read or parse error of the portrait file (the default one's included).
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
};

} // namespace cutscenes
