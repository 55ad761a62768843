#include "hscript/Expr.hpp"

namespace hscript {

// A long chain (a + b + c ...) would take one native frame per link to unwind: the children are
// taken apart with a list instead, so no tree is too deep to free.
Expr::~Expr() {
    std::vector<ExprPtr> rest;
    auto detach = [&rest](Expr& e) { forEachChild(e, [&rest](ExprPtr& child) { rest.push_back(std::move(child)); }); };
    detach(*this);
    while (!rest.empty()) {
        ExprPtr e = std::move(rest.back());
        rest.pop_back();
        detach(*e);
    }
}

} // namespace hscript
