// Every script of the dialect corpus runs and gives the value its first line announces.
#include "hscript/Script.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Turns a folder of script files into one parameterised test each: corpus() collects the files
// with their announced values, and the test runs each script by path and compares its result as
// text. Adding a tagged file to the folder is enough to add a test.
struct Sample {
    std::string name;
    std::string path;
    std::string expected;
};

std::vector<Sample> corpus() {
    std::vector<Sample> out;
    for (const auto& entry : fs::directory_iterator(fs::path(KAVRO_SOURCE_DIR) / "tests/fixtures/hscript/dialect")) {
        std::ifstream in(entry.path());
        std::string first;
        std::getline(in, first);
        const std::string tag = "// expect: ";
        // Files without the tag on their first line are skipped silently, not failed.
        if (first.rfind(tag, 0) != 0) continue;
        out.push_back({entry.path().stem().string(), entry.path().string(), first.substr(tag.size())});
    }
    // Directory iteration has no specified order; sorting keeps the test order stable.
    std::sort(out.begin(), out.end(), [](const Sample& a, const Sample& b) { return a.name < b.name; });
    return out;
}

void PrintTo(const Sample& s, std::ostream* os) { *os << s.name; }

class Dialect : public testing::TestWithParam<Sample> {};

TEST_P(Dialect, GivesItsValue) {
    const Sample& s = GetParam();
    hscript::Script script(hx::String(s.path));
    ASSERT_TRUE(script.parsingException.isNull()) << script.parsingException.toString().str();
    EXPECT_EQ(script.returnValue.toString().str(), s.expected);
}

// The file stem becomes the test name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Corpus, Dialect, testing::ValuesIn(corpus()),
                         [](const testing::TestParamInfo<Sample>& info) { return info.param.name; });

} // namespace
