// Letters pick their animation from the character and the style, and sit on their baseline.
#include "AlphabetFixture.hpp"

#include "flixel/animation/FlxAnimation.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "hx/Reflect.hpp"
#include "objects/AlphaCharacter.hpp"
#include "objects/Alphabet.hpp"

#include <gtest/gtest.h>

using objects::AlphaCharacter;

namespace {

class AlphaCharacterTest : public objects_test::AlphabetFixture {
protected:
    // Makes a single letter outside any text, at the origin and at full scale, so the offsets
    // below come from the letter alone.
    hx::Ref<AlphaCharacter> letter(const char* character, bool bold = false) {
        auto made = hx::make<AlphaCharacter>();
        made->setupAlphaCharacter(0, 0, character, bold);
        return made;
    }
    // A letter without an animation gives an empty string, so a wrong case fails its comparison
    // instead of dereferencing null.
    static std::string animationOf(const hx::Ref<AlphaCharacter>& l) {
        const auto& current = l->animation->get_curAnim();
        return current ? std::string(current->name.view()) : "";
    }
};

TEST_F(AlphaCharacterTest, TableHasEveryKey) {
    EXPECT_EQ(AlphaCharacter::allLetters().size(), 103u);
    EXPECT_FALSE(AlphaCharacter::allLetters().contains(" "));
    EXPECT_TRUE(AlphaCharacter::allLetters().contains("•"));
}

TEST_F(AlphaCharacterTest, AnimationNames) {
    struct Case {
        const char* character;
        bool bold;
        const char* animation;
    };
    // Letters take uppercase or lowercase, other signs take normal, and bold replaces either. "À"
    // keeps its case in the suffix and uses the small letter in the name. "š" is in the table but
    // is no letter by isTypeAlphabet, hence normal. Whatever the table lacks, the empty string
    // included, falls back to the question mark.
    const Case cases[] = {
        {"A", false, "a uppercase"},        {"a", false, "a lowercase"},        {"A", true, "a bold"},
        {"7", false, "7 normal"},           {"?", false, "question normal"},    {"!", true, "exclamation bold"},
        {"À", false, "à uppercase"},        {"š", false, "š normal"},           {"=", false, "question normal"},
        {"Þ", false, "question normal"},    {"", false, "question normal"},     {",", true, "comma bold"},
        {"❝", false, "start quote normal"}, {"\\", false, "back slash normal"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(animationOf(letter(c.character, c.bold)), c.animation) << c.character;
}

TEST_F(AlphaCharacterTest, ScriptsSeeTheEntryInUse) {
    // An unknown character exposes the question mark's entry, the one really used. A plain "a" has
    // an entry with no data of its own, so scripts see null.
    const hx::Dynamic unknown = hx::Reflect::getProperty(hx::Dynamic(letter("=")), "curLetter");
    EXPECT_EQ(hx::Reflect::field(unknown, "anim").asString(), "question");
    EXPECT_TRUE(hx::Reflect::getProperty(hx::Dynamic(letter("a")), "curLetter").isNull());
}

TEST_F(AlphaCharacterTest, LetterTypeTest) {
    EXPECT_TRUE(AlphaCharacter::isTypeAlphabet("À"));
    EXPECT_TRUE(AlphaCharacter::isTypeAlphabet("z"));
    // The multiplication and division signs lie in the middle of the accented Latin-1 letters, so
    // a plain range check would let them in. "š" lies beyond that range.
    EXPECT_FALSE(AlphaCharacter::isTypeAlphabet("×"));
    EXPECT_FALSE(AlphaCharacter::isTypeAlphabet("÷"));
    EXPECT_FALSE(AlphaCharacter::isTypeAlphabet("š"));
    EXPECT_FALSE(AlphaCharacter::isTypeAlphabet(""));
}

TEST_F(AlphaCharacterTest, TableOffsetsLiftTheLetterOnItsBaseline) {
    // Bottom edge on the baseline: drawn top = y − offset.y = baseline − height − lift.
    auto plain = letter("a");
    // The baseline is 110 for normal letters and 70 for bold ones. A letter 60 high gets an offset
    // of -50, so it is drawn from 50 down to 110.
    EXPECT_DOUBLE_EQ(plain->offset->y, -(110 - plain->height));
    auto comma = letter(",");
    // A negative lift lowers the sign: a comma 30 high gets -6 - 80 = -86 and ends at 116, 6 below
    // the baseline. The apostrophe's 32 raises it instead: at the same height it gets -48 and ends
    // at 78.
    EXPECT_DOUBLE_EQ(comma->offset->y, -6 - (110 - comma->height));
    auto boldComma = letter(",", true);
    EXPECT_DOUBLE_EQ(boldComma->offset->y, -4 - (70 - boldComma->height));
    auto apostrophe = letter("'");
    EXPECT_DOUBLE_EQ(apostrophe->offset->y, 32 - (110 - apostrophe->height));

    // A bold letter without bold offsets keeps [0, 0] and sits on 70.
    auto boldA = letter("a", true);
    EXPECT_EQ(boldA->letterOffset, (std::array<double, 2>{0, 0}));
    EXPECT_DOUBLE_EQ(boldA->offset->y, -(70 - boldA->height));
    EXPECT_EQ(letter("ç", true)->letterOffset[1], -11);
}

TEST_F(AlphaCharacterTest, HalfHeightHalvesBaselineAndOffsets) {
    auto half = hx::make<AlphaCharacter>();
    // Scaled before the setup, because the setup is what works out the offset from the scale.
    half->scale->set(1, 0.5);
    half->setupAlphaCharacter(0, 0, ",", false);
    // The engine's recentring of the half-height frame, then the halved lift and baseline.
    const double centred = -0.5 * (half->height - half->frameHeight);
    EXPECT_DOUBLE_EQ(half->offset->y, centred - 6 * 0.5 - (55 - half->height));
}

TEST_F(AlphaCharacterTest, MissingAnimationIsReportedOnce) {
    // Never set up, so it has no animation to measure. The hitbox is updated twice and the message
    // may appear once, as it would otherwise repeat with every update.
    auto bare = hx::make<AlphaCharacter>();
    const std::string out = assets_test::stdoutOf([&] {
        bare->updateHitbox();
        bare->updateHitbox();
    });
    EXPECT_EQ(out, "Letter without an animation: ?\n");
}

TEST_F(AlphaCharacterTest, AtlasSwitchKeepsTheAnimationAndTheTextScale) {
    // The fixture copies the default letter atlas but not this one, so it must be added to the
    // tree before the switch.
    tree.copy("assets/shared/images/alphabet_playstation.png", "assets/shared/images/alphabet_playstation.png");
    tree.copy("assets/shared/images/alphabet_playstation.xml", "assets/shared/images/alphabet_playstation.xml");
    auto text = hx::make<objects::Alphabet>(0, 0, "[", false);
    text->setScale(0.5);
    const hx::Ref<AlphaCharacter> first = text->letters[0];
    // A leftover value that the switch has to clear, while the scale given by the text has to
    // survive it.
    first->alignOffset = 7;
    first->set_image("alphabet_playstation");
    EXPECT_EQ(animationOf(first), "[ normal");
    EXPECT_EQ(first->scale->x, 0.5);
    EXPECT_EQ(first->alignOffset, 0);
}

} // namespace
