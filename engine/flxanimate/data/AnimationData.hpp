#pragma once
// An Animate texture atlas as the player keeps it once read: the pieces of the sheets and the
// symbols with their timelines. Names are resolved to indices when the atlas is read, so
// playing and drawing never look a name up.
#include "hx/Object.hpp"

#include <string>
#include <string_view>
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

// A filter of a symbol instance or key frame, in atlas units (the drawing scales them).
struct Filter {
    enum class Kind { AdjustColor, Blur, Glow, Bevel };
    enum class Side { Inner, Outer, Full };
    Kind kind = Kind::Blur;
    float blurX = 4, blurY = 4;
    int quality = 1;
    // Adjust colour: rows red, green, blue of (r, g, b, offset) on straight colour in 0..1.
    float matrix[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    // Glow colour, or the bevel's highlight; the bevel's shadow. Straight RGB in 0..1, alpha.
    float color[4] = {1, 1, 1, 1};
    float shadow[4] = {0, 0, 0, 1};
    float strength = 1;
    bool knockout = false;
    Side side = Side::Outer; // glow: Inner or Outer; bevel: all three
    float angle = 45;        // degrees, the light's direction
    float distance = 4;
};

// A named key frame: the frames from its start for its duration.
struct FrameLabel {
    std::string name;
    int symbol = -1;
    int start = 0;
    int length = 1;
};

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
    std::vector<Filter> filters;
};

struct KeyFrame {
    int index = 0;
    int duration = 1;
    std::vector<Element> elements;
    bool hasColor = false;
    ColorEffect color;
    std::vector<Filter> filters; // over the key frame's elements as one picture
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
    std::vector<FrameLabel> labels;          // the main symbol's first, then in symbol order
    std::vector<std::string> unknownFilters; // kinds of filter met that the player cannot draw

    int findSymbol(const std::string& name) const {
        auto it = symbolIndex.find(name);
        return it == symbolIndex.end() ? -1 : it->second;
    }
    // The first label of that name, the main symbol's before the others; null when none.
    const FrameLabel* findLabel(std::string_view name) const {
        for (const FrameLabel& label : labels)
            if (label.name == name) return &label;
        return nullptr;
    }
};

} // namespace flxanimate
