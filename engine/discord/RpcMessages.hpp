#pragma once
// The JSON texts the client sends to Discord.
#include "discord/DiscordRichPresence.hpp"

#include <string>
#include <string_view>

namespace discord::RpcMessages {

constexpr int RPC_VERSION = 1;

std::string handshake(std::string_view applicationId);
// SET_ACTIVITY for this process; without a presence it clears the shown activity.
std::string setActivity(long pid, std::string_view nonce, const DiscordRichPresence* presence);

} // namespace discord::RpcMessages
