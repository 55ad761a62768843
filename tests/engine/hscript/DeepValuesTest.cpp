// A script that builds values nested far past the native stack: printing them gives bounded
// text, writing them as JSON a script error, dropping them (or the script) frees them. The
// script, and the process, go on.
#include "hscript/Script.hpp"

#include <gtest/gtest.h>

namespace {

struct Nest {
    const char* name;
    const char* build;   // defines make(), which gives a value nested `n` levels deep
    const char* opening; // what the text form of each level starts with; empty: not a container
    bool json;           // written as a JSON container of its own
};

void PrintTo(const Nest& c, std::ostream* os) {
    *os << c.name;
}

const Nest nests[] = {
    {"list", "function make() { var a = []; for (i in 0...n) a = [a]; return a; }", "[", true},
    {"record", "function make() { var a = {}; for (i in 0...n) a = {next: a}; return a; }", "{ next : ", true},
    {"string_map", "function make() { var a = null; for (i in 0...n) a = ['next' => a]; return a; }", "{next => ",
     true},
    {"int_map", "function make() { var a = null; for (i in 0...n) a = [1 => a]; return a; }", "{1 => ", true},
    {"enum_value",
     "var vt = Type.getEnum(Type.typeof(1));\n"
     "function make() { var a = null; for (i in 0...n) a = Type.createEnum(vt, 'TClass', [a]); return a; }",
     "ValueType.TClass(", false},
    {"closure", "function make() { var a = null; for (i in 0...n) { var inner = a; a = () -> inner; } return a; }", "",
     false},
};

std::string firstError(const hx::Ref<hscript::ScriptCallResult>& r) {
    return r->exceptions.empty() ? std::string() : std::string(r->exceptions[0].what());
}

class DeepValues : public testing::TestWithParam<Nest> {};

TEST_P(DeepValues, PrintFailOrFreeAndTheScriptGoesOn) {
    const Nest& c = GetParam();
    std::vector<std::string> traced;
    auto savedTrace = hscript::Script::traceHandler;
    hscript::Script::traceHandler = [&](const std::string& line) { traced.push_back(line); };
    {
        hscript::Script s(hx::String(std::string("var n = 200000;\n") + c.build + R"(
            var a = make();
            var b = make();
            function print() return Std.string(a);
            function joined() return '' + a;
            function show() trace(a);
            function json() return Json.stringify(a);
            function same() return a == b;
            function drop() { a = null; return 'dropped'; }
        )"));
        ASSERT_TRUE(s.parsingException.isNull()) << s.parsingException.toString().str();

        auto printed = s.call("print");
        ASSERT_TRUE(printed->succeeded) << firstError(printed);
        std::string text = printed->returnValue.toString().str();
        EXPECT_EQ(text.rfind(c.opening, 0), 0u) << text.substr(0, 80);
        if (*c.opening) {
            EXPECT_NE(text.find("..."), std::string::npos);
        }
        EXPECT_LT(text.size(), 10000u);
        EXPECT_EQ(s.call("joined")->returnValue.toString().str(), text);
        EXPECT_TRUE(s.call("show")->succeeded);
        ASSERT_EQ(traced.size(), 1u);
        EXPECT_EQ(traced[0].substr(traced[0].find(": ") + 2), text);

        auto written = s.call("json");
        if (c.json) {
            ASSERT_FALSE(written->succeeded);
            EXPECT_NE(firstError(written).find("nested deeper"), std::string::npos) << firstError(written);
        } else {
            EXPECT_TRUE(written->succeeded) << firstError(written);
        }
        // Enum values compare by their parameters, all the way down; the others by identity.
        EXPECT_EQ(s.call("same")->returnValue.asBool(), std::string(c.name) == "enum_value");

        EXPECT_EQ(s.call("drop")->returnValue.toString().str(), "dropped");
        EXPECT_TRUE(s.call("print")->succeeded);
    } // the script ends holding `b`
    hscript::Script::traceHandler = savedTrace;
}

INSTANTIATE_TEST_SUITE_P(Nests, DeepValues, testing::ValuesIn(nests),
                         [](const testing::TestParamInfo<Nest>& info) { return info.param.name; });

} // namespace
