#pragma once
// The character editor: one character on a practice stage between two silhouettes, with its
// animation list, a health-bar preview and two tab panels that edit every value of its file.
// Its member functions live beside this header, one file per job: registration, screen,
// refreshes, sheet and list, file, keys, and one file per panel.
#include "backend/MusicBeatState.hpp"
#include "hx/Array.hpp"
#include "hx/String.hpp"

#include <optional>
#include <string>
#include <vector>

namespace flixel {
class FlxCamera;
class FlxPoint;
class FlxSprite;
class FlxSpriteGroup;
class FlxText;
class FlxUICheckBox;
class FlxUIDropDownMenu;
class FlxUIInputText;
class FlxUINumericStepper;
class FlxUITabMenu;
template <class T> class FlxTypedGroup;
} // namespace flixel
namespace flxanimate {
class FlxAnimate;
}
namespace objects {
class Bar;
class Character;
class HealthIcon;
} // namespace objects
namespace openfl {
class FileReference;
}

namespace states::editors {

class CharacterEditorState : public backend::MusicBeatState {
    HX_CLASS(CharacterEditorState, backend::MusicBeatState)
    // A null name opens Character.DEFAULT_CHARACTER.
    explicit CharacterEditorState(hx::String _char = nullptr, bool _goToPlayState = true);
    ~CharacterEditorState() override;

    hx::Ref<objects::Character> character;
    hx::Ref<flixel::FlxSprite> ghost;
    hx::Ref<flxanimate::FlxAnimate> animateGhost;
    hx::String animateGhostImage;
    hx::Ref<flixel::FlxSprite> cameraFollowPointer;
    hx::Ref<flixel::FlxSpriteGroup> silhouettes;
    hx::Ref<flixel::FlxPoint> dadPosition;
    hx::Ref<flixel::FlxPoint> bfPosition;
    hx::Ref<flixel::FlxSprite> helpBg;
    hx::Ref<flixel::FlxSpriteGroup> helpTexts;
    hx::Ref<flixel::FlxText> cameraZoomText;
    hx::Ref<flixel::FlxText> frameAdvanceText;
    hx::Ref<objects::Bar> healthBar;
    hx::Ref<objects::HealthIcon> healthIcon;
    hx::Ref<hx::Array> copiedOffset;
    hx::String _char;
    bool _goToPlayState = true;
    // The character's own animationsArray, never a copy: edits land in what is saved.
    hx::Ref<hx::Array> anims;
    hx::Ref<flixel::FlxTypedGroup<flixel::FlxText>> animsTxtGroup;
    int curAnim = 0;
    hx::Ref<flixel::FlxCamera> camEditor;
    hx::Ref<flixel::FlxCamera> camHUD;
    hx::Ref<flixel::FlxUITabMenu> UI_box;
    hx::Ref<flixel::FlxUITabMenu> UI_characterbox;
    double ghostAlpha = 0.6;
    hx::Ref<flixel::FlxUICheckBox> check_player;
    hx::Ref<flixel::FlxUIDropDownMenu> charDropDown;
    hx::Ref<flixel::FlxUIDropDownMenu> animationDropDown;
    hx::Ref<flixel::FlxUIInputText> animationInputText;
    hx::Ref<flixel::FlxUIInputText> animationNameInputText;
    hx::Ref<flixel::FlxUIInputText> animationIndicesInputText;
    hx::Ref<flixel::FlxUINumericStepper> animationFramerate;
    hx::Ref<flixel::FlxUICheckBox> animationLoopCheckBox;
    hx::Ref<flixel::FlxUIInputText> imageInputText;
    hx::Ref<flixel::FlxUIInputText> healthIconInputText;
    hx::Ref<flixel::FlxUIInputText> vocalsInputText;
    hx::Ref<flixel::FlxUINumericStepper> singDurationStepper;
    hx::Ref<flixel::FlxUINumericStepper> scaleStepper;
    hx::Ref<flixel::FlxUINumericStepper> positionXStepper;
    hx::Ref<flixel::FlxUINumericStepper> positionYStepper;
    hx::Ref<flixel::FlxUINumericStepper> positionCameraXStepper;
    hx::Ref<flixel::FlxUINumericStepper> positionCameraYStepper;
    hx::Ref<flixel::FlxUICheckBox> flipXCheckBox;
    hx::Ref<flixel::FlxUICheckBox> noAntialiasingCheckBox;
    hx::Ref<flixel::FlxUINumericStepper> healthColorStepperR;
    hx::Ref<flixel::FlxUINumericStepper> healthColorStepperG;
    hx::Ref<flixel::FlxUINumericStepper> healthColorStepperB;
    double holdingArrowsTime = 0;
    double holdingArrowsElapsed = 0;
    double holdingFrameTime = 0;
    double holdingFrameElapsed = 0;
    // Null until a paste or reset saves the offset it replaced.
    hx::Ref<hx::Array> undoOffsets;
    hx::String assetFolder = "week1";
    std::vector<hx::String> characterList;
    hx::Ref<openfl::FileReference> _file;

