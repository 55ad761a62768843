/*
 * Wraps an OrderedTable as a script object: MapOf holds the operations shared by all key types,
 * and the subclasses fix the key and add copy and text.
 */
#pragma once
// The script maps (string, int and object keys), all walking in insertion order.
#include "hx/Array.hpp"
#include "hx/OrderedTable.hpp"

namespace hx {

template <class K> class MapOf : public Object {
public:
    // A missing key gives an empty Dynamic and adds no entry; exists tells it apart from a stored
    // one.
    Dynamic get(const K& key) const {
        const Dynamic* v = table.find(key);
        return v ? *v : Dynamic();
    }
    // An existing key keeps its place in the walk; one removed and set again goes to the end.
    void set(const K& key, const Dynamic& value) { table.set(key, value); }
    bool exists(const K& key) const { return table.contains(key); }
    bool remove(const K& key) { return table.remove(key); }
    void clear() { table.clear(); }
    int count() const { return static_cast<int>(table.size()); }
    // A snapshot, so entries may be removed during the walk.
    std::vector<K> keys() const { return table.keys(); }
    std::vector<Dynamic> values() const {
        std::vector<Dynamic> out;
        table.forEach([&](const K&, const Dynamic& v) { out.push_back(v); });
        return out;
    }
    // f must not set or remove entries: either can move the table's storage during the walk.
    template <class F> void forEach(F&& f) const { table.forEach(std::forward<F>(f)); }

    OrderedTable<K> table;
};

class StringMap : public MapOf<std::string> {
    HX_CLASS(StringMap, MapOf<std::string>)

    Ref<StringMap> copy() const;
    String toString() const override;
};

class IntMap : public MapOf<int32_t> {
    HX_CLASS(IntMap, MapOf<int32_t>)

    Ref<IntMap> copy() const;
    String toString() const override;
};

// Keys match by identity, so two objects with equal contents are two keys.
class ObjectMap : public MapOf<Ref<Object>> {
    HX_CLASS(ObjectMap, MapOf<Ref<Object>>)

    Ref<ObjectMap> copy() const;
    String toString() const override;
};

} // namespace hx

