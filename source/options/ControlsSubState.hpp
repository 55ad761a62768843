#pragma once
// The key rebinding menu: two bindings per action, kept apart for the keyboard and the game
// pads, in a scrolling list with a highlight over the selected column. It reads keys and pad
// buttons directly, never through the bindable actions.
#include "backend/MusicBeatSubstate.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "objects/Alphabet.hpp"
#include "objects/AttachedSprite.hpp"
#include "shaders/WiggleEffect.hpp"

#include <vector>

namespace options {

class ControlsSubState : public backend::MusicBeatSubstate {
    HX_CLASS(ControlsSubState, backend::MusicBeatSubstate)
    ControlsSubState();

    // One row: shown in pad mode or keyboard mode only; a spacer has no label, a header or the
    // reset row no action (the empty braces let a row's list stop early without a warning).
    struct Row {
        bool onGamepad = true;
        hx::String label{};
        hx::String action{};
        hx::String fullName{};
    };

    static const hx::String defaultKey;

    int curSelected = 0;
    bool curAlt = false;
    std::vector<Row> options;
    std::vector<int> curOptions;
    std::vector<int> curOptionsValid;
    hx::Ref<flixel::FlxTypedGroup<objects::Alphabet>> grpDisplay;
    hx::Ref<flixel::FlxTypedGroup<objects::AttachedSprite>> grpBlacks;
    hx::Ref<flixel::FlxTypedGroup<objects::Alphabet>> grpOptions;
    hx::Ref<flixel::FlxTypedGroup<objects::Alphabet>> grpBinds;
    hx::Ref<objects::AttachedSprite> selectSpr;
    bool onKeyboardMode = true;
    hx::Ref<flixel::FlxSprite> controllerSpr;
    hx::Ref<shaders::WiggleEffect> coolwiggle;
    int lastID = 0;
    bool binding = false;
    double holdingEsc = 0;
    hx::Ref<flixel::FlxSprite> bindingBlack;
    hx::Ref<objects::Alphabet> bindingText;
    hx::Ref<objects::Alphabet> bindingText2;
    // Seconds after opening in which every input is ignored.
    double timeForMoving = 0.1;

    void update(double elapsed) override;
    void createTexts();
    void addCenteredText(objects::Alphabet& text, const Row& option, int id);
    void addKeyText(objects::Alphabet& text, const Row& option, int id);
    void playstationCheck(objects::Alphabet& text);
    void updateText(double move = 0);
    void updateAlt(bool doSwap = false);
    void swapMode();
    void updateBind(int num, const hx::String& keyName);
    void closeBinding();

private:
    const Row& selectedRow() const;
    hx::Ref<hx::Array> currentList(const hx::String& action) const;
    hx::String nameOf(int code) const;
    hx::Ref<objects::Alphabet> bindText(double x, const hx::String& name);
    void startBinding(const Row& row);
    void bindingStep(double elapsed);
    void resetBindings();
};

} // namespace options
