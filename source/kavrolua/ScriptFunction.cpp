/*
 * Turns a script argument into a list: a list is passed on, a record without fields gives a new
 * empty list, other values give null.
 */
#include "kavrolua/ScriptFunction.hpp"

#include "hx/Anon.hpp"

namespace kavrolua {

hx::Ref<hx::Array> listArgument(const hx::Dynamic& value) {
    if (auto* list = value.as<hx::Array>()) return hx::Ref<hx::Array>(list);
    if (auto* record = value.as<hx::Anon>(); record && record->fields.size() == 0) return hx::make<hx::Array>();
    return nullptr;
}

} // namespace kavrolua
