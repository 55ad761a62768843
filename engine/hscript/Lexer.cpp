/*
 * Turns script text into a flat list of tokens in one pass from left to right. tokenize builds a
 * Scanner and calls run, which skips blanks and comments, picks a reader by the next character and
 * appends one token per turn until the text ends. The helpers share the position and the current
 * line, so each leaves the position just past what it has read and counts the newlines it crosses.
 * An error is raised at the current line and ends the scan.
 */
#include "hscript/Lexer.hpp"

#include "hscript/Error.hpp"
#include "hx/StringTools.hpp"

#include <array>
#include <cmath>

namespace hscript {

namespace {

// run marks these words as Keyword and isIdentifier refuses them. "as" is not among them: it comes
// out as Ident, and the parser's import code matches it by its text.
constexpr std::string_view keywords[] = {"var",    "final",     "function",  "if",     "else",    "while",   "do",
                                 "for",    "in",        "switch",    "case",   "default", "break",   "continue",
                                 "return", "try",       "catch",     "throw",  "new",     "cast",    "untyped",
                                 "import", "using",     "package",   "class",  "typedef", "enum",    "abstract",
                                 "interface", "macro",  "true",      "false",  "null",    "this",    "static",
                                 "public", "private",   "override",  "inline", "extends", "implements", "dynamic"};

// Longest first, so ">>>=" wins over ">>>" and ">>".
constexpr std::string_view operators[] = {">>>=", "...", "<<=", ">>=", ">>>", "&&=", "||=", "\?\?=", "==", "!=", "<=",
                                  ">=",   "&&",  "||",  "<<",  ">>",  "+=",  "-=",  "*=",    "/=", "%=", "&=",
                                  "|=",   "^=",  "++",  "--",  "->",  "=>",  "??",  "+",     "-",  "*",  "/",
                                  "%",    "=",   "<",   ">",   "!",   "~",   "&",   "|",     "^",  "?",  "@"};

bool identStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool identChar(char c) { return identStart(c) || (c >= '0' && c <= '9'); }
bool digit(char c) { return c >= '0' && c <= '9'; }

// Holds a view of the text and a reference to the file name, so both must outlive it. Tokens copy
// their text and need neither.
class Scanner {
public:
    Scanner(std::string_view text, const std::string& file, int line) : s_(text), file_(file), line_(line) {}

    std::vector<Token> run() {
        std::vector<Token> out;
        for (;;) {
            skipBlanks();
            Token t;
            // Taken before the token is read, so a string that spans lines carries the line where
            // it starts.
            t.line = line_;
            if (pos_ >= s_.size()) {
                // The closing token has only its line set. It keeps the list from being empty,
                // which the parser's peek relies on when it clamps to the last token.
                out.push_back(std::move(t));
                return out;
            }
            char c = s_[pos_];
            if (identStart(c)) {
                size_t start = pos_;
                while (pos_ < s_.size() && identChar(s_[pos_])) ++pos_;
                t.text = std::string(s_.substr(start, pos_ - start));
                t.kind = Lexer::isKeyword(t.text) ? TokenKind::Keyword : TokenKind::Ident;
            } else if (digit(c) || (c == '.' && pos_ + 1 < s_.size() && digit(s_[pos_ + 1]))) {
                number(t);
            } else if (c == '"' || c == '\'') {
                string(t, c);
            } else if (s_.substr(pos_).starts_with("...")) {
                // Tested before the single "." below; otherwise the range in 0...5 would come out
                // as three Punct tokens.
                t.kind = TokenKind::Op;
                t.text = "...";
                pos_ += 3;
            } else if (c == '(' || c == ')' || c == '[' || c == ']' || c == '{' || c == '}' || c == ',' || c == ';' ||
                       c == ':' || c == '.') {
                t.kind = TokenKind::Punct;
                t.text = std::string(1, c);
                ++pos_;
            } else {
                t.kind = TokenKind::Op;
                for (std::string_view op : operators)
                    if (s_.substr(pos_).starts_with(op)) {
                        t.text = op;
                        break;
                    }
                // With no match the text is empty, and advancing by its size would leave the loop
                // on the same character for good.
                if (t.text.empty()) fail(std::string("Invalid character: '") + c + "'");
                pos_ += t.text.size();
            }
            out.push_back(std::move(t));
        }
    }

private:
    [[noreturn]] void fail(const std::string& text) { Error::raise(hx::String(file_), line_, hx::String(text)); }

    void skipBlanks() {
        while (pos_ < s_.size()) {
            char c = s_[pos_];
            if (c == '\n') {
                ++line_;
                ++pos_;
            } else if (hx::isBlank(c)) {
                ++pos_;
            } else if (s_.substr(pos_).starts_with("//")) {
                while (pos_ < s_.size() && s_[pos_] != '\n') ++pos_;
            } else if (s_.substr(pos_).starts_with("/*")) {
                size_t end = s_.find("*/", pos_ + 2);
                if (end == std::string_view::npos) fail("Unclosed comment");
                for (size_t i = pos_; i < end; ++i)
                    if (s_[i] == '\n') ++line_;
                pos_ = end + 2;
            } else {
                return;
            }
        }
    }

