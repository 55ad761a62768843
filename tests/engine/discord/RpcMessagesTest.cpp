/*
 * Sends awkward texts through setActivity() and parses the result back, to show that invalid bytes
 * are replaced and valid text is kept.
 */
#include "discord/RpcMessages.hpp"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

// Whatever bytes a text holds, the message is valid JSON and its UTF-8 survives.
TEST(DiscordMessages, TextsBecomeValidUtf8) {
    // Each byte that cannot be decoded becomes its own U+FFFD (EF BF BD): the two-byte overlong
    // form gives two, the three-byte surrogate three. The last row needs JSON escapes and must
    // come back unchanged.
    struct Case {
        const char *text, *sent;
    } cases[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9 \xF0\x9F\x8E\xB5", "caf\xC3\xA9 \xF0\x9F\x8E\xB5"},
        {"caf\xE9!", "caf\xEF\xBF\xBD!"},                         // Latin-1
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                 // overlong
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}, // surrogate
        {"end\xE2\x9C", "end\xEF\xBF\xBD\xEF\xBF\xBD"},           // cut short
        {"\"quoted\"\\\n\x01", "\"quoted\"\\\n\x01"},
    };
    for (const auto& c : cases) {
        discord::DiscordRichPresence presence;
        presence.details = c.text;
        rapidjson::Document message;
        // RapidJSON does not check the encoding of its input by default; without this flag, broken
        // UTF-8 would parse without an error.
        message.Parse<rapidjson::kParseValidateEncodingFlag>(
            discord::RpcMessages::setActivity(1, "n", &presence).c_str());
        ASSERT_FALSE(message.HasParseError()) << c.text;
        EXPECT_STREQ(message["args"]["activity"]["details"].GetString(), c.sent);
    }
}
