#pragma once
// One grade a hit can earn. The hit window comes from the settings field named after the
// grade ("sickWindow"), read once when the grade is built.
#include "hx/Array.hpp"
#include "hx/Class.hpp"
#include "hx/String.hpp"

#include <optional>

namespace backend {

class Rating : public hx::Object {
    HX_CLASS(Rating, hx::Object)
    explicit Rating(const hx::String& name);

    hx::String name;
    hx::String image;
    // Milliseconds; none when the settings have no window for this name.
    std::optional<int> hitWindow;
    double ratingMod = 1;
    int score = 350;
    bool noteSplash = true;
    int hits = 0;

    // Fresh grades every call, so each play counts its own hits: sick, good, bad, shit.
    static hx::Ref<hx::Array> loadDefault();
};

} // namespace backend
