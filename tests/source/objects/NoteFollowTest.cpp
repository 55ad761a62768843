// Notes following their receptor up and down scroll, and sustain pieces cut at the receptor's
// centre line, checked on the drawn picture.
#include "NoteFixture.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Conductor.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/math/FlxRect.hpp"
#include "hx/Exception.hpp"
#include "hx/Reflect.hpp"
#include "objects/StrumNote.hpp"
#include "shaders/RGBPalette.hpp"
#include "states/PlayState.hpp"

using backend::ClientPrefs;
using backend::Conductor;
using note_test::NoteScene;
using objects::Note;
using objects::StrumNote;
using sprite_tests::near;

namespace {

// Colours are written as alpha, red, green, blue. Black is what a pixel reads where the piece is
// not drawn.
constexpr uint32_t RED = 0xFFFF0000, BLACK = 0xFF000000;

class NoteFollow : public NoteScene {
protected:
    // Sets the fields that following reads after construction, so the expected values do not
    // depend on where the constructor places the receptor. Direction 90 is the vertical lane.
    hx::Ref<StrumNote> receptor(double x, double y, bool downScroll) {
        auto s = hx::make<StrumNote>(0, 0, 0, 1);
        s->x = x;
        s->y = y;
        s->set_angle(0);
        s->set_alpha(1);
        s->direction = 90;
        s->downScroll = downScroll;
        return s;
    }
};

TEST_F(NoteFollow, NotesTravelAlongTheReceptorsDirection) {
    // Distance is 0.45 px per millisecond times both speeds: 1000 × 0.45 × 1.5 × 2 = 1350. Down
    // scroll flips its sign. The direction splits it between the axes: 90 puts all of it on y, 0
    // all of it on x.
    struct Case {
        const char* name;
        bool downScroll;
        double direction, speed, multSpeed;
        bool copyX;
        double x, y, angle, distance;
    } cases[] = {
        {"up scroll, 1000 ms ahead", false, 90, 1, 1, true, 100, 50 + 450, 0, 450},
        {"down scroll, 1000 ms ahead", true, 90, 1, 1, true, 100, 50 - 450, 0, -450},
        {"faster song and note", false, 90, 1.5, 2, true, 100, 50 + 1350, 0, 1350},
        {"sideways lane", false, 0, 1, 1, true, 100 + 450, 50, 0 - 90 + 10 + 5, 450},
        {"x left to scripts", false, 90, 1, 1, false, -7, 50 + 450, 0, 450},
    };
    Conductor::songPosition = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = receptor(100, 50, c.downScroll);
        s->direction = c.direction;
        s->set_alpha(0.8);
        // The sideways case also checks that angles add up: direction - 90 + receptor angle +
        // offsetAngle, here 0 - 90 + 10 + 5 = -75.
        if (c.direction == 0) s->set_angle(10);
        auto note = hx::make<Note>(1000, 0);
        note->multSpeed = c.multSpeed;
        note->offsetAngle = c.direction == 0 ? 5 : 0;
        note->copyX = c.copyX;
        // A starting value that following would overwrite. It survives only in the case with copyX
        // off.
        note->x = -7;
        note->followStrumNote(s.get(), 0, c.speed);
        EXPECT_NEAR(note->x, c.x, 1e-6);
        EXPECT_NEAR(note->y, c.y, 1e-6);
        EXPECT_NEAR(note->angle, c.angle, 1e-9);
        EXPECT_NEAR(note->alpha, 0.8, 1e-9);
        EXPECT_NEAR(note->distance, c.distance, 1e-6);
    }
}

