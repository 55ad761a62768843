// Notes built from chart-like arguments: lanes, sides, note types, sustain chains, skins, the hit
// window and speed changes.
#include "NoteFixture.hpp"
#include "PngFixture.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Conductor.hpp"
#include "flixel/animation/FlxAnimation.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/graphics/frames/FlxFramesCollection.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "hx/Exception.hpp"
#include "hx/Reflect.hpp"
#include "openfl/geom/ColorTransform.hpp"
#include "shaders/RGBPalette.hpp"
#include "states/PlayState.hpp"

#include <cmath>
#include <functional>
#include <string>

using backend::ClientPrefs;
using backend::Conductor;
using note_test::NoteScene;
using objects::Note;
using states::PlayState;

namespace {

// Gives "none" when no animation is playing, so a check on a note without one compares a readable
// name and does not follow a null pointer.
hx::String animName(const Note& n) {
    const auto& cur = n.animation->get_curAnim();
    return cur ? cur->name : hx::String("none");
}

class NoteBuild : public NoteScene {};

// x is 42 + 50 plus 112 for each lane, and middle scroll swaps the 42 for -278: lane 2 then starts
// at -278 + 50 + 224 = -4. The note offset of 10 turns time 1000 into 1010, but a note made for
// the editor keeps 1000.
TEST_F(NoteBuild, EachLaneStartsOffScreenWithItsSkinAndSharedPalette) {
    struct Case {
        int lane;
        bool middleScroll;
        bool inEditor;
        double x;
        double strumTime;
        const char* anim;
        uint32_t color;
    } cases[] = {
        {0, false, false, 42 + 50, 1010, "purpleScroll", 0xFFC24B99},
        {1, false, false, 42 + 50 + 112, 1010, "blueScroll", 0xFF00FFFF},
        {2, true, false, -278 + 50 + 224, 1010, "greenScroll", 0xFF12FA05},
        {3, false, true, 42 + 50 + 336, 1000, "redScroll", 0xFFF9393F},
    };
    ClientPrefs::data->noteOffset = 10;
    for (const Case& c : cases) {
        ClientPrefs::data->middleScroll = c.middleScroll;
        auto note = hx::make<Note>(1000, c.lane, nullptr, false, c.inEditor);
        SCOPED_TRACE(c.lane);
        EXPECT_DOUBLE_EQ(note->x, c.x);
        EXPECT_DOUBLE_EQ(note->y, -2000);
        EXPECT_DOUBLE_EQ(note->strumTime, c.strumTime);
        EXPECT_EQ(animName(*note), c.anim);
        // With no previous note given, a note is its own neighbour on both sides, so neither link
        // is null.
        EXPECT_EQ(note->prevNote.get(), note.get());
        EXPECT_EQ(note->nextNote.get(), note.get());
        EXPECT_NEAR(note->scale->x, 0.7, 1e-9);
        ASSERT_TRUE(note->rgbShader);
        // This check and the next compare addresses: a palette of the note's own with equal
        // colours would fail.
        EXPECT_EQ(note->rgbShader->parent, Note::globalRgbShaders.at(static_cast<size_t>(c.lane)));
        EXPECT_EQ(note->shader.get(), note->rgbShader->parent->shader.get());
        EXPECT_EQ(note->rgbShader->r, c.color);
    }
}

// Lane -1 gets no palette and no frames. Setting a type on it must not reach for the missing
// palette: the name "Hurt Note" brings neither its splash texture nor its hitCausesMiss.
TEST_F(NoteBuild, ANegativeLaneIsABareSprite) {
    auto marker = hx::make<Note>(0, -1, nullptr, false, true);
    EXPECT_FALSE(marker->rgbShader);
    EXPECT_FALSE(marker->frames);
    marker->set_noteType("Hurt Note");
    EXPECT_EQ(marker->noteSplashData->texture, "noteSplashes");
    EXPECT_FALSE(marker->hitCausesMiss);
}

TEST_F(NoteBuild, ALaneBeyondTheColoursIsClampedNotIndexedOutside) {
    auto note = hx::make<Note>(0, 5);
    EXPECT_EQ(animName(*note), "none"); // no scroll animation for a lane past the colour words
    note->set_noteType("GF Sing");
    EXPECT_TRUE(note->gfNote);
    // The palette keeps its defaults: there is no colour entry for lane 5.
    EXPECT_EQ(note->rgbShader->r, 0xFFFF0000u);
    // 5 modulo 4 is 1, and blue is the colour word of lane 1.
    EXPECT_EQ(Note::laneColor(5), "blue");
}

TEST_F(NoteBuild, NoteTypesApplyTheirEffectsOnce) {
    // Each line is a property path and a value: a plain field, an element of a list and a field of
    // a nested object.
    tree->write("assets/shared/custom_notetypes/Heavy.txt",
                "hitHealth: 0.5\ntail[0]: 7\nnoteSplashData.disabled: true");
    // This text would set 0.9, but the last case expects 0.023, so a type name of one character
    // must not load its file.
    tree->write("assets/shared/custom_notetypes/x.txt", "hitHealth: 0.9");
    struct Case {
        const char* type;
        bool mustPress;
        bool sustain;
        std::function<void(const Note&)> check;
    } cases[] = {
        {"Hurt Note", true, false,
         [](const Note& n) {
             // ignoreNote follows mustPress for this type: true here, false for the opponent's
             // note in the next case.
             EXPECT_TRUE(n.ignoreNote);
             EXPECT_TRUE(n.hitCausesMiss);
             EXPECT_TRUE(n.lowPriority);
             EXPECT_DOUBLE_EQ(n.missHealth, 0.1);
             EXPECT_EQ(n.hitsound, "cancelMenu");
             EXPECT_FALSE(n.hitsoundChartEditor);
             EXPECT_EQ(n.rgbShader->r, 0xFF101010u);
             EXPECT_EQ(n.noteSplashData->texture, "noteSplashes/noteSplashes-electric");
             EXPECT_EQ(n.noteSplashData->r, 0xFFFF0000u);
         }},
        {"Hurt Note", false, true,
         [](const Note& n) {
             EXPECT_FALSE(n.ignoreNote);
             // A sustain piece costs 0.25 where the head in the case above costs 0.1.
             EXPECT_DOUBLE_EQ(n.missHealth, 0.25);
         }},
        {"Alt Animation", true, false, [](const Note& n) { EXPECT_EQ(n.animSuffix, "-alt"); }},
        {"No Animation", false, false,
         [](const Note& n) {
             EXPECT_TRUE(n.noAnimation);
             EXPECT_TRUE(n.noMissAnimation);
         }},
        {"GF Sing", true, false, [](const Note& n) { EXPECT_TRUE(n.gfNote); }},
        {"Heavy", true, false,
         [](const Note& n) {
             EXPECT_DOUBLE_EQ(n.hitHealth, 0.5);
             EXPECT_EQ(n.tail->get(0).asInt(), 7) << "the note's own list";
             EXPECT_TRUE(n.noteSplashData->disabled);
         }},
        {"x", true, false, [](const Note& n) { EXPECT_DOUBLE_EQ(n.hitHealth, 0.023); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The chain is on lane 1 with one sustain piece or none, so back() is the piece or the
        // head itself.
        auto notes = chain(500, 1, c.sustain ? 1 : 0);
        Note& n = *notes.back();
        // mustPress has to be set before the type, because Hurt Note reads it while it is being
        // applied.
        n.mustPress = c.mustPress;
        // Gives tail[0] an element to overwrite, which Heavy turns from 0 into 7.
        n.tail->push(0);
        // Assigns the property by name, as a script would, so the setter and its effects have to
        // run on this path too.
        hx::Reflect::setProperty(hx::Dynamic(notes.back()), "noteType", hx::String(c.type));
        EXPECT_EQ(n.noteType, c.type);
        EXPECT_EQ(n.noteSplashData->texture,
                  c.type == std::string("Hurt Note") ? "noteSplashes/noteSplashes-electric" : "noteSplashes");
        c.check(n);
    }
}

// Repeating a type skips its effects, so the ignoreNote cleared by hand stays false. The splash
// texture and the lane colours are still set back, and since the effects do not follow, neither
// the electric splash nor the dark red channel of Hurt Note returns.
TEST_F(NoteBuild, TheSameTypeAgainOnlyResetsSplashAndColours) {
    useChart({{"splashSkin", hx::String("chartSplash")}});
    auto note = hx::make<Note>(0, 2);
    note->mustPress = true;
    note->set_noteType("Hurt Note");
    note->ignoreNote = false;
    note->rgbShader->set_r(0xFF123456);
    note->set_noteType("Hurt Note");
    EXPECT_FALSE(note->ignoreNote);
    EXPECT_EQ(note->noteSplashData->texture, "chartSplash");
    EXPECT_EQ(note->rgbShader->r, 0xFF12FA05u) << "lane 2's own colour again";
}

// An empty Dynamic assigns null. Hurt Note writes to the palette, so a null one has to raise an
// hx::Exception, which a caller can catch.
TEST_F(NoteBuild, ATypeOnClearedRecordsThrowsInsteadOfCrashing) {
    auto note = hx::make<Note>(0, 1);
    hx::Reflect::setProperty(hx::Dynamic(note), "rgbShader", hx::Dynamic());
    EXPECT_THROW(hx::Reflect::setProperty(hx::Dynamic(note), "noteType", hx::String("Hurt Note")), hx::Exception);
    // The palette is still null at this point, so the second assignment meets both records
    // cleared.
    hx::Reflect::setProperty(hx::Dynamic(note), "noteSplashData", hx::Dynamic());
    EXPECT_THROW(hx::Reflect::setProperty(hx::Dynamic(note), "noteType", hx::String("GF Sing")), hx::Exception);
}

// The palette object still exists but is switched off; the note then has no shader, and its splash
// is told not to use one either.
TEST_F(NoteBuild, AChartWithoutPaletteDisablesIt) {
    useChart({{"disableNoteRGB", true}});
    auto note = hx::make<Note>(0, 0);
    EXPECT_FALSE(note->rgbShader->enabled);
    EXPECT_FALSE(note->shader);
    EXPECT_FALSE(note->noteSplashData->useRGBShader);
}

// A stand-in for whatever built the note: only its songSpeed is read.
hx::Dynamic speedSource(double speed) {
    return hx::Dynamic(
        hx::make<hx::Anon>(std::initializer_list<std::pair<std::string, hx::Dynamic>>{{"songSpeed", speed}}));
}

// Building a piece stretches the one before it if that is a piece too. In a chain of head, body
// and end, the body is stretched when the end is made, while the head and the last piece are left
// unstretched.
TEST_F(NoteBuild, SustainPiecesStretchThePieceBefore) {
    struct Case {
        const char* name;
        bool pixel;
        // Null and an object without songSpeed both count as speed 1.
        hx::Dynamic from;
        double bodyScaleY;
        double endScaleY;
    };
    // 150 ms is a quarter of the 600 ms beat, so a body is stretched by 1.575 at speed 1 and by
    // 3.15 at speed 2.
    const double step = 150.0 / 100 * 1.05; // 100 BPM
    // A piece keeps the vertical scale it had before its skin was sized (1); on pixel stages
    // the end piece then takes the pixel zoom, and the stretch is divided by its frame height.
    const Case cases[] = {
        {"no source", false, nullptr, step, 1},
        {"song speed 2", false, speedSource(2), step * 2, 1},
        {"a source without a song speed", false, hx::Dynamic(hx::make<hx::Anon>()), step, 1},
        {"pixel stage", true, speedSource(1), 6 * step * 1.19 * 6 / note_test::PIXEL_END_H, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayState::stageUI = c.pixel ? "pixel" : "normal";
        auto notes = chain(0, 0, 2, c.from);
        const Note &head = *notes[0], &body = *notes[1], &end = *notes[2];
        EXPECT_NEAR(head.scale->y, c.pixel ? 6 : 0.7, 1e-9) << "a head is never stretched";
        EXPECT_EQ(animName(body), "purplehold");
        EXPECT_EQ(animName(end), "purpleholdend");
        EXPECT_NEAR(body.scale->y, c.bodyScaleY, 1e-9);
        EXPECT_NEAR(end.scale->y, c.endScaleY, 1e-9);
        EXPECT_EQ(head.nextNote.get(), &body);
        EXPECT_EQ(end.prevNote.get(), &body);
        for (const Note* piece : {&body, &end}) {
            EXPECT_DOUBLE_EQ(piece->alpha, 0.6);
            EXPECT_DOUBLE_EQ(piece->colorTransform->alphaMultiplier, 0.6) << "drawn translucent before any follow";
            EXPECT_DOUBLE_EQ(piece->multAlpha, 0.6);
            // 0 closes the early side of the hit window, so a piece cannot be hit before its own
            // time.
            EXPECT_DOUBLE_EQ(piece->earlyHitMult, 0);
            EXPECT_FALSE(piece->copyAngle);
            EXPECT_TRUE(piece->hitsoundDisabled);
            // Demands antialiasing off on the pixel stage and accepts either value on the normal
            // one.
            EXPECT_FALSE(piece->antialiasing && c.pixel);
        }
    }
}

TEST_F(NoteBuild, ThePixelEndPieceRemembersItsFrameHeight) {
    PlayState::stageUI = "pixel";
    // With a single piece in the chain, notes[1] is the end piece.
    auto notes = chain(0, 3, 1);
    EXPECT_DOUBLE_EQ(notes[1]->originalHeight, note_test::PIXEL_END_H);
    EXPECT_EQ(notes[1]->frameWidth, note_test::PIXEL_END_W);
    EXPECT_EQ(animName(*notes[0]), "redScroll");
    // The pixel sheet has four lanes per row, and adding 4 skips its first row: lane 3 scrolls
    // with frame 7.
    EXPECT_EQ(notes[0]->animation->get_curAnim()->frames.at(0), 3 + 4);
}

// The name is trimmed, put in lower case, given underscores for its spaces and a leading dash;
// "Default" gives an empty postfix.
TEST_F(NoteBuild, TheSkinPostfixFollowsTheSetting) {
    struct Case {
        const char* setting;
        const char* postfix;
    } cases[] = {{"Default", ""}, {"  My Cool Skin ", "-my_cool_skin"}, {"Arrows", "-arrows"}};
    for (const Case& c : cases) {
        ClientPrefs::data->noteSkin = c.setting;
        EXPECT_EQ(Note::getNoteSkinPostfix(), c.postfix) << c.setting;
    }
}

TEST_F(NoteBuild, ACustomSkinIsUsedOnlyWhenItsImageExists) {
    ClientPrefs::data->noteSkin = "Arrows";
    auto fallback = hx::make<Note>(0, 0);
    // Null means that no custom skin has been found yet. It differs from the empty string that
    // destroy() leaves behind at the end of this test.
    EXPECT_TRUE(Note::_lastValidChecked.isNull());
    // A skin without an image must not leave the note without frames.
    EXPECT_TRUE(fallback->frames);

    // From here on the same setting leads to a real image, so the next note takes the custom skin
    // and records its path.
    objects_test::writePng(tree->root() / "assets/shared/images/noteSkins/NOTE_assets-arrows.png",
                           note_test::NOTE_FRAME, note_test::NOTE_FRAME);
    tree->write(
        "assets/shared/images/noteSkins/NOTE_assets-arrows.xml",
        R"(<TextureAtlas imagePath="x.png"><SubTexture name="purple0000" x="0" y="0" width="20" height="20"/></TextureAtlas>)");
    auto custom = hx::make<Note>(0, 0);
    EXPECT_EQ(Note::_lastValidChecked, "noteSkins/NOTE_assets-arrows");
    custom->destroy();
    EXPECT_EQ(Note::_lastValidChecked, "");
}

TEST_F(NoteBuild, AssigningATextureReloadsOnlyWhenItChanges) {
    auto note = hx::make<Note>(0, 1);
    note->scale->set(2, 2); // a reload sizes the skin again
    // The texture of a new note is already empty, so this changes nothing and the scale of 2 stays
    // as proof.
    note->set_texture("");
    EXPECT_DOUBLE_EQ(note->scale->x, 2);
    hx::Reflect::setProperty(hx::Dynamic(note), "texture", hx::String("noteSkins/NOTE_assets"));
    EXPECT_NEAR(note->scale->x, 0.7, 1e-9);
    // The lane's scroll animation has to be playing again after the reload.
    EXPECT_EQ(animName(*note), "blueScroll");
    EXPECT_EQ(note->texture, "noteSkins/NOTE_assets");
}

TEST_F(NoteBuild, ScriptDataAndTailAppearOnFirstUseByName) {
    auto notes = chain(500, 2, 1);
    Note& head = *notes[0];
    // peek() looks without creating, while -> makes the object on first use, so these two checks
    // have to come before anything else touches the fields.
    EXPECT_EQ(head.extraData.peek(), nullptr) << "a note nobody asks has none made";
    EXPECT_EQ(notes[1]->tail.peek(), nullptr);

    // As a script reaches them: the same map and list each time, and C++ sees what it wrote.
    const hx::Dynamic self(notes[0]);
    auto* data = hx::Reflect::getProperty(self, "extraData").as<hx::StringMap>();
    ASSERT_NE(data, nullptr);
    data->set("hitCost", hx::Dynamic(2));
    // A second read must give the same map; a fresh one on each read would lose what the script
    // stored.
    EXPECT_EQ(hx::Reflect::getProperty(self, "extraData").as<hx::StringMap>(), data);
    EXPECT_EQ(head.extraData->get("hitCost").asInt(), 2);
    auto* tail = hx::Reflect::getProperty(self, "tail").as<hx::Array>();
    ASSERT_NE(tail, nullptr);
    tail->push(hx::Dynamic(7));
    EXPECT_EQ(head.tail->get_length(), 1);

    // A null written on purpose has to be told apart from a field never used, or the next read
    // would make a new map.
    hx::Reflect::setProperty(self, "extraData", hx::Dynamic());
    EXPECT_TRUE(hx::Reflect::getProperty(self, "extraData").isNull()) << "an assigned null stays null";
}

class NoteHitWindow : public NoteScene {};

// A player's head can be hit while 900 < strumTime < 1100 and is too late below 900; at exactly
// 900 it is neither. lateHitMult widens the first rule alone: with 2 the limit is 800, so 850 can
// be hit and is too late at once. An opponent's head counts as hit at 1000 already, a piece just
// after its time.
TEST_F(NoteHitWindow, BothEdgesAreStrict) {
    // songPosition 1000, safe zone 100.
    struct Case {
        const char* name;
        bool mustPress;
        bool sustain;
        double strumTime;
        double lateHitMult;
        bool canBeHit, tooLate, wasGoodHit;
    } cases[] = {
        {"early edge", true, false, 1100, 1, false, false, false},
        {"just inside early", true, false, 1099.9, 1, true, false, false},
        {"late edge", true, false, 900, 1, false, false, false},
        {"just inside late", true, false, 900.1, 1, true, false, false},
        {"past the window", true, false, 899, 1, false, true, false},
        {"late window doubled", true, false, 850, 2, true, true, false},
        {"player piece before its time", true, true, 1000.1, 1, false, false, false},
        {"player piece after its time", true, true, 999.9, 1, true, false, false},
        {"opponent at its time", false, false, 1000, 1, false, false, true},
        {"opponent before its time", false, false, 1000.1, 1, false, false, false},
        {"opponent piece at its time", false, true, 1000, 1, false, false, false},
        {"opponent piece just after its time", false, true, 999.9, 1, false, false, true},
    };
    Conductor::songPosition = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto note = chain(c.strumTime, 0, c.sustain ? 1 : 0).back();
        // Set again so that the case's time holds for the note under test, whether it is the head
        // or a piece further down the chain.
        note->strumTime = c.strumTime;
        note->mustPress = c.mustPress;
        note->lateHitMult = c.lateHitMult;
        // No time passes here; the flags come from comparing strumTime with songPosition.
        note->update(0);
        EXPECT_EQ(note->canBeHit, c.canBeHit);
        EXPECT_EQ(note->tooLate, c.tooLate);
        EXPECT_EQ(note->wasGoodHit, c.wasGoodHit);
    }
}

TEST_F(NoteHitWindow, AnOpponentPieceFollowsItsHitPredecessor) {
    auto notes = chain(1000, 0, 1);
    notes[0]->wasGoodHit = true;
    // 50 ms early lies within the safe zone of 100, yet even with its head hit the piece must
    // wait, since its early multiplier is 0.
    Conductor::songPosition = notes[1]->strumTime - 50;
    notes[1]->update(0);
    EXPECT_FALSE(notes[1]->wasGoodHit) << "a piece has no early window";
    Conductor::songPosition = notes[1]->strumTime + 1;
    notes[1]->update(0);
    EXPECT_TRUE(notes[1]->wasGoodHit);
}

// The alpha becomes the smaller of itself and 0.3: 1 drops to 0.3 and 0.2 stays. In the editor a
// late note keeps its alpha.
TEST_F(NoteHitWindow, ALateNoteFadesButNeverBrightens) {
    Conductor::songPosition = 1000;
    struct Case {
        double alpha;
        bool inEditor;
        double expected;
    } cases[] = {{1, false, 0.3}, {0.2, false, 0.2}, {1, true, 1}};
    for (const Case& c : cases) {
        auto note = hx::make<Note>(0, 0, nullptr, false, c.inEditor);
        note->mustPress = true;
        note->set_alpha(c.alpha);
        note->update(0);
        EXPECT_TRUE(note->tooLate);
        EXPECT_DOUBLE_EQ(note->alpha, c.expected);
    }
}

class NoteSpeed : public NoteScene {};

TEST_F(NoteSpeed, OnlyBodyPiecesFollowSpeedChanges) {
    auto notes = chain(0, 0, 2);
    std::vector<double> before;
    for (const auto& n : notes)
        before.push_back(n->scale->y);
    for (const auto& n : notes)
        hx::Reflect::setProperty(hx::Dynamic(n), "multSpeed", 2.0);
    EXPECT_DOUBLE_EQ(notes[0]->scale->y, before[0]);
    EXPECT_DOUBLE_EQ(notes[1]->scale->y, before[1] * 2);
    EXPECT_DOUBLE_EQ(notes[2]->scale->y, before[2]);
    // Going from 2 back to 1 halves the body again, so the scale has to change by the new factor
    // over the old one, not by the new factor alone.
    for (const auto& n : notes)
        n->set_multSpeed(1);
    EXPECT_DOUBLE_EQ(notes[1]->scale->y, before[1]);
    for (const auto& n : notes)
        EXPECT_DOUBLE_EQ(n->multSpeed, 1);
}

// A plain ratio would flatten the piece at 0 and then divide by 0 at the next change. So 0 is
// stored but leaves the scale as it is, and the step to 2 is counted from 1, the factor before the
// 0, which doubles the stretch.
TEST_F(NoteSpeed, AFactorOfZeroKeepsTheStretchForTheNextFactor) {
    auto body = chain(0, 0, 2)[1];
    const double stretch = body->scale->y;
    body->set_multSpeed(0);
    EXPECT_DOUBLE_EQ(body->scale->y, stretch);
    EXPECT_DOUBLE_EQ(body->multSpeed, 0);
    body->set_multSpeed(2);
    EXPECT_DOUBLE_EQ(body->scale->y, stretch * 2);
}

} // namespace
