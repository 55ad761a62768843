/*
 * Checks which address openURL hands to the system's opener, using a script that records its
 * argument in a file. A FakeOpener puts that script on PATH for the length of one test, and the
 * test reads the file after a call. Native calls are compared by the exact address, script calls
 * by whether anything was opened.
 */
#include "flixel/FlxG.hpp"
#include "hx/Class.hpp"
#include "tests/engine/files/TempFolder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Puts a stand-in xdg-open first on PATH that writes the address it was given to a file.
class FakeOpener {
public:
    // PATH is saved in the initialiser list, before the body changes it.
    FakeOpener() : savedPath_(std::getenv("PATH") ? std::getenv("PATH") : "") {
        const std::string script = folder_ / "xdg-open";
        // The script finds its output file beside itself through $0, and printf adds no newline,
        // so the text can be compared exactly.
        files_test::writeFile(script, "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/opened\"\n");
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        // The folder goes first so that this script is found before an installed xdg-open; the old
        // PATH stays behind it because the script needs dirname.
        setenv("PATH", (folder_.path() + ":" + savedPath_).c_str(), 1);
    }
    // The body runs before the members are destroyed, so PATH no longer names the folder when
    // folder_ goes.
    ~FakeOpener() { setenv("PATH", savedPath_.c_str(), 1); }
    std::string opened() const { return files_test::readFile(folder_ / "opened"); }
    std::string openedPath() const { return folder_ / "opened"; }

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

// From scripts only web pages open: a local file or another program's scheme does nothing.
TEST(FlxGOpenURL, ScriptsOpenWebAddressesOnly) {
    FakeOpener opener;
    const struct {
        const char* url;
        bool opens;
    } cases[] = {
        {"www.example.com", true},  {"HTTPS://example.com", true},     {"http://example.com", true},
        {"file:///etc/passwd", false}, {"mailto:team@example.com", false}, {"steam://run/1", false},
    };
    hx::Class* flxG = hx::Class::resolve("flixel.FlxG");
    for (const auto& c : cases) {
        const hx::Dynamic args[] = {hx::Dynamic(c.url)};
        // Emptied before the call, or the address from an earlier row would make a refused one
        // look opened.
        files_test::writeFile(opener.openedPath(), "");
        flxG->callField("openURL", args);
        EXPECT_EQ(flixel::FlxG::isWebAddress(hx::String(c.url)), c.opens) << c.url;
        EXPECT_EQ(!opener.opened().empty(), c.opens) << c.url;
    }
}

} // namespace
