/*
 * Implements the anonymous record over one ordered table; by-name access from the Object interface
 * ends in the same get, set and has as direct C++ use.
 */
#include "hx/Anon.hpp"

#include "hx/PrintGuard.hpp"

namespace hx {

Anon::Anon(std::initializer_list<std::pair<std::string, Dynamic>> init) {
    for (const auto& [k, v] : init) fields.set(k, v);
}

// An absent field reads as null, just like one holding null; has() tells them apart.
Dynamic Anon::get(std::string_view name) const {
    const Dynamic* v = fields.find(name);
    return v ? *v : Dynamic();
}

// An existing field is assigned in place and keeps its position; a new one is added.
void Anon::set(std::string_view name, const Dynamic& value) {
    if (Dynamic* v = fields.find(name)) *v = value;
    else fields.set(std::string(name), value);
}

Dynamic Anon::getField(std::string_view name, bool) { return get(name); }
void Anon::setField(std::string_view name, const Dynamic& value, bool) { set(name, value); }
bool Anon::hasField(std::string_view name) const { return has(name); }
void Anon::fieldNames(std::vector<std::string>& out) const {
    fields.forEach([&](const std::string& k, const Dynamic&) { out.push_back(k); });
}

// Two fields print as "{ a : 1, b : 2 }", none as "{}".
String Anon::toString() const {
    return printNested(*this, [&] {
        std::string out = "{";
        bool first = true;
        fields.forEach([&](const std::string& k, const Dynamic& v) {
            out += first ? " " : ", ";
            first = false;
            out += k + " : " + v.toString().str();
        });
        return String(out + (first ? "}" : " }"));
    });
}

} // namespace hx
