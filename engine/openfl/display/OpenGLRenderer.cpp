/*
 * Collects textured quads into batches and draws each batch with one GL call. draw turns a quad
 * into four vertices and calls flush when its texture, program, blend, smoothing or stencil state
 * differs from the queued ones; flush uploads the vertices, sets the state and empties the queue.
 * Whatever alters the target, the clip or the framebuffer, or reads it back, must flush first, or
 * queued quads would meet the wrong state. Colour is kept premultiplied by alpha in the
 * framebuffer and handed out straight by readPixels. bindTarget has to come before drawing, since
 * it sets the projection.
 */
#include "openfl/display/OpenGLRenderer.hpp"

#include "openfl/display/RenderTarget.hpp"

#include <SDL2/SDL_video.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace openfl {

namespace {

const char* const vertexSource = R"(#version 330 core
in vec2 openfl_Position;
in vec2 openfl_TextureCoord;
in vec4 openfl_ColorMultiplier;
in vec4 openfl_ColorOffset;
out vec2 openfl_TextureCoordv;
out vec4 openfl_ColorMultiplierv;
out vec4 openfl_ColorOffsetv;
uniform mat4 openfl_Matrix;
void main() {
    openfl_TextureCoordv = openfl_TextureCoord;
    openfl_ColorMultiplierv = openfl_ColorMultiplier;
    openfl_ColorOffsetv = openfl_ColorOffset;
    gl_Position = openfl_Matrix * vec4(openfl_Position, 0.0, 1.0);
}
)";

// Textures hold premultiplied colour, so it is divided by alpha before the multiplier and offset
// apply, then multiplied back for the blend stage. Fully transparent texels return early, which
// avoids dividing by zero and means an offset can't make them visible.
const char* const fragmentSource = R"(#version 330 core
in vec2 openfl_TextureCoordv;
in vec4 openfl_ColorMultiplierv;
in vec4 openfl_ColorOffsetv;
uniform sampler2D bitmap;
out vec4 fragColor;
void main() {
    vec4 color = texture(bitmap, openfl_TextureCoordv);
    if (color.a == 0.0) {
        fragColor = vec4(0.0);
        return;
    }
    color.rgb /= color.a;
    color = clamp(color * openfl_ColorMultiplierv + openfl_ColorOffsetv, 0.0, 1.0);
    fragColor = vec4(color.rgb * color.a, color.a);
}
)";

// A batch whose quads all keep their picture's colour: what the default program gives there,
// without the colour varyings, which a software driver sets up for every triangle. Colour above
// alpha (a shader's output in a target) is clipped to it, as the default program does.
const char* const plainFragmentSource = R"(#version 330 core
in vec2 openfl_TextureCoordv;
uniform sampler2D bitmap;
out vec4 fragColor;
void main() {
    vec4 color = texture(bitmap, openfl_TextureCoordv);
    fragColor = vec4(min(color.rgb, vec3(color.a)), color.a);
}
)";

// Mask writers keep the fragments where the picture is at least half opaque, and draw no colour.
const char* const maskFragmentSource = R"(#version 330 core
in vec2 openfl_TextureCoordv;
uniform sampler2D bitmap;
out vec4 fragColor;
void main() {
    if (texture(bitmap, openfl_TextureCoordv).a < 0.5) discard;
    fragColor = vec4(0.0);
}
)";

// Float to IEEE half, rounding to nearest; tiny values flush to zero.
uint16_t toHalf(float f) {
    uint32_t x;
    std::memcpy(&x, &f, sizeof x);
    // A half keeps its sign in bit 15, then five exponent bits with bias 15 and ten mantissa bits:
    // 1.0f has exponent 127 - 127 + 15 = 15 and becomes 0x3C00.
    const uint32_t sign = (x >> 16) & 0x8000;
    const int32_t exponent = static_cast<int32_t>((x >> 23) & 0xFF) - 127 + 15;
    if (exponent <= 0) return static_cast<uint16_t>(sign);
    if (exponent >= 31) return static_cast<uint16_t>(sign | 0x7C00);
    // 0x1000 is half a unit of the 13 dropped bits. The mantissa is added, not or-ed, so rounding
    // past its ten bits carries into the exponent: 0x3FFFFFFF, just under 2, gives 0x4000, which
    // is 2.
    return static_cast<uint16_t>(sign | ((static_cast<uint32_t>(exponent) << 10) + (((x & 0x7FFFFF) + 0x1000) >> 13)));
}

