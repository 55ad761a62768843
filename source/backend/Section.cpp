/*
 * Builds a section record and registers it under its full name, repeating the header's default of
 * 4 beats for callers by name.
 */
#include "backend/Section.hpp"

#include "hx/Bind.hpp"
#include "hx/Sys.hpp"

namespace backend {

// Each construction prints a line, with the beat count it was given.
Section::Section(double sectionBeats) : sectionBeats(sectionBeats) {
    hx::Sys::println(hx::String("test created section: ") + hx::String(hx::formatNumber(sectionBeats)));
}

HX_REGISTER {
    hx::bind<Section>("backend.Section")
        .var("sectionNotes", &Section::sectionNotes)
        .var("sectionBeats", &Section::sectionBeats)
        .var("gfSection", &Section::gfSection)
        .var("mustHitSection", &Section::mustHitSection)
        .constructor<double>(hx::arg("sectionBeats") = 4);
}

} // namespace backend
