// A server that misbehaves or is not there, shutdown, and two threads sharing the client.
#include "DiscordRpcFixture.hpp"

#include "discord/IpcFrame.hpp"

#include <atomic>

using discord::Opcode;

namespace {

// Builds the first eight bytes of a frame, opcode and length, without the payload. The length
// comes from encoding a real frame of that many bytes; the opcode is then patched in its first
// byte, so it must stay below 256. header(9, 2) + "{}" is thus complete but has opcode 9, while
// header(1, 1u << 20) announces 1048576 bytes that do not follow.
std::string header(std::uint32_t opcode, std::uint32_t length) {
    std::string bytes = discord::IpcFrame{Opcode::FRAME, std::string(length, 'x')}.encode().substr(0, 8);
    bytes[0] = static_cast<char>(opcode);
    return bytes;
}

} // namespace

TEST_F(DiscordRpcTest, BrokenOrClosingServerEndsTheSessionWithADisconnect) {
    struct Case {
        const char* name;
        std::function<void(FakeDiscordServer&)> misbehave;
        int code;
        std::string message;
    } cases[] = {
        {"close frame", [](auto& s) { s.send(Opcode::CLOSE, R"({"code":4000,"message":"Invalid Client ID"})"); }, 4000,
         "Invalid Client ID"},
        {"bad opcode", [](auto& s) { s.sendRaw(header(9, 2) + "{}"); }, discord::READ_CORRUPT, ""},
        {"overlong frame", [](auto& s) { s.sendRaw(header(1, 1u << 20)); }, discord::READ_CORRUPT, ""},
        {"handshake from the server", [](auto& s) { s.send(Opcode::HANDSHAKE, "{}"); }, discord::READ_CORRUPT, ""},
        {"broken JSON", [](auto& s) { s.send(Opcode::FRAME, R"({"cmd":"DISP)"); }, discord::READ_CORRUPT, ""},
        {"not an object", [](auto& s) { s.send(Opcode::FRAME, "[1,2]"); }, discord::READ_CORRUPT, ""},
        {"hang-up", [](auto& s) { s.hangUp(); }, discord::PIPE_CLOSED, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One client and one server serve all the cases, so the record is emptied to let the count
        // of one disconnect below refer to the current case.
        heard = {};
        connect();
        c.misbehave(*server);
        ASSERT_TRUE(serviceUntil([&] { return !heard.disconnected.empty(); }));
        ASSERT_EQ(heard.disconnected.size(), 1u);
        EXPECT_EQ(heard.disconnected[0].first, c.code);
        // An empty message in the table stands for any text that is not empty, so the client's own
        // wording is not pinned; a reason sent by the server must arrive unchanged.
        if (c.message.empty()) {
            EXPECT_FALSE(heard.disconnected[0].second.empty()) << "the game traces the reason";
        } else {
            EXPECT_EQ(heard.disconnected[0].second, c.message);
        }
        EXPECT_TRUE(serviceUntil([&] { return server->clientHungUp(); })) << "the client kept the socket";
    }
}

TEST_F(DiscordRpcTest, ClientComesBackAfterALostConnection) {
    connect();
    server->send(Opcode::FRAME, "not json");
    ASSERT_TRUE(serviceUntil([&] { return !heard.disconnected.empty(); }));

    // There is no second initialize: servicing the client is enough to make it connect and shake
    // hands again.
    ASSERT_TRUE(serviceUntil([&] { return server->accept(); }));
    EXPECT_EQ(nextFrame().opcode, Opcode::HANDSHAKE);
    server->send(Opcode::FRAME, READY);
    // Two, because connect() already recorded the first READY.
    ASSERT_TRUE(serviceUntil([&] { return heard.ready.size() == 2; }));
    discord::DiscordRichPresence presence;
    presence.details = "back";
    rpc.updatePresence(presence);
    EXPECT_STREQ(json(nextFrame().payload)["args"]["activity"]["details"].GetString(), "back");
}

TEST_F(DiscordRpcTest, ErrorAnswerReachesTheErrorHandlerAndTheSessionGoesOn) {
    connect();
    server->send(Opcode::FRAME, R"({"cmd":"SET_ACTIVITY","evt":"ERROR","nonce":"1",)"
                                R"("data":{"code":4002,"message":"child \"activity\" fails"}})");
    ASSERT_TRUE(serviceUntil([&] { return !heard.errored.empty(); }));
    EXPECT_EQ(heard.errored[0], std::pair(4002, std::string("child \"activity\" fails")));
    EXPECT_TRUE(heard.disconnected.empty());
    // The pong proves that the connection still works after the error, beyond the absence of a
    // disconnect.
    server->send(Opcode::PING, "{}");
    EXPECT_EQ(nextFrame().opcode, Opcode::PONG);
}

TEST_F(DiscordRpcTest, WithoutAServerEveryCallIsAQuietNoOp) {
    // Removes the server the fixture has set up, before the client makes its first call.
    server.reset();
    discord::DiscordRichPresence presence;
    presence.details = "nobody listens";
    const auto everything = [&] {
        rpc.updatePresence(presence);
        rpc.clearPresence();
        rpc.updateConnection();
        rpc.runCallbacks();
    };
    everything(); // before initialising
    rpc.initialize(APP_ID, recorder());
    for (int i = 0; i < 20; ++i)
        everything();
    rpc.shutdown();
    everything();
    rpc.shutdown();
    // The recorder's handlers all log their thread, so an empty list means that none of them ran.
    EXPECT_TRUE(heard.threads.empty());
}

TEST_F(DiscordRpcTest, ShutdownDropsWhatThePumpHasNotDeliveredYet) {
    connect();
    server->send(Opcode::FRAME, R"({"evt":"ERROR","data":{"code":1,"message":"late"}})");
    server->send(Opcode::PING, "{}");
    // Frames are read in order, so the pong means the error is queued; the callbacks have
    // not run, as with a pump between its two calls.
    ASSERT_TRUE(eventually([&] { return server->receive().has_value(); }, [&] { rpc.updateConnection(); }));
    // Counts the READY from connect(), so the check below looks for new calls and not for an empty
    // list.
    const auto handled = heard.threads.size();
    rpc.shutdown();
    rpc.runCallbacks();
    EXPECT_EQ(heard.threads.size(), handled);
    EXPECT_TRUE(heard.errored.empty());
    // The client is already shut down; this loop just gives the server time to notice the closed
    // socket.
    EXPECT_TRUE(serviceUntil([&] { return server->clientHungUp(); }));
}

TEST_F(DiscordRpcTest, HandlerThatShutsDownEndsItsBatch) {
    discord::DiscordEventHandlers handlers;
    handlers.errored = [&](int code, const std::string&) {
        heard.errored.emplace_back(code, "");
        // This runs inside runCallbacks and enters the client again, so runCallbacks must not call
        // a handler while holding a lock that shutdown also needs, unless that lock is recursive.
        rpc.shutdown();
    };
    // connect() would install the recorder, so the session is opened by hand with this handler.
    // READY is not sent; errors are delivered without it.
    rpc.initialize(APP_ID, handlers);
    ASSERT_TRUE(serviceUntil([&] { return server->accept(); }));
    ASSERT_EQ(nextFrame().opcode, Opcode::HANDSHAKE);
    for (int code : {1, 2})
        server->send(Opcode::FRAME, R"({"evt":"ERROR","data":{"code":)" + std::to_string(code) + "}}");
    server->send(Opcode::PING, "{}");
    // The pong means both errors are queued.
    ASSERT_TRUE(eventually([&] { return server->receive().has_value(); }, [&] { rpc.updateConnection(); }));
    // Codes 1 and 2 wait in the same batch. The handler shuts down on 1, so 2 must be dropped
    // although it was already queued.
    rpc.runCallbacks();
    ASSERT_EQ(heard.errored.size(), 1u);
    EXPECT_EQ(heard.errored[0].first, 1);
}

TEST_F(DiscordRpcTest, PumpThreadAndMainThreadShareTheClient) {
    connect();
    std::atomic<bool> stop = false;
    // The handlers now run on this thread and write to heard without a lock, so the main thread
    // must not read heard until the join.
    std::thread pump([&] {
        while (!stop) {
            rpc.updateConnection();
            rpc.runCallbacks();
            std::this_thread::yield();
        }
    });
    discord::DiscordRichPresence presence;
    for (int i = 0; i <= 200; ++i) {
        presence.details = "step " + std::to_string(i);
        rpc.updatePresence(presence);
    }
    // Updates may be merged; the last one always arrives.
    const bool sawLast = eventually(
        [&] {
            // Reads and discards frames until "step 200" turns up. The step passed to eventually
            // is empty because the pump thread does the servicing.
            const auto frame = server->receive();
            return frame && json(frame->payload)["args"]["activity"]["details"] == "step 200";
        },
        {});
    rpc.shutdown(); // while the pump still runs
    stop = true;
    pump.join();
    // Checked after the join, since leaving the test early with a joinable thread would terminate
    // the program.
    EXPECT_TRUE(sawLast);
}
