/*
 * Holds the settings of one animation call as plain fields and registers them for scripts, which
 * can rewrite them in place. overrideCall is no constructor argument, so a request starts out not
 * cancelled.
 */
#include "objects/AnimationRequest.hpp"

#include "hx/Bind.hpp"

#include <utility>

namespace objects {

// Parameters share the members' names: in each initializer the outer name is the member and the
// inner one the parameter.
AnimationRequest::AnimationRequest(hx::String AnimName, bool Force, bool Reversed, int Frame, hx::Dynamic overwriteAnim)
    : AnimName(std::move(AnimName)), Force(Force), Reversed(Reversed), Frame(Frame),
      overwriteAnim(std::move(overwriteAnim)) {}

HX_REGISTER {
    using R = AnimationRequest;
    hx::bind<R>("objects.AnimationRequest")
        .var("AnimName", &R::AnimName)
        .var("Force", &R::Force)
        .var("Reversed", &R::Reversed)
        .var("Frame", &R::Frame)
        .var("overrideCall", &R::overrideCall)
        .var("overwriteAnim", &R::overwriteAnim)
        .constructor<hx::String, bool, bool, int, hx::Dynamic>(hx::arg("AnimName"), hx::arg("Force") = false,
                                                               hx::arg("Reversed") = false, hx::arg("Frame") = 0,
                                                               hx::arg("overwriteAnim") = false);
}

} // namespace objects
