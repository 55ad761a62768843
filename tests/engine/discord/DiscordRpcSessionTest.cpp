// A healthy session: handshake, READY, presence updates and keep-alive.
#include "DiscordRpcFixture.hpp"

#include <unistd.h>

using discord::Opcode;

// Opens the session by hand instead of through connect(), because the handshake's payload is what
// is being looked at.
TEST_F(DiscordRpcTest, HandshakeCarriesTheApplicationId) {
    rpc.initialize(APP_ID, recorder());
    ASSERT_TRUE(serviceUntil([&] { return server->accept(); }));
    const auto hello = nextFrame();
    EXPECT_EQ(hello.opcode, Opcode::HANDSHAKE);
    const auto message = json(hello.payload);
    EXPECT_EQ(message["v"].GetInt(), 1);
    EXPECT_STREQ(message["client_id"].GetString(), APP_ID);
}

TEST_F(DiscordRpcTest, ReadyReachesTheHandlerOnTheThreadThatRunsCallbacks) {
    rpc.initialize(APP_ID, recorder());
    ASSERT_TRUE(serviceUntil([&] { return server->accept(); }));
    // Takes the handshake off the server's side so that the session can go on to READY.
    nextFrame();
    server->send(Opcode::FRAME, R"({"cmd":"DISPATCH","evt":"READY","data":{"v":1,)"
                                R"("user":{"id":"42","username":"Mira \"M\" \u00e9","discriminator":"1234"}}})");
    // Only the pump learns of READY; the handler waits for runCallbacks.
    std::thread::id pumpThread;
    std::thread pump([&] {
        pumpThread = std::this_thread::get_id();
        // The result is dropped here; a timeout shows up in the size check after the join.
        serviceUntil([&] { return !heard.ready.empty(); });
    });
    // Joining first makes it safe to read pumpThread and heard from this thread.
    pump.join();
    ASSERT_EQ(heard.ready.size(), 1u);
    EXPECT_EQ(heard.ready[0].userId, "42");
    EXPECT_EQ(heard.ready[0].username, "Mira \"M\" \xC3\xA9");
    EXPECT_EQ(heard.ready[0].discriminator, "1234");
    // Exactly one entry with the pump's id: the handler ran once, and neither on the main thread
    // nor on one of the client's own.
    EXPECT_EQ(heard.threads, std::vector{pumpThread});
}

TEST_F(DiscordRpcTest, PresenceArrivesAsSetActivityWithItsFields) {
    connect();
    discord::DiscordRichPresence presence;
    // Quote, backslash, newline and tab need escaping in JSON, and the last three bytes are one
    // UTF-8 character; parsing the frame must give back the same string.
    presence.details = "Say \"hi\"\\\n\t\xE2\x9C\x93";
    presence.state = "caf\xE9"; // Latin-1, not UTF-8
    presence.largeImageKey = "icon";
    presence.largeImageText = "QUIB 26 Version 1";
    presence.smallImageKey = "bf";
    presence.startTimestamp = 1'700'000'000;
    presence.endTimestamp = 5'000'000'000; // past 32 bits
    rpc.updatePresence(presence);

    const auto frame = nextFrame();
    EXPECT_EQ(frame.opcode, Opcode::FRAME);
    const auto message = json(frame.payload);
    EXPECT_STREQ(message["cmd"].GetString(), "SET_ACTIVITY");
    EXPECT_GT(message["nonce"].GetStringLength(), 0u);
    // These references point into message, so the document has to stay alive as long as they are
    // used.
    const auto& args = message["args"];
    // The client runs inside the test, so the pid it reports is this process's own.
    EXPECT_EQ(args["pid"].GetInt64(), ::getpid());
    const auto& activity = args["activity"];
    EXPECT_EQ(activity["details"].GetString(), presence.details);
    // The lone byte E9 is not valid UTF-8 and arrives as EF BF BD, the replacement character
    // U+FFFD, with the text before it kept.
    EXPECT_STREQ(activity["state"].GetString(), "caf\xEF\xBF\xBD");
    EXPECT_EQ(activity["timestamps"]["start"].GetInt64(), 1'700'000'000);
    EXPECT_EQ(activity["timestamps"]["end"].GetInt64(), 5'000'000'000);
    const auto& assets = activity["assets"];
    EXPECT_STREQ(assets["large_image"].GetString(), "icon");
    EXPECT_STREQ(assets["large_text"].GetString(), "QUIB 26 Version 1");
    EXPECT_STREQ(assets["small_image"].GetString(), "bf");
    // smallImageText was not set, so its key is missing rather than present with an empty string.
    EXPECT_FALSE(assets.HasMember("small_text"));
}

TEST_F(DiscordRpcTest, EmptyFieldsAreLeftOutAndClearingSendsNoActivity) {
    connect();
    discord::DiscordRichPresence presence;
    presence.details = "In the Menus";
    rpc.updatePresence(presence);
    const auto first = json(nextFrame().payload);
    const auto& activity = first["args"]["activity"];
    EXPECT_STREQ(activity["details"].GetString(), "In the Menus");
    // Fields left unset take their whole group with them: without timestamps or images there is no
    // empty object either.
    for (const char* absent : {"state", "timestamps", "assets"})
        EXPECT_FALSE(activity.HasMember(absent)) << absent;

    rpc.clearPresence();
    const auto second = json(nextFrame().payload);
    EXPECT_STREQ(second["cmd"].GetString(), "SET_ACTIVITY");
    EXPECT_TRUE(second["args"].HasMember("pid"));
    // Clearing uses the same command and still names the process; the missing activity is what
    // removes the presence.
    EXPECT_FALSE(second["args"].HasMember("activity"));
    // Two commands in one session must carry different nonces.
    EXPECT_STRNE(second["nonce"].GetString(), first["nonce"].GetString());
}

TEST_F(DiscordRpcTest, PresenceSetBeforeReadyWaitsForIt) {
    rpc.initialize(APP_ID, recorder());
    discord::DiscordRichPresence early;
    early.details = "early";
    rpc.updatePresence(early);
    discord::DiscordRichPresence latest;
    latest.details = "latest";
    // Replaces the first update, which has not been sent yet, instead of lining up behind it.
    rpc.updatePresence(latest);
    ASSERT_TRUE(serviceUntil([&] { return server->accept(); }));
    EXPECT_EQ(nextFrame().opcode, Opcode::HANDSHAKE);
    // Ten rounds after the handshake give the client the chance to send too early before the
    // server's side is checked.
    for (int i = 0; i < 10; ++i)
        rpc.updateConnection();
    EXPECT_FALSE(server->receive().has_value()) << "sent before READY";

    server->send(Opcode::FRAME, READY);
    const auto message = json(nextFrame().payload);
    // The first frame after READY already says "latest", so "early" was not sent ahead of it.
    EXPECT_STREQ(message["args"]["activity"]["details"].GetString(), "latest");
}

TEST_F(DiscordRpcTest, PingIsAnsweredWithPongOfTheSamePayload) {
    connect();
    server->send(Opcode::PING, R"({"nonce":"keep-alive"})");
    const auto answer = nextFrame();
    EXPECT_EQ(answer.opcode, Opcode::PONG);
    // Compared as raw text, not as parsed JSON: the payload must come back byte for byte.
    EXPECT_EQ(answer.payload, R"({"nonce":"keep-alive"})");
}