void applyBlend(BlendMode mode) {
    // The defaults draw premultiplied colour over the destination: source plus destination times
    // one minus source alpha. Each case changes only what differs. Alpha has its own factors and
    // is combined by plain addition, so a colour equation such as GL_MIN does not touch it.
    GLenum equation = GL_FUNC_ADD, source = GL_ONE, destination = GL_ONE_MINUS_SRC_ALPHA;
    GLenum alphaSource = GL_ONE, alphaDestination = GL_ONE_MINUS_SRC_ALPHA;
    switch (mode) {
    case BlendMode::ADD:
        destination = GL_ONE;
        break;
    case BlendMode::MULTIPLY:
        // Source times destination plus destination times one minus source alpha: half-transparent
        // white, stored as 0.5, over 0.8 gives 0.4 + 0.4 and changes nothing.
        source = GL_DST_COLOR;
        break;
    case BlendMode::SCREEN:
        destination = GL_ONE_MINUS_SRC_COLOR;
        break;
    case BlendMode::SUBTRACT:
        equation = GL_FUNC_REVERSE_SUBTRACT;
        destination = GL_ONE;
        break;
    case BlendMode::DARKEN:
        equation = GL_MIN;
        break;
    case BlendMode::LIGHTEN:
        equation = GL_MAX;
        break;
    case BlendMode::DIFFERENCE:
        source = GL_ONE_MINUS_DST_COLOR;
        destination = GL_ONE_MINUS_SRC_COLOR;
        break;
    case BlendMode::INVERT:
        source = GL_ONE_MINUS_DST_COLOR;
        destination = GL_ZERO;
        break;
    case BlendMode::ERASE:
        // Only the destination survives, scaled by one minus source alpha; ALPHA below scales it
        // by source alpha instead.
        source = alphaSource = GL_ZERO;
        break;
    case BlendMode::ALPHA:
        source = alphaSource = GL_ZERO;
        destination = alphaDestination = GL_SRC_ALPHA;
        break;
    default: // NORMAL, LAYER, SHADER, and the modes GL's blend stage cannot express
        break;
    }
    glBlendEquationSeparate(equation, GL_FUNC_ADD);
    glBlendFuncSeparate(source, destination, alphaSource, alphaDestination);
}

void applyStencil(Quad::Stencil mode, uint8_t value) {
    if (mode == Quad::Stencil::NONE) return;
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    if (mode == Quad::Stencil::WRITE_MASK) {
        glStencilFunc(GL_ALWAYS, value, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    } else {
        glStencilFunc(GL_EQUAL, value, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }
}

// Batches without stencil use, clears and read-backs find the usual state.
void resetStencil(Quad::Stencil mode) {
    if (mode == Quad::Stencil::NONE) return;
    glDisable(GL_STENCIL_TEST);
    // glClear obeys the colour mask, so it must not stay off after a mask is written.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

} // namespace

const char* OpenGLRenderer::defaultVertexSource() {
    return vertexSource;
}
const char* OpenGLRenderer::defaultFragmentSource() {
    return fragmentSource;
}

OpenGLRenderer::OpenGLRenderer()
    : defaultProgram_(std::make_unique<GLProgram>(vertexSource, fragmentSource)),
      plainProgram_(std::make_unique<GLProgram>(vertexSource, plainFragmentSource)),
      maskProgram_(std::make_unique<GLProgram>(vertexSource, maskFragmentSource)),
      white_(hx::make<BitmapData>(1, 1, true, 0xFFFFFFFF)) {
    glGenVertexArrays(1, &vertexArray_);
    // The vertex array records the index buffer and the attribute layout set below, so flush only
    // has to bind it. The layout must follow Vertex and the slots in GLProgram.
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(GLProgram::POSITION);
    glVertexAttribPointer(GLProgram::POSITION, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, x));
    glEnableVertexAttribArray(GLProgram::TEXTURE_COORD);
    glVertexAttribPointer(GLProgram::TEXTURE_COORD, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, u));
    glEnableVertexAttribArray(GLProgram::COLOR_MULTIPLIER);
    glVertexAttribPointer(GLProgram::COLOR_MULTIPLIER, 4, GL_HALF_FLOAT, GL_FALSE, stride,
                          (void*)offsetof(Vertex, multiplier));
    glEnableVertexAttribArray(GLProgram::COLOR_OFFSET);
    glVertexAttribPointer(GLProgram::COLOR_OFFSET, 4, GL_HALF_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, offset));
    growIndices(1024);

    glGenSamplers(2, samplers_);
    for (int i = 0; i < 2; ++i) {
        // Sampler 0 is nearest, sampler 1 linear; flush picks one by the batch's smoothing flag,
        // and it overrides the texture's own filter settings.
        const GLint filter = i ? GL_LINEAR : GL_NEAREST;
        glSamplerParameteri(samplers_[i], GL_TEXTURE_MIN_FILTER, filter);
        glSamplerParameteri(samplers_[i], GL_TEXTURE_MAG_FILTER, filter);
        glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    vertices_.resize(1024 * 4);
}

