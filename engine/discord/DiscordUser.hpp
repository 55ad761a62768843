#pragma once
// The account the Discord client is logged in with, as its READY answer names it.
#include <string>

namespace discord {

struct DiscordUser {
    std::string userId;
    std::string username;
    std::string discriminator;
};

} // namespace discord
