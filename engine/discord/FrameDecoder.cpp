/*
 * Collects raw bytes in a buffer and takes one frame off its front per call. An incomplete or
 * corrupt result leaves the buffer untouched, so the former continues after more input and the
 * latter repeats until reset.
 */
#include "discord/FrameDecoder.hpp"

namespace discord {

namespace {

// Goes from the highest byte down: 2C 01 00 00 gives 1, then 1 * 256 + 44 = 300. The unsigned cast
// keeps bytes above 0x7F from sign-extending.
std::uint32_t readLittleEndian(std::string_view bytes) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

} // namespace

FrameDecoder::Result FrameDecoder::next() {
    Result result;
    if (buffer_.size() < IpcFrame::HEADER_SIZE) return result;
    std::string_view header(buffer_.data(), IpcFrame::HEADER_SIZE);
    const std::uint32_t opcode = readLittleEndian(header);
    const std::uint32_t length = readLittleEndian(header.substr(4));
    if (opcode > static_cast<std::uint32_t>(Opcode::PONG)) {
        result.kind = Result::CORRUPT;
        result.problem = "Bad opcode " + std::to_string(opcode);
        return result;
    }
    // Checked before waiting for the payload, otherwise a bogus length would keep the buffer
    // growing.
    if (length > IpcFrame::MAX_PAYLOAD) {
        result.kind = Result::CORRUPT;
        result.problem = "Frame of " + std::to_string(length) + " bytes is too long";
        return result;
    }
    if (buffer_.size() < IpcFrame::HEADER_SIZE + length) return result;
    result.kind = Result::COMPLETE;
    result.frame.opcode = static_cast<Opcode>(opcode);
    result.frame.payload = buffer_.substr(IpcFrame::HEADER_SIZE, length);
    buffer_.erase(0, IpcFrame::HEADER_SIZE + length);
    return result;
}

} // namespace discord
