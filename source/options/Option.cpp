/*
 * Ties one row of an options page to one field of ClientPrefs::data, found by name through
 * reflection. The constructor settles the type, picks a default, fills in limits for percent rows
 * and writes the default if the setting is null. Reads and writes go through getValue and
 * setValue, which start out as readSetting() and writeSetting(). Keybind rows take a detour
 * through bindingRecord() to the entry for the device in use.
 */
#include "options/Option.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Controls.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/math/FlxMath.hpp"
#include "flixel/system/frontEnds/LogFrontEnd.hpp"
#include "hx/Bind.hpp"
#include "hx/Reflect.hpp"
#include "hx/StringTools.hpp"
#include "substates/GameplayOption.hpp"

#include <cmath>

namespace options {

using backend::ClientPrefs;

namespace {

hx::Ref<hx::Anon> noKeys() {
    auto keys = hx::make<hx::Anon>();
    keys->set("gamepad", hx::String("NONE"));
    keys->set("keyboard", hx::String("NONE"));
    return keys;
}

} // namespace

Option::Option(hx::String name, hx::String description, hx::String variable, hx::String type,
               hx::Ref<hx::Array> options)
    : variable(std::move(variable)), options(std::move(options)),
      description(description.isNull() ? hx::String("") : std::move(description)), name(std::move(name)) {
    set_type(std::move(type));
    // Both callbacks capture this, so an Option must stay at its address for as long as they may
    // be called.
    getValue = [this] { return readSetting(); };
    setValue = [this](const hx::Dynamic& value) { writeSetting(value); };

    const hx::String kind = get_type();
    // A keybind field holds a record of two bindings rather than one value, so it gets no default
    // from here. this->variable is needed because the parameter of that name has been moved from.
    if (kind != "keybind") defaultValue = hx::Reflect::field(hx::Dynamic(ClientPrefs::defaultData), this->variable.str());
    if (kind == "bool") {
        if (defaultValue.isNull()) defaultValue = false;
    } else if (kind == "int" || kind == "float") {
        if (defaultValue.isNull()) defaultValue = 0;
    } else if (kind == "percent") {
        if (defaultValue.isNull()) defaultValue = 1;
        displayFormat = "%v%";
        changeValue = 0.01;
        minValue = 0;
        maxValue = 1;
        scrollSpeed = 0.5;
        decimals = 2;
    } else if (kind == "string") {
        if (defaultValue.isNull()) defaultValue = hx::String("");
        // With a list of choices, its first entry takes the place of the default read above.
        if (this->options && this->options->get_length() > 0) defaultValue = this->options->get(0);
    } else if (kind == "keybind") {
        defaultValue = hx::String("");
        defaultKeys = noKeys();
        keys = noKeys();
    }

    // Runs after the defaults are settled, so that a null setting is filled with the right one for
    // its type.
    if (getValue().isNull()) setValue(defaultValue);
    if (kind == "string" && this->options) {
        // A stored value that is not in the list leaves curOption unchanged.
        const int index = this->options->indexOf(getValue());
        if (index > -1) curOption = index;
    }
}

const char* Option::bindingEntry() const {
    return backend::Controls::instance && backend::Controls::instance->controllerMode ? "gamepad" : "keyboard";
}

// Returns the record held by the settings, so a change through it reaches them directly, or null
// if the field lacks either entry. The warning is logged once per Option, since reads and writes
// may repeat.
hx::Ref<hx::Anon> Option::bindingRecord() {
    const hx::Dynamic field = hx::Reflect::field(hx::Dynamic(ClientPrefs::data), variable.str());
    auto* record = field.as<hx::Anon>();
    if (record && record->has("keyboard") && record->has("gamepad")) return hx::Ref<hx::Anon>(record);
    if (!warned_) {
        warned_ = true;
        flixel::FlxG::log->warn(hx::String("Option \"" + name.str() + "\": settings field \"" + variable.str() +
                                           "\" holds no keyboard and gamepad binding"));
    }
    return nullptr;
}

hx::Dynamic Option::readSetting() {
    if (get_type() != "keybind") return hx::Reflect::field(hx::Dynamic(ClientPrefs::data), variable.str());
    const hx::Ref<hx::Anon> record = bindingRecord();
    return record ? record->get(bindingEntry()) : hx::Dynamic(hx::String("NONE"));
}

// A keybind write with no valid record is dropped, matching readSetting(), which then reports
// "NONE".
void Option::writeSetting(const hx::Dynamic& value) {
    if (get_type() != "keybind") {
        hx::Reflect::setField(hx::Dynamic(ClientPrefs::data), variable.str(), value);
        return;
    }
    if (const hx::Ref<hx::Anon> record = bindingRecord()) record->set(bindingEntry(), value);
}

void Option::change() {
    if (onChange) onChange();
}

hx::String Option::get_text() const {
    return child ? child->text : hx::String();
}

// Returns the given text even when there is no child to show it, while get_text() then gives a
// null string.
hx::String Option::set_text(hx::String newValue) {
    if (child) child->set_text(newValue);
    return newValue;
}

// Normalises the stored type on each read and writes it back, so the rest of the code can compare
// plain names: " Integer " becomes "int", "key" becomes "keybind", and null or unknown text
// becomes "bool".
hx::String Option::get_type() {
    const hx::String key = type_.isNull() ? hx::String("") : hx::StringTools::trim(type_).toLowerCase();
    if (key == "fl") type_ = "float";
    else if (key == "integer") type_ = "int";
    else if (key == "key") type_ = "keybind";
    else if (key == "str") type_ = "string";
    else if (key == "bool" || key == "int" || key == "float" || key == "percent" || key == "string" ||
             key == "keybind")
        type_ = key;
    else type_ = "bool";
    return type_;
}

hx::String Option::set_type(hx::String value) {
    return type_ = value.isNull() ? hx::String("bool") : std::move(value);
}

double Option::bounded(double value) const {
    return flixel::FlxMath::bound(value, minValue, maxValue);
}

// Adding 0.5 before the floor sends halves upwards: 2.5 gives 3 and -2.5 gives -2. Other types
// keep the number of places in decimals, so 0.456 with two becomes 0.46.
hx::Dynamic Option::rounded(double value) {
    if (get_type() == "int") return static_cast<int>(std::floor(value + 0.5));
    return flixel::FlxMath::roundDecimal(value, decimals);
}

hx::String Option::valueText(const hx::Dynamic& value) {
    return substates::GameplayOption::valueText(value);
}

HX_REGISTER {
    using S = Option;
    hx::bind<S>("options.Option")
        .var("child", &S::child)
        .prop("text", &S::get_text, &S::set_text)
        .var("onChange", &S::onChange)
        .prop("type", &S::get_type, &S::set_type)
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
        .var("description", &S::description)
        .var("name", &S::name)
        .var("defaultKeys", &S::defaultKeys)
        .var("keys", &S::keys)
        .var("getValue", &S::getValue)
        .var("setValue", &S::setValue)
        .method("change", &S::change)
        .method("get_text", &S::get_text)
        .method("set_text", &S::set_text, hx::arg("newValue"))
        .method("get_type", &S::get_type)
        .constructor<hx::String, hx::String, hx::String, hx::String, hx::Ref<hx::Array>>(
            hx::arg("name"), hx::arg("description") = nullptr, hx::arg("variable") = nullptr,
            hx::arg("type") = nullptr, hx::arg("options") = nullptr);
}

} // namespace options
