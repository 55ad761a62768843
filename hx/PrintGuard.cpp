#include "hx/PrintGuard.hpp"

#include <algorithm>

namespace hx {

namespace {
// The containers being printed on this thread, outermost first. A plain array: it needs no
// memory of its own and lasts while anything may print, at exit too.
struct Printing {
    const Object* open[PrintGuard::maxDepth];
    size_t depth;
};
thread_local Printing printing{};
} // namespace

PrintGuard::PrintGuard(const Object& o) noexcept {
    Printing& p = printing;
    if (p.depth >= maxDepth || std::find(p.open, p.open + p.depth, &o) != p.open + p.depth) return;
    p.open[p.depth++] = &o;
    open_ = true;
}

PrintGuard::~PrintGuard() noexcept {
    if (open_) --printing.depth;
}

} // namespace hx
