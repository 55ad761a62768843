#pragma once
// The song clock: position, tempo and the chart's tempo changes, with the conversions between
// song time, steps and beats. The state that plays music writes songPosition; nothing here
// advances by itself. Static only.
#include "backend/BPMChangeMap.hpp"
#include "backend/SongChart.hpp"

namespace backend {

class Rating;

class Conductor {
public:
    static double bpm;
    static double crochet;
    static double stepCrochet;
    static double songPosition;
    static double offset;
    static double safeZoneOffset;
    // Built in chart order, so both times never decrease along it; a script may put any
    // order in its place.
    static BPMChangeMap bpmChangeMap;

    static double calculateCrochet(double bpm);
    static double set_bpm(double newBpm);
    static void mapBPMChanges(const hx::Ref<SongChart>& song);

    // The last entry in list order at or before the time (or step); before all of them, an
    // entry at 0 with the current tempo.
    static BPMChange getBPMFromSeconds(double time);
    static BPMChange getBPMFromStep(double step);
    static double getCrotchetAtTime(double time);
    static double getStep(double time);
    // Floors the millisecond offset, not the step: at 150 ms a step, 225.7 ms is step 1.5.
    static double getStepRounded(double time);
    static double getBeat(double time);
    static int getBeatRounded(double time);
    // In milliseconds, whatever the name says.
    static double beatToSeconds(double beat);
    // The section's sectionBeats, or 4 (also for NaN).
    static double getSectionBeats(const hx::Ref<SongChart>& song, int section);
    // A section's length in whole steps, the nearest whole number of beats × 4 (halves up),
    // clamped to the Int range: absurd beat counts give a defined length. NaN counts as 4 beats.
    static int sectionSteps(double beats);
    // A whole number of steps or beats as an Int: NaN is 0, the rest clamped to the range.
    static int wholeCount(double value);
    // The first of all but the last rating whose window holds the error, else the last.
    static hx::Ref<Rating> judgeNote(const hx::Ref<hx::Array>& ratings, double diff = 0);
};

} // namespace backend
