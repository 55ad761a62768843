/*
 * Checks JSON reading and writing against exact expected results. The reading tests parse text
 * strictly or leniently, then inspect the resulting Dynamic or the message of the Exception
 * thrown. The writing tests mostly build values in code and compare them with the compact text of
 * stringify or the tabbed text of editorText. The round trip test joins both halves by writing
 * what was just parsed.
 */
#include "hx/Anon.hpp"
#include "hx/Array.hpp"
#include "hx/Exception.hpp"
#include "hx/Json.hpp"
#include "hx/Map.hpp"
#include "RegistryFixture.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace hx;

namespace {

bool parses(std::string_view text, bool lenient) {
    try {
        Json::parse(text, lenient);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

// Success gives a visible marker instead of empty text, so a test that expected an error shows in
// its output that the text was accepted.
std::string errorOf(std::string_view text, bool lenient = false) {
    try {
        Json::parse(text, lenient);
    } catch (const Exception& e) {
        return e.what();
    }
    return "(parsed)";
}

Ref<Anon> record(std::initializer_list<std::pair<std::string, Dynamic>> fields) { return Ref<Anon>(new Anon(fields)); }

// The value must hold an object, because the result of asObject is used at once. Names come back
// in the object's own order, which the key order tests rely on.
std::vector<std::string> keysOf(const Dynamic& v) {
    std::vector<std::string> names;
    v.asObject()->fieldNames(names);
    return names;
}

} // namespace

TEST(JsonRead, StrictAndLenientAcceptance) {
    using namespace std::string_view_literals;
    // Lenient reading adds just comments and one trailing comma after a value; the other rows give
    // the same answer in both modes. A lone comma, a doubled comma and an unclosed comment stay
    // errors. The sv suffix keeps the zero byte inside a text: without it "[1]\0[2]" would be cut
    // to the valid "[1]" and the row would test nothing.
    struct Case {
        std::string_view text;
        bool strict, lenient;
    } cases[] = {
        {R"({"a":1,"b":[true,false,null,"x"]})", true, true},
        {"  42  ", true, true},
        {R"("text")", true, true},
        {"null", true, true},
        {"\xEF\xBB\xBF{}", true, true},
        {"[1,2,]", false, true},
        {R"({"a":1,})", false, true},
        {"// note\n{\"a\":1}", false, true},
        {R"({"a":/* note */1})", false, true},
        {"[1]\n// trailing note", false, true},
        {"/* never closed", false, false},
        {"{'a':1}", false, false},
        {"{a:1}", false, false},
        {"[1 2]", false, false},
        {"[1,,2]", false, false},
        {"[,]", false, false},
        {"", false, false},
        {"   ", false, false},
        {R"({"a":1}})", false, false},
        {R"({"a":1)", false, false},
        {"[01]", false, false},
        {"[1.]", false, false},
        {"[.5]", false, false},
        {"NaN", false, false},
        {"[1e999]", false, false},
        {"\"tab\there\"", false, false},
        {"[1]\0[2]"sv, false, false},
        {"[\"a\0b\"]"sv, false, false},
        {R"(["\x"])", false, false},
        {"[\"\\uD83C\"]", false, false},
        {"[\"\\u12G4\"]", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parses(c.text, false), c.strict) << "strict: " << c.text;
        EXPECT_EQ(parses(c.text, true), c.lenient) << "lenient: " << c.text;
    }
}

TEST(JsonRead, ErrorsNameLineAndColumn) {
    // Columns start at 1 and count characters: a tab is one column, so the key after it is at
    // column 2, and é is one column although it has two bytes, which puts x at column 6. A \r\n
    // pair ends one line, not two.
    struct Case {
        std::string_view text, where, what;
    } cases[] = {
        {"{\n\t\"a\": 1\n\t\"b\": 2\n}", "line 3, column 2", "comma"},
        {"[\"é\" x]", "line 1, column 6", "comma"},
        {"[1,\r\n 2,\r\n ]", "line 3, column 2", "Invalid value"},
        {"", "line 1, column 1", "empty"},
        {"{\"a\":1} 2", "line 1, column 9", "root"},
    };
    for (const auto& c : cases) {
        std::string e = errorOf(c.text);
        EXPECT_NE(e.find(c.where), std::string::npos) << e;
        EXPECT_NE(e.find(c.what), std::string::npos) << e;
    }
}

TEST(JsonRead, DeepNestingIsRefusedNotFatal) {
    // Exactly maxDepth brackets must pass and one more must fail, with the error placed on the
    // first bracket that is too deep, at column maxDepth + 1.
    std::string deepest = std::string(Json::maxDepth, '[') + std::string(Json::maxDepth, ']');
    EXPECT_TRUE(Json::parse(deepest).is<Array>());
    std::string e = errorOf(std::string(Json::maxDepth + 1, '[') + std::string(Json::maxDepth + 1, ']'));
    EXPECT_NE(e.find("line 1, column " + std::to_string(Json::maxDepth + 1)), std::string::npos) << e;
    EXPECT_NE(e.find("nested deeper"), std::string::npos) << e;
    // Input this deep could exhaust the stack of a parser that recursed without a limit. Lists and
    // records are both tried, since each kind of nesting has to count towards the depth.
    EXPECT_FALSE(parses(std::string(1'000'000, '['), true));
    std::string records;
    for (int i = 0; i < 100'000; ++i) records += "{\"a\":";
    EXPECT_FALSE(parses(records, false));
}

TEST(JsonRead, NullIsKeptApartFromAbsent) {
    Dynamic v = Json::parse(R"({"a":null,"list":[null,1]})");
    auto* r = v.as<Anon>();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->has("a"));
    // A get that returns null does not tell whether the key exists; has is what separates a stored
    // null from an absent key.
    EXPECT_TRUE(r->get("a").isNull());
    EXPECT_FALSE(r->has("b"));
    EXPECT_EQ(r->get("list").as<Array>()->get_length(), 2);
}

TEST(JsonRead, KeysKeepTextOrderAndLastDuplicateWins) {
    // The second "a" replaces the first value but keeps the first position, so the order is z, a,
    // m. The two records are not merged: y and b are gone and q and c remain.
    Dynamic v = Json::parse(R"({"z":1,"a":{"y":0,"b":0},"m":3,"a":{"q":1,"c":2}})");
    EXPECT_EQ(keysOf(v), (std::vector<std::string>{"z", "a", "m"}));
    EXPECT_EQ(keysOf(v.as<Anon>()->get("a")), (std::vector<std::string>{"q", "c"}));
}

TEST(JsonRead, IntegralLiteralsThatFitBecomeIntOthersExactFloat) {
    // A literal becomes Int when it has no point or exponent and fits 32 signed bits. So
    // 2147483647 is Int and 2147483648 is Float, while 1.0 and 1e2 are Float although their values
    // are whole.
    struct Case {
        const char* text;
        bool isInt;
        double value;
    } cases[] = {
        {"1", true, 1},
        {"-20", true, -20},
        {"-0", true, 0},
        {"2147483647", true, 2147483647.0},
        {"-2147483648", true, -2147483648.0},
        {"1.0", false, 1},
        {"1e2", false, 100},
        {"1E-2", false, 0.01},
        {"2147483648", false, 2147483648.0},
        {"-2147483649", false, -2147483649.0},
        {"12345678901234567890", false, 12345678901234567890.0},
        {"0.055", false, 0.055},
        {"93.75", false, 93.75},
        {"0.30000000000000004", false, 0.30000000000000004},
        {"25724.448336811438", false, 25724.448336811438},
        {"1.7976931348623157e308", false, 1.7976931348623157e308},
        {"4.9406564584124654e-324", false, 4.9406564584124654e-324},
    };
    for (const auto& c : cases) {
        Dynamic v = Json::parse(c.text);
        EXPECT_EQ(v.isInt(), c.isInt) << c.text;
        EXPECT_TRUE(v.isNumber()) << c.text;
        // The comparison is exact on purpose: 0.30000000000000004 differs from 0.3 only in the
        // last bit, and a parser with a small rounding error would fail here. The table also
        // covers the largest finite double and the smallest positive one.
        EXPECT_EQ(v.asFloat(), c.value) << c.text;
    }
}

TEST(JsonRead, EscapesDecodeToUtf8) {
    struct Case {
        const char* text;
        std::string_view bytes;
    } cases[] = {
        {R"("\u00e9")", "\xC3\xA9"},
        {R"("\uD83C\uDFB5")", "\xF0\x9F\x8E\xB5"},
        {R"("a\u0000b")", std::string_view("a\0b", 3)},
        {R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
        {"\"é raw 🎵\"", "é raw 🎵"},
    };
    for (const auto& c : cases) EXPECT_EQ(Json::parse(c.text).asString().view(), c.bytes) << c.text;
}

class JsonWrite : public ::testing::Test {
protected:
    // A chart-shaped value built directly, so whole floats are really Float.
    Dynamic chart() {
        auto note = Array::of(std::vector<Dynamic>{1234.5, 1, 0.0});
        auto section = record({{"sectionNotes", Array::of(std::vector<Dynamic>{note})}, {"mustHitSection", true}});
        // The whole floats 150.0 and 0.0 are expected without a decimal point. NAN and -INFINITY
        // have no JSON form, so both are expected as null, the same as the plain null in
        // "nothing".
        auto song = record({{"bpm", 150.0},
                                    {"notes", Array::of(std::vector<Dynamic>{section})},
                                    {"events", make<Array>()},
                                    {"meta", make<Anon>()},
                                    {"offset", -20},
                                    {"ratio", 0.055},
                                    {"bad", NAN},
                                    {"far", -INFINITY},
                                    {"nothing", Dynamic()},
                                    {"name", "Tutorial"}});
        return record({{"song", song}});
    }
};

TEST_F(JsonWrite, EditorLayoutByteForByte) {
    // Each level adds one tab, and lists with items put every item on its own line, even plain
    // numbers. Empty lists and records stay closed up as [] and {}, and no line break follows the
    // last brace.
    EXPECT_EQ(Json::editorText(chart()), "{\n"
                                         "\t\"song\": {\n"
                                         "\t\t\"bpm\": 150,\n"
                                         "\t\t\"notes\": [\n"
                                         "\t\t\t{\n"
                                         "\t\t\t\t\"sectionNotes\": [\n"
                                         "\t\t\t\t\t[\n"
                                         "\t\t\t\t\t\t1234.5,\n"
                                         "\t\t\t\t\t\t1,\n"
                                         "\t\t\t\t\t\t0\n"
                                         "\t\t\t\t\t]\n"
                                         "\t\t\t\t],\n"
                                         "\t\t\t\t\"mustHitSection\": true\n"
                                         "\t\t\t}\n"
                                         "\t\t],\n"
                                         "\t\t\"events\": [],\n"
                                         "\t\t\"meta\": {},\n"
                                         "\t\t\"offset\": -20,\n"
                                         "\t\t\"ratio\": 0.055,\n"
                                         "\t\t\"bad\": null,\n"
                                         "\t\t\"far\": null,\n"
                                         "\t\t\"nothing\": null,\n"
                                         "\t\t\"name\": \"Tutorial\"\n"
                                         "\t}\n"
                                         "}");
}

TEST_F(JsonWrite, CompactHasNoBlanks) {
    EXPECT_EQ(Json::stringify(chart()),
              R"({"song":{"bpm":150,"notes":[{"sectionNotes":[[1234.5,1,0]],"mustHitSection":true}],)"
              R"("events":[],"meta":{},"offset":-20,"ratio":0.055,"bad":null,"far":null,"nothing":null,"name":"Tutorial"}})");
    // Giving an indent does not open up an empty list.
    EXPECT_EQ(Json::stringify(Dynamic(make<Array>()), "  "), "[]");
    // At 1e21 the number is written with an exponent and an explicit plus sign instead of 22
    // digits.
    EXPECT_EQ(Json::stringify(Dynamic(1e21)), "1e+21");
}

TEST(JsonWriteText, OnlyTheShortEscapesAndControlsAsHex) {
    Dynamic s(std::string("q\"b\\n\nr\rt\tb\bf\f\x01\x1F/é🎵\x7F"));
    EXPECT_EQ(Json::stringify(s), "\"q\\\"b\\\\n\\nr\\rt\\tb\\bf\\f\\u0001\\u001f/é🎵\x7F\"");
    EXPECT_EQ(Json::parse(Json::stringify(s)), s);
}

TEST(JsonWriteObjects, MapsAsObjectsAndFunctionsLeftOut) {
    auto names = make<StringMap>();
    // Setting b before a shows that maps are written in insertion order and not sorted. Integer
    // keys turn into quoted text, because JSON object keys are strings.
    names->set("b", 1);
    names->set("a", "x");
    auto byId = make<IntMap>();
    byId->set(7, true);
    byId->set(-1, Dynamic());
    // A function in a record or object disappears together with its key, so onlyFn becomes {}. In
    // a list it becomes null instead, which keeps the items after it at their index.
    auto fn = function([](Args) { return Dynamic(); });
    auto list = Array::of(std::vector<Dynamic>{Dynamic(fn), 1});
    auto onlyFn = record({{"f", fn}});
    auto root = record({{"names", names}, {"byId", byId}, {"f", fn}, {"list", list}, {"onlyFn", onlyFn}});
    EXPECT_EQ(Json::stringify(Dynamic(root)),
              R"({"names":{"b":1,"a":"x"},"byId":{"7":true,"-1":null},"list":[null,1],"onlyFn":{}})");
}

TEST(JsonWriteObjects, ClassInstanceThroughItsFields) {
    // y is not set here but is still written, as 0, so fields holding their initial value are not
    // left out.
    auto shape = make<fixture::Shape>();
    shape->x = 1.5;
    shape->label = "box";
    EXPECT_EQ(Json::stringify(Dynamic(shape)), R"({"x":1.5,"y":0,"label":"box"})");
}

TEST(JsonWriteObjects, FixedTopLevelKeyOrder) {
    Dynamic v = Json::parse(R"({"z":1,"image":"bf","inner":{"b":1,"animations":2},"animations":[]})");
    // Listed keys that exist come first, in the listed order, and "missing" is skipped. The
    // remaining keys z and inner follow in their own order. The list applies to the top level
    // only: inside inner, b still precedes animations.
    constexpr std::string_view order[] = {"animations", "missing", "image"};
    EXPECT_EQ(Json::editorText(v, order), "{\n"
                                          "\t\"animations\": [],\n"
                                          "\t\"image\": \"bf\",\n"
                                          "\t\"z\": 1,\n"
                                          "\t\"inner\": {\n"
                                          "\t\t\"b\": 1,\n"
                                          "\t\t\"animations\": 2\n"
                                          "\t}\n"
                                          "}");
}

TEST(JsonWriteObjects, ReplacerSeesKeysAndIndices) {
    std::vector<std::string> seen;
    Json::Style style;
    // The replacer gets the key and the value, and what it returns is written in place of the
    // value, so 1 becomes 10. The root comes first with an empty key, a container comes before its
    // items, and list indices arrive as text, giving "", a, 0, 1, b.
    style.replacer = Dynamic(function([&](Args a) {
        seen.push_back(a[0].toString().str());
        return a[1].isInt() ? Dynamic(a[1].asInt() * 10) : a[1];
    }));
    EXPECT_EQ(Json::stringify(Json::parse(R"({"a":[1,2],"b":"x"})"), style), R"({"a":[10,20],"b":"x"})");
    EXPECT_EQ(seen, (std::vector<std::string>{"", "a", "0", "1", "b"}));
}

TEST(JsonWriteObjects, ListHoldingItselfIsRefused) {
    auto list = make<Array>();
    // Following this reference would never reach an end, so the writer has to throw.
    list->push(Dynamic(list));
    EXPECT_THROW(Json::stringify(Dynamic(list)), Exception);
    list->items.clear(); // break the cycle so it is freed
}

TEST(JsonRoundTrip, EditorTextReadsBackToTheSameText) {
    // The text is already in the editor layout, with the number forms the writer uses, such as
    // 1e+21 and 4 without a point. That is what allows a byte for byte comparison after reading
    // and writing.
    const std::string text = "{\n"
                             "\t\"song\": {\n"
                             "\t\t\"song\": \"Bopeebo \\\"Erect\\\"\",\n"
                             "\t\t\"notes\": [\n"
                             "\t\t\t{\n"
                             "\t\t\t\t\"sectionNotes\": [\n"
                             "\t\t\t\t\t[\n"
                             "\t\t\t\t\t\t0.055,\n"
                             "\t\t\t\t\t\t3,\n"
                             "\t\t\t\t\t\t1e+21\n"
                             "\t\t\t\t\t],\n"
                             "\t\t\t\t\t[]\n"
                             "\t\t\t\t],\n"
                             "\t\t\t\t\"sectionBeats\": 4,\n"
                             "\t\t\t\t\"gfSection\": false,\n"
                             "\t\t\t\t\"altAnim\": null\n"
                             "\t\t\t}\n"
                             "\t\t],\n"
                             "\t\t\"events\": {},\n"
                             "\t\t\"speed\": 2.3,\n"
                             "\t\t\"bpm\": -150\n"
                             "\t}\n"
                             "}";
    Dynamic v = Json::parse(text);
    EXPECT_EQ(Json::editorText(v), text);
    // Compact text must also settle after one pass: writing, reading and writing again changes
    // nothing.
    EXPECT_EQ(Json::stringify(Json::parse(Json::stringify(v))), Json::stringify(v));
}
