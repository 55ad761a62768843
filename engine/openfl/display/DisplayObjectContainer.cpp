/*
 * Keeps an ordered list of children and carries frame events, drawing and stage changes down to
 * them. The list holds counted references while each child points back with a raw parent_, so
 * adding, removing and destruction must keep the two in step. Listeners run in the middle of these
 * changes and may alter the list themselves, which is why removal holds its own reference to the
 * child and looks up its position again.
 */
#include "openfl/display/DisplayObjectContainer.hpp"

#include "hx/Bind.hpp"

#include <algorithm>

namespace openfl {

DisplayObjectContainer::~DisplayObjectContainer() {
    // A child held elsewhere can outlive this container, and its raw parent pointer would then
    // dangle.
    for (auto& child : children_)
        child->parent_ = nullptr;
}

hx::Ref<DisplayObject> DisplayObjectContainer::addChild(const hx::Ref<DisplayObject>& child) {
    // A child already here is taken out before it is inserted, so the last position is one lower:
    // with three children, moving one to the top uses index 2.
    return addChildAt(child, get_numChildren() - (child && child->parent_ == this ? 1 : 0));
}

hx::Ref<DisplayObject> DisplayObjectContainer::addChildAt(const hx::Ref<DisplayObject>& child, int index) {
    if (!child || child.get() == this) return child;
    if (child->parent_ == this) {
        // Reordering erases quietly, with no REMOVED event and no stage change, though ADDED is
        // still dispatched below.
        children_.erase(std::find(children_.begin(), children_.end(), child));
    } else if (child->parent_) {
        child->parent_->removeChild(child);
    }
    // Clamped only now, since taking the child out may have shortened the list.
    index = std::clamp(index, 0, get_numChildren());
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    child->dispatchEvent(hx::make<Event>(Event::ADDED, true));
    child->setStage(get_stage());
    return child;
}

hx::Ref<DisplayObject> DisplayObjectContainer::removeChild(const hx::Ref<DisplayObject>& child) {
    const int index = getChildIndex(child);
    return index < 0 ? nullptr : removeChildAt(index);
}

hx::Ref<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= get_numChildren()) return nullptr;
    hx::Ref<DisplayObject> child = children_[static_cast<size_t>(index)];
    // Dispatched while the child still has its parent and its place in the list; it leaves both
    // only after the listeners return.
    child->dispatchEvent(hx::make<Event>(Event::REMOVED, true));
    child->setStage(nullptr);
    // Listeners may have moved it already.
    auto at = std::find(children_.begin(), children_.end(), child);
    if (at != children_.end()) children_.erase(at);
    // A listener that gave the child to another parent has already changed this pointer, and that
    // value must stay.
    if (child->parent_ == this) child->parent_ = nullptr;
    return child;
}

hx::Ref<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= get_numChildren()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int DisplayObjectContainer::getChildIndex(const hx::Ref<DisplayObject>& child) const {
    auto at = std::find(children_.begin(), children_.end(), child);
    return at == children_.end() ? -1 : static_cast<int>(at - children_.begin());
}

bool DisplayObjectContainer::contains(const hx::Ref<DisplayObject>& child) const {
    for (const DisplayObject* node = child.get(); node; node = node->get_parent())
        if (node == this) return true;
    return false;
}

void DisplayObjectContainer::enterFrame(int deltaTime) {
    DisplayObject::enterFrame(deltaTime);
    // By index with a held reference: a child may change the list while it runs.
    for (size_t i = 0; i < children_.size(); ++i) {
        hx::Ref<DisplayObject> child = children_[i];
        child->enterFrame(deltaTime);
    }
}

void DisplayObjectContainer::renderSelf(OpenGLRenderer& renderer, const Matrix& matrix, double alpha) {
    for (const auto& child : children_)
        child->render(renderer, matrix, alpha);
}

void DisplayObjectContainer::setStage(Stage* stage) {
    if (stage == get_stage()) return;
    // This node's own listeners run before those of its children.
    DisplayObject::setStage(stage);
    for (size_t i = 0; i < children_.size(); ++i) {
        hx::Ref<DisplayObject> child = children_[i];
        child->setStage(stage);
    }
}

HX_REGISTER {
    hx::bind<DisplayObjectContainer>("openfl.display.DisplayObjectContainer")
        .extends<DisplayObject>()
        .method("addChild", &DisplayObjectContainer::addChild, hx::arg("child"))
        .method("addChildAt", &DisplayObjectContainer::addChildAt, hx::arg("child"), hx::arg("index"))
        .method("removeChild", &DisplayObjectContainer::removeChild, hx::arg("child"))
        .method("removeChildAt", &DisplayObjectContainer::removeChildAt, hx::arg("index"))
        .method("getChildAt", &DisplayObjectContainer::getChildAt, hx::arg("index"))
        .method("getChildIndex", &DisplayObjectContainer::getChildIndex, hx::arg("child"))
        .method("contains", &DisplayObjectContainer::contains, hx::arg("child"))
        .prop("numChildren", &DisplayObjectContainer::get_numChildren);
}

} // namespace openfl
