#pragma once
// The character editor over the shipped content, run by the real game loop: extra characters
// written into the mods folder, keys held and let go frame by frame, and the save dialog
// answered with a file of the test's own.
#include "flixel/addons/ui/FlxUICheckBox.hpp"
#include "flixel/addons/ui/FlxUISlider.hpp"
#include "flixel/ui/FlxButton.hpp"
#include "states/editors/CharacterEditorState.hpp"
#include "tests/source/menus/MenuScene.hpp"

#include <string>

namespace editors_test {

class CharacterEditorScene : public menus_test::MenuScene {
protected:
    // Opens the editor as the editors menu (false) or the play state (true) would.
    states::editors::CharacterEditorState& open(const std::string& name = "bf", bool toPlayState = false);
    states::editors::CharacterEditorState& editor() const;

    // "mods/characters/<name>.json", and an atlas character made of the fixture atlas.
    void writeCharacter(const std::string& name, const std::string& json) const;
    void writeAtlasCharacter(const std::string& name, const std::string& json) const;

    void hold(SDL_Scancode key);
    void release(SDL_Scancode key);
    // Typed into a field, as the user would: the field raises its change event.
    void type(flixel::FlxUIInputText& field, const std::string& text);
    // A stepper change as the user makes it, with its event.
    void step(flixel::FlxUINumericStepper& stepper, double value);

    // The panels' button or check box with that label, and using them as a click does.
    flixel::FlxButton& button(const std::string& label) const;
    flixel::FlxUICheckBox& checkBox(const std::string& label) const;
    void use(const std::string& buttonLabel);
    flixel::FlxUISlider& opacitySlider() const;
    void tick(flixel::FlxUICheckBox& box);

    // Saves through the dialog into a file of the test's own and returns what was written.
    std::string save();
};

// A character file: the given animations entries and further top-level keys.
std::string characterJson(const std::string& image, const std::string& animations, const std::string& fields = "");

} // namespace editors_test
