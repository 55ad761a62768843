/*
 * Turns each named sprite record into an atlas piece that carries its sheet number and the map's
 * resolution. Pieces live in a list and pieceIndex maps a name to its place there, so several maps
 * can be read into one atlas.
 */
#include "flxanimate/data/SpriteMapReader.hpp"

#include "flxanimate/data/JsonFields.hpp"
#include "hx/Array.hpp"

namespace flxanimate {

int SpriteMapReader::read(const hx::Dynamic& json, int sheet, AtlasData& atlas) {
    const hx::Dynamic meta = field(json, "meta");
    hx::Dynamic res = field(meta, "resolution");
    if (res.isNull()) res = field(meta, "scale");
    float resolution = static_cast<float>(number(res, 1));
    // Drawing divides by the resolution, so zero, negative and NaN become 1.
    if (!(resolution > 0)) resolution = 1;

    auto* sprites = field(field(json, "ATLAS"), "SPRITES").as<hx::Array>();
    if (!sprites) return 0;
    int count = 0;
    for (const hx::Dynamic& entry : sprites->items) {
        const hx::Dynamic sprite = field(entry, "SPRITE");
        const hx::String name = field(sprite, "name").asString();
        if (name.isNull()) continue;
        AtlasPiece piece;
        piece.sheet = sheet;
        piece.x = static_cast<float>(number(field(sprite, "x")));
        piece.y = static_cast<float>(number(field(sprite, "y")));
        piece.w = static_cast<float>(number(field(sprite, "w")));
        piece.h = static_cast<float>(number(field(sprite, "h")));
        piece.rotated = field(sprite, "rotated").asBool();
        piece.resolution = resolution;
        if (piece.w <= 0 || piece.h <= 0) continue;
        std::string key(name.view());
        // A repeated name overwrites the piece in its old slot, so indices already handed out stay
        // valid; it still adds to the count.
        auto [it, added] = atlas.pieceIndex.try_emplace(std::move(key), static_cast<int>(atlas.pieces.size()));
        if (added)
            atlas.pieces.push_back(piece);
        else
            atlas.pieces[it->second] = piece;
        ++count;
    }
    return count;
}

} // namespace flxanimate
