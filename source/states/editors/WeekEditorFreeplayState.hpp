#pragma once
// The week editor's free-play page: the week's songs as a free-play list, each with its icon
// and background colour, and whether the week shows in free play at all.
#include "backend/MusicBeatState.hpp"
#include "flixel/addons/ui/FlxUIInputText.hpp"
#include "flixel/addons/ui/FlxUINumericStepper.hpp"
#include "flixel/addons/ui/FlxUITabMenu.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "hx/Anon.hpp"
#include "hx/ArrayOf.hpp"
#include "objects/Alphabet.hpp"
#include "objects/HealthIcon.hpp"

namespace states::editors {

class WeekEditorFreeplayState : public backend::MusicBeatState {
    HX_CLASS(WeekEditorFreeplayState, backend::MusicBeatState)
    explicit WeekEditorFreeplayState(hx::Ref<hx::Anon> weekFile = nullptr);

    hx::Ref<hx::Anon> weekFile;
    hx::Ref<flixel::FlxSprite> bg;
    hx::Ref<flixel::FlxTypedGroup<objects::Alphabet>> grpSongs;
    hx::ArrayOf<objects::HealthIcon> iconArray;
    int curSelected = 0;
    hx::Ref<flixel::FlxUITabMenu> UI_box;
    hx::Ref<flixel::FlxUINumericStepper> bgColorStepperR;
    hx::Ref<flixel::FlxUINumericStepper> bgColorStepperG;
    hx::Ref<flixel::FlxUINumericStepper> bgColorStepperB;
    hx::Ref<flixel::FlxUIInputText> iconInputText;

    void update(double elapsed) override;
    void create() override;
    void getEvent(const hx::String& id, const hx::Dynamic& sender, const hx::Dynamic& data,
                  const hx::Dynamic& params) override;

    void addEditorBox();
    void addFreeplayUI();
    void changeSelection(int change = 0);
    void updateBG();

    // "r,g,b" of the background's tint.
    hx::String copiedColor() const;
    // Sets the steppers from the first three numbers of `text` when it holds three.
    void pasteColor(const hx::String& text);

private:
    // The selected row, or null when the week has none.
    hx::Array* selectedRow() const;
};

} // namespace states::editors
