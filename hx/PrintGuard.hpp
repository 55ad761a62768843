#pragma once
// Containers print their items through here, so a value that holds itself, or one nested
// deeper than any trace line could show, prints "..." at that point instead of running the
// native stack out.
#include "hx/String.hpp"

namespace hx {

class Object;

class PrintGuard {
public:
    // Containers printed inside one another, at most, before "..." stands for the rest.
    static constexpr size_t maxDepth = 64;

    explicit PrintGuard(const Object& o) noexcept;
    ~PrintGuard() noexcept;
    PrintGuard(const PrintGuard&) = delete;
    PrintGuard& operator=(const PrintGuard&) = delete;

    // False when `o` is being printed further out already or the nesting is too deep.
    explicit operator bool() const noexcept { return open_; }

private:
    bool open_ = false;
};

// The text `print()` gives for container `o`, or "..." where PrintGuard says no.
template <class Print> String printNested(const Object& o, Print&& print) {
    PrintGuard guard(o);
    return guard ? print() : String("...");
}

} // namespace hx
