// Every script of the error corpus fails with an error value on the announced line, and the
// script stays usable afterwards.
#include "hscript/Error.hpp"
#include "hscript/Script.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Builds one parameterised test from each tagged script in the errors folder, with the expected
// line and message fragment taken from its first line. A script may fail while loading or, if it
// loads, when its run() is called; both routes lead to a single error value that gets the same
// checks. Afterwards an optional ok() shows that the script can still be called.
struct Sample {
    std::string name;
    std::string path;
    int line;
    std::string text;
};

void PrintTo(const Sample& s, std::ostream* os) { *os << s.name; }

std::vector<Sample> corpus() {
    std::vector<Sample> out;
    for (const auto& entry : fs::directory_iterator(fs::path(KAVRO_SOURCE_DIR) / "tests/fixtures/hscript/errors")) {
        std::ifstream in(entry.path());
        std::string first;
        std::getline(in, first);
        const std::string tag = "// error: ";
        if (first.rfind(tag, 0) != 0) continue;
        std::string rest = first.substr(tag.size());
        size_t colon = rest.find(": ");
        out.push_back({entry.path().stem().string(), entry.path().string(), std::stoi(rest.substr(0, colon)),
                       rest.substr(colon + 2)});
    }
    std::sort(out.begin(), out.end(), [](const Sample& a, const Sample& b) { return a.name < b.name; });
    return out;
}

class Errors : public testing::TestWithParam<Sample> {};

TEST_P(Errors, ReportLineAndLeaveTheScriptUsable) {
    const Sample& s = GetParam();
    hscript::Script script(hx::String(s.path));
    hx::Dynamic error = script.parsingException;
    // No load error means the failure is expected from run(), whose result must carry an exception
    // and a null return value.
    if (error.isNull()) {
        ASSERT_TRUE(script.exists("run")) << "the script loaded but has no run()";
        hx::Ref<hscript::ScriptCallResult> r = script.call("run");
        ASSERT_FALSE(r->succeeded);
        ASSERT_FALSE(r->exceptions.empty());
        EXPECT_TRUE(r->returnValue.isNull());
        error = r->exceptions[0].value();
    } else {
        EXPECT_TRUE(script.returnValue.isNull());
    }
    // The cast gives null for a thrown value of another type, so the error must be an
    // hscript::Error before its fields are read.
    auto* e = error.as<hscript::Error>();
    ASSERT_NE(e, nullptr) << error.toString().str();
    EXPECT_EQ(e->line, s.line) << e->message.str();
    // The announced text need only be a part of the message, while line and file must match
    // exactly.
    EXPECT_NE(e->text.str().find(s.text), std::string::npos) << e->message.str();
    EXPECT_EQ(e->file.str(), s.path);
    // The full message is composed as file:line: text, which hosts can print as it is.
    EXPECT_EQ(e->message.str(), s.path + ":" + std::to_string(s.line) + ": " + e->text.str());
    if (script.exists("ok")) {
        hx::Ref<hscript::ScriptCallResult> again = script.call("ok");
        EXPECT_TRUE(again->succeeded);
        EXPECT_EQ(again->returnValue.toString().str(), "fine");
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, Errors, testing::ValuesIn(corpus()),
                         [](const testing::TestParamInfo<Sample>& info) { return info.param.name; });

} // namespace
