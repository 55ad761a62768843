#pragma once
// Memory for small objects: free lists by size, carved from large blocks. A chart or a scene
// makes and drops tens of thousands of points, animations and notes in a row, and the general
// allocator costs more for them than their own construction. Each thread keeps its own lists;
// a block freed on another thread joins that thread's lists. Blocks are never given back, only
// reused. Sanitizer builds use the general allocator, so they still see every object.
#include <cstddef>

namespace hx::detail {

void* allocateObject(std::size_t size);
void freeObject(void* p, std::size_t size) noexcept;

} // namespace hx::detail
