/*
 * Walks a symbol's layers, key frames and elements recursively and hands a placed, coloured quad
 * for each atlas piece it reaches to the current sink. Matrices and colours are combined on the
 * way down; the mask state, the sink and the chain of open symbols are members that change as the
 * walk goes. A filtered key frame or element diverts its part of the walk into a list, which
 * FilterRenderer turns into one picture for the former sink.
 */
#include "flxanimate/display/SymbolDrawer.hpp"

#include "flixel/graphics/FlxGraphic.hpp"
#include "flxanimate/display/FilterRenderer.hpp"
#include "openfl/display/BitmapData.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace flxanimate {

namespace {

using Stencil = openfl::Quad::Stencil;

// Filtered parts nest at most this deep; deeper ones draw plain.
constexpr int MAX_GATHER = 8;

// Mask ids differ across sprites and frames, so two masks drawn one after the other never merge.
uint32_t nextMask() {
    static uint32_t last = 0;
    return ++last;
}

class GatherSink final : public QuadSink {
public:
    explicit GatherSink(std::vector<openfl::Quad>& list) : list_(list) {}
    void add(const openfl::Quad& quad) override { list_.push_back(quad); }

private:
    std::vector<openfl::Quad>& list_;
};

void setColor(openfl::Quad& quad, const ColorEffect& color) {
    for (int i = 0; i < 4; ++i) {
        quad.multiplier[i] = color.multiplier[i];
        quad.offset[i] = color.offset[i];
    }
}

} // namespace

// The chain holds the symbols open above this one, one per depth, so a symbol that contains itself
// ends the walk: with 5 holding 7 and 7 holding 5, the second 5, at depth 2, finds itself in
// chain_[0].
void SymbolDrawer::drawSymbol(int symbol, int frame, const Affine& matrix, const ColorEffect& color, int depth) {
    if (symbol < 0 || depth >= MAX_DEPTH) return;
    for (int i = 0; i < depth; ++i)
        if (chain_[i] == symbol) return;
    chain_[depth] = symbol;
    const SymbolData& data = atlas_.symbols[symbol];
    // Inside clipped content the stencil holds the outer mask: inner clips keep to it.
    const bool clipping = stencil_ == Stencil::NONE;
    const Layer* written = nullptr; // the mask the stencil holds for the layers below it
    // Layers run from last to first, so the first one ends on top.
    for (size_t i = data.layers.size(); i-- > 0;) {
        const Layer& layer = data.layers[i];
        if (layer.type == LayerType::Clipper) continue; // masks are not drawn themselves
        if (layer.clippedBy < 0 || !clipping) {
            written = nullptr;
            drawLayer(layer, frame, matrix, color, depth);
            continue;
        }
        // A mask's clipped layers lie together under it: it is written once for all of them.
        const Layer& mask = data.layers[layer.clippedBy];
        if (written != &mask) {
            stencil_ = Stencil::WRITE_MASK;
            mask_ = nextMask();
            drawLayer(mask, frame, matrix, color, depth);
            written = &mask;
        }
        stencil_ = Stencil::TEST_MASK;
        drawLayer(layer, frame, matrix, color, depth);
        stencil_ = Stencil::NONE;
    }
}

void SymbolDrawer::drawLayer(const Layer& layer, int frame, const Affine& matrix, const ColorEffect& color, int depth) {
    const KeyFrame* key = layer.at(frame);
    if (!key) return;
    if (key->filters.empty()) {
        drawElements(*key, frame, matrix, key->hasColor ? color.then(key->color) : color, depth);
        return;
    }
    // The two colours stay apart: the key frame's own tints the pieces before filtering, the outer
    // one tints the finished picture.
    drawFiltered(key->filters, matrix, color, key->hasColor ? key->color : ColorEffect(),
                 [&](const ColorEffect& c) { drawElements(*key, frame, matrix, c, depth); });
}

void SymbolDrawer::drawElements(const KeyFrame& key, int frame, const Affine& matrix, const ColorEffect& color,
                                int depth) {
    for (const Element& element : key.elements) {
        // The budget is shared by all nesting levels, so symbols that multiply through nesting
        // stop drawing once it is spent.
        if (--budget_ < 0) return;
        drawElement(element, frame, key.index, matrix, color, depth);
    }
}

