/*
 * Ties a menu row to one entry of the saved gameplay settings: getValue() and setValue() go
 * straight to that map, so two options with the same key see the same value. The constructor
 * settles the default and makes sure the entry is filled; later edits need separate calls to
 * refresh the text and run the callback. Type names are normalised when read through get_type(),
 * not when set.
 */
#include "substates/GameplayOption.hpp"

#include "backend/ClientPrefs.hpp"
#include "hx/Bind.hpp"
#include "hx/Map.hpp"
#include "hx/Std.hpp"
#include "hx/StringTools.hpp"

#include <cstdio>

namespace substates {

namespace {

hx::StringMap& settings() {
    // Looked up on each call, so options follow the map even if the preferences get a new one.
    return *backend::ClientPrefs::data->gameplaySettings;
}

hx::Dynamic fallbackOf(const hx::String& type, const hx::Ref<hx::Array>& options) {
    if (type == "bool") return false;
    if (type == "int" || type == "float") return 0;
    if (type == "percent") return 1;
    // A text row with choices falls back to the first of them, so its default is one the row can
    // show.
    if (type == "string") return options && options->get_length() > 0 ? options->get(0) : hx::Dynamic(hx::String(""));
    return {};
}

} // namespace

GameplayOption::GameplayOption(hx::String name, hx::String variable, hx::String type, hx::Dynamic defaultValue,
                               hx::Ref<hx::Array> options)
    : variable(std::move(variable)), defaultValue(std::move(defaultValue)), options(std::move(options)),
      name(std::move(name)) {
    type_ = type.isNull() ? hx::String("bool") : type;
    const hx::String passed = type_;
    // The marker text means that no default was passed, the same as null. For "integer",
    // get_type() gives "int" and the default becomes 0.
    if (this->defaultValue.isNull() || this->defaultValue == hx::Dynamic(hx::String("null variable value")))
        // An alias ("fl", "integer") gets its full type's fallback rather than nothing.
        this->defaultValue = fallbackOf(get_type(), this->options);
    // get_type() may have overwritten type_ with the full name; the spelling passed in is put back
    // until the next call.
    type_ = passed;
    // A saved value wins; the default fills only an empty entry.
    if (getValue().isNull()) setValue(this->defaultValue);

    if (passed == "percent") {
        // Percent values are fractions from 0 to 1, and the menu multiplies them by 100 for
        // display. Callers can still replace these presets afterwards.
        displayFormat = "%v%";
        changeValue = 0.01;
        minValue = 0;
        maxValue = 1;
        scrollSpeed = 0.5;
        decimals = 2;
    } else if (passed == "string" && this->options) {
        // Starts the choice index at the saved value, so the first step moves on from there; a
        // value not in the list leaves index 0.
        const int index = this->options->indexOf(getValue());
        if (index > -1) curOption = index;
    }
}

hx::Dynamic GameplayOption::getValue() const {
    return settings().get(variable.str());
}

// Takes effect in the settings map at once, with no bounds check and no callback: callers bound
// the number first and call change() themselves.
void GameplayOption::setValue(const hx::Dynamic& value) {
    settings().set(variable.str(), value);
}

void GameplayOption::change() {
    if (onChange) onChange();
}

void GameplayOption::setChild(hx::Ref<objects::Alphabet> newChild) {
    child = std::move(newChild);
}

hx::String GameplayOption::get_text() const {
    return child ? child->text : hx::String();
}

// Without a child the text is shown nowhere, though it is still returned.
hx::String GameplayOption::set_text(hx::String newValue) {
    if (newValue.isNull()) newValue = "";
    if (child) child->set_text(newValue);
    return newValue;
}

// Trimming and lower case apply to the comparison alone, so " INTEGER " becomes "int" while
// "Float" stays as written.
hx::String GameplayOption::get_type() {
    const hx::String key = hx::StringTools::trim(type_).toLowerCase();
    if (key == "fl")
        type_ = "float";
    else if (key == "integer")
        type_ = "int";
    else if (key == "str")
        type_ = "string";
    else if (key != "float" && key != "int" && key != "percent" && key != "string")
        type_ = "bool";
    return type_;
}

hx::String GameplayOption::set_type(hx::String value) {
    return type_ = value.isNull() ? hx::String("bool") : value;
}

// Fifteen digits hide binary rounding tails, so 0.1 + 0.2 reads 0.3; values that are not floats
// use their ordinary text form. The longest result has 22 characters, which fits the buffer.
hx::String GameplayOption::valueText(const hx::Dynamic& value) {
    if (!value.isFloat()) return hx::Std::string(value);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", value.asFloat());
    return hx::String(buffer);
}

// The default given here for defaultValue must stay the same marker text that the constructor
// tests for.
HX_REGISTER {
    using S = GameplayOption;
    hx::bind<S>("substates.GameplayOption")
        .var("child", &S::child)
        .prop("text", &S::get_text, &S::set_text)
        .var("onChange", &S::onChange)
        .prop("type", &S::get_type, &S::set_type)
        .var("showBoyfriend", &S::showBoyfriend)
        .var("scrollSpeed", &S::scrollSpeed)
        .var("variable", &S::variable)
        .var("defaultValue", &S::defaultValue)
        .var("curOption", &S::curOption)
        .var("options", &S::options)
        .var("changeValue", &S::changeValue)
        .var("minValue", &S::minValue)
        .var("maxValue", &S::maxValue)
        .var("decimals", &S::decimals)
        .var("displayFormat", &S::displayFormat)
        .var("name", &S::name)
        .method("getValue", &S::getValue)
        .method("setValue", &S::setValue, hx::arg("value"))
        .method("change", &S::change)
        .method("setChild", &S::setChild, hx::arg("child"))
        .method("get_text", &S::get_text)
        .method("set_text", &S::set_text, hx::arg("newValue"))
        .method("get_type", &S::get_type)
        .constructor<hx::String, hx::String, hx::String, hx::Dynamic, hx::Ref<hx::Array>>(
            hx::arg("name"), hx::arg("variable"), hx::arg("type") = "bool",
            hx::arg("defaultValue") = "null variable value", hx::arg("options") = nullptr);
}

} // namespace substates
