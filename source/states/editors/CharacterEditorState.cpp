/*
 * Gives the editor its starting values and registers the class with the hx binding layer under its
 * dotted name. Construction prepares only points, the copied offset and the two arguments;
 * cameras, sprites and panels are made later by create, which relies on the points being there.
 * The binding table then exposes fields and methods by string, so code that goes through it works
 * on the same members as the C++ code does. The includes supply the full types that the header
 * only forward-declares.
 */
#include "states/editors/CharacterEditorState.hpp"

#include "backend/KavroCamera.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/addons/ui/FlxUICheckBox.hpp"
#include "flixel/addons/ui/FlxUIDropDownMenu.hpp"
#include "flixel/addons/ui/FlxUIInputText.hpp"
#include "flixel/addons/ui/FlxUINumericStepper.hpp"
#include "flixel/addons/ui/FlxUITabMenu.hpp"
#include "flixel/group/FlxSpriteGroup.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/text/FlxText.hpp"
#include "flxanimate/FlxAnimate.hpp"
#include "hx/Bind.hpp"
#include "objects/Bar.hpp"
#include "objects/Character.hpp"
#include "objects/HealthIcon.hpp"
#include "openfl/net/FileReference.hpp"

namespace states::editors {

// The parameters share their names with the members: inside each initialiser's parentheses the
// name means the parameter, outside it the member. A null name is replaced here, so _char holds a
// real character name from the start. The null test is evaluated before the move, so the argument
// is never read after being moved from. Both points are allocated now because loadBG sets their
// coordinates in place. copiedOffset begins as the pair 0, 0, so there is something to read before
// the first copy, while undoOffsets stays null.
CharacterEditorState::CharacterEditorState(hx::String _char, bool _goToPlayState)
    : dadPosition(hx::make<flixel::FlxPoint>()), bfPosition(hx::make<flixel::FlxPoint>()),
      copiedOffset(hx::Array::of(std::vector<double>{0, 0})),
      _char(_char.isNull() ? objects::Character::DEFAULT_CHARACTER : std::move(_char)),
      _goToPlayState(_goToPlayState) {}

// Defined here and not in the header, where the types held by the hx::Ref members are only
// declared. Here their definitions are included, so releasing the members can be compiled.
CharacterEditorState::~CharacterEditorState() = default;

// The strings are the names seen through the binding, so renaming a C++ member must leave its
// string alone or its users lose it. Default arguments are not part of a member pointer, so those
// of the header are repeated here, such as reload = false and snap = true, and both places must
// change together. The null default for the params of getEvent exists only here. The private
// helpers and characterText are left out and can be called from C++ only.
HX_REGISTER {
    using S = CharacterEditorState;
    hx::bind<S>("states.editors.CharacterEditorState")
        .extends<backend::MusicBeatState>()
        .constructor<hx::String, bool>(hx::arg("_char") = nullptr, hx::arg("_goToPlayState") = true)
        .var("character", &S::character)
        .var("ghost", &S::ghost)
        .var("animateGhost", &S::animateGhost)
        .var("animateGhostImage", &S::animateGhostImage)
        .var("cameraFollowPointer", &S::cameraFollowPointer)
        .var("silhouettes", &S::silhouettes)
        .var("dadPosition", &S::dadPosition)
        .var("bfPosition", &S::bfPosition)
        .var("helpBg", &S::helpBg)
        .var("helpTexts", &S::helpTexts)
        .var("cameraZoomText", &S::cameraZoomText)
        .var("frameAdvanceText", &S::frameAdvanceText)
        .var("healthBar", &S::healthBar)
        .var("healthIcon", &S::healthIcon)
        .var("copiedOffset", &S::copiedOffset)
        .var("_char", &S::_char)
        .var("_goToPlayState", &S::_goToPlayState)
        .var("anims", &S::anims)
        .var("animsTxtGroup", &S::animsTxtGroup)
        .var("curAnim", &S::curAnim)
        .var("camEditor", &S::camEditor)
        .var("camHUD", &S::camHUD)
        .var("UI_box", &S::UI_box)
        .var("UI_characterbox", &S::UI_characterbox)
        .var("ghostAlpha", &S::ghostAlpha)
        .var("check_player", &S::check_player)
        .var("charDropDown", &S::charDropDown)
        .var("animationDropDown", &S::animationDropDown)
        .var("animationInputText", &S::animationInputText)
        .var("animationNameInputText", &S::animationNameInputText)
        .var("animationIndicesInputText", &S::animationIndicesInputText)
        .var("animationFramerate", &S::animationFramerate)
        .var("animationLoopCheckBox", &S::animationLoopCheckBox)
        .var("imageInputText", &S::imageInputText)
        .var("healthIconInputText", &S::healthIconInputText)
        .var("vocalsInputText", &S::vocalsInputText)
        .var("singDurationStepper", &S::singDurationStepper)
        .var("scaleStepper", &S::scaleStepper)
        .var("positionXStepper", &S::positionXStepper)
        .var("positionYStepper", &S::positionYStepper)
        .var("positionCameraXStepper", &S::positionCameraXStepper)
        .var("positionCameraYStepper", &S::positionCameraYStepper)
        .var("flipXCheckBox", &S::flipXCheckBox)
        .var("noAntialiasingCheckBox", &S::noAntialiasingCheckBox)
        .var("healthColorStepperR", &S::healthColorStepperR)
        .var("healthColorStepperG", &S::healthColorStepperG)
        .var("healthColorStepperB", &S::healthColorStepperB)
        .var("holdingArrowsTime", &S::holdingArrowsTime)
        .var("holdingArrowsElapsed", &S::holdingArrowsElapsed)
        .var("holdingFrameTime", &S::holdingFrameTime)
        .var("holdingFrameElapsed", &S::holdingFrameElapsed)
        .var("undoOffsets", &S::undoOffsets)
        .var("assetFolder", &S::assetFolder)
        .var("characterList", &S::characterList)
        .var("_file", &S::_file)
        .method("update", &S::update, hx::arg("elapsed"))
        .method("create", &S::create)
        .method("getEvent", &S::getEvent, hx::arg("id"), hx::arg("sender"), hx::arg("data"),
                hx::arg("params") = nullptr)
        .method("addCharacter", &S::addCharacter, hx::arg("reload") = false)
        .method("addCharacterUI", &S::addCharacterUI)
        .method("addGhostUI", &S::addGhostUI)
        .method("addAnimationsUI", &S::addAnimationsUI)
        .method("addAnimation", &S::addAnimation, hx::arg("anim"), hx::arg("name"), hx::arg("fps"), hx::arg("loop"),
                hx::arg("indices"))
        .method("makeUIMenu", &S::makeUIMenu)
        .method("addHelpScreen", &S::addHelpScreen)
        .method("addSettingsUI", &S::addSettingsUI)
        .method("loadBG", &S::loadBG)
        .method("newAnim", &S::newAnim, hx::arg("anim"), hx::arg("name"))
        .method("predictCharacterIsNotPlayer", &S::predictCharacterIsNotPlayer, hx::arg("name"))
        .method("reloadAnimList", &S::reloadAnimList)
        .method("reloadAnimationDropDown", &S::reloadAnimationDropDown)
        .method("reloadCharacterDropDown", &S::reloadCharacterDropDown)
        .method("reloadCharacterImage", &S::reloadCharacterImage)
        .method("reloadCharacterOptions", &S::reloadCharacterOptions)
        .method("saveCharacter", &S::saveCharacter)
        .method("onSaveComplete", &S::onSaveComplete, hx::arg("_"))
        .method("onSaveCancel", &S::onSaveCancel, hx::arg("_"))
        .method("onSaveError", &S::onSaveError, hx::arg("_"))
        .method("updateCharacterPositions", &S::updateCharacterPositions)
        .method("updateHealthBar", &S::updateHealthBar)
        .method("updatePointerPos", &S::updatePointerPos, hx::arg("snap") = true)
        .method("updatePresence", &S::updatePresence)
        .method("updateTextColors", &S::updateTextColors);
}

} // namespace states::editors
