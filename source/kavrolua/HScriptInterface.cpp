#include "kavrolua/HScriptInterface.hpp"

namespace kavrolua {

std::function<hx::Ref<HScriptInterface>(const hx::String&)> HScriptInterface::create;

} // namespace kavrolua
