/*
 * Brings a presence client and a fake server together in a temporary folder and drives them by
 * polling. eventually is the basic loop; serviceUntil adds one round of connection work and
 * callbacks per turn, and nextFrame and connect wait through it. What the handlers receive
 * collects in heard, where the tests read it.
 */
#include "DiscordRpcFixture.hpp"

#include <chrono>
#include <cstdlib>

DiscordRpcTest::DiscordRpcTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kavro-discord-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs the string's own buffer. The
    // variable is set after rpc was constructed but before a test can call initialize.
    folder = ::mkdtemp(pattern.data());
    runtimeDir = std::make_unique<ScopedEnv>("XDG_RUNTIME_DIR", folder.c_str());
    server = std::make_unique<FakeDiscordServer>(folder);
}

DiscordRpcTest::~DiscordRpcTest() {
    // heard is declared after rpc and is therefore destroyed before it, so the client is shut down
    // here, while the handlers' target still exists.
    rpc.shutdown();
    server.reset();
    std::filesystem::remove_all(folder);
}

discord::DiscordEventHandlers DiscordRpcTest::recorder() {
    return {
        .ready =
            [this](const discord::DiscordUser& user) {
                heard.ready.push_back(user);
                heard.threads.push_back(std::this_thread::get_id());
            },
        .disconnected =
            [this](int code, const std::string& message) {
                heard.disconnected.emplace_back(code, message);
                heard.threads.push_back(std::this_thread::get_id());
            },
        .errored =
            [this](int code, const std::string& message) {
                heard.errored.emplace_back(code, message);
                heard.threads.push_back(std::this_thread::get_id());
            },
    };
}

bool DiscordRpcTest::eventually(const std::function<bool()>& done, const std::function<void()>& step) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        // The step comes before the check, so done sees the result of the current round.
        if (step) step();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

bool DiscordRpcTest::serviceUntil(const std::function<bool()>& done) {
    return eventually(done, [this] {
        rpc.updateConnection();
        rpc.runCallbacks();
    });
}

discord::IpcFrame DiscordRpcTest::nextFrame() {
    std::optional<discord::IpcFrame> frame;
    EXPECT_TRUE(serviceUntil([&] { return (frame = server->receive()).has_value(); })) << "no frame arrived";
    // On a timeout the failure is recorded and an empty frame returned, so the calling test
    // carries on.
    return frame.value_or(discord::IpcFrame{});
}

void DiscordRpcTest::connect() {
    rpc.initialize(APP_ID, recorder());
    // A failed ASSERT leaves connect() alone; the calling test goes on.
    ASSERT_TRUE(serviceUntil([&] { return server->accept(); }));
    const auto hello = nextFrame();
    ASSERT_EQ(hello.opcode, discord::Opcode::HANDSHAKE);
    // Waiting for growth rather than for one entry lets connect() work when heard already holds an
    // earlier READY.
    const auto before = heard.ready.size();
    server->send(discord::Opcode::FRAME, READY);
    ASSERT_TRUE(serviceUntil([&] { return heard.ready.size() > before; }));
}

rapidjson::Document DiscordRpcTest::json(const std::string& text) {
    rapidjson::Document document;
    document.Parse(text.c_str());
    EXPECT_FALSE(document.HasParseError()) << text;
    return document;
}
