/*
 * Registers a name and label record with the script binding, so that either constructor argument
 * may be left out.
 */
#include "flixel/addons/ui/StrNameLabel.hpp"

#include "hx/Bind.hpp"

namespace flixel {

HX_REGISTER {
    hx::bind<StrNameLabel>("flixel.addons.ui.StrNameLabel")
        .var("name", &StrNameLabel::name)
        .var("label", &StrNameLabel::label)
        .constructor<hx::String, hx::String>(hx::arg("name") = "", hx::arg("label") = "");
}

} // namespace flixel
