/*
 * Checks the IPC framing from both ends: the bytes that encode() lays out, and how FrameDecoder
 * rebuilds frames from a stream and refuses bad headers. The decoder is driven as its users drive
 * it, with feed() first and then next() until it stops returning COMPLETE.
 */
#include "discord/FrameDecoder.hpp"

#include <gtest/gtest.h>

using discord::FrameDecoder;
using discord::IpcFrame;
using discord::Opcode;

TEST(DiscordFrame, WireFormatIsLittleEndianOpcodeAndLength) {
    const std::string payload(258, 'x');
    const std::string bytes = IpcFrame{Opcode::PING, payload}.encode();
    // 258 is 0x0102, so its two low bytes differ and a swapped byte order would show as 01 02.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x03\x00\x00\x00\x02\x01\x00\x00", 8));
    EXPECT_EQ(bytes.substr(8), payload);
}

TEST(DiscordFrame, DecoderReassemblesFramesFromAnySplit) {
    const std::string stream = IpcFrame{Opcode::FRAME, R"({"a":1})"}.encode() + IpcFrame{Opcode::CLOSE, ""}.encode() +
                               IpcFrame{Opcode::PONG, "z"}.encode();
    FrameDecoder decoder;
    std::vector<IpcFrame> frames;
    for (char byte : stream) {
        decoder.feed(std::string_view(&byte, 1));
        // One feed can finish a frame, so the queue is emptied after each byte; CLOSE has no
        // payload and completes on the eighth byte of its header.
        for (auto r = decoder.next(); r.kind == FrameDecoder::Result::COMPLETE; r = decoder.next())
            frames.push_back(r.frame);
    }
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].opcode, Opcode::FRAME);
    EXPECT_EQ(frames[0].payload, R"({"a":1})");
    EXPECT_EQ(frames[1].opcode, Opcode::CLOSE);
    EXPECT_EQ(frames[1].payload, "");
    EXPECT_EQ(frames[2].opcode, Opcode::PONG);
    EXPECT_EQ(frames[2].payload, "z");
}

// Only the eight header bytes are fed. Opcode 4 is the last one accepted, and a length of exactly
// MAX_PAYLOAD still passes. A length of 0xFFFFFFFF plus the 8 header bytes would wrap to 7 in 32
// bits, so the limit has to be tested on the length itself.
TEST(DiscordFrame, HeadersAreJudgedBeforeThePayloadArrives) {
    struct Case {
        std::uint32_t opcode, length;
        FrameDecoder::Result::Kind kind;
    } cases[] = {
        {4, 10, FrameDecoder::Result::INCOMPLETE},
        {5, 10, FrameDecoder::Result::CORRUPT},
        {0xFFFFFFFF, 0, FrameDecoder::Result::CORRUPT},
        {1, IpcFrame::MAX_PAYLOAD, FrameDecoder::Result::INCOMPLETE},
        {1, IpcFrame::MAX_PAYLOAD + 1, FrameDecoder::Result::CORRUPT},
        {1, 0xFFFFFFFF, FrameDecoder::Result::CORRUPT},
    };
    for (const auto& c : cases) {
        std::string header;
        for (std::uint32_t word : {c.opcode, c.length})
            for (int shift = 0; shift < 32; shift += 8)
                header.push_back(static_cast<char>(word >> shift));
        FrameDecoder decoder;
        decoder.feed(header);
        EXPECT_EQ(decoder.next().kind, c.kind) << c.opcode << " " << c.length;
    }
}
