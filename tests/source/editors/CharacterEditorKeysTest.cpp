// The frame loop driven by keys held and let go frame by frame: offsets with their repeat,
// clipboard and undo, zoom, animation choice, frame stepping, help and the two ways out.
#include "CharacterEditorScene.hpp"

#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/addons/ui/FlxUIInputText.hpp"
#include "flixel/FlxGame.hpp"
#include "flixel/group/FlxSpriteGroup.hpp"
#include "flixel/input/mouse/FlxMouse.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/text/FlxText.hpp"
#include "flxanimate/FlxAnimate.hpp"
#include "flxanimate/animate/FlxAnim.hpp"
#include "hx/Anon.hpp"
#include "hx/Std.hpp"
#include "objects/Character.hpp"
#include "states/PlayState.hpp"

namespace {

using editors_test::CharacterEditorScene;
using editors_test::characterJson;
using states::editors::CharacterEditorState;

// Each entry serves one case: "idle" has fractions to cut, "hey" has no offsets key, and "up" is
// the third entry, so that W from index 0 has to wrap to 2.
constexpr const char* OFFSETS = R"({"anim": "idle", "name": "Dad idle", "fps": 24, "loop": false, "indices": [],
    "offsets": [12.7, -3.2]}, {"anim": "hey", "name": "Dad hey", "fps": 24, "loop": false, "indices": []},
    {"anim": "up", "name": "Dad singUP", "fps": 24, "loop": false, "indices": [], "offsets": [0, 0]})";

class KeysTest : public CharacterEditorScene {
protected:
    // Writes the character file before opening, because the editor is started by that name.
    CharacterEditorState& openWithOffsets() {
        writeCharacter("puppet", characterJson("characters/DAD", OFFSETS));
        return open("puppet");
    }
    // Control goes down before the key so that both are held when the key is seen. The closing
    // frame lets the release take effect; without it a plain key pressed next could still be read
    // as a Control chord.
    void withControl(SDL_Scancode key) {
        hold(SDL_SCANCODE_LCTRL);
        press(key);
        release(SDL_SCANCODE_LCTRL);
        frames(1);
    }
    // Reads the list in the JSON entry, which is what gets saved, and not the character's own
    // animOffsets. As text it also shows a leftover fraction: "[12,-3]" can't be mistaken for
    // "[12.7,-3.2]".
    std::string offsetsOf(int index) const {
        return hx::Std::string(editor().anims->get(index).as<hx::Anon>()->get("offsets")).str();
    }
    double offsetX() const { return editor().character->offset->x; }
};

// Holds Left in slow frames of 0.1 s, so that the delay and the repeat rate can be counted by
// hand.
TEST_F(KeysTest, ArrowsStepAndRepeatAfterAHoldWithoutResettingTheirRemainder) {
    auto& e = open();
    const double start = offsetX();
    hold(SDL_SCANCODE_LEFT);
    // The press itself moves one pixel at once, without waiting for the repeat delay.
    frames(1, 0.1);
    EXPECT_DOUBLE_EQ(offsetX(), start + 1);
    frames(5, 0.1); // 0.6 s held: no repeat yet
    EXPECT_DOUBLE_EQ(offsetX(), start + 1);
    // The seventh frame brings the hold to about 0.7 s. It has to add at least five steps to the
    // first one, so a repeat limited to one step a frame would fail here.
    frames(1, 0.1); // one slow frame past the delay repeats several times
    EXPECT_GE(offsetX(), start + 6);
    const double afterFirst = offsetX();
    frames(10, 0.1);
    // Ten frames of 0.1 s make one second, hence about 60 steps. The tolerance of 1 covers the
    // part of a step carried from frame to frame.
    EXPECT_NEAR(offsetX() - afterFirst, 60, 1); // about 60 a second
    release(SDL_SCANCODE_LEFT);
    frames(1);
    EXPECT_DOUBLE_EQ(e.holdingArrowsTime, 0);
    // Release clears the hold time but keeps the unspent part of a step, and the single press of
    // Right below must leave that part as it is.
    const double remainder = e.holdingArrowsElapsed;
    EXPECT_GT(remainder, 0);
    press(SDL_SCANCODE_RIGHT);
    EXPECT_DOUBLE_EQ(e.holdingArrowsElapsed, remainder);

    // Shift with Up may change y but not x. The last check compares the y on screen with entry 1
    // of the saved list, so the two can't drift apart.
    hold(SDL_SCANCODE_LSHIFT);
    const double before = offsetX();
    press(SDL_SCANCODE_UP);
    release(SDL_SCANCODE_LSHIFT);
    frames(1);
    EXPECT_DOUBLE_EQ(offsetX(), before);
    EXPECT_DOUBLE_EQ(e.character->offset->y, e.anims->get(0).as<hx::Anon>()->get("offsets").as<hx::Array>()->get(1).asFloat());
}

