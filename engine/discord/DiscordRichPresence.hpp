#pragma once
// What the player is doing, as shown on their Discord profile. A text is null (no string) or
// a UTF-8 string; a null or empty text, or a zero time, is not sent at all.
#include <cstdint>
#include <optional>
#include <string>

namespace discord {

struct DiscordRichPresence {
    std::optional<std::string> details;
    std::optional<std::string> state;
    std::optional<std::string> largeImageKey;
    std::optional<std::string> largeImageText;
    std::optional<std::string> smallImageKey;
    std::optional<std::string> smallImageText;
    std::int64_t startTimestamp = 0; // seconds since 1970
    std::int64_t endTimestamp = 0;
};

} // namespace discord
