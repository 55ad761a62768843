#pragma once
// An Animate texture atlas as the player keeps it once read: the pieces of the sheets and the
// symbols with their timelines. Names are resolved to indices when the atlas is read, so
// playing and drawing never look a name up.
#include "hx/Object.hpp"

#include <string>
#include <unordered_map>
#include <vector>

namespace flixel {
class FlxGraphic;
}

namespace flxanimate {

// A 2D affine map: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    // This map applied after `inner`.
    Affine then(const Affine& inner) const {
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
};

// Channel multipliers and offsets (offsets in 0..255), red, green, blue, alpha.
struct ColorEffect {
    float multiplier[4] = {1, 1, 1, 1};
    float offset[4] = {0, 0, 0, 0};
    // This effect applied after `inner`.
    ColorEffect then(const ColorEffect& inner) const {
        ColorEffect out;
        for (int i = 0; i < 4; ++i) {
            out.multiplier[i] = inner.multiplier[i] * multiplier[i];
            out.offset[i] = inner.offset[i] * multiplier[i] + offset[i];
        }
        return out;
    }
};

enum class SymbolType { Graphic, MovieClip, Button };
enum class LoopMode { Loop, PlayOnce, SingleFrame };
enum class LayerType { Normal, Clipper, Clipped };

// Filter kinds as bits; the player reads them but draws none of them.
enum FilterBits : unsigned { ADJUST_COLOR = 1, GLOW = 2, BLUR = 4, BEVEL = 8 };

// A rectangle of one sheet. A rotated piece lies turned a quarter turn clockwise in the sheet,
// so its own width is the rectangle's height.
struct AtlasPiece {
    int sheet = 0;
    float x = 0, y = 0, w = 0, h = 0;
    bool rotated = false;
    float resolution = 1; // sheet pixels per atlas unit
};

struct Element {
    enum class Kind { Piece, Symbol };
    Kind kind = Kind::Piece;
    int target = -1; // piece or symbol index; -1 when the name was not found
    Affine matrix;
    SymbolType type = SymbolType::Graphic;
    LoopMode loop = LoopMode::Loop;
    int firstFrame = 0;
    bool hasColor = false;
    ColorEffect color;
};

struct KeyFrame {
    int index = 0;
    int duration = 1;
    std::vector<Element> elements;
    bool hasColor = false;
    ColorEffect color;
};

struct Layer {
    std::string name;
    LayerType type = LayerType::Normal;
    std::string clippedByName;
    int clippedBy = -1;           // index of the masking layer in the same timeline
    std::vector<KeyFrame> frames; // sorted by index
    // The key frame showing at `frame`, or null.
    const KeyFrame* at(int frame) const;
};

struct SymbolData {
    std::string name;
    std::vector<Layer> layers;
    int length = 0; // frames
};

struct AtlasData {
    std::vector<AtlasPiece> pieces;
    std::unordered_map<std::string, int> pieceIndex;
    std::vector<hx::Ref<flixel::FlxGraphic>> sheets;
    std::vector<SymbolData> symbols;
    std::unordered_map<std::string, int> symbolIndex;
    std::string name;    // the main animation's
    int mainSymbol = -1; // the main animation's timeline
    Affine stageMatrix;  // where the stage instance puts the main symbol
    double pivotX = 0, pivotY = 0;
    double frameRate = 24;
    unsigned filtersSeen = 0; // FilterBits of every filter in the description

    int findSymbol(const std::string& name) const {
        auto it = symbolIndex.find(name);
        return it == symbolIndex.end() ? -1 : it->second;
    }
};

} // namespace flxanimate
