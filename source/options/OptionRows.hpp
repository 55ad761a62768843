#pragma once
// The way the settings pages fill in a row's editing rules, one call per row of their tables.
#include "options/Option.hpp"

namespace options {

// Empty braces: a rule may name only the fields it sets without a warning.
struct NumberRule {
    hx::Dynamic minValue{};
    hx::Dynamic maxValue{};
    hx::Dynamic changeValue = 1;
    double scrollSpeed = 50;
    int decimals = 1;
    hx::String displayFormat{};
};

// Percent rows stepped and swept in tenths.
inline NumberRule percentTenths() {
    return {.minValue = 0, .maxValue = 1, .changeValue = 0.1, .scrollSpeed = 1.6, .decimals = 1};
}

// The rule applied to `option`; a null display format keeps the row's own.
inline Option& applyRule(Option& option, const NumberRule& rule) {
    option.minValue = rule.minValue;
    option.maxValue = rule.maxValue;
    option.changeValue = rule.changeValue;
    option.scrollSpeed = rule.scrollSpeed;
    option.decimals = rule.decimals;
    if (!rule.displayFormat.isNull()) option.displayFormat = rule.displayFormat;
    return option;
}

} // namespace options