// In down scroll a piece is shifted up by its drawn height less half of swagWidth, which places
// its lower end on the receptor's centre line. The pixel style moves it up by a further 6 × 9.5 =
// 57.
TEST_F(NoteFollow, DownScrollPiecesHangFromTheirReceptor) {
    struct Case {
        bool pixel;
        double correction;
    };
    for (const Case c : {Case{false, 0}, Case{true, 6 * 9.5}}) {
        SCOPED_TRACE(c.pixel);
        states::PlayState::stageUI = c.pixel ? "pixel" : "normal";
        auto piece = chain(0, 1, 1).back();
        piece->correctionOffset = 3;
        // With the clock at the piece's own time the distance is zero, leaving just the offsets in
        // y.
        Conductor::songPosition = piece->strumTime;
        piece->followStrumNote(receptor(0, 300, true).get(), 0);
        EXPECT_NEAR(piece->y, 300 + 3 - c.correction - (piece->frameHeight * piece->scale->y - Note::swagWidth / 2),
                    1e-6);
    }
}

// A player piece is cut once it was hit itself, or once the note before it was hit and its own
// window is not open. An opponent piece needs no hit, but ignoring it turns the cut off.
TEST_F(NoteFollow, OnlyHeldOrOpponentPiecesAreClipped) {
    struct Case {
        const char* name;
        bool sustain, mustPress, ignoreNote, wasGoodHit, prevHit, canBeHit;
        bool clipped;
    } cases[] = {
        {"head note", false, false, false, false, false, false, false},
        {"player piece not held", true, true, false, false, false, false, false},
        {"player piece held", true, true, false, true, false, false, true},
        {"player piece after a held one, outside its window", true, true, false, false, true, false, true},
        {"player piece after a held one, inside its window", true, true, false, false, true, true, false},
        {"opponent piece", true, false, false, false, false, false, true},
        {"ignored opponent piece", true, false, true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // For the head note, front and back are the same object, so prevHit is written over its
        // own wasGoodHit; both are false in that case.
        auto notes = chain(1000, 0, c.sustain ? 1 : 0);
        Note& n = *notes.back();
        n.mustPress = c.mustPress;
        n.ignoreNote = c.ignoreNote;
        n.wasGoodHit = c.wasGoodHit;
        n.canBeHit = c.canBeHit;
        notes.front()->wasGoodHit = c.prevHit;
        n.y = 10000; // far below the centre line: a qualifying piece keeps its whole frame
        n.clipToStrumNote(receptor(0, 0, false).get());
        // A piece that does not qualify has no rectangle at all, so this has to stop the test
        // before the rectangle is read.
        ASSERT_EQ(static_cast<bool>(n.clipRect), c.clipped);
        if (c.clipped) {
            EXPECT_DOUBLE_EQ(n.clipRect->y, 0);
            EXPECT_DOUBLE_EQ(n.clipRect->width, note_test::HOLD_FRAME_W);
            EXPECT_DOUBLE_EQ(n.clipRect->height, note_test::HOLD_FRAME_H);
        }
    }
}

// Null is passed as the receptor. The second call hands over just the first argument, since
// clipToStrumNote takes the receptor alone.
TEST_F(NoteFollow, ScriptCallsWithoutAReceptorThrowInsteadOfCrashing) {
    auto piece = chain(0, 0, 1).back();
    const hx::Dynamic self(piece);
    const hx::Dynamic args[] = {hx::Dynamic(), 0};
    EXPECT_THROW(hx::callMember(self, "followStrumNote", args), hx::Exception);
    EXPECT_THROW(hx::callMember(self, "clipToStrumNote", hx::Args(args, 1)), hx::Exception);
}

TEST_F(NoteFollow, AClipSetByNameKeepsItsFractions) {
    auto piece = chain(0, 0, 1).back();
    // Goes through the by-name setter that scripts use, which must not round to whole pixels.
    hx::Reflect::setProperty(hx::Dynamic(piece), "clipRect", hx::make<flixel::FlxRect>(0.25, 1.5, 10.75, 20.5));
    ASSERT_TRUE(piece->clipRect);
    EXPECT_DOUBLE_EQ(piece->clipRect->y, 1.5);
    EXPECT_DOUBLE_EQ(piece->clipRect->width, 10.75);
}

// A held red piece, 14 × 40 on screen at x 40, drawn plainly so its pixels read as they are.
class HeldPiece : public NoteFollow {
protected:
    // Meets the conditions for clipping as a player piece that was hit. Full alpha and a disabled
    // palette keep the drawn red exact, so the pixel checks can compare against it.
    hx::Ref<Note> heldPiece() {
        auto notes = chain(1000, 0, 1);
        // The member holds the head for the whole test, because the piece was built on it as its
        // previous note.
        head = notes[0];
        auto piece = notes[1];
        piece->mustPress = true;
        piece->wasGoodHit = true;
        piece->multAlpha = 1;
        piece->rgbShader->set_enabled(false);
        return piece;
    }
    // Column 47 is the middle of the piece, which spans 40 to 54, so side edges do not affect the
    // reading.
    uint32_t at(int y) { return pixel(47, y); }
    hx::Ref<Note> head;
};

TEST_F(HeldPiece, UpScrollCutsWhatPassedTheCentreLine) {
    auto piece = heldPiece();
    auto s = receptor(40, 0, false);                 // centre line at 56
    Conductor::songPosition = piece->strumTime - 99; // 44.55 px below the receptor
    piece->followStrumNote(s.get(), 0);
    ASSERT_NEAR(piece->y, 44.55, 1e-6);
    // Drawn once before the cut: red at 50 here shows that the black found later comes from the
    // clip and not from a misplaced piece.
    drawFrame({piece.get()});
    EXPECT_TRUE(near(at(50), RED));

    piece->clipToStrumNote(s.get());
    // The piece spans 44.55 to 84.55 and the line is at 56, so 11.45 px are removed from its top
    // and 28.55 remain. Rows 50 and 54 lie in the cut part, 58 and 82 in the rest, and 88 is past
    // the end.
    EXPECT_NEAR(piece->clipRect->y, 56 - 44.55, 1e-9) << "fractions are kept";
    EXPECT_NEAR(piece->clipRect->height, 40 - (56 - 44.55), 1e-9);
    drawFrame({piece.get()});
    EXPECT_TRUE(near(at(50), BLACK));
    EXPECT_TRUE(near(at(54), BLACK));
    EXPECT_TRUE(near(at(58), RED));
    EXPECT_TRUE(near(at(82), RED));
    EXPECT_TRUE(near(at(88), BLACK));

    // The same rectangle is narrowed on later frames.
    const auto rect = piece->clipRect;
    Conductor::songPosition += 10;
    piece->followStrumNote(s.get(), 0);
    piece->clipToStrumNote(s.get());
    EXPECT_EQ(piece->clipRect, rect);
}

TEST_F(HeldPiece, DownScrollCutsBelowTheCentreLine) {
    // Has to be set before the piece is built, as the flip checked below is already in place
    // without any later update.
    ClientPrefs::data->downScroll = true;
    auto piece = heldPiece();
    ASSERT_TRUE(piece->flipY);
    auto s = receptor(40, 20, true); // centre line at 76
    Conductor::songPosition = piece->strumTime + 50;
    piece->followStrumNote(s.get(), 0);
    // 50 ms past its time moves the piece 22.5 px down: 20 + 22.5 - (40 - 56) = 58.5.
    ASSERT_NEAR(piece->y, 58.5, 1e-6);
    drawFrame({piece.get()});
    EXPECT_TRUE(near(at(85), RED));

    piece->clipToStrumNote(s.get());
    // Of the 40 px, 76 - 58.5 = 17.5 lie above the line and stay visible. The picture is flipped,
    // so that part is the end of the frame, and the rectangle begins at 22.5 instead of 0.
    EXPECT_NEAR(piece->clipRect->y, 40 - 17.5, 1e-9);
    drawFrame({piece.get()});
    EXPECT_TRUE(near(at(62), RED));
    EXPECT_TRUE(near(at(73), RED));
    EXPECT_TRUE(near(at(79), BLACK));
    EXPECT_TRUE(near(at(95), BLACK));
}

} // namespace
