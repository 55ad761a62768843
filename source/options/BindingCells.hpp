#pragma once
// The cells of one action's binding list: cell 0 the primary binding, cell 1 the alternative,
// NONE (-1) an empty one; a cell past the end reads NONE.
#include "hx/Array.hpp"

namespace options {

class BindingCells {
public:
    static int cell(const hx::Array& list, int n);
    // Writes cell `column`, lengthening the list with NONE cells to reach it; the other column
    // is emptied when it held the same code, so one code never fills both.
    static void bind(hx::Array& list, int column, int code);
    static void erase(hx::Array& list, int column);

private:
    static void write(hx::Array& list, int n, int code);
};

} // namespace options
