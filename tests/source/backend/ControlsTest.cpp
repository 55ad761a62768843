/*
 * Drives Controls with made-up key and pad events and checks what its queries answer from frame to
 * frame. Tests feed events through the fixture's frame(), which passes them to the global FlxG
 * managers and then updates those, and afterwards ask by getter, by action name or by reflection.
 * The bindings live in maps shared with ClientPrefs, so tests edit those maps and expect the next
 * query to follow. Keys and buttons stay held until a release event comes, so the order of frames
 * within a test matters.
 */
#include "backend/Controls.hpp"

#include "SettingsSandbox.hpp"
#include "hx/Exception.hpp"
#include "hx/Reflect.hpp"
#include "tests/engine/input/InputEvents.hpp"

#include <gtest/gtest.h>

#include <SDL2/SDL_gamecontroller.h>

#include <functional>

using backend::ClientPrefs;
using backend::Controls;
using flixel::FlxG;
using settings_test::codes;
using namespace input_test;

namespace {

class ControlsTest : public settings_test::SettingsSandbox {
protected:
    void SetUp() override {
        SettingsSandbox::SetUp();
        // Made after the base set-up because Controls shares its key map with ClientPrefs, as the
        // last test here checks.
        controls = hx::make<Controls>();
    }
    // One frame: events first, then the managers' update, as the game loop runs them.
    void frame(std::initializer_list<lime::Event> events = {}) {
        // Each event goes to both managers, so one list can mix key and pad events. An empty list
        // still updates both, which is how "just pressed" turns into "held".
        for (const lime::Event& e : events) {
            FlxG::keys->handleEvent(e);
            FlxG::gamepads->handleEvent(e);
        }
        FlxG::keys->update();
        FlxG::gamepads->update();
    }
    hx::Ref<Controls> controls;
};

struct Answers {
    bool justPressed, pressed, justReleased;
    friend bool operator==(const Answers&, const Answers&) = default;
};

TEST_F(ControlsTest, AKeyAnswersEachQueryInItsFrames) {
    // Asks all three queries in the same frame. A press gives {true, true, false}, holding gives
    // {false, true, false}, and the release frame gives {false, false, true}.
    auto ask = [&] {
        return Answers{controls->get_NOTE_LEFT_P(), controls->get_NOTE_LEFT(), controls->get_NOTE_LEFT_R()};
    };
    frame({keyDown(SDL_SCANCODE_A)});
    EXPECT_EQ(ask(), (Answers{true, true, false}));
    frame();
    EXPECT_EQ(ask(), (Answers{false, true, false}));
    frame({keyUp(SDL_SCANCODE_A)});
    EXPECT_EQ(ask(), (Answers{false, false, true}));
    frame();
    EXPECT_EQ(ask(), (Answers{false, false, false}));
}

TEST_F(ControlsTest, EveryPropertyAsksItsAction) {
    struct Case {
        const char* property;
        SDL_Scancode key;
    };
    // The second key of each list, so lists are walked past their first entry.
    const Case held[] = {{"UI_UP", SDL_SCANCODE_UP},       {"UI_DOWN", SDL_SCANCODE_DOWN},
                         {"UI_LEFT", SDL_SCANCODE_LEFT},   {"UI_RIGHT", SDL_SCANCODE_RIGHT},
                         {"NOTE_UP", SDL_SCANCODE_UP},     {"NOTE_DOWN", SDL_SCANCODE_DOWN},
                         {"NOTE_LEFT", SDL_SCANCODE_LEFT}, {"NOTE_RIGHT", SDL_SCANCODE_RIGHT}};
    const Case pressedOnly[] = {{"ACCEPT", SDL_SCANCODE_RETURN},
                                {"BACK", SDL_SCANCODE_ESCAPE},
                                {"PAUSE", SDL_SCANCODE_ESCAPE},
                                {"RESET", SDL_SCANCODE_R}};
    // Wrapped for reflection, so names put together at run time, such as "UI_UP" + "_P", reach the
    // getters.
    const hx::Dynamic self(controls);
    auto property = [&](const std::string& name) { return hx::Reflect::getProperty(self, name).asBool(); };
    for (const Case& c : held) {
        SCOPED_TRACE(c.property);
        const std::string name = c.property;
        // Also proves the case before left nothing held: UI_UP and NOTE_UP share the up key, so a
        // missing release would show here.
        EXPECT_FALSE(property(name));
        frame({keyDown(c.key)});
        EXPECT_TRUE(property(name + "_P"));
        EXPECT_TRUE(property(name));
        frame({keyUp(c.key)});
        EXPECT_TRUE(property(name + "_R"));
        EXPECT_FALSE(property(name));
        // Lets the just-released state lapse before the next case starts.
        frame();
    }
    for (const Case& c : pressedOnly) {
        SCOPED_TRACE(c.property);
        // BACK and PAUSE share Escape, so the key must have been released for this to count as a
        // new press.
        frame({keyDown(c.key)});
        EXPECT_TRUE(property(c.property));
        frame({keyUp(c.key)});
        EXPECT_FALSE(property(c.property));
        frame();
    }
    // The property can be read but not written, and a write by name throws instead of being
    // ignored.
    EXPECT_THROW(hx::Reflect::setProperty(self, "ACCEPT", true), hx::Exception);
}

// A query also sets controllerMode: a pad match turns it on, a keyboard match turns it off, and
// finding nothing leaves it as it was. Each mode check therefore depends on the query just before
// it.
TEST_F(ControlsTest, KeyboardAnswersFirstAndDecidesTheMode) {
    frame({padAdded(1, "Xbox 360 Controller")});
    frame({padButton(1, SDL_CONTROLLER_BUTTON_A, true)});
    EXPECT_TRUE(controls->get_ACCEPT());
    EXPECT_TRUE(controls->controllerMode);
    frame();
    EXPECT_FALSE(controls->get_ACCEPT()); // found nothing: the mode stays
    EXPECT_TRUE(controls->controllerMode);

    frame({keyDown(SDL_SCANCODE_S)}); // "note_down" on the keyboard while the pad holds it too
    EXPECT_TRUE(controls->pressed("note_down"));
    EXPECT_FALSE(controls->controllerMode);
    // Asks the pads directly, past the keyboard, so the A button still held since the second frame
    // switches the mode back while S is down.
    EXPECT_TRUE(controls->_myGamepadPressed(codes({flixel::FlxGamepadInputID::A})));
    EXPECT_TRUE(controls->controllerMode);
    // A null list is allowed and counts as no match.
    EXPECT_FALSE(controls->_myGamepadPressed(nullptr));
}

TEST_F(ControlsTest, APressOnEitherOfTwoPadsAnswers) {
    frame({padAdded(1, "Xbox 360 Controller"), padAdded(2, "PS4 Controller")});
    // The press comes from the second pad, so a search that stopped at the first connected one
    // would miss it.
    frame({padButton(2, SDL_CONTROLLER_BUTTON_START, true)});
    EXPECT_TRUE(controls->get_PAUSE());
    EXPECT_TRUE(controls->justPressed("accept")); // START is bound to both
    frame({padButton(1, SDL_CONTROLLER_BUTTON_DPAD_UP, true)});
    EXPECT_TRUE(controls->get_UI_UP_P());
    EXPECT_TRUE(controls->get_NOTE_UP());
    EXPECT_TRUE(controls->pressed("pause")); // still held on the other pad
    frame({padButton(2, SDL_CONTROLLER_BUTTON_START, false)});
    EXPECT_TRUE(controls->justReleased("pause"));
}

TEST_F(ControlsTest, KeyboardOnlyActionsNeverAnswerFromAPad) {
    ClientPrefs::gamepadBinds->set("debug_1", codes({flixel::FlxGamepadInputID::A}));
    // The settings bind A but this object's own map is empty, so a true answer could only come
    // from looking past that map.
    controls->gamepadBinds = hx::make<hx::StringMap>(); // as if the pad map had no such action
    frame({padAdded(1, "Xbox 360 Controller"), padButton(1, SDL_CONTROLLER_BUTTON_A, true)});
    frame();
    EXPECT_FALSE(controls->pressed("debug_1"));
    controls->gamepadBinds = ClientPrefs::gamepadBinds;
    // Now the map is the shared one again but lacks the entry, which must also answer false while
    // A is held.
    ClientPrefs::gamepadBinds->remove("debug_1");
    EXPECT_FALSE(controls->pressed("debug_1"));
    frame({keyDown(SDL_SCANCODE_7)});
    EXPECT_TRUE(controls->justPressed("debug_1"));
    EXPECT_FALSE(controls->justPressed("no_such_action"));
}

TEST_F(ControlsTest, RebindingInPlaceIsSeenAtTheNextQuery) {
    // J goes down once and stays down, so each changed answer below comes from the bindings and
    // not from new input.
    frame({keyDown(SDL_SCANCODE_J)});
    EXPECT_FALSE(controls->get_NOTE_LEFT());
    ClientPrefs::keyBinds->set("note_left", codes({flixel::FlxKey::J, flixel::FlxKey::NONE}));
    EXPECT_TRUE(controls->get_NOTE_LEFT());
    EXPECT_FALSE(controls->get_UI_LEFT());
    ClientPrefs::keyBinds->set("ui_left", codes({flixel::FlxKey::J}));
    EXPECT_TRUE(controls->get_UI_LEFT()); // one key, two actions
}

// Queries remember which list each action has; every way the settings, the rebinding menu or a
// script changes the bindings must still show at the very next query.
TEST_F(ControlsTest, EveryKindOfRebindingShowsAtTheNextQuery) {
    using flixel::FlxKey;
    struct Case {
        const char* what;
        const char* action;
        lime::Event held;
        bool before;
        // Receives the Controls under test because one case swaps that object's own map; the
        // others edit the ClientPrefs maps and ignore it.
        std::function<void(Controls&)> rebind;
        bool after;
    };
    // The cases share the ClientPrefs maps and nothing is released between them, so each uses
    // another action and input, and the one that clears the key map comes last.
    const Case cases[] = {
        {"a cell rewritten in place", "note_left", keyDown(SDL_SCANCODE_J), false,
         [](Controls&) { ClientPrefs::keyBinds->get("note_left").as<hx::Array>()->set(1, FlxKey::J); }, true},
        {"an action removed", "note_up", keyDown(SDL_SCANCODE_W), true,
         [](Controls&) { ClientPrefs::keyBinds->remove("note_up"); }, false},
        {"a pad list replaced", "ui_left", padButton(1, SDL_CONTROLLER_BUTTON_Y, true), false,
         [](Controls&) { ClientPrefs::gamepadBinds->set("ui_left", codes({flixel::FlxGamepadInputID::Y})); }, true},
        {"the map replaced by name", "ui_down", keyDown(SDL_SCANCODE_L), false,
         [](Controls& c) {
             auto binds = hx::make<hx::StringMap>();
             binds->set("ui_down", codes({FlxKey::L}));
             hx::Reflect::setProperty(hx::Dynamic(&c), "keyboardBinds", binds);
         },
         true},
        {"the map cleared", "ui_right", keyDown(SDL_SCANCODE_RIGHT), true,
         [](Controls&) { ClientPrefs::keyBinds->clear(); }, false},
    };
    frame({padAdded(1, "Xbox 360 Controller")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto fresh = hx::make<Controls>();
        frame({c.held});
        // This first query matters: it lets the object remember a list, which the query after the
        // rebinding must not reuse when stale.
        EXPECT_EQ(fresh->pressed(c.action), c.before);
        c.rebind(*fresh);
        EXPECT_EQ(fresh->pressed(c.action), c.after);
    }
}

TEST_F(ControlsTest, ManyNamesAskedByScriptsKeepTheirOwnBindings) {
    frame({keyDown(SDL_SCANCODE_J), keyDown(SDL_SCANCODE_A)});
    // Only custom37 is bound to the held J, the other 39 to K, which is up, so a mix-up between
    // names gives a wrong answer. The second round asks again once all 40 names have been seen.
    for (int i = 0; i < 40; ++i)
        ClientPrefs::keyBinds->set("custom" + std::to_string(i), codes({i == 37 ? flixel::FlxKey::J : flixel::FlxKey::K}));
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 40; ++i)
            EXPECT_EQ(controls->pressed("custom" + std::to_string(i)), i == 37) << i;
    EXPECT_TRUE(controls->get_NOTE_LEFT());
    EXPECT_FALSE(controls->pressed(""));
}

TEST_F(ControlsTest, ControllerModeWrittenByNameTakesAnyValue) {
    const hx::Dynamic self(controls);
    // Writes by name convert instead of throwing: the number 1 becomes true, while the text "yes"
    // becomes false.
    hx::Reflect::setProperty(self, "controllerMode", 1);
    EXPECT_TRUE(controls->controllerMode);
    hx::Reflect::setProperty(self, "controllerMode", "yes");
    EXPECT_FALSE(controls->controllerMode);
    // The same map object, not a copy, which is why edits made in place reach the queries.
    EXPECT_EQ(hx::Reflect::field(self, "keyboardBinds").asObject(), ClientPrefs::keyBinds.get());
}

} // namespace
