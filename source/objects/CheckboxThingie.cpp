/*
 * Shows a tick box by moving between two settled animations through two transitions. Assigning the
 * value starts a transition, and the animation controller's finish callback swaps that for the
 * settled pose. The name of the current animation serves as the state, so an assignment that
 * agrees with what is on screen restarts nothing. Each update also places the box relative to the
 * tracked sprite, when there is one.
 */
#include "objects/CheckboxThingie.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Paths.hpp"
#include "flixel/animation/FlxAnimation.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/graphics/frames/FlxAtlasFrames.hpp"
#include "hx/Bind.hpp"

namespace objects {

CheckboxThingie::CheckboxThingie(double x, double y, bool checked) : flixel::FlxSprite(x, y) {
    // The description comes from the mod folders when one holds it, else the built-in tree.
    set_frames(backend::Paths::getSparrowAtlas("checkboxanim"));
    animation->addByPrefix("unchecked", "checkbox0", 24, false);
    animation->addByPrefix("unchecking", "checkbox anim reverse", 24, false);
    animation->addByPrefix("checking", "checkbox anim0", 24, false);
    animation->addByPrefix("checked", "checkbox finish", 24, false);
    set_antialiasing(backend::ClientPrefs::data->antialiasing);
    // The hitbox is refreshed after scaling and before the first pose, because updateHitbox
    // rewrites the offset that playWithOffset sets.
    setGraphicSize(static_cast<int>(0.9 * get_width()));
    updateHitbox();
    // Built already settled, without playing a transition.
    animationFinished(checked ? "checking" : "unchecking");
    animation->finishCallback = [this](hx::String name) { animationFinished(std::move(name)); };
    // The matching settled pose already shows, so this only stores the value.
    set_daValue(checked);
}

// With no current animation this is false for both pairs, so the next assignment plays its
// transition.
bool CheckboxThingie::showing(std::string_view a, std::string_view b) const {
    const hx::Ref<flixel::FlxAnimation>& current = animation->get_curAnim();
    return current && (current->name == a || current->name == b);
}

// The poses need different offsets to line up, so the animation and its offset change together
// here.
void CheckboxThingie::playWithOffset(const char* name, double x, double y) {
    animation->play(name, true);
    offset->set(x, y);
}

bool CheckboxThingie::set_daValue(bool check) {
    if (check) {
        // A transition still running towards the same value counts as showing it, so assigning
        // true twice does not restart "checking".
        if (!showing("checked", "checking")) playWithOffset("checking", 34, 25);
    } else if (!showing("unchecked", "unchecking")) {
        playWithOffset("unchecking", 25, 28);
    }
    return daValue = check;
}

// The settled names match neither branch, so the end of "checked" or "unchecked" starts nothing
// further.
void CheckboxThingie::animationFinished(hx::String name) {
    if (name == "checking")
        playWithOffset("checked", 3, 12);
    else if (name == "unchecking")
        playWithOffset("unchecked", 0, 2);
}

void CheckboxThingie::update(double elapsed) {
    if (sprTracker) {
        // A label at (200, 100) with zero offsets puts the box at (70, 130).
        setPosition(sprTracker->x - 130 + offsetX, sprTracker->y + 30 + offsetY);
        if (copyAlpha) set_alpha(sprTracker->alpha);
    }
    flixel::FlxSprite::update(elapsed);
}

// The setter is bound with daValue so that assigning the property runs the transition; writing the
// C++ field directly would only change the flag.
HX_REGISTER {
    hx::bind<CheckboxThingie>("objects.CheckboxThingie")
        .extends<flixel::FlxSprite>()
        .var("sprTracker", &CheckboxThingie::sprTracker)
        .prop("daValue", &CheckboxThingie::daValue, nullptr, &CheckboxThingie::set_daValue)
        .var("copyAlpha", &CheckboxThingie::copyAlpha)
        .var("offsetX", &CheckboxThingie::offsetX)
        .var("offsetY", &CheckboxThingie::offsetY)
        .method("set_daValue", &CheckboxThingie::set_daValue, hx::arg("check"))
        .method("animationFinished", &CheckboxThingie::animationFinished, hx::arg("name"))
        .method("update", &CheckboxThingie::update, hx::arg("elapsed"))
        .constructor<double, double, bool>(hx::arg("x") = 0.0, hx::arg("y") = 0.0, hx::arg("checked") = false);
}

} // namespace objects
