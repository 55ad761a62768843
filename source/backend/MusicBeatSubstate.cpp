/*
 * Feeds the music clock of a sub-state: each update passes the object to trackClock ahead of the
 * base update, and the two section methods hand sectionHit over as a callback, so an override of
 * it is the one that runs.
 */
#include "backend/MusicBeatSubstate.hpp"

#include "backend/BeatMembers.hpp"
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
    // Steps 0, 4 and 8 raise beatHit; an override that skips this base version raises none.
    if (curStep % 4 == 0) beatHit();
}

void MusicBeatSubstate::beatHit() {}

void MusicBeatSubstate::sectionHit() {}

hx::Ref<Controls> MusicBeatSubstate::get_controls() const {
    return Controls::instance;
}

HX_REGISTER {
    using S = MusicBeatSubstate;
    auto binder = hx::bind<S>("backend.MusicBeatSubstate");
    bindBeatMembers<S>(binder.extends<flixel::FlxSubState>())
        .method("get_controls", &S::get_controls);
}

} // namespace backend
