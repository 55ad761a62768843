#pragma once
// Builds the syntax tree of a script text. Haxe syntax as mods write it; declarations the
// interpreter does not run (classes, typedefs, enums, abstracts, macros) are parse errors.
#include "hscript/Expr.hpp"

#include <string_view>

namespace hscript {

class Parser {
public:
    // Throws hscript::Error with file and line on a syntax error.
    static std::unique_ptr<Program> parse(std::string_view text, const std::string& file);
};

} // namespace hscript
