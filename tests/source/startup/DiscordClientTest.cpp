// The presence service against a fake Discord client on a socket of its own.
#include "backend/DiscordClient.hpp"
#include "backend/ClientPrefs.hpp"
#include "kavrolua/CallbackHandler.hpp"
#include "llua/Lua_helper.hpp"
#include "llua/State.hpp"
#include "tests/engine/discord/FakeDiscordServer.hpp"
#include "tests/engine/files/TempFolder.hpp"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

namespace {

using backend::DiscordClient;

// The fake server's answer to the client's hello. connect() sends it last, and the client's first
// presence follows from it.
constexpr const char* READY =
    R"({"cmd":"DISPATCH","evt":"READY","data":{"v":1,"user":{"id":"42","username":"Mira","discriminator":"0"}}})";

// Polls within a generous bound; the pump runs on its own thread meanwhile.
bool eventually(const std::function<bool()>& done) {
    // A steady clock keeps the bound the same if the system time is changed. The condition may
    // have effects, such as taking a frame or accepting a connection, so it must not run again
    // once it has returned true.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// Linux lists one entry per thread of the process here, the calling one included. Other libraries
// may have threads too, so tests compare against a count taken beforehand, not against a fixed
// number.
int threadCount() {
    int count = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

// The client's state is static and outlives each test, so the fixture swaps in fresh settings and
// the default identifier, and undoes both afterwards. The socket lives in a temporary folder named
// by XDG_RUNTIME_DIR, which keeps the tests away from a real Discord client.
class DiscordClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend::ClientPrefs::data = hx::make<backend::SaveVariables>();
        DiscordClient::resetClientID();
    }
    void TearDown() override {
        // Comes first because the pump runs on its own thread: it has to stop before the settings
        // are put back and before the server and its folder are destroyed with the fixture.
        DiscordClient::shutdownClient();
        DiscordClient::resetClientID();
        backend::ClientPrefs::data = settings_;
    }

    // A timeout fails the test but does not end it. The document is then parsed from "{}", so
    // callers still get an object they can query with HasMember.
    rapidjson::Document nextMessage() {
        std::optional<discord::IpcFrame> frame;
        EXPECT_TRUE(eventually([&] { return (frame = server.receive()).has_value(); })) << "no frame arrived";
        rapidjson::Document document;
        document.Parse(frame ? frame->payload.c_str() : "{}");
        return document;
    }
    // The next activity the client sets, skipping anything else it sends.
    rapidjson::Document nextActivity() {
        for (;;) {
            rapidjson::Document message = nextMessage();
            // A message without cmd ends the search. That includes the empty object left by a
            // timeout, which would otherwise keep this loop waiting again and again.
            if (!message.IsObject() || !message.HasMember("cmd")) return message;
            if (std::string_view(message["cmd"].GetString()) == "SET_ACTIVITY") return message;
        }
    }
    // Plays the server's side of the handshake, so the client must have been started before. The
    // hello has to carry the identifier in force at that moment. A failed ASSERT here leaves only
    // this helper; the calling test runs on.
    void connect() {
        ASSERT_TRUE(eventually([&] { return server.accept(); }));
        rapidjson::Document hello = nextMessage();
        ASSERT_TRUE(hello.HasMember("client_id"));
        EXPECT_EQ(hello["client_id"].GetString(), DiscordClient::get_clientID().str());
        server.send(discord::Opcode::FRAME, READY);
    }

    // Declaration order matters: the variable and the server both use the folder's path, and the
    // members are destroyed in reverse. settings_ takes the old settings during construction,
    // before SetUp replaces them.
    files_test::TempFolder folder_;
    files_test::ScopedEnv runtimeDir_{"XDG_RUNTIME_DIR", folder_.path().c_str()};
    FakeDiscordServer server{folder_.path()};
    hx::Ref<backend::SaveVariables> settings_ = backend::ClientPrefs::data;
};

TEST_F(DiscordClientTest, SendsThePresenceRecordOnceTheClientIsReady) {
    DiscordClient::prepare();
    ASSERT_TRUE(DiscordClient::isInitialized);
    connect();
    // The ready handler sends an empty presence with the build's large image.
    rapidjson::Document ready = nextActivity();
    const auto& first = ready["args"]["activity"];
    EXPECT_STREQ(first["assets"]["large_image"].GetString(), "icon");
    EXPECT_STREQ(first["assets"]["large_text"].GetString(), "QUIB 26 Version 1");
    EXPECT_FALSE(first.HasMember("details"));
    EXPECT_FALSE(first.HasMember("timestamps"));

    DiscordClient::changePresence("In the Menus");
    rapidjson::Document menus = nextActivity();
    const auto& activity = menus["args"]["activity"];
    EXPECT_STREQ(activity["details"].GetString(), "In the Menus");
    EXPECT_FALSE(activity.HasMember("state"));
    EXPECT_FALSE(activity.HasMember("timestamps"));

    // Without a start time an end "time" is taken as it is.
    DiscordClient::changePresence("Song", "Playing", "small", false, 30000);
    rapidjson::Document song = nextActivity();
    // The argument is in milliseconds and the record in seconds: 30000 / 1000 = 30, with no
    // current time added.
    EXPECT_EQ(song["args"]["activity"]["timestamps"]["end"].GetInt64(), 30);
    EXPECT_STREQ(song["args"]["activity"]["assets"]["small_image"].GetString(), "small");
}

// No client is started here: the record is filled in and can be read without a connection. The
// clock gives whole seconds, so the start may lie up to 5 after the reading, while the end must be
// exactly 30000 / 1000 = 30 after the start.
TEST_F(DiscordClientTest, AStartTimeTurnsTheDurationIntoAnEndTime) {
    const double before = static_cast<double>(std::time(nullptr));
    DiscordClient::changePresence("Song", nullptr, nullptr, true, 30000);
    const discord::DiscordRichPresence p = DiscordClient::get_presence();
    EXPECT_GE(p.startTimestamp, before);
    EXPECT_LE(p.startTimestamp, before + 5);
    EXPECT_EQ(p.endTimestamp, p.startTimestamp + 30);
}

TEST_F(DiscordClientTest, RunsAtMostOnePumpAndStopsItBeforeShuttingDown) {
    const int idle = threadCount();
    DiscordClient::initialize();
    EXPECT_EQ(threadCount(), idle + 1);
    // Handshake before starting again: a restart may close the connection under the server.
    connect();
    // Neither call may add a thread: the setting is on and the client already runs, so the count
    // stays at one above idle.
    DiscordClient::check();
    DiscordClient::initialize();
    EXPECT_EQ(threadCount(), idle + 1);

    // check() follows the setting, so switching it off here is what makes the next call shut the
    // client down.
    backend::ClientPrefs::data->discordRPC = false;
    DiscordClient::check();
    EXPECT_FALSE(DiscordClient::isInitialized);
    // A joined thread stays in the task list until the kernel reaps it, a moment after the
    // join returns; a pump still running never leaves it.
    EXPECT_TRUE(eventually([&] { return threadCount() == idle; })) << "the pump outlived the shutdown";
    EXPECT_TRUE(eventually([&] { return server.clientHungUp(); }));
    // Harmless once shut down: nothing reaches the closed connection.
    DiscordClient::changePresence("late");
    DiscordClient::updatePresence();
}

// The second connect() succeeds only if the client opens a new connection, and its hello must
// carry the new identifier, since connect() compares it with get_clientID().
TEST_F(DiscordClientTest, ANewClientIdReconnectsUnderIt) {
    DiscordClient::initialize();
    connect();
    DiscordClient::set_clientID("424242");
    EXPECT_TRUE(DiscordClient::isInitialized);
    connect();
}

TEST_F(DiscordClientTest, ScriptsChangeThePresenceAndRestoreTheBuildsIdentifier) {
    llua::Lua_helper::setDispatcher(&kavrolua::CallbackHandler::call);
    hx::Ref<llua::State> lua = llua::State::open();
    DiscordClient::addLuaCallbacks(lua->raw());
    lua->doString("changeDiscordPresence('Menus', 'Browsing')");
    EXPECT_EQ(DiscordClient::get_presence().details, "Menus");
    EXPECT_EQ(DiscordClient::get_presence().state, "Browsing");

    lua->doString("changeDiscordClientID('777')");
    EXPECT_EQ(DiscordClient::get_clientID(), "777");
    // Called without an argument, the script function goes back to the default identifier.
    lua->doString("changeDiscordClientID()");
    EXPECT_EQ(DiscordClient::get_clientID(), DiscordClient::_defaultID);
    lua->close();
}

// Only the exact "0" drops the suffix. Text that is no number, such as "abc", is not taken for
// zero and stays after the name.
TEST(DiscordClientReady, NamesTheUserWithTheDiscriminatorUnlessItIsZero) {
    struct Case {
        const char* discriminator;
        const char* line;
    };
    const Case cases[] = {
        {"0", "(Discord) Connected to User (Mira)\n"},
        {"1234", "(Discord) Connected to User (Mira#1234)\n"},
        {"abc", "(Discord) Connected to User (Mira#abc)\n"},
    };
    for (const Case& c : cases) {
        // Capturing starts just before the call, and the whole output is compared, so an extra
        // line or a missing line end fails too.
        testing::internal::CaptureStdout();
        DiscordClient::onReady({"42", "Mira", c.discriminator});
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line);
    }
}

} // namespace
