#pragma once
// Builds the syntax tree of a script text. Haxe syntax as mods write it; declarations the
// interpreter does not run (classes, typedefs, enums, abstracts, macros) are parse errors.
#include "hscript/Expr.hpp"

#include <string_view>

namespace hscript {

class Parser {
public:
    // Parentheses, blocks, prefix operators and types nested deeper than this are refused: each
    // level costs the parser a stack of frames.
    static constexpr int maxNesting = 200;
    // A tree deeper than this is refused (a sum of more terms is as deep as it is long): every
    // pass after the parser walks it by recursion.
    static constexpr int maxDepth = 1000;

    // Throws hscript::Error with file and line on a syntax error.
    static std::unique_ptr<Program> parse(std::string_view text, const std::string& file);
};

} // namespace hscript
