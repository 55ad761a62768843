/*
 * Converts between song time in milliseconds, steps and beats, using a tempo map built from a
 * chart. mapBPMChanges walks the sections once and stores one entry per tempo change; every
 * conversion then looks up the entry in force and counts on from its own step and time. The static
 * bpm and stepCrochet stand in wherever no entry applies, so they must suit the song even when a
 * map exists. HX_REGISTER exposes the same state and functions to scripts.
 */
#include "backend/Conductor.hpp"

#include "backend/Rating.hpp"
#include "hx/Bind.hpp"
#include "hx/Std.hpp"
#include "hx/Sys.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace backend {

// The three defaults agree with each other: 60 / 100 * 1000 = 600 ms a beat, and a quarter of that
// is 150 ms a step.
double Conductor::bpm = 100;
double Conductor::crochet = 600;
double Conductor::stepCrochet = 150;
double Conductor::songPosition = 0;
double Conductor::offset = 0;
double Conductor::safeZoneOffset = 0;
BPMChangeMap Conductor::bpmChangeMap;

namespace {

// Starts at step 0 and time 0, so the conversions need no special case before the first change.
BPMChange currentTempo() {
    return BPMChange{0, 0, Conductor::bpm, Conductor::stepCrochet};
}

double stepLength(double tempo) {
    return 60 / tempo * 1000 * 0.25;
}

hx::Array* sectionsOf(const hx::Ref<SongChart>& song) {
    return song ? song->get("notes").as<hx::Array>() : nullptr;
}

} // namespace

double Conductor::calculateCrochet(double tempo) {
    return 60 / tempo * 1000;
}

// Keeps crochet and stepCrochet in line with bpm. Assigning bpm directly leaves both at the old
// tempo, and currentTempo would then hand out a mismatched pair.
double Conductor::set_bpm(double newBpm) {
    crochet = calculateCrochet(newBpm);
    stepCrochet = crochet * 0.25;
    return bpm = newBpm;
}

// Leaves the static bpm alone; it is only the starting tempo when song is null, which gives an
// empty map. Example: a chart at 100 with a 4-beat first section and a change to 150 in the second
// gets one entry at step 16, 2400 ms, with 100 ms steps.
void Conductor::mapBPMChanges(const hx::Ref<SongChart>& song) {
    std::vector<BPMChange> map;
    double tempo = song ? song->get("bpm").asFloat() : bpm;
    // 64 bits: a chart of absurd sections cannot overflow the sum.
    int64_t totalSteps = 0;
    double totalTime = 0;
    const hx::Array* sections = sectionsOf(song);
    const int count = sections ? sections->get_length() : 0;
    for (int i = 0; i < count; ++i) {
        // An empty slot adds no change but still counts as a section of the default length.
        if (const auto* section = sections->items[i].as<ChartSection>();
            section && section->get("changeBPM").asBool() && section->get("bpm").asFloat() != tempo) {
            tempo = section->get("bpm").asFloat();
            // Stored before this section's steps are added, so the change takes effect at the
            // section's start, and its own steps already run at the new tempo.
            map.push_back({BPMChange::reachableStep(double(totalSteps)), totalTime, tempo, stepLength(tempo)});
        }
        const int delta = sectionSteps(getSectionBeats(song, i));
        totalSteps += delta;
        totalTime += stepLength(tempo) * delta;
    }
    // Replaced only once the walk is complete, so the old map stays whole until then.
    bpmChangeMap = std::move(map);
    hx::Sys::println(hx::Dynamic(hx::String("new BPM map BUDDY ") + hx::Std::string(hx::toDynamic(bpmChangeMap))));
}

// Returns a copy, so the result outlives a later rebuild of the map.
BPMChange Conductor::getBPMFromSeconds(double time) {
    const BPMChange* found = bpmChangeMap.lastAtTime(time);
    return found ? *found : currentTempo();
}

BPMChange Conductor::getBPMFromStep(double step) {
    const BPMChange* found = bpmChangeMap.lastAtStep(step);
    return found ? *found : currentTempo();
}

double Conductor::getCrotchetAtTime(double time) {
    return getBPMFromSeconds(time).stepCrochet * 4;
}

double Conductor::getStep(double time) {
    const BPMChange c = getBPMFromSeconds(time);
    return c.stepTime + (time - c.songTime) / c.stepCrochet;
}

