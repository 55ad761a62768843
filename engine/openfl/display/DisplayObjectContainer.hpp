#pragma once
// A node with children; child order is draw order, the last child on top.
#include "hx/Class.hpp"
#include "openfl/display/DisplayObject.hpp"

#include <vector>

namespace openfl {

class DisplayObjectContainer : public DisplayObject {
    HX_CLASS(DisplayObjectContainer, DisplayObject)
    ~DisplayObjectContainer() override;

    // Adding a child takes it from its old parent. When this node is on the stage the child's
    // "addedToStage" listeners run before addChild returns.
    hx::Ref<DisplayObject> addChild(const hx::Ref<DisplayObject>& child);
    hx::Ref<DisplayObject> addChildAt(const hx::Ref<DisplayObject>& child, int index);
    // Null when `child` is not a child of this node.
    hx::Ref<DisplayObject> removeChild(const hx::Ref<DisplayObject>& child);
    hx::Ref<DisplayObject> removeChildAt(int index);
    hx::Ref<DisplayObject> getChildAt(int index) const;
    int getChildIndex(const hx::Ref<DisplayObject>& child) const; // -1 when absent
    bool contains(const hx::Ref<DisplayObject>& child) const;     // the node itself or a descendant
    int get_numChildren() const { return static_cast<int>(children_.size()); }

    void enterFrame(int deltaTime) override;

protected:
    void renderSelf(OpenGLRenderer& renderer, const Matrix& matrix, double alpha) override;
    void setStage(Stage* stage) override;

private:
    std::vector<hx::Ref<DisplayObject>> children_;
};

} // namespace openfl