OpenGLRenderer::~OpenGLRenderer() {
    if (!SDL_GL_GetCurrentContext()) return;
    glDeleteSamplers(2, samplers_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void OpenGLRenderer::growIndices(size_t quads) {
    std::vector<GLuint> indices(quads * 6);
    for (size_t q = 0; q < quads; ++q) {
        const auto v = static_cast<GLuint>(q * 4);
        // Corners come in the order top left, top right, bottom left, bottom right, so the two
        // triangles share the edge between corners 1 and 2. The second quad uses 4, 5, 6, 5, 7, 6.
        const GLuint quad[6] = {v, v + 1, v + 2, v + 1, v + 3, v + 2};
        std::copy(quad, quad + 6, indices.begin() + static_cast<ptrdiff_t>(q * 6));
    }
    // The index buffer binding is part of the vertex array, so this one must be bound for the data
    // to reach indexBuffer_.
    glBindVertexArray(vertexArray_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                 GL_STATIC_DRAW);
    indexedQuads_ = quads;
}

void OpenGLRenderer::bindTarget(RenderTarget* target, int width, int height) {
    flush();
    target_ = target;
    targetWidth_ = target ? target->get_width() : width;
    targetHeight_ = target ? target->get_height() : height;
    glBindFramebuffer(GL_FRAMEBUFFER, target ? target->framebuffer() : 0);
    glViewport(0, 0, targetWidth_, targetHeight_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Targets are drawn with row 0 at the top, like uploaded pictures; the window is not.
    const float w = static_cast<float>(std::max(targetWidth_, 1));
    const float h = static_cast<float>(std::max(targetHeight_, 1));
    // Clip-space -1 is the first row in a texture's memory but the bottom of the window. Row 0
    // therefore maps to -1 in a target and to +1, the top edge, in the window.
    const float flip = target ? 1.0f : -1.0f;
    std::fill(std::begin(projection_), std::end(projection_), 0.0f);
    projection_[0] = 2.0f / w;
    projection_[5] = flip * 2.0f / h;
    projection_[10] = -1.0f;
    projection_[12] = -1.0f;
    projection_[13] = -flip;
    projection_[15] = 1.0f;
    ++projectionVersion_;
    usedProgram_ = nullptr;
    applyClip();
}

void OpenGLRenderer::clear(uint32_t argb) {
    flush();
    const float a = static_cast<float>(argb >> 24) / 255.0f;
    // Premultiplied like the pictures drawn over it: 0x80FF0000 clears to red 0.502 with alpha
    // 0.502.
    auto channel = [&](int shift) { return static_cast<float>(argb >> shift & 255) / 255.0f * a; };
    // glClear is limited by the scissor box, so the clip is lifted here and put back by applyClip.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(channel(16), channel(8), channel(0), a);
    glClearDepth(1.0);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // Values go on counting: another target drawn earlier in the frame may hold older masks.
    maskTested_ = true;
    applyClip();
}

// Picks the stencil value for a quad. Consecutive writers with the same mask id share one value,
// so a mask can be made of many quads; a new id, or a tester or clear since the last writer,
// starts the next value. Testers use the latest one, so a mask's writers must be drawn right
// before its testers.
uint8_t OpenGLRenderer::stencilValueFor(const Quad& q) {
    if (q.stencil == Quad::Stencil::NONE) return 0;
    if (q.stencil == Quad::Stencil::TEST_MASK) {
        maskTested_ = true;
        return maskValue_;
    }
    if (maskTested_ || q.mask != maskId_) {
        // Every mask gets a value of its own, so a tester never sees an older mask's pixels;
        // past the last value the current target's masks are wiped and counting starts again.
        if (maskValue_ == 255) {
            // Queued testers still need the old masks, so they are drawn before the wipe. Counting
            // restarts at 1, as 0 is what cleared pixels hold.
            flush();
            glDisable(GL_SCISSOR_TEST);
            glClearStencil(0);
            glClear(GL_STENCIL_BUFFER_BIT);
            applyClip();
            maskValue_ = 0;
        }
        ++maskValue_;
        maskId_ = q.mask;
        maskTested_ = false;
    }
    return maskValue_;
}

void OpenGLRenderer::setClip(int x, int y, int width, int height) {
    // Negative sizes become an empty clip, which lets nothing through. Setting the same clip again
    // keeps the batch going.
    const Clip next{true, x, y, std::max(width, 0), std::max(height, 0)};
    if (clip_.on && clip_.x == x && clip_.y == y && clip_.width == next.width && clip_.height == next.height) return;
    flush();
    clip_ = next;
    applyClip();
}

void OpenGLRenderer::clearClip() {
    if (!clip_.on) return;
    flush();
    clip_.on = false;
    applyClip();
}

void OpenGLRenderer::applyClip() {
    if (!clip_.on) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    // glScissor counts from the bottom of the window: with height 720, a clip at y 10 and 100 high
    // starts at 610. Targets keep row 0 first and need no change.
    const int y = target_ ? clip_.y : targetHeight_ - clip_.y - clip_.height;
    glScissor(clip_.x, y, clip_.width, clip_.height);
}

void OpenGLRenderer::draw(const Quad& q) {
    BitmapData* bitmap = q.bitmap ? q.bitmap : white_.get();
    // Quads already queued may show this picture as it was: draw them before it changes.
    if (quads_ > 0 && bitmap->needsUpload()) flush();
    const bool writesMask = q.stencil == Quad::Stencil::WRITE_MASK;
    GLProgram* program = writesMask ? maskProgram_.get() : q.program ? q.program : defaultProgram_.get();
    const unsigned texture = bitmap->getTexture();
    // A quad without a texture, or whose program failed to link, is skipped before it takes a mask
    // value or changes the batch.
    if (!texture || !program->valid()) return;
    // stencilValueFor may flush while the new batch is being built, so batch_ has to keep the
    // queued quads' state until after the comparison.
    const Batch next{texture,              bitmap->get_width(), bitmap->get_height(), program, q.blend,
                     q.smoothing,          q.stencil,           stencilValueFor(q)};
    if (quads_ > 0 && !(next == batch_)) flush();
    batch_ = next;
    if (quads_ == 0) plainBatch_ = true;

    if ((quads_ + 1) * 4 > vertices_.size()) vertices_.resize(vertices_.size() * 2);
    float u0 = 0.5f, v0 = 0.5f, u1 = 0.5f, v1 = 0.5f; // solid quads sample the white texel's centre
    if (q.bitmap) {
        const float iw = 1.0f / static_cast<float>(bitmap->get_width());
        const float ih = 1.0f / static_cast<float>(bitmap->get_height());
        // Source rectangles are in pixels: x 64 in a picture 256 wide gives u 0.25.
        u0 = q.sourceX * iw;
        v0 = q.sourceY * ih;
        u1 = (q.sourceX + q.sourceWidth) * iw;
        v1 = (q.sourceY + q.sourceHeight) * ih;
    }
    // Runs of quads mostly share one colour: convert it only when it changes.
    if (std::memcmp(q.multiplier, colour_.multiplier, sizeof q.multiplier) != 0 ||
        std::memcmp(q.offset, colour_.offset, sizeof q.offset) != 0) {
        std::memcpy(colour_.multiplier, q.multiplier, sizeof q.multiplier);
        std::memcpy(colour_.offset, q.offset, sizeof q.offset);
        colour_.plain = true;
        for (int i = 0; i < 4; ++i) {
            colour_.halfMultiplier[i] = toHalf(q.multiplier[i]);
            // Offsets arrive in 0..255 units and the shader adds them in 0..1 units: 51 becomes
            // 0.2.
            colour_.halfOffset[i] = toHalf(q.offset[i] * (1.0f / 255.0f));
            colour_.plain = colour_.plain && q.multiplier[i] == 1 && q.offset[i] == 0;
        }
    }
    // One tinted or faded quad is enough to send the whole batch through the default program.
    plainBatch_ = plainBatch_ && colour_.plain;
    const float w = q.sourceWidth, h = q.sourceHeight;
    const float corners[4][4] = {{0, 0, u0, v0}, {w, 0, u1, v0}, {0, h, u0, v1}, {w, h, u1, v1}};
    Vertex* out = &vertices_[quads_ * 4];
    for (const auto& corner : corners) {
        out->x = q.a * corner[0] + q.c * corner[1] + q.tx;
        out->y = q.b * corner[0] + q.d * corner[1] + q.ty;
        out->u = corner[2];
        out->v = corner[3];
        std::memcpy(out->multiplier, colour_.halfMultiplier, sizeof out->multiplier);
        std::memcpy(out->offset, colour_.halfOffset, sizeof out->offset);
        ++out;
    }
    ++quads_;
}

void OpenGLRenderer::applyProgram(GLProgram& program) {
    // Every batch: a shader's values may have changed since its last one.
    program.use();
    // The matrix is a uniform stored in each GL program, so a program that was not the last one
    // used, or a new projection, needs it sent again.
    if (&program != usedProgram_ || programProjection_ != projectionVersion_) {
        glUniformMatrix4fv(program.matrixLocation(), 1, GL_FALSE, projection_);
        usedProgram_ = &program;
        programProjection_ = projectionVersion_;
    }
    if (program.textureSizeLocation() >= 0)
        glUniform2f(program.textureSizeLocation(), static_cast<float>(batch_.textureWidth),
                    static_cast<float>(batch_.textureHeight));
}

void OpenGLRenderer::flush() {
    if (quads_ == 0) return;
    // Growing at least twofold keeps a slowly rising count from rebuilding the indices each time:
    // 1025 quads after 1024 makes room for 2048.
    if (quads_ > indexedQuads_) growIndices(std::max(quads_, indexedQuads_ * 2));
    // The plain program is chosen here and not in draw, so tinted and untinted quads can still
    // share a batch.
    const bool plain = plainBatch_ && batch_.program == defaultProgram_.get() && plainProgram_->valid();
    applyProgram(plain ? *plainProgram_ : *batch_.program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, batch_.texture);
    glBindSampler(0, samplers_[batch_.smoothing ? 1 : 0]);
    applyBlend(batch_.blend);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The buffer keeps the size of the vertex list and is written in place: storage of a new
    // size every batch has the driver free and allocate it again, and a software driver hands
    // that memory back to the system and takes it again every frame.
    if (bufferedVertices_ != vertices_.size()) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), nullptr,
                     GL_DYNAMIC_DRAW);
        bufferedVertices_ = vertices_.size();
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(quads_ * 4 * sizeof(Vertex)), vertices_.data());
    applyStencil(batch_.stencil, batch_.stencilValue);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads_ * 6), GL_UNSIGNED_INT, nullptr);
    resetStencil(batch_.stencil);
    ++drawCalls_;
    quads_ = 0;
}

