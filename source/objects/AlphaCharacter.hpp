#pragma once
// One letter of a bitmap-font text: a sprite looping the animation of its character out of the
// letter atlas, lifted onto its row's baseline by the letter table.
#include "flixel/FlxSprite.hpp"
#include "objects/AlphabetLetterInfo.hpp"

#include <optional>
#include <string>
#include <unordered_map>

namespace objects {

class Alphabet;

class AlphaCharacter : public flixel::FlxSprite {
    HX_CLASS(AlphaCharacter, flixel::FlxSprite)
    AlphaCharacter();

    // Every supported character, lower-cased, to its entry; an empty entry means the character
    // names its own animation and sits on the baseline.
    static const std::unordered_map<std::string, AlphabetLetterInfo>& allLetters();
    // ASCII and Latin-1 letters (without × and ÷), judged by the first character.
    static bool isTypeAlphabet(const hx::String& c);

    hx::String image;
    hx::String set_image(hx::String name);

    // The owning text; weak, since the text owns its letters.
    hx::Weak<Alphabet> parent;
    double alignOffset = 0;
    std::array<double, 2> letterOffset{0, 0};
    int row = 0;
    double rowWidth = 0;
    hx::String character = "?";
    std::optional<AlphabetLetterInfo> curLetter;

    // A missing bold flag takes the parent's; a missing character only moves and rescales.
    void setupAlphaCharacter(double x, double y, hx::String character = nullptr, std::optional<bool> bold = {});
    void updateHitbox() override;
    void updateLetterOffset();

private:
    void playLetter(const hx::String& name);
    // The missing-animation line is written once per character, not at every hitbox update.
    bool reportedMissing_ = false;
};

} // namespace objects
