/*
 * Finds and connects a local stream socket, then moves bytes through it without blocking for long.
 * open tries the numbered names in one folder and keeps the first descriptor that connects; `fd_`
 * is -1 whenever there is none. send and receive only report failure, leaving it to the caller to
 * close.
 */
#include "discord/IpcSocket.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace discord {

namespace {

// How long a send waits for room in the socket buffer before giving the peer up.
constexpr int SEND_TIMEOUT_MS = 100;

int connectTo(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string text = path.string();
    // The name needs room for its terminating zero, so a path that exactly fills the array is
    // refused too.
    if (text.size() >= sizeof(address.sun_path)) return -1;
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    // A local connect completes at once or fails; a listener with a full backlog counts as absent.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

std::filesystem::path IpcSocket::socketDirectory() {
    for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR", "TMP", "TEMP"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty is passed over.
        if (value && *value) return value;
    }
    return "/tmp";
}

bool IpcSocket::open() {
    close();
    const auto folder = socketDirectory();
    // Stops at the first name that connects, because `fd_` is then no longer negative.
    for (int i = 0; i < PIPE_COUNT && fd_ < 0; ++i)
        fd_ = connectTo(folder / ("discord-ipc-" + std::to_string(i)));
    return isOpen();
}

void IpcSocket::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool IpcSocket::send(std::string_view bytes) {
    while (!bytes.empty()) {
        // Without MSG_NOSIGNAL, writing to a peer that has gone would raise SIGPIPE, which by
        // default ends the process.
        const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(sent));
            continue;
        }
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd waiting{fd_, POLLOUT, 0};
            // The timeout bounds one stall, not the whole send: each time room appears the loop
            // writes on and may wait afresh.
            if (::poll(&waiting, 1, SEND_TIMEOUT_MS) > 0 && (waiting.revents & POLLOUT)) continue;
        }
        return false;
    }
    return true;
}

bool IpcSocket::receive(std::string& into, std::size_t limit) {
    char chunk[4096];
    for (std::size_t taken = 0; taken < limit;) {
        const ssize_t got = ::recv(fd_, chunk, std::min(sizeof(chunk), limit - taken), MSG_DONTWAIT);
        if (got > 0) {
            into.append(chunk, static_cast<std::size_t>(got));
            taken += static_cast<std::size_t>(got);
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else {
            // An empty socket is the normal end and gives true. Zero bytes means the peer closed,
            // which gives false like any other error.
            return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        }
    }
    // At the limit the remainder stays in the socket for the next call.
    return true;
}

} // namespace discord
