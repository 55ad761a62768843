#pragma once
// The box of a variable that closures capture: shared by the frame that declared it and every
// closure made while it was in scope, so each sees the other's writes.
#include "hx/Dynamic.hpp"

namespace hscript {

class Cell : public hx::Object {
public:
    explicit Cell(hx::Dynamic v = {}) : value(std::move(v)) {}
    hx::Dynamic value;
};

} // namespace hscript
