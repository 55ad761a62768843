#include "hx/PrintGuard.hpp"

#include <algorithm>
#include <vector>

namespace hx {

namespace {
// The containers being printed on this thread, outermost first.
thread_local std::vector<const Object*> printing;
} // namespace

PrintGuard::PrintGuard(const Object& o) {
    if (printing.size() >= maxDepth || std::find(printing.begin(), printing.end(), &o) != printing.end()) return;
    printing.push_back(&o);
    open_ = true;
}

PrintGuard::~PrintGuard() {
    if (open_) printing.pop_back();
}

} // namespace hx
