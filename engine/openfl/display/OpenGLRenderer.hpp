#pragma once
// The one quad batcher. Quads collect in a growing vertex buffer and go to GL in one draw
// call until the texture, program, blend mode, smoothing, clip or stencil use changes, or a
// target is switched. Textures and targets hold premultiplied colour.
#include "openfl/display/BitmapData.hpp"
#include "openfl/display/GLProgram.hpp"
#include "openfl/display/Quad.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace openfl {

class RenderTarget;

class OpenGLRenderer {
public:
    // Needs the window's GL context to be current.
    OpenGLRenderer();
    OpenGLRenderer(const OpenGLRenderer&) = delete;
    OpenGLRenderer& operator=(const OpenGLRenderer&) = delete;
    ~OpenGLRenderer();

    static const char* defaultVertexSource();
    static const char* defaultFragmentSource();

    // Draws go to `target`, or to the window's back buffer of width × height when it is null.
    void bindTarget(RenderTarget* target, int width = 0, int height = 0);
    RenderTarget* get_target() const { return target_; }
    int get_targetWidth() const { return targetWidth_; }
    int get_targetHeight() const { return targetHeight_; }

    // Fills the whole target (clip ignored), depth and stencil too.
    void clear(uint32_t argb);
    // Limits drawing to a rectangle of target pixels (top-left origin) until clearClip.
    void setClip(int x, int y, int width, int height);
    void clearClip();

    void draw(const Quad& quad);
    void flush();

    // Target pixels (top-left origin) as a readable bitmap with straight alpha.
    hx::Ref<BitmapData> readPixels(int x, int y, int width, int height);
    // The whole current target as a PNG file; false when it cannot be written.
    bool saveScreenshot(const std::string& path);

    int get_drawCalls() const { return drawCalls_; }
    void resetDrawCalls() { drawCalls_ = 0; }
    GLProgram& defaultProgram() { return *defaultProgram_; }

private:
    struct Vertex {
        float x, y, u, v;
        uint16_t multiplier[4]; // half floats
        uint16_t offset[4];
    };
    struct Batch {
        unsigned texture = 0;
        int textureWidth = 0;
        int textureHeight = 0;
        GLProgram* program = nullptr;
        BlendMode blend = BlendMode::NORMAL;
        bool smoothing = false;
        Quad::Stencil stencil = Quad::Stencil::NONE;
        uint8_t stencilValue = 0;
        bool operator==(const Batch&) const = default;
    };
    // The last quad's colour and its half-float form.
    struct Colour {
        float multiplier[4] = {1, 1, 1, 1};
        float offset[4] = {0, 0, 0, 0};
        uint16_t halfMultiplier[4] = {0x3C00, 0x3C00, 0x3C00, 0x3C00};
        uint16_t halfOffset[4] = {0, 0, 0, 0};
        bool plain = true; // multipliers 1, offsets 0
    };
    struct Clip {
        bool on = false;
        int x = 0, y = 0, width = 0, height = 0;
    };

    void growIndices(size_t quads);
    void applyProgram(GLProgram& program);
    void applyClip();
    // The stencil value a quad's batch writes or tests; starts a new mask when it should.
    uint8_t stencilValueFor(const Quad& quad);

    std::unique_ptr<GLProgram> defaultProgram_;
    std::unique_ptr<GLProgram> plainProgram_; // the default program's batches that keep their pictures' colour
    std::unique_ptr<GLProgram> maskProgram_; // mask writers: the picture's shape, no colour
    hx::Ref<BitmapData> white_;
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    unsigned samplers_[2] = {0, 0}; // nearest, linear
    size_t indexedQuads_ = 0;

    std::vector<Vertex> vertices_;
    size_t bufferedVertices_ = 0; // the vertex buffer's size in the driver
    size_t quads_ = 0;
    Batch batch_;
    bool plainBatch_ = true; // every quad of the batch keeps its picture's colour
    Colour colour_;
    GLProgram* usedProgram_ = nullptr;
    unsigned projectionVersion_ = 1;
    unsigned programProjection_ = 0;
    float projection_[16] = {};
    Clip clip_;
    // The mask being built or tested: its stencil value (0: none yet), the writers' id, and
    // whether a tester has drawn on it.
    uint8_t maskValue_ = 0;
    uint32_t maskId_ = 0;
    bool maskTested_ = true;

    RenderTarget* target_ = nullptr;
    int targetWidth_ = 0;
    int targetHeight_ = 0;
    int drawCalls_ = 0;
};

} // namespace openfl
