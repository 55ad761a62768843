/*
 * Checks how settings and key bindings are taken from the save slots, applied, reset and written
 * back. Most tests put values in the main or controls slot, call loadPrefs, then look at the
 * static members of ClientPrefs, the slot or the calls made to hooks. Those statics are shared, so
 * the tests that change them run on the SettingsSandbox fixture. Many checks compare object
 * addresses as well as contents, because it matters whether a list or map is the live one, the
 * stored one or a copy.
 */
#include "backend/ClientPrefs.hpp"

#include "SettingsSandbox.hpp"
#include "flixel/system/frontEnds/LogFrontEnd.hpp"
#include "hx/Reflect.hpp"
#include "hx/Sys.hpp"
#include "lime/app/Application.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using backend::ClientPrefs;
using backend::SaveVariables;
using settings_test::codes;
using settings_test::codesOf;
using settings_test::controlsSlot;
using settings_test::SettingsSandbox;

namespace {

using Table = std::vector<std::pair<std::string, std::vector<int>>>;

// The rows follow the order of forEach, so comparing two tables checks the order of the actions as
// well as their codes.
Table tableOf(const hx::StringMap& binds) {
    Table out;
    binds.forEach([&](const std::string& action, const hx::Dynamic& list) { out.emplace_back(action, codesOf(list)); });
    return out;
}

// Tests below pick rows by position: row 1 here is note_left, and row 9 of the button table is
// back. Inserting a row before those means changing the indexes too. The volume and debug actions
// have keys but no buttons, hence 17 rows against 12.
const Table DEFAULT_KEYS = {
    {"note_up", {87, 38}}, {"note_left", {65, 37}},   {"note_down", {83, 40}},     {"note_right", {68, 39}},
    {"ui_up", {87, 38}},   {"ui_left", {65, 37}},     {"ui_down", {83, 40}},       {"ui_right", {68, 39}},
    {"accept", {32, 13}},  {"back", {8, 27}},         {"pause", {13, 27}},         {"reset", {82}},
    {"volume_mute", {48}}, {"volume_up", {107, 187}}, {"volume_down", {109, 189}}, {"debug_1", {55}},
    {"debug_2", {56}},
};
const Table DEFAULT_BUTTONS = {
    {"note_up", {11, 3}}, {"note_left", {13, 2}}, {"note_down", {12, 0}}, {"note_right", {14, 1}},
    {"ui_up", {11, 34}},  {"ui_left", {13, 37}},  {"ui_down", {12, 36}},  {"ui_right", {14, 35}},
    {"accept", {0, 7}},   {"back", {1}},          {"pause", {7}},         {"reset", {6}},
};

// Adds nothing to the sandbox; it gives these tests a suite name of their own.
class ClientPrefsTest : public SettingsSandbox {};

TEST_F(ClientPrefsTest, DefaultBindingsInTheirOrder) {
    EXPECT_EQ(tableOf(*ClientPrefs::keyBinds), DEFAULT_KEYS);
    EXPECT_EQ(tableOf(*ClientPrefs::gamepadBinds), DEFAULT_BUTTONS);
}

TEST_F(ClientPrefsTest, DefaultsHoldListsOfTheirOwnAndAResetPutsCopiesBack) {
    // The defaults are copied from the current bindings, so this has to run before the edits
    // below.
    ClientPrefs::loadDefaultKeys();
    ASSERT_TRUE(ClientPrefs::defaultKeys);
    EXPECT_NE(ClientPrefs::defaultKeys.get(), ClientPrefs::keyBinds.get());
    // A cell rebound in place before any reset does not change what a reset restores.
    ClientPrefs::keyBinds->get("note_left").as<hx::Array>()->set(0, 90);
    ClientPrefs::gamepadBinds->get("back").as<hx::Array>()->set(0, 3);
    // The edits above changed cells inside the lists, so a copy of the map alone, sharing its
    // lists, would show 90 and 3 here.
    EXPECT_EQ(codesOf(ClientPrefs::defaultKeys->get("note_left")), (std::vector<int>{65, 37}));
    EXPECT_EQ(codesOf(ClientPrefs::defaultButtons->get("back")), (std::vector<int>{1}));

    struct Case {
        hx::Dynamic forGamepad;
        bool keyboardReset, gamepadReset;
    };
    // The argument has three states: false resets the keyboard only, true the game pad only, and
    // null both.
    for (const Case& c : {Case{false, true, false}, Case{true, false, true}, Case{hx::Dynamic(), true, true}}) {
        SCOPED_TRACE(c.forGamepad.toString().str());
        // Both maps are rebound in every round, so a reset from the round before can't pass for
        // this one. With false, note_left goes from 74 back to 65 and 37 while the button stays 5.
        ClientPrefs::keyBinds->set("note_left", codes({74}));
        ClientPrefs::gamepadBinds->set("note_left", codes({5}));
        ClientPrefs::resetKeys(c.forGamepad);
        const std::vector<int> keys = c.keyboardReset ? std::vector<int>{65, 37} : std::vector<int>{74};
        const std::vector<int> buttons = c.gamepadReset ? std::vector<int>{13, 2} : std::vector<int>{5};
        EXPECT_EQ(codesOf(ClientPrefs::keyBinds->get("note_left")), keys);
        EXPECT_EQ(codesOf(ClientPrefs::gamepadBinds->get("note_left")), buttons);
    }
    // The reset lists are copies: editing one in place leaves the defaults alone.
    EXPECT_NE(ClientPrefs::keyBinds->get("note_left").asObject(),
              ClientPrefs::defaultKeys->get("note_left").asObject());
    // The last round reset both maps, so this list is one that resetKeys put there.
    ClientPrefs::keyBinds->get("note_left").as<hx::Array>()->set(0, 90);
    EXPECT_EQ(codesOf(ClientPrefs::defaultKeys->get("note_left")), (std::vector<int>{65, 37}));
    EXPECT_EQ(tableOf(*ClientPrefs::defaultKeys), DEFAULT_KEYS);
}

// With no defaults to copy from, a reset must leave the bindings as they are and not empty them:
// the key stays 84.
TEST_F(ClientPrefsTest, ResetBeforeDefaultsAreTakenChangesNothing) {
    ClientPrefs::defaultKeys = nullptr;
    ClientPrefs::defaultButtons = nullptr;
    ClientPrefs::keyBinds->set("reset", codes({84}));
    ClientPrefs::resetKeys();
    EXPECT_EQ(codesOf(ClientPrefs::keyBinds->get("reset")), std::vector<int>{84});
}

TEST_F(ClientPrefsTest, ClearInvalidKeysRemovesEveryUnboundEntryInPlace) {
    // The unbound entries stand at both ends, so removal has to cope with a shift of the remaining
    // cells: -1, 38, -1 becomes 38.
    auto keys = codes({-1, 38, -1});
    ClientPrefs::keyBinds->set("note_up", keys);
    ClientPrefs::gamepadBinds->set("note_up", codes({-1, 11}));
    ClientPrefs::clearInvalidKeys("note_up");
    EXPECT_EQ(codesOf(keys), std::vector<int>{38});
    // The same array object is still in the map, so other holders of the list see the cleaned
    // version.
    EXPECT_EQ(ClientPrefs::keyBinds->get("note_up").asObject(), keys.get());
    EXPECT_EQ(codesOf(ClientPrefs::gamepadBinds->get("note_up")), std::vector<int>{11});

    ClientPrefs::keyBinds->set("debug_1", codes({-1, 55}));
    ClientPrefs::clearInvalidKeys("debug_1"); // no game-pad list for it
    EXPECT_EQ(codesOf(ClientPrefs::keyBinds->get("debug_1")), std::vector<int>{55});
    // An action found in neither map is passed over without an error.
    ClientPrefs::clearInvalidKeys("no_such_action");
}

// The order of choice is the live map, then the caller's value if one was given, then the default
// map. A separate flag says whether a value was given, since null could be meant as one.
TEST_F(ClientPrefsTest, GameplaySettingFallsBackToTheDefaultOrTheCallersValue) {
    struct Case {
        const char* name;
        hx::Dynamic fallback;
        bool fallbackGiven;
        hx::Dynamic expected;
    };
    ClientPrefs::data->gameplaySettings->set("practice", true);
    ClientPrefs::data->gameplaySettings->set("instakill", hx::Dynamic()); // present, even as null
    // With the live entry gone, the two healthgain rows show both ways on: 1.0 from the defaults
    // when no value is given, 3.0 when the caller gives it.
    ClientPrefs::data->gameplaySettings->remove("healthgain");
    const Case cases[] = {
        {"songspeed", hx::Dynamic(), false, 1.0},
        {"practice", false, true, true},
        {"instakill", true, true, hx::Dynamic()},
        {"healthgain", hx::Dynamic(), false, 1.0},
        {"healthgain", 3.0, true, 3.0},
        {"botplay", hx::Dynamic(), false, hx::Dynamic()},
        {"botplay", true, true, true},
    };
    // botplay has no entry in the default map, so it gives null unless the caller names a value.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hx::Dynamic got = ClientPrefs::getGameplaySetting(c.name, c.fallback, c.fallbackGiven);
        // The kind is compared on its own, so a value that counts as equal but is of another kind
        // still fails.
        EXPECT_EQ(got.kind(), c.expected.kind());
        EXPECT_TRUE(got == c.expected);
    }
    // practice was set to true in the live map only; the default map is a separate object and
    // keeps false.
    EXPECT_TRUE(ClientPrefs::defaultData->gameplaySettings->get("practice") == false);
}

