/*
 * Runs patterns with option letters through EReg and compares the replaced, split or matched text.
 * An EReg keeps the result of its last match, so match or matchSub comes first and the matched
 * parts are read afterwards. The g option decides whether replace and split act on the first match
 * or on all of them.
 */
#include "hx/EReg.hpp"
#include "hx/Exception.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace hx;
using testing::ElementsAre;

namespace {
std::vector<std::string> texts(const std::vector<String>& v) {
    std::vector<std::string> out;
    for (const String& s : v)
        out.push_back(s.str());
    return out;
}
} // namespace

TEST(EReg, ColourTextLosesControlCharacters) {
    EXPECT_EQ(EReg("[\\t\\n\\r]", "g").replace("0xFF\t00\r\n00", "").str(), "0xFF0000");
    EXPECT_EQ(EReg("[\\t\\n\\r]", "").replace("a\tb\tc", "").str(), "ab\tc");
}

TEST(EReg, ColourCodeGroups) {
    // Group 2 holds the digits without the prefix. Three or four pairs are accepted, so #ff00 (two
    // pairs) and #ff000000ff (five) fail; the i option admits 0X and lower case.
    EReg colour("^(0x|#)(([A-F0-9]{2}){3,4})$", "i");
    struct Case {
        const char* text;
        const char* digits; // null: no match
    } cases[] = {
        {"#ff0000", "ff0000"}, {"0x80FF0000", "80FF0000"}, {"0Xabcdef", "abcdef"},
        {"#ff00", nullptr},    {"#ff000000ff", nullptr},   {"red", nullptr},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(colour.match(c.text), c.digits != nullptr) << c.text;
        if (c.digits) {
            EXPECT_EQ(colour.matched(2).str(), c.digits);
        }
    }
}

TEST(EReg, AddressSchemeTest) {
    // The slashes are optional, so ftp:x matches. In example.org/path the dot comes before any
    // colon, and \w cannot cross it.
    EReg scheme("^.\\w+?:/*", "");
    EXPECT_TRUE(scheme.match("https://example.org"));
    EXPECT_EQ(scheme.matched(0).str(), "https://");
    EXPECT_TRUE(scheme.match("ftp:x"));
    EXPECT_FALSE(scheme.match("example.org/path"));
}

TEST(EReg, SplitAndReplaceTakeTheFirstMatchWithoutG) {
    EReg dash("[~&\\\\;:<>#]", ""), dashAll("[~&\\\\;:<>#]", "g");
    EXPECT_THAT(texts(dash.split("Rock-&-Roll")), ElementsAre("Rock-", "-Roll"));
    EXPECT_THAT(texts(dash.split("a:b:c")), ElementsAre("a", "b:c"));
    EXPECT_THAT(texts(dashAll.split("a:b:c")), ElementsAre("a", "b", "c"));
    EXPECT_THAT(texts(dash.split("plain")), ElementsAre("plain"));
    EXPECT_THAT(texts(dashAll.split("a\\b;")), ElementsAre("a", "b", ""));

    EReg mark("[.,'\"%?!]", ""), markAll("[.,'\"%?!]", "g");
    EXPECT_EQ(mark.replace("It's-100%!", "").str(), "Its-100%!");
    EXPECT_EQ(markAll.replace("It's-100%!", "").str(), "Its-100");
}

TEST(EReg, ReplaceWithGroups) {
    EXPECT_EQ(EReg("(\\w+)=(\\w+)", "g").replace("a=1 b=2", "$2:$1").str(), "1:a 2:b");
    EXPECT_EQ(EReg("x", "").replace("x", "$$1").str(), "$1");
    // The b matches with group 1 unset, which inserts nothing.
    EXPECT_EQ(EReg("(a)|b", "g").replace("ab", "[$1]").str(), "[a][]");
    // The empty matches before a, b, c and at the end each give a dash.
    EXPECT_EQ(EReg("x*", "g").replace("abc", "-").str(), "-a-b-c-");
}

TEST(EReg, MatchedPartsCountCharacters) {
    EReg r("b+", "");
    // é is two bytes in UTF-8, so position 1 proves that characters are counted.
    ASSERT_TRUE(r.match("ébbc"));
    EXPECT_EQ(r.matchedLeft().str(), "é");
    EXPECT_EQ(r.matchedRight().str(), "c");
    EXPECT_EQ(r.matchedPos().pos, 1);
    EXPECT_EQ(r.matchedPos().len, 2);
    // The search skips the first b, yet the position still counts from the start of the whole
    // text.
    ASSERT_TRUE(r.matchSub("bébb", 1));
    EXPECT_EQ(r.matchedPos().pos, 2);
    EXPECT_FALSE(r.matchSub("bébb", 1, 1));
    EXPECT_TRUE(EReg("^é$", "i").match("É"));
}

TEST(EReg, MapSeesEachMatch) {
    EReg digits("\\d+", "g");
    String out = digits.map("a1b22", [](EReg& r) { return String(std::to_string(r.matched(0).length())); });
    EXPECT_EQ(out.str(), "a1b2");
}

TEST(EReg, Errors) {
    try {
        EReg("(a", "");
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("missing closing parenthesis"));
    }
    EReg r("a(b)?", "");
    EXPECT_THROW(r.matched(0), Exception); // nothing matched yet
    ASSERT_TRUE(r.match("a"));
    // A group that took no part reads as null, while a group the pattern lacks throws.
    EXPECT_TRUE(r.matched(1).isNull());
    EXPECT_THROW(r.matched(2), Exception);
    EXPECT_THROW(r.match(String()), Exception);
}

TEST(EReg, Escape) {
    String text("a.b*(c)");
    EXPECT_TRUE(EReg("^" + EReg::escape(text) + "$", "").match(text));
    EXPECT_FALSE(EReg(EReg::escape(text), "").match("aXb*(c)"));
}
