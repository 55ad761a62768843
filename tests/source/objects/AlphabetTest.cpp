// Bitmap-font text: row layout, pending spaces, wrapping, alignment, rescaling and menu easing.
#include "AlphabetFixture.hpp"

#include "flixel/FlxG.hpp"
#include "hx/Dynamic.hpp"
#include "hx/Reflect.hpp"
#include "objects/Alphabet.hpp"

#include <gtest/gtest.h>

#include <set>

using objects::Alignment;
using objects::Alphabet;

namespace {

// The expected numbers below depend on the glyph sizes the fixture supplies. Where a test needs a
// reference position, it lays out a second, fresh Alphabet and compares against that instead of
// hard-coding letter widths.
class AlphabetTest : public objects_test::AlphabetFixture {};

TEST_F(AlphabetTest, RowsAndLinePositions) {
    auto text = hx::make<Alphabet>(100, 50, "ab\nc", false);
    EXPECT_EQ(text->rows, 2);
    ASSERT_EQ(text->letters.size(), 3u);
    // The break puts c back at the group's own x and one row lower, so both distances are taken
    // from the group position rather than from the screen.
    EXPECT_EQ(text->letters[2]->x - text->x, 0);
    EXPECT_EQ(text->letters[2]->y - text->y, 85);
    EXPECT_EQ(text->letters[2]->row, 1);

    struct Case {
        const char* text;
        int rows;
        size_t letters;
    };
    // Spaces alone open no row, while a trailing break still counts the row after it. Two bare
    // breaks give 2 rows, not 3. The pair backslash and n typed as two characters breaks the line
    // like a real newline, and "=" has no glyph here, so "a=b" yields 2 letters.
    const Case cases[] = {{"", 0, 0},    {"   ", 0, 0},   {"a\n", 2, 1}, {"\n\n", 2, 0},
                          {"\na", 2, 1}, {"a\\nb", 2, 2}, {"a=b", 1, 2}};
    for (const Case& c : cases) {
        // One object is reused for the whole table, so rows and letters must be reset by set_text;
        // a stale count from the previous case would show up here.
        text->set_text(c.text);
        EXPECT_EQ(text->rows, c.rows) << c.text;
        EXPECT_EQ(text->letters.size(), c.letters) << c.text;
    }
    // A dropped character leaves no gap.
    auto joined = hx::make<Alphabet>(0, 0, "ab", false);
    text->set_text("a=b");
    // The text sits at x 100 and the reference at 0, so the group position is subtracted on one
    // side only.
    EXPECT_DOUBLE_EQ(text->letters[1]->x - text->x, joined->letters[1]->x);
}

TEST_F(AlphabetTest, PendingSpacesSurviveALineBreak) {
    auto text = hx::make<Alphabet>(0, 0, "a \nb", false);
    text->set_scaleX(1.5);
    // The same string is set again after the scale change so that the layout itself runs at 1.5
    // instead of rescaling letters already placed.
    text->set_text("a \nb");
    ASSERT_EQ(text->letters.size(), 2u);
    // The space before the break is still pending when b is placed, so b starts one gap in on the
    // new row: 28 * 1.5 = 42.
    EXPECT_DOUBLE_EQ(text->letters[1]->x, 28 * 1.5);
    EXPECT_EQ(text->letters[1]->row, 1);
}

TEST_F(AlphabetTest, UnderscoreIsASpaceOnlyInBold) {
    // In bold the underscore becomes a gap and leaves a and b; in the normal style it is drawn as
    // a third letter.
    EXPECT_EQ(hx::make<Alphabet>(0, 0, "a_b", true)->letters.size(), 2u);
    EXPECT_EQ(hx::make<Alphabet>(0, 0, "a_b", false)->letters.size(), 3u);
}

TEST_F(AlphabetTest, NormalStyleWrapsAtAWordGapPastTheLimit) {
    const std::string word = "abcdefghij";
    std::string sentence;
    for (int i = 0; i < 8; ++i)
        sentence += word + " ";
    // The closing word gives the last gap a letter after it, since a wrap only becomes visible
    // when another letter is placed.
    sentence += "end";
    auto normal = hx::make<Alphabet>(0, 0, sentence, false);
    EXPECT_GT(normal->rows, 1);
    // The first letter of each later row starts at the left edge after a gap past the limit.
    for (size_t i = 1; i < normal->letters.size(); ++i)
        if (normal->letters[i]->row != normal->letters[i - 1]->row) {
            // The group is at x 0, so a zero here also proves that the gap which caused the wrap
            // is not carried onto the new row.
            EXPECT_EQ(normal->letters[i]->x, 0);
            // The limit is 65 % of the screen width. The row's last letter may start before it by
            // its own advance, allowed up to 60 here, plus one gap of 28. With a width of 1280 the
            // limit is 832 and the bound 744.
            EXPECT_GE(normal->letters[i - 1]->x, 0.65 * flixel::FlxG::width - 28 - 60);
        }
    // Bold text of the same length stays on one row, as wrapping belongs to the normal style.
    EXPECT_EQ(hx::make<Alphabet>(0, 0, sentence, true)->rows, 1);
    std::string longWord(60, 'a');
    // Sixty letters without a gap offer no place to wrap, so the row simply runs on.
    EXPECT_EQ(hx::make<Alphabet>(0, 0, longWord, false)->rows, 1);
}

TEST_F(AlphabetTest, AlignmentCentresEachRowByItsOwnWidth) {
    auto text = hx::make<Alphabet>(0, 0, "abcd\nab  ", true);
    // Index 4 is the first letter of the second row, because the line break makes no letter. Its
    // offset is saved while the text is still left-aligned, as the base for the later comparisons.
    const double before = text->letters[4]->offset->x;
    // Surrounding spaces and letter case are ignored when the name is read.
    text->setAlignmentFromString("  CeNtEr ");
    EXPECT_EQ(text->alignment, Alignment::CENTERED);
    for (const auto& letter : text->letters)
        EXPECT_DOUBLE_EQ(letter->alignOffset, letter->rowWidth * 0.5);
    // The two rows must differ in width, or the loop above would also pass with one width shared
    // by the whole text.
    EXPECT_NE(text->letters[0]->rowWidth, text->letters[4]->rowWidth);
    // Trailing spaces add nothing to the row's width.
    auto plain = hx::make<Alphabet>(0, 0, "ab", true);
    EXPECT_DOUBLE_EQ(text->letters[4]->rowWidth, plain->letters[0]->rowWidth);
    // Realigning removes the old shift before adding the new one.
    text->setAlignmentFromString("left");
    EXPECT_DOUBLE_EQ(text->letters[4]->offset->x, before);
    text->setAlignmentFromString("sideways");
    // An unknown name ends up as LEFT and raises no error.
    EXPECT_EQ(text->alignment, Alignment::LEFT);
    text->setAlignmentFromString("right");
    // Right alignment shifts by the full row width, twice the centred shift. Measuring from the
    // saved offset shows that no earlier shift is left in it.
    EXPECT_DOUBLE_EQ(text->letters[4]->offset->x, before + text->letters[4]->rowWidth);
}

TEST_F(AlphabetTest, ScalingMovesLettersTowardTheGroupPosition) {
    auto text = hx::make<Alphabet>(10, 20, "ab\nc", true);
    // Distances are kept relative to the group at (10, 20), since scaling must leave that point
    // fixed.
    const double bx = text->letters[1]->x - 10, cy = text->letters[2]->y - 20;
    text->setScale(0.8);
    EXPECT_EQ(text->scaleX, 0.8);
    EXPECT_EQ(text->scaleY, 0.8);
    EXPECT_DOUBLE_EQ(text->letters[1]->x - 10, bx * 0.8);
    EXPECT_DOUBLE_EQ(text->letters[2]->y - 20, cy * 0.8);
    EXPECT_EQ(text->letters[0]->scale->x, 0.8);

    // The same value again changes nothing.
    const double x1 = text->letters[1]->x;
    text->set_scaleX(0.8);
    EXPECT_EQ(text->letters[1]->x, x1);
    text->set_scaleY(0.4);
    // The factor applies to the unscaled distance: going from 0.8 to 0.4 gives cy * 0.4, not cy *
    // 0.32. The x positions stay as they were, because the axes scale independently.
    EXPECT_DOUBLE_EQ(text->letters[2]->y - 20, cy * 0.4);
    EXPECT_DOUBLE_EQ(text->letters[1]->x, x1);
}

TEST_F(AlphabetTest, PropertiesAssignedByNameRunTheirSetters) {
    auto text = hx::make<Alphabet>(0, 0, "a", true);
    hx::Dynamic self(text);
    hx::Reflect::setProperty(self, "text", hx::Dynamic(hx::String("abc")));
    EXPECT_EQ(text->letters.size(), 3u);
    hx::Reflect::setProperty(self, "scaleX", hx::Dynamic(0.5));
    EXPECT_EQ(text->scale->x, 0.5);
    // The value is read back through reflection and assigned again, so the form a script sees must
    // also be one the setter accepts.
    hx::Reflect::setProperty(self, "alignment", hx::Reflect::field(hx::Dynamic(text), "alignment"));
    EXPECT_EQ(text->alignment, Alignment::LEFT);
}

TEST_F(AlphabetTest, ClearedLettersDoNotPileUp) {
    auto text = hx::make<Alphabet>(0, 0, "", false);
    // Letters are told apart by address. The set owns nothing and the pointers are only compared,
    // never followed.
    std::set<const objects::AlphaCharacter*> made;
    for (int i = 0; i < 200; ++i) {
        text->set_text(i % 2 ? "hello world" : "abc");
        for (const objects::AlphaCharacter* letter : text->letters)
            made.insert(letter);
    }
    // The last pass has i = 199, which is odd, so the text left over is "hello world" with its 10
    // letters.
    EXPECT_EQ(text->letters.size(), 10u);
    EXPECT_EQ(text->get_length(), 10);
    // The letters of one text are reused by the next: no more are ever made than one text needs.
    EXPECT_EQ(made.size(), 10u);
    // A reused letter is placed like a new one.
    auto fresh = hx::make<Alphabet>(0, 0, "hello world", false);
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(text->letters[i]->x, fresh->letters[i]->x);
        EXPECT_EQ(text->letters[i]->offset->y, fresh->letters[i]->offset->y);
    }
}