// Works out the rate a load should choose when none is stored: the display's, held to 60 to 240,
// or 60 with no application. A 144 Hz display gives 144, a 50 Hz one gives 60 and a 360 Hz one
// gives 240.
int displayRate() {
    lime::Application* app = lime::Application::current();
    return std::clamp(app ? app->window().displayRefreshRate() : 60, 60, 240);
}

TEST_F(ClientPrefsTest, FirstRunKeepsEveryDefaultButTheFramerate) {
    ClientPrefs::loadPrefs();
    const hx::Dynamic loaded(ClientPrefs::data), defaults(ClientPrefs::defaultData);
    for (const std::string& name : SaveVariables::fieldList()) {
        // framerate depends on the display and is checked below, as is gameplaySettings, which is
        // compared by its text because the two maps are separate objects.
        if (name == "framerate" || name == "arrowRGB" || name == "arrowRGBPixel" || name == "comboOffset" ||
            name == "gameplaySettings")
            continue;
        SCOPED_TRACE(name);
        EXPECT_TRUE(hx::Reflect::field(loaded, name) == hx::Reflect::field(defaults, name));
    }
    EXPECT_EQ(ClientPrefs::data->gameplaySettings->toString(), ClientPrefs::defaultData->gameplaySettings->toString());
    EXPECT_EQ(ClientPrefs::data->framerate, displayRate());
    EXPECT_EQ(tableOf(*ClientPrefs::keyBinds), DEFAULT_KEYS);
    EXPECT_EQ(tableOf(*ClientPrefs::gamepadBinds), DEFAULT_BUTTONS);
}

