/*
 * Runs Lua code under protection and turns what happens into an Outcome. doFile and doString load
 * a chunk, call and callRef push a function, and all four end in protectedCall, which puts the
 * stack back to its height before the function was pushed. Each opens a Scope first, so the handle
 * and its lua_State outlive the call even if the script drops or closes them. A C++ exception
 * parked by carry waits in carried_ until protectedCall rethrows it on the C++ side.
 */
#include "llua/State.hpp"

#include "hx/Exception.hpp"
#include "llua/Convert.hpp"

#include <luajit-2.1/lua.hpp>

namespace llua {

namespace {
// Registry slot holding the handle of a state, and the error value that stands for a
// parked C++ exception. Only their addresses matter.
char handleKey;
char carriedKey;
} // namespace

// Keeps the handle alive and counts the call, so a close asked for inside it waits.
class State::Scope {
public:
    // Holding a counted reference means the destructor of State cannot run while a call is in
    // progress.
    explicit Scope(State& s) : self_(&s) { ++s.depth_; }
    ~Scope() {
        // The outermost Scope carries out a postponed close. The depth is already 0 here, so
        // close() goes through instead of postponing again, and self_ is released only after this
        // body.
        if (--self_->depth_ == 0 && self_->closing_) self_->close();
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    hx::Ref<State> self_;
};

// Files the handle in the registry under the address of a static, which no string or number key
// can collide with. The entry is a bare pointer, so it does not keep the handle alive.
State::State(lua_State* L) : L_(L) {
    lua_pushlightuserdata(L_, &handleKey);
    lua_pushlightuserdata(L_, this);
    lua_rawset(L_, LUA_REGISTRYINDEX);
}

State::~State() {
    if (L_) lua_close(L_);
}

hx::Ref<State> State::open() {
    lua_State* L = luaL_newstate();
    if (!L) hx::throwValue(hx::Dynamic("Memory Allocation Error"));
    luaL_openlibs(L);
    // Scripts keep every library, but require finds no native module of the system.
    lua_getglobal(L, "package");
    lua_pushliteral(L, "");
    lua_setfield(L, -2, "cpath");
    lua_pop(L, 1);
    return hx::Ref<State>(new State(L));
}

// Coroutines share the registry of their main state, so a lookup from one finds the same handle.
// An absent slot reads as nil, for which lua_touserdata gives null.
State* State::of(lua_State* L) {
    lua_pushlightuserdata(L, &handleKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    auto* s = static_cast<State*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return s;
}

void State::close() {
    if (!L_) return;
    if (depth_ > 0) {
        closing_ = true;
        return;
    }
    lua_close(L_);
    L_ = nullptr;
    closing_ = false;
}

bool State::carry(lua_State* L, std::exception_ptr error) {
    State* s = of(L);
    if (!s) return false;
    // Replaces any exception parked earlier. The caller still has to raise the pushed marker as a
    // Lua error; this only prepares it.
    s->carried_ = std::move(error);
    lua_pushlightuserdata(L, &carriedKey);
    return true;
}

Outcome State::protectedCall(int nargs, int nresults) {
    // The height below the function and its arguments: with 2 arguments on an otherwise empty
    // stack the top is 3 and base is 0. Setting the top back to it drops any number of results, or
    // the error value.
    int base = lua_gettop(L_) - nargs - 1;
    int status = lua_pcall(L_, nargs, nresults, 0);
    if (status == 0) {
        carried_ = nullptr; // one that Lua code caught with its own pcall
        Outcome out;
        if (nresults == 1) out.value = Convert::fromLua(L_, -1);
        lua_settop(L_, base);
        return out;
    }
    // Taken out before the test, so an exception left over from an error Lua caught itself cannot
    // resurface in a later call.
    std::exception_ptr carried = std::exchange(carried_, nullptr);
    // Both conditions count: a script may catch the parked exception and then fail with an error
    // of its own, which must be reported as that error.
    if (carried && lua_touserdata(L_, -1) == &carriedKey) {
        // The stack is restored before the throw, since nothing after it in this method runs.
        lua_settop(L_, base);
        std::rethrow_exception(carried);
    }
    Outcome out = failure(status);
    lua_settop(L_, base);
    return out;
}

Outcome State::failureWithoutValue(int status) {
    Outcome out;
    out.kind = Outcome::Kind::Failed;
    out.status = status;
    return out;
}

// Reads the error value a failed load or call left on top (the caller pops it).
Outcome State::failure(int status) {
    Outcome out;
    out.kind = Outcome::Kind::Failed;
    out.status = status;
    int t = lua_type(L_, -1);
    if (t == LUA_TSTRING || t == LUA_TNUMBER) {
        size_t n = 0;
        const char* s = lua_tolstring(L_, -1, &n);
        out.textual = true;
        // Copied with its length, as Lua strings may contain zero bytes, and before the pop, after
        // which Lua may free the string.
        out.text.assign(s, n);
    }
    return out;
}

Outcome State::popError(int status) {
    if (!L_ || lua_gettop(L_) == 0) return failureWithoutValue(status);
    Outcome out = failure(status);
    lua_pop(L_, 1);
    return out;
}

Outcome State::doFile(const std::string& path) {
    if (!L_) return {.kind = Outcome::Kind::Missing};
    Scope scope(*this);
    if (int status = luaL_loadfile(L_, path.c_str())) {
        // A failed load leaves just its message on the stack and never reaches protectedCall, so
        // it is popped here.
        Outcome out = failure(status);
        lua_pop(L_, 1);
        return out;
    }
    return protectedCall(0, LUA_MULTRET);
}

Outcome State::doString(std::string_view source, const std::string& chunkName) {
    if (!L_) return {.kind = Outcome::Kind::Missing};
    Scope scope(*this);
    std::string name = chunkName.empty() ? std::string(source) : chunkName;
    if (int status = luaL_loadbuffer(L_, source.data(), source.size(), name.c_str())) {
        Outcome out = failure(status);
        lua_pop(L_, 1);
        return out;
    }
    return protectedCall(0, LUA_MULTRET);
}

// The value to call is on top.
Outcome State::callPushed(hx::Args args) {
    // The type is tested before any argument is pushed, so a refusal has a single value to pop. A
    // table with a __call metamethod is refused too.
    int type = lua_type(L_, -1);
    if (type != LUA_TFUNCTION) {
        lua_pop(L_, 1);
        Outcome out;
        out.kind = type == LUA_TNIL ? Outcome::Kind::Missing : Outcome::Kind::NotCallable;
        out.type = type;
        return out;
    }
    // Lua guarantees only a limited number of free slots, and pushing past them corrupts the
    // stack. Room is made for the arguments and one slot more.
    if (!lua_checkstack(L_, static_cast<int>(args.size()) + 1)) {
        lua_pop(L_, 1);
        return {.kind = Outcome::Kind::Failed, .status = LUA_ERRMEM};
    }
    for (const hx::Dynamic& a : args)
        Convert::toLua(L_, a);
    return protectedCall(static_cast<int>(args.size()), 1);
}

Outcome State::call(const std::string& name, hx::Args args) {
    if (!L_) return {.kind = Outcome::Kind::Missing};
    Scope scope(*this);
    lua_getglobal(L_, name.c_str());
    return callPushed(args);
}

Outcome State::callRef(int ref, hx::Args args) {
    if (!L_) return {.kind = Outcome::Kind::Missing};
    Scope scope(*this);
    lua_rawgeti(L_, LUA_REGISTRYINDEX, ref);
    return callPushed(args);
}

int State::globalType(const std::string& name) {
    if (!L_) return LUA_TNIL;
    lua_getglobal(L_, name.c_str());
    int type = lua_type(L_, -1);
    lua_pop(L_, 1);
    return type;
}

hx::Dynamic State::getGlobal(const std::string& name) {
    if (!L_) return {};
    lua_getglobal(L_, name.c_str());
    hx::Dynamic v = Convert::fromLua(L_, -1);
    lua_pop(L_, 1);
    return v;
}

hx::Dynamic State::getGlobalScalar(const std::string& name) {
    if (!L_) return {};
    lua_getglobal(L_, name.c_str());
    hx::Dynamic v;
    // lua_isnumber also accepts numeric strings, so "12" comes back as 12.0 while "12px" falls
    // through to the string branch.
    if (lua_isnumber(L_, -1))
        v = static_cast<double>(lua_tonumber(L_, -1));
    else if (lua_type(L_, -1) == LUA_TSTRING || lua_type(L_, -1) == LUA_TBOOLEAN)
        v = Convert::fromLua(L_, -1);
    lua_pop(L_, 1);
    return v;
}

void State::setGlobal(const std::string& name, const hx::Dynamic& value) {
    if (!L_) return;
    Convert::toLua(L_, value);
    lua_setglobal(L_, name.c_str());
}

} // namespace llua
