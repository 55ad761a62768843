#include "kavrolua/CallbackHandler.hpp"

#include "hx/Bind.hpp"
#include "hx/Function.hpp"
#include "llua/Convert.hpp"
#include "llua/Lua_helper.hpp"

namespace kavrolua {

int CallbackHandler::call(lua_State* L, const std::string& name) {
    // Only the global map for now: functions local to one script join when the Lua host does.
    const hx::Dynamic fn = llua::Lua_helper::callbacks()->get(name);
    if (!fn.isFunction()) return 0;
    const std::vector<hx::Dynamic> args = llua::Convert::arguments(L);
    const hx::Dynamic result = hx::call(fn, hx::Args(args.data(), args.size()));
    llua::Convert::toLua(L, result);
    return 1;
}

HX_REGISTER {
    hx::bind<CallbackHandler>("kavrolua.CallbackHandler");
}

} // namespace kavrolua
