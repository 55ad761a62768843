#pragma once
// The delay and combo calibration screen. While a 128 BPM song loops, the player either moves
// the rating picture and the combo numbers (keys, pad buttons, a mouse or pad-pointer drag) or
// sets the note delay against a "Beat Hit!" pulse. Both are written into the settings as they
// change; the hub saves them when it is created again on the way back.
#include "backend/MusicBeatState.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/addons/display/shapes/FlxShapeCircle.hpp"
#include "flixel/group/FlxSpriteGroup.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/text/FlxText.hpp"
#include "flixel/tweens/FlxTween.hpp"
#include "objects/Alphabet.hpp"
#include "objects/Bar.hpp"
#include "objects/Character.hpp"
#include "options/QuitSaver.hpp"

#include <optional>

namespace options {

class NoteOffsetState : public backend::MusicBeatState {
    HX_CLASS(NoteOffsetState, backend::MusicBeatState)
    NoteOffsetState();

    hx::String stageDirectory = "week1";
    hx::Ref<objects::Character> boyfriend;
    hx::Ref<objects::Character> gf;
    hx::Ref<flixel::FlxCamera> camHUD;
    hx::Ref<flixel::FlxCamera> camGame;
    hx::Ref<flixel::FlxCamera> camOther;
    hx::Ref<flixel::FlxText> coolText;
    hx::Ref<flixel::FlxSprite> rating;
    hx::Ref<flixel::FlxSpriteGroup> comboNums;
    hx::Ref<flixel::FlxTypedGroup<flixel::FlxText>> dumbTexts;
    double barPercent = 0;
    int delayMin = -500;
    int delayMax = 500;
    hx::Ref<objects::Bar> timeBar;
    hx::Ref<flixel::FlxText> timeTxt;
    hx::Ref<objects::Alphabet> beatText;
    hx::Ref<flixel::FlxTween> beatTween;
    hx::Ref<flixel::FlxText> changeModeText;
    hx::Ref<flixel::FlxShapeCircle> controllerPointer;
    bool _lastControllerMode = false;
    double holdTime = 0;
    bool onComboMenu = true;
    // What a drag holds: the combo numbers (true) or the rating picture (false).
    std::optional<bool> holdingObjectType;
    hx::Ref<flixel::FlxPoint> startMousePos;
    hx::Ref<flixel::FlxPoint> startComboOffset;
    hx::Ref<flixel::FlxTween> zoomTween;
    int lastBeatHit = -1;

    void update(double elapsed) override;
    void create() override;
    void beatHit() override;
    void destroy() override;
    void createTexts();
    void reloadTexts();
    void repositionCombo();
    void updateMode();
    void updateNoteDelay();

    // Entry i of the settings' comboOffset: a missing entry reads 0, and writing one creates
    // the entries before it.
    static int comboValue(int index);
    static void setComboValue(int index, int value);

private:
    void trackControllerMode();
    void comboInput(double elapsed, int step);
    void delayInput(double elapsed, int step);
    void leave();
    hx::Ref<flixel::FlxPoint> pointerPosition() const;
    QuitSaver quitSaver_;
};

} // namespace options
