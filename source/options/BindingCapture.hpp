#pragma once
// What a rebinding reads and shows, shared by the option rows and the controls menu: the
// cancel and delete holds, the input captured this frame, the dimmed overlay and its texts, and
// the PlayStation glyphs of a bracket name.
#include "flixel/FlxSprite.hpp"
#include "flixel/FlxState.hpp"
#include "objects/Alphabet.hpp"

namespace options {

class BindingCapture {
public:
    enum class Hold { FREE, HOLDING, CANCEL, DELETE };
    // ESCAPE or a pad's B counts towards cancel, else BACKSPACE or a pad's BACK towards delete,
    // on one counter whichever device or key; past half a second it answers which. FREE (the
    // counter cleared) when neither is held.
    static Hold holdStep(double& held, double elapsed);

    // The key bound by this frame: one just pressed other than ESCAPE and BACKSPACE, else a
    // just released ESCAPE or BACKSPACE (a tap), else NONE.
    static int capturedKey();
    // The same over the pads with B and BACK; a trigger pull wins over every pad's buttons.
    static int capturedButton();

    // The white sheet fading in to 0.6, the "Rebinding" line and the hint, on top of `host`;
    // the volume keys are off until the overlay closes.
    static void openOverlay(flixel::FlxState& host, const hx::String& actionName, hx::Ref<flixel::FlxSprite>& black,
                            hx::Ref<objects::Alphabet>& text, hx::Ref<objects::Alphabet>& hint);
    // Destroyed and taken out of `host`, in that order.
    static void closeOverlay(flixel::FlxState& host, hx::Ref<flixel::FlxSprite>& black,
                             hx::Ref<objects::Alphabet>& text, hx::Ref<objects::Alphabet>& hint);

    // In game-pad mode on a PS4 pad, "[" and "]" take the pad's glyph letters.
    static void playstationCheck(objects::Alphabet& text, bool gamepadMode);
};

} // namespace options
