/*
 * Gives overlay tests a play state that loads no song and records what is asked of it. Requests to
 * the scripts and the song become lines of text in one log, in the order they arrive, so a test
 * can compare whole sequences. The state is reachable through the static `instance` from create()
 * to destroy(), and the registration at the end makes its fields and methods reachable by name.
 */
#include "FixturePlayState.hpp"

#include "hx/Bind.hpp"
#include "hx/Std.hpp"

namespace overlay_test {

// These objects are built here and not in create(), so they exist before the state is started.
// Both note containers begin empty.
FixturePlayState::FixturePlayState()
    : botplayTxt(hx::make<flixel::FlxText>(0, 0, 0, "BOTPLAY")), vocals(hx::make<flixel::FlxSound>()),
      opponentVocals(hx::make<flixel::FlxSound>()), notes(hx::make<flixel::FlxGroup>()),
      unspawnNotes(hx::make<hx::Array>()) {}

// The engine state's own steps, past the play state's: the stand-in loads no song.
void FixturePlayState::create() {
    // Set before the base create(), so code reached from there already finds this state.
    instance = this;
    flixel::FlxState::create();
}

void FixturePlayState::update(double elapsed) {
    flixel::FlxState::update(elapsed);
}

void FixturePlayState::destroy() {
    // Cleared only if it still points here, since a newer state may have taken its place.
    if (instance == this) instance = nullptr;
    flixel::FlxState::destroy();
}

void FixturePlayState::closeSubState() {
    // Logged before the base call, so this entry precedes those that closing may cause.
    log.push_back("closeSubState");
    flixel::FlxState::closeSubState();
}

// The entry is the name and then each argument after a space, such as "onEvent 1 true". The empty
// result gives the caller no answer to act on.
hx::Dynamic FixturePlayState::callOnScripts(hx::String name, hx::Ref<hx::Array> args) {
    std::string entry(name.view());
    for (const hx::Dynamic& arg : args->items) {
        entry += ' ';
        entry += hx::Std::string(arg).view();
    }
    log.push_back(entry);
    return {};
}

// The "set " prefix keeps variables apart from calls in the log.
void FixturePlayState::setOnScripts(hx::String name, hx::Dynamic value) {
    std::string entry = "set ";
    entry += name.view();
    entry += ' ';
    entry += hx::Std::string(value).view();
    log.push_back(entry);
}

// The time loses its fraction, so 1234.9 is logged as "setSongTime 1234".
void FixturePlayState::setSongTime(double time) {
    log.push_back("setSongTime " + std::to_string(static_cast<int>(time)));
}

void FixturePlayState::clearNotesBefore(double time) {
    log.push_back("clearNotesBefore " + std::to_string(static_cast<int>(time)));
}

void FixturePlayState::finishSong(bool ignoreNoteOffset) {
    log.push_back(ignoreNoteOffset ? "finishSong at once" : "finishSong");
}

HX_REGISTER {
    using S = FixturePlayState;
    hx::bind<S>("tests.OverlayFixturePlayState")
        .extends<states::PlayState>()
        .var("paused", &S::paused)
        .var("isDead", &S::isDead)
        .var("startingSong", &S::startingSong)
        .var("practiceMode", &S::practiceMode)
        .var("cpuControlled", &S::cpuControlled)
        .var("botplaySine", &S::botplaySine)
        .var("botplayTxt", &S::botplayTxt)
        .var("vocals", &S::vocals)
        .var("opponentVocals", &S::opponentVocals)
        .var("notes", &S::notes)
        .var("unspawnNotes", &S::unspawnNotes)
        .var("boyfriend", &S::boyfriend)
        .var("kavroDialogue", &S::kavroDialogue)
        .method("callOnScripts", &S::callOnScripts, hx::arg("funcToCall"), hx::arg("args") = nullptr)
        .method("setOnScripts", &S::setOnScripts, hx::arg("variable"), hx::arg("arg"))
        .method("setSongTime", &S::setSongTime, hx::arg("time"))
        .method("clearNotesBefore", &S::clearNotesBefore, hx::arg("time"))
        .method("finishSong", &S::finishSong, hx::arg("ignoreNoteOffset") = false)
        .constructor<>();
}

} // namespace overlay_test
