#pragma once
// A callable script value: a native function, a bound method, an interpreted closure
// or a Lua function reference.
#include "hx/Dynamic.hpp"

#include <functional>
#include <span>

namespace hx {

using Args = std::span<const Dynamic>;

class Function : public Object {
public:
    Function() { function_ = true; }
    virtual Dynamic call(Args args) = 0;
    // Two values of one function compare equal: a bound method equals another binding
    // of the same method to the same object.
    virtual bool equals(const Function& other) const { return this == &other; }
    String toString() const override;

    template <class... A> Dynamic operator()(A&&... args) {
        Dynamic list[] = {Dynamic(std::forward<A>(args))..., Dynamic()};
        return call(Args(list, sizeof...(A)));
    }
};

class NativeFunction : public Function {
public:
    using Body = std::function<Dynamic(Args)>;
    explicit NativeFunction(Body body) : body_(std::move(body)) {}
    Dynamic call(Args args) override { return body_(args); }

private:
    Body body_;
};

inline Ref<Function> function(NativeFunction::Body body) { return make<NativeFunction>(std::move(body)); }

// Marks the native call of a script host (a Lua callback, say) whose script waits for the
// result on this thread and sees its errors, so a script function called inside it lets an
// error through instead of reporting it as an engine callback's.
class ScriptCaller {
public:
    ScriptCaller() { ++count(); }
    ~ScriptCaller() { --count(); }
    ScriptCaller(const ScriptCaller&) = delete;
    ScriptCaller& operator=(const ScriptCaller&) = delete;
    static bool active() { return count() > 0; }

private:
    static int& count() {
        thread_local int n = 0;
        return n;
    }
};

// Calls `f` when it is a function; a null or non-function value throws the runtime's error.
Dynamic call(const Dynamic& f, Args args);

} // namespace hx
