// The Ghost tab: a frozen copy of the character's current frame behind it, highlighted and
// faded at will.
#include "flixel/addons/ui/FlxUI.hpp"
#include "flixel/addons/ui/FlxUICheckBox.hpp"
#include "flixel/addons/ui/FlxUISlider.hpp"
#include "flixel/addons/ui/FlxUITabMenu.hpp"
#include "flixel/animation/FlxAnimation.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/graphics/FlxGraphic.hpp"
#include "flixel/graphics/frames/FlxFramesCollection.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/ui/FlxButton.hpp"
#include "flxanimate/FlxAnimate.hpp"
#include "flxanimate/animate/FlxAnim.hpp"
#include "hx/Sys.hpp"
#include "objects/Character.hpp"
#include "openfl/geom/ColorTransform.hpp"
#include "states/editors/CharacterEditorState.hpp"
#include "states/editors/CharacterEditorValues.hpp"


namespace states::editors {

// Builds the tab and wires its controls: the button calls makeGhost, the check box highlightGhost,
// and the slider fadeGhost. Positions follow from the button, so moving it moves the other two
// vertically as well.
void CharacterEditorState::addGhostUI() {
    auto tab = hx::make<flixel::FlxUI>(nullptr, hx::Dynamic(UI_box));
    tab->name = "Ghost";

    auto makeButton = hx::make<flixel::FlxButton>(25, 15, "Make Ghost", [this] { makeGhost(); });
    auto highlight = hx::make<flixel::FlxUICheckBox>(makeButton->x + 20 + makeButton->get_width(), makeButton->y,
                                                     nullptr, nullptr, "Highlight Ghost", 100);
    flixel::FlxUICheckBox* box = highlight.get();
    // The callback is stored on the box it reads, so it takes a plain pointer; a counted reference
    // would have the box hold itself.
    highlight->callback = [this, box] { highlightGhost(box->get_checked()); };

    // Bound by name: the slider writes ghostAlpha through the registry.
    auto slider = hx::make<flixel::FlxUISlider>(hx::Ref<hx::Object>(this), "ghostAlpha", 10, makeButton->y + 25, 0, 1,
                                                210, 15, 5, flixel::FlxColor::WHITE, flixel::FlxColor::BLACK);
    slider->nameLabel->set_text("Opacity:");
    slider->decimals = 2;
    // Starts the slider at the current opacity instead of at an end of its range.
    slider->set_value(ghostAlpha);
    // The value passed in is ignored, because fadeGhost reads ghostAlpha, the field the slider is
    // bound to.
    slider->callback = [this](double) { fadeGhost(); };

    tab->add(makeButton);
    tab->add(highlight);
    tab->add(slider);
    UI_box->addGroup(tab);
}

// Copies the current frame into one of two sprites: ghost for frame-based characters, animateGhost
// for atlas ones. The chosen sprite then takes the character's placement and the other one is
// hidden.
void CharacterEditorState::makeGhost() {
    // With no animation playing there is no frame to freeze, and an earlier ghost stays as it was.
    if (character->isAnimationNull()) return;
    const hx::Anon* entry = entryAt(anims, curAnim);

    if (!character->isAnimateAtlas) {
        // This refers to the character's own animation, not the ghost's, so it stays valid while
        // the ghost's animations are replaced below.
        const flixel::FlxAnimation& playing = *character->animation->get_curAnim();
        ghost->loadGraphic(hx::Dynamic(character->graphic));
        ghost->set_frames(character->frames);
        // Animations refer to frames by index, so the frames are set before the animations are
        // copied.
        ghost->animation->copyFrom(*character->animation);
        // Forced to start at the character's current frame and paused right after: a character on
        // frame 7 leaves a ghost that stays on frame 7.
        ghost->animation->play(playing.name, true, false, playing.get_curFrame());
        ghost->animation->pause();
    } else if (entry) {
        // Made on the first atlas ghost and reused afterwards. It is inserted at the index of
        // ghost, which keeps it behind the character, and stays hidden until it is placed below.
        if (!animateGhost) {
            animateGhost = hx::make<flxanimate::FlxAnimate>(ghost->x, ghost->y);
            animateGhost->showPivot = false;
            insert(indexOf(ghost.get()), animateGhost);
            animateGhost->set_visible(false);
        }
        // The atlas is loaded again just when the image differs from the one last loaded, so
        // repeated ghosts of one character skip that work.
        if (animateGhostImage != character->imageFile) objects::Character::loadAtlas(animateGhost, character->imageFile);
        const hx::String symbol = entry->get("name").toString();
        // An entry without indices plays the whole symbol; otherwise the listed frames make up the
        // animation. The list is tested before it is moved from.
        std::vector<int> indices = intsOf(entry->get("indices"));
        if (!indices.empty())
            animateGhost->anim->addBySymbolIndices("anim", symbol, std::move(indices), 0, false);
        else
            animateGhost->anim->addBySymbol("anim", symbol, 0, false);
        animateGhost->anim->play("anim", true, false, character->getAnimationFrame());
        animateGhost->anim->pause();
        animateGhostImage = character->imageFile;
    }

    // Null when an atlas character has no entry at curAnim and animateGhost was never made; the
    // check below then leaves the screen unchanged.
    flixel::FlxSprite* shown = character->isAnimateAtlas ? static_cast<flixel::FlxSprite*>(animateGhost.get())
                                                         : ghost.get();
    if (shown) {
        shown->set_x(character->x);
        shown->set_y(character->y);
        shown->set_antialiasing(character->antialiasing);
        shown->set_flipX(character->flipX);
        shown->set_alpha(ghostAlpha);
        shown->scale->set(character->scale->x, character->scale->y);
        // Comes after the scale, from which it works out the hitbox, and before the offset, which
        // it overwrites. Copying the offset earlier would lose the character's own.
        shown->updateHitbox();
        shown->offset->set(character->offset->x, character->offset->y);
        shown->set_visible(true);
        // The sprite of the other kind may still show an earlier ghost, so it is hidden to leave
        // one on screen. animateGhost may not exist yet.
        flixel::FlxSprite* other = shown == ghost.get() ? static_cast<flixel::FlxSprite*>(animateGhost.get())
                                                        : ghost.get();
        if (other) other->set_visible(false);
    }
    hx::Sys::println("created ghost image");
}

// Adds 125 to each colour channel, so a channel of 60 shows as 185 and one of 200 stops at 255.
// Switching off sets the offsets back to 0, which gives the plain colours again.
void CharacterEditorState::highlightGhost(bool on) {
    const double lift = on ? 125 : 0;
    for (flixel::FlxSprite* sprite : {ghost.get(), static_cast<flixel::FlxSprite*>(animateGhost.get())}) {
        if (!sprite) continue;
        sprite->colorTransform->redOffset = lift;
        sprite->colorTransform->greenOffset = lift;
        sprite->colorTransform->blueOffset = lift;
    }
}

// Sets both sprites, whichever is visible. ghost must exist by now, while animateGhost appears
// with the first atlas ghost.
void CharacterEditorState::fadeGhost() {
    ghost->set_alpha(ghostAlpha);
    if (animateGhost) animateGhost->set_alpha(ghostAlpha);
}

} // namespace states::editors
