#pragma once
// One session with the Discord client: the socket, the handshake, and the frames that
// follow. Everything it learns goes to the event handlers it was given, on the caller's
// thread; it does no locking of its own.
#include "discord/DiscordEventHandlers.hpp"
#include "discord/FrameDecoder.hpp"
#include "discord/IpcSocket.hpp"

#include <string>
#include <string_view>

namespace discord {

class RpcConnection {
public:
    RpcConnection(std::string applicationId, DiscordEventHandlers events);

    // Connects and sends the handshake; false when no client listens.
    bool open();
    // Drops the socket without telling anyone: the caller is the one leaving.
    void close();
    bool isOpen() const { return socket_.isOpen(); }
    // The client has answered the handshake with READY.
    bool isConnected() const { return ready_; }

    // Handles everything that has arrived: READY, errors, pings, a close or a broken stream.
    void pump();
    // A command frame; a write that fails ends the session.
    void send(std::string_view json);

private:
    // False when the write failed and the session has ended.
    bool write(Opcode opcode, std::string_view payload);
    void handleFrame(const IpcFrame& frame);
    void handleMessage(std::string_view json);
    void fail(int code, const std::string& message);

    std::string applicationId_;
    DiscordEventHandlers events_;
    IpcSocket socket_;
    FrameDecoder decoder_;
    bool ready_ = false;
};

} // namespace discord
