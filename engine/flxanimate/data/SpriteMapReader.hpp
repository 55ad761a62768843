#pragma once
// Reads a sprite map ("spritemap.json" and its numbered kin): ATLAS.SPRITES[].SPRITE records
// with name, x, y, w, h and rotated, and meta.resolution (or meta.scale).
#include "flxanimate/data/AnimationData.hpp"
#include "hx/Dynamic.hpp"

namespace flxanimate {

class SpriteMapReader {
public:
    // Adds the map's pieces, cut from sheet number `sheet`, to `atlas`; returns how many it read.
    static int read(const hx::Dynamic& json, int sheet, AtlasData& atlas);
};

} // namespace flxanimate
