/*
 * Exposes signals to scripts through their untyped base class, so one set of bindings serves
 * signals with different parameter types. A script's dispatch goes through dispatchDynamic, which
 * converts the values.
 */
#include "flixel/util/FlxSignal.hpp"

#include "hx/Bind.hpp"

namespace flixel {

HX_REGISTER {
    hx::bind<FlxSignalBase>("flixel.util.FlxTypedSignal")
        .method("add", &FlxSignalBase::add, hx::arg("listener"))
        .method("addOnce", &FlxSignalBase::addOnce, hx::arg("listener"))
        .method("remove", &FlxSignalBase::remove, hx::arg("listener"))
        .method("has", &FlxSignalBase::has, hx::arg("listener"))
        .method("removeAll", &FlxSignalBase::removeAll)
        .method("destroy", &FlxSignalBase::destroy)
        .method(
            "dispatch",
            [](FlxSignalBase& s, const hx::Dynamic& a, const hx::Dynamic& b, const hx::Dynamic& c,
               const hx::Dynamic& d) {
                // Arguments left out arrive as null; a signal with fewer than four parameters
                // reads only the first ones.
                const hx::Dynamic args[] = {a, b, c, d};
                s.dispatchDynamic(args);
            },
            hx::arg("a") = nullptr, hx::arg("b") = nullptr, hx::arg("c") = nullptr, hx::arg("d") = nullptr);
    hx::bind<FlxSignal>("flixel.util.FlxSignal").extends<FlxSignalBase>().constructor<>();
}

} // namespace flixel
