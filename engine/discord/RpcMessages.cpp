/*
 * Builds the JSON texts sent to the client: the handshake that opens a session and the command
 * that sets or clears the activity. Free text passes through validUtf8 before it reaches the
 * writer. Optional parts are left out rather than sent empty, and the enclosing objects are opened
 * only when something will go into them.
 */
#include "discord/RpcMessages.hpp"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace discord::RpcMessages {

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// Length of the well-formed UTF-8 sequence `text` starts with; 0 when it is broken.
std::size_t sequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    // C0 and C1 could only start overlong forms of ASCII, so two-byte leads begin at C2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;  // overlong
        if (lead == 0xED) high = 0x9F; // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;  // overlong
        if (lead == 0xF4) high = 0x8F; // beyond U+10FFFF
    } else {
        return 0;
    }
    // The size test comes first so that the second byte exists when it is read. E0 80 80 fails
    // here, as 80 is below the A0 that E0 demands.
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

// Mods' texts are not always UTF-8 and Discord refuses a payload that is not, so each
// broken byte becomes U+FFFD.
std::string validUtf8(std::string_view text) {
    std::string out;
    // Only a starting size: a replacement takes three bytes where the broken one took one.
    out.reserve(text.size());
    while (!text.empty()) {
        const std::size_t length = sequenceLength(text);
        if (length) {
            out += text.substr(0, length);
        } else {
            out += "\xEF\xBF\xBD";
        }
        // Skipping a single byte keeps what follows it: C3 followed by '(' becomes U+FFFD and then
        // '('. It also guarantees progress.
        text.remove_prefix(length ? length : 1);
    }
    return out;
}

// Used both for each field and for the "assets" test below, so the two agree on what counts as
// empty.
bool present(const std::optional<std::string>& value) {
    return value && !value->empty();
}

void text(Writer& writer, const char* key, const std::optional<std::string>& value) {
    if (!present(value)) return;
    const std::string clean = validUtf8(*value);
    writer.Key(key);
    writer.String(clean.data(), static_cast<rapidjson::SizeType>(clean.size()));
}

void time(Writer& writer, const char* key, std::int64_t seconds) {
    if (seconds == 0) return;
    writer.Key(key);
    writer.Int64(seconds);
}

void activity(Writer& writer, const DiscordRichPresence& p) {
    writer.StartObject();
    text(writer, "details", p.details);
    text(writer, "state", p.state);
    // One time is enough to open the object, and `time` then skips the one that is zero.
    if (p.startTimestamp != 0 || p.endTimestamp != 0) {
        writer.Key("timestamps");
        writer.StartObject();
        time(writer, "start", p.startTimestamp);
        time(writer, "end", p.endTimestamp);
        writer.EndObject();
    }
    // A new asset field has to be added to this condition as well, or it is lost when it is the
    // only one set.
    if (present(p.largeImageKey) || present(p.largeImageText) || present(p.smallImageKey) ||
        present(p.smallImageText)) {
        writer.Key("assets");
        writer.StartObject();
        text(writer, "large_image", p.largeImageKey);
        text(writer, "large_text", p.largeImageText);
        text(writer, "small_image", p.smallImageKey);
        text(writer, "small_text", p.smallImageText);
        writer.EndObject();
    }
    writer.EndObject();
}

} // namespace

std::string handshake(std::string_view applicationId) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    writer.Key("v");
    writer.Int(RPC_VERSION);
    writer.Key("client_id");
    const std::string id = validUtf8(applicationId);
    writer.String(id.data(), static_cast<rapidjson::SizeType>(id.size()));
    writer.EndObject();
    return buffer.GetString();
}

std::string setActivity(long pid, std::string_view nonce, const DiscordRichPresence* presence) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    writer.Key("cmd");
    writer.String("SET_ACTIVITY");
    writer.Key("nonce");
    writer.String(nonce.data(), static_cast<rapidjson::SizeType>(nonce.size()));
    writer.Key("args");
    writer.StartObject();
    writer.Key("pid");
    writer.Int64(pid);
    // Without a presence the "activity" key is absent altogether, while "args" still carries the
    // process id.
    if (presence) {
        writer.Key("activity");
        activity(writer, *presence);
    }
    writer.EndObject();
    writer.EndObject();
    return buffer.GetString();
}

} // namespace discord::RpcMessages
