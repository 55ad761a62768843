#include "hx/Object.hpp"

namespace hx {

namespace {
// Deleting an object releases what it holds, which may delete more objects in turn: a list
// nested a million levels deep would take as many native frames. Past this many deletes in
// progress on the thread, an object waits in `waiting` for the outermost delete to reach it.
constexpr int NESTED_DELETES = 16;

struct Deletes {
    int depth = 0;
    std::vector<const Object*> waiting;
};
thread_local Deletes deletes;
} // namespace

void Object::deleteSelf() const noexcept {
    Deletes& d = deletes;
    if (d.depth >= NESTED_DELETES) {
        try {
            d.waiting.push_back(this);
            // Gone to everyone from now on, as it would be if deleted at once.
            if (weak_) weak_->target = nullptr;
            return;
        } catch (...) {
            // No memory for the list: delete it here, nested as before.
        }
    }
    ++d.depth;
    delete this;
    if (d.depth == 1) {
        while (!d.waiting.empty()) {
            const Object* next = d.waiting.back();
            d.waiting.pop_back();
            delete next;
        }
    }
    --d.depth;
}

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