TEST_F(KeysTest, CopyPasteResetAndUndoKeepWholePixelsInTheFileAndOnScreen) {
    auto& e = openWithOffsets();
    ASSERT_DOUBLE_EQ(offsetX(), 12.7);
    // Copying is enough to cut the values, with no move made. 12.7 becomes 12 and -3.2 becomes -3,
    // which is truncation toward zero: rounding would give 13, and flooring would give -4.
    withControl(SDL_SCANCODE_C);
    // What is shown is what is saved: the cut value.
    EXPECT_EQ(offsetsOf(0), "[12,-3]");
    EXPECT_DOUBLE_EQ(offsetX(), 12);
    EXPECT_EQ(e.animsTxtGroup->memberAt(0)->get_text(), "idle: [12,-3]");

    press(SDL_SCANCODE_S); // "hey" has no offsets list of its own
    ASSERT_EQ(e.curAnim, 1);
    withControl(SDL_SCANCODE_V);
    EXPECT_EQ(offsetsOf(1), "[12,-3]"); // it gets one, so the paste is saved
    // The animation started without offsets, so undoing the paste leads to zeros and not back to a
    // missing list.
    withControl(SDL_SCANCODE_Z);
    EXPECT_EQ(offsetsOf(1), "[0,0]");
    // A second undo applies the same stored values again. It neither brings the paste back nor
    // uses up the undo.
    withControl(SDL_SCANCODE_Z); // undo stays available
    EXPECT_EQ(offsetsOf(1), "[0,0]");

    // Pasted again so that the reset has something to clear. R without Control sets the zoom to 1,
    // so the chord must not reach that branch as well.
    withControl(SDL_SCANCODE_V);
    const double zoom = e.camEditor->zoom;
    withControl(SDL_SCANCODE_R); // the offset, not the zoom
    EXPECT_EQ(offsetsOf(1), "[0,0]");
    EXPECT_DOUBLE_EQ(e.camEditor->zoom, zoom);
    EXPECT_TRUE(e.undoOffsets);
    press(SDL_SCANCODE_S);
    EXPECT_FALSE(e.undoOffsets); // a new animation forgets the undo
    // After moving on, the character's own offsets for "hey" agree with the zeros in the file
    // entry.
    EXPECT_DOUBLE_EQ(e.character->animOffsets->get("hey").as<hx::Array>()->get(0).asFloat(), 0);
}

// With three animations, W from index 0 goes to 2 and S from 2 goes back to 0. The chosen
// animation's line is drawn in opaque green.
TEST_F(KeysTest, WAndSWrapAndNeedTwoAnimations) {
    auto& e = openWithOffsets();
    press(SDL_SCANCODE_W);
    EXPECT_EQ(e.curAnim, 2);
    EXPECT_EQ(e.character->getAnimationName(), "up");
    EXPECT_EQ(e.animsTxtGroup->memberAt(2)->color.value, 0xFF00FF00u);
    press(SDL_SCANCODE_S);
    EXPECT_EQ(e.curAnim, 0);

    writeCharacter("single", characterJson("characters/DAD", R"({"anim": "idle", "name": "Dad idle", "fps": 24,
        "loop": false, "indices": [], "offsets": [0, 0]})"));
    // Opening again destroys the first game, so the reference e must not be used from here on.
    auto& one = open("single");
    // With a single animation the index would be 0 whether S wrapped or was ignored. The planted
    // undo tells them apart, since a real change of animation clears it.
    one.undoOffsets = hx::Array::of(std::vector<double>{1, 2});
    press(SDL_SCANCODE_S);
    EXPECT_EQ(one.curAnim, 0);
    EXPECT_TRUE(one.undoOffsets);
}

