/*
 * Turns the song clock into step, beat and section counters. updateCurStep must run before
 * updateBeat, which derives both beat values from the steps. Section tracking keeps stepsToDo as
 * the step at which the current section ends, either moving it forward with the clock or
 * rebuilding it from the first section of the chart.
 */
#include "backend/BeatCounter.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Conductor.hpp"
#include "backend/SaveVariables.hpp"
#include "states/PlayState.hpp"

#include <cmath>
#include <cstdint>

namespace backend {

using states::PlayState;

void BeatCounter::updateCurStep() {
    const BPMChange c = Conductor::getBPMFromSeconds(Conductor::songPosition);
    // With stepTime 32, no note offset and a position 250 past songTime at stepCrochet 100, d is
    // 2.5: curDecStep becomes 34.5 and curStep 34.
    const double d = ((Conductor::songPosition - ClientPrefs::data->noteOffset) - c.songTime) / c.stepCrochet;
    curDecStep = c.stepTime + d;
    curStep = Conductor::wholeCount(c.stepTime + std::floor(d));
}

void BeatCounter::updateBeat() {
    // Step -1 gives beat -1, not 0, because floor rounds down.
    curBeat = Conductor::wholeCount(std::floor(curStep * 0.25));
    curDecBeat = curDecStep * 0.25;
}

double BeatCounter::getBeatsOnSection() const {
    return PlayState::SONG ? Conductor::getSectionBeats(PlayState::SONG, curSection) : 4;
}

bool BeatCounter::chartLoaded() {
    return static_cast<bool>(PlayState::SONG);
}

int BeatCounter::chartSections() {
    const auto* sections = PlayState::SONG ? PlayState::SONG->get("notes").as<hx::Array>() : nullptr;
    return sections ? sections->get_length() : 0;
}

void BeatCounter::passSectionsAfterTheChart() {
    const int64_t length = sectionSteps(); // the default: no chart section says otherwise
    // With curStep 100, stepsToDo 64 and length 16, more is 2 and stepsToDo becomes 112, the first
    // boundary beyond curStep.
    const int64_t more = (int64_t(curStep) - stepsToDo) / length;
    curSection = Conductor::wholeCount(static_cast<double>(curSection + more));
    stepsToDo = Conductor::wholeCount(static_cast<double>(stepsToDo + (more + 1) * length));
}

int BeatCounter::sectionSteps() const {
    return Conductor::sectionSteps(getBeatsOnSection());
}

int BeatCounter::stepsAfter(int steps, int more) {
    return Conductor::wholeCount(static_cast<double>(int64_t(steps) + more));
}

void BeatCounter::recount() {
    curSection = 0;
    stepsToDo = 0;
    const auto* sections = PlayState::SONG->get("notes").as<hx::Array>();
    const int count = chartSections();
    for (int i = 0; i < count; ++i) {
        if (sections->items[i].isNull()) continue;
        stepsToDo = stepsAfter(stepsToDo, sectionSteps());
        if (stepsToDo > curStep) break;
        ++curSection;
    }
}

} // namespace backend
