#pragma once
// One row of a settings page: a field of ClientPrefs.data, reached by its name, with the rules
// for changing it. The value lives in the settings record, never here.
#include "hx/Anon.hpp"
#include "hx/Array.hpp"
#include "hx/Class.hpp"
#include "objects/AttachedText.hpp"

#include <functional>

namespace options {

class Option : public hx::Object {
    HX_CLASS(Option, hx::Object)
    Option(hx::String name, hx::String description = nullptr, hx::String variable = nullptr,
           hx::String type = nullptr, hx::Ref<hx::Array> options = nullptr);

    hx::Ref<objects::AttachedText> child;
    std::function<void()> onChange;
    double scrollSpeed = 50;
    hx::String variable;
    hx::Dynamic defaultValue;
    int curOption = 0;
    hx::Ref<hx::Array> options;
    hx::Dynamic changeValue = 1;
    hx::Dynamic minValue;
    hx::Dynamic maxValue;
    int decimals = 1;
    hx::String displayFormat = "%v";
    hx::String description;
    hx::String name;
    hx::Ref<hx::Anon> defaultKeys;
    hx::Ref<hx::Anon> keys;
    // Replaceable per row; the defaults read and write the settings field `variable`.
    std::function<hx::Dynamic()> getValue;
    std::function<void(const hx::Dynamic&)> setValue;

    void change();
    hx::String get_text() const;
    hx::String set_text(hx::String newValue);
    // Lower-cased and trimmed, the aliases "fl", "integer", "key" and "str" spelled out, any
    // other name "bool"; the result is stored back.
    hx::String get_type();
    hx::String set_type(hx::String value);

    // A numeric value kept to the row's rules: within its bounds, then an "int" halves up to a
    // whole number and the others to `decimals` places.
    double bounded(double value) const;
    hx::Dynamic rounded(double value);
    // Booleans as "true"/"false", numbers up to 15 significant digits without trailing zeros.
    static hx::String valueText(const hx::Dynamic& value);

private:
    hx::Dynamic readSetting();
    void writeSetting(const hx::Dynamic& value);
    // The {keyboard, gamepad} record a "keybind" row edits, or null (warned about once).
    hx::Ref<hx::Anon> bindingRecord();
    const char* bindingEntry() const;

    hx::String type_ = "bool";
    bool warned_ = false;
};

} // namespace options
