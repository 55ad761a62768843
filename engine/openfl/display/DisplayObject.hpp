#pragma once
// A node of the display list. Transform, alpha and visibility apply to the node and
// everything under it; `cacheAsBitmap`, or a non-empty `filters` list, draws the node through
// an off-screen target the size of the stage (then through the filters), rebuilt when the
// stage size changes or resetCache drops it.
#include "hx/Array.hpp"
#include "hx/Class.hpp"
#include "openfl/display/BlendMode.hpp"
#include "openfl/events/EventDispatcher.hpp"
#include "openfl/geom/Matrix.hpp"

#include <memory>

namespace openfl {

class DisplayObjectContainer;
class FilterChain;
class LoaderInfo;
class OpenGLRenderer;
class RenderTarget;
class Stage;

class DisplayObject : public EventDispatcher {
    HX_CLASS(DisplayObject, EventDispatcher)
    DisplayObject();
    ~DisplayObject() override;

    hx::String name;
    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    double rotation = 0; // degrees
    bool visible = true;
    // Drawn after everything else on the stage, over it, wherever the node sits in the list;
    // its transform, alpha and visibility still come from its ancestors.
    bool overlay = false;
    BlendMode blendMode = BlendMode::NORMAL;
    bool cacheAsBitmap = false;
    // BitmapFilter objects the node's picture goes through, in order; null or empty: none.
    hx::Ref<hx::Array> filters;
    bool hasFilters() const { return filters && !filters->items.empty(); }

    double get_alpha() const { return alpha_; }
    double set_alpha(double alpha); // kept within 0..1
    DisplayObjectContainer* get_parent() const { return parent_; }
    Stage* get_stage() const { return stage_; }
    // The application's loader info: there is one root, so every node shares it.
    LoaderInfo* get_loaderInfo() const;

    // The transform from this node's space to its parent's.
    Matrix localMatrix() const;

    // Once per frame with the elapsed milliseconds, before rendering; dispatches "enterFrame".
    virtual void enterFrame(int deltaTime);
    // Draws the node with the parent's transform and alpha; invisible nodes draw nothing.
    void render(OpenGLRenderer& renderer, const Matrix& parentMatrix, double parentAlpha);
    // Forgets the cached bitmap so the next render rebuilds it.
    void resetCache();
    bool hasCache() const { return cache_ != nullptr; }
    // The off-screen target of the last cached render; null when there is none.
    const RenderTarget* get_cache() const { return cache_.get(); }

protected:
    // Draws this node's own content with its final transform and alpha.
    virtual void renderSelf(OpenGLRenderer& renderer, const Matrix& matrix, double alpha);
    // Puts the node on (or, with null, off) a stage, dispatching "addedToStage"/"removedFromStage".
    virtual void setStage(Stage* stage);
    // The cached draw: into the off-screen target, through the filters, then onto the parent's target.
    virtual void renderCached(OpenGLRenderer& renderer, const Matrix& matrix, double alpha);
    // The off-screen target at this size, built or rebuilt when needed.
    RenderTarget& cacheTarget(int width, int height);
    FilterChain& filterChain();

private:
    DisplayObjectContainer* parent_ = nullptr;
    Stage* stage_ = nullptr;
    double alpha_ = 1;
    std::unique_ptr<RenderTarget> cache_;
    std::unique_ptr<FilterChain> filterChain_;
    friend class DisplayObjectContainer;
};

} // namespace openfl
