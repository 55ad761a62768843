#pragma once
// What the player is doing, as shown on their Discord profile. An empty text or a zero
// time is not sent at all.
#include <cstdint>
#include <string>

namespace discord {

struct DiscordRichPresence {
    std::string details;
    std::string state;
    std::string largeImageKey;
    std::string largeImageText;
    std::string smallImageKey;
    std::string smallImageText;
    std::int64_t startTimestamp = 0; // seconds since 1970
    std::int64_t endTimestamp = 0;
};

} // namespace discord
