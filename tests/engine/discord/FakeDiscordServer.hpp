#pragma once
// Plays the Discord client's side of the IPC socket for tests, without blocking: the test
// drives both ends from its own loop.
#include "discord/FrameDecoder.hpp"

#include <filesystem>
#include <optional>
#include <string_view>

class FakeDiscordServer {
public:
    // Listens on `folder`/discord-ipc-`pipe`.
    explicit FakeDiscordServer(const std::filesystem::path& folder, int pipe = 0);
    ~FakeDiscordServer();
    FakeDiscordServer(const FakeDiscordServer&) = delete;
    FakeDiscordServer& operator=(const FakeDiscordServer&) = delete;

    // Takes a waiting client in place of the current one; false when none is waiting.
    bool accept();
    // The next whole frame the client sent, if any.
    std::optional<discord::IpcFrame> receive();
    // No client is connected any more, or it has closed its end.
    bool clientHungUp();

    void send(discord::Opcode opcode, std::string_view payload);
    void sendRaw(std::string_view bytes);
    void hangUp();

private:
    // Reads what has arrived; false once the client has closed.
    bool drain();

    int listener_ = -1;
    int client_ = -1;
    discord::FrameDecoder decoder_;
};
