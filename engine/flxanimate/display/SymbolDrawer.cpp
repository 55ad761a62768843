#include "flxanimate/display/SymbolDrawer.hpp"

#include "flixel/graphics/FlxGraphic.hpp"
#include "openfl/display/BitmapData.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace flxanimate {

namespace {

// The rectangle around every quad handed to it.
class BoundsSink final : public QuadSink {
public:
    void add(const openfl::Quad& q) override {
        const float xs[4] = {q.tx, q.tx + q.a * q.sourceWidth, q.tx + q.c * q.sourceHeight,
                             q.tx + q.a * q.sourceWidth + q.c * q.sourceHeight};
        const float ys[4] = {q.ty, q.ty + q.b * q.sourceWidth, q.ty + q.d * q.sourceHeight,
                             q.ty + q.b * q.sourceWidth + q.d * q.sourceHeight};
        left = std::min({left, xs[0], xs[1], xs[2], xs[3]});
        right = std::max({right, xs[0], xs[1], xs[2], xs[3]});
        top = std::min({top, ys[0], ys[1], ys[2], ys[3]});
        bottom = std::max({bottom, ys[0], ys[1], ys[2], ys[3]});
    }
    float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
    float top = std::numeric_limits<float>::max(), bottom = std::numeric_limits<float>::lowest();
};

// Keeps the part of each quad inside a rectangle. Exact for quads that are upright or turned
// by quarter turns (what atlas pieces nearly always are); a slanted quad passes whole.
class ClipSink final : public QuadSink {
public:
    ClipSink(const BoundsSink& box, QuadSink& next) : box_(box), next_(next) {}
    void add(const openfl::Quad& quad) override {
        openfl::Quad q = quad;
        constexpr float EPS = 1e-6f;
        if (std::fabs(q.b) < EPS && std::fabs(q.c) < EPS) {
            if (!cut(q.sourceX, q.sourceWidth, q.tx, q.a, box_.left, box_.right)) return;
            if (!cut(q.sourceY, q.sourceHeight, q.ty, q.d, box_.top, box_.bottom)) return;
        } else if (std::fabs(q.a) < EPS && std::fabs(q.d) < EPS) {
            if (!cut(q.sourceY, q.sourceHeight, q.tx, q.c, box_.left, box_.right)) return;
            if (!cut(q.sourceX, q.sourceWidth, q.ty, q.b, box_.top, box_.bottom)) return;
        }
        next_.add(q);
    }

private:
    // Narrows one source axis (start, size) whose screen position is `origin` + `scale` · u to
    // the part within [low, high]; moves both screen origins the quad uses along with it.
    bool cut(float& start, float& size, float& origin, float scale, float low, float high) {
        float u0 = (low - origin) / scale, u1 = (high - origin) / scale;
        if (u0 > u1) std::swap(u0, u1);
        u0 = std::max(u0, 0.0f);
        u1 = std::min(u1, size);
        if (u1 <= u0) return false;
        start += u0;
        size = u1 - u0;
        origin += scale * u0;
        return true;
    }
    const BoundsSink& box_;
    QuadSink& next_;
};

} // namespace

void SymbolDrawer::drawSymbol(int symbol, int frame, const Affine& matrix, const ColorEffect& color, int depth) {
    if (symbol < 0 || depth >= MAX_DEPTH) return;
    for (int i = 0; i < depth; ++i)
        if (chain_[i] == symbol) return;
    chain_[depth] = symbol;
    const SymbolData& data = atlas_.symbols[symbol];
    for (size_t i = data.layers.size(); i-- > 0;) {
        const Layer& layer = data.layers[i];
        if (layer.type == LayerType::Clipper) continue; // masks are not drawn themselves
        if (layer.clippedBy >= 0)
            drawClipped(layer, data.layers[layer.clippedBy], frame, matrix, color, depth);
        else
            drawLayer(layer, frame, matrix, color, depth);
    }
}

void SymbolDrawer::drawLayer(const Layer& layer, int frame, const Affine& matrix, const ColorEffect& color, int depth) {
    const KeyFrame* key = layer.at(frame);
    if (!key) return;
    const ColorEffect keyColor = key->hasColor ? color.then(key->color) : color;
    for (const Element& element : key->elements) {
        if (--budget_ < 0) return;
        if (element.target < 0) continue;
        const Affine placed = matrix.then(element.matrix);
        const ColorEffect tinted = element.hasColor ? keyColor.then(element.color) : keyColor;
        if (element.kind == Element::Kind::Piece) {
            drawPiece(element.target, placed, tinted);
            continue;
        }
        const int length = atlas_.symbols[element.target].length;
        if (length <= 0) continue;
        drawSymbol(element.target, childFrame(element, length, frame, key->index), placed, tinted, depth + 1);
    }
}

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
    quad.a = static_cast<float>(m.a);
    quad.b = static_cast<float>(m.b);
    quad.c = static_cast<float>(m.c);
    quad.d = static_cast<float>(m.d);
    quad.tx = static_cast<float>(m.tx);
    quad.ty = static_cast<float>(m.ty);
    for (int i = 0; i < 4; ++i) {
        quad.multiplier[i] = color.multiplier[i];
        quad.offset[i] = color.offset[i];
    }
    sink_->add(quad);
}

void SymbolDrawer::drawClipped(const Layer& layer, const Layer& mask, int frame, const Affine& matrix,
                               const ColorEffect& color, int depth) {
    QuadSink* const next = sink_;
    BoundsSink box;
    sink_ = &box;
    drawLayer(mask, frame, matrix, color, depth);
    ClipSink clip(box, *next);
    if (box.right > box.left && box.bottom > box.top) {
        sink_ = &clip;
        drawLayer(layer, frame, matrix, color, depth);
    }
    sink_ = next;
}

} // namespace flxanimate