// A stored value of the wrong kind leaves the field as it was and does not stop the load, so the
// good values around it are still taken.
TEST_F(ClientPrefsTest, StoredValuesOfTheFieldsKindAreTakenOthersIgnored) {
    auto offsets = codes({5, 6, 7, 8});
    hx::Anon& slot = mainSlot();
    slot.set("downScroll", true);
    slot.set("middleScroll", "yes");           // text for a flag
    slot.set("opponentStrums", 0);             // a number counts as a flag
    slot.set("noteOffset", 25.9);              // truncated
    slot.set("splashSkin", 3);                 // a number for text
    slot.set("healthBarAlpha", hx::Dynamic()); // null
    slot.set("arrowRGB", codes({1, 2}));       // not four lanes of three colours
    slot.set("comboOffset", offsets);
    slot.set("autoPause", false);
    ClientPrefs::loadPrefs();

    const auto& d = *ClientPrefs::data;
    EXPECT_TRUE(d.downScroll);
    EXPECT_FALSE(d.middleScroll);
    EXPECT_FALSE(d.opponentStrums);
    EXPECT_EQ(d.noteOffset, 25);
    // The number was refused, so the default name is still there; likewise the null below leaves
    // healthBarAlpha at 1.0.
    EXPECT_EQ(d.splashSkin, "Kavro");
    EXPECT_EQ(d.healthBarAlpha, 1.0);
    // The stored list had two entries, so a length of 4 shows that the default lanes were kept.
    EXPECT_EQ(d.arrowRGB->get_length(), 4);
    EXPECT_EQ(d.comboOffset.get(), offsets.get()); // the stored list itself
    EXPECT_FALSE(d.autoPause);
    // The load also passes this setting on to FlxG, which holds a copy of its own.
    EXPECT_FALSE(flixel::FlxG::autoPause);
}

