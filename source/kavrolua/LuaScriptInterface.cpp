#include "kavrolua/LuaScriptInterface.hpp"

#include "hx/Bind.hpp"
#include "kavrolua/VandroLua.hpp"

namespace kavrolua {

std::function<hx::Ref<LuaScriptInterface>(const hx::String&)> LuaScriptInterface::create;
std::function<void()> LuaScriptInterface::clearCustomFunctions;

// Here, after the two above are made: installed from the host's own file, a later start-up of
// this one would empty them again.
HX_REGISTER {
    LuaScriptInterface::create = [](const hx::String& path) -> hx::Ref<LuaScriptInterface> { return hx::make<VandroLua>(path); };
    LuaScriptInterface::clearCustomFunctions = [] { VandroLua::customFunctions->clear(); };
}

} // namespace kavrolua
