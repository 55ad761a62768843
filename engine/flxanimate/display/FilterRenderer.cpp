/*
 * Draws a list of quads into an off-screen target, runs that picture through one or more shader
 * passes per filter, and fills in a single quad that shows the result. Three equally sized targets
 * serve a chain: the picture's own and two shared work targets; a pass reads from one and writes
 * to another. The finished picture ends in a slot of its own, so later chains in the same frame
 * leave it alone until beginFrame frees the slots. The shaders are shared too, so their parameters
 * must be set right before the pass that uses them.
 */
#include "flxanimate/display/FilterRenderer.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/system/frontEnds/LogFrontEnd.hpp"
#include "flxanimate/display/BoundsSink.hpp"
#include "hx/Array.hpp"
#include "openfl/display/OpenGLRenderer.hpp"
#include "openfl/display/RenderTarget.hpp"
#include "openfl/display/Shader.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace flxanimate {

namespace {

// Textures hold premultiplied colour; sums and mixes stay premultiplied.
const char* const BLUR = R"(#pragma header
uniform vec2 uDirection;
uniform float uRadius;
void main() {
    float whole = floor(uRadius);
    float part = uRadius - whole;
    vec4 sum = vec4(0.0);
    for (float i = -whole; i <= whole; i += 1.0)
        sum += texture2D(bitmap, openfl_TextureCoordv + uDirection * i);
    vec2 edge = uDirection * (whole + 1.0);
    sum += part * (texture2D(bitmap, openfl_TextureCoordv + edge) + texture2D(bitmap, openfl_TextureCoordv - edge));
    gl_FragColor = sum / (2.0 * whole + 1.0 + 2.0 * part);
}
)";

// The matrix works on straight colour, so alpha is divided out first and multiplied back after.
// The fourth entry of each row is a constant added to the 0..1 channel, because straight ends in
// 1. Fully clear pixels leave early to avoid dividing by zero.
const char* const MATRIX = R"(#pragma header
uniform vec4 uRed;
uniform vec4 uGreen;
uniform vec4 uBlue;
void main() {
    vec4 color = texture2D(bitmap, openfl_TextureCoordv);
    if (color.a <= 0.0) {
        gl_FragColor = vec4(0.0);
        return;
    }
    vec4 straight = vec4(color.rgb / color.a, 1.0);
    vec3 rgb = clamp(vec3(dot(uRed, straight), dot(uGreen, straight), dot(uBlue, straight)), 0.0, 1.0);
    gl_FragColor = vec4(rgb * color.a, color.a);
}
)";

// `bitmap` is the blurred picture, uSource the picture itself.
const char* const GLOW = R"(#pragma header
uniform sampler2D uSource;
uniform vec4 uColor;
uniform float uStrength;
uniform float uKnockout;
uniform float uInner;
void main() {
    vec4 source = texture2D(uSource, openfl_TextureCoordv);
    float shape = texture2D(bitmap, openfl_TextureCoordv).a;
    float amount = uInner > 0.5 ? clamp((1.0 - shape) * uStrength, 0.0, 1.0) * source.a
                                : clamp(shape * uStrength, 0.0, 1.0);
    amount *= uColor.a;
    vec4 glow = vec4(uColor.rgb * amount, amount);
    if (uKnockout > 0.5)
        gl_FragColor = uInner > 0.5 ? glow : glow * (1.0 - source.a);
    else
        gl_FragColor = uInner > 0.5 ? glow + source * (1.0 - glow.a) : source + glow * (1.0 - source.a);
}
)";

// Light falls along uOffset: edges facing it are lit, the others shaded. uSide: 0 inner,
// 1 outer, 2 both.
const char* const BEVEL = R"(#pragma header
uniform sampler2D uSource;
uniform vec2 uOffset;
uniform vec4 uHighlight;
uniform vec4 uShadow;
uniform float uStrength;
uniform float uKnockout;
uniform float uSide;
void main() {
    vec4 source = texture2D(uSource, openfl_TextureCoordv);
    float ahead = texture2D(bitmap, openfl_TextureCoordv + uOffset).a;
    float behind = texture2D(bitmap, openfl_TextureCoordv - uOffset).a;
    float region = uSide < 0.5 ? source.a : uSide < 1.5 ? 1.0 - source.a : 1.0;
    float light = clamp((ahead - behind) * uStrength, 0.0, 1.0) * region * uHighlight.a;
    float dark = clamp((behind - ahead) * uStrength, 0.0, 1.0) * region * uShadow.a;
    vec4 bevel = vec4(uHighlight.rgb * light, light) + vec4(uShadow.rgb * dark, dark);
    if (uKnockout > 0.5)
        gl_FragColor = bevel;
    else
        gl_FragColor = uSide > 0.5 && uSide < 1.5 ? source + bevel * (1.0 - source.a)
                                                   : bevel + source * (1.0 - bevel.a);
}
)";