TEST_F(KeysTest, ZoomStopsAtItsLimitsAndControlSlowsIt) {
    auto& e = open();
    // Starts just under the upper limit so that a few frames reach it. The zoom must then stop at
    // exactly 3 and not overshoot by part of a step.
    e.camEditor->set_zoom(2.95);
    hold(SDL_SCANCODE_E);
    frames(3, 0.1);
    release(SDL_SCANCODE_E);
    frames(1);
    EXPECT_DOUBLE_EQ(e.camEditor->zoom, 3);
    EXPECT_EQ(e.cameraZoomText->get_text(), "Zoom: 3x");
    hold(SDL_SCANCODE_Q);
    // Four seconds of Q are enough to cross the whole range from 3 down to 0.1.
    frames(40, 0.1);
    release(SDL_SCANCODE_Q);
    frames(1);
    EXPECT_DOUBLE_EQ(e.camEditor->zoom, 0.1);
    EXPECT_EQ(e.cameraZoomText->get_text(), "Zoom: 0.1x");

    // Back to 1 first, which makes the slowed step easy to compute: 0.025 in one frame of 0.1 s,
    // or a quarter of the zoom per second.
    press(SDL_SCANCODE_R);
    EXPECT_DOUBLE_EQ(e.camEditor->zoom, 1);
    hold(SDL_SCANCODE_LCTRL);
    hold(SDL_SCANCODE_E);
    frames(1, 0.1);
    EXPECT_DOUBLE_EQ(e.camEditor->zoom, 1.025);
    release(SDL_SCANCODE_E);
    release(SDL_SCANCODE_LCTRL);
    frames(1);
}

TEST_F(KeysTest, FrameStepsWrapOneAFrameAndAWins) {
    writeAtlasCharacter("puppet", characterJson("characters/puppet", R"({"anim": "idle", "name": "Once", "fps": 24,
        "loop": false, "indices": [], "offsets": [0, 0]})"));
    auto& e = open("puppet");
    ASSERT_TRUE(e.character->isAnimateAtlas);
    // Space restarts the animation, so the stepping below begins at a known frame 0.
    press(SDL_SCANCODE_SPACE);
    ASSERT_EQ(e.character->getAnimationFrame(), 0);
    hold(SDL_SCANCODE_A);
    frames(1);
    EXPECT_EQ(e.character->getAnimationFrame(), 3); // from frame 0 of 4, back to the last
    EXPECT_EQ(e.frameAdvanceText->get_text(), "Frames: ( 3 / 3 )");
    EXPECT_TRUE(e.character->get_animPaused());
    frames(4, 0.1);
    EXPECT_EQ(e.character->getAnimationFrame(), 3); // no repeat within the first 0.5 s
    // Then one step each 0.1 s, at most one a frame; the press spent a step already, which
    // left the accumulator at -0.1, so the first two held frames past the delay step nothing.
    frames(4, 0.1);
    // Two of the four frames step, so frame 3 goes to 2 and then to 1.
    EXPECT_EQ(e.character->getAnimationFrame(), 1);
    release(SDL_SCANCODE_A);
    frames(1);

    press(SDL_SCANCODE_SPACE);
    ASSERT_EQ(e.character->getAnimationFrame(), 0);
    // With both keys down the result tells which one counts: A alone wraps from 0 to 3, D alone
    // would give 1, and cancelling out would leave 0.
    hold(SDL_SCANCODE_A);
    hold(SDL_SCANCODE_D);
    frames(1);
    EXPECT_EQ(e.character->getAnimationFrame(), 3);
    release(SDL_SCANCODE_A);
    release(SDL_SCANCODE_D);
    frames(1);
}

