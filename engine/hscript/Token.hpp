#pragma once
// One lexical token of a script, with the line it starts on.
#include "hx/Dynamic.hpp"

#include <string>

namespace hscript {

enum class TokenKind : uint8_t { End, Ident, Keyword, Int, Float, String, Template, Op, Punct };

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text; // identifier, keyword, operator or punctuation; a string literal's contents
    hx::Dynamic value; // Int and Float literals
    int line = 1;

    bool is(TokenKind k, std::string_view t) const { return kind == k && text == t; }
    bool isOp(std::string_view t) const { return kind == TokenKind::Op && text == t; }
    bool isPunct(char c) const { return kind == TokenKind::Punct && text.size() == 1 && text[0] == c; }
    bool isKeyword(std::string_view t) const { return is(TokenKind::Keyword, t); }
};

} // namespace hscript
