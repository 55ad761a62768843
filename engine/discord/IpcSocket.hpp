#pragma once
// The Unix domain socket the Discord client listens on, used without blocking.
#include <filesystem>
#include <string>
#include <string_view>

namespace discord {

class IpcSocket {
public:
    static constexpr int PIPE_COUNT = 10; // discord-ipc-0 … discord-ipc-9

    IpcSocket() = default;
    ~IpcSocket() { close(); }
    IpcSocket(const IpcSocket&) = delete;
    IpcSocket& operator=(const IpcSocket&) = delete;

    // The folder the client puts its sockets in: the first of $XDG_RUNTIME_DIR, $TMPDIR,
    // $TMP and $TEMP that is set, else /tmp.
    static std::filesystem::path socketDirectory();

    // Connects to the first socket of the folder that accepts.
    bool open();
    void close();
    bool isOpen() const { return fd_ >= 0; }

    // All of `bytes` or false; a peer that stops reading for long counts as gone.
    bool send(std::string_view bytes);
    // Appends what has arrived, up to `limit` bytes. False when the peer has hung up or the
    // socket failed; what arrived before that is still appended.
    bool receive(std::string& into, std::size_t limit);

private:
    int fd_ = -1;
};

} // namespace discord
