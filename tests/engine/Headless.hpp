#pragma once
// One application (window and GL context) for the whole test binary: SDL allows one,
// and textures made by one test must stay valid for the next.
#include "lime/app/Application.hpp"
#include "lime/app/Event.hpp"

#include <functional>

namespace testing_engine {

lime::Application& application();
// Pumps events until one matches, giving up after a bounded number of waits.
bool waitForEvent(const std::function<bool(const lime::Event&)>& match, lime::Event* found = nullptr);

} // namespace testing_engine
