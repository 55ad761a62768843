/*
 * Registers the anchors by name; the strings must keep the enum's declared order to match its
 * values.
 */
#include "backend/SpriteAlignment.hpp"

#include "hx/Bind.hpp"

namespace backend {

HX_REGISTER {
    hx::bindEnum<SpriteAlignment>("backend.SpriteAlignment", {"TOPLEFT", "TOPMID", "TOPRIGHT", "MIDLEFT", "MIDDLE",
                                                              "MIDRIGHT", "BOTTOMLEFT", "BOTTOM", "BOTTOMRIGHT"});
}

} // namespace backend
