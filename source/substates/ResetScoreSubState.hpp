#pragma once
// "Reset the score of" a week (or a song, with its icon) at one difficulty: Yes clears the
// stored score, No only closes.
#include "backend/MusicBeatSubstate.hpp"
#include "hx/ArrayOf.hpp"
#include "objects/Alphabet.hpp"

namespace objects {
class HealthIcon;
}

namespace substates {

class ResetScoreSubState : public backend::MusicBeatSubstate {
    HX_CLASS(ResetScoreSubState, backend::MusicBeatSubstate)
    ResetScoreSubState(hx::String song, int difficulty, hx::String iconCharacter, int week = -1);

    hx::Ref<flixel::FlxSprite> bg;
    hx::ArrayOf<objects::Alphabet> alphabetArray;
    hx::Ref<objects::HealthIcon> icon;
    bool onYes = false;
    hx::Ref<objects::Alphabet> yesText;
    hx::Ref<objects::Alphabet> noText;
    hx::String song;
    int difficulty = 0;
    int week = -1;

    void updateOptions();
    void update(double elapsed) override;
};

} // namespace substates
