/*
 * Checks which environment variable supplies the folder for the IPC socket, with all four
 * candidates controlled in each case so that the machine's own settings cannot leak in.
 */
#include "ScopedEnv.hpp"

#include "discord/IpcSocket.hpp"

#include <gtest/gtest.h>

// The third row shows that an empty variable counts as unset: the search goes on to TMPDIR instead
// of returning an empty path.
TEST(DiscordSocketDirectory, FirstSetVariableWinsThenTmp) {
    struct Case {
        const char *xdg, *tmpdir, *tmp, *temp;
        const char* expected;
    } cases[] = {
        {"/run/user/7", "/a", "/b", "/c", "/run/user/7"},
        {nullptr, "/a", "/b", "/c", "/a"},
        {"", "/a", "/b", "/c", "/a"},
        {nullptr, nullptr, "/b", "/c", "/b"},
        {nullptr, nullptr, nullptr, "/c", "/c"},
        {nullptr, nullptr, nullptr, nullptr, "/tmp"},
    };
    for (const auto& c : cases) {
        ScopedEnv xdg("XDG_RUNTIME_DIR", c.xdg), tmpdir("TMPDIR", c.tmpdir), tmp("TMP", c.tmp), temp("TEMP", c.temp);
        EXPECT_EQ(discord::IpcSocket::socketDirectory(), c.expected);
    }
}
