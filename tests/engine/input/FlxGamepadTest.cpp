/*
 * Feeds hand-built controller events to a gamepad manager and checks what its pads report. A
 * connection event puts a pad in a slot, button and axis events change that pad's state, and
 * update() moves the state on by one frame, so most steps run as event, update, expectation.
 * Events name a controller by its instance id, while getByID() takes the slot number, and the two
 * differ throughout. The two table tests at the start need no manager: they check the logical id
 * names and the model picked from a controller's name.
 */
#include "flixel/input/gamepad/FlxGamepadManager.hpp"

#include "InputEvents.hpp"
#include "hx/Convert.hpp"

#include <gtest/gtest.h>

#include <SDL2/SDL_gamecontroller.h>

using flixel::FlxGamepad;
using flixel::FlxGamepadInputID;
using flixel::FlxGamepadManager;
using flixel::FlxGamepadModel;
using flixel::FlxInputState;
using namespace input_test;
using G = FlxGamepadInputID;

namespace {

// Ids written as plain numbers fail here if the numbering shifts. LEFT_ANALOG_STICK and GUIDE are
// compared with their own constants, so for them only the link between name and id is checked.
TEST(FlxGamepadInputID, NumberingAndNames) {
    struct Case {
        const char* name;
        int id;
    };
    // The two direction groups are ordered differently: the D-pad runs up, down, left, right from
    // 11 to 14, while the left stick runs up, right, down, left from 34 to 37. An offset within
    // one group therefore can't be reused in the other.
    const Case cases[] = {{"NONE", -1},
                          {"A", 0},
                          {"B", 1},
                          {"X", 2},
                          {"Y", 3},
                          {"LEFT_SHOULDER", 4},
                          {"RIGHT_SHOULDER", 5},
                          {"BACK", 6},
                          {"START", 7},
                          {"DPAD_UP", 11},
                          {"DPAD_DOWN", 12},
                          {"DPAD_LEFT", 13},
                          {"DPAD_RIGHT", 14},
                          {"LEFT_STICK_DIGITAL_UP", 34},
                          {"LEFT_STICK_DIGITAL_RIGHT", 35},
                          {"LEFT_STICK_DIGITAL_DOWN", 36},
                          {"LEFT_STICK_DIGITAL_LEFT", 37},
                          {"LEFT_ANALOG_STICK", G::LEFT_ANALOG_STICK},
                          {"GUIDE", G::GUIDE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Parsing, naming and the script-facing map have to agree on an id. DPAD_UP, for example,
        // must parse to 11, and 11 must give DPAD_UP back both from toString() and from the map.
        EXPECT_EQ(G::fromString(c.name), c.id);
        EXPECT_EQ(G::toString(c.id).view(), c.name);
        EXPECT_EQ(G::get_toStringMap()->get(c.id).asString().view(), c.name);
    }
    // Parsing ignores case, and an unknown name yields NONE (-1) instead of failing.
    EXPECT_EQ(G::fromString("left_trigger"), G::LEFT_TRIGGER);
    EXPECT_EQ(G::fromString("PADDLE"), G::NONE);
}

TEST(FlxGamepadModel, DetectedFromTheControllerName) {
    struct Case {
        const char* name;
        FlxGamepadModel model;
    };
    // A vendor word alone doesn't settle the model: the two Nintendo names give different results,
    // and PS Vita must not be taken for a PS4 pad. A PS5 controller is reported as PS4, and an
    // unrecognised or empty name falls back to UNKNOWN.
    const Case cases[] = {{"PS4 Controller", FlxGamepadModel::PS4},
                          {"Sony Interactive Entertainment Wireless Controller", FlxGamepadModel::PS4},
                          {"PS5 Controller", FlxGamepadModel::PS4},
                          {"Xbox 360 Controller", FlxGamepadModel::XINPUT},
                          {"Xbox One Wireless Controller", FlxGamepadModel::XINPUT},
                          {"XInput Controller", FlxGamepadModel::XINPUT},
                          {"Nintendo Switch Pro Controller", FlxGamepadModel::SWITCH_PRO},
                          {"Nintendo Switch Joy-Con (L)", FlxGamepadModel::SWITCH_JOYCON_LEFT},
                          {"Logitech F310 Gamepad", FlxGamepadModel::LOGITECH},
                          {"PS Vita", FlxGamepadModel::PSVITA},
                          {"Generic USB Joystick", FlxGamepadModel::UNKNOWN},
                          {"", FlxGamepadModel::UNKNOWN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(flixel::detectGamepadModel(c.name), c.model);
    }
}

// GoogleTest builds a new fixture object for each test, so a test starts with no pads and its
// first connection lands in slot 0, whatever the instance id is.
class FlxGamepadManagerTest : public ::testing::Test {
protected:
    hx::Ref<FlxGamepadManager> pads = hx::make<FlxGamepadManager>();
};

TEST_F(FlxGamepadManagerTest, SlotsFollowConnections) {
    EXPECT_EQ(pads->get_firstActive(), nullptr);
    EXPECT_EQ(pads->get_numActiveGamepads(), 0);
    // Slots are handed out in order of arrival: instance 7 gets slot 0 and instance 9 gets slot 1.
    pads->handleEvent(padAdded(7, "Xbox 360 Controller"));
    pads->handleEvent(padAdded(9, "PS4 Controller"));
    pads->handleEvent(padAdded(9, "PS4 Controller")); // announced twice, one pad
    ASSERT_EQ(pads->get_numActiveGamepads(), 2);
    EXPECT_EQ(pads->get_firstActive()->get_detectedModel(), FlxGamepadModel::XINPUT);
    EXPECT_EQ(pads->getByID(1)->model, FlxGamepadModel::PS4);
    EXPECT_EQ(pads->getByID(2), nullptr);
    EXPECT_EQ(pads->getByID(-1), nullptr);

    // Removal goes by instance id, so 7 empties slot 0. The other pad isn't moved down to fill the
    // gap: it keeps id 1, and the search for the first active pad has to step over the empty slot.
    pads->handleEvent(controller(lime::EventType::ControllerRemoved, 7));
    EXPECT_EQ(pads->getByID(0), nullptr); // a free slot holds no pad
    EXPECT_EQ(pads->get_firstActive()->id, 1);
    EXPECT_EQ(pads->getFirstActiveGamepadID(), 1);
    EXPECT_EQ(pads->getActiveGamepads()->get_length(), 1);

    // Instance 11 takes slot 0, the lowest free one, rather than opening slot 2.
    pads->handleEvent(padAdded(11, "Generic"));
    EXPECT_EQ(pads->getByID(0)->model, FlxGamepadModel::UNKNOWN); // the freed slot is reused
}

TEST_F(FlxGamepadManagerTest, ButtonsDrivePressedJustPressedJustReleased) {
    pads->handleEvent(padAdded(3, "Xbox 360 Controller"));
    hx::Ref<FlxGamepad> pad = pads->getByID(0);
    pads->handleEvent(padButton(3, SDL_CONTROLLER_BUTTON_START, true, 4000));
    // The first update after a press must leave it readable as just pressed; the next one turns it
    // into a plain hold.
    pads->update();
    EXPECT_TRUE(pad->justPressed->check(G::START));
    EXPECT_TRUE(pads->anyJustPressed(G::START));
    EXPECT_TRUE(pads->anyJustPressed(G::ANY));
    EXPECT_TRUE(pads->anyHasState(G::START, FlxInputState::PRESSED));
    // NONE matches nothing even while START is down, whereas ANY matches whichever button is.
    EXPECT_FALSE(pads->anyPressed(G::NONE));
    EXPECT_EQ(pad->firstJustPressedID(), G::START);
    // Raw ids and logical ids are separate numberings. The raw id has to go through the pad's
    // mapping before it can be compared with START.
    EXPECT_EQ(pad->mapping->getID(pad->firstJustPressedRawID()), G::START);
    EXPECT_EQ(pad->lastPressTimestamp(G::START), 4000u);
    EXPECT_EQ(pads->get_lastActive(), pad);

    // No event comes in between, so this update alone ages the press: just pressed ends and
    // pressed stays true.
    pads->update();
    EXPECT_FALSE(pad->justPressed->check(G::START));
    EXPECT_TRUE(pad->pressed->check(G::START));

    pads->handleEvent(padButton(3, SDL_CONTROLLER_BUTTON_START, false));
    pads->update();
    EXPECT_TRUE(pads->anyJustReleased(G::START));
    EXPECT_EQ(pad->firstJustReleasedID(), G::START);
    pads->update();
    EXPECT_FALSE(pads->anyHasState(G::ANY, FlxInputState::JUST_RELEASED));

    // A tap between two frames shows on both.
    pads->handleEvent(padButton(3, SDL_CONTROLLER_BUTTON_A, true));
    // The release arrives before any update has shown the press, so it has to wait one frame.
    // Applied at once, it would hide the tap from game code that polls once per frame.
    pads->handleEvent(padButton(3, SDL_CONTROLLER_BUTTON_A, false));
    pads->update();
    EXPECT_TRUE(pads->anyJustPressed(G::A));
    pads->update();
    EXPECT_TRUE(pads->anyJustReleased(G::A));

    // Events of a controller that never connected are dropped.
    pads->handleEvent(padButton(99, SDL_CONTROLLER_BUTTON_A, true));
    pads->update();
    EXPECT_FALSE(pads->anyPressed(G::A));
}

TEST_F(FlxGamepadManagerTest, SdlButtonsMapOntoLogicalIds) {
    pads->handleEvent(padAdded(1, "Xbox 360 Controller"));
    hx::Ref<FlxGamepad> pad = pads->getByID(0);
    const std::pair<int, int> map[] = {
        {SDL_CONTROLLER_BUTTON_A, G::A},
        {SDL_CONTROLLER_BUTTON_B, G::B},
        {SDL_CONTROLLER_BUTTON_X, G::X},
        {SDL_CONTROLLER_BUTTON_Y, G::Y},
        {SDL_CONTROLLER_BUTTON_BACK, G::BACK},
        {SDL_CONTROLLER_BUTTON_GUIDE, G::GUIDE},
        {SDL_CONTROLLER_BUTTON_START, G::START},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, G::LEFT_STICK_CLICK},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, G::RIGHT_STICK_CLICK},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, G::LEFT_SHOULDER},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, G::RIGHT_SHOULDER},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, G::DPAD_UP},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, G::DPAD_DOWN},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, G::DPAD_LEFT},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, G::DPAD_RIGHT},
    };
    for (auto [sdl, id] : map) {
        SCOPED_TRACE(id);
        // This goes straight to the pad, past the manager and without update(), so a press is
        // readable as soon as it is handled.
        pad->handleButton(sdl, true, 0);
        EXPECT_EQ(pad->firstPressedID(), id);
        EXPECT_EQ(pad->mapping->getRawID(id), sdl);
        // Clears the button before the next pair. Without this, A would still be down when B is
        // tested, and firstPressedID() could return the wrong one.
        pad->reset();
    }
    EXPECT_EQ(pad->mapping->getID(-3), -3); // a negative raw id passes unchanged
    // A button the mapping doesn't know becomes NONE, not some neighbouring id.
    EXPECT_EQ(pad->mapping->getID(SDL_CONTROLLER_BUTTON_TOUCHPAD), G::NONE);
}