// The first Escape closes the help and must not leave the editor in the same press.
TEST_F(KeysTest, HelpTakesEscapeFirstAndTypingTakesEveryKey) {
    auto& e = open();
    press(SDL_SCANCODE_F1);
    EXPECT_TRUE(e.helpBg->visible);
    EXPECT_TRUE(e.helpTexts->visible);
    press(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(e.helpBg->visible);
    EXPECT_EQ(current<CharacterEditorState>(), &e);

    // With the focus in a text field, Escape must not leave and S must not change the animation,
    // although both keys do so otherwise.
    e.animationInputText->set_hasFocus(true);
    const int before = e.curAnim;
    press(SDL_SCANCODE_ESCAPE);
    press(SDL_SCANCODE_S);
    EXPECT_EQ(current<CharacterEditorState>(), &e);
    EXPECT_EQ(e.curAnim, before);
}

TEST_F(KeysTest, EscapeLeavesForTheMenuWithItsMusicOrForTheSong) {
    open("bf", false);
    press(SDL_SCANCODE_ESCAPE);
    // Leaving takes a number of frames. The limit of 120 turns a switch that doesn't happen into a
    // failed check instead of an endless loop.
    for (int i = 0; i < 120 && current<CharacterEditorState>(); ++i)
        frames(1);
    ASSERT_NE(flixel::FlxG::game->get_state(), nullptr);
    EXPECT_EQ(flixel::FlxG::game->get_state()->getClass()->name(), "states.editors.MasterEditorMenu");
    ASSERT_TRUE(flixel::FlxG::sound->music);
    EXPECT_TRUE(flixel::FlxG::sound->music->get_playing());
    EXPECT_FALSE(flixel::FlxG::mouse->visible);

    // From the song: its opponent, and back to a new play state.
    harness.reset();
    // The second half starts from a play state in a new game, so the editor is reached through the
    // song's own call and not through open.
    start(hx::make<states::PlayState>());
    frames(2);
    auto* song = current<states::PlayState>();
    ASSERT_NE(song, nullptr);
    song->openCharacterEditor();
    for (int i = 0; i < 120 && !current<CharacterEditorState>(); ++i)
        frames(1);
    auto* e = current<CharacterEditorState>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->_char, "gf");
    EXPECT_TRUE(e->_goToPlayState);
    settle();
    press(SDL_SCANCODE_ESCAPE);
    for (int i = 0; i < 120 && current<CharacterEditorState>(); ++i)
        frames(1);
    EXPECT_NE(current<states::PlayState>(), nullptr);
}

} // namespace

namespace {

// At zoom 2 a drag measured in world units would move the offset by 15 where the pointer moves 30,
// so the zoom makes the two readings differ.
TEST_F(KeysTest, ARightDragMovesTheOffsetWithThePointerWhateverTheZoom) {
    auto& e = open();
    e.camEditor->set_zoom(2);
    // Runs a frame after each event, so the editor sees every position on its own and the drag is
    // a sum of several moves.
    auto mouse = [&](lime::EventType type, int x, int y) {
        lime::Event event;
        event.type = type;
        event.x = x;
        event.y = y;
        event.button = 3; // right
        harness->inject(event);
        frames(1);
    };
    // Puts the pointer at the starting point before the button goes down, so that the first
    // movement isn't counted from some earlier position.
    mouse(lime::EventType::MouseMove, 600, 300);
    const double x = e.character->offset->x;
    const double y = e.character->offset->y;
    mouse(lime::EventType::MouseDown, 600, 300);
    // The moves add up to 20 + 10 = 30 in x and 10 - 5 = 5 in y. The way back in y shows that
    // movements are summed with their sign.
    mouse(lime::EventType::MouseMove, 620, 310);
    mouse(lime::EventType::MouseMove, 630, 305);
    mouse(lime::EventType::MouseUp, 630, 305);
    // The image follows the pointer: the offset moves the other way, pixel for pixel.
    EXPECT_DOUBLE_EQ(e.character->offset->x, x - 30);
    EXPECT_DOUBLE_EQ(e.character->offset->y, y - 5);
    EXPECT_EQ(e.animsTxtGroup->memberAt(0)->get_text().str(),
              "idle: [" + std::to_string(static_cast<int>(x - 30)) + "," + std::to_string(static_cast<int>(y - 5)) + "]");
}

} // namespace