    // ---- screen
    void create() override;
    void loadBG();
    void addHelpScreen();
    void makeUIMenu();

    // ---- the edited character and the refreshes
    void addCharacter(bool reload = false);
    void updateCharacterPositions();
    void updatePointerPos(bool snap = true);
    void updateHealthBar();
    void updatePresence();
    void updateTextColors();
    bool predictCharacterIsNotPlayer(const hx::String& name) const;
    void reloadAnimList();
    void reloadAnimationDropDown();
    void reloadCharacterOptions();

    // ---- list and sheet
    void reloadCharacterDropDown();
    void reloadCharacterImage();
    void addAnimation(hx::String anim, hx::String name, double fps, bool loop, std::vector<int> indices);

    // ---- panels
    void addGhostUI();
    void addSettingsUI();
    void addAnimationsUI();
    void addCharacterUI();
    void getEvent(const hx::String& id, const hx::Dynamic& sender, const hx::Dynamic& data,
                  const hx::Dynamic& params) override;
    hx::Dynamic newAnim(hx::String anim, hx::String name) const;

    // ---- file
    void saveCharacter();
    // The edited character as the editor's file text, as saveCharacter writes it.
    std::string characterText() const;
    void onSaveComplete(const hx::Dynamic& event);
    void onSaveCancel(const hx::Dynamic& event);
    void onSaveError(const hx::Dynamic& event);

    // ---- frame loop
    void update(double elapsed) override;

private:
    hx::Ref<hx::Array> hudCameras() const;
    // The editor's text style: size 16, white, a black fast outline of 1, fixed on screen.
    static void styleText(flixel::FlxText& text, const char* alignment);
    hx::Ref<flixel::FlxText> hudText(double x, double y, double width, const char* text, const char* alignment);

    // Panel actions, each the body of one widget callback.
    void makeGhost();
    void highlightGhost(bool on);
    void fadeGhost();
    void togglePlayer();
    void reloadChar();
    void loadTemplate();
    void chooseCharacter(const hx::String& id);
    void chooseAnimation(const hx::String& id);
    void addOrUpdateAnimation();
    void removeAnimation();
    void reloadImage();
    void flipCharacter();
    void toggleAntialiasing();
    void takeIconColor();
    // The animation named `name` taken off the character's player.
    void dropAnimation(const hx::String& name);

    // ---- file
    // A fresh template character record (the default player's sheet and five animations).
    hx::Dynamic templateCharacter() const;
    // Detaches the dialog's listeners and forgets it.
    void endSave();

    // ---- frame loop steps
    bool typing() const;
    void moveCamera(double elapsed, double shiftStep, double controlFactor);
    void zoomCamera(double elapsed, double shiftStep, double controlFactor);
    void chooseAnimationByKey();
    void editOffset(double elapsed, double bigStep);
    void stepFrames(double elapsed, int shiftStep);
    // The offset shown is the offset kept: whole pixels into the entry, the same into the
    // character's offset map, and the line of the list.
    void storeOffset();
    void leave();

    // Save-dialog listeners, kept to detach them.
    hx::Dynamic saveListeners_[3];
    // What the frame counter was built from, so an unchanged frame builds no text.
    std::string frameText_;
    // Whether the volume keys were last switched on; unset before the first frame.
    std::optional<bool> volumeKeysOn_;
    // The part of a right-drag below one pixel, carried to the next frame.
    double dragRestX_ = 0;
    double dragRestY_ = 0;
};

} // namespace states::editors
