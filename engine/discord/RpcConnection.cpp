/*
 * Drives one client session: open connects and sends the handshake, and pump reads bytes, decodes
 * them and acts on each frame. READY marks the session usable and is reported with the user.
 * Failures found while writing or reading go through fail, which closes first and then reports, so
 * a session that breaks is reported once. The JSON helpers turn missing or mistyped fields into
 * defaults.
 */
#include "discord/RpcConnection.hpp"

#include "discord/RpcMessages.hpp"

#include <rapidjson/document.h>

namespace discord {

namespace {

// Room for a burst of frames in one pass, while a flood cannot hold the caller forever.
constexpr std::size_t READ_LIMIT = 4 * (IpcFrame::HEADER_SIZE + IpcFrame::MAX_PAYLOAD);

// The object check comes first because RapidJSON's FindMember requires an object. With it, lookups
// on any parsed value end in null.
const rapidjson::Value* member(const rapidjson::Value& object, const char* key) {
    if (!object.IsObject()) return nullptr;
    const auto found = object.FindMember(key);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

std::string text(const rapidjson::Value& object, const char* key) {
    const auto* value = member(object, key);
    return value && value->IsString() ? std::string(value->GetString(), value->GetStringLength()) : std::string();
}

int number(const rapidjson::Value& object, const char* key, int fallback) {
    const auto* value = member(object, key);
    return value && value->IsInt() ? value->GetInt() : fallback;
}

const rapidjson::Value& object(const rapidjson::Value& parent, const char* key) {
    // Static, so the returned reference stays valid when the key is missing or holds something
    // else.
    static const rapidjson::Value none(rapidjson::kObjectType);
    const auto* value = member(parent, key);
    return value && value->IsObject() ? *value : none;
}

} // namespace

RpcConnection::RpcConnection(std::string applicationId, DiscordEventHandlers events)
    : applicationId_(std::move(applicationId)), events_(std::move(events)) {}

bool RpcConnection::open() {
    // Clears half a frame left from an earlier connection, which would otherwise be read as the
    // start of the new stream.
    close();
    return socket_.open() && write(Opcode::HANDSHAKE, RpcMessages::handshake(applicationId_));
}

void RpcConnection::close() {
    socket_.close();
    decoder_.reset();
    ready_ = false;
}

void RpcConnection::pump() {
    if (!isOpen()) return;
    std::string bytes;
    // A hang-up is acted on only after the buffered frames, so a CLOSE that arrived just before it
    // is reported with its own code and message.
    const bool alive = socket_.receive(bytes, READ_LIMIT);
    decoder_.feed(bytes);
    // Checked on each turn, because handling a frame can end the session.
    while (isOpen()) {
        auto result = decoder_.next();
        if (result.kind == FrameDecoder::Result::INCOMPLETE) break;
        if (result.kind == FrameDecoder::Result::CORRUPT) return fail(READ_CORRUPT, result.problem);
        handleFrame(result.frame);
    }
    if (!alive && isOpen()) fail(PIPE_CLOSED, "Pipe closed");
}

void RpcConnection::send(std::string_view json) {
    if (isOpen()) write(Opcode::FRAME, json);
}

bool RpcConnection::write(Opcode opcode, std::string_view payload) {
    if (socket_.send(IpcFrame{opcode, std::string(payload)}.encode())) return true;
    fail(PIPE_CLOSED, "Write failed");
    return false;
}

void RpcConnection::handleFrame(const IpcFrame& frame) {
    switch (frame.opcode) {
    case Opcode::PING:
        // The answer carries the ping's payload back unchanged.
        write(Opcode::PONG, frame.payload);
        return;
    case Opcode::PONG:
        return;
    case Opcode::CLOSE: {
        // The reason is a courtesy: a close without a readable one still ends the session.
        rapidjson::Document reason;
        // If parsing fails the document stays null, so the lookups below yield PIPE_CLOSED and an
        // empty message.
        reason.Parse(frame.payload.data(), frame.payload.size());
        return fail(number(reason, "code", PIPE_CLOSED), text(reason, "message"));
    }
    case Opcode::FRAME:
        return handleMessage(frame.payload);
    case Opcode::HANDSHAKE:
        return fail(READ_CORRUPT, "Unexpected handshake");
    }
}

void RpcConnection::handleMessage(std::string_view json) {
    rapidjson::Document message;
    message.Parse(json.data(), json.size());
    if (message.HasParseError() || !message.IsObject()) return fail(READ_CORRUPT, "Frame is not a JSON object");
    const std::string event = text(message, "evt");
    const auto& data = object(message, "data");
    if (event == "ERROR") {
        // An error answer is passed on but leaves the session open.
        if (events_.errored) events_.errored(number(data, "code", 0), text(data, "message"));
    } else if (event == "READY" && text(message, "cmd") == "DISPATCH" && !ready_) {
        // Set before the handler runs, and a further READY in the same session is ignored.
        ready_ = true;
        const auto& user = object(data, "user");
        if (events_.ready) events_.ready({text(user, "id"), text(user, "username"), text(user, "discriminator")});
    }
}

void RpcConnection::fail(int code, const std::string& message) {
    close();
    if (events_.disconnected) events_.disconnected(code, message);
}

} // namespace discord
