/*
 * Edits one action's two-cell list in place for a rebinding, with reads that tolerate short lists
 * and non-numeric entries.
 */
#include "options/BindingCells.hpp"

#include "flixel/input/keyboard/FlxKey.hpp"

namespace options {

namespace {
constexpr int NONE = flixel::FlxKey::NONE;
}

int BindingCells::cell(const hx::Array& list, int n) {
    if (n < 0 || n >= list.get_length()) return NONE;
    const hx::Dynamic value = list.get(n);
    return value.isNumber() ? static_cast<int>(value.asFloat()) : NONE;
}

void BindingCells::write(hx::Array& list, int n, int code) {
    while (list.get_length() <= n) list.push(NONE);
    list.set(n, code);
}

// The column must be 0 or 1: binding 65 to column 1 of [65, 37] gives [-1, 65].
void BindingCells::bind(hx::Array& list, int column, int code) {
    write(list, column, code);
    const int other = 1 - column;
    if (cell(list, other) == code) write(list, other, NONE);
}

void BindingCells::erase(hx::Array& list, int column) {
    write(list, column, NONE);
}

} // namespace options
