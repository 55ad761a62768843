#pragma once
// Walks a symbol's timeline at one frame and hands every piece it shows, placed and coloured,
// to a sink: layers from the bottom of the list up (the first layer lies on top), elements in
// their order, nested instances at the frame their type and loop mode pick. A symbol that
// contains itself is drawn once at each level it is not already being drawn at, and a draw
// visits at most MAX_ELEMENTS elements, so no description can make it run away.
// Clipped layers test against the stencil mask their Clipper layer's pieces write; a clip
// inside clipped content is clipped by the outer mask only. Filtered instances and key frames
// go through a FilterRenderer as one picture (their own colour effect inside it, their
// parents' and the sprite's look on it); without one they draw plain.
#include "flxanimate/data/AnimationData.hpp"
#include "flxanimate/display/QuadSink.hpp"

namespace flxanimate {

class FilterRenderer;

class SymbolDrawer {
public:
    // `style` gives every quad its blend, smoothing and program; `clock` drives movie clips.
    SymbolDrawer(const AtlasData& atlas, long clock, const openfl::Quad& style, QuadSink& sink)
        : atlas_(atlas), clock_(clock), style_(style), sink_(&sink) {}

    // Filtered parts are drawn into pictures for a view of that size.
    void setFilters(FilterRenderer* filters, int viewWidth, int viewHeight) {
        filters_ = filters;
        viewWidth_ = viewWidth;
        viewHeight_ = viewHeight;
    }

    void draw(int symbol, int frame, const Affine& matrix, const ColorEffect& color) {
        drawSymbol(symbol, frame, matrix, color, 0);
    }

    static constexpr int MAX_DEPTH = 32;
    static constexpr int MAX_ELEMENTS = 1 << 16;

private:
    void drawSymbol(int symbol, int frame, const Affine& matrix, const ColorEffect& color, int depth);
    void drawLayer(const Layer& layer, int frame, const Affine& matrix, const ColorEffect& color, int depth);
    void drawElements(const KeyFrame& key, int frame, const Affine& matrix, const ColorEffect& color, int depth);
    void drawElement(const Element& element, int frame, int keyIndex, const Affine& matrix, const ColorEffect& color,
                     int depth);
    void drawPiece(int piece, const Affine& matrix, const ColorEffect& color);
    // The frame of a nested instance's timeline shown when its parent's key frame started at
    // `keyIndex` and the parent is at `frame`.
    int childFrame(const Element& element, int length, int frame, int keyIndex) const;
    // Draws what `content` draws, coloured by `inner`, through `filters` as one picture that
    // `outer` colours; `matrix` gives the filters' scale.
    template <class Content>
    void drawFiltered(const std::vector<Filter>& filters, const Affine& matrix, const ColorEffect& outer,
                      const ColorEffect& inner, Content content);

    const AtlasData& atlas_;
    long clock_;
    const openfl::Quad& style_;
    QuadSink* sink_;
    openfl::Quad::Stencil stencil_ = openfl::Quad::Stencil::NONE;
    uint32_t mask_ = 0;
    FilterRenderer* filters_ = nullptr;
    int viewWidth_ = 0, viewHeight_ = 0;
    int gathering_ = 0; // filtered parts being gathered, one inside the other
    int chain_[MAX_DEPTH] = {};
    int budget_ = MAX_ELEMENTS;
};

} // namespace flxanimate
