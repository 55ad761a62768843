#pragma once
// The window of a benchmark program: SDL allows one, so every benchmark shares whichever was
// opened first, and it lives until the program ends.
#include "lime/app/Application.hpp"

#include <cstdlib>
#include <memory>

namespace bench {

inline lime::Application& application() {
    static std::unique_ptr<lime::Application> own;
    if (lime::Application* current = lime::Application::current()) return *current;
    setenv("KAVRO_NO_ALERT", "1", 0); // no message boxes in a benchmark run
    own = std::make_unique<lime::Application>();
    return *own;
}

} // namespace bench