TEST_F(AlphabetTest, ALongTextHasEveryLetterOnceInTheGroup) {
    // 20,000 letters in rows of 100: long enough that a per-letter search of the group shows.
    std::string row(100, 'a');
    // A different letter in the middle makes a mix-up of columns easier to notice than a row of
    // identical glyphs would.
    row[50] = 'b';
    std::string line;
    for (int i = 0; i < 200; ++i)
        line += row + "\n";
    auto text = hx::make<Alphabet>(10, 20, line, false);
    ASSERT_EQ(text->letters.size(), 20'000u);
    EXPECT_EQ(text->get_length(), 20'000);
    // The 200th break is followed by nothing, yet it still opens row 201.
    EXPECT_EQ(text->rows, 201);
    auto one = hx::make<Alphabet>(10, 20, row, false);
    // The samples take the first letter, the odd glyph, one from the middle and the last. Index
    // 12,345 is row 123, column 45, so it must match the x of letter 45 in the single row and lie
    // 123 row heights lower.
    for (size_t i : {size_t(0), size_t(50), size_t(12'345), size_t(19'999)}) {
        const objects::AlphaCharacter* letter = text->letters[i];
        EXPECT_EQ(text->members()[i], letter);
        EXPECT_EQ(letter->row, static_cast<int>(i / 100));
        EXPECT_DOUBLE_EQ(letter->x, one->letters[i % 100]->x) << i;
        EXPECT_DOUBLE_EQ(letter->y - one->letters[i % 100]->y, letter->row * Alphabet::Y_PER_ROW) << i;
    }
    std::set<const flixel::FlxBasic*> distinct;
    for (const flixel::FlxBasic* member : text->members())
        distinct.insert(member);
    EXPECT_EQ(distinct.size(), 20'000u);

    // A shorter text reuses the first letters and leaves the rest out of the group.
    const objects::AlphaCharacter* first = text->letters[0];
    text->set_text("ab");
    EXPECT_EQ(text->get_length(), 2);
    EXPECT_EQ(text->letters[0], first);
    EXPECT_EQ(text->letters[0]->x, one->letters[0]->x);
}

TEST_F(AlphabetTest, LettersAScriptKilledComeBackFirstInMemberOrder) {
    auto text = hx::make<Alphabet>(0, 0, "abc", false);
    objects::AlphaCharacter* a = text->letters[0];
    objects::AlphaCharacter* c = text->letters[2];
    // Killed and no longer listed as letters: only the group holds them.
    a->kill();
    c->kill();
    // Replacing the array, and calling createLetters directly instead of set_text, bypasses the
    // usual clearing, so the killed letters can only be found through the group.
    text->letters = hx::ArrayOf<objects::AlphaCharacter>();
    text->createLetters("xy");
    ASSERT_EQ(text->letters.size(), 2u);
    // The first free member in group order is taken first, so x reuses a and y reuses c. The
    // letter b was not killed and is passed over.
    EXPECT_EQ(text->letters[0], a);
    EXPECT_EQ(text->letters[1], c);
    EXPECT_TRUE(a->exists);
    EXPECT_EQ(text->get_length(), 3); // b stays a member
    auto fresh = hx::make<Alphabet>(0, 0, "xy", false);
    EXPECT_EQ(text->letters[1]->x, fresh->letters[1]->x);
}

TEST_F(AlphabetTest, GroupPositionAndAlphaReachTheLetters) {
    auto text = hx::make<Alphabet>(0, 0, "", false);
    // Position and alpha are set while there are no letters, so the ones made afterwards have to
    // pick both up when they join.
    text->setPosition(100, 40);
    text->set_alpha(0.5);
    text->set_text("ab");
    EXPECT_EQ(text->letters[0]->x, 100);
    EXPECT_DOUBLE_EQ(text->letters[0]->alpha, 0.5);
}

TEST_F(AlphabetTest, MenuRowsEaseToTheirSlot) {
    auto row = hx::make<Alphabet>(0, 0, "row", true);
    row->isMenuItem = true;
    row->targetY = 2;
    // Ten seconds of frames give the easing time to converge, which is why the checks allow a
    // small tolerance instead of asking for equality.
    for (int i = 0; i < 600; ++i)
        row->update(1.0 / 60);
    EXPECT_NEAR(row->x, 40, 1e-6);
    EXPECT_NEAR(row->y, 312, 1e-6);

    auto snapped = hx::make<Alphabet>(0, 0, "row", true);
    // Until isMenuItem is set, snapping leaves the row where it is.
    snapped->snapToPosition();
    EXPECT_EQ(snapped->y, 0);
    snapped->isMenuItem = true;
    snapped->targetY = 2;
    snapped->changeX = false;
    snapped->snapToPosition();
    // With changeX off the row keeps its x of 0 instead of moving to 40, while y jumps to the slot
    // in one call.
    EXPECT_EQ(snapped->x, 0);
    EXPECT_DOUBLE_EQ(snapped->y, 312);
}

} // namespace
