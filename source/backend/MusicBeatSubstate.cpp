#include "backend/MusicBeatSubstate.hpp"

#include "backend/Controls.hpp"
#include "backend/MusicBeatState.hpp"
#include "hx/Bind.hpp"

namespace backend {

MusicBeatSubstate::MusicBeatSubstate() : FlxSubState() {}

void MusicBeatSubstate::update(double elapsed) {
    // A state updating beneath counts its own time.
    if (!persistentUpdate) MusicBeatState::timePassedOnState += elapsed;
    trackClock(*this);
    FlxSubState::update(elapsed);
}

void MusicBeatSubstate::updateSection() {
    advanceSections([this] { sectionHit(); });
}

void MusicBeatSubstate::rollbackSection() {
    recountSections([this] { sectionHit(); });
}

void MusicBeatSubstate::stepHit() {
    if (curStep % 4 == 0) beatHit();
}

void MusicBeatSubstate::beatHit() {}

void MusicBeatSubstate::sectionHit() {}

hx::Ref<Controls> MusicBeatSubstate::get_controls() const {
    return Controls::instance;
}

HX_REGISTER {
    using S = MusicBeatSubstate;
    hx::bind<S>("backend.MusicBeatSubstate")
        .extends<flixel::FlxSubState>()
        .var("curSection", &S::curSection)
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
        .method("getBeatsOnSection", &S::getBeatsOnSection)
        .method("get_controls", &S::get_controls);
}

} // namespace backend
