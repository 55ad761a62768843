/*
 * Keeps text as UTF-8 bytes while its methods count in code points. Methods that take an index
 * turn it into a byte position with byteOffset and work on the bytes, and the searches turn the
 * byte they found back into an index with cpIndex. For ASCII text the two numbers are equal and
 * cost nothing to convert; for other text both functions walk from the start, so calling charAt in
 * a loop over a long text is slow. A null string has no Data, and length and str treat it as
 * empty.
 */
#include "hx/String.hpp"

#include "hx/Dynamic.hpp"
#include "hx/NameHash.hpp"

#include <algorithm>

namespace hx {

namespace {

bool allAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Decodes one code point at `i`, advancing it; a broken sequence reads as U+FFFD.
uint32_t decode(std::string_view s, size_t& i) {
    unsigned char c = s[i++];
    if (c < 0x80) return c;
    // The lead byte tells how many bytes follow. A continuation byte in this place, 0x80 to 0xBF,
    // gives -1.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    // Keeps the payload bits of the lead byte: five, four or three of them. The bytes E2 82 AC
    // start as 2, become 0x82 and end as 0x20AC.
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // Stops without taking the byte that does not fit, so the next call starts on it and no
        // character after a broken one is lost.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (s[i++] & 0x3F);
    }
    return cp;
}

// Simple case mapping for the scripts people write: ASCII, Latin-1, Latin Extended-A,
// Greek and Cyrillic.
uint32_t lowerOf(uint32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    // 0xD7 is the multiplication sign, which sits among the letters but has no case. upperOf
    // leaves out the division sign 0xF7 in the same way.
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
    // Upper and lower case alternate here, and which of them is even changes from one block to the
    // next, hence the three ranges.
    if (c >= 0x100 && c <= 0x137 && c % 2 == 0) return c + 1;
    if (c >= 0x139 && c <= 0x148 && c % 2 == 1) return c + 1;
    if (c >= 0x14A && c <= 0x177 && c % 2 == 0) return c + 1;
    if (c == 0x178) return 0xFF;
    if (c == 0x179 || c == 0x17B || c == 0x17D) return c + 1;
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

uint32_t upperOf(uint32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    if (c == 0xFF) return 0x178;
    if (c >= 0x101 && c <= 0x138 && c % 2 == 1 && c != 0x131 && c != 0x138) return c - 1;
    if (c >= 0x13A && c <= 0x149 && c % 2 == 0) return c - 1;
    if (c >= 0x14B && c <= 0x178 && c % 2 == 1) return c - 1;
    if (c == 0x17A || c == 0x17C || c == 0x17E) return c - 1;
    if (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) return c - 32;
    if (c >= 0x430 && c <= 0x44F) return c - 32;
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    return c;
}

String mapCase(const String& s, uint32_t (*f)(uint32_t)) {
    if (s.isNull()) return s;
    std::string out;
    out.reserve(s.view().size());
    if (s.isAscii()) {
        // Both mapping functions keep ASCII within ASCII, so the result fits in one char.
        for (char c : s.view()) out.push_back(static_cast<char>(f(static_cast<unsigned char>(c))));
    } else {
        for (uint32_t cp : s.codePoints()) String::appendUtf8(out, f(cp));
    }
    return String(std::move(out));
}

// str returns a reference, so a null string needs an object that outlives the call.
const std::string emptyText;

} // namespace

String::Data* String::create(std::string&& s) {
    // Must come before the move below, which empties `s`.
    bool ascii = allAscii(s);
    return new Data{1, ascii, std::move(s)};
}

String::String(const char* s) {
    // A null pointer makes a null string, which differs from "": that one gets a Data.
    if (s) d_ = create(std::string(s));
}
String::String(std::string_view s) : d_(create(std::string(s))) {}
String::String(std::string&& s) : d_(create(std::move(s))) {}

String String::recent(std::string_view s) {
    constexpr size_t SLOTS = 256, LONGEST = 64;
    if (s.size() > LONGEST) return String(s);
    static String* const slots = new String[SLOTS]; // never freed: used until exit
    // The mask picks a slot because SLOTS is a power of two. Two texts may share a slot, so the
    // text itself is compared below and the newer one takes the place.
    String& slot = slots[detail::hashName(s) & (SLOTS - 1)];
    if (slot.isNull() || !detail::sameName(slot.view(), s)) slot = String(s);
    return slot;
}

const std::string& String::str() const { return d_ ? d_->s : emptyText; }

std::vector<uint32_t> String::codePoints() const {
    std::vector<uint32_t> out;
    std::string_view s = view();
    // No code point takes less than one byte, so this is room enough.
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) out.push_back(decode(s, i));
    return out;
}

void String::appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

