#pragma once
// The generic settings page: a list of option rows with a checkbox or a value text each and a
// description box; rows toggle, step, sweep while held, cycle and reset. "keybind" rows rebind
// in place over a dimmed overlay. A subclass adds its rows, then calls buildScreen.
#include "backend/MusicBeatSubstate.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/text/FlxText.hpp"
#include "objects/CheckboxThingie.hpp"
#include "options/BindingCapture.hpp"
#include "options/Option.hpp"

#include <vector>

namespace options {

class BaseOptionsMenu : public backend::MusicBeatSubstate {
    HX_CLASS(BaseOptionsMenu, backend::MusicBeatSubstate)
    BaseOptionsMenu();

    hx::Ref<Option> curOption;
    int curSelected = 0;
    std::vector<hx::Ref<Option>> optionsArray;
    hx::Ref<flixel::FlxTypedGroup<objects::Alphabet>> grpOptions;
    hx::Ref<flixel::FlxTypedGroup<objects::CheckboxThingie>> checkboxGroup;
    hx::Ref<flixel::FlxTypedGroup<objects::AttachedText>> grpTexts;
    hx::Ref<flixel::FlxSprite> descBox;
    hx::Ref<flixel::FlxText> descText;
    hx::String title;
    hx::String rpcTitle;
    hx::Ref<flixel::FlxSprite> bg;
    // Updates still to pass before accept, left/right and reset count, so the key that opened
    // the page changes nothing.
    int nextAccept = 5;
    double holdTime = 0;
    double holdValue = 0;

    bool bindingKey = false;
    double holdingEsc = 0;
    hx::Ref<flixel::FlxSprite> bindingBlack;
    hx::Ref<objects::Alphabet> bindingText;
    hx::Ref<objects::Alphabet> bindingText2;
    static constexpr int MAX_KEYBIND_WIDTH = 320;

    hx::Ref<Option> addOption(hx::Ref<Option> option);
    virtual void changeSelection(int change = 0);
    void update(double elapsed) override;
    void updateTextFrom(Option& option);
    void reloadCheckboxes();

    void bindingKeyUpdate(double elapsed);
    void updateBind(hx::String text = nullptr, hx::Ref<Option> option = nullptr);
    void closeBinding();
    void playstationCheck(objects::Alphabet& text);

protected:
    // A new row of the table, added.
    hx::Ref<Option> addRow(const char* name, const char* description, const char* variable, const char* type = "bool");
    // Builds the screen from the rows added so far; rows added later are not shown.
    void buildScreen();

private:
    void moveValue(Option& option, double elapsed);
    void stepValue(Option& option);
    void resetRow(Option& option);
    void startBinding(Option& option);
    void bindCaptured(Option& option, const char* entry, const hx::String& name);
    hx::String bindingDisplayName(const hx::String& name) const;
    bool closing_ = false;
};

} // namespace options
