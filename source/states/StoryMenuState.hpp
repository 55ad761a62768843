#pragma once
// The story menu: a week and a difficulty, the week's characters, track list and best score,
// locks on weeks whose predecessor is not completed, and the start of a story run.
#include "backend/MusicBeatState.hpp"
#include "backend/WeekData.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/text/FlxText.hpp"
#include "flixel/tweens/FlxTween.hpp"
#include "hx/Map.hpp"
#include "objects/ChartErrorNotice.hpp"
#include "objects/MenuCharacter.hpp"
#include "objects/MenuItem.hpp"

#include <vector>

namespace states {

class StoryMenuState : public backend::MusicBeatState {
    HX_CLASS(StoryMenuState, backend::MusicBeatState)
    explicit StoryMenuState(hx::Dynamic transIn = hx::Dynamic(), hx::Dynamic transOut = hx::Dynamic());

    // Position among the shown weeks.
    static int curWeek;
    // Week id → its story run has been finished.
    static hx::Ref<hx::StringMap> weekCompleted;
    static hx::String lastDifficultyName;

    hx::Ref<flixel::FlxText> scoreText;
    int curDifficulty = 1;
    hx::Ref<flixel::FlxText> txtWeekTitle;
    hx::Ref<flixel::FlxSprite> bgSprite;
    hx::Ref<flixel::FlxText> txtTracklist;
    hx::Ref<flixel::FlxTypedGroup<objects::MenuItem>> grpWeekText;
    hx::Ref<flixel::FlxTypedGroup<objects::MenuCharacter>> grpWeekCharacters;
    hx::Ref<flixel::FlxTypedGroup<flixel::FlxSprite>> grpLocks;
    hx::Ref<flixel::FlxTypedGroup<flixel::FlxSprite>> difficultySelectors;
    hx::Ref<flixel::FlxSprite> sprDifficulty;
    hx::Ref<flixel::FlxSprite> leftArrow;
    hx::Ref<flixel::FlxSprite> rightArrow;
    std::vector<hx::Ref<backend::WeekData>> loadedWeeks;
    bool movedBack = false;
    bool selectedWeek = false;
    bool stopspamming = false;
    hx::Ref<flixel::FlxTween> tweenDifficulty;
    int lerpScore = 0;
    int intendedScore = 0;
    hx::Ref<objects::ChartErrorNotice> errorNotice;

    void create() override;
    void update(double elapsed) override;
    void closeSubState() override;
    void changeWeek(int change = 0);
    void changeDifficulty(int change = 0);
    void selectWeek();
    void updateText();
    bool weekIsLocked(const hx::String& name);

private:
    void browse();
    // The selected week's position in WeekData.weeksList.
    int listPosition() const;
    hx::Ref<flixel::FlxSprite> uiSprite(double x, double y);
};

} // namespace states
