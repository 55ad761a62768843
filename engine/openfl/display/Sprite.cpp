/*
 * Registers Sprite with scripts as a kind of DisplayObjectContainer and exposes its three flags as
 * variables.
 */
#include "openfl/display/Sprite.hpp"

#include "hx/Bind.hpp"

namespace openfl {

HX_REGISTER {
    hx::bind<Sprite>("openfl.display.Sprite")
        .extends<DisplayObjectContainer>()
        .var("buttonMode", &Sprite::buttonMode)
        .var("mouseEnabled", &Sprite::mouseEnabled)
        .var("mouseChildren", &Sprite::mouseChildren);
}

} // namespace openfl
