/*
 * Turns a record into JSON text and back by walking the value tree twice in mirror image. encode()
 * rebuilds the tree with tagged one-key objects around values JSON would blur, then prints it
 * under a version header; decode() parses, checks the header and unwraps the tags. A tag written
 * by encodeValue() or encodeFloat() needs its matching branch in decodeValue(), or it comes back
 * as an ordinary record.
 */
#include "flixel/util/SaveCodec.hpp"

#include "hx/Array.hpp"
#include "hx/Exception.hpp"
#include "hx/Json.hpp"
#include "hx/Map.hpp"

#include <charconv>
#include <cmath>

namespace flixel {

namespace {

constexpr std::string_view FORMAT_KEY = "kavroSave";
constexpr int FORMAT_VERSION = 1;

hx::Ref<hx::Anon> envelope(std::string_view tag, const hx::Dynamic& inner) {
    auto out = hx::make<hx::Anon>();
    out->set(tag, inner);
    return out;
}

hx::Dynamic encodeFloat(double v) {
    // A whole float such as 3.0 skips this branch, because as a plain number it would read back as
    // an Int.
    if (std::isfinite(v) && v != std::trunc(v)) {
        // A plain number when its 15-digit text reads back exactly.
        std::string text = hx::formatNumber(v);
        double back = 0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        // 0.1 passes as it is; 0.1 + 0.2 prints as 0.3 in 15 digits, reads back as a different
        // double, and so goes on to the envelope as 0.30000000000000004.
        if (back == v) return v;
    }
    std::string text;
    if (std::isnan(v))
        text = "NaN";
    else if (std::isinf(v))
        text = v > 0 ? "Infinity" : "-Infinity";
    else {
        char buf[40];
        text.assign(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
    }
    return envelope("$float", hx::String(std::move(text)));
}

hx::Dynamic encodeValue(const hx::Dynamic& v, int depth);

// Shared by records and both map kinds; keyText turns the key into JSON text. A function loses its
// key here, while an object of an unsupported class keeps its key with a null value.
template <class Map, class KeyText> hx::Ref<hx::Anon> encodeEntries(const Map& map, int depth, KeyText keyText) {
    auto out = hx::make<hx::Anon>();
    map.forEach([&](const auto& key, const hx::Dynamic& value) {
        if (!value.isFunction()) out->set(keyText(key), encodeValue(value, depth + 1));
    });
    return out;
}

hx::Dynamic encodeValue(const hx::Dynamic& v, int depth) {
    // A record that holds itself would recurse without end; the depth count turns that into an
    // exception, and nesting deeper than the limit ends the same way.
    if (depth > hx::Json::maxDepth) hx::throwValue(hx::String("the save data holds itself"));
    switch (v.kind()) {
    case hx::Kind::Float:
        return encodeFloat(v.asFloat());
    case hx::Kind::Function:
        return hx::Dynamic();
    case hx::Kind::Object:
        break;
    default:
        return v;
    }
    auto asIs = [](const std::string& k) -> std::string_view { return k; };
    if (auto* a = v.as<hx::Array>()) {
        auto out = hx::make<hx::Array>();
        out->items.reserve(a->items.size());
        for (const hx::Dynamic& item : a->items)
            out->items.push_back(encodeValue(item, depth + 1));
        return out;
    }
    if (auto* r = v.as<hx::Anon>()) {
        auto out = encodeEntries(r->fields, depth, asIs);
        // Without the wrapper a record {"$float": 5} would be taken for an envelope on loading.
        // The test looks at the encoded fields, not the source's, because dropping a function can
        // leave a lone "$" key behind.
        if (out->fields.size() == 1 && out->fields.keys()[0].starts_with('$')) return envelope("$record", out);
        return out;
    }
    if (auto* m = v.as<hx::StringMap>()) return envelope("$map", encodeEntries(m->table, depth, asIs));
    if (auto* m = v.as<hx::IntMap>())
        return envelope("$intmap", encodeEntries(m->table, depth, [](int32_t k) { return std::to_string(k); }));
    return hx::Dynamic();
}

[[noreturn]] void notASave(std::string_view why) {
    std::string text = "not a save file: ";
    text += why;
    hx::throwValue(hx::String(std::move(text)));
}

double decodeFloat(const hx::Dynamic& v) {
    if (!v.isString()) notASave("a $float without its text");
    std::string_view text = v.asString().view();
    if (text == "NaN") return std::nan("");
    if (text == "Infinity") return INFINITY;
    if (text == "-Infinity") return -INFINITY;
    double out = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be used up, so "1.5x" is refused and not read as 1.5.
    if (error != std::errc() || end != text.data() + text.size()) notASave("a $float that is no number");
    return out;
}

hx::Dynamic decodeValue(const hx::Dynamic& v);

// Decodes the fields but never tests the record's own key for a tag, which is what lets the body
// of a "$record" keep its lone "$" key.
hx::Ref<hx::Anon> decodeRecord(const hx::Anon& r) {
    auto out = hx::make<hx::Anon>();
    r.fields.forEach([&](const std::string& k, const hx::Dynamic& value) { out->set(k, decodeValue(value)); });
    return out;
}

// The result refers into `inner`, which must stay alive while the body is read.
const hx::Anon& envelopeBody(const hx::Dynamic& inner, std::string_view tag) {
    auto* body = inner.as<hx::Anon>();
    if (!body) notASave(std::string(tag) + " without an object");
    return *body;
}

hx::Dynamic decodeValue(const hx::Dynamic& v) {
    if (auto* a = v.as<hx::Array>()) {
        auto out = hx::make<hx::Array>();
        out->items.reserve(a->items.size());
        for (const hx::Dynamic& item : a->items)
            out->items.push_back(decodeValue(item));
        return out;
    }
    auto* r = v.as<hx::Anon>();
    if (!r) return v;
    // Envelopes have exactly one key, so an empty record or one with two keys is plain whatever
    // its keys are called.
    if (r->fields.size() != 1) return decodeRecord(*r);
    const std::string tag = r->fields.keys()[0];
    const hx::Dynamic inner = r->get(tag);
    if (tag == "$float") return decodeFloat(inner);
    if (tag == "$record") return decodeRecord(envelopeBody(inner, tag));
    if (tag == "$map") {
        auto out = hx::make<hx::StringMap>();
        envelopeBody(inner, tag).fields.forEach([&](const std::string& k, const hx::Dynamic& value) {
            out->set(k, decodeValue(value));
        });
        return out;
    }
    if (tag == "$intmap") {
        auto out = hx::make<hx::IntMap>();
        envelopeBody(inner, tag).fields.forEach([&](const std::string& k, const hx::Dynamic& value) {
            int32_t key = 0;
            auto [end, error] = std::from_chars(k.data(), k.data() + k.size(), key);
            // A key outside the 32-bit range, such as 2147483648, fails here too.
            if (error != std::errc() || end != k.data() + k.size()) notASave("an $intmap key that is no Int");
            out->set(key, decodeValue(value));
        });
        return out;
    }
    // A single key that is no known tag, "$" or not, is an ordinary record.
    return decodeRecord(*r);
}

} // namespace

std::string SaveCodec::encode(const hx::Ref<hx::Anon>& data) {
    auto file = hx::make<hx::Anon>();
    file->set(FORMAT_KEY, FORMAT_VERSION);
    // The top record goes through encodeEntries() directly and gets no "$record" wrapper; decode()
    // matches this by calling decodeRecord() on it. A null record is saved as an empty one.
    file->set("data", data ? encodeEntries(data->fields, 0, [](const std::string& k) -> std::string_view { return k; })
                           : hx::make<hx::Anon>());
    return hx::Json::stringify(file);
}

hx::Ref<hx::Anon> SaveCodec::decode(std::string_view text) {
    // `file` owns the parsed tree that the plain pointers below look into.
    const hx::Dynamic file = hx::Json::parse(text);
    auto* top = file.as<hx::Anon>();
    if (!top || !top->has(FORMAT_KEY)) notASave("no save header");
    if (!(top->get(FORMAT_KEY) == hx::Dynamic(FORMAT_VERSION))) notASave("an unknown save version");
    auto* data = top->get("data").as<hx::Anon>();
    if (!data) notASave("no data record");
    return decodeRecord(*data);
}

} // namespace flixel
