/*
 * Runs a stored member on its captured receiver, and compares bindings by member pointer and
 * receiver.
 */
#include "hx/BoundMethod.hpp"

#include "hx/Exception.hpp"

namespace hx {

Dynamic BoundMethod::call(Args args) {
    if (member_->isStatic()) return member_->call(nullptr, args);
    // A string receiver is passed as the address of a local String.
    if (self_.isString()) {
        String s = self_.asString();
        return member_->call(&s, args);
    }
    Object* o = self_.asObject();
    if (!o) throwNullReference();
    return member_->call(o, args);
}

bool BoundMethod::equals(const Function& other) const {
    if (this == &other) return true;
    auto* b = dynamic_cast<const BoundMethod*>(&other);
    return b && b->member_ == member_ && b->self_ == self_;
}

} // namespace hx
