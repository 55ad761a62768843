/*
 * Calls a script value as a function, reporting anything that is not one as "Null Object
 * Reference".
 */
#include "hx/Function.hpp"

#include "hx/Exception.hpp"

namespace hx {

String Function::toString() const { return String("<function>"); }

Dynamic call(const Dynamic& f, Args args) {
    Function* fn = f.asFunction();
    if (!fn) throwNullReference();
    return fn->call(args);
}

} // namespace hx