TEST_F(FlxGamepadManagerTest, SticksGiveAnalogValuesAndDigitalDirections) {
    pads->handleEvent(padAdded(2, "PS4 Controller"));
    hx::Ref<FlxGamepad> pad = pads->getByID(0);

    // 3000 / 32767 is about 0.09, which the default dead zone turns into exactly 0. anyInput()
    // must ignore it too, or a stick resting slightly off centre would count as input.
    pads->handleEvent(padAxis(2, SDL_CONTROLLER_AXIS_LEFTX, 3000)); // inside the dead zone
    pads->update();
    EXPECT_EQ(pad->getXAxis(G::LEFT_ANALOG_STICK), 0);
    EXPECT_FALSE(pad->anyInput());

    // The axis range is lopsided: -32768 / 32767 is about -1.00003, so the value has to be limited
    // to read as -1.
    pads->handleEvent(padAxis(2, SDL_CONTROLLER_AXIS_LEFTX, -32768));
    pads->handleEvent(padAxis(2, SDL_CONTROLLER_AXIS_RIGHTY, 32767));
    pads->update();
    EXPECT_DOUBLE_EQ(pad->getXAxis(G::LEFT_ANALOG_STICK), -1);
    EXPECT_DOUBLE_EQ(pad->getYAxis(G::RIGHT_ANALOG_STICK), 1);
    EXPECT_EQ(pad->getYAxis(G::LEFT_ANALOG_STICK), 0);
    EXPECT_TRUE(pad->justPressed->check(G::LEFT_STICK_DIGITAL_LEFT));
    EXPECT_FALSE(pad->pressed->check(G::LEFT_STICK_DIGITAL_RIGHT));
    // A positive Y value points down, so 32767 presses DOWN.
    EXPECT_TRUE(pad->justPressed->check(G::RIGHT_STICK_DIGITAL_DOWN));
    EXPECT_TRUE(pads->anyJustPressed(G::LEFT_STICK_DIGITAL_LEFT));
    EXPECT_TRUE(pad->anyInput());

    // Below the digital threshold the direction lets go though the analog value still reads.
    pads->handleEvent(padAxis(2, SDL_CONTROLLER_AXIS_LEFTX, -10000));
    pads->update();
    EXPECT_TRUE(pad->justReleased->check(G::LEFT_STICK_DIGITAL_LEFT));
    // The result is the plain fraction, about -0.305. The dead zone cuts small values off but
    // doesn't rescale those beyond it.
    EXPECT_NEAR(pad->getXAxis(G::LEFT_ANALOG_STICK), -10000 / 32767.0, 1e-9);

    // The dead zone is applied when the axis is read: raising it to 0.5 silences the stored -0.305
    // without a new event or update.
    pad->deadZone = 0.5;
    EXPECT_EQ(pad->getXAxis(G::LEFT_ANALOG_STICK), 0);

    // Up is negative on SDL's Y axis.
    pads->handleEvent(padAxis(2, SDL_CONTROLLER_AXIS_LEFTY, -30000));
    // The dead zone of 0.5 is still in force here; -30000 / 32767 is about -0.92 and lies well
    // beyond it.
    pads->update();
    EXPECT_TRUE(pad->pressed->check(G::LEFT_STICK_DIGITAL_UP));
}

