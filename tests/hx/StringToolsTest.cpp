/*
 * Checks the string helpers for trimming, searching, replacing, padding, hex and escaping. Most
 * cases compare the result's text with a literal, and the last test covers null strings, which
 * throw.
 */
#include "hx/StringTools.hpp"
#include "hx/Exception.hpp"

#include <gtest/gtest.h>

using namespace hx;
using ST = StringTools;

TEST(StringTools, TrimRemovesControlBlanksOnly) {
    EXPECT_EQ(ST::trim("\t x \r\n").str(), "x");
    EXPECT_EQ(ST::ltrim("\v\f a ").str(), "a ");
    EXPECT_EQ(ST::rtrim(" a \x0b").str(), " a");
    EXPECT_EQ(ST::trim("\u00A0a").str(), "\u00A0a"); // a no-break space is no blank here
    EXPECT_EQ(ST::trim("   ").str(), "");
    EXPECT_TRUE(ST::isSpace("a b", 1));
    // An index past the end is answered with false.
    EXPECT_FALSE(ST::isSpace("a b", 5));
}

TEST(StringTools, StartsEndsContainsAreExact) {
    EXPECT_TRUE(ST::startsWith("0xFF", "0x"));
    EXPECT_FALSE(ST::startsWith("0XFF", "0x"));
    EXPECT_TRUE(ST::endsWith("bf-dead", "-dead"));
    EXPECT_FALSE(ST::endsWith("a.JSON", ".json"));
    EXPECT_TRUE(ST::contains("a::b", "::"));
    EXPECT_TRUE(ST::contains("a", ""));
    EXPECT_FALSE(ST::contains("a:b", "::"));
}

TEST(StringTools, Replace) {
    // Matches are taken from the left without overlap, so "aaa" becomes "b" plus the remaining
    // "a". An empty search text puts the replacement between characters, not at the ends.
    struct Case {
        const char* s;
        const char* sub;
        const char* by;
        const char* out;
    } cases[] = {
        {"%v of %v", "%v", "5", "5 of 5"},
        {"line\\nnext", "\\n", "\n", "line\nnext"},
        {"Blammed Lights", " ", "-", "Blammed-Lights"},
        {"a.b.c", ".", "", "abc"},
        {"aaa", "aa", "b", "ba"},
        {"abc", "", "-", "a-b-c"},
        {"", "x", "y", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ST::replace(c.s, c.sub, c.by).str(), c.out) << c.s;
}

TEST(StringTools, PadHexAndCodes) {
    EXPECT_EQ(ST::lpad("7", "0", 3).str(), "007");
    EXPECT_EQ(ST::lpad("abc", "0", 2).str(), "abc");
    // The pad is added whole until the length is reached, so the result may overshoot: x, abx,
    // ababx has 5 characters, not 4.
    EXPECT_EQ(ST::lpad("x", "ab", 4).str(), "ababx");
    EXPECT_EQ(ST::rpad("é", "-", 3).str(), "é--");
    // An empty pad can never reach the length, so the text comes back unchanged.
    EXPECT_EQ(ST::rpad("x", "", 3).str(), "x");
    EXPECT_EQ(ST::hex(255).str(), "FF");
    EXPECT_EQ(ST::hex(255, 6).str(), "0000FF");
    // Negative numbers print as their unsigned 32-bit pattern.
    EXPECT_EQ(ST::hex(-65536).str(), "FFFF0000");
    EXPECT_EQ(ST::hex(0).str(), "0");
    EXPECT_EQ(ST::fastCodeAt("aé", 1), 0xE9);
    EXPECT_TRUE(ST::isEof(ST::fastCodeAt("a", 1)));
}

TEST(StringTools, UrlAndHtml) {
    EXPECT_EQ(ST::urlEncode("a b&c/é~").str(), "a%20b%26c%2F%C3%A9~");
    // Malformed escapes such as %zz and a cut-off %4 stay as they are.
    EXPECT_EQ(ST::urlDecode("a%20b+c%C3%A9%zz%4").str(), "a b cé%zz%4");
    EXPECT_EQ(ST::htmlEscape("<a href=\"x\">&'").str(), "&lt;a href=\"x\"&gt;&amp;'");
    EXPECT_EQ(ST::htmlEscape("\"'", true).str(), "&quot;&#039;");
    // Each entity is decoded once: &amp;lt; must end as &lt;, which fails if &amp; is replaced
    // before &lt;.
    EXPECT_EQ(ST::htmlUnescape("&lt;b&gt; &amp;lt; &quot;&#039;").str(), "<b> &lt; \"'");
}

TEST(StringTools, NullTextThrowsNullReference) {
    EXPECT_THROW(ST::trim(String()), Exception);
    EXPECT_THROW(ST::replace("a", String(), "b"), Exception);
    EXPECT_THROW(ST::startsWith(String(), "a"), Exception);
}
