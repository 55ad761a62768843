// The option row alone: type names, defaults from the settings' defaults, the fill of a field
// that is still null, the value text, and a key-binding row over a field that holds no binding.
#include "backend/ClientPrefs.hpp"
#include "hx/Reflect.hpp"
#include "options/Option.hpp"
#include "tests/source/backend/SettingsSandbox.hpp"

#include <gtest/gtest.h>

using options::Option;

namespace {

// Checks option rows without opening a page: a row is built over a named setting, and the tests
// compare what the row reports with the field in ClientPrefs::data. Fields a row should react to
// are set before it is built, since the constructor already reads them for the default, the fill
// of a null field and the current choice.
class OptionTest : public settings_test::SettingsSandbox {};

// The description is null on purpose and reads back as an empty string. Choices are needed for
// "string" rows alone.
hx::Ref<Option> row(const char* variable, const char* type, hx::Ref<hx::Array> choices = nullptr) {
    return hx::make<Option>("Row", nullptr, variable, type, std::move(choices));
}

TEST_F(OptionTest, TypeNamesAreNormalisedAndStoredBack) {
    struct Case {
        const char* given;
        const char* read;
    };
    // Spaces and letter case do not matter, and short or long forms such as "fl" and "integer" are
    // accepted. An unknown name or null falls back to "bool".
    const Case cases[] = {{" INT ", "int"},   {"Percent", "percent"}, {"fl", "float"},  {"integer", "int"},
                          {"KEY", "keybind"}, {"str", "string"},      {"what", "bool"}, {nullptr, "bool"}};
    for (const Case& c : cases) {
        auto option = hx::make<Option>("T", nullptr, "ratingOffset", c.given);
        EXPECT_EQ(option->get_type(), c.read) << (c.given ? c.given : "null");
        // Reading the field by name gives the normalised name too, not the text that was passed
        // in.
        EXPECT_EQ(hx::Reflect::field(hx::Dynamic(option), "type"), hx::Dynamic(hx::String(c.read)));
    }
}

TEST_F(OptionTest, DefaultsComeFromTheSettingsDefaults) {
    // Differs from the default of 0, so the test can tell which of the two the row took.
    backend::ClientPrefs::data->hitsoundVolume = 0.3;
    auto percent = row("hitsoundVolume", "percent");
    // A 0 default stays 0: only a null one becomes 1.
    EXPECT_EQ(percent->defaultValue, hx::Dynamic(0.0));
    EXPECT_EQ(percent->displayFormat, "%v%");
    // A percent row works on a fraction: steps of 0.01 up to 1, with two decimals.
    EXPECT_EQ(percent->changeValue, hx::Dynamic(0.01));
    EXPECT_EQ(percent->maxValue, hx::Dynamic(1));
    EXPECT_EQ(percent->decimals, 2);
    EXPECT_EQ(percent->scrollSpeed, 0.5);
    EXPECT_EQ(percent->getValue(), hx::Dynamic(0.3));
    EXPECT_EQ(row("sickWindow", "int")->defaultValue, hx::Dynamic(45));
    EXPECT_EQ(row("downScroll", "bool")->description, "");

    // A field still null gets the default; a "string" row's default is its first choice.
    backend::ClientPrefs::data->pauseMusic = nullptr;
    auto music = row("pauseMusic", "string", hx::Array::of(std::vector<hx::String>{"None", "Tea Time"}));
    EXPECT_EQ(music->defaultValue, hx::Dynamic(hx::String("None")));
    EXPECT_EQ(backend::ClientPrefs::data->pauseMusic, "None");
    // A value that is already set is kept, and the current choice is looked up from it: "Tea Time"
    // is at index 1.
    backend::ClientPrefs::data->pauseMusic = "Tea Time";
    EXPECT_EQ(row("pauseMusic", "string", hx::Array::of(std::vector<hx::String>{"None", "Tea Time"}))->curOption, 1);
}

TEST_F(OptionTest, ValuesTextsAndRounding) {
    auto option = row("downScroll", "bool");
    // A tick-box row has no value text, so reading gives null and writing has no effect.
    EXPECT_TRUE(option->get_text().isNull());
    option->set_text("ignored");
    EXPECT_TRUE(option->get_text().isNull());

    option->setValue(true);
    EXPECT_TRUE(backend::ClientPrefs::data->downScroll);
    // The getter is a replaceable function: after this the row reports 7 although the setting
    // still holds true.
    option->getValue = [] { return hx::Dynamic(7); };
    EXPECT_EQ(option->getValue(), hx::Dynamic(7));

    auto whole = row("ratingOffset", "int");
    whole->minValue = -30;
    whole->maxValue = 30;
    EXPECT_EQ(whole->rounded(whole->bounded(2.5)), hx::Dynamic(3));
    // Halves round upwards, not away from zero: 2.5 gives 3, but -2.5 gives -2.
    EXPECT_EQ(whole->rounded(whole->bounded(-2.5)), hx::Dynamic(-2));
    // The bound is applied before the rounding, so 99 becomes 30.
    EXPECT_EQ(whole->rounded(whole->bounded(99)), hx::Dynamic(30));
    auto tenths = row("safeFrames", "float");
    // One decimal is kept: 5.25 is rounded to 5.3.
    EXPECT_EQ(tenths->rounded(5.25).asFloat(), 5.3);

    // A whole number prints without a decimal point even when it is held as a double.
    EXPECT_EQ(Option::valueText(0.3 * 100), "30");
    EXPECT_EQ(Option::valueText(60), "60");
    EXPECT_EQ(Option::valueText(true), "true");
}

TEST_F(OptionTest, KeybindRowOverAFieldWithoutBindingsReadsNone) {
    auto option = row("downScroll", "keybind");
    EXPECT_EQ(option->defaultValue, hx::Dynamic(hx::String("")));
    EXPECT_EQ(option->defaultKeys->get("keyboard"), hx::Dynamic(hx::String("NONE")));
    // The defaults and the current keys are separate objects, so a rebinding cannot change the
    // defaults.
    EXPECT_NE(option->defaultKeys.get(), option->keys.get());
    EXPECT_EQ(option->getValue(), hx::Dynamic(hx::String("NONE")));
    option->setValue(hx::String("A"));
    // The field is a bool and cannot hold a binding, so the write leaves it alone and the row goes
    // on reading "NONE".
    EXPECT_FALSE(backend::ClientPrefs::data->downScroll);
    EXPECT_EQ(option->getValue(), hx::Dynamic(hx::String("NONE")));
}

} // namespace