    // Reads an unsigned number; a leading "-" is a token of its own that the parser applies.
    // Hexadecimal gives an Int, decimal an Int or a Float. Only the kind and value are set, not
    // the text.
    void number(Token& t) {
        size_t start = pos_;
        if (s_[pos_] == '0' && pos_ + 1 < s_.size() && (s_[pos_ + 1] == 'x' || s_[pos_ + 1] == 'X')) {
            pos_ += 2;
            uint64_t v = 0;
            size_t digits = 0;
            while (pos_ < s_.size() && hx::hexDigitValue(s_[pos_]) >= 0) {
                v = (v << 4) | static_cast<uint64_t>(hx::hexDigitValue(s_[pos_++]));
                ++digits;
            }
            // Eight digits fill 32 bits exactly. Leading zeros count towards the eight.
            if (digits == 0 || digits > 8) fail("Invalid hexadecimal number");
            t.kind = TokenKind::Int;
            // The bits are kept, not the magnitude: 0xFFFFFFFF becomes -1.
            t.value = hx::Dynamic(static_cast<int32_t>(static_cast<uint32_t>(v)));
            return;
        }
        // A point followed by a name is left unread, so "1.foo" gives Int 1, then "." and foo.
        bool isFloat = false;
        while (pos_ < s_.size() && digit(s_[pos_])) ++pos_;
        // "1...3" is an interval, "1.5" a number, "1.e5" too.
        if (pos_ < s_.size() && s_[pos_] == '.' && !s_.substr(pos_).starts_with("..") &&
            !(pos_ + 1 < s_.size() && identStart(s_[pos_ + 1]) && s_[pos_ + 1] != 'e' && s_[pos_ + 1] != 'E')) {
            isFloat = true;
            ++pos_;
            while (pos_ < s_.size() && digit(s_[pos_])) ++pos_;
        }
        if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
            // An "e" is an exponent only when digits follow, after an optional sign. Otherwise the
            // position goes back and "2em" gives 2 and em.
            size_t save = pos_++;
            if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) ++pos_;
            if (pos_ < s_.size() && digit(s_[pos_])) {
                isFloat = true;
                while (pos_ < s_.size() && digit(s_[pos_])) ++pos_;
            } else {
                pos_ = save;
            }
        }
        std::string text(s_.substr(start, pos_ - start));
        double v = std::strtod(text.c_str(), nullptr);
        // 2147483647 stays an Int, while 2147483648 no longer fits and becomes a Float.
        if (!isFloat && v <= INT32_MAX) {
            t.kind = TokenKind::Int;
            t.value = hx::Dynamic(static_cast<int32_t>(v));
        } else {
            t.kind = TokenKind::Float;
            t.value = hx::Dynamic(v);
        }
    }

    // Reads a quoted literal, resolves its escapes and drops the quotes. Single quotes give a
    // Template, whose $ parts the parser's interpolation reads later; double quotes give a String.
    void string(Token& t, char quote) {
        int startLine = line_;
        ++pos_;
        std::string out;
        for (;;) {
            if (pos_ >= s_.size()) {
                // Line breaks inside the string have moved line_ on, so it goes back for the error
                // to name the opening line.
                line_ = startLine;
                fail("Unterminated string");
            }
            char c = s_[pos_++];
            if (c == quote) break;
            if (c == '\n') ++line_;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= s_.size()) continue;
            char e = s_[pos_++];
            switch (e) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case '0': out += '\0'; break;
            case '\\': out += '\\'; break;
            case '"': out += '"'; break;
            case '\'': out += '\''; break;
            case 'x': out += static_cast<char>(hexCode(2)); break;
            case 'u': {
                uint32_t cp;
                if (pos_ < s_.size() && s_[pos_] == '{') {
                    size_t end = s_.find('}', pos_);
                    if (end == std::string_view::npos) fail("Invalid escape sequence");
                    ++pos_;
                    cp = hexCode(static_cast<int>(end - pos_));
                    ++pos_;
                } else {
                    cp = hexCode(4);
                }
                hx::String::appendUtf8(out, cp);
                break;
            }
            case '$':
                // Keeps "\$" literal in templates: the parser sees "$$" as a plain dollar.
                out += quote == '\'' ? "$$" : "$";
                break;
            default: fail(std::string("Invalid escape sequence \\") + e);
            }
        }
        t.kind = quote == '\'' ? TokenKind::Template : TokenKind::String;
        t.text = std::move(out);
    }

    // Reads exactly this many hex digits and fails on anything else, the end of the text included.
    // For two digits, "4A" gives 4 << 4 | 10 = 74.
    uint32_t hexCode(int digits) {
        uint32_t v = 0;
        for (int i = 0; i < digits; ++i) {
            int d = pos_ < s_.size() ? hx::hexDigitValue(s_[pos_]) : -1;
            if (d < 0) fail("Invalid escape sequence");
            v = v << 4 | static_cast<uint32_t>(d);
            ++pos_;
        }
        return v;
    }

    std::string_view s_;
    const std::string& file_;
    int line_;
    size_t pos_ = 0;
};

} // namespace

std::vector<Token> Lexer::tokenize(std::string_view text, const std::string& file, int firstLine) {
    return Scanner(text, file, firstLine).run();
}

bool Lexer::isKeyword(std::string_view word) {
    for (std::string_view k : keywords)
        if (word == k) return true;
    return false;
}

bool Lexer::isIdentifier(std::string_view word) {
    if (word.empty() || !identStart(word[0])) return false;
    for (char c : word)
        if (!identChar(c)) return false;
    return !isKeyword(word);
}

} // namespace hscript
