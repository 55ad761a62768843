#pragma once
// A method read by name as a function value: the receiver and the member. Two bindings of
// the same method to the same receiver compare equal (signal listeners rely on it).
#include "hx/Class.hpp"

namespace hx {

class BoundMethod : public Function {
public:
    // `self` is null for a static method.
    BoundMethod(Dynamic self, const Member* member) : self_(std::move(self)), member_(member) {}

    Dynamic call(Args args) override;
    bool equals(const Function& other) const override;

    const Dynamic& self() const noexcept { return self_; }
    const Member* member() const noexcept { return member_; }

private:
    Dynamic self_;
    const Member* member_;
};

} // namespace hx