TEST_F(FlxGamepadManagerTest, TriggersPullAsButtons) {
    pads->handleEvent(padAdded(5, "Xbox 360 Controller"));
    hx::Ref<FlxGamepad> pad = pads->getByID(0);
    pads->handleEvent(padAxis(5, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767));
    pads->update();
    // One pull sets both LEFT_TRIGGER and LEFT_TRIGGER_BUTTON, while LEFT_TRIGGER also reads as an
    // axis, here 32767 / 32767 = 1.
    EXPECT_TRUE(pad->justPressed->check(G::LEFT_TRIGGER));
    EXPECT_TRUE(pad->pressed->check(G::LEFT_TRIGGER_BUTTON));
    EXPECT_FALSE(pad->pressed->check(G::RIGHT_TRIGGER));
    EXPECT_DOUBLE_EQ(pad->getAxis(G::LEFT_TRIGGER), 1);
    pads->handleEvent(padAxis(5, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0));
    pads->update();
    EXPECT_TRUE(pads->anyJustReleased(G::LEFT_TRIGGER));
}

TEST_F(FlxGamepadManagerTest, ScriptsReadButtonListsByExactName) {
    pads->handleEvent(padAdded(4, "Xbox 360 Controller"));
    pads->handleEvent(padButton(4, SDL_CONTROLLER_BUTTON_A, true));
    pads->update();
    // The base type leaves only lookup by name, the way a script reaches the list.
    hx::Object& justPressed = *pads->getByID(0)->justPressed;
    EXPECT_TRUE(justPressed.getField("A", true).asBool());
    EXPECT_TRUE(justPressed.getField("ANY", true).asBool());
    // A known button that is up gives false, while an unknown name gives null, so a script can
    // tell the two apart.
    EXPECT_FALSE(justPressed.getField("B", true).asBool());
    EXPECT_TRUE(justPressed.getField("a", true).isNull()); // names are not upper-cased

    // Scripts use the property names firstActive and detectedModel where C++ calls
    // get_firstActive() and get_detectedModel().
    hx::Dynamic first = pads->getField("firstActive", true);
    ASSERT_TRUE(first.isObject());
    hx::Dynamic model = first.asObject()->getField("detectedModel", true);
    EXPECT_EQ(hx::Convert<FlxGamepadModel>::from(model), FlxGamepadModel::XINPUT);
}

TEST_F(FlxGamepadManagerTest, DisconnectingReleasesAndForgetsThePad) {
    pads->handleEvent(padAdded(8, "Xbox 360 Controller"));
    // Keeping a reference lets the test look at the pad after the manager has dropped it from its
    // slot.
    hx::Ref<FlxGamepad> pad = pads->getByID(0);
    pads->handleEvent(padButton(8, SDL_CONTROLLER_BUTTON_B, true));
    pads->update();
    pads->handleEvent(controller(lime::EventType::ControllerRemoved, 8));
    // No update() runs after the removal: the pad is marked disconnected and B stops counting
    // within the event itself. The last active pad is cleared as well, so callers aren't handed a
    // pad that is gone.
    EXPECT_FALSE(pad->connected);
    EXPECT_FALSE(pads->anyPressed(G::B));
    EXPECT_EQ(pads->get_lastActive(), nullptr);
}

} // namespace
