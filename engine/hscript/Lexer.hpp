#pragma once
// Splits script text into tokens. Single-quoted strings are kept raw (Template) so the parser
// can read their $name and ${expr} parts.
#include "hscript/Token.hpp"

#include <string_view>
#include <vector>

namespace hscript {

class Lexer {
public:
    // A malformed literal or stray character throws hscript::Error with its line.
    static std::vector<Token> tokenize(std::string_view text, const std::string& file, int firstLine = 1);

    // Words that cannot name a variable.
    static bool isKeyword(std::string_view word);
    static bool isIdentifier(std::string_view word);
};

} // namespace hscript
