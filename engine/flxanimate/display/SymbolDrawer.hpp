#pragma once
// Walks a symbol's timeline at one frame and hands every piece it shows, placed and coloured,
// to a sink: layers from the bottom of the list up (the first layer lies on top), elements in
// their order, nested instances at the frame their type and loop mode pick. A symbol that
// contains itself is drawn once at each level it is not already being drawn at, and a draw
// visits at most MAX_ELEMENTS elements, so no description can make it run away.
#include "flxanimate/data/AnimationData.hpp"
#include "flxanimate/display/QuadSink.hpp"

namespace flxanimate {

class SymbolDrawer {
public:
    // `style` gives every quad its blend, smoothing and program; `clock` drives movie clips.
    SymbolDrawer(const AtlasData& atlas, long clock, const openfl::Quad& style, QuadSink& sink)
        : atlas_(atlas), clock_(clock), style_(style), sink_(&sink) {}

    void draw(int symbol, int frame, const Affine& matrix, const ColorEffect& color) {
        drawSymbol(symbol, frame, matrix, color, 0);
    }

    static constexpr int MAX_DEPTH = 32;
    static constexpr int MAX_ELEMENTS = 1 << 16;

private:
    void drawSymbol(int symbol, int frame, const Affine& matrix, const ColorEffect& color, int depth);
    void drawLayer(const Layer& layer, int frame, const Affine& matrix, const ColorEffect& color, int depth);
    void drawPiece(int piece, const Affine& matrix, const ColorEffect& color);
    // The frame of a nested instance's timeline shown when its parent's key frame started at
    // `keyIndex` and the parent is at `frame`.
    int childFrame(const Element& element, int length, int frame, int keyIndex) const;
    // Draws `layer` masked by the rectangle around what `mask` shows.
    void drawClipped(const Layer& layer, const Layer& mask, int frame, const Affine& matrix, const ColorEffect& color,
                     int depth);

    const AtlasData& atlas_;
    long clock_;
    const openfl::Quad& style_;
    QuadSink* sink_;
    int chain_[MAX_DEPTH] = {};
    int budget_ = MAX_ELEMENTS;
};

} // namespace flxanimate
