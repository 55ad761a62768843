#pragma once
// The script StringTools class. A null text argument throws "Null Object Reference",
// as calling a member of null does.
#include "hx/String.hpp"

namespace hx {

// The character tests the text and number readers share.
inline bool isBlank(char c) {
    return (c >= 9 && c <= 13) || c == ' ';
}
int hexDigitValue(char c); // -1 for anything but 0-9, a-f, A-F
size_t leadingBlanks(std::string_view s);

class StringTools {
public:
    // Blanks are the characters 9 to 13 and 32.
    static bool isSpace(const String& s, int pos);
    static String ltrim(const String& s);
    static String rtrim(const String& s);
    static String trim(const String& s);

    static bool startsWith(const String& s, const String& start);
    static bool endsWith(const String& s, const String& end);
    static bool contains(const String& s, const String& value);
    // Every occurrence. An empty `sub` puts `by` between every two characters, as
    // splitting on "" and joining with `by` does.
    static String replace(const String& s, const String& sub, const String& by);

    // Prepends (appends) `c` until the text is at least `l` characters long; the last
    // piece of a longer `c` may overshoot. An empty `c` leaves the text as it is.
    static String lpad(const String& s, const String& c, int l);
    static String rpad(const String& s, const String& c, int l);

    // Upper-case hexadecimal of the 32-bit value, zero-padded to `digits`.
    static String hex(int32_t n, int digits = 0);

    // Every byte but A-Z a-z 0-9 - _ . ~ becomes %XX; decoding also reads '+' as a blank.
    static String urlEncode(const String& s);
    static String urlDecode(const String& s);
    // & < > always; " and ' too when `quotes` is set.
    static String htmlEscape(const String& s, bool quotes = false);
    static String htmlUnescape(const String& s);

    // The character code at `index`, or -1 outside the text (which isEof tells).
    static int fastCodeAt(const String& s, int index);
    static bool isEof(int c) { return c == -1; }
};

} // namespace hx
