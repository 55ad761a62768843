#pragma once
// An anonymous record: open fields in insertion order; an absent field is told apart from null.
#include "hx/OrderedTable.hpp"

namespace hx {

class Anon : public Object {
public:
    Anon() = default;
    Anon(std::initializer_list<std::pair<std::string, Dynamic>> fields);

    Dynamic get(std::string_view name) const;
    void set(std::string_view name, const Dynamic& value);
    bool has(std::string_view name) const { return fields.contains(name); }
    bool remove(std::string_view name) { return fields.remove(name); }

    Dynamic getField(std::string_view name, bool useAccessor) override;
    void setField(std::string_view name, const Dynamic& value, bool useAccessor) override;
    bool hasField(std::string_view name) const override;
    void fieldNames(std::vector<std::string>& out) const override;
    String toString() const override;

    OrderedTable<std::string> fields;
};

} // namespace hx