// Reuses the parameter's value array from pass to pass and builds it only when there is none. A
// name the shader does not expose is ignored.
void setValue(openfl::Shader& shader, const char* name, std::initializer_list<float> values) {
    openfl::ShaderParameter* parameter = shader.parameter(name);
    if (!parameter) return;
    if (!parameter->value) parameter->value = hx::make<hx::Array>();
    std::vector<hx::Dynamic>& items = parameter->value->items;
    items.resize(values.size());
    size_t i = 0;
    for (float v : values)
        items[i++] = hx::Dynamic(static_cast<double>(v));
}

void setColor(openfl::Shader& shader, const char* name, const float color[4]) {
    setValue(shader, name, {color[0], color[1], color[2], color[3]});
}

// The atlas sprites' off-screen renderer: its own batcher, so drawing a picture never
// disturbs the batch of the renderer a camera draws with.
openfl::OpenGLRenderer& passes() {
    // Built at first use. render() draws here only after its pieces are gathered, so nested
    // filtered pictures finish one after the other and do not interleave on it.
    static std::unique_ptr<openfl::OpenGLRenderer> renderer;
    if (!renderer) renderer = std::make_unique<openfl::OpenGLRenderer>();
    return *renderer;
}

int roundUp(int size) {
    constexpr int STEP = 64; // sizes grow in steps, so a moving picture does not rebuild its targets
    // 100 becomes 128, 128 stays 128, and zero or less becomes 64.
    return (std::max(size, 1) + STEP - 1) / STEP * STEP;
}

} // namespace

// Defined here because the header only forward-declares RenderTarget, and unique_ptr needs the
// full type to destroy one.
FilterRenderer::FilterRenderer() = default;
FilterRenderer::~FilterRenderer() = default;

std::vector<openfl::Quad>& FilterRenderer::gather(int level) {
    if (static_cast<size_t>(level) >= gathered_.size()) gathered_.resize(static_cast<size_t>(level) + 1);
    std::vector<openfl::Quad>& list = gathered_[static_cast<size_t>(level)];
    // Asking for a level again empties the list handed out for it before, so the caller must be
    // done with that one.
    list.clear();
    return list;
}

void FilterRenderer::ensureShaders() {
    if (blurShader_) return;
    blurShader_ = hx::make<openfl::Shader>(BLUR);
    matrixShader_ = hx::make<openfl::Shader>(MATRIX);
    glowShader_ = hx::make<openfl::Shader>(GLOW);
    bevelShader_ = hx::make<openfl::Shader>(BEVEL);
}

// Finds a target that a pass can write while it reads the others, since a texture must not be
// sampled while it is drawn to. Three targets minus at most two excluded leave at least one.
openfl::RenderTarget* FilterRenderer::spare(const openfl::RenderTarget* a, const openfl::RenderTarget* b) {
    for (openfl::RenderTarget* t : current_)
        if (t != a && t != b) return t;
    return current_[0];
}

void FilterRenderer::pass(const openfl::RenderTarget& from, openfl::RenderTarget& to, openfl::Shader& shader) {
    openfl::OpenGLRenderer& renderer = passes();
    renderer.bindTarget(&to);
    renderer.clear(0);
    openfl::Quad quad;
    quad.bitmap = from.bitmapData().get();
    quad.sourceWidth = static_cast<float>(width_);
    quad.sourceHeight = static_cast<float>(height_);
    quad.program = shader.glProgram();
    if (quad.program) renderer.draw(quad);
    // Flushed at once, because callers change the shader's parameters and the targets' roles right
    // after this returns.
    renderer.flush();
}