hx::Ref<BitmapData> OpenGLRenderer::readPixels(int x, int y, int width, int height) {
    flush();
    std::vector<uint32_t> argb(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0));
    if (argb.empty()) return BitmapData::fromPixels(0, 0, {});
    // The window is read from the back buffer, so this must run before the buffers are swapped.
    glReadBuffer(target_ ? GL_COLOR_ATTACHMENT0 : GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    const int glY = target_ ? y : targetHeight_ - y - height;
    glReadPixels(x, glY, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, argb.data());
    if (!target_) {
        // Window rows arrive bottom first; swapping them in pairs puts the top row first, and an
        // odd middle row stays.
        for (int row = 0; row < height / 2; ++row)
            std::swap_ranges(argb.begin() + static_cast<ptrdiff_t>(row) * width,
                             argb.begin() + static_cast<ptrdiff_t>(row + 1) * width,
                             argb.begin() + static_cast<ptrdiff_t>(height - 1 - row) * width);
    }
    for (uint32_t& p : argb) {
        const uint32_t a = p >> 24;
        // Alpha 0 would divide by zero and 255 changes nothing. Otherwise colour goes back to
        // straight: alpha 128 with channel 64 gives (16320 + 64) / 128 = 128, and colour above
        // alpha is held at 255.
        if (a == 0 || a == 255) continue;
        auto straight = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
        p = a << 24 | straight(p >> 16 & 255) << 16 | straight(p >> 8 & 255) << 8 | straight(p & 255);
    }
    return BitmapData::fromPixels(width, height, std::move(argb));
}

bool OpenGLRenderer::saveScreenshot(const std::string& path) {
    hx::Ref<BitmapData> shot = readPixels(0, 0, targetWidth_, targetHeight_);
    std::vector<uint8_t> rgba(shot->pixels().size() * 4);
    for (size_t i = 0; i < shot->pixels().size(); ++i) {
        const uint32_t p = shot->pixels()[i];
        // The PNG writer takes bytes in the order red, green, blue, alpha, so each packed pixel is
        // split by shifts.
        rgba[i * 4] = p >> 16 & 255;
        rgba[i * 4 + 1] = p >> 8 & 255;
        rgba[i * 4 + 2] = p & 255;
        rgba[i * 4 + 3] = p >> 24;
    }
    return stbi_write_png(path.c_str(), targetWidth_, targetHeight_, 4, rgba.data(), targetWidth_ * 4) != 0;
}

} // namespace openfl
