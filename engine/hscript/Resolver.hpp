#pragma once
// Binds every name of a parsed program before it runs: locals and parameters to frame slots,
// variables that closures capture to boxed slots and capture lists, everything else to the
// script's global table. A hot loop then does no name lookups.
#include "hscript/Expr.hpp"
#include "hscript/GlobalTable.hpp"

namespace hscript {

class Resolver {
public:
    // Top-level var, final and function declarations become globals.
    static void resolve(Program& program, GlobalTable& globals);
};

} // namespace hscript
