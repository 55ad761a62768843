#pragma once
// Cuts the byte stream from the socket into frames; bytes may arrive in any split.
#include "discord/IpcFrame.hpp"

#include <string>
#include <string_view>

namespace discord {

class FrameDecoder {
public:
    struct Result {
        enum Kind { INCOMPLETE, COMPLETE, CORRUPT } kind = INCOMPLETE;
        IpcFrame frame;      // when COMPLETE
        std::string problem; // when CORRUPT
    };

    void feed(std::string_view bytes) { buffer_ += bytes; }
    // The next whole frame. After CORRUPT the stream has no frame boundaries left to trust:
    // the caller drops the connection and resets.
    Result next();
    void reset() { buffer_.clear(); }

private:
    std::string buffer_;
};

} // namespace discord
