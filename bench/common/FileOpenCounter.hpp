#pragma once
// Files the benchmark binary opens (through the C library's open and fopen families), so a
// benchmark can show that its path reads nothing from disk.
#include <cstddef>

namespace bench {

size_t fileOpens();

} // namespace bench
