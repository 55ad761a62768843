/*
 * A display object container that adds three flags with defaults and no methods.
 */
#pragma once
#include "hx/Class.hpp"
#include "openfl/display/DisplayObjectContainer.hpp"

namespace openfl {

class Sprite : public DisplayObjectContainer {
    HX_CLASS(Sprite, DisplayObjectContainer)
    bool buttonMode = false;
    bool mouseEnabled = true;
    bool mouseChildren = true;
};

} // namespace openfl
