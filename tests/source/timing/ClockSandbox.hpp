#pragma once
// A clean song clock for one test: the clock's statics, the settings record and the play
// state's chart slot are put back afterwards. Charts are built from a short section list.
#include "backend/ClientPrefs.hpp"
#include "backend/Conductor.hpp"
#include "backend/SaveVariables.hpp"
#include "states/PlayState.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace timing_test {

struct SectionShape {
    std::optional<double> beats;     // absent: no sectionBeats field
    std::optional<double> changeBPM; // a tempo change to this BPM
};

inline hx::Ref<hx::Anon> chart(double bpm, const std::vector<SectionShape>& sections) {
    auto notes = hx::make<hx::Array>();
    for (const SectionShape& shape : sections) {
        auto section = hx::make<hx::Anon>();
        section->set("sectionNotes", hx::Dynamic(hx::make<hx::Array>()));
        if (shape.beats) section->set("sectionBeats", hx::Dynamic(*shape.beats));
        if (shape.changeBPM) {
            section->set("changeBPM", hx::Dynamic(true));
            section->set("bpm", hx::Dynamic(*shape.changeBPM));
        }
        notes->push(hx::Dynamic(section));
    }
    auto song = hx::make<hx::Anon>();
    song->set("song", hx::Dynamic("test"));
    song->set("bpm", hx::Dynamic(bpm));
    song->set("notes", hx::Dynamic(notes));
    return song;
}

// `count` sections of four beats at 100 BPM.
inline hx::Ref<hx::Anon> plainChart(int count) {
    return chart(100, std::vector<SectionShape>(count, SectionShape{4.0, std::nullopt}));
}

class ClockSandbox : public ::testing::Test {
protected:
    using Conductor = backend::Conductor;

    void SetUp() override {
        data_ = backend::ClientPrefs::data;
        backend::ClientPrefs::data = hx::make<backend::SaveVariables>();
        song_ = states::PlayState::SONG;
        states::PlayState::SONG = nullptr;
        map_ = Conductor::bpmChangeMap;
        Conductor::bpmChangeMap.clear();
        bpm_ = Conductor::bpm;
        position_ = Conductor::songPosition;
        Conductor::set_bpm(100);
        Conductor::songPosition = 0;
    }
    void TearDown() override {
        Conductor::set_bpm(bpm_);
        Conductor::songPosition = position_;
        Conductor::bpmChangeMap = map_;
        states::PlayState::SONG = song_;
        backend::ClientPrefs::data = data_;
    }

    // The song time of a step at the default 150 ms a step, a little inside the step.
    static double timeOfStep(int step) { return step * 150.0 + 1; }

private:
    hx::Ref<backend::SaveVariables> data_;
    hx::Ref<hx::Anon> song_;
    backend::BPMChangeMap map_;
    double bpm_ = 100;
    double position_ = 0;
};

} // namespace timing_test
