/*
 * Plays a texture-atlas animation and then applies the offset stored for its name, using the
 * offset table and helpers of ModchartSprite, and registers the class so that scripts can reach it
 * by name.
 */
#include "kavrolua/ModchartAnimateSprite.hpp"

#include "backend/ClientPrefs.hpp"
#include "flxanimate/animate/FlxAnim.hpp"
#include "hx/Bind.hpp"
#include "kavrolua/ModchartSprite.hpp"

namespace kavrolua {

ModchartAnimateSprite::ModchartAnimateSprite(double x, double y, hx::String path, hx::Dynamic settings)
    : flxanimate::FlxAnimate(x, y, std::move(path), std::move(settings)) {
    set_antialiasing(backend::ClientPrefs::data->antialiasing);
}

// The offset is looked up by the requested name alone. A name without an entry keeps the offset
// set by the animation before it.
void ModchartAnimateSprite::playAnim(const hx::String& name, bool forced, bool reverse, int startFrame) {
    anim->play(name, forced, reverse, startFrame);
    ModchartSprite::applyOffset(*this, *animOffsets, name);
}

void ModchartAnimateSprite::addOffset(const hx::String& name, double x, double y) {
    ModchartSprite::storeOffset(*animOffsets, name, x, y);
}

// The argument defaults repeat those in the header, because a call by registered name does not see
// C++ defaults; change both together.
HX_REGISTER {
    hx::bind<ModchartAnimateSprite>("kavrolua.ModchartAnimateSprite")
        .extends<flxanimate::FlxAnimate>()
        .constructor<double, double, hx::String, hx::Dynamic>(hx::arg("x") = 0, hx::arg("y") = 0,
                                                              hx::arg("path") = nullptr, hx::arg("settings") = nullptr)
        .var("animOffsets", &ModchartAnimateSprite::animOffsets)
        .method("playAnim", &ModchartAnimateSprite::playAnim, hx::arg("name"), hx::arg("forced") = false,
                hx::arg("reverse") = false, hx::arg("startFrame") = 0)
        .method("addOffset", &ModchartAnimateSprite::addOffset, hx::arg("name"), hx::arg("x") = 0, hx::arg("y") = 0);
}

} // namespace kavrolua
