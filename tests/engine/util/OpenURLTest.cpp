#include "flixel/FlxG.hpp"
#include "tests/engine/files/TempFolder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Puts a stand-in xdg-open first on PATH that writes the address it was given to a file.
class FakeOpener {
public:
    FakeOpener() : savedPath_(std::getenv("PATH") ? std::getenv("PATH") : "") {
        const std::string script = folder_ / "xdg-open";
        files_test::writeFile(script, "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/opened\"\n");
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        setenv("PATH", (folder_.path() + ":" + savedPath_).c_str(), 1);
    }
    ~FakeOpener() { setenv("PATH", savedPath_.c_str(), 1); }
    std::string opened() const { return files_test::readFile(folder_ / "opened"); }

private:
    files_test::TempFolder folder_;
    std::string savedPath_;
};

TEST(FlxGOpenURL, AddsHttpsOnlyWhenNoSchemeIsNamed) {
    FakeOpener opener;
    const struct {
        const char* url;
        const char* opened;
    } cases[] = {
        {"www.example.com", "https://www.example.com"},
        {"example.com/a:b", "https://example.com/a:b"},
        {"https://example.com", "https://example.com"},
        {"http://example.com", "http://example.com"},
        {"mailto:team@example.com", "mailto:team@example.com"},
        {"file:///srv/a.txt", "file:///srv/a.txt"},
        {"a:b", "https://a:b"}, // a scheme needs two characters before the colon
    };
    for (const auto& c : cases) {
        flixel::FlxG::openURL(hx::String(c.url), hx::String("_blank"));
        EXPECT_EQ(opener.opened(), c.opened) << c.url;
    }
}

} // namespace
