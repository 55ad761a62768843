#pragma once
// What a protected step on a Lua state gave back, with the texts scripts are shown.
#include "hx/Dynamic.hpp"

#include <string>

namespace llua {

struct Outcome {
    enum class Kind { Ok, Missing, NotCallable, Failed };

    Kind kind = Kind::Ok;
    hx::Dynamic value{};  // Ok: the first result of a call (null for nil or none)
    int status = 0;       // Failed: Lua's status code (2 run time, 3 syntax, 4 memory, 5 handler, 6 file)
    int type = 0;         // NotCallable: the Lua type code of the value that was called
    bool textual = false; // Failed: the error value was a string or a number
    std::string text{};   // Failed: that value's text, else empty

    bool ok() const { return kind == Kind::Ok; }
    // NotCallable: "attempt to call a number value". Failed: the trimmed error text, or the
    // status text when that is empty.
    std::string message() const;
};

// Type names as scripts print them: "nil" for none and nil, "unknown" beyond the six basic ones.
std::string typeName(int luaType);
// The text for an error that carries no message: "Runtime Error", "Memory Allocation Error"…
std::string statusText(int status);

} // namespace llua
