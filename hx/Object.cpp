#include "hx/Object.hpp"

namespace hx {

Object::~Object() {
    if (weak_) {
        weak_->target = nullptr;
        if (--weak_->refs == 0) delete weak_;
    }
}

Object::WeakBlock* Object::weakBlock() const {
    if (!weak_) weak_ = new WeakBlock{const_cast<Object*>(this), 1};
    return weak_;
}

// The by-name hooks (getField, setField, hasField, fieldNames, callField, toString) go through
// the class registry and live in hx/Class.cpp.

} // namespace hx
