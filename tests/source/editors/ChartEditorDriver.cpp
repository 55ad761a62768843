/*
 * Turns calls such as tap, clickAt and wheel into platform events injected through the harness,
 * then runs frames so that the editor reacts before the call returns. Pointer calls go through
 * pointAt, which converts a world point to screen pixels and keeps them in screenX_ and screenY_
 * for the press that follows. The chart accessors go through ed() and hand out the chart's own
 * arrays, so a test can both read and edit what the editor holds.
 */
#include "ChartEditorDriver.hpp"
#include "ChartEditorFixtureChart.hpp"

#include "backend/Paths.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "states/PlayState.hpp"
#include "states/editors/ChartEntries.hpp"
#include "tests/engine/input/InputEvents.hpp"

#include <cmath>

namespace chart_editor_test {

using flixel::FlxG;
using states::editors::ChartingState;

// Releases the modifiers first, while the harness still exists, in case a test stopped with one
// held. The vortex flag is static and would otherwise carry over into the next test.
void ChartEditorDriver::TearDown() {
    for (SDL_Scancode key : {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_LCTRL, SDL_SCANCODE_LALT})
        if (harness) harness->inject(input_test::keyUp(key));
    editors_test::ChartEditorScene::TearDown();
    ChartingState::vortex = false;
}

hx::Ref<hx::Anon> ChartEditorDriver::fixtureChart() {
    auto section = [](std::vector<hx::Dynamic> notes, bool mustHit) {
        auto s = hx::make<hx::Anon>();
        s->set("sectionNotes", hx::make<hx::Array>(std::move(notes)));
        s->set("sectionBeats", 4);
        s->set("mustHitSection", mustHit);
        s->set("gfSection", false);
        s->set("altAnim", false);
        s->set("changeBPM", false);
        s->set("bpm", 150);
        return hx::Dynamic(s);
    };
    auto note = [](double t, int c, double sus) {
        return hx::Dynamic(hx::make<hx::Array>(std::vector<hx::Dynamic>{t, c, sus}));
    };
    // At 150 BPM a four-beat section lasts 1600 ms, so the note at 400 falls in section 0 and the
    // one at 2000 is 400 ms into section 1. The two empty sections give the section keys room to
    // move.
    return tutorialChart(hx::make<hx::Array>(std::vector<hx::Dynamic>{
        section({note(400, 1, 0)}, true), section({note(2000, 5, 200)}, false), section({}, true), section({}, true)}));
}

ChartingState& ChartEditorDriver::openFixture() {
    // A chart already in PlayState.SONG is kept, so a test that needs another one sets it before
    // this call.
    if (!states::PlayState::SONG) states::PlayState::SONG = fixtureChart();
    return open();
}

// Throws instead of returning null, so notes(), events() and widgets() fail with a clear message
// once the editor has been left.
ChartingState& ChartEditorDriver::ed() const {
    auto* state = editor();
    if (!state) throw std::runtime_error("the chart editor is not the current state");
    return *state;
}

void ChartEditorDriver::keyDown(SDL_Scancode key) {
    harness->inject(input_test::keyDown(key));
}

void ChartEditorDriver::keyUp(SDL_Scancode key) {
    harness->inject(input_test::keyUp(key));
}

// The modifiers go down before the key, so the frame that sees the press sees them too. The last
// frame takes in the releases; without it, a second tap of the same key might not count as a new
// press.
void ChartEditorDriver::tap(SDL_Scancode key, std::initializer_list<SDL_Scancode> held) {
    for (SDL_Scancode h : held)
        keyDown(h);
    keyDown(key);
    frames(1);
    keyUp(key);
    for (SDL_Scancode h : held)
        keyUp(h);
    frames(1);
}

void ChartEditorDriver::pointAt(double worldX, double worldY) {
    // The camera may move with the strum line: one frame to settle, then aim again.
    for (int pass = 0; pass < 2; ++pass) {
        // Read anew in each pass, because the frame run by the first pass may have scrolled the
        // camera.
        const auto& scroll = FlxG::camera->scroll;
        screenX_ = static_cast<int>(std::lround(worldX - scroll->x));
        screenY_ = static_cast<int>(std::lround(worldY - scroll->y));
        lime::Event move;
        move.type = lime::EventType::MouseMove;
        move.x = screenX_;
        move.y = screenY_;
        harness->inject(move);
        frames(1);
    }
}

// Takes four frames: two to aim, one with the button down and one after the release. The modifiers
// are held from the aiming on, and go up together with the button.
void ChartEditorDriver::clickAt(double worldX, double worldY, std::initializer_list<SDL_Scancode> held) {
    for (SDL_Scancode h : held)
        keyDown(h);
    pointAt(worldX, worldY);
    lime::Event down;
    down.type = lime::EventType::MouseDown;
    down.button = 1;
    down.x = screenX_;
    down.y = screenY_;
    harness->inject(down);
    frames(1);
    lime::Event up = down;
    up.type = lime::EventType::MouseUp;
    harness->inject(up);
    for (SDL_Scancode h : held)
        keyUp(h);
    frames(1);
}

void ChartEditorDriver::clickScreen(double x, double y) {
    click(static_cast<int>(x), static_cast<int>(y));
}

void ChartEditorDriver::wheel(int steps) {
    lime::Event e;
    e.type = lime::EventType::MouseWheel;
    e.wheelY = static_cast<float>(steps);
    harness->inject(e);
    frames(1);
}

// A negative index means the editor's current section. The result is the chart's own list, so
// pushing to it edits the chart, but markers for the new notes need a call to updateGrid().
hx::Array& ChartEditorDriver::notes(int section) const {
    const int index = section < 0 ? ChartingState::curSec : section;
    return *states::editors::chart::sectionNotes(ed().sectionAt(index));
}

hx::Array& ChartEditorDriver::events() const {
    return *states::editors::chart::events(ed()._song);
}

// Visits a group before its members, depth first, and skips empty slots.
void ChartEditorDriver::walk(flixel::FlxSpriteGroup& group, const std::function<void(flixel::FlxBasic*)>& visit) {
    for (flixel::FlxBasic* member : group.members()) {
        if (!member) continue;
        visit(member);
        if (auto* inner = dynamic_cast<flixel::FlxSpriteGroup*>(member)) walk(*inner, visit);
    }
}

// Compares sound objects, not names, and counts sounds that exist. Tests take the difference
// between two calls, so sounds from earlier steps don't matter. A key with no sound counts as 0.
int ChartEditorDriver::playing(const char* soundKey) {
    const hx::Ref<openfl::Sound> wanted = backend::Paths::sound(soundKey);
    int count = 0;
    FlxG::sound->list->forEach([&](flixel::FlxSound* s) {
        if (s && s->exists && wanted && s->sound() == wanted) ++count;
    });
    return count;
}

} // namespace chart_editor_test
