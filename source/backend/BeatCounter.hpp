#pragma once
// The step, beat and section counters the beat-driven state and sub-state share: both follow
// the song clock with the same arithmetic and differ only in what their hooks do.
#include <limits>

namespace backend {

struct BeatCounter {
    int curSection = 0;
    int stepsToDo = 0;
    int curStep = 0;
    int curBeat = 0;
    double curDecStep = 0;
    double curDecBeat = 0;

    // The tempo change is found at the unshifted position; the note offset shifts only the
    // distance from it, so a positive offset makes the counters run later.
    void updateCurStep();
    void updateBeat();
    // Of the current section of the chart in the play state's slot; 4 without one.
    double getBeatsOnSection() const;

protected:
    // One frame of tracking: the counters, then stepHit for a new step above 0, then the
    // section forward or recounted (only while a chart is loaded).
    template <class Owner> void trackClock(Owner& owner) {
        const int oldStep = curStep;
        updateCurStep();
        updateBeat();
        if (curStep == oldStep) return;
        if (curStep > 0) owner.stepHit();
        if (!chartLoaded()) return;
        if (oldStep < curStep) owner.updateSection();
        else owner.rollbackSection();
    }

    // sectionHit once per boundary crossed within the chart. Past its end every section has
    // the default length, so those are passed at once with one sectionHit: a clock far ahead
    // (a tempo of 1e308) must not run a hook per section.
    template <class Hit> void advanceSections(Hit&& sectionHit) {
        if (stepsToDo < 1) stepsToDo = sectionSteps();
        while (curStep >= stepsToDo) {
            if (++curSection >= chartSections()) {
                passSectionsAfterTheChart();
                sectionHit();
                break;
            }
            stepsToDo = stepsAfter(stepsToDo, sectionSteps());
            sectionHit();
            // A section of absurd length saturates the count, which then cannot grow: stop.
            if (stepsToDo == saturated) break;
        }
    }

    // From the start of the chart; sectionHit once when that lands on a later section.
    template <class Hit> void recountSections(Hit&& sectionHit) {
        if (curStep < 0) return;
        const int before = curSection;
        recount();
        if (curSection > before) sectionHit();
    }

private:
    static bool chartLoaded();
    static int chartSections();
    // From the first section after the chart (curSection) up to the one holding curStep.
    void passSectionsAfterTheChart();
    // The current section's length in steps, to the nearest whole step (halves up).
    int sectionSteps() const;
    void recount();
    // Step sums held in the Int range, so absurd charts give defined counters.
    static constexpr int saturated = std::numeric_limits<int>::max();
    static int stepsAfter(int steps, int more);
};

} // namespace backend
