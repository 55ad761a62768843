#pragma once
// Field access on parsed atlas JSON that never throws: a missing record or key reads as null,
// and numbers may come as text ("1" for a resolution).
#include "hx/Dynamic.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace flxanimate {

// `record`'s field `name`; null when `record` is not a record or lacks it.
hx::Dynamic field(const hx::Dynamic& record, std::string_view name);
// The short key, or the long one when the short one is absent.
hx::Dynamic field(const hx::Dynamic& record, std::string_view shortKey, std::string_view longKey);

// No exporter writes a number near these. Larger magnitudes are clamped, so every later
// conversion to float or int, and every sum of a few such values, stays defined.
inline constexpr double MAX_NUMBER = 1e9;
// Key-frame starts, lengths and first frames: a start plus a length stays far inside an int.
inline constexpr int MAX_FRAME = 1 << 24;

// A finite number within ±MAX_NUMBER; `fallback` for anything else, NaN and infinities included.
double number(const hx::Dynamic& value, double fallback = 0);
// The number's whole part, clamped to lo..hi.
int wholeNumber(const hx::Dynamic& value, double fallback, int lo, int hi);
// Text as a std::string; empty for null or non-text.
std::string text(const hx::Dynamic& value);
// A colour as "#RRGGBB", "0xRRGGBB" or a number; 0xRRGGBB.
uint32_t rgb(const hx::Dynamic& value);

} // namespace flxanimate
