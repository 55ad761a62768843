/*
 * Checks how optional presence texts reach the JSON activity: a null and an empty text differ in
 * the record, yet both leave their key out of the message.
 */
#include "discord/DiscordRichPresence.hpp"
#include "discord/RpcMessages.hpp"

#include <rapidjson/document.h>

#include <gtest/gtest.h>

namespace {

TEST(PresenceRecord, NullAndEmptyTextsAreToldApartButNeitherIsSent) {
    discord::DiscordRichPresence presence;
    presence.state = "";
    presence.smallImageKey = "bf";
    EXPECT_FALSE(presence.details.has_value());
    EXPECT_TRUE(presence.state.has_value());

    rapidjson::Document message;
    message.Parse(discord::RpcMessages::setActivity(1, "n", &presence).c_str());
    // Must be fatal, because indexing a document that failed to parse would trip RapidJSON's own
    // assertion.
    ASSERT_FALSE(message.HasParseError());
    const auto& activity = message["args"]["activity"];
    EXPECT_FALSE(activity.HasMember("details"));
    EXPECT_FALSE(activity.HasMember("state"));
    // One image key is enough to create the assets object, and the key that was not set stays
    // absent from it.
    ASSERT_TRUE(activity.HasMember("assets"));
    EXPECT_STREQ(activity["assets"]["small_image"].GetString(), "bf");
    EXPECT_FALSE(activity["assets"].HasMember("large_image"));
}

} // namespace