TEST_F(ClientPrefsTest, StoredFramerateIsHeldToTheSettingsRange) {
    struct Case {
        hx::Dynamic stored;
        int expected;
    };
    // A number outside the range goes to the nearer end: 500 becomes 240, 30 becomes 60. Null and
    // text are no numbers, so the display's rate is used as on a first run.
    const Case cases[] = {
        {144, 144}, {500, 240}, {30, 60}, {59.5, 60}, {hx::Dynamic(), displayRate()}, {"fast", displayRate()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toString().str());
        // Starts each round from a known rate, so a value left by the round before can't be
        // mistaken for the result.
        ClientPrefs::data->framerate = 60;
        mainSlot().set("framerate", c.stored);
        ClientPrefs::loadPrefs();
        EXPECT_EQ(ClientPrefs::data->framerate, c.expected);
    }
}

TEST_F(ClientPrefsTest, StoredThreadCountIsLoweredToTheProcessorCount) {
    const int processors = hx::Sys::cpuCount();
    // The limit is the machine's own count, so the test builds its stored value from it; a count
    // of zero would make the checks below meaningless.
    ASSERT_GT(processors, 0);
    mainSlot().set("loadingThreads", processors + 8);
    ClientPrefs::loadPrefs();
    EXPECT_EQ(ClientPrefs::data->loadingThreads, processors);
    // The lowered number is written back to the slot too: with 8 processors, a stored 16 becomes 8
    // in both places.
    EXPECT_EQ(mainSlot().get("loadingThreads").asInt(), processors);

    // A count at or below the limit is left alone, in the settings and in the slot.
    mainSlot().set("loadingThreads", 1);
    ClientPrefs::loadPrefs();
    EXPECT_EQ(ClientPrefs::data->loadingThreads, 1);
    EXPECT_EQ(mainSlot().get("loadingThreads").asInt(), 1);
}

TEST_F(ClientPrefsTest, StoredModifiersMergeIntoTheLiveMap) {
    // The address is kept to show that a load fills the existing map and does not replace it, so
    // code that holds the map sees the new values.
    hx::StringMap* live = ClientPrefs::data->gameplaySettings.get();
    auto stored = hx::make<hx::StringMap>();
    stored->set("songspeed", 1.5);
    // botplay has no default entry to be compared with, so its stored value is taken and lands at
    // the end of the map.
    stored->set("botplay", true);
    stored->set("healthgain", "double"); // wrong kind for a default entry
    mainSlot().set("gameplaySettings", stored);
    ClientPrefs::loadPrefs();
    EXPECT_EQ(ClientPrefs::data->gameplaySettings.get(), live);
    // The text shows the merge whole: entries not stored keep their defaults, healthgain stays 1
    // because "double" is text, and the order of the existing entries is unchanged.
    EXPECT_EQ(live->toString().str(),
              "{scrollspeed => 1, scrolltype => multiplicative, songspeed => 1.5, healthgain => 1, healthloss => 1, "
              "instakill => false, practice => false, opponentplay => false, botplay => true}");

    // A list in place of the map is ignored, so the 1.5 merged by the first load stays and does
    // not fall back to 1.
    mainSlot().set("gameplaySettings", codes({1}));
    ClientPrefs::loadPrefs();
    EXPECT_EQ(live->get("songspeed").asFloat(), 1.5);
}

