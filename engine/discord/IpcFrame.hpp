#pragma once
// One message on the Discord IPC socket: little-endian uint32 opcode and payload length,
// then the UTF-8 JSON payload.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace discord {

enum class Opcode : std::uint32_t { HANDSHAKE = 0, FRAME = 1, CLOSE = 2, PING = 3, PONG = 4 };

struct IpcFrame {
    static constexpr std::size_t HEADER_SIZE = 8;
    // Nothing the client sends comes close; anything longer is garbage.
    static constexpr std::uint32_t MAX_PAYLOAD = 64 * 1024;

    Opcode opcode = Opcode::FRAME;
    std::string payload;

    std::string encode() const;
};

} // namespace discord
