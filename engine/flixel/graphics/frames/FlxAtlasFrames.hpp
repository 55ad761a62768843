#pragma once
// Frames read from an atlas description. Each reader takes the graphic (an FlxGraphic, a
// BitmapData or an image path) and the description (its text, or a path the reader reads).
// A null or missing graphic gives null quietly; a description that cannot be read or parsed
// gives null with a trace line. Nothing here throws. A graphic parses each description once:
// later calls share the first result.
#include "flixel/graphics/frames/FlxFramesCollection.hpp"
#include "hx/Dynamic.hpp"

namespace flixel {

class FlxAtlasFrames : public FlxFramesCollection {
    HX_CLASS(FlxAtlasFrames, FlxFramesCollection)
    explicit FlxAtlasFrames(hx::Ref<FlxGraphic> parent, FlxFrameCollectionType type = FlxFrameCollectionType::ATLAS);

    // Sparrow XML: <TextureAtlas><SubTexture name x y width height [frameX frameY frameWidth
    // frameHeight] [rotated]/>…
    static hx::Ref<FlxAtlasFrames> fromSparrow(const hx::Dynamic& source, const hx::Dynamic& description);
    // Sprite-sheet packer text: one "name = x y width height" per line.
    static hx::Ref<FlxAtlasFrames> fromSpriteSheetPacker(const hx::Dynamic& source, const hx::Dynamic& description);
    // TexturePacker JSON, in its hash ("frames": {name: …}) or array ("frames": [{filename…}]) form.
    static hx::Ref<FlxAtlasFrames> fromTexturePackerJson(const hx::Dynamic& source, const hx::Dynamic& description);

    // The graphic a reader argument stands for: an FlxGraphic, a BitmapData or an image path.
    static hx::Ref<FlxGraphic> graphicOf(const hx::Dynamic& source);
};

} // namespace flixel
