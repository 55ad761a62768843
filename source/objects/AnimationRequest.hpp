#pragma once
// What a character is about to play, handed to its pre-animation hook: the hook may rename the
// animation, change how it starts, or cancel it with overrideCall.
#include "hx/Class.hpp"
#include "hx/Dynamic.hpp"
#include "hx/String.hpp"

namespace objects {

class AnimationRequest : public hx::Object {
    HX_CLASS(AnimationRequest, hx::Object)
    explicit AnimationRequest(hx::String AnimName = nullptr, bool Force = false, bool Reversed = false, int Frame = 0,
                              hx::Dynamic overwriteAnim = false);

    hx::String AnimName;
    bool Force = false;
    bool Reversed = false;
    int Frame = 0;
    bool overrideCall = false;
    // Passed through for the hook; playing does not read it.
    hx::Dynamic overwriteAnim;
};

} // namespace objects
