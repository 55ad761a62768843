// The frame loop: camera, animation choice, offsets, frame stepping, silhouettes, help, and
// the way out.
#include "backend/ClientPrefs.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/addons/ui/FlxUIInputText.hpp"
#include "flixel/group/FlxSpriteGroup.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/input/keyboard/FlxKey.hpp"
#include "flixel/input/mouse/FlxMouse.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/text/FlxText.hpp"
#include "hx/Std.hpp"
#include "objects/Character.hpp"
#include "states/PlayState.hpp"
#include "states/editors/CharacterEditorState.hpp"
#include "states/editors/CharacterEditorValues.hpp"
#include "states/editors/EditorKeys.hpp"

#include <cmath>

namespace states::editors {

using flixel::FlxG;
using flixel::FlxKey;

namespace {

// Turns a key state into a number so that opposite keys can be subtracted: left and right together
// give 1 - 1 = 0.
int count(bool pressed) {
    return pressed ? 1 : 0;
}

// Into min..max, counting round from the other end.
int wrap(int value, int min, int max) {
    const int range = max - min + 1;
    // In C++ the remainder keeps the sign of the value, so a step below min has to be lifted by
    // one range. With 0..4, -1 stays -1 and becomes 4, while 5 becomes 0. max must not be below
    // min, or the range could be 0; both callers make sure of that.
    const int shifted = (value - min) % range;
    return min + (shifted < 0 ? shifted + range : shifted);
}

// Seconds an arrow key is held before the offset starts to repeat.
constexpr double REPEAT_DELAY = 0.6;
// Seconds for each repeated offset step, which makes sixty steps a second.
constexpr double REPEAT_STEP = 1.0 / 60;
// Seconds A or D is held before the frames run on by themselves.
constexpr double FRAME_HOLD = 0.5;
// Seconds for each repeated frame step, about ten a second.
constexpr double FRAME_STEP = 0.1;

} // namespace

void CharacterEditorState::update(double elapsed) {
    MusicBeatState::update(elapsed);
    // Switched only when typing starts or stops: the key lists are rebuilt on every switch.
    const bool typingNow = typing();
    // volumeKeysOn_ holds the state last applied, which should be the opposite of typing. A
    // mismatch means that typing has just started or stopped.
    if (volumeKeysOn_ != !typingNow) {
        volumeKeysOn_ = !typingNow;
        backend::ClientPrefs::toggleVolumeKeys(!typingNow);
    }
    // Keeps letters typed into a field from also moving the camera, changing the animation or
    // leaving the editor.
    if (typingNow) return;

    const bool shift = held(FlxKey::SHIFT);
    const bool control = held(FlxKey::CONTROL);
    const int shiftStep = shift ? 4 : 1;
    const double controlFactor = control ? 0.25 : 1;

    moveCamera(elapsed, shiftStep, controlFactor);
    zoomCamera(elapsed, shiftStep, controlFactor);
    // Runs before the offset is edited, so a move made in the same frame is stored under the newly
    // chosen animation.
    chooseAnimationByKey();
    editOffset(elapsed, shift ? 10 : 1);
    stepFrames(elapsed, shiftStep);

    if (justPressed(FlxKey::F12)) silhouettes->set_visible(!silhouettes->visible);
    if (justPressed(FlxKey::F1) || (justPressed(FlxKey::ESCAPE) && helpBg->visible)) {
        helpBg->set_visible(!helpBg->visible);
        helpTexts->set_visible(helpBg->visible);
        // The ESCAPE press that closes the help is still seen as just pressed; without this return
        // it would go on to leave the editor.
        return;
    }
    if (justPressed(FlxKey::ESCAPE)) leave();
}

// A field that has not been built yet is null and counts as not focused.
bool CharacterEditorState::typing() const {
    for (const auto* field : {animationInputText.get(), animationNameInputText.get(), animationIndicesInputText.get(),
                              imageInputText.get(), healthIconInputText.get(), vocalsInputText.get()})
        if (field && field->get_hasFocus()) return true;
    return false;
}

void CharacterEditorState::moveCamera(double elapsed, double shiftStep, double controlFactor) {
    // The speed is 500 a second, scaled by elapsed so it does not depend on the frame rate. A
    // frame of 0.02 s moves 10, with SHIFT 40, with CONTROL 2.5, and with both 10.
    const double step = elapsed * 500 * shiftStep * controlFactor;
    flixel::FlxPoint& scroll = *camEditor->scroll;
    if (held(FlxKey::J)) scroll.x -= step;
    if (held(FlxKey::L)) scroll.x += step;
    if (held(FlxKey::I)) scroll.y -= step;
    if (held(FlxKey::K)) scroll.y += step;
}

void CharacterEditorState::zoomCamera(double elapsed, double shiftStep, double controlFactor) {
    const double before = camEditor->zoom;
    double zoom = before;
    // CONTROL with R resets the offset in editOffset, so that combination must not reset the zoom
    // too.
    if (justPressed(FlxKey::R) && !held(FlxKey::CONTROL)) {
        zoom = 1;
    } else if (held(FlxKey::E) && zoom < 3) {
        // The step grows with the zoom itself, so the change looks even at any size: at zoom 2 a
        // frame of 0.01 s gives 2.02. The limits are 3 here and 0.1 below.
        zoom = std::min(3.0, zoom + elapsed * zoom * shiftStep * controlFactor);
    } else if (held(FlxKey::Q) && zoom > 0.1) {
        zoom = std::max(0.1, zoom - elapsed * zoom * shiftStep * controlFactor);
    }
    // zoom began as a copy of before, so an exact comparison is enough to skip the camera and the
    // text when nothing changed, including a reset at zoom 1.
    if (zoom == before) return;
    camEditor->set_zoom(zoom);
    // Two decimals are shown: 1.2345 reads as 1.23, while the camera keeps the exact value.
    cameraZoomText->set_text(hx::String("Zoom: ") + hx::Std::string(hx::Dynamic(std::round(zoom * 100) / 100)) + "x");
}

void CharacterEditorState::chooseAnimationByKey() {
    const int total = anims ? anims->get_length() : 0;
    // With no animation or a single one there is nothing to switch to.
    if (total < 2) return;
    const int step = justPressed(FlxKey::W) ? -1 : justPressed(FlxKey::S) ? 1 : 0;
    if (step == 0) return;
    // The remembered offset belongs to the animation being left; undoing it on the next one would
    // give that one a foreign offset.
    undoOffsets = nullptr;
    // Runs round both ends: with five animations, W on index 0 goes to 4.
    curAnim = wrap(curAnim + step, 0, total - 1);
    if (const hx::Anon* entry = entryAt(anims, curAnim)) character->playAnim(entry->get("anim").toString(), true);
    updateTextColors();
}

// Gathers moves from the arrow keys, a right-button drag and the CONTROL shortcuts into the live
// offset, then stores the result once. A sprite is drawn at its position minus its offset, so LEFT
// and UP raise the offset to move the picture left and up.
void CharacterEditorState::editOffset(double elapsed, double bigStep) {
    flixel::FlxPoint& offset = *character->offset;
    bool changed = false;

    if (justPressed(FlxKey::LEFT) || justPressed(FlxKey::RIGHT) || justPressed(FlxKey::UP) ||
        justPressed(FlxKey::DOWN)) {
        offset.x += (count(justPressed(FlxKey::LEFT)) - count(justPressed(FlxKey::RIGHT))) * bigStep;
        offset.y += (count(justPressed(FlxKey::UP)) - count(justPressed(FlxKey::DOWN))) * bigStep;
        changed = true;
    }

    if (held(FlxKey::LEFT) || held(FlxKey::RIGHT) || held(FlxKey::UP) || held(FlxKey::DOWN)) {
        holdingArrowsTime += elapsed;
        // The first press has already moved one step above; repeating waits for the delay so that
        // a short tap moves exactly once.
        if (holdingArrowsTime > REPEAT_DELAY) {
            holdingArrowsElapsed += elapsed;
            // A slow frame catches up with every step it held.
            while (holdingArrowsElapsed > REPEAT_STEP) {
                offset.x += (count(held(FlxKey::LEFT)) - count(held(FlxKey::RIGHT))) * bigStep;
                offset.y += (count(held(FlxKey::UP)) - count(held(FlxKey::DOWN))) * bigStep;
                // Time left over is kept for the next frame: 0.04 s allows two steps of 1/60 s and
                // leaves about 0.007 s.
                holdingArrowsElapsed -= REPEAT_STEP;
                changed = true;
            }
        }
    } else {
        holdingArrowsTime = 0;
    }

    const flixel::FlxMouse& mouse = *FlxG::mouse;
    if (mouse.get_pressedRight() && (mouse.deltaScreenX != 0 || mouse.deltaScreenY != 0)) {
        // Whole pixels move this frame; what is left of a slow drag waits for the next.
        dragRestX_ -= mouse.deltaScreenX;
        dragRestY_ -= mouse.deltaScreenY;
        // Whole pixels are taken toward zero in either direction. A rest of -0.8 moves nothing;
        // another -0.4 makes -1.2, which moves -1 and leaves -0.2.
        const double moveX = std::trunc(dragRestX_);
        const double moveY = std::trunc(dragRestY_);
        dragRestX_ -= moveX;
        dragRestY_ -= moveY;
        offset.x += moveX;
        offset.y += moveY;
        changed = true;
    }

    if (held(FlxKey::CONTROL)) {
        auto pair = [](double x, double y) { return hx::Array::of(std::vector<double>{x, y}); };
        if (justPressed(FlxKey::C)) {
            copiedOffset = pair(offset.x, offset.y);
            changed = true;
        } else if (justPressed(FlxKey::V)) {
            // Paste and reset remember the offset they replace, for CONTROL with Z. There is one
            // level of undo, and moves by arrows or dragging are not remembered.
            undoOffsets = pair(offset.x, offset.y);
            offset.set(numberAt(copiedOffset, 0), numberAt(copiedOffset, 1));
            changed = true;
        } else if (justPressed(FlxKey::R)) {
            undoOffsets = pair(offset.x, offset.y);
            offset.set(0, 0);
            changed = true;
        } else if (justPressed(FlxKey::Z) && undoOffsets) {
            offset.set(numberAt(undoOffsets, 0), numberAt(undoOffsets, 1));
            changed = true;
        }
    }

    if (changed) storeOffset();
}

// Keeps the entry to be saved, the line in the list, the live sprite and the character's own
// offset table in step. The entry is the one characterText writes, so a change here reaches the
// file.
void CharacterEditorState::storeOffset() {
    hx::Anon* entry = entryAt(anims, curAnim);
    if (!entry) return;
    flixel::FlxPoint& offset = *character->offset;
    const int x = static_cast<int>(std::trunc(offset.x));
    const int y = static_cast<int>(std::trunc(offset.y));
    // The live offset takes the whole numbers too, so what is on screen equals what is stored:
    // -3.7 becomes -3 in both.
    offset.set(x, y);

    hx::Array* offsets = entry->get("offsets").as<hx::Array>();
    if (offsets && offsets->get_length() == 2) {
        offsets->set(0, hx::Dynamic(x));
        offsets->set(1, hx::Dynamic(y));
    } else {
        // A new list, so the move is saved.
        entry->set("offsets", hx::Dynamic(hx::Array::of(std::vector<int>{x, y})));
    }
    const hx::String anim = entry->get("anim").toString();
    // Line i shows animation i, an order reloadAnimList sets up. The check covers a list with
    // fewer lines than animations.
    if (curAnim < animsTxtGroup->get_length())
        animsTxtGroup->memberAt(static_cast<size_t>(curAnim))
            ->set_text(anim + ": " + hx::Std::string(entry->get("offsets")));
    character->addOffset(anim, x, y);
}

void CharacterEditorState::stepFrames(double elapsed, int shiftStep) {
    flixel::FlxColor colour = flixel::FlxColor::WHITE;
    frameText_.clear();
    // The length must be above 0 for the wrap below, whose range would otherwise be empty.
    if (character->isAnimationNull() || character->animationLength() <= 0) {
        frameText_ += "ERROR: No Animation Found";
        colour = flixel::FlxColor::RED;
    } else {
        const bool backHeld = held(FlxKey::A);
        if (backHeld || held(FlxKey::D)) {
            holdingFrameTime += elapsed;
            if (holdingFrameTime > FRAME_HOLD) holdingFrameElapsed += elapsed;
        } else {
            holdingFrameTime = 0;
        }
        if (justPressed(FlxKey::SPACE)) character->playAnim(character->getAnimationName(), true);

        // Read after a possible replay by SPACE, so the text shows the frame the replay started
        // on.
        int frame = character->getAnimationFrame();
        const int length = character->animationLength();
        // Tells the direction. A fresh press of A goes back at once; a held A counts once the hold
        // has lasted long enough.
        const bool back = justPressed(FlxKey::A) || (backHeld && holdingFrameTime > FRAME_HOLD);
        if (justPressed(FlxKey::A) || justPressed(FlxKey::D) || holdingFrameTime > FRAME_HOLD) {
            character->set_animPaused(true);
            // One step a frame at most; a single press spends a step too, so this may go below 0.
            if (holdingFrameTime <= FRAME_HOLD || holdingFrameElapsed > FRAME_STEP) {
                // Wraps at both ends: with 8 frames, going back from 0 gives 7, and going back
                // with SHIFT from 2 gives 6.
                frame = wrap(frame + (back ? -shiftStep : shiftStep), 0, length - 1);
                character->setAnimationFrame(frame);
                holdingFrameElapsed -= FRAME_STEP;
            }
        }
        frameText_ += "Frames: ( ";
        frameText_ += std::to_string(frame);
        frameText_ += " / ";
        // Frames count from 0, so the last index is shown: eight frames read "0 / 7" at the start.
        frameText_ += std::to_string(length - 1);
        frameText_ += " )";
    }
    // The text is built each frame but set just when it differs, which spares the text object
    // needless redrawing.
    if (frameAdvanceText->get_text().view() != frameText_) frameAdvanceText->set_text(hx::String(frameText_));
    frameAdvanceText->set_color(colour);
}

// The mouse is hidden on both ways out. _goToPlayState picks the game; otherwise the editors menu
// opens.
void CharacterEditorState::leave() {
    FlxG::mouse->set_visible(false);
    if (_goToPlayState) {
        MusicBeatState::switchState(hx::make<PlayState>());
        return;
    }
    leaveToEditorsMenu();
}

} // namespace states::editors
