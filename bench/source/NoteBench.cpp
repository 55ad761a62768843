// Notes at play-state sizes over the built-in note skin: 2,000 notes with sustains following
// their receptors with clipping, update plus draw submission (target: at most 1 ms a frame, one
// draw call per skin and shader when drawn lane by lane), and 10,000 notes built from chart
// entries with note types (target: at most 20 ms).
#include "backend/ClientPrefs.hpp"
#include "backend/Conductor.hpp"
#include "backend/NoteTypesConfig.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/system/frontEnds/CameraFrontEnd.hpp"
#include "objects/Note.hpp"
#include "objects/StrumNote.hpp"
#include "openfl/display/OpenGLRenderer.hpp"
#include "openfl/display/RenderTarget.hpp"
#include "openfl/geom/Matrix.hpp"
#include "shaders/RGBPalette.hpp"

#include "AllocationCounter.hpp"
#include "ContentTree.hpp"
#include "SharedApplication.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace {

using backend::Conductor;
using objects::Note;

constexpr double FRAME = 1 / 60.0;

// The built-in note skin and one configured note type in a throw-away tree.
struct SkinTree {
    SkinTree() {
        const std::filesystem::path skin = std::filesystem::path(KAVRO_SOURCE_DIR) / "assets/shared/images/noteSkins";
        for (const char* ext : {".png", ".xml"}) {
            std::ifstream in(skin / (std::string("NOTE_assets") + ext), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            tree.write(std::string("assets/shared/images/noteSkins/NOTE_assets") + ext, bytes.str());
        }
        tree.write("assets/shared/custom_notetypes/Heavy Note.txt", "hitHealth: 0.05\nmissHealth: 0.2");
        backend::ClientPrefs::data = hx::make<backend::SaveVariables>();
        backend::NoteTypesConfig::clearNoteTypesData();
        Note::globalRgbShaders.clear();
        Conductor::set_bpm(150);
        Conductor::safeZoneOffset = 166;
    }
    ~SkinTree() { Note::globalRgbShaders.clear(); }
    bench::ContentTree tree;
};

// Texts as the chart reader leaves them: made once, shared by every entry.
const hx::String TYPES[] = {"", "Hurt Note", "Alt Animation", "Heavy Note", "GF Sing"};
// Types that keep the lane colours, so every lane stays one shader.
const hx::String PLAIN_TYPES[] = {"", "Alt Animation"};

// One chart entry as the play state turns it into a head note and its pieces.
void buildEntry(std::vector<hx::Ref<Note>>& out, double time, int column, double sustain, const hx::String& type) {
    const int lane = column % 4;
    auto head = hx::make<Note>(time, lane, out.empty() ? nullptr : out.back());
    head->mustPress = column < 4;
    head->sustainLength = sustain;
    head->set_noteType(type);
    out.push_back(head);
    const int pieces = static_cast<int>(sustain / Conductor::stepCrochet);
    for (int i = 0; i < pieces; ++i) {
        auto piece = hx::make<Note>(time + Conductor::stepCrochet * (i + 1), lane, out.back(), true);
        piece->mustPress = head->mustPress;
        piece->parent = head;
        piece->set_noteType(type);
        head->tail->push(piece);
        out.push_back(piece);
    }
}

// 500 entries, each a head and three pieces, spread over the screen in front of their row.
struct Lanes {
    Lanes() {
        for (int player = 0; player < 2; ++player)
            for (int lane = 0; lane < 4; ++lane) {
                auto s = hx::make<objects::StrumNote>(0, 50, lane, player);
                s->x = 92 + 640 * player + Note::swagWidth * lane;
                strums.push_back(s);
            }
        for (int i = 0; i < 500; ++i)
            buildEntry(notes, i * 3.0, i % 8, Conductor::stepCrochet * 3, PLAIN_TYPES[i % 2]);
        for (auto& n : notes)
            if (n->isSustainNote) n->wasGoodHit = true;
        // Lane by lane, so each lane's shader is one batch.
        std::stable_sort(notes.begin(), notes.end(),
                         [](const hx::Ref<Note>& a, const hx::Ref<Note>& b) { return a->noteData < b->noteData; });
    }
    void frame(double position) {
        Conductor::songPosition = position;
        for (auto& n : notes) {
            n->update(FRAME);
            objects::StrumNote* s = strums[static_cast<size_t>(n->noteData + (n->mustPress ? 4 : 0))].get();
            n->followStrumNote(s, Conductor::stepCrochet, 1);
            if (n->isSustainNote) n->clipToStrumNote(s);
        }
        flixel::FlxG::cameras->lock();
        for (auto& n : notes)
            n->draw();
        flixel::FlxG::cameras->render();
    }
    std::vector<hx::Ref<objects::StrumNote>> strums;
    std::vector<hx::Ref<Note>> notes;
};

void noteFrame(benchmark::State& state) {
    bench::gameScreen();
    SkinTree skin;
    Lanes lanes;
    int frame = 0;
    lanes.frame(0); // first clips make their rectangles
    const size_t before = bench::allocations();
    for (auto _ : state)
        lanes.frame(++frame % 60 * 0.5);
    bench::reportAllocations(state, before);

    flixel::FlxG::camera->bgColor = 0; // count the notes' batches only
    openfl::OpenGLRenderer renderer;
    openfl::RenderTarget target(1280, 720);
    renderer.bindTarget(&target);
    renderer.resetDrawCalls();
    flixel::FlxG::camera->render(renderer, openfl::Matrix(), 1);
    renderer.flush();
    state.counters["quads"] = static_cast<double>(flixel::FlxG::camera->queuedQuads());
    state.counters["drawCalls"] = renderer.get_drawCalls();
    state.counters["shaders"] = static_cast<double>(Note::globalRgbShaders.size());
}
BENCHMARK(noteFrame)->Unit(benchmark::kMicrosecond);

void noteBuild(benchmark::State& state) {
    bench::application();
    SkinTree skin;
    std::vector<hx::Ref<Note>> notes;
    notes.reserve(10000);
    size_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        notes.clear();
        // The allocator merges the chunks of 10,000 freed notes at its next large request;
        // make that happen here rather than inside the next build.
        benchmark::DoNotOptimize(std::make_unique<char[]>(64 * 1024).get());
        state.ResumeTiming();
        const size_t before = bench::allocations();
        // 2,500 entries with a sustain of three pieces: 10,000 notes.
        for (int i = 0; notes.size() < 10000; ++i)
            buildEntry(notes, i * 20.0, i % 8, Conductor::stepCrochet * 3, TYPES[i % 5]);
        allocations += bench::allocations() - before;
    }
    state.counters["notes"] = static_cast<double>(notes.size());
    state.counters["allocsPerNote"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations()) / static_cast<double>(notes.size());
}
BENCHMARK(noteBuild)->Unit(benchmark::kMillisecond);

} // namespace
