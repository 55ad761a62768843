#pragma once
// A filter of a display object or camera: the whole picture goes through it as one pass.
#include "hx/Class.hpp"

namespace openfl {

class GLProgram;

class BitmapFilter : public hx::Object {
    HX_CLASS(BitmapFilter, hx::Object)
    // The program a pass draws the picture with; null when the filter has none usable.
    virtual GLProgram* passProgram() { return nullptr; }
};

} // namespace openfl