void SymbolDrawer::drawElement(const Element& element, int frame, int keyIndex, const Affine& matrix,
                               const ColorEffect& color, int depth) {
    if (element.target < 0) return;
    const Affine placed = matrix.then(element.matrix);
    int child = 0;
    if (element.kind == Element::Kind::Symbol) {
        const int length = atlas_.symbols[element.target].length;
        // A remainder by length follows in childFrame, so it must be above zero.
        if (length <= 0) return;
        child = childFrame(element, length, frame, keyIndex);
    }
    auto content = [&](const ColorEffect& c) {
        if (element.kind == Element::Kind::Piece)
            drawPiece(element.target, placed, c);
        else
            drawSymbol(element.target, child, placed, c, depth + 1);
    };
    if (element.filters.empty())
        content(element.hasColor ? color.then(element.color) : color);
    else
        drawFiltered(element.filters, placed, color, element.hasColor ? element.color : ColorEffect(), content);
}

// Runs content with the sink swapped for a gathering list, then renders the list and passes the
// picture on. When the renderer skips the picture, content runs a second time, straight into the
// former sink, so it must be repeatable.
template <class Content>
void SymbolDrawer::drawFiltered(const std::vector<Filter>& filters, const Affine& matrix, const ColorEffect& outer,
                                const ColorEffect& inner, Content content) {
    if (!filters_ || gathering_ >= MAX_GATHER) {
        content(outer.then(inner));
        return;
    }
    std::vector<openfl::Quad>& pieces = filters_->gather(gathering_);
    GatherSink gather(pieces);
    QuadSink* const next = sink_;
    const Stencil stencil = stencil_;
    sink_ = &gather;
    // Pieces gather without the outer mask; the picture as a whole carries the outer stencil mode
    // instead.
    stencil_ = Stencil::NONE;
    // Filtered parts inside content take the next level's list, so this one keeps its pieces.
    ++gathering_;
    content(inner);
    --gathering_;
    sink_ = next;
    stencil_ = stencil;

    // The square root of the area factor: a = 4 and d = 1, unskewed, give 2. A mirrored matrix has
    // a negative determinant, which fabs keeps from giving NaN.
    const float scale = static_cast<float>(std::sqrt(std::fabs(matrix.a * matrix.d - matrix.b * matrix.c)));
    openfl::Quad picture = style_;
    switch (filters_->render(pieces, filters, scale, viewWidth_, viewHeight_, picture)) {
    case FilterRenderer::Result::DRAWN:
        setColor(picture, outer);
        picture.stencil = stencil_;
        picture.mask = mask_;
        sink_->add(picture);
        break;
    case FilterRenderer::Result::EMPTY:
        break;
    case FilterRenderer::Result::SKIPPED:
        content(outer.then(inner));
        break;
    }
}

// Movie clips run on the clock, graphics follow the parent's frame. With first 3 and 4 frames into
// the key, a graphic of length 5 holds frame 4 when played once, stays on 3 as a single frame and
// shows (3 + 4) % 5 = 2 when looped.
int SymbolDrawer::childFrame(const Element& element, int length, int frame, int keyIndex) const {
    const int first = element.firstFrame;
    switch (element.type) {
    case SymbolType::Button:
        return 0; // the up state
    case SymbolType::MovieClip:
        return static_cast<int>((first + clock_) % length);
    case SymbolType::Graphic:
        break;
    }
    const int local = frame - keyIndex;
    switch (element.loop) {
    case LoopMode::PlayOnce:
        return std::min(first + local, length - 1);
    case LoopMode::SingleFrame:
        return std::min(first, length - 1);
    case LoopMode::Loop:
        break;
    }
    return (first + local) % length;
}

void SymbolDrawer::drawPiece(int index, const Affine& matrix, const ColorEffect& color) {
    const AtlasPiece& piece = atlas_.pieces[index];
    const flixel::FlxGraphic* sheet = atlas_.sheets[piece.sheet].get();
    openfl::BitmapData* bitmap = sheet ? sheet->get_bitmap().get() : nullptr;
    if (!bitmap) return;
    // Turns sheet pixels into atlas units: at resolution 2 a piece 100 pixels wide covers 50.
    const double s = 1.0 / piece.resolution;
    // A rotated piece is turned back a quarter turn anticlockwise.
    const Affine local = piece.rotated ? Affine{0, -s, s, 0, 0, piece.w * s} : Affine{s, 0, 0, s, 0, 0};
    const Affine m = matrix.then(local);
    openfl::Quad quad = style_;
    quad.bitmap = bitmap;
    quad.sourceX = piece.x;
    quad.sourceY = piece.y;
    quad.sourceWidth = piece.w;
    quad.sourceHeight = piece.h;
    quad.setTransform(m);
    setColor(quad, color);
    quad.stencil = stencil_;
    quad.mask = mask_;
    sink_->add(quad);
}

} // namespace flxanimate
