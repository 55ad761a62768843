#pragma once
// The hand-made fixture atlas in a sprite scene: a 64 × 32 sheet of 16-pixel pieces (red,
// green, white, and a blue-and-white one stored rotated) and symbols that exercise nesting,
// layer order, colour effects, clipping, filters, frame labels, loop modes and a symbol that
// contains itself.
#include "../flixel/sprite/SpriteScene.hpp"

#include "flxanimate/FlxAnimate.hpp"
#include "flxanimate/animate/FlxAnim.hpp"
#include "flxanimate/animate/FlxSymbol.hpp"
#include "sys/io/File.hpp"

#include <string>

namespace animate_tests {

using sprite_tests::near;

inline constexpr const char* FIXTURES = "tests/fixtures/flxanimate/";

inline hx::String fixture(const std::string& name) {
    return sys::File::getContent(hx::String(std::string(FIXTURES) + name));
}

class AtlasScene : public sprite_tests::SpriteScene {
protected:
    // A sprite at the top-left with the fixture loaded from the given animation file.
    hx::Ref<flxanimate::FlxAnimate> load(const char* animationFile = "Animation.json") {
        auto sprite = hx::make<flxanimate::FlxAnimate>();
        sprite->showPivot = false;
        sprite->loadAtlasEx(hx::Dynamic(hx::String(std::string(FIXTURES) + "spritemap.png")), fixture("spritemap.json"),
                            fixture(animationFile));
        return sprite;
    }
    // Plays a symbol by its own name and draws one frame.
    void show(flxanimate::FlxAnimate& sprite, const char* symbol) {
        sprite.anim->play(hx::String(symbol), true);
        drawFrame({&sprite});
    }
};

} // namespace animate_tests
