/*
 * Serializes a frame into one string, header first, shifting each integer out lowest byte first so
 * the result does not depend on the machine's byte order.
 */
#include "discord/IpcFrame.hpp"

namespace discord {

namespace {

void appendLittleEndian(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

} // namespace

std::string IpcFrame::encode() const {
    std::string out;
    out.reserve(HEADER_SIZE + payload.size());
    appendLittleEndian(out, static_cast<std::uint32_t>(opcode));
    appendLittleEndian(out, static_cast<std::uint32_t>(payload.size()));
    out += payload;
    return out;
}

} // namespace discord
