/*
 * Returns the current delay and doubles the stored one up to the cap: 500, 1000, 2000 … 32000,
 * then 60000 ms from there on.
 */
#include "discord/Backoff.hpp"

#include <algorithm>

namespace discord {

std::chrono::milliseconds Backoff::next() {
    const auto current = delay_;
    delay_ = std::min(delay_ * 2, MAX_DELAY);
    return current;
}

} // namespace discord
