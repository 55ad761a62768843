#include "kavrolua/HScriptInterface.hpp"

#include "hx/Bind.hpp"
#include "kavrolua/HScript.hpp"

namespace kavrolua {

std::function<hx::Ref<HScriptInterface>(const hx::String&)> HScriptInterface::create;
std::function<bool(const hx::String&)> HScriptInterface::isLive;

// Here, after the two above are made: the host's own file could run its registration first.
HX_REGISTER {
    HScript::install();
}

} // namespace kavrolua
