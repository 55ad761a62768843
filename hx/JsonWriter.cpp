/*
 * Turns a Dynamic value into JSON text by walking it recursively and appending to one string. The
 * convenience entry points fill a Style and hand it to the main stringify, which runs a Writer
 * once: top, then take. A value passes through the replacer before it is written, and what comes
 * back is what gets walked. Depth is 0 at the root and grows by one per array or object; it sets
 * the indent and bounds the recursion.
 */
#include "hx/Anon.hpp"
#include "hx/Array.hpp"
#include "hx/Exception.hpp"
#include "hx/Json.hpp"
#include "hx/Map.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace hx::Json {

namespace {

// Walks the members of any object as (key text, value), in the order the object keeps.
template <class F> void forEachMember(Object* o, F&& f) {
    if (auto* r = dynamic_cast<Anon*>(o)) {
        r->fields.forEach(f);
    } else if (auto* m = dynamic_cast<StringMap*>(o)) {
        m->table.forEach(f);
    } else if (auto* m = dynamic_cast<IntMap*>(o)) {
        // JSON keys are text, so 7 becomes "7". That string is a temporary: a callback that keeps
        // the key must copy it.
        m->table.forEach([&](int32_t k, const Dynamic& v) { f(std::to_string(k), v); });
    } else {
        // Other objects are read through the by-name hooks, with false so that no property getter
        // runs.
        std::vector<std::string> names;
        o->fieldNames(names);
        for (const std::string& name : names) f(name, o->getField(name, false));
    }
}

class Writer {
public:
    explicit Writer(const Style& style) : style_(style) {}

    void top(const Dynamic& v) { write(replaced(Dynamic(""), v), 0); }
    std::string take() { return std::move(out_); }

private:
    void write(const Dynamic& v, int depth) {
        switch (v.kind()) {
        case Kind::Null:
        case Kind::Function: out_ += "null"; break;
        case Kind::Bool: out_ += v.asBool() ? "true" : "false"; break;
        case Kind::Int: {
            // Room for the longest Int, -2147483648, at 11 characters; to_chars adds no
            // terminator.
            char buf[12];
            out_.append(buf, std::to_chars(buf, buf + sizeof buf, v.asInt()).ptr);
            break;
        }
        case Kind::Float:
            if (std::isfinite(v.asFloat())) out_ += formatNumber(v.asFloat());
            else out_ += "null";
            break;
        case Kind::String: writeString(v.asString().view()); break;
        case Kind::Object:
            // Also stops a value that contains itself, which would otherwise recurse until the
            // stack ran out. A plain value at maxDepth is still written.
            if (depth >= maxDepth)
                throw Exception(Dynamic("JSON: value nested deeper than " + std::to_string(maxDepth) + " levels"));
            if (auto* list = v.as<Array>()) writeArray(*list, depth);
            else writeObject(v.asObject(), depth);
            break;
        }
    }

    void writeArray(const Array& list, int depth) {
        out_ += '[';
        bool empty = true;
        for (size_t i = 0; i < list.items.size(); ++i) {
            nextItem(empty, depth);
            // A function element becomes null here instead of being dropped, so later elements
            // keep their positions.
            write(replaced(Dynamic(i), list.items[i]), depth + 1);
        }
        close(']', empty, depth);
    }

    void writeObject(Object* o, int depth) {
        out_ += '{';
        bool empty = true;
        // A function is left out before nextItem runs, so a skipped member adds no comma and an
        // object holding only functions prints as {}.
        auto member = [&](std::string_view key, const Dynamic& value) {
            Dynamic v = replaced(Dynamic(key), value);
            if (v.isFunction()) return;
            nextItem(empty, depth);
            writeString(key);
            out_ += style_.space.empty() ? ":" : ": ";
            write(v, depth + 1);
        };
        // Only the root object is reordered. With firstKeys b, a and members a, c, b the output
        // order is b, a, c; a listed key the object lacks is passed over.
        if (depth == 0 && !style_.firstKeys.empty()) {
            std::vector<std::pair<std::string, Dynamic>> all;
            forEachMember(o, [&](std::string_view k, const Dynamic& v) { all.emplace_back(k, v); });
            const auto& first = style_.firstKeys;
            for (std::string_view k : first)
                for (const auto& [name, v] : all)
                    if (name == k) member(name, v);
            for (const auto& [name, v] : all)
                if (std::find(first.begin(), first.end(), name) == first.end()) member(name, v);
        } else {
            forEachMember(o, member);
        }
        close('}', empty, depth);
    }

    Dynamic replaced(const Dynamic& key, const Dynamic& value) {
        if (style_.replacer.isNull()) return value;
        Dynamic args[] = {key, value};
        return call(style_.replacer, Args(args, 2));
    }

    // Indented output puts every member on its own line, one indent deeper than its bracket.
    void nextItem(bool& empty, int depth) {
        if (!empty) out_ += ',';
        empty = false;
        lineBreak(depth + 1);
    }
    void close(char bracket, bool empty, int depth) {
        if (!empty) lineBreak(depth);
        out_ += bracket;
    }
    void lineBreak(int depth) {
        if (style_.space.empty()) return;
        out_ += '\n';
        for (int i = 0; i < depth; ++i) out_ += style_.space;
    }

    // Other control characters become \u00XX so that the text reads back.
    void writeString(std::string_view s) {
        out_ += '"';
        // Start of the run not yet copied. For a, newline, b the first append copies a, plain
        // moves to 2, and the append after the loop copies b.
        size_t plain = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            // Unsigned, so that UTF-8 bytes from 0x80 up pass through unchanged; as negative chars
            // they would fall below 0x20 and be escaped.
            auto c = static_cast<unsigned char>(s[i]);
            const char* escape = nullptr;
            switch (c) {
            case '"': escape = "\\\""; break;
            case '\\': escape = "\\\\"; break;
            case '\n': escape = "\\n"; break;
            case '\r': escape = "\\r"; break;
            case '\t': escape = "\\t"; break;
            case '\b': escape = "\\b"; break;
            case '\f': escape = "\\f"; break;
            default:
                // This continues the for loop, leaving the byte in the pending run.
                if (c >= 0x20) continue;
            }
            out_.append(s, plain, i - plain);
            plain = i + 1;
            if (escape) {
                out_ += escape;
            } else {
                static constexpr char hex[] = "0123456789abcdef";
                out_ += "\\u00";
                out_ += hex[c >> 4];
                out_ += hex[c & 15];
            }
        }
        out_.append(s, plain);
        out_ += '"';
    }

    const Style& style_;
    std::string out_;
};

} // namespace

std::string stringify(const Dynamic& value, const Style& style) {
    Writer w(style);
    w.top(value);
    return w.take();
}

std::string stringify(const Dynamic& value, std::string_view space) {
    Style style;
    style.space = space;
    return stringify(value, style);
}

std::string editorText(const Dynamic& value, std::span<const std::string_view> firstKeys) {
    Style style;
    style.space = "\t";
    style.firstKeys = firstKeys;
    return stringify(value, style);
}

} // namespace hx::Json
