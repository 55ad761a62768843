// The tuner's frame: leaving, lanes, offsets, copy and paste, the two-step save, variants and
// the forced frame.
#include "states/editors/NoteSplashDebugState.hpp"

#include "backend/Controls.hpp"
#include "backend/Paths.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/addons/ui/UIInput.hpp"
#include "flixel/animation/FlxAnimation.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/input/keyboard/FlxKey.hpp"
#include "flixel/input/mouse/FlxMouse.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "hx/Std.hpp"
#include "states/editors/EditorKeys.hpp"

namespace states::editors {

using flixel::FlxG;
using flixel::FlxKey;

// Runs the base update between the BACK check and the editing keys. The typing flag is taken
// before it, so a text field that loses focus during that update still holds back the editing keys
// for this frame.
void NoteSplashDebugState::update(double elapsed) {
    // The rates change through the buttons only.
    for (const auto& stepper : {stepperMinFps, stepperMaxFps})
        if (stepper->text_field->get_hasFocus()) flixel::UIInput::get().focus(nullptr);
    const bool typing = nameInputText->get_hasFocus() || imageInputText->get_hasFocus();
    if (!typing && get_controls()->get_BACK()) {
        leaveToEditorsMenu();
        FlxG::mouse->set_visible(false);
    }
    backend::MusicBeatState::update(elapsed);
    if (!typing) updateKeys(elapsed);
}

void NoteSplashDebugState::updateKeys(double elapsed) {
    if (justPressed(FlxKey::A)) changeSelection(-1);
    else if (justPressed(FlxKey::D)) changeSelection(1);
    // Lanes can be changed without any variant, but everything below needs at least one complete
    // set of animations.
    if (maxAnims < 1) return;

    if (std::vector<double>* pair = selecArr()) {
        const int scale = held(FlxKey::SHIFT) ? 10 : 1;
        // LEFT gives -1 and is then subtracted, so the stored x grows by 1, or by 10 with shift,
        // and the splash is drawn further left. LEFT wins over RIGHT, and UP over DOWN, when both
        // are pressed in one frame.
        const int dx = (justPressed(FlxKey::LEFT) ? -1 : justPressed(FlxKey::RIGHT) ? 1 : 0) * scale;
        const int dy = (justPressed(FlxKey::UP) ? 1 : justPressed(FlxKey::DOWN) ? -1 : 0) * scale;
        if (dx != 0 || dy != 0) {
            // A pair read with fewer than two numbers is padded with zeros before both are
            // changed.
            pair->resize(std::max<size_t>(pair->size(), 2), 0);
            (*pair)[0] -= dx;
            (*pair)[1] += dy;
            updateOffsetText();
            applyOffset(curSelected);
        }
    }

    if (held(FlxKey::CONTROL)) {
        if (justPressed(FlxKey::C)) {
            const std::vector<double>& pair = selectedArray();
            // Copies the numbers rather than keeping a reference, so later edits to the source
            // lane leave the copied pair alone.
            copiedArray = std::array<double, 2>{pair.size() > 0 ? pair[0] : 0, pair.size() > 1 ? pair[1] : 0};
        } else if (justPressed(FlxKey::V) && copiedArray) {
            std::vector<double>& pair = selectedArray();
            pair = {(*copiedArray)[0], (*copiedArray)[1]};
            applyOffset(curSelected);
            updateOffsetText();
        }
    }

    // Runs down past zero; only a positive value means that a second ENTER still counts.
    pressEnterToSave -= elapsed;
    if (visibleTime >= 0) {
        visibleTime -= elapsed;
        if (visibleTime <= 0) savedText->set_visible(false);
    }

    if (justPressed(FlxKey::ENTER)) {
        savedText->set_text("Press ENTER again to save.");
        // The first ENTER opens a window of 0.5 seconds. A second one 0.3 seconds later finds
        // about 0.2 left and saves. saveFile replaces the prompt with its own result, which then
        // stays up for 3 seconds.
        if (pressEnterToSave > 0) {
            if (saveFile()) FlxG::sound->play(hx::Dynamic(backend::Paths::sound("confirmMenu")), 0.4);
            pressEnterToSave = 0;
            visibleTime = 3;
        } else {
            pressEnterToSave = 0.5;
            visibleTime = 0.5;
        }
        savedText->set_visible(true);
    }

    if (justPressed(FlxKey::SPACE)) changeAnim();
    else if (justPressed(FlxKey::S)) changeAnim(-1);
    else if (justPressed(FlxKey::W)) changeAnim(1);

    // From the disabled value -1, either key lands on frame 0. With 12 frames the index stops at
    // 11, shown as "12 / 12".
    if (justPressed(FlxKey::Q)) --forceFrame;
    else if (justPressed(FlxKey::E)) ++forceFrame;
    else return;
    if (forceFrame < 0) forceFrame = 0;
    else if (forceFrame >= maxFrame) forceFrame = maxFrame - 1;
    curFrameText->set_text("Force Frame: " + hx::Std::string(forceFrame + 1) + " / " + hx::Std::string(maxFrame) +
                           "\n(Press Q/E to change)");
    applyForcedFrame();
}

// Pauses each current animation before setting the frame, as playback would otherwise move on from
// it.
void NoteSplashDebugState::applyForcedFrame() {
    splashes->forEachAlive([&](flixel::FlxSprite* splash) {
        if (const hx::Ref<flixel::FlxAnimation>& current = splash->animation->get_curAnim()) {
            current->pause();
            current->set_curFrame(forceFrame);
        }
    });
}

} // namespace states::editors
