#include "kavrolua/CallbackHandler.hpp"

#include "hx/Bind.hpp"
#include "hx/Function.hpp"
#include "kavrolua/VandroLua.hpp"
#include "llua/Convert.hpp"
#include "llua/Lua_helper.hpp"

namespace kavrolua {

namespace {

// The state whose Lua code is calling in; its script is looked up only when asked for.
lua_State* calling = nullptr;

// Restores the outer caller when a nested call returns or throws.
class CallerScope {
public:
    explicit CallerScope(lua_State* L) : previous_(calling) { calling = L; }
    ~CallerScope() { calling = previous_; }
    CallerScope(const CallerScope&) = delete;
    CallerScope& operator=(const CallerScope&) = delete;

private:
    lua_State* previous_;
};

VandroLua* ownerOf(lua_State* L) {
    llua::State* state = llua::State::of(L);
    return state ? dynamic_cast<VandroLua*>(state->host.get()) : nullptr;
}

// The calling script's own functions.
hx::Dynamic localFunction(lua_State* L, const std::string& name) {
    VandroLua* script = ownerOf(L);
    return script ? script->callbacks->get(name) : hx::Dynamic();
}

} // namespace

VandroLua* CallbackHandler::caller() {
    return calling ? ownerOf(calling) : nullptr;
}

int CallbackHandler::call(lua_State* L, const std::string& name) {
    const hx::Dynamic* global = llua::Lua_helper::findCallback(name);
    hx::Dynamic fn = global ? *global : hx::Dynamic();
    if (!fn.isFunction()) fn = localFunction(L, name);
    if (!fn.isFunction()) return 0;
    CallerScope scope(L);
    const llua::Convert::Arguments args(L);
    const hx::Dynamic result = hx::call(fn, args);
    if (result.isNull()) return 0;
    llua::Convert::toLua(L, result);
    return 1;
}

HX_REGISTER {
    hx::bind<CallbackHandler>("kavrolua.CallbackHandler");
}

} // namespace kavrolua