// Alternates between the two spares: from goes to across, across to down, and from the second
// round on down feeds across again. The source is only read, which glow and bevel need, as they
// combine it with the blurred shape afterwards.
openfl::RenderTarget* FilterRenderer::blur(openfl::RenderTarget* from, float rx, float ry, int quality) {
    openfl::RenderTarget* across = spare(from);
    openfl::RenderTarget* down = spare(from, across);
    // Texture coordinates span the whole target, so one pixel is one over its full size, not over
    // the region's.
    const float texelX = 1.0f / static_cast<float>(from->get_width());
    const float texelY = 1.0f / static_cast<float>(from->get_height());
    // Box blurs in a row come close to a Gaussian; quality is how many.
    for (int i = 0; i < quality; ++i) {
        setValue(*blurShader_, "uDirection", {texelX, 0});
        setValue(*blurShader_, "uRadius", {rx});
        pass(i == 0 ? *from : *down, *across, *blurShader_);
        setValue(*blurShader_, "uDirection", {0, texelY});
        setValue(*blurShader_, "uRadius", {ry});
        pass(*across, *down, *blurShader_);
    }
    return down;
}

openfl::RenderTarget* FilterRenderer::apply(openfl::RenderTarget* from, const Filter& filter, float scale) {
    // Filters give the blur as a full width and the shader takes a radius, hence the half: blurX 8
    // at scale 1.5 makes rx 6.
    const float rx = std::min(filter.blurX * scale * 0.5f, MAX_RADIUS);
    const float ry = std::min(filter.blurY * scale * 0.5f, MAX_RADIUS);
    switch (filter.kind) {
    case Filter::Kind::AdjustColor: {
        openfl::RenderTarget* to = spare(from);
        const auto& m = filter.matrix;
        setValue(*matrixShader_, "uRed", {m[0][0], m[0][1], m[0][2], m[0][3]});
        setValue(*matrixShader_, "uGreen", {m[1][0], m[1][1], m[1][2], m[1][3]});
        setValue(*matrixShader_, "uBlue", {m[2][0], m[2][1], m[2][2], m[2][3]});
        pass(*from, *to, *matrixShader_);
        return to;
    }
    case Filter::Kind::Blur:
        return blur(from, rx, ry, filter.quality);
    case Filter::Kind::Glow:
    case Filter::Kind::Bevel:
        break;
    }
    openfl::RenderTarget* shape = blur(from, rx, ry, filter.quality);
    // Neither the source nor the blurred shape may be overwritten, so the output goes to the
    // target that held the blur's horizontal step.
    openfl::RenderTarget* to = spare(from, shape);
    const bool glow = filter.kind == Filter::Kind::Glow;
    openfl::Shader& shader = glow ? *glowShader_ : *bevelShader_;
    setValue(shader, "uStrength", {filter.strength});
    setValue(shader, "uKnockout", {filter.knockout ? 1.0f : 0.0f});
    if (glow) {
        setColor(shader, "uColor", filter.color);
        setValue(shader, "uInner", {filter.side == Filter::Side::Inner ? 1.0f : 0.0f});
    } else {
        const float angle = filter.angle * std::numbers::pi_v<float> / 180;
        const float distance = filter.distance * scale;
        // The offset is in texture coordinates: angle 0, distance 4 and scale 1 on a target 128
        // wide give 0.03125 across and 0 down.
        setValue(shader, "uOffset",
                 {std::cos(angle) * distance / static_cast<float>(from->get_width()),
                  std::sin(angle) * distance / static_cast<float>(from->get_height())});
        setColor(shader, "uHighlight", filter.color);
        setColor(shader, "uShadow", filter.shadow);
        // The shader tells the sides apart by number, so the order of Filter::Side has to match
        // its 0, 1, 2.
        setValue(shader, "uSide", {static_cast<float>(filter.side)});
    }
    openfl::ShaderInput* source = shader.input("uSource");
    if (source) source->input = from->bitmapData();
    pass(*shape, *to, shader);
    if (source) source->input = nullptr;
    return to;
}

