/*
 * Gives display nodes their transform, frame event and drawing, and registers them for scripts.
 * render combines the node's matrix and alpha with its parent's, then either calls renderSelf
 * directly or goes through renderCached, which has renderSelf fill an off-screen target and
 * composites the result. Subclasses supply the picture by overriding renderSelf; parent_ is
 * written by the container and stage_ by setStage.
 */
#include "openfl/display/DisplayObject.hpp"

#include "hx/Bind.hpp"

#include "openfl/display/LoaderInfo.hpp"
#include "openfl/display/OpenGLRenderer.hpp"
#include "openfl/display/RenderTarget.hpp"
#include "openfl/display/Stage.hpp"
#include "openfl/filters/FilterChain.hpp"

#include <algorithm>
#include <numbers>

namespace openfl {

// Defined here because the header only forward-declares RenderTarget and FilterChain, whose full
// types the unique_ptr members need for deletion.
DisplayObject::DisplayObject() = default;
DisplayObject::~DisplayObject() = default;

double DisplayObject::set_alpha(double alpha) {
    alpha_ = std::clamp(alpha, 0.0, 1.0);
    return alpha_;
}

LoaderInfo* DisplayObject::get_loaderInfo() const { return LoaderInfo::get_current(); }

Matrix DisplayObject::localMatrix() const {
    Matrix m;
    // Scale and rotation come before the translation so that x and y stay in the parent's units:
    // with scaleX 2, x 100 and no rotation, local 10 lands at 120, not 220.
    m.scale(scaleX, scaleY);
    if (rotation != 0) m.rotate(rotation * std::numbers::pi / 180.0);
    m.translate(x, y);
    return m;
}

void DisplayObject::enterFrame(int) {
    if (hasEventListener(Event::ENTER_FRAME)) dispatchEvent(hx::make<Event>(Event::ENTER_FRAME));
}

void DisplayObject::render(OpenGLRenderer& renderer, const Matrix& parentMatrix, double parentAlpha) {
    if (!visible) return;
    // The stage gets the parent's matrix and alpha without this node's own, which are only
    // combined below. When it returns true nothing is drawn here; a node without a stage is drawn
    // in place.
    if (overlay && stage_ && stage_->deferOverlay(*this, parentMatrix, parentAlpha)) return;
    Matrix matrix = localMatrix();
    matrix.concat(parentMatrix);
    const double alpha = parentAlpha * alpha_;
    if (cacheAsBitmap || hasFilters())
        renderCached(renderer, matrix, alpha);
    else
        renderSelf(renderer, matrix, alpha);
}

void DisplayObject::renderSelf(OpenGLRenderer&, const Matrix&, double) {}

void DisplayObject::renderCached(OpenGLRenderer& renderer, const Matrix& matrix, double alpha) {
    // Read before the bind below replaces them. The window is a null target with no size of its
    // own, so its width and height must be handed back when it is bound again.
    RenderTarget* previous = renderer.get_target();
    const int width = previous ? previous->get_width() : renderer.get_targetWidth();
    const int height = previous ? previous->get_height() : renderer.get_targetHeight();
    RenderTarget& cache = cacheTarget(stage_ ? stage_->get_stageWidth() : width,
                                      stage_ ? stage_->get_stageHeight() : height);
    renderer.bindTarget(&cache);
    renderer.clear(0);
    // Matrix and alpha are baked in here, so the quad below sets neither; the blend mode waits for
    // the composite, where the real background is.
    renderSelf(renderer, matrix, alpha);
    const RenderTarget& picture = hasFilters() ? filterChain().apply(renderer, cache, filters.get()) : cache;
    renderer.bindTarget(previous, width, height);

    Quad quad;
    quad.bitmap = picture.bitmapData().get();
    quad.sourceWidth = static_cast<float>(picture.get_width());
    quad.sourceHeight = static_cast<float>(picture.get_height());
    quad.blend = blendMode;
    renderer.draw(quad);
}

RenderTarget& DisplayObject::cacheTarget(int width, int height) {
    if (!cache_)
        cache_ = std::make_unique<RenderTarget>(width, height);
    else
        cache_->resize(width, height);
    return *cache_;
}

FilterChain& DisplayObject::filterChain() {
    if (!filterChain_) filterChain_ = std::make_unique<FilterChain>();
    return *filterChain_;
}

void DisplayObject::resetCache() {
    cache_.reset();
    filterChain_.reset();
}

void DisplayObject::setStage(Stage* stage) {
    if (stage == stage_) return;
    const bool leaving = stage_ != nullptr;
    // Stored before the dispatch so that listeners reading the stage see the new one. A move
    // straight from one stage to another sends only ADDED_TO_STAGE.
    stage_ = stage;
    if (stage)
        dispatchEvent(hx::make<Event>(Event::ADDED_TO_STAGE));
    else if (leaving)
        dispatchEvent(hx::make<Event>(Event::REMOVED_FROM_STAGE));
}

// "__cacheBitmap" and "__cacheBitmapData" are how scripts drop a cached bitmap: writing
// null to either makes the next render rebuild it.
HX_REGISTER {
    auto cacheSlot = [](DisplayObject& node) { return node.hasCache() ? hx::Dynamic(true) : hx::Dynamic(); };
    auto dropCache = [](DisplayObject& node, const hx::Dynamic& value) {
        if (value.isNull()) node.resetCache();
    };
    hx::bind<DisplayObject>("openfl.display.DisplayObject")
        .extends<EventDispatcher>()
        .var("name", &DisplayObject::name)
        .var("x", &DisplayObject::x)
        .var("y", &DisplayObject::y)
        .var("scaleX", &DisplayObject::scaleX)
        .var("scaleY", &DisplayObject::scaleY)
        .var("rotation", &DisplayObject::rotation)
        .var("visible", &DisplayObject::visible)
        .var("cacheAsBitmap", &DisplayObject::cacheAsBitmap)
        .var("filters", &DisplayObject::filters)
        .prop("alpha", &DisplayObject::get_alpha, &DisplayObject::set_alpha)
        .prop(
            "blendMode", [](DisplayObject& node) { return hx::String(blendModeToString(node.blendMode)); },
            [](DisplayObject& node, const hx::String& mode) { node.blendMode = blendModeFromString(mode.view()); })
        .prop("parent", &DisplayObject::get_parent)
        .prop("stage", &DisplayObject::get_stage)
        .prop("loaderInfo", &DisplayObject::get_loaderInfo)
        .prop("__cacheBitmap", cacheSlot, dropCache)
        .prop("__cacheBitmapData", cacheSlot, dropCache);
}

} // namespace openfl
