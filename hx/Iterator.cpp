/*
 * Registers Iterator for scripts as haxe.iterators.ArrayIterator, with hasNext and next as its
 * methods.
 */
#include "hx/Iterator.hpp"

#include "hx/Bind.hpp"

namespace hx {

HX_REGISTER {
    bind<Iterator>("haxe.iterators.ArrayIterator")
        .method("hasNext", &Iterator::hasNext)
        .method("next", &Iterator::next);
}

} // namespace hx