double Conductor::getStepRounded(double time) {
    const BPMChange c = getBPMFromSeconds(time);
    return c.stepTime + std::floor(time - c.songTime) / c.stepCrochet;
}

double Conductor::getBeat(double time) {
    return getStep(time) * 0.25;
}

// Floors instead of truncating, so a time before zero falls in beat -1, not beat 0.
int Conductor::getBeatRounded(double time) {
    return wholeCount(std::floor(getStepRounded(time) * 0.25));
}

// The inverse of getBeat. With a change to 150 at step 16 and 2400 ms, beat 6 is step 24: 8 steps
// / 2.5 * 0.25 * 1000 = 800, giving 3200 ms.
double Conductor::beatToSeconds(double beat) {
    const double step = beat * 4;
    const BPMChange c = getBPMFromStep(step);
    return c.songTime + ((step - c.stepTime) / (c.bpm / 60)) * 0.25 * 1000;
}

double Conductor::getSectionBeats(const hx::Ref<SongChart>& song, int section) {
    const hx::Array* sections = sectionsOf(song);
    // An index outside the chart gets the default length, so callers may ask past the last
    // section.
    if (!sections || section < 0 || section >= sections->get_length()) return 4;
    const auto* entry = sections->items[section].as<ChartSection>();
    const hx::Dynamic beats = entry ? entry->get("sectionBeats") : hx::Dynamic();
    return beats.isNumber() && !std::isnan(beats.asFloat()) ? beats.asFloat() : 4;
}

int Conductor::sectionSteps(double beats) {
    if (std::isnan(beats)) beats = 4;
    return wholeCount(std::floor(beats * 4 + 0.5));
}

// Converting a double outside the int range is undefined in C++, hence the clamp first. NaN would
// pass through the clamp unchanged, so it is caught before it.
int Conductor::wholeCount(double value) {
    if (std::isnan(value)) return 0;
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(value, lowest, highest));
}

// The window test is inclusive: with windows 45 and 90 ahead of the last rating, 45 earns the
// first and 46 the second. Entries that are empty or have no window are passed over, and the last
// one is returned without looking at its window. An empty list gives null.
hx::Ref<Rating> Conductor::judgeNote(const hx::Ref<hx::Array>& ratings, double diff) {
    if (!ratings || ratings->get_length() == 0) return nullptr;
    const int last = ratings->get_length() - 1;
    for (int i = 0; i < last; ++i) {
        Rating* rating = ratings->items[i].as<Rating>();
        if (rating && rating->hitWindow && diff <= *rating->hitWindow) return rating;
    }
    return ratings->items[last].as<Rating>();
}

HX_REGISTER {
    using C = Conductor;
    hx::bind<C>("backend.Conductor")
        .staticProp("bpm", &C::bpm, nullptr, &C::set_bpm)
        .staticVar("crochet", &C::crochet)
        .staticVar("stepCrochet", &C::stepCrochet)
        .staticVar("songPosition", &C::songPosition)
        .staticVar("offset", &C::offset)
        .staticVar("safeZoneOffset", &C::safeZoneOffset)
        .staticVar("bpmChangeMap", &C::bpmChangeMap)
        .staticMethod("calculateCrochet", &C::calculateCrochet, hx::arg("bpm"))
        .staticMethod("set_bpm", &C::set_bpm, hx::arg("newBpm"))
        .staticMethod("mapBPMChanges", &C::mapBPMChanges, hx::arg("song"))
        .staticMethod("getBPMFromSeconds", &C::getBPMFromSeconds, hx::arg("time"))
        .staticMethod("getBPMFromStep", &C::getBPMFromStep, hx::arg("step"))
        .staticMethod("getCrotchetAtTime", &C::getCrotchetAtTime, hx::arg("time"))
        .staticMethod("getStep", &C::getStep, hx::arg("time"))
        .staticMethod("getStepRounded", &C::getStepRounded, hx::arg("time"))
        .staticMethod("getBeat", &C::getBeat, hx::arg("time"))
        .staticMethod("getBeatRounded", &C::getBeatRounded, hx::arg("time"))
        .staticMethod("beatToSeconds", &C::beatToSeconds, hx::arg("beat"))
        .staticMethod("getSectionBeats", &C::getSectionBeats, hx::arg("song"), hx::arg("section"))
        .staticMethod("judgeNote", &C::judgeNote, hx::arg("ratings"), hx::arg("diff") = 0.0);
}

} // namespace backend
