#pragma once
// A presence client pointed at a fake Discord server in a folder of its own.
#include "FakeDiscordServer.hpp"
#include "ScopedEnv.hpp"

#include "discord/DiscordRpc.hpp"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

class DiscordRpcTest : public ::testing::Test {
protected:
    static constexpr const char* APP_ID = "1234567890";
    static constexpr const char* READY =
        R"({"cmd":"DISPATCH","evt":"READY","data":{"v":1,"user":{"id":"42","username":"Mira \"M\"","discriminator":"0"}}})";

    struct Heard {
        std::vector<discord::DiscordUser> ready;
        std::vector<std::pair<int, std::string>> disconnected;
        std::vector<std::pair<int, std::string>> errored;
        std::vector<std::thread::id> threads; // where each handler ran
    };

    DiscordRpcTest();
    ~DiscordRpcTest() override;

    discord::DiscordEventHandlers recorder();
    // Runs `step` until `done` holds, within a generous bound; false if it never does.
    static bool eventually(const std::function<bool()>& done, const std::function<void()>& step);
    // Services the client and runs its callbacks until `done` holds.
    bool serviceUntil(const std::function<bool()>& done);
    // The next frame the client sends, servicing it meanwhile.
    discord::IpcFrame nextFrame();
    // Initialises, accepts the client, checks its handshake and answers READY.
    void connect();
    static rapidjson::Document json(const std::string& text);

    std::filesystem::path folder;
    std::unique_ptr<ScopedEnv> runtimeDir;
    std::unique_ptr<FakeDiscordServer> server;
    discord::DiscordRpc rpc;
    Heard heard;
};
