#pragma once
// What the two beat-driven bases register alike, kept in one place.
#include "hx/Bind.hpp"

namespace backend {

// The counters and hooks both beat-driven bases show to scripts (Binder is hx::Binder<S>).
template <class S, class Binder> Binder& bindBeatMembers(Binder& b) {
    return b.var("curSection", &S::curSection)
        .var("stepsToDo", &S::stepsToDo)
        .var("curStep", &S::curStep)
        .var("curBeat", &S::curBeat)
        .var("curDecStep", &S::curDecStep)
        .var("curDecBeat", &S::curDecBeat)
        .prop("controls", &S::get_controls)
        .method("update", &S::update, hx::arg("elapsed"))
        .method("stepHit", &S::stepHit)
        .method("beatHit", &S::beatHit)
        .method("sectionHit", &S::sectionHit)
        .method("updateCurStep", &S::updateCurStep)
        .method("updateBeat", &S::updateBeat)
        .method("updateSection", &S::updateSection)
        .method("rollbackSection", &S::rollbackSection)
        .method("getBeatsOnSection", &S::getBeatsOnSection);
}

} // namespace backend
