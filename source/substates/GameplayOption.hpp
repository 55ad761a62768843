#pragma once
// One row of the gameplay changers: a typed value living under its key of the saved gameplay
// settings (never copied here), with its label, default, step, bounds and value format.
#include "hx/Array.hpp"
#include "hx/Class.hpp"
#include "objects/Alphabet.hpp"

#include <functional>

namespace substates {

class GameplayOption : public hx::Object {
    HX_CLASS(GameplayOption, hx::Object)
    GameplayOption(hx::String name, hx::String variable, hx::String type = "bool",
                   hx::Dynamic defaultValue = "null variable value", hx::Ref<hx::Array> options = nullptr);

    hx::Ref<objects::Alphabet> child;
    std::function<void()> onChange;
    bool showBoyfriend = false;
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
    hx::String name = "Unknown";

    hx::Dynamic getValue() const;
    void setValue(const hx::Dynamic& value);
    void change();
    void setChild(hx::Ref<objects::Alphabet> newChild);

    hx::String get_text() const;
    hx::String set_text(hx::String newValue);
    // "fl", "integer" and "str" read as their full names, the five names as stored, any other
    // text as "bool"; the result is stored back.
    hx::String get_type();
    hx::String set_type(hx::String value);

    // Numbers in value texts: up to 15 significant digits, no trailing zeros.
    static hx::String valueText(const hx::Dynamic& value);

private:
    hx::String type_ = "bool";
};

} // namespace substates
