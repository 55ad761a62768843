#pragma once
// How long to wait before the next attempt to reach the Discord client: doubling from half
// a second up to a minute, so a client that is not running costs next to nothing.
#include <chrono>

namespace discord {

class Backoff {
public:
    static constexpr std::chrono::milliseconds MIN_DELAY{500};
    static constexpr std::chrono::milliseconds MAX_DELAY{60'000};

    std::chrono::milliseconds next();
    void reset() { delay_ = MIN_DELAY; }

private:
    std::chrono::milliseconds delay_ = MIN_DELAY;
};

} // namespace discord
