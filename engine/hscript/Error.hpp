#pragma once
// A parse or run-time error of a script, as a value: where it happened and what it says.
// Thrown inside the interpreter as hx::Exception holding this object; the kit's operations
// catch it and hand it to the host.
#include "hx/Class.hpp"
#include "hx/Exception.hpp"

namespace hscript {

class Error : public hx::Object {
    HX_CLASS(Error, hx::Object)

    Error(hx::String file, int line, hx::String text, hx::Dynamic value = {});

    hx::String file;
    int line = 0;
    // The bare error text, without its position.
    hx::String text;
    // What the script threw (the text itself for the interpreter's own errors).
    hx::Dynamic value;
    // file + ":" + line + ": " + text; without the line when it is not known (0).
    hx::String message;

    hx::String toString() const override { return message; }

    [[noreturn]] static void raise(const hx::String& file, int line, const hx::String& text);
    // The error value of any exception: an hscript::Error stays as it is, any other value
    // becomes one placed at file and line.
    static hx::Ref<Error> of(const hx::Exception& e, const hx::String& file, int line);
};

} // namespace hscript
