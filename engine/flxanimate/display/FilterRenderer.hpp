#pragma once
// Draws the filters of symbol instances: an instance's pieces go into an off-screen picture,
// the picture through each filter's shader passes (blur in two separable passes, glow as the
// blurred shape tinted under or inside the picture, bevel as the blurred shape's offset light
// and shadow, adjust colour as a colour matrix), and the result back as one quad. A picture
// lives until the next beginFrame, so a camera can draw it after the sprite has queued it.
// The passes run at once, on an off-screen renderer the atlas sprites share.
#include "flxanimate/data/AnimationData.hpp"
#include "openfl/display/Quad.hpp"

#include <deque>
#include <memory>
#include <vector>

namespace openfl {
class OpenGLRenderer;
class RenderTarget;
class Shader;
} // namespace openfl

namespace flxanimate {

class FilterRenderer {
public:
    FilterRenderer();
    ~FilterRenderer();
    FilterRenderer(const FilterRenderer&) = delete;
    FilterRenderer& operator=(const FilterRenderer&) = delete;

    // A new frame: the pictures made for the last one may be drawn over.
    void beginFrame() { used_ = 0; }

    // A list to gather one instance's pieces in, one per nesting level; kept from frame to frame.
    std::vector<openfl::Quad>& gather(int level);

    enum class Result { DRAWN, EMPTY, SKIPPED };
    // Renders `pieces` (in the pixels of a view `viewWidth` × `viewHeight`) through `filters`;
    // `scale` turns atlas units into those pixels. DRAWN sets the bitmap, source rectangle and
    // place of `out` to the picture; EMPTY when nothing of it shows; SKIPPED, with one trace
    // line, when the picture would be far larger than the view.
    Result render(const std::vector<openfl::Quad>& pieces, const std::vector<Filter>& filters, float scale,
                  int viewWidth, int viewHeight, openfl::Quad& out);

    // Pictures are no larger than this many times the view's area.
    static constexpr int MAX_VIEW_AREAS = 4;
    // Blur radius and the margin a picture keeps around its pieces, in pixels.
    static constexpr float MAX_RADIUS = 64;
    static constexpr float MAX_MARGIN = 256;

private:
    openfl::RenderTarget* spare(const openfl::RenderTarget* a, const openfl::RenderTarget* b = nullptr);
    void pass(const openfl::RenderTarget& from, openfl::RenderTarget& to, openfl::Shader& shader);
    // Blurs `from` into one of the spares by the radii in pixels; returns where it ended.
    openfl::RenderTarget* blur(openfl::RenderTarget* from, float rx, float ry, int quality);
    openfl::RenderTarget* apply(openfl::RenderTarget* from, const Filter& filter, float scale);
    void ensureShaders();

    std::vector<std::unique_ptr<openfl::RenderTarget>> pictures_; // one per filtered draw of a frame
    std::unique_ptr<openfl::RenderTarget> work_[2];
    openfl::RenderTarget* current_[3] = {};          // the chain's picture and work targets
    int width_ = 0, height_ = 0;                     // of the region the chain draws
    std::deque<std::vector<openfl::Quad>> gathered_; // deque: a deeper level keeps the outer lists in place
    hx::Ref<openfl::Shader> blurShader_, matrixShader_, glowShader_, bevelShader_;
    size_t used_ = 0;
};

} // namespace flxanimate