TEST_F(ClientPrefsTest, StoredBindingsReplaceKnownActionsOnly) {
    auto left = codes({flixel::FlxKey::J});
    auto keyboard = hx::make<hx::StringMap>();
    keyboard->set("note_left", left);
    // The bindings have no action of this name, so it is dropped and adds no row to the table.
    keyboard->set("dance", codes({75}));
    keyboard->set("note_up", hx::Array::of(std::vector<hx::String>{"W"})); // not key codes
    auto gamepad = hx::make<hx::StringMap>();
    gamepad->set("back", codes({2}));
    auto slot = controlsSlot();
    slot->data->set("keyboard", keyboard);
    slot->data->set("gamepad", gamepad);
    slot->flush();

    ClientPrefs::loadPrefs();
    Table expectedKeys = DEFAULT_KEYS;
    // Row 1 is note_left, the only keyboard action with a usable stored list; note_up keeps its
    // default because its list holds text.
    expectedKeys[1].second = {flixel::FlxKey::J};
    EXPECT_EQ(tableOf(*ClientPrefs::keyBinds), expectedKeys);
    // The stored list itself goes into the map, not a copy, so a later edit in place also reaches
    // the slot's data.
    EXPECT_EQ(ClientPrefs::keyBinds->get("note_left").asObject(), left.get());
    Table expectedButtons = DEFAULT_BUTTONS;
    expectedButtons[9].second = {2};
    EXPECT_EQ(tableOf(*ClientPrefs::gamepadBinds), expectedButtons);

    // Neither value is a map, so both are ignored. The bindings stay as the first load left them
    // and do not return to the defaults.
    slot->data->set("keyboard", "not a map");
    slot->data->set("gamepad", codes({1, 2}));
    ClientPrefs::loadPrefs();
    EXPECT_EQ(tableOf(*ClientPrefs::keyBinds), expectedKeys);
}

// The hooks record their calls in order, which the comparison then checks as well: frame counter,
// volume, mute, Discord.
TEST_F(ClientPrefsTest, LoadAppliesWhatOthersOwnThroughTheirHooks) {
    std::vector<std::string> calls;
    ClientPrefs::setFPSVisible = [&](bool v) { calls.push_back(std::string("fps ") + (v ? "on" : "off")); };
    ClientPrefs::setSoundVolume = [&](double v) { calls.push_back("volume " + hx::formatNumber(v)); };
    ClientPrefs::setSoundMuted = [&](bool m) { calls.push_back(std::string("mute ") + (m ? "on" : "off")); };
    // This hook gets no argument and reads the setting itself, so "discord off" also proves that
    // data was filled before the hook ran.
    ClientPrefs::checkDiscord = [&] {
        calls.push_back("discord " + std::string(ClientPrefs::data->discordRPC ? "on" : "off"));
    };
    mainSlot().set("showFPS", false);
    mainSlot().set("volume", 0.5);
    // The number 1 counts as a flag here, and the hook receives true.
    mainSlot().set("mute", 1);
    mainSlot().set("discordRPC", false);
    ClientPrefs::loadPrefs();
    EXPECT_EQ(calls, (std::vector<std::string>{"fps off", "volume 0.5", "mute on", "discord off"}));

    // A volume that is text and a mute that is null bring no call at all, so the sound keeps its
    // present state. The other two hooks run on every load, as their settings have a value either
    // way.
    calls.clear();
    mainSlot().set("volume", "loud");
    mainSlot().set("mute", hx::Dynamic());
    ClientPrefs::loadPrefs();
    EXPECT_EQ(calls, (std::vector<std::string>{"fps off", "discord off"}));
}

