#pragma once
// One drop-down entry: `name` is its id, `label` the text shown.
#include "hx/Class.hpp"
#include "hx/String.hpp"

namespace flixel {

class StrNameLabel : public hx::Object {
    HX_CLASS(StrNameLabel, hx::Object)
    explicit StrNameLabel(hx::String name = "", hx::String label = "")
        : name(std::move(name)), label(std::move(label)) {}

    hx::String name;
    hx::String label;
};

} // namespace flixel
