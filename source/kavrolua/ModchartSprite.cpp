/*
 * Keeps a table of drawing offsets by animation name and applies the matching one after each
 * playAnim. The two static helpers work on any FlxSprite and table, so other sprite classes can
 * share them.
 */
#include "kavrolua/ModchartSprite.hpp"

#include "backend/ClientPrefs.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "hx/Bind.hpp"

namespace kavrolua {

ModchartSprite::ModchartSprite(double x, double y) : flixel::FlxSprite(x, y) {
    // The preference is read once, when the sprite is made; nothing here applies a later change to
    // it.
    set_antialiasing(backend::ClientPrefs::data->antialiasing);
}

void ModchartSprite::playAnim(const hx::String& name, bool forced, bool reverse, int startFrame) {
    animation->play(name, forced, reverse, startFrame);
    applyOffset(*this, *animOffsets, name);
}

void ModchartSprite::addOffset(const hx::String& name, double x, double y) {
    storeOffset(*animOffsets, name, x, y);
}

void ModchartSprite::applyOffset(flixel::FlxSprite& sprite, const hx::StringMap& offsets, const hx::String& name) {
    if (!offsets.exists(name.str())) return;
    // Scripts can reach animOffsets by name, so an entry may be something other than a list; it
    // then counts as offset 0, 0.
    auto* entry = offsets.get(name.str()).as<hx::Array>();
    sprite.offset->set(entry ? entry->get(0).asFloat() : 0, entry ? entry->get(1).asFloat() : 0);
}

// Replaces an earlier offset of the same name. The order [x, y] must match the indices applyOffset
// reads.
void ModchartSprite::storeOffset(hx::StringMap& offsets, const hx::String& name, double x, double y) {
    offsets.set(name.str(), hx::Dynamic(hx::make<hx::Array>(std::vector<hx::Dynamic>{x, y})));
}

HX_REGISTER {
    hx::bind<ModchartSprite>("kavrolua.ModchartSprite")
        .extends<flixel::FlxSprite>()
        .constructor<double, double>(hx::arg("x") = 0, hx::arg("y") = 0)
        .var("animOffsets", &ModchartSprite::animOffsets)
        .method("playAnim", &ModchartSprite::playAnim, hx::arg("name"), hx::arg("forced") = false,
                hx::arg("reverse") = false, hx::arg("startFrame") = 0)
        .method("addOffset", &ModchartSprite::addOffset, hx::arg("name"), hx::arg("x") = 0, hx::arg("y") = 0);
}

} // namespace kavrolua
