#include "kavrolua/LuaScriptInterface.hpp"

namespace kavrolua {

std::function<hx::Ref<LuaScriptInterface>(const hx::String&)> LuaScriptInterface::create;
std::function<void()> LuaScriptInterface::clearCustomFunctions;

} // namespace kavrolua
