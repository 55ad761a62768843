// Every class of the kit resolves by its dotted name, is built by name, and its members read
// and write by name, as scripts and the editors' reflection reach them.
#include "UIDriver.hpp"

#include "hx/Reflect.hpp"
#include "hx/Type.hpp"

#include <gtest/gtest.h>

using namespace flixel;
using namespace ui_test;

namespace {

// Creates an instance from a dotted class name and a list of constructor arguments. An unknown
// name gives null, so the caller's check fails with the name in its message instead of a null
// class being passed on.
hx::Dynamic build(const char* name, std::vector<hx::Dynamic> args) {
    hx::Class* cls = hx::Type::resolveClass(name);
    if (!cls) return nullptr;
    return hx::Type::createInstance(cls, hx::Dynamic(hx::make<hx::Array>(std::move(args))));
}

TEST(UIRegistry, ClassesResolveAndBuildByName) {
    // Pairs each class with its direct parent, not with a more distant ancestor. A null parent
    // means that just the class itself is looked up.
    const std::pair<const char*, const char*> chain[] = {
        {"flixel.addons.ui.FlxUITabMenu", "flixel.addons.ui.FlxUIGroup"},
        {"flixel.addons.ui.FlxUI", "flixel.addons.ui.FlxUIGroup"},
        {"flixel.addons.ui.FlxInputText", "flixel.FlxSprite"},
        {"flixel.addons.ui.FlxUIInputText", "flixel.addons.ui.FlxInputText"},
        {"flixel.addons.ui.FlxUINumericStepper", "flixel.addons.ui.FlxUIGroup"},
        {"flixel.addons.ui.FlxUICheckBox", "flixel.addons.ui.FlxUIGroup"},
        {"flixel.addons.ui.FlxUIDropDownMenu", "flixel.addons.ui.FlxUIGroup"},
        {"flixel.addons.ui.StrNameLabel", nullptr},
        {"flixel.addons.ui.FlxSlider", "flixel.group.FlxSpriteGroup"},
        {"flixel.addons.ui.FlxUISlider", "flixel.addons.ui.FlxSlider"},
        {"flixel.ui.FlxButton", "flixel.FlxSprite"},
    };
    for (const auto& [name, parent] : chain) {
        hx::Class* cls = hx::Type::resolveClass(name);
        // Fatal, because the lines below would otherwise ask for the parent of a null class.
        ASSERT_NE(cls, nullptr) << name;
        if (parent) {
            EXPECT_EQ(hx::Type::getClassName(hx::Type::getSuperClass(cls)).str(), parent);
        }
    }
    // Must exist before the table below is filled: the slider's arguments include this state,
    // whose "playbackSpeed" it looks up by name.
    UIDriver d; // the sliders bind to the demo state
    hx::Dynamic state(d.state);
    // The arguments are deliberately uneven, as callers by name pass them: whole numbers beside
    // fractions, nulls in the middle, and trailing ones left out. The stepper, for example, gets
    // 10 for a position and 0.1 for its step, and the drop-down gets a null list.
    const std::pair<const char*, std::vector<hx::Dynamic>> made[] = {
        {"flixel.addons.ui.FlxUITabMenu", {nullptr, nullptr, nullptr, nullptr, true}},
        {"flixel.addons.ui.FlxUI", {nullptr, nullptr}},
        {"flixel.addons.ui.FlxInputText", {60, 540, 360, "noteSplashes", 16}},
        {"flixel.addons.ui.FlxUIInputText", {10, 10, 70, "song"}},
        {"flixel.addons.ui.FlxUINumericStepper", {10, 10, 0.1, 1, 0.1, 10, 2}},
        {"flixel.addons.ui.FlxUICheckBox", {10, 25, nullptr, nullptr, "Has voice track", 100}},
        {"flixel.addons.ui.FlxUIDropDownMenu", {10, 50, nullptr}},
        {"flixel.addons.ui.StrNameLabel", {"0", "bf"}},
        {"flixel.addons.ui.FlxUISlider", {state, "playbackSpeed", 120, 120, 0.5, 3, 150, nullptr, 5}},
        {"flixel.ui.FlxButton", {110, 8, "Save"}},
    };
    for (const auto& [name, args] : made)
        EXPECT_FALSE(build(name, args).isNull()) << name;
}

TEST(UIRegistry, MembersReadAndWriteByName) {
    UIDriver d;
    UIDemoState& s = *d.state;
    // One member to write and then read back. As a null write means that the step is skipped, the
    // table cannot express writing null itself.
    struct Case {
        hx::Dynamic object;
        const char* field;
        hx::Dynamic write; // null: read only
        hx::Dynamic read;
    };
    hx::Ref<hx::Array> labels =
        FlxUIDropDownMenu::makeStrIdLabelArray(hx::Array::of(std::vector<hx::String>{"a", "b"}), true);
    // The cases run in order on the same widgets, and some rest on earlier ones. "gf" is written
    // to selectedLabel, and the next case expects selectedId to have followed to "2". The caret
    // goes to 2 after the text has become "Bopeebo", so the position exists. Writing 500 to the
    // stepper reads back as 400, its maximum, which shows that the write goes through the setter
    // and not straight into a field.
    const Case cases[] = {
        {hx::Dynamic(s.UI_box), "selected_tab_id", "Ghost", "Ghost"},
        {hx::Dynamic(s.UI_box), "selected_tab", 1, 1},
        {hx::Dynamic(s.UI_box), "_stretch_tabs", nullptr, true},
        {hx::Dynamic(s.UI_songTitle), "text", "Bopeebo", "Bopeebo"},
        {hx::Dynamic(s.UI_songTitle), "hasFocus", true, true},
        {hx::Dynamic(s.UI_songTitle), "caretIndex", 2, 2},
        {hx::Dynamic(s.stepperBPM), "value", 500.0, 400.0},
        {hx::Dynamic(s.stepperBPM), "stepSize", 2.5, 2.5},
        {hx::Dynamic(s.stepperBPM), "name", nullptr, "song_bpm"},
        {hx::Dynamic(s.check_voices), "checked", true, true},
        {hx::Dynamic(s.check_voices), "text", nullptr, "Has voice track"},
        {hx::Dynamic(s.playerDropDown), "selectedLabel", "gf", "gf"},
        {hx::Dynamic(s.playerDropDown), "selectedId", nullptr, "2"},
        {hx::Dynamic(s.sliderRate), "decimals", 1, 1},
        {hx::Dynamic(s.sliderRate), "value", 2.0, 2.0},
        {hx::Dynamic(s.saveButton), "width", nullptr, 80.0},
        {hx::Dynamic(labels->items[1]), "name", nullptr, "1"},
        {hx::Dynamic(labels->items[1]), "label", nullptr, "b"},
    };
    for (const Case& c : cases) {
        if (!c.write.isNull()) hx::Reflect::setProperty(c.object, c.field, c.write);
        EXPECT_EQ(hx::Reflect::getProperty(c.object, c.field), c.read) << c.field;
    }
    // These loops check just that each part is exposed and not null; its type is left open.
    for (const char* part : {"text_field", "button_plus", "button_minus"})
        EXPECT_FALSE(hx::Reflect::getProperty(hx::Dynamic(s.stepperBPM), part).isNull()) << part;
    for (const char* part : {"body", "handle", "nameLabel", "valueLabel", "minLabel", "maxLabel"})
        EXPECT_FALSE(hx::Reflect::getProperty(hx::Dynamic(s.sliderRate), part).isNull()) << part;
    for (const char* part : {"box", "mark"})
        EXPECT_FALSE(hx::Reflect::getProperty(hx::Dynamic(s.check_voices), part).isNull()) << part;
    // The list has not been opened in this test, so the panel is expected to be hidden.
    EXPECT_EQ(hx::Reflect::getProperty(hx::Dynamic(s.playerDropDown), "dropPanel").as<FlxSprite>()->visible, false);
    hx::Dynamic offsets = hx::Reflect::getProperty(hx::Dynamic(s.saveButton), "labelOffsets");
    ASSERT_NE(offsets.as<hx::Array>(), nullptr);
    // One offset for each of the button's states: normal, highlighted and pressed.
    EXPECT_EQ(offsets.as<hx::Array>()->get_length(), 3);
    // Calls by name.
    const hx::Dynamic setDataArgs[] = {hx::Dynamic(labels)};
    // The refill replaces the five player entries with "a" and "b", so the earlier choice "gf" is
    // gone and the first new entry is shown.
    hx::callMember(hx::Dynamic(s.playerDropDown), "setData", setDataArgs);
    EXPECT_EQ(s.playerDropDown->get_selectedLabel(), "a");
    // Compares pointers: the call by name must return the widget's own label, not a copy with
    // equal text.
    EXPECT_EQ(hx::callMember(hx::Dynamic(s.check_voices), "getLabel", {}).as<FlxText>(), s.check_voices->getLabel());
    // Nothing has been drained since the driver was built, so this covers the scene's creation,
    // the property writes above and the setData call together.
    EXPECT_TRUE(d.drain().empty()) << "writes by name are writes by code";
}

} // namespace
