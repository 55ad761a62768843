#include "hx/Map.hpp"

namespace hx {

namespace {
template <class M, class KeyText> String mapText(const M& m, KeyText keyText) {
    std::string out = "{";
    bool first = true;
    m.forEach([&](const auto& k, const Dynamic& v) {
        if (!first) out += ", ";
        first = false;
        out += keyText(k) + " => " + v.toString().str();
    });
    return String(out + "}");
}
template <class M> Ref<M> copyOf(const M& m) {
    auto out = make<M>();
    out->table = m.table;
    return out;
}
} // namespace

Ref<StringMap> StringMap::copy() const { return copyOf(*this); }
Ref<IntMap> IntMap::copy() const { return copyOf(*this); }
Ref<ObjectMap> ObjectMap::copy() const { return copyOf(*this); }

String StringMap::toString() const {
    return mapText(*this, [](const std::string& k) { return k; });
}
String IntMap::toString() const {
    return mapText(*this, [](int32_t k) { return std::to_string(k); });
}
String ObjectMap::toString() const {
    return mapText(*this, [](const Ref<Object>& k) { return Dynamic(k).toString().str(); });
}

} // namespace hx
