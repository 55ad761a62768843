#include "backend/BeatCounter.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Conductor.hpp"
#include "backend/SaveVariables.hpp"
#include "states/PlayState.hpp"

#include <cmath>

namespace backend {

using states::PlayState;

void BeatCounter::updateCurStep() {
    const BPMChange c = Conductor::getBPMFromSeconds(Conductor::songPosition);
    const double d = ((Conductor::songPosition - ClientPrefs::data->noteOffset) - c.songTime) / c.stepCrochet;
    curDecStep = c.stepTime + d;
    curStep = c.stepTime + static_cast<int>(std::floor(d));
}

void BeatCounter::updateBeat() {
    curBeat = static_cast<int>(std::floor(curStep * 0.25));
    curDecBeat = curDecStep * 0.25;
}

double BeatCounter::getBeatsOnSection() const {
    return PlayState::SONG ? Conductor::getSectionBeats(PlayState::SONG, curSection) : 4;
}

bool BeatCounter::chartLoaded() {
    return static_cast<bool>(PlayState::SONG);
}

int BeatCounter::sectionSteps() const {
    return static_cast<int>(std::floor(getBeatsOnSection() * 4 + 0.5));
}

void BeatCounter::recount() {
    curSection = 0;
    stepsToDo = 0;
    const auto* sections = PlayState::SONG->get("notes").as<hx::Array>();
    const int count = sections ? sections->get_length() : 0;
    for (int i = 0; i < count; ++i) {
        if (sections->items[i].isNull()) continue;
        stepsToDo += sectionSteps();
        if (stepsToDo > curStep) break;
        ++curSection;
    }
}

} // namespace backend
