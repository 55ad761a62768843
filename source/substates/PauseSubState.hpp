#pragma once
// The menu over a paused song: song name, difficulty, deaths and the practice and charting
// markers fading in, a pause track that slowly grows louder, and the list of choices (a
// difficulty list and, in charting mode, the time skip and the other charting tools).
#include "backend/MusicBeatSubstate.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "hx/Array.hpp"
#include "objects/Alphabet.hpp"

namespace flixel {
class FlxSound;
class FlxSprite;
class FlxText;
} // namespace flixel

namespace substates {

class PauseSubState : public backend::MusicBeatSubstate {
    HX_CLASS(PauseSubState, backend::MusicBeatSubstate)
    PauseSubState();

    hx::Ref<flixel::FlxTypedGroup<objects::Alphabet>> grpMenuShit;
    // Always the very list of menuItemsOG or difficultyChoices: which one is the menu's mode.
    hx::Ref<hx::Array> menuItems;
    hx::Ref<hx::Array> menuItemsOG;
    hx::Ref<hx::Array> difficultyChoices;
    int curSelected = 0;
    hx::Ref<flixel::FlxSound> pauseMusic;
    hx::Ref<flixel::FlxText> practiceText;
    hx::Ref<flixel::FlxText> skipTimeText;
    hx::Ref<objects::Alphabet> skipTimeTracker;
    double curTime = 0;
    hx::Ref<flixel::FlxSprite> missingTextBG;
    hx::Ref<flixel::FlxText> missingText;
    double holdTime = 0;
    // A pad's accept is ignored until this runs down, so the press that paused cannot unpause.
    double cantUnpause = 0.1;

    // Names the pause track instead of the setting; every new play state clears it.
    static hx::String songName;

    void create() override;
    void update(double elapsed) override;
    void destroy() override;

    hx::String getPauseSong();
    void regenMenu();
    void changeSelection(int change = 0);
    void deleteSkipTimeText();
    void updateSkipTimeText();
    void updateSkipTextStuff();

    static void restartSong(bool noTrans = false);

private:
    void addCornerText(const hx::Ref<flixel::FlxText>& text);
    void updateSkipTimeKeys(double elapsed);
    void accept();
    bool acceptDifficulty();
    void showChartError(const hx::String& error);
};

} // namespace substates
