#pragma once
// A stand-in play state with the registered surface the overlays use (fields and methods by
// name), logging every script call, script variable and song-time call in order.
#include "flixel/group/FlxGroup.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/text/FlxText.hpp"
#include "objects/Character.hpp"
#include "states/PlayState.hpp"

#include <string>
#include <vector>

namespace overlay_test {

class FixturePlayState : public states::PlayState {
    HX_CLASS(FixturePlayState, states::PlayState)
    FixturePlayState();

    bool paused = false;
    bool isDead = false;
    bool startingSong = false;
    bool practiceMode = false;
    bool cpuControlled = false;
    double botplaySine = 0;
    hx::Ref<flixel::FlxText> botplayTxt;
    hx::Ref<flixel::FlxSound> vocals;
    hx::Ref<flixel::FlxSound> opponentVocals;
    hx::Ref<flixel::FlxGroup> notes;
    hx::Ref<hx::Array> unspawnNotes;
    hx::Ref<objects::Character> boyfriend;
    hx::Ref<flixel::FlxBasic> kavroDialogue;

    std::vector<std::string> log;

    void create() override;
    void destroy() override;
    void closeSubState() override;
    hx::Dynamic callOnScripts(hx::String name, hx::Ref<hx::Array> args);
    void setOnScripts(hx::String name, hx::Dynamic value);
    void setSongTime(double time);
    void clearNotesBefore(double time);
    void finishSong(bool ignoreNoteOffset);
};

} // namespace overlay_test
