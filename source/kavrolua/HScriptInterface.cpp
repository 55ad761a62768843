#include "kavrolua/HScriptInterface.hpp"

namespace kavrolua {

std::function<hx::Ref<HScriptInterface>(const hx::String&)> HScriptInterface::create;
std::function<bool(const hx::String&)> HScriptInterface::isLive;

} // namespace kavrolua
