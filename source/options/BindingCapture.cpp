/*
 * Polls held and just-changed keys and pad buttons for a rebinding, and builds or tears down the
 * sprites shown meanwhile. The functions are static and keep nothing between calls: the hold
 * counter, the sheet and the two texts belong to the caller and come in by reference. A caller
 * opens the overlay, then on each update asks holdStep first and reads capturedKey or
 * capturedButton only on FREE, and closes the overlay at the end.
 */
#include "options/BindingCapture.hpp"

#include "backend/ClientPrefs.hpp"
#include "options/MenuAssets.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/input/gamepad/FlxGamepadManager.hpp"
#include "flixel/input/keyboard/FlxKeyboard.hpp"
#include "flixel/tweens/FlxEase.hpp"
#include "flixel/tweens/FlxTween.hpp"
#include "hx/Anon.hpp"

namespace options {

using flixel::FlxG;
using flixel::FlxGamepadInputID;
using flixel::FlxInputState;
using flixel::FlxKey;

namespace {

constexpr double HOLD_SECONDS = 0.5;

bool keyHeld(int code) {
    return FlxG::keys->checkStatus(code, FlxInputState::PRESSED);
}

bool isCancelOrDelete(int code, int cancel, int remove) {
    return code == cancel || code == remove;
}

// The first just-pressed and just-released input of the first pad that has either.
std::pair<int, int> firstPadInputs() {
    // Pads with nothing to report are passed over, so both values of the pair come from one pad,
    // never mixed from two.
    for (int id = 0; id < FlxG::gamepads->get_numActiveGamepads(); ++id) {
        const hx::Ref<flixel::FlxGamepad> pad = FlxG::gamepads->getByID(id);
        if (!pad) continue;
        const int pressed = pad->firstJustPressedID();
        const int released = pad->firstJustReleasedID();
        if (pressed != FlxGamepadInputID::NONE || released != FlxGamepadInputID::NONE) return {pressed, released};
    }
    return {FlxGamepadInputID::NONE, FlxGamepadInputID::NONE};
}

} // namespace

BindingCapture::Hold BindingCapture::holdStep(double& held, double elapsed) {
    const bool cancel = keyHeld(FlxKey::ESCAPE) || FlxG::gamepads->anyPressed(FlxGamepadInputID::B);
    const bool remove = !cancel && (keyHeld(FlxKey::BACKSPACE) || FlxG::gamepads->anyPressed(FlxGamepadInputID::BACK));
    if (!cancel && !remove) {
        held = 0;
        return Hold::FREE;
    }
    // The time is not kept per key: 0.3 s of ESCAPE followed at once by 0.25 s of BACKSPACE makes
    // 0.55, past 0.5, and answers DELETE, the key held at that moment.
    held += elapsed;
    if (held <= HOLD_SECONDS) return Hold::HOLDING;
    // The counter is left as it is here; the caller zeroes it before the next rebinding.
    return cancel ? Hold::CANCEL : Hold::DELETE;
}

// ESCAPE and BACKSPACE count on release because their press starts a hold. After a short tap
// holdStep reports FREE, and the release can be read in that same frame.
int BindingCapture::capturedKey() {
    const int pressed = FlxG::keys->firstJustPressed();
    const int released = FlxG::keys->firstJustReleased();
    if (pressed > FlxKey::NONE && !isCancelOrDelete(pressed, FlxKey::ESCAPE, FlxKey::BACKSPACE)) return pressed;
    if (released > FlxKey::NONE && isCancelOrDelete(released, FlxKey::ESCAPE, FlxKey::BACKSPACE)) return released;
    return FlxKey::NONE;
}

int BindingCapture::capturedButton() {
    auto [pressed, released] = std::pair{FlxGamepadInputID::NONE, FlxGamepadInputID::NONE};
    // With a trigger pulled, released stays NONE and firstPadInputs is not asked.
    if (FlxG::gamepads->anyJustPressed(FlxGamepadInputID::LEFT_TRIGGER)) pressed = FlxGamepadInputID::LEFT_TRIGGER;
    else if (FlxG::gamepads->anyJustPressed(FlxGamepadInputID::RIGHT_TRIGGER))
        pressed = FlxGamepadInputID::RIGHT_TRIGGER;
    else std::tie(pressed, released) = firstPadInputs();
    if (pressed != FlxGamepadInputID::NONE &&
        !isCancelOrDelete(pressed, FlxGamepadInputID::B, FlxGamepadInputID::BACK))
        return pressed;
    if (isCancelOrDelete(released, FlxGamepadInputID::B, FlxGamepadInputID::BACK)) return released;
    return FlxGamepadInputID::NONE;
}

void BindingCapture::openOverlay(flixel::FlxState& host, const hx::String& actionName,
                                 hx::Ref<flixel::FlxSprite>& black, hx::Ref<objects::Alphabet>& text,
                                 hx::Ref<objects::Alphabet>& hint) {
    black = hx::make<flixel::FlxSprite>();
    // One white pixel stretched to the screen; updateHitbox has to follow the scaling so that size
    // and offset match it.
    black->makeGraphic(1, 1, flixel::FlxColor::WHITE);
    black->scale->set(FlxG::width, FlxG::height);
    black->updateHitbox();
    black->set_alpha(0);
    flixel::TweenOptions linear;
    linear.ease = &flixel::FlxEase::linear;
    auto alpha = hx::make<hx::Anon>();
    alpha->set("alpha", 0.6);
    flixel::FlxTween::tween(hx::Dynamic(black), hx::Dynamic(alpha), 0.35, linear);
    host.add(black);

    // A null name is shown as the word null.
    const std::string name = actionName.isNull() ? std::string("null") : actionName.str();
    text = hx::make<objects::Alphabet>(FlxG::width * 0.5, 160, hx::String("Rebinding " + name), false);
    text->set_alignment(objects::Alignment::CENTERED);
    host.add(text);
    hint = hx::make<objects::Alphabet>(FlxG::width * 0.5, 340, "Hold ESC to Cancel\nHold Backspace to Delete", true);
    hint->set_alignment(objects::Alignment::CENTERED);
    host.add(hint);
    // closeOverlay does not turn these keys back on; that is left to the caller, and
    // ControlsSubState::closeBinding calls reloadVolumeKeys for it.
    backend::ClientPrefs::toggleVolumeKeys(false);
    playMenuSound("scrollMenu");
}

void BindingCapture::closeOverlay(flixel::FlxState& host, hx::Ref<flixel::FlxSprite>& black,
                                  hx::Ref<objects::Alphabet>& text, hx::Ref<objects::Alphabet>& hint) {
    for (hx::Ref<flixel::FlxSprite> sprite :
         {black, hx::Ref<flixel::FlxSprite>(text), hx::Ref<flixel::FlxSprite>(hint)}) {
        // Null sprites are skipped and the three references end null, so a second close does
        // nothing.
        if (!sprite) continue;
        sprite->destroy();
        host.remove(sprite, true);
    }
    black = nullptr;
    text = nullptr;
    hint = nullptr;
}

void BindingCapture::playstationCheck(objects::Alphabet& text, bool gamepadMode) {
    if (!gamepadMode) return;
    const hx::Ref<flixel::FlxGamepad> pad = FlxG::gamepads->get_firstActive();
    const flixel::FlxGamepadModel model = pad ? pad->get_detectedModel() : flixel::FlxGamepadModel::UNKNOWN;
    if (model != flixel::FlxGamepadModel::PS4 || (text.text != "[" && text.text != "]")) return;
    if (text.letters.empty() || !text.letters[0]) return;
    objects::AlphaCharacter& letter = *text.letters[0];
    letter.set_image("alphabet_playstation");
    letter.updateHitbox();
    // The nudge comes after updateHitbox, which sets the offset anew and would wipe it.
    letter.offset->x += 4;
    letter.offset->y -= 5;
}

} // namespace options
