#pragma once
// JSON text to values and back. One reader with a strict mode (charts, character files)
// and a lenient one (hand-edited stage, week and pack files); one writer, compact or
// indented for the editors.
#include "hx/Dynamic.hpp"

#include <span>
#include <string>
#include <string_view>

namespace hx::Json {

// Containers nested deeper than this are refused on reading and writing: it bounds the
// recursion, and on writing it stops a list that holds itself.
inline constexpr int maxDepth = 512;

// Objects become records keeping every key in text order (a repeated key keeps its first
// place and its last value); arrays become lists; integral literals without "." or an
// exponent that fit 32 bits become Int, all other numbers Float. Any value may stand at
// the top. Lenient mode also takes comments and trailing commas. A leading UTF-8 byte
// order mark is skipped. A text that does not parse throws hx::Exception whose message
// names the line and column (1-based, in code points).
Dynamic parse(std::string_view text, bool lenient = false);

struct Style {
    // Indent per level; empty writes the compact form.
    std::string_view space = {};
    // Top-level keys written first, in this order; the rest follow in their own order.
    std::span<const std::string_view> firstKeys = {};
    // Called as replacer(key, value) for every value, its result written instead; the key
    // is the member name, the element index, or "" for the top value. Null: no replacer.
    Dynamic replacer = {};
};

// Records, string maps and int maps are written as objects in insertion order, other
// objects through their field names; functions are skipped as members and written as
// null elsewhere; non-finite numbers become null.
std::string stringify(const Dynamic& value, const Style& style);
std::string stringify(const Dynamic& value, std::string_view space = "");

// The text the editors save: one tab per level, LF line ends, no trailing newline.
std::string editorText(const Dynamic& value, std::span<const std::string_view> firstKeys = {});

} // namespace hx::Json
