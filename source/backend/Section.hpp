#pragma once
// A chart section as scripts build it by name.
#include "hx/Array.hpp"

namespace backend {

class Section : public hx::Object {
    HX_CLASS(Section, hx::Object)
    explicit Section(double sectionBeats = 4);

    hx::Ref<hx::Array> sectionNotes = hx::make<hx::Array>();
    double sectionBeats = 4;
    bool gfSection = false;
    bool mustHitSection = true;
};

} // namespace backend
