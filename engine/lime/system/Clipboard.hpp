#pragma once
// The system clipboard's text; needs the video subsystem (an Application) to be up.
#include "hx/String.hpp"

namespace lime {

class Clipboard {
public:
    static hx::String get_text();
    static void set_text(const hx::String& text);
};

} // namespace lime
