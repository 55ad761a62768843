/*
 * Gives scripts short helpers that change a sprite, timer or tween in place and return the same
 * object, so calls can be chained. Most pass straight to flixel or SpriteAdditions; the sizing
 * helpers also keep the hitbox in step with the scale. That matters for order: screenAlignment
 * works from the hitbox size, so size a sprite before aligning it. The block at the end publishes
 * them with defaults for arguments left out.
 */
#include "backend/FlxObjectTools.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Paths.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/animation/FlxAnimation.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/graphics/FlxGraphic.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/tweens/FlxTween.hpp"
#include "flixel/util/FlxTimer.hpp"
#include "hx/Bind.hpp"
#include "hx/Exception.hpp"
#include "utilities/SpriteAdditions.hpp"

namespace backend {

using flixel::FlxSprite;

FlxSprite* FlxObjectTools::addAnimByPrefix(FlxSprite& sprite, const hx::String& name, const hx::String& prefix, int fps,
                                           bool looped) {
    sprite.animation->addByPrefix(name, prefix, fps, looped, false);
    return &sprite;
}

FlxSprite* FlxObjectTools::addAndPlay(FlxSprite& sprite, const hx::String& name, const hx::String& prefix, int fps,
                                      bool looped) {
    addAnimByPrefix(sprite, name, prefix, fps, looped);
    // play looks the animation up by name, so it has to be registered first.
    sprite.animation->play(name);
    return &sprite;
}

// With force on, which is the default, an animation that is already running starts again from its
// beginning.
FlxSprite* FlxObjectTools::playAnimation(FlxSprite& sprite, const hx::String& name, bool force) {
    sprite.animation->play(name, force);
    return &sprite;
}

hx::String FlxObjectTools::getCurAnimName(FlxSprite& sprite) {
    const hx::Ref<flixel::FlxAnimation>& current = sprite.animation->get_curAnim();
    // Tested before the name is read, so a script gets an error it can handle instead of the
    // process reading through a null pointer.
    if (!current) hx::throwNullReference();
    return current->name;
}

FlxSprite* FlxObjectTools::loadImage(FlxSprite& sprite, const hx::String& key, const hx::String& library) {
    sprite.loadGraphic(hx::Dynamic(Paths::image(key, library)));
    return &sprite;
}

FlxSprite* FlxObjectTools::loadFrames(FlxSprite& sprite, const hx::String& key, const hx::String& library) {
    return utilities::SpriteAdditions::loadSparrowFrames(sprite, key, library);
}

FlxSprite* FlxObjectTools::generateGraphic(FlxSprite& sprite, double width, double height, flixel::FlxColor color) {
    // One pixel stretched to the wanted size, so a 400 × 300 block needs no bitmap that large. The
    // size lives in the scale: a later setScale to 1 shrinks the block to a single pixel. The
    // final false lets flixel share the cached pixel between sprites of the same colour, so do not
    // draw on it.
    sprite.makeGraphic(1, 1, color, false);
    sprite.setGraphicSize(width, height);
    // setGraphicSize changes only the scale; without this the hitbox would stay 1 × 1 and
    // alignment would go wrong.
    sprite.updateHitbox();
    return &sprite;
}

FlxSprite* FlxObjectTools::graphicSize(FlxSprite& sprite, double width, double height, bool updateHitbox) {
    // Returns before the hitbox update as well, so a hitbox set by hand survives.
    if (width <= 0 && height <= 0) return &sprite;
    sprite.setGraphicSize(width, height);
    if (updateHitbox) sprite.updateHitbox();
    return &sprite;
}

FlxSprite* FlxObjectTools::setScale(FlxSprite& sprite, double x, double y, bool updateHitbox) {
    sprite.scale->set(x, y);
    // Skipping this keeps the old width, height and offset while the picture changes size.
    if (updateHitbox) sprite.updateHitbox();
    return &sprite;
}

FlxSprite* FlxObjectTools::centerOnSprite(FlxSprite& sprite, flixel::FlxObject& target, int axes) {
    return utilities::SpriteAdditions::centerOnObject(sprite, target, axes);
}

FlxSprite* FlxObjectTools::screenAlignment(FlxSprite& sprite, SpriteAlignment alignment) {
    // Relies on the enum running row by row from the top left. Index 5 gives column 2 and row 1,
    // the right edge at middle height, so reordering the values would move every anchor.
    const int index = static_cast<int>(alignment);
    // Column and row of the anchor in the 3 × 3 grid: 0 the start, 1 the middle, 2 the end.
    const double spareX = flixel::FlxG::width - sprite.get_width();
    const double spareY = flixel::FlxG::height - sprite.get_height();
    // Half the spare room per column: a 200-wide sprite in a 1280-wide area has 1080 to spare and
    // lands at 0, 540 or 1080. A sprite larger than the area gets a negative position and hangs
    // over evenly when centred.
    sprite.set_x(spareX * 0.5 * (index % 3));
    sprite.set_y(spareY * 0.5 * (index / 3));
    return &sprite;
}

FlxSprite* FlxObjectTools::hide(FlxSprite& sprite) {
    // Must stay above 0, because flixel skips drawing a sprite whose alpha is exactly 0.
    sprite.set_alpha(0.000000001);
    return &sprite;
}

FlxSprite* FlxObjectTools::applyShader(FlxSprite& sprite, const hx::Ref<hx::Object>& shader, bool useFramePixels) {
    // The setting is read at this call only. While it is off the sprite keeps the shader it
    // already has, even when null is passed to remove it.
    if (!ClientPrefs::data->shaders) return &sprite;
    sprite.useFramePixels = useFramePixels;
    sprite.shader = shader;
    return &sprite;
}

flixel::FlxTimer* FlxObjectTools::cancelTmr(flixel::FlxTimer* timer) {
    // Null is accepted and handed back, so a script can cancel a timer it may never have started.
    if (timer) timer->cancel();
    return timer;
}

flixel::FlxTween* FlxObjectTools::cancelTween(flixel::FlxTween* tween) {
    if (tween) tween->cancel();
    return tween;
}

// The defaults here serve scripts and those in the header serve C++ callers; the two sets are
// separate, so change them together.
HX_REGISTER {
    // Scripts that leave the alignment out get the null-reference error, not the first anchor.
    auto screenAlignment = [](FlxSprite& sprite, const hx::Dynamic& alignment) {
        if (alignment.isNull()) hx::throwNullReference();
        return FlxObjectTools::screenAlignment(sprite, hx::Convert<SpriteAlignment>::from(alignment));
    };
    // y left out follows x.
    auto setScale = [](FlxSprite& sprite, double x, const hx::Dynamic& y, bool updateHitbox) {
        return FlxObjectTools::setScale(sprite, x, y.isNull() ? x : hx::Convert<double>::from(y), updateHitbox);
    };
    hx::bind<FlxObjectTools>("backend.FlxObjectTools")
        .staticMethod("addAnimByPrefix", &FlxObjectTools::addAnimByPrefix, hx::arg("sprite"), hx::arg("name"),
                      hx::arg("prefix"), hx::arg("fps") = 24, hx::arg("looped") = true)
        .staticMethod("addAndPlay", &FlxObjectTools::addAndPlay, hx::arg("sprite"), hx::arg("name"), hx::arg("prefix"),
                      hx::arg("fps") = 24, hx::arg("looped") = true)
        .staticMethod("playAnimation", &FlxObjectTools::playAnimation, hx::arg("sprite"), hx::arg("name"),
                      hx::arg("force") = true)
        .staticMethod("getCurAnimName", &FlxObjectTools::getCurAnimName, hx::arg("sprite"))
        .staticMethod("loadImage", &FlxObjectTools::loadImage, hx::arg("sprite"), hx::arg("key"),
                      hx::arg("library") = nullptr)
        .staticMethod("loadFrames", &FlxObjectTools::loadFrames, hx::arg("sprite"), hx::arg("key"),
                      hx::arg("library") = nullptr)
        .staticMethod("generateGraphic", &FlxObjectTools::generateGraphic, hx::arg("sprite"), hx::arg("width"),
                      hx::arg("height"), hx::arg("color") = flixel::FlxColor::WHITE)
        .staticMethod("graphicSize", &FlxObjectTools::graphicSize, hx::arg("sprite"), hx::arg("width") = 0.0,
                      hx::arg("height") = 0.0, hx::arg("updateHitbox") = true)
        .staticMethod("setScale", setScale, hx::arg("sprite"), hx::arg("x"), hx::arg("y") = nullptr,
                      hx::arg("updateHitbox") = true)
        .staticMethod("centerOnSprite", &FlxObjectTools::centerOnSprite, hx::arg("sprite"), hx::arg("target"),
                      hx::arg("axes") = flixel::FlxAxes::XY)
        .staticMethod("screenAlignment", screenAlignment, hx::arg("sprite"), hx::arg("alignment"))
        .staticMethod("hide", &FlxObjectTools::hide, hx::arg("sprite"))
        .staticMethod("applyShader", &FlxObjectTools::applyShader, hx::arg("sprite"), hx::arg("shader"),
                      hx::arg("useFramePixels") = false)
        .staticMethod("cancelTmr", &FlxObjectTools::cancelTmr, hx::arg("tmr"))
        .staticMethod("cancelTween", &FlxObjectTools::cancelTween, hx::arg("twn"));
}

} // namespace backend
