/*
 * Gives the three maps their copies, their text form and the members scripts call. The work sits
 * in templates over the map type, so each map supplies just its own key-to-text function. Entries
 * are read in the table's order throughout.
 */
#include "hx/Map.hpp"

#include "hx/PrintGuard.hpp"

namespace hx {

namespace {
// Builds text such as {a => 1, b => 2}, with string keys unquoted; an empty map gives {}. A map
// held as a value comes back through here by way of v.toString().
template <class M, class KeyText> String mapText(const M& m, KeyText keyText) {
    return printNested(m, [&] {
        std::string out = "{";
        bool first = true;
        m.forEach([&](const auto& k, const Dynamic& v) {
            if (!first) out += ", ";
            first = false;
            out += keyText(k) + " => " + v.toString().str();
        });
        return String(out + "}");
    });
}
// Object cannot be copied, so a new map is made and given a copy of the table. Object keys are
// shared with the source, not cloned.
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

// ---- binding: scripts reach the maps' members by name (LuaUtils.isMap looks for
// "exists" and "keyValueIterator")

#include "hx/Anon.hpp"
#include "hx/Bind.hpp"
#include "hx/Iterator.hpp"

namespace hx {

namespace {
// The maps do not derive from it in C++; implements<IMap>() in bindMap makes the link.
struct IMap {}; // the interface all three maps implement, for Std.isOfType

template <class M> void bindMap(const char* name) {
    bind<M>(name)
        .template implements<IMap>()
        .method("get", &M::get, arg("key"))
        .method("set", &M::set, arg("key"), arg("value"))
        .method("exists", &M::exists, arg("key"))
        .method("remove", &M::remove, arg("key"))
        .method("clear", &M::clear)
        .method("copy", &M::copy)
        .method("toString", &M::toString)
        .method("keys",
                [](const M& m) {
                    // Collected up front, so a script may change the map while it walks the keys;
                    // it will not meet keys added meanwhile.
                    std::vector<Dynamic> out;
                    m.forEach([&](const auto& k, const Dynamic&) { out.push_back(toDynamic(k)); });
                    return make<Iterator>(std::move(out));
                })
        .method("iterator", [](const M& m) { return make<Iterator>(m.values()); })
        .method("keyValueIterator", [](const M& m) {
            // Each pair is a fresh object: assigning its value field leaves the map's entry as it
            // was.
            std::vector<Dynamic> out;
            m.forEach([&](const auto& k, const Dynamic& v) {
                out.push_back(Dynamic(make<Anon>(std::initializer_list<std::pair<std::string, Dynamic>>{
                    {"key", toDynamic(k)}, {"value", v}})));
            });
            return make<Iterator>(std::move(out));
        });
}
} // namespace

HX_REGISTER {
    bind<IMap>("haxe.IMap");
    bindMap<StringMap>("haxe.ds.StringMap");
    bindMap<IntMap>("haxe.ds.IntMap");
    bindMap<ObjectMap>("haxe.ds.ObjectMap");
}

} // namespace hx
