// Chart loading at play-state sizes (older layout, so the event conversion runs too) and a
// note-type file applied to a chart's worth of notes.
#include "backend/Mods.hpp"
#include "backend/NoteTypesConfig.hpp"
#include "backend/Song.hpp"
#include "hx/Anon.hpp"
#include "hx/Bind.hpp"
#include "hx/Json.hpp"
#include "hx/Map.hpp"

#include "ContentTree.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

using Tree = bench::ContentTree;

hx::Ref<hx::Array> list(std::vector<hx::Dynamic> items) {
    return hx::make<hx::Array>(std::move(items));
}

// Sections of 16 entries, every tenth an old-style event, written as the editor writes.
std::string chartText(int notes) {
    auto sections = hx::make<hx::Array>();
    hx::Ref<hx::Array> sectionNotes;
    for (int i = 0; i < notes; ++i) {
        // True at i = 0, so sectionNotes is set before the first push. The section takes the array
        // while it is still empty and shares it, so the entries pushed below land in that section.
        if (i % 16 == 0) {
            sectionNotes = hx::make<hx::Array>();
            sections->push(hx::make<hx::Anon>(
                std::initializer_list<std::pair<std::string, hx::Dynamic>>{{"sectionNotes", sectionNotes},
                                                                           {"sectionBeats", 4},
                                                                           {"mustHitSection", i % 32 == 0},
                                                                           {"gfSection", false},
                                                                           {"bpm", 150},
                                                                           {"changeBPM", false},
                                                                           {"altAnim", false}}));
        }
        // The half millisecond makes every odd entry's time fractional (entry 1 is at 125.5, entry
        // 2 at 251), so the text holds both whole and fractional numbers.
        const double time = i * 125.5;
        // Entries 9, 19, 29 and so on become events, marked by -1 where a note has its lane from 0
        // to 7.
        if (i % 10 == 9)
            sectionNotes->push(list({time, -1, "Change Scroll Speed", "1.2", "0.5"}));
        else
            sectionNotes->push(list({time, i % 8, i % 5 == 0 ? 250.25 : 0.0, "Alternate Animation Hurt Note"}));
    }
    // There is no "events" field: the events sit only among the section notes, which is what makes
    // this the older layout.
    auto song =
        hx::make<hx::Anon>(std::initializer_list<std::pair<std::string, hx::Dynamic>>{{"song", "Bench Song"},
                                                                                      {"notes", sections},
                                                                                      {"bpm", 150},
                                                                                      {"needsVoices", true},
                                                                                      {"speed", 2.5},
                                                                                      {"player1", "bf"},
                                                                                      {"player2", "dad"},
                                                                                      {"player3", "gf"},
                                                                                      {"stage", "stage"}});
    return hx::Json::editorText(
        hx::make<hx::Anon>(std::initializer_list<std::pair<std::string, hx::Dynamic>>{{"song", song}}));
}

// The argument is the number of entries, not of bytes. The file is written once, before timing
// starts.
void loadChart(benchmark::State& state) {
    Tree tree;
    const std::string text = chartText(static_cast<int>(state.range(0)));
    // The folder and file name are the lower-case, hyphenated form of "Bench Song", the name
    // passed to the loader; change them together.
    tree.write("assets/shared/data/bench-song/bench-song.json", text);
    for (auto _ : state)
        benchmark::DoNotOptimize(backend::Song::loadFromJson("Bench Song", "Bench Song"));
    // Counts the full text once per pass, so the reported rate is chart bytes loaded per second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(loadChart)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// Stands in for a note with just the fields that the note-type text in applyNoteType sets.
class BenchNote : public hx::Object {
    HX_CLASS(BenchNote, hx::Object)
    hx::String texture;
    hx::String get_texture() { return texture; }
    hx::String set_texture(hx::String value) { return texture = value; }
    hx::Ref<hx::StringMap> extraData = hx::make<hx::StringMap>();
    // Starts with "disabled" false, so the file's dotted line has an object to reach into and a
    // value to change.
    hx::Ref<hx::Anon> noteSplashData =
        hx::make<hx::Anon>(std::initializer_list<std::pair<std::string, hx::Dynamic>>{{"disabled", false}});
    double multSpeed = 1;
    bool ignoreNote = false;
};

// Makes the fields reachable by name. These strings must match the names on the left of the
// note-type lines below; texture is bound with its getter and setter, the others as plain
// variables.
HX_REGISTER {
    hx::bind<BenchNote>("chart_bench.BenchNote")
        .prop("texture", &BenchNote::texture, &BenchNote::get_texture, &BenchNote::set_texture)
        .var("extraData", &BenchNote::extraData)
        .var("noteSplashData", &BenchNote::noteSplashData)
        .var("multSpeed", &BenchNote::multSpeed)
        .var("ignoreNote", &BenchNote::ignoreNote);
}

void applyNoteType(benchmark::State& state) {
    Tree tree;
    // Five lines cover a quoted string, whole and fractional numbers, booleans, dotted names and
    // both separators, ":" and "=".
    tree.write("assets/shared/custom_notetypes/Bench Note.txt",
               "texture: 'BENCHNOTES'\nextraData.hitCost = 2\nnoteSplashData.disabled: true\n"
               "multSpeed: 1.5\nignoreNote: true\n");
    // Starts without note-type data from an earlier run; the same call at the end leaves none for
    // the next benchmark.
    backend::NoteTypesConfig::clearNoteTypesData();
    std::vector<hx::Dynamic> notes;
    for (int i = 0; i < 10'000; ++i)
        notes.emplace_back(hx::make<BenchNote>());
    // One pass covers all 10,000 notes, so 1 ms reported means 100 ns a note. The notes are
    // reused, so later passes write the same values again.
    for (auto _ : state)
        for (const hx::Dynamic& note : notes)
            backend::NoteTypesConfig::applyNoteTypeData(note, "Bench Note");
    // Without this check, a file that was not found or not understood would be reported as a very
    // fast run.
    if (notes.front().as<BenchNote>()->texture != "BENCHNOTES") state.SkipWithError("the file did not apply");
    backend::NoteTypesConfig::clearNoteTypesData();
}
BENCHMARK(applyNoteType)->Unit(benchmark::kMillisecond);

} // namespace