int String::length() const {
    if (!d_) return 0;
    if (d_->ascii) return static_cast<int>(d_->s.size());
    int n = 0;
    // Counts the bytes that start a code point, by skipping continuation bytes (10xxxxxx).
    for (unsigned char c : d_->s) n += (c & 0xC0) != 0x80;
    return n;
}

size_t String::byteOffset(int cp) const {
    std::string_view s = view();
    if (cp <= 0) return 0;
    // An index past the end gives the size of the text, so callers can cut with it directly.
    if (isAscii()) return std::min<size_t>(cp, s.size());
    size_t i = 0;
    for (int k = 0; k < cp && i < s.size(); ++k) decode(s, i);
    return i;
}

String String::charAt(int index) const {
    if (index < 0 || index >= length()) return String("");
    size_t a = byteOffset(index), b = byteOffset(index + 1);
    return String(view().substr(a, b - a));
}

Dynamic String::charCodeAt(int index) const {
    if (index < 0 || index >= length()) return Dynamic();
    size_t i = byteOffset(index);
    return Dynamic(static_cast<int>(decode(view(), i)));
}

namespace {
// Converts a byte position of a match back to a code-point position.
int cpIndex(const String& s, size_t byte) {
    if (s.isAscii()) return static_cast<int>(byte);
    int n = 0;
    std::string_view v = s.view();
    // Counts the lead bytes before the match: in "éa" the "a" is at byte 2 but at index 1.
    for (size_t i = 0; i < byte && i < v.size(); ++i) n += (static_cast<unsigned char>(v[i]) & 0xC0) != 0x80;
    return n;
}
} // namespace

int String::indexOf(const String& sub, int startIndex) const {
    if (!d_) return -1;
    size_t from = byteOffset(std::max(0, startIndex));
    size_t at = d_->s.find(sub.view(), from);
    return at == std::string::npos ? -1 : cpIndex(*this, at);
}

int String::lastIndexOf(const String& sub, int startIndex) const {
    if (!d_) return -1;
    // A negative start searches from the end of the text.
    size_t from = startIndex < 0 ? std::string::npos : byteOffset(startIndex);
    size_t at = d_->s.rfind(sub.view(), from);
    return at == std::string::npos ? -1 : cpIndex(*this, at);
}

std::vector<String> String::split(const String& delimiter) const {
    std::vector<String> out;
    std::string_view s = view(), d = delimiter.view();
    // An empty delimiter cuts between code points, so a character of several bytes stays whole. An
    // empty text then gives an empty list, while a real delimiter gives one empty piece.
    if (d.empty()) {
        for (size_t i = 0; i < s.size();) {
            size_t start = i;
            decode(s, i);
            out.emplace_back(s.substr(start, i - start));
        }
        return out;
    }
    size_t start = 0;
    for (size_t at; (at = s.find(d, start)) != std::string_view::npos; start = at + d.size())
        out.emplace_back(s.substr(start, at - start));
    out.emplace_back(s.substr(start));
    return out;
}

String String::substr(int pos, int len) const {
    int n = length();
    // INT32_MIN stands for no length given. Other negative lengths count back from the end: on
    // "hello", substr(1, -1) gives "ell" and substr(-3, 2) gives "ll".
    if (len == INT32_MIN) len = n;
    if (pos < 0) pos = std::max(0, n + pos);
    if (len < 0) len = std::max(0, n + len - pos);
    if (pos >= n || len == 0) return String("");
    int end = std::min(n, pos + len);
    size_t a = byteOffset(pos), b = byteOffset(end);
    return String(view().substr(a, b - a));
}

String String::substring(int startIndex, int endIndex) const {
    int n = length();
    if (endIndex == INT32_MIN) endIndex = n;
    startIndex = std::clamp(startIndex, 0, n);
    endIndex = std::clamp(endIndex, 0, n);
    // The ends may come in either order: on "hello", substring(4, 1) gives "ell".
    if (startIndex > endIndex) std::swap(startIndex, endIndex);
    size_t a = byteOffset(startIndex), b = byteOffset(endIndex);
    return String(view().substr(a, b - a));
}

String String::toLowerCase() const { return mapCase(*this, lowerOf); }
String String::toUpperCase() const { return mapCase(*this, upperOf); }

String String::fromCharCode(int code) {
    std::string out;
    appendUtf8(out, static_cast<uint32_t>(code));
    return String(std::move(out));
}

String operator+(const String& a, const String& b) {
    std::string out;
    // Null joins as the word "null", so it has to be told apart from an empty string here.
    std::string_view av = a.isNull() ? "null" : a.view(), bv = b.isNull() ? "null" : b.view();
    out.reserve(av.size() + bv.size());
    out.append(av).append(bv);
    return String(std::move(out));
}

} // namespace hx