FilterRenderer::Result FilterRenderer::render(const std::vector<openfl::Quad>& pieces,
                                              const std::vector<Filter>& filters, float scale, int viewWidth,
                                              int viewHeight, openfl::Quad& out) {
    BoundsSink box;
    for (const openfl::Quad& q : pieces)
        box.add(q);
    if (box.empty()) return Result::EMPTY;
    // The margin the filters reach beyond the pieces, and the part of it the view can show.
    float margin = 0;
    // Margins add up along the chain, as each filter spreads what the one before it spread. A blur
    // of 20 at scale 1 and quality 3 has radius 10 and adds 30, one radius for each round.
    for (const Filter& f : filters) {
        const float blur =
            std::min(std::max(f.blurX, f.blurY) * scale * 0.5f, MAX_RADIUS) * static_cast<float>(f.quality);
        if (f.kind != Filter::Kind::AdjustColor) margin += blur;
        if (f.kind == Filter::Kind::Bevel) margin += std::fabs(f.distance * scale);
    }
    margin = std::ceil(std::min(margin, MAX_MARGIN));
    // The region is where the pieces' box and the view overlap, both widened by the margin.
    // Content just outside the view is kept because its blur can reach in: margin 30 and box.left
    // -100 give left -30.
    const float left = std::floor(std::max(box.left - margin, -margin));
    const float top = std::floor(std::max(box.top - margin, -margin));
    const float right = std::ceil(std::min(box.right + margin, static_cast<float>(viewWidth) + margin));
    const float bottom = std::ceil(std::min(box.bottom + margin, static_cast<float>(viewHeight) + margin));
    if (right <= left || bottom <= top) return Result::EMPTY;
    width_ = static_cast<int>(right - left);
    height_ = static_cast<int>(bottom - top);
    // Compared as doubles so the products cannot overflow an int.
    if (static_cast<double>(width_) * height_ > static_cast<double>(MAX_VIEW_AREAS) * viewWidth * viewHeight) {
        if (flixel::FlxG::log)
            flixel::FlxG::log->warn(hx::String("FlxAnimate: filters skipped on a picture far larger than the view"));
        return Result::SKIPPED;
    }

    ensureShaders();
    // The slot is added before the reference is taken, since push_back can move the slots.
    if (used_ == pictures_.size()) pictures_.push_back(nullptr);
    std::unique_ptr<openfl::RenderTarget>& picture = pictures_[used_++];
    // The chain's three targets share one size, so one texture coordinate means one pixel in all.
    int targetWidth = roundUp(width_), targetHeight = roundUp(height_);
    // The largest existing size wins, so targets grow but do not shrink when a small picture
    // follows a large one.
    for (const auto* t : {picture.get(), work_[0].get(), work_[1].get()}) {
        if (!t) continue;
        targetWidth = std::max(targetWidth, t->get_width());
        targetHeight = std::max(targetHeight, t->get_height());
    }
    for (auto* t : {&picture, &work_[0], &work_[1]}) {
        if (!*t)
            *t = std::make_unique<openfl::RenderTarget>(targetWidth, targetHeight);
        else
            (*t)->resize(targetWidth, targetHeight);
    }
    current_[0] = picture.get();
    current_[1] = work_[0].get();
    current_[2] = work_[1].get();

    openfl::OpenGLRenderer& renderer = passes();
    renderer.bindTarget(picture.get());
    renderer.clear(0);
    for (openfl::Quad q : pieces) {
        // Moves the region's corner to the target's origin; out.tx and out.ty move it back.
        q.tx -= left;
        q.ty -= top;
        q.program = nullptr; // the sprite's shader and blend apply to the whole picture
        q.blend = openfl::BlendMode::NORMAL;
        renderer.draw(q);
    }
    renderer.flush();

    openfl::RenderTarget* result = picture.get();
    for (const Filter& f : filters)
        result = apply(result, f, scale);
    // When the chain ended on a work target, that target becomes the slot's picture and the old
    // picture serves as work target. Without the swap the next chain would draw over the pixels
    // that out points to.
    for (auto& w : work_)
        if (w.get() == result) std::swap(w, picture);

    out.bitmap = picture->bitmapData().get();
    out.sourceX = out.sourceY = 0;
    out.sourceWidth = static_cast<float>(width_);
    out.sourceHeight = static_cast<float>(height_);
    out.a = out.d = 1;
    out.b = out.c = 0;
    out.tx = left;
    out.ty = top;
    return Result::DRAWN;
}

} // namespace flxanimate
