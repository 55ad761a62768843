#pragma once
// A dialogue file shown over a song: a white backdrop, one sliding portrait per speaker, a
// speech bubble shaped by the speaker's side and the line's mood, and the line typed letter by
// letter. ACCEPT completes or advances a line; after the last one the box closes and reports.
#include "cutscenes/DialogueCharacter.hpp"
#include "flixel/group/FlxSpriteGroup.hpp"
#include "hx/Anon.hpp"
#include "hx/ArrayOf.hpp"
#include "objects/TypedAlphabet.hpp"

#include <functional>
#include <initializer_list>
#include <utility>

namespace cutscenes {

class DialogueBoxKavro : public flixel::FlxSpriteGroup {
    HX_CLASS(DialogueBoxKavro, flixel::FlxSpriteGroup)
    explicit DialogueBoxKavro(hx::Ref<hx::Anon> dialogueList, hx::String song = nullptr);

    int scrollSpeed = 4000;
    hx::Ref<hx::Anon> dialogueList;
    std::function<void()> finishThing;
    std::function<void()> nextDialogueThing;
    std::function<void()> skipDialogueThing;
    hx::Ref<flixel::FlxSprite> bgFade;
    hx::Ref<flixel::FlxSprite> box;
    hx::ArrayOf<DialogueCharacter> arrayCharacters;
    int currentText = 0;
    double offsetPos = -600;
    hx::Ref<hx::Array> textBoxTypes;
    bool dialogueEnded = false;
    hx::Ref<objects::TypedAlphabet> daText;
    bool ignoreThisFrame = true;
    hx::String closeSound = "dialogueClose";
    double closeVolume = 1;
    int lastCharacter = -1;
    hx::String lastBoxType = "";

    static int DEFAULT_TEXT_X;
    static int DEFAULT_TEXT_Y;
    static double LEFT_CHAR_X;
    static double RIGHT_CHAR_X;
    static double DEFAULT_CHAR_Y;
    static int LONG_TEXT_ADD;

    // A dialogue file under assets/ or mods/ (a file, else a packaged asset), strict JSON.
    static hx::Ref<hx::Anon> parseDialogue(const hx::String& path);
    // The speech bubble at its place and size with these {name, prefix} forms, showing
    // "normal"; every form but an opening ("…Open") loops.
    static hx::Ref<flixel::FlxSprite> makeBubble(std::initializer_list<std::pair<const char*, const char*>> forms);
    static void updateBoxOffsets(flixel::FlxSprite& box);
    // Where a portrait of this width rests for its side, before its position shift.
    static double placeX(const hx::String& side, double width);
    // The speaker's talking frame rate for a line's letter delay.
    static double talkingRate(double speed);

    void spawnCharacters();
    void startNextDialog();
    void update(double elapsed) override;

private:
    void updateTalking(double elapsed);
    void updateClosing(double elapsed);
    void startClosing();
    void dropMember(hx::Ref<flixel::FlxSprite>& sprite);
    hx::Ref<hx::Array> lines() const;
    DialogueCharacter* speaker() const;
    // The bubble's loop (prefix + mood) whose loop or opening it shows, or null.
    hx::String bubbleForm() const;
};

} // namespace cutscenes
