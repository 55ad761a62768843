#pragma once
// A Lua function held from C++: a reference in its state's registry, released with the
// last C++ reference. Once its state is closed it does nothing and gives null.
#include "hx/Function.hpp"
#include "llua/State.hpp"

namespace llua {

class LuaFunction : public hx::Function {
public:
    LuaFunction(State& state, int ref) : state_(&state), ref_(ref) {}
    ~LuaFunction() override;

    // A failure inside the function throws its message (or status text) as a script error.
    hx::Dynamic call(hx::Args args) override;
    bool equals(const hx::Function& other) const override;
    // Pushes the function onto L, or nil when L is not a thread of its state.
    void push(lua_State* L) const;

private:
    hx::Weak<State> state_;
    int ref_;
};

} // namespace llua
