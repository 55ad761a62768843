/*
 * Binds a non-blocking Unix stream socket and serves one client at a time over it. Incoming bytes
 * go through one decoder that is reset when the connection ends. Both receive() and clientHungUp()
 * read the socket, so a frame that arrives during a hang-up check waits in the decoder for the
 * next receive().
 */
#include "FakeDiscordServer.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

FakeDiscordServer::FakeDiscordServer(const std::filesystem::path& folder, int pipe) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = (folder / ("discord-ipc-" + std::to_string(pipe))).string();
    EXPECT_LT(path.size(), sizeof(address.sun_path));
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    EXPECT_EQ(::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0) << path;
    EXPECT_EQ(::listen(listener_, 4), 0);
}

FakeDiscordServer::~FakeDiscordServer() {
    hangUp();
    ::close(listener_);
}

bool FakeDiscordServer::accept() {
    const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return false;
    // Reached only once a new client is in hand, so polling with nobody waiting leaves the current
    // one connected.
    hangUp();
    client_ = fd;
    return true;
}

bool FakeDiscordServer::drain() {
    char chunk[4096];
    for (;;) {
        const ssize_t got = ::recv(client_, chunk, sizeof(chunk), 0);
        if (got > 0) {
            decoder_.feed({chunk, static_cast<std::size_t>(got)});
            continue;
        }
        // An orderly close makes recv return 0; a negative result with EAGAIN only means nothing
        // more has arrived yet.
        return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

std::optional<discord::IpcFrame> FakeDiscordServer::receive() {
    if (client_ < 0) return std::nullopt;
    // The result is ignored on purpose: frames sent just before the client closed can still be
    // read.
    drain();
    auto result = decoder_.next();
    EXPECT_NE(result.kind, discord::FrameDecoder::Result::CORRUPT) << result.problem;
    if (result.kind != discord::FrameDecoder::Result::COMPLETE) return std::nullopt;
    return result.frame;
}

bool FakeDiscordServer::clientHungUp() {
    return client_ < 0 || !drain();
}

void FakeDiscordServer::send(discord::Opcode opcode, std::string_view payload) {
    sendRaw(discord::IpcFrame{opcode, std::string(payload)}.encode());
}

void FakeDiscordServer::sendRaw(std::string_view bytes) {
    ASSERT_GE(client_, 0);
    ASSERT_EQ(::send(client_, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
}

void FakeDiscordServer::hangUp() {
    if (client_ >= 0) ::close(client_);
    client_ = -1;
    // A half-received frame would otherwise run into the next client's bytes.
    decoder_.reset();
}
