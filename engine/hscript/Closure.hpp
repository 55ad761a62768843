#pragma once
// A script function as a value: the function's code, the script it belongs to and the boxes
// of the variables it captured. Host code may keep and call it after the call that made it
// returned; once its script is destroyed a call fails with an error.
#include "hscript/Cell.hpp"
#include "hscript/Expr.hpp"
#include "hx/Function.hpp"

#include <functional>
#include <vector>

namespace hscript {

class Error;
class Interp;

class Closure : public hx::Function {
public:
    Closure(hx::Ref<Interp> interp, const FunctionInfo* fn) : interp(std::move(interp)), fn(fn) {}

    // Called while no script code runs (a timer, a tween, a signal the engine fires), an error
    // goes to errorHandler and the call gives null: the game goes on.
    hx::Dynamic call(hx::Args args) override;
    hx::String toString() const override;

    // Where those errors go; standard error unless the host puts them beside its hooks' errors.
    // Made on first use, so a host may set it while the program starts.
    using ErrorHandler = std::function<void(const Closure&, const Error&)>;
    static ErrorHandler& errorHandler();

    hx::Ref<Interp> interp;
    const FunctionInfo* fn;
    std::vector<hx::Ref<Cell>> captures;
};

} // namespace hscript
