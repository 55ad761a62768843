#pragma once
// The note-splash tuner: the four receptors with a splash over each, playing the selected
// variant of a splash texture's atlas. Two boxes name the texture and the animation prefix, two
// steppers the frame-rate range; keys move each lane's offset, and ENTER twice writes the
// texture's tuning file beside its image.
#include "backend/MusicBeatState.hpp"
#include "flixel/addons/ui/FlxInputText.hpp"
#include "flixel/addons/ui/FlxUINumericStepper.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/text/FlxText.hpp"
#include "objects/NoteSplash.hpp"
#include "objects/StrumNote.hpp"

#include <array>
#include <optional>
#include <vector>

namespace states::editors {

class NoteSplashDebugState : public backend::MusicBeatState {
    HX_CLASS(NoteSplashDebugState, backend::MusicBeatState)
    explicit NoteSplashDebugState(hx::Dynamic transIn = hx::Dynamic(), hx::Dynamic transOut = hx::Dynamic());

    static hx::String defaultTexture;

    hx::Ref<objects::SplashTuningFile> config;
    int forceFrame = -1;
    int curSelected = 0;
    int maxNotes = 4;
    hx::Ref<flixel::FlxSprite> selection;
    hx::Ref<flixel::FlxTypedGroup<objects::StrumNote>> notes;
    hx::Ref<flixel::FlxTypedGroup<flixel::FlxSprite>> splashes;
    hx::Ref<flixel::FlxInputText> imageInputText;
    hx::Ref<flixel::FlxInputText> nameInputText;
    hx::Ref<flixel::FlxUINumericStepper> stepperMinFps;
    hx::Ref<flixel::FlxUINumericStepper> stepperMaxFps;
    hx::Ref<flixel::FlxText> offsetsText;
    hx::Ref<flixel::FlxText> curFrameText;
    hx::Ref<flixel::FlxText> curAnimText;
    hx::Ref<flixel::FlxText> savedText;
    // The selected pair is held by its index in the record's list: appending pairs may move
    // the list, and the index still names the same pair. -1: none yet.
    int selecIndex = -1;
    hx::Ref<flixel::FlxSprite> missingTextBG;
    hx::Ref<flixel::FlxText> missingText;
    int curAnim = 1;
    double visibleTime = 0;
    double pressEnterToSave = 0;
    hx::String textureName = defaultTexture;
    hx::String texturePath = "";
    std::optional<std::array<double, 2>> copiedArray;
    int maxAnims = 0;
    int maxFrame = 0;

    void create() override;
    void update(double elapsed) override;
    void destroy() override;
    void getEvent(const hx::String& id, const hx::Dynamic& sender, const hx::Dynamic& data,
                  const hx::Dynamic& params) override;

    void loadFrames();
    void reloadAnims();
    static bool addAnimAndCheck(flixel::FlxSprite& spr, const hx::String& name, const hx::String& anim,
                                int framerate = 24, bool loop = false);
    void changeAnim(int change = 0);
    void changeSelection(int change = 0);
    // The pair of lane `sel` (negative: the selected lane) in the current variant, made first
    // when the record has none; its index in the record's list.
    int selectedIndex(int sel = -1);
    std::vector<double>& selectedArray(int sel = -1);
    // The selected pair, or null before the first updateOffsetText.
    std::vector<double>* selecArr();
    void updateOffsetText();
    // Writes the tuning file beside the texture's image; false (and the reason shown and
    // logged) when the path is refused or the write fails.
    bool saveFile();

private:
    void buildScreen();
    void onImageChange(const hx::String& text, const hx::String& action);
    void onNameChange(const hx::String& text, const hx::String& action);
    // loadFrames, falling back to the default texture; false when even that failed.
    bool loadGuarded();
    void showLoadError(const hx::String& name);
    void updateKeys(double elapsed);
    void applyOffset(int lane);
    void applyForcedFrame();
};

} // namespace states::editors
