#include "openfl/display/LoaderInfo.hpp"

#include "hx/Bind.hpp"
#include "hx/Exception.hpp"

#include "openfl/events/UncaughtErrorEvent.hpp"

#include <exception>
#include <iostream>

namespace openfl {

namespace {

// The value in flight keeps its kind: a thrown string stays a string, a thrown object that object.
hx::Dynamic thrownValue(const std::string& message) {
    std::exception_ptr error = std::current_exception();
    if (!error) return hx::Dynamic(hx::String(message));
    try {
        std::rethrow_exception(error);
    } catch (const hx::Exception& e) {
        return e.value();
    } catch (...) {
        return hx::Dynamic(hx::String(message));
    }
}

} // namespace

LoaderInfo::LoaderInfo() : uncaughtErrorEvents(hx::make<EventDispatcher>()) {}

LoaderInfo* LoaderInfo::get_current() {
    // Lives as long as the process: the crash hook may run during static destruction.
    static LoaderInfo* const current = [] {
        auto* info = new LoaderInfo();
        info->retain();
        return info;
    }();
    return current;
}

void LoaderInfo::installCrashHook() {
    hx::CallStack::setCrashHook(&LoaderInfo::reportUncaught);
}

void LoaderInfo::reportUncaught(const std::string& message, const std::vector<hx::StackFrame>& stack) {
    EventDispatcher& errors = *get_current()->uncaughtErrorEvents;
    if (!errors.hasEventListener(UncaughtErrorEvent::UNCAUGHT_ERROR)) {
        std::cerr << "Uncaught error: " << message << '\n';
        return;
    }
    auto event = hx::make<UncaughtErrorEvent>(UncaughtErrorEvent::UNCAUGHT_ERROR, true, true, thrownValue(message));
    event->stack = stack;
    errors.dispatchEvent(event);
}

HX_REGISTER {
    hx::bind<LoaderInfo>("openfl.display.LoaderInfo")
        .extends<EventDispatcher>()
        .var("uncaughtErrorEvents", &LoaderInfo::uncaughtErrorEvents);
}

} // namespace openfl
