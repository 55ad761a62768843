#pragma once
// What calling a script function gives back: failures are reported here, never thrown.
#include "hx/Class.hpp"
#include "hx/Dynamic.hpp"
#include "hx/Exception.hpp"
#include "hx/String.hpp"

#include <vector>

namespace hscript {

struct ScriptCallResult : hx::Object {
    HX_CLASS(ScriptCallResult, hx::Object)

    // The function ran to its end without error.
    bool succeeded = false;
    // What it returned when it succeeded; null otherwise.
    hx::Dynamic returnValue;
    // Empty on success; otherwise the errors met, in order (the host reports the first).
    std::vector<hx::Exception> exceptions;
    hx::String calledFunction;
};

} // namespace hscript
