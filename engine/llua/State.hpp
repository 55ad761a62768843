#pragma once
// One Lua state with every standard library open, and the protected steps a script host
// runs on it. Calls nest; a close asked for while a call runs waits until the outermost
// call has returned, because closing under live Lua frames would crash.
#include "hx/Function.hpp"
#include "llua/Outcome.hpp"

#include <exception>
#include <string>
#include <string_view>

struct lua_State;

namespace llua {

class State : public hx::Object {
public:
    // A new state with base, package, table, io, os, string, math, debug, bit and jit open
    // and ffi ready for require; package.cpath is empty.
    static hx::Ref<State> open();
    // The handle that owns L (or the state a coroutine L runs in); null for a foreign state.
    static State* of(lua_State* L);

    ~State() override;

    // Null once closed.
    lua_State* raw() const { return L_; }
    // The script host this state belongs to, for whoever is handed only the raw state.
    hx::Weak<hx::Object> host;
    // False once closed or once a close is waiting for the running call to return.
    bool isOpen() const { return L_ && !closing_; }
    void close();

    // Loads a chunk and runs it with no arguments; its results are dropped.
    Outcome doFile(const std::string& path);
    // The chunk name defaults to the source itself, as for luaL_loadstring.
    Outcome doString(std::string_view source, const std::string& chunkName = {});
    // Calls the global `name` with `args` and keeps one result. A nil global gives Missing,
    // any other value that is not a function NotCallable.
    Outcome call(const std::string& name, hx::Args args);
    // The same for a function held in the registry.
    Outcome callRef(int ref, hx::Args args);

    // Pops the error value a failed step left on top and reads it as that step's Outcome.
    Outcome popError(int status);

    // Lua's type code of the global, 0 (nil) once closed.
    int globalType(const std::string& name);
    hx::Dynamic getGlobal(const std::string& name);
    // A number (also a string that reads as one), else a string, else a boolean, else null.
    hx::Dynamic getGlobalScalar(const std::string& name);
    void setGlobal(const std::string& name, const hx::Dynamic& value);

    // Parks a C++ exception thrown under a Lua frame of L, to rethrow once the protected
    // call it happened in has returned; pushes the error value that marks it. False when
    // L has no handle.
    static bool carry(lua_State* L, std::exception_ptr error);

private:
    class Scope;
    explicit State(lua_State* L);
    Outcome protectedCall(int nargs, int nresults);
    Outcome callPushed(hx::Args args);
    Outcome failure(int status);
    static Outcome failureWithoutValue(int status);

    lua_State* L_;
    int depth_ = 0;
    bool closing_ = false;
    std::exception_ptr carried_;
};

} // namespace llua
