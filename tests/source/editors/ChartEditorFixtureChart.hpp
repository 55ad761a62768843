#pragma once
// The chart the editor's tests and benchmarks open: the built-in "tutorial" song, whose tracks
// ship, at 150 BPM with the default characters and stage, no events, and the sections given.
#include "hx/Anon.hpp"
#include "hx/Array.hpp"

namespace chart_editor_test {

inline hx::Ref<hx::Anon> tutorialChart(hx::Ref<hx::Array> sections) {
    auto chart = hx::make<hx::Anon>();
    chart->set("song", "Tutorial");
    chart->set("notes", sections);
    chart->set("events", hx::make<hx::Array>());
    chart->set("bpm", 150);
    chart->set("needsVoices", true);
    chart->set("speed", 1);
    chart->set("player1", "bf");
    chart->set("player2", "dad");
    chart->set("gfVersion", "gf");
    chart->set("stage", "stage");
    return chart;
}

} // namespace chart_editor_test
