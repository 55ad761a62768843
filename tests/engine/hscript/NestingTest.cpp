// Deep or very long script text is refused at load with its line, never by overflowing the native
// stack; what stays inside the limits parses and runs. Deep recursion fails as an error too.
#include "hscript/Error.hpp"
#include "hscript/Parser.hpp"
#include "hscript/Script.hpp"

#include <gtest/gtest.h>

namespace {

using hscript::Parser;

std::string repeat(const std::string& s, int n) {
    std::string out;
    out.reserve(s.size() * static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

struct TooDeep {
    const char* name;
    std::string body; // the expression or statement placed on line 3
    const char* text;
};

void PrintTo(const TooDeep& c, std::ostream* os) { *os << c.name; }

const char* nested = "Too many nested levels";
const char* deep = "Expression too deep or too long";

std::vector<TooDeep> tooDeep() {
    const int n = 10000;
    return {
        {"parentheses", repeat("(", n) + "1" + repeat(")", n), nested},
        {"ifs", repeat("if (true) ", n) + "1", nested},
        {"blocks", repeat("{ 1; ", n) + repeat("}", n), nested},
        {"prefix_operators", repeat("!", n) + "true", nested},
        {"casts", repeat("cast ", n) + "1", nested},
        {"types", "var a : " + repeat("Array<", n) + "Int" + repeat(">", n), nested},
        {"closures", repeat("function() return ", n) + "1", nested},
        {"right_nested_sum", repeat("1 + (", n) + "1" + repeat(")", n), nested},
        {"sum", "1" + repeat(" + 1", 100000), deep},
        {"string_concat", "'a'" + repeat(" + 'a'", 100000), deep},
        {"field_chain", "Math" + repeat(".a", 100000), deep},
        {"call_chain", "f" + repeat("()", 100000), deep},
        {"interpolation", "'" + repeat("$a", 100000) + "'", deep},
    };
}

class Refused : public testing::TestWithParam<TooDeep> {};

TEST_P(Refused, AtLoadWithItsLine) {
    const TooDeep& c = GetParam();
    hscript::Script s{hx::String("var before = 1;\nfunction ok() return 'fine';\n" + c.body + ";\n")};
    auto* e = s.parsingException.as<hscript::Error>();
    ASSERT_NE(e, nullptr) << "loaded";
    EXPECT_NE(e->text.str().find(c.text), std::string::npos) << e->message.str();
    EXPECT_EQ(e->line, 3) << e->message.str();
    EXPECT_EQ(e->file.str(), "hscript");
    // Nothing of the refused text ran; the script takes more code.
    EXPECT_FALSE(s.exists("ok"));
    s.doString("function ok() return 'fine';");
    EXPECT_EQ(s.call("ok")->returnValue.toString().str(), "fine");
}

INSTANTIATE_TEST_SUITE_P(Texts, Refused, testing::ValuesIn(tooDeep()),
                         [](const testing::TestParamInfo<TooDeep>& info) { return info.param.name; });

TEST(Nesting, JustInsideTheLimitsParsesAndRuns) {
    const int levels = Parser::maxNesting - 10;
    hscript::Script parens{
        hx::String("function run() return " + repeat("(", levels) + "7" + repeat(")", levels) + ";")};
    EXPECT_EQ(parens.call("run")->returnValue.asInt(), 7);
    hscript::Script ifs{hx::String("function run() { " + repeat("if (true) ", levels) + "return 7; return 0; }")};
    EXPECT_EQ(ifs.call("run")->returnValue.asInt(), 7);
    // A long else-if chain is not nesting to the parser, only to the tree.
    std::string chain = "function run(n) { if (n == 0) return 0;";
    for (int i = 1; i < Parser::maxDepth - 20; ++i)
        chain += " else if (n == " + std::to_string(i) + ") return " + std::to_string(i) + ";";
    hscript::Script branches{hx::String(chain + " else return -1; }")};
    EXPECT_EQ(branches.call("run", std::vector<hx::Dynamic>{hx::Dynamic(900)})->returnValue.asInt(), 900);
    EXPECT_EQ(branches.call("run", std::vector<hx::Dynamic>{hx::Dynamic(5000)})->returnValue.asInt(), -1);
    const int terms = Parser::maxDepth - 20;
    hscript::Script sum{hx::String("function run() { var one = 1; return one" + repeat(" + one", terms - 1) + "; }")};
    auto r = sum.call("run");
    ASSERT_TRUE(r->succeeded) << r->exceptions[0].what();
    EXPECT_EQ(r->returnValue.asInt(), terms);
}

// Each call sits at the bottom of a long sum, so every level of the recursion takes much native
// stack: it runs out of the budget scripts have, as an error, long before the stack is gone; two
// scripts calling each other share that budget.
TEST(Nesting, RecursionThroughDeepTreesFailsAsAnError) {
    const std::string sum = repeat(" + one", Parser::maxDepth - 20);
    const std::string down =
        "var one = 1;\nfunction ok() return 'fine';\nfunction down(n) return n == 0 ? 0 : other(n - 1)" + sum + ";";
    hscript::Script a{hx::String(down)};
    hscript::Script b{hx::String(down)};
    ASSERT_TRUE(a.parsingException.isNull()) << a.parsingException.toString().str();
    auto failsAsAnError = [&] {
        EXPECT_TRUE(a.call("down", std::vector<hx::Dynamic>{hx::Dynamic(3)})->succeeded);
        auto r = a.call("down", std::vector<hx::Dynamic>{hx::Dynamic(hscript::Interp::maxDepth - 2)});
        ASSERT_FALSE(r->succeeded);
        EXPECT_NE(std::string(r->exceptions[0].what()).find("Stack overflow"), std::string::npos);
        EXPECT_EQ(a.call("ok")->returnValue.toString().str(), "fine");
    };
    a.set("other", a.get("down"));
    failsAsAnError();
    a.set("other", b.get("down"));
    b.set("other", a.get("down"));
    failsAsAnError();
}

} // namespace
