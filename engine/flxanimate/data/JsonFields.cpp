#include "flxanimate/data/JsonFields.hpp"

#include "hx/Anon.hpp"

#include <charconv>
#include <string>

namespace flxanimate {

hx::Dynamic field(const hx::Dynamic& record, std::string_view name) {
    auto* anon = record.as<hx::Anon>();
    return anon ? anon->get(name) : hx::Dynamic();
}

hx::Dynamic field(const hx::Dynamic& record, std::string_view shortKey, std::string_view longKey) {
    auto* anon = record.as<hx::Anon>();
    if (!anon) return {};
    return anon->has(shortKey) ? anon->get(shortKey) : anon->get(longKey);
}

double number(const hx::Dynamic& value, double fallback) {
    if (value.isNumber()) return value.asFloat();
    if (value.isBool()) return value.asBool() ? 1 : 0;
    if (value.isString()) {
        const std::string_view s = value.asString().view();
        double out = 0;
        auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), out);
        if (err == std::errc() && end != s.data()) return out;
    }
    return fallback;
}

std::string text(const hx::Dynamic& value) {
    return value.isString() ? std::string(value.asString().view()) : std::string();
}

} // namespace flxanimate