// Two sets are kept: setup holds the keys as bound, sound the ones in force. Switching off empties
// only the second, so the first can be used to restore it.
TEST_F(ClientPrefsTest, VolumeHotKeysComeFromTheBindingsAndCanBeSwitchedOff) {
    ClientPrefs::VolumeKeys setup, sound;
    ClientPrefs::setSetupVolumeKeys = [&](const ClientPrefs::VolumeKeys& k) { setup = k; };
    // toggleVolumeKeys reads the bound keys back through this getter, so it has to return what the
    // setter above stored.
    ClientPrefs::getSetupVolumeKeys = [&] { return setup; };
    ClientPrefs::setSoundVolumeKeys = [&](const ClientPrefs::VolumeKeys& k) { sound = k; };

    ClientPrefs::keyBinds->set("volume_up", codes({flixel::FlxKey::U}));
    ClientPrefs::reloadVolumeKeys();
    EXPECT_EQ(codesOf(setup.mute), std::vector<int>{48});
    EXPECT_EQ(codesOf(setup.down), (std::vector<int>{109, 189}));
    EXPECT_EQ(codesOf(setup.up), std::vector<int>{flixel::FlxKey::U});
    EXPECT_NE(setup.up.get(), ClientPrefs::keyBinds->get("volume_up").asObject()); // copies
    // Both sets share the same copied lists after a reload.
    EXPECT_EQ(sound.up.get(), setup.up.get());

    ClientPrefs::toggleVolumeKeys(false);
    // Lengths can't be negative, so a sum of 0 means that all three lists are empty.
    EXPECT_EQ(sound.mute->get_length() + sound.down->get_length() + sound.up->get_length(), 0);
    // Without an argument the keys are switched on again, and the lists of setup itself are put
    // back, not new copies.
    ClientPrefs::toggleVolumeKeys();
    EXPECT_EQ(sound.mute.get(), setup.mute.get());
    EXPECT_EQ(sound.down.get(), setup.down.get());
}

TEST_F(ClientPrefsTest, SaveWritesEveryFieldAndBothBindingMaps) {
    ClientPrefs::data->botPlay = true;
    ClientPrefs::saveSettings();
    hx::Anon& slot = mainSlot();
    // Goes by the class's own list of fields, so a field added there is checked here without a
    // change to the test.
    for (const std::string& name : SaveVariables::fieldList())
        EXPECT_TRUE(slot.has(name)) << name;
    EXPECT_TRUE(slot.get("botPlay").asBool());
    // Lists and the map are stored as the objects themselves, so in-place edits reach the slot.
    EXPECT_EQ(slot.get("comboOffset").asObject(), ClientPrefs::data->comboOffset.get());
    EXPECT_EQ(slot.get("gameplaySettings").asObject(), ClientPrefs::data->gameplaySettings.get());
    EXPECT_EQ(flixel::FlxG::log->lines().back().text, "Settings saved!");

    auto controls = controlsSlot();
    // The counts match the rows of the two default tables; adding a default binding means changing
    // them.
    EXPECT_EQ(controls->data->get("keyboard").as<hx::StringMap>()->count(), 17);
    EXPECT_EQ(controls->data->get("gamepad").as<hx::StringMap>()->count(), 12);

    // A round trip through the slot keeps the settings.
    ClientPrefs::data = hx::make<SaveVariables>();
    // data was just replaced by a new object, so what is read after this load comes from the slot
    // and not from the assignment at the start.
    ClientPrefs::loadPrefs();
    EXPECT_TRUE(ClientPrefs::data->botPlay);
}

// Runs without the sandbox and changes nothing, so the result is compared with the live value and
// not with a fixed number.
TEST(ClientPrefsRegistry, ReachableByName) {
    hx::Class* c = hx::Class::resolve("backend.ClientPrefs");
    ASSERT_NE(c, nullptr);
    // Only the name is passed; the two fallback arguments are left to their defaults.
    const hx::Dynamic args[] = {"songspeed"};
    EXPECT_EQ(c->callField("getGameplaySetting", args).asFloat(),
              ClientPrefs::data->gameplaySettings->get("songspeed").asFloat());
    // Reading the field by name gives the live map itself, so a change made through it reaches the
    // real bindings.
    EXPECT_EQ(c->getField("keyBinds", false).asObject(), ClientPrefs::keyBinds.get());
}

} // namespace
