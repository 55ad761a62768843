#pragma once
// Chainable helpers over one sprite (or timer, or tween) for scripts, as backend.FlxObjectTools.
// Each takes the object first and hands it back, except getCurAnimName.
#include "backend/SpriteAlignment.hpp"
#include "flixel/util/FlxAxes.hpp"
#include "flixel/util/FlxColor.hpp"
#include "hx/Object.hpp"
#include "hx/String.hpp"

namespace flixel {
class FlxObject;
class FlxSprite;
class FlxTimer;
class FlxTween;
} // namespace flixel

namespace backend {

class FlxObjectTools {
public:
    using FlxSprite = flixel::FlxSprite;

    static FlxSprite* addAnimByPrefix(FlxSprite& sprite, const hx::String& name, const hx::String& prefix, int fps = 24,
                                      bool looped = true);
    static FlxSprite* addAndPlay(FlxSprite& sprite, const hx::String& name, const hx::String& prefix, int fps = 24,
                                 bool looped = true);
    static FlxSprite* playAnimation(FlxSprite& sprite, const hx::String& name, bool force = true);
    // Throws the null-reference error while no animation plays.
    static hx::String getCurAnimName(FlxSprite& sprite);
    static FlxSprite* loadImage(FlxSprite& sprite, const hx::String& key, const hx::String& library = {});
    // A Sparrow atlas; the mods' XML description wins over the built-in one.
    static FlxSprite* loadFrames(FlxSprite& sprite, const hx::String& key, const hx::String& library = {});
    static FlxSprite* generateGraphic(FlxSprite& sprite, double width, double height,
                                      flixel::FlxColor color = flixel::FlxColor::WHITE);
    // The side given as 0 follows the other's scale; both 0 leave the sprite as it is.
    static FlxSprite* graphicSize(FlxSprite& sprite, double width = 0, double height = 0, bool updateHitbox = true);
    static FlxSprite* setScale(FlxSprite& sprite, double x, double y, bool updateHitbox = true);
    static FlxSprite* centerOnSprite(FlxSprite& sprite, flixel::FlxObject& target, int axes = flixel::FlxAxes::XY);
    // Against the game area (FlxG.width × FlxG.height).
    static FlxSprite* screenAlignment(FlxSprite& sprite, SpriteAlignment alignment);
    // Nearly invisible rather than invisible, so the sprite still counts as drawn.
    static FlxSprite* hide(FlxSprite& sprite);
    // Left alone while the shaders setting is off.
    static FlxSprite* applyShader(FlxSprite& sprite, const hx::Ref<hx::Object>& shader, bool useFramePixels = false);
    static flixel::FlxTimer* cancelTmr(flixel::FlxTimer* timer);
    static flixel::FlxTween* cancelTween(flixel::FlxTween* tween);
};

} // namespace backend
