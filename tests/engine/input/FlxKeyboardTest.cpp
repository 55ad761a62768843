/*
 * Drives a keyboard object with made-up SDL key events and checks the state it reports frame by
 * frame. A key event changes the state at once, and update() then ages it, turning just pressed
 * into held and just released into released. Events carry scancodes, while queries use FlxKey
 * codes, so two physical keys can feed one state. The last test also puts a stage in place and
 * checks the order of state change and listener call.
 */
#include "flixel/input/keyboard/FlxKeyboard.hpp"

#include "InputEvents.hpp"
#include "hx/Class.hpp"
#include "openfl/Lib.hpp"
#include "openfl/events/KeyboardEvent.hpp"

#include <gtest/gtest.h>

using flixel::FlxInputState;
using flixel::FlxKey;
using flixel::FlxKeyboard;
using namespace input_test;

namespace {

// Builds the script array that the any...() queries take. An empty list gives an empty array,
// which is a different case from passing null.
hx::Ref<hx::Array> codes(std::initializer_list<int> list) {
    auto a = hx::make<hx::Array>();
    for (int c : list)
        a->push(c);
    return a;
}

class FlxKeyboardTest : public ::testing::Test {
protected:
    hx::Ref<FlxKeyboard> keys = hx::make<FlxKeyboard>();
};

TEST_F(FlxKeyboardTest, APressLastsOneFrameAsJustPressedThenHolds) {
    keys->handleEvent(keyDown(SDL_SCANCODE_RETURN, 1200));
    EXPECT_TRUE(keys->checkStatus(FlxKey::ENTER, FlxInputState::JUST_PRESSED)); // at event time
    // The first update after the event keeps the key just pressed, otherwise code that runs after
    // update() would never see it.
    keys->update();
    EXPECT_TRUE(keys->justPressed->check(FlxKey::ENTER));
    EXPECT_TRUE(keys->pressed->check(FlxKey::ENTER)); // pressed includes the first frame
    EXPECT_EQ(keys->firstJustPressed(), FlxKey::ENTER);
    EXPECT_EQ(keys->lastPressTimestamp(FlxKey::ENTER), 1200u);

    keys->update();
    EXPECT_FALSE(keys->justPressed->check(FlxKey::ENTER));
    EXPECT_TRUE(keys->pressed->check(FlxKey::ENTER));
    EXPECT_EQ(keys->firstJustPressed(), FlxKey::NONE);
    EXPECT_EQ(keys->firstPressed(), FlxKey::ENTER);

    keys->handleEvent(keyUp(SDL_SCANCODE_RETURN, 1300));
    keys->update();
    EXPECT_TRUE(keys->justReleased->check(FlxKey::ENTER));
    EXPECT_FALSE(keys->pressed->check(FlxKey::ENTER));
    // RELEASED also holds on the frame of the release, just as pressed covers the first frame of a
    // press.
    EXPECT_TRUE(keys->checkStatus(FlxKey::ENTER, FlxInputState::RELEASED));
    EXPECT_EQ(keys->firstJustReleased(), FlxKey::ENTER);
    EXPECT_EQ(keys->lastReleaseTimestamp(FlxKey::ENTER), 1300u);

    keys->update();
    EXPECT_FALSE(keys->justReleased->check(FlxKey::ENTER));
    EXPECT_EQ(keys->firstJustReleased(), FlxKey::NONE);
}

TEST_F(FlxKeyboardTest, ATapBetweenTwoFramesReadsJustPressedThenJustReleased) {
    keys->handleEvent(keyDown(SDL_SCANCODE_RETURN, 700));
    keys->handleEvent(keyUp(SDL_SCANCODE_RETURN, 705));
    keys->update();
    EXPECT_TRUE(keys->justPressed->check(FlxKey::ENTER));
    EXPECT_TRUE(keys->pressed->check(FlxKey::ENTER));
    // The key is physically up already, but its release is held back until the press has had a
    // frame of its own.
    EXPECT_FALSE(keys->justReleased->check(FlxKey::ENTER));
    keys->update();
    EXPECT_TRUE(keys->justReleased->check(FlxKey::ENTER));
    EXPECT_FALSE(keys->pressed->check(FlxKey::ENTER));
    EXPECT_EQ(keys->lastPressTimestamp(FlxKey::ENTER), 700u);
    // The time is that of the event, 705, even though the release was shown a frame late.
    EXPECT_EQ(keys->lastReleaseTimestamp(FlxKey::ENTER), 705u);
    keys->update();
    EXPECT_TRUE(keys->checkStatus(FlxKey::ENTER, FlxInputState::RELEASED));
    EXPECT_FALSE(keys->justReleased->check(FlxKey::ENTER));

    // Down again before the release showed: the key is simply held.
    keys->handleEvent(keyDown(SDL_SCANCODE_SPACE, 800));
    keys->handleEvent(keyUp(SDL_SCANCODE_SPACE, 805));
    keys->handleEvent(keyDown(SDL_SCANCODE_SPACE, 810));
    keys->update();
    EXPECT_TRUE(keys->justPressed->check(FlxKey::SPACE));
    // The second key down cancelled the waiting release, so this frame shows a hold where it would
    // otherwise show just released.
    keys->update();
    EXPECT_TRUE(keys->pressed->check(FlxKey::SPACE));
    EXPECT_FALSE(keys->justPressed->check(FlxKey::SPACE));
    EXPECT_FALSE(keys->justReleased->check(FlxKey::SPACE));

    // A release of a press the last frame already showed is not held back.
    keys->handleEvent(keyUp(SDL_SCANCODE_SPACE, 900));
    // The press was shown frames ago, so the release appears at the very next update.
    keys->update();
    EXPECT_TRUE(keys->justReleased->check(FlxKey::SPACE));
}

TEST_F(FlxKeyboardTest, AnOsRepeatDoesNotPressAgain) {
    keys->handleEvent(keyDown(SDL_SCANCODE_D, 100));
    keys->update();
    keys->update();
    // The third argument marks the event as an OS repeat. It must neither restart the press nor
    // replace the press time, which stays 100 rather than 600; hold durations measured from it
    // would otherwise jump back.
    keys->handleEvent(keyDown(SDL_SCANCODE_D, 600, true));
    keys->update();
    EXPECT_FALSE(keys->justPressed->check(FlxKey::D));
    EXPECT_TRUE(keys->pressed->check(FlxKey::D));
    EXPECT_EQ(keys->lastPressTimestamp(FlxKey::D), 100u);
}

TEST_F(FlxKeyboardTest, ListsAndAny) {
    keys->handleEvent(keyDown(SDL_SCANCODE_W));
    keys->update();
    // One matching key is enough: UP is not down, but W is.
    EXPECT_TRUE(keys->anyJustPressed(codes({FlxKey::UP, FlxKey::W})));
    EXPECT_TRUE(keys->anyPressed(codes({FlxKey::W})));
    EXPECT_FALSE(keys->anyPressed(codes({FlxKey::UP, FlxKey::S})));
    // An empty list and a null list both match nothing, so callers may pass an unset binding.
    EXPECT_FALSE(keys->anyPressed(codes({})));
    EXPECT_FALSE(keys->anyPressed(nullptr));
    EXPECT_FALSE(keys->anyJustReleased(codes({FlxKey::W})));
    EXPECT_TRUE(keys->justPressed->check(FlxKey::ANY));
    EXPECT_FALSE(keys->justReleased->check(FlxKey::ANY));
    EXPECT_FALSE(keys->pressed->check(FlxKey::NONE));
    // ANY works inside a list too, where it stands for whichever key is down.
    EXPECT_TRUE(keys->anyPressed(codes({FlxKey::ANY})));
}

TEST_F(FlxKeyboardTest, TwoPhysicalKeysOfOneCodeReleaseWhenBothAreUp) {
    keys->handleEvent(keyDown(SDL_SCANCODE_LSHIFT));
    keys->handleEvent(keyDown(SDL_SCANCODE_RSHIFT));
    // Both keys map to SHIFT. Letting go of the left one must not release the code while the right
    // one is still down.
    keys->handleEvent(keyUp(SDL_SCANCODE_LSHIFT));
    keys->update();
    EXPECT_TRUE(keys->pressed->check(FlxKey::SHIFT));
    keys->handleEvent(keyUp(SDL_SCANCODE_RSHIFT));
    keys->update();
    EXPECT_TRUE(keys->justReleased->check(FlxKey::SHIFT));
}

TEST_F(FlxKeyboardTest, DisabledKeysReadReleasedAndIgnoreEvents) {
    keys->enabled = false;
    // An event that arrives while disabled is dropped, not stored: turning the keyboard back on
    // doesn't bring the press up.
    keys->handleEvent(keyDown(SDL_SCANCODE_SPACE));
    keys->update();
    EXPECT_FALSE(keys->pressed->check(FlxKey::SPACE));
    keys->enabled = true;
    EXPECT_FALSE(keys->pressed->check(FlxKey::SPACE));

    keys->handleEvent(keyDown(SDL_SCANCODE_SPACE));
    keys->update();
    // Disabling takes effect on queries at once, without an update(), even for a key that is held.
    keys->enabled = false;
    EXPECT_FALSE(keys->pressed->check(FlxKey::SPACE));
    EXPECT_EQ(keys->firstPressed(), FlxKey::NONE);
}

TEST_F(FlxKeyboardTest, LosingFocusLetsEveryKeyGo) {
    keys->handleEvent(keyDown(SDL_SCANCODE_A));
    keys->update();
    // The window gets no key up for a key let go while another window has the focus, so without
    // this the key would stay down.
    keys->onFocusLost();
    keys->update();
    EXPECT_FALSE(keys->pressed->check(FlxKey::A));
    // Pressed again after focus returns, it is a fresh press.
    keys->handleEvent(keyDown(SDL_SCANCODE_A));
    // Had A still counted as held, this key down would not read as just pressed.
    keys->update();
    EXPECT_TRUE(keys->justPressed->check(FlxKey::A));
}

TEST_F(FlxKeyboardTest, ScriptsReadKeyListsByExactName) {
    keys->handleEvent(keyDown(SDL_SCANCODE_ESCAPE));
    keys->update();
    hx::Object& justPressed = *keys->justPressed;
    EXPECT_TRUE(justPressed.getField("ESCAPE", true).asBool());
    // A known key that is up reads as a real false, while an unknown or wrongly cased name reads
    // as null.
    hx::Dynamic released = justPressed.getField("SPACE", true);
    EXPECT_TRUE(released.isBool());
    EXPECT_FALSE(released.asBool());
    EXPECT_TRUE(justPressed.getField("escape", true).isNull());
    EXPECT_TRUE(justPressed.getField("NOPE", true).isNull());
    EXPECT_TRUE(justPressed.hasField("ANY"));

    // Through the class registry, as a script reaches FlxG.keys.justPressed.ESCAPE.
    hx::Dynamic list = keys->getField("justPressed", true);
    ASSERT_TRUE(list.isObject());
    EXPECT_TRUE(list.asObject()->getField("ESCAPE", true).asBool());
    // A call by name takes boxed arguments, so both the key code and the state enum have to
    // survive the trip through Dynamic.
    hx::Dynamic args[] = {hx::Dynamic(FlxKey::ESCAPE), hx::Dynamic(FlxInputState::JUST_PRESSED)};
    EXPECT_TRUE(keys->callField("checkStatus", args).asBool());
}

TEST_F(FlxKeyboardTest, StageListenersSeeTheUpdatedState) {
    auto stage = hx::make<openfl::Stage>(320, 240);
    // The keyboard sends its events to the stage set here, which is shared by the whole process.
    openfl::Lib::setStage(stage);
    // Records what a listener could see during the call. justPressed is queried inside the
    // listener, so it proves the state had changed before the event was sent.
    struct Seen {
        hx::String type;
        int keyCode;
        bool justPressed;
        uint32_t timestamp;
    };
    std::vector<Seen> seen;
    auto listener = hx::Dynamic(hx::function([&](hx::Args args) {
        auto* event = args[0].as<openfl::KeyboardEvent>();
        seen.push_back({event->type, event->keyCode, keys->checkStatus(event->keyCode, FlxInputState::JUST_PRESSED),
                        event->timestamp});
        return hx::Dynamic();
    }));
    stage->addEventListener("keyDown", listener);
    stage->addEventListener("keyUp", listener);

    keys->handleEvent(keyDown(SDL_SCANCODE_LEFT, 10));
    // Two updates bring LEFT from just pressed to held, so the repeat that follows finds nothing
    // just pressed.
    keys->update();
    keys->update();
    keys->handleEvent(keyDown(SDL_SCANCODE_LEFT, 500, true));
    keys->handleEvent(keyUp(SDL_SCANCODE_LEFT, 520));
    // Clears the shared stage so that later tests don't send events to this listener, whose
    // captured locals end with this test.
    openfl::Lib::setStage(nullptr);

    // Down at 10, repeat at 500 and up at 520 make three calls; update() sends nothing itself.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].type.view(), "keyDown");
    EXPECT_EQ(seen[0].keyCode, FlxKey::LEFT);
    EXPECT_TRUE(seen[0].justPressed);
    EXPECT_EQ(seen[0].timestamp, 10u);
    EXPECT_EQ(seen[1].type.view(), "keyDown"); // the repeat arrives, but presses nothing
    EXPECT_FALSE(seen[1].justPressed);
    EXPECT_EQ(seen[2].type.view(), "keyUp");
    EXPECT_EQ(seen[2].timestamp, 520u);
}

} // namespace
