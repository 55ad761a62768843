#include "hx/Object.hpp"

#include <cstdlib>

namespace hx {

namespace {
// Deleting an object releases what it holds, which may delete more objects in turn: a list
// nested a million levels deep would take as many native frames. Past this many deletes in
// progress on the thread, an object waits in a list for the outermost delete to reach it.
constexpr int NESTED_DELETES = 16;

// Plain values, so the common delete reads them without a guard, and they outlast every object
// (values freed at exit included).
struct Deletes {
    int depth;
    size_t waiting, capacity;
    const Object** list;
};
thread_local Deletes deletes{};

// False when there is no memory for the list: the caller then deletes at once, nested.
[[gnu::noinline]] bool wait(const Object* o) noexcept {
    Deletes& d = deletes;
    if (d.waiting == d.capacity) {
        const size_t grown = d.capacity ? d.capacity * 2 : 64;
        void* list = std::realloc(d.list, grown * sizeof(*d.list));
        if (!list) return false;
        d.list = static_cast<const Object**>(list);
        d.capacity = grown;
    }
    d.list[d.waiting++] = o;
    return true;
}

[[gnu::noinline]] void deleteWaiting() noexcept {
    Deletes& d = deletes;
    ++d.depth;
    while (d.waiting > 0)
        delete d.list[--d.waiting];
    --d.depth;
    std::free(d.list);
    d.list = nullptr;
    d.capacity = 0;
}
} // namespace

void Object::deleteSelf() const noexcept {
    Deletes& d = deletes;
    if (d.depth >= NESTED_DELETES && wait(this)) {
        // Gone to weak references from now on, as it would be if deleted at once.
        if (weak_) weak_->target = nullptr;
        return;
    }
    ++d.depth;
    delete this;
    if (--d.depth == 0 && d.waiting > 0) deleteWaiting();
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
