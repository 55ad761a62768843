/*
 * Text helpers for scripts, working mostly on the UTF-8 bytes of a string. Null arguments are
 * caught by textOf, which throws before any byte is read, so the rest of a method can use view()
 * freely. Searching and trimming by bytes cannot cut a character in half, since no byte inside a
 * multi-byte UTF-8 sequence equals an ASCII one. Positions and padding lengths go through String's
 * own methods, which count code points.
 */
#include "hx/StringTools.hpp"

#include "hx/Dynamic.hpp"
#include "hx/Exception.hpp"

namespace hx {

namespace {

std::string_view textOf(const String& s) {
    if (s.isNull()) throwNullReference();
    return s.view();
}

// Blanks are ASCII, so trimming can work on bytes without splitting a character.
size_t trailingBlanks(std::string_view v) {
    size_t n = 0;
    // The bound on n is tested first, so empty or all-blank text stops before the index wraps
    // below 0.
    while (n < v.size() && isBlank(v[v.size() - 1 - n]))
        ++n;
    return n;
}

// Copies of `c` until they are at least `count` characters long.
std::string repeatUpTo(const String& c, int count) {
    std::string out;
    int cLength = c.length();
    // `c` must not be empty: a length of 0 would never advance `have`. With "ab" and a count of 5,
    // `have` runs 0, 2, 4 and gives 6 characters; a count of 0 or less gives none.
    for (int have = 0; have < count; have += cLength)
        out += c.view();
    return out;
}

// Appends to `out` and searches only `s`, so inserted text is never matched again. `from` must not
// be empty, or `start` would stand still. Replacing "aa" by "b" in "aaa" matches at 0, resumes at
// 2 and yields "ba".
void replaceAll(std::string& out, std::string_view s, std::string_view from, std::string_view to) {
    size_t start = 0;
    for (size_t at; (at = s.find(from, start)) != std::string_view::npos; start = at + from.size())
        out.append(s.substr(start, at - start)).append(to);
    out.append(s.substr(start));
}

constexpr char upperHex[] = "0123456789ABCDEF";

} // namespace

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

size_t leadingBlanks(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && isBlank(s[i]))
        ++i;
    return i;
}

bool StringTools::isSpace(const String& s, int pos) {
    // Called for its null check alone.
    textOf(s);
    Dynamic c = s.charCodeAt(pos);
    // Outside the text the code is null, so isInt answers false. The test against 128 comes before
    // the cast, which would otherwise cut code 288 down to 32, a blank.
    return c.isInt() && c.asInt() < 128 && isBlank(static_cast<char>(c.asInt()));
}

String StringTools::ltrim(const String& s) {
    return String(textOf(s).substr(leadingBlanks(s.view())));
}

String StringTools::rtrim(const String& s) {
    std::string_view v = textOf(s);
    return String(v.substr(0, v.size() - trailingBlanks(v)));
}

String StringTools::trim(const String& s) {
    return rtrim(ltrim(s));
}

bool StringTools::startsWith(const String& s, const String& start) {
    return textOf(s).starts_with(textOf(start));
}
bool StringTools::endsWith(const String& s, const String& end) {
    return textOf(s).ends_with(textOf(end));
}
bool StringTools::contains(const String& s, const String& value) {
    return textOf(s).find(textOf(value)) != std::string_view::npos;
}

String StringTools::replace(const String& s, const String& sub, const String& by) {
    std::string_view v = textOf(s), with = textOf(by);
    // replaceAll cannot take an empty `sub`, so this case joins the split characters: "abc" with
    // "-" gives "a-b-c".
    if (textOf(sub).empty()) {
        std::string out;
        std::vector<String> chars = s.split(sub);
        for (size_t i = 0; i < chars.size(); ++i) {
            if (i) out.append(with);
            out.append(chars[i].view());
        }
        return String(std::move(out));
    }
    std::string out;
    out.reserve(v.size());
    replaceAll(out, v, sub.view(), with);
    return String(std::move(out));
}

String StringTools::lpad(const String& s, const String& c, int l) {
    textOf(s);
    // An empty `c` must leave here, before repeatUpTo loops on it.
    if (textOf(c).empty()) return s;
    return String(repeatUpTo(c, l - s.length()) + s.str());
}

String StringTools::rpad(const String& s, const String& c, int l) {
    textOf(s);
    if (textOf(c).empty()) return s;
    // Padding "abc" with "xy" to 4 asks for 1 character, gets one whole "xy" and ends at 5.
    return String(s.str() + repeatUpTo(c, l - s.length()));
}

String StringTools::hex(int32_t n, int digits) {
    std::string out;
    // The unsigned copy shifts in zeros, so a negative number ends too: -1 gives FFFFFFFF. Testing
    // out.empty() makes 0 print one digit.
    for (uint32_t v = static_cast<uint32_t>(n); v != 0 || out.empty(); v >>= 4)
        out.insert(out.begin(), upperHex[v & 15]);
    // The size is compared as an int so that a negative `digits` adds nothing.
    if (static_cast<int>(out.size()) < digits) out.insert(0, digits - out.size(), '0');
    return String(std::move(out));
}

String StringTools::urlEncode(const String& s) {
    std::string out;
    for (char ch : textOf(s)) {
        // Plain char may be signed; a negative value would index outside upperHex below.
        unsigned char c = static_cast<unsigned char>(ch);
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.' || c == '~';
        if (plain) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(upperHex[c >> 4]);
            out.push_back(upperHex[c & 15]);
        }
    }
    return String(std::move(out));
}

String StringTools::urlDecode(const String& s) {
    std::string_view v = textOf(s);
    std::string out;
    for (size_t i = 0; i < v.size(); ++i) {
        int hi = -1, lo = -1;
        // Both digits must lie inside the text: "%41" decodes to "A", while a final "%4" is copied
        // as written.
        if (v[i] == '%' && i + 2 < v.size()) {
            hi = hexDigitValue(v[i + 1]);
            lo = hexDigitValue(v[i + 2]);
        }
        if (hi >= 0 && lo >= 0) {
            out.push_back(static_cast<char>(hi * 16 + lo));
            // Skips the two digits; the loop itself steps over the percent sign.
            i += 2;
        } else {
            out.push_back(v[i] == '+' ? ' ' : v[i]); // a broken escape stays as written
        }
    }
    return String(std::move(out));
}

String StringTools::htmlEscape(const String& s, bool quotes) {
    std::string out;
    for (char c : textOf(s)) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += quotes ? "&quot;" : "\"";
            break;
        case '\'':
            out += quotes ? "&#039;" : "'";
            break;
        default:
            out.push_back(c);
        }
    }
    return String(std::move(out));
}

String StringTools::htmlUnescape(const String& s) {
    static constexpr std::pair<std::string_view, std::string_view> entities[] = {
        {"&gt;", ">"}, {"&lt;", "<"}, {"&quot;", "\""}, {"&#039;", "'"}, {"&amp;", "&"}};
    // &amp; goes last so "&amp;lt;" reads "&lt;", not "<".
    std::string text(textOf(s));
    for (const auto& [from, to] : entities) {
        std::string out;
        replaceAll(out, text, from, to);
        text = std::move(out);
    }
    return String(std::move(text));
}

int StringTools::fastCodeAt(const String& s, int index) {
    textOf(s);
    Dynamic code = s.charCodeAt(index);
    return code.isNull() ? -1 : code.asInt();
}

} // namespace hx
