#pragma once
// Rich Presence over the Discord client's local socket. The game services the connection
// and runs the callbacks from a thread of its own choosing while any thread updates the
// presence; with no client running every call quietly does nothing.
#include "discord/Backoff.hpp"
#include "discord/DiscordEventHandlers.hpp"
#include "discord/DiscordRichPresence.hpp"
#include "discord/RpcConnection.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace discord {

class DiscordRpc {
public:
    DiscordRpc() = default;
    ~DiscordRpc() { shutdown(); }
    DiscordRpc(const DiscordRpc&) = delete;
    DiscordRpc& operator=(const DiscordRpc&) = delete;

    // Starts a session under `applicationId`, ending any running one first. The first
    // connection attempt is made by the next updateConnection.
    void initialize(const std::string& applicationId, DiscordEventHandlers handlers);
    // Ends the session. Once it returns no handler of that session runs any more.
    void shutdown();

    // Connects (retrying with a growing delay), reads what arrived and sends the presence.
    void updateConnection();
    // Calls the handlers for what happened since the last call, on the calling thread.
    void runCallbacks();

    // Sent by the next updateConnection once the client is ready; a newer update replaces
    // one not yet sent.
    void updatePresence(const DiscordRichPresence& presence);
    void clearPresence();

private:
    using Event = std::function<void(const DiscordEventHandlers&)>;

    // With both locks held.
    void endSession();
    DiscordEventHandlers queueingSink();
    void queueActivity(const DiscordRichPresence* presence);

    // Held while handlers run, so that shutdown can wait for them; a handler may itself
    // call into the library, hence recursive.
    std::recursive_mutex callbackMutex_;
    // Counts initialize and shutdown calls, so that a handler ending the session stops the
    // rest of its batch. Written under both locks, read under callbackMutex_.
    std::uint64_t session_ = 0;
    // Everything below.
    std::mutex mutex_;
    std::optional<RpcConnection> connection_; // engaged between initialize and shutdown
    DiscordEventHandlers handlers_;
    std::vector<Event> pending_;
    std::optional<std::string> queuedActivity_;
    Backoff backoff_;
    std::chrono::steady_clock::time_point nextAttempt_;
    std::uint64_t nonce_ = 0;
};

} // namespace discord
