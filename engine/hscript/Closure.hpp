#pragma once
// A script function as a value: the function's code, the script it belongs to and the boxes
// of the variables it captured. Host code may keep and call it after the call that made it
// returned; once its script is destroyed a call fails with an error.
#include "hscript/Cell.hpp"
#include "hscript/Expr.hpp"
#include "hx/Function.hpp"

#include <vector>

namespace hscript {

class Interp;

class Closure : public hx::Function {
public:
    Closure(hx::Ref<Interp> interp, const FunctionInfo* fn) : interp(std::move(interp)), fn(fn) {}

    hx::Dynamic call(hx::Args args) override;
    hx::String toString() const override;

    hx::Ref<Interp> interp;
    const FunctionInfo* fn;
    std::vector<hx::Ref<Cell>> captures;
};

} // namespace hscript
