#pragma once
// What the presence library tells the game. Any handler may be left empty.
#include "discord/DiscordUser.hpp"

#include <functional>
#include <string>

namespace discord {

// Codes the library reports itself; codes sent by the Discord client are passed on as they come.
enum DiscordErrorCode : int {
    PIPE_CLOSED = 1,  // the client hung up or a write failed
    READ_CORRUPT = 2, // the client sent something that is not a well-formed frame
};

struct DiscordEventHandlers {
    std::function<void(const DiscordUser& user)> ready;
    std::function<void(int code, const std::string& message)> disconnected;
    std::function<void(int code, const std::string& message)> errored;
};

} // namespace discord
