/*
 * Runs the session between the game's threads and the connection. Presence updates are turned into
 * JSON and parked in a single slot, which updateConnection empties once the client is ready. What
 * the connection reports is queued as closures, which runCallbacks later plays to the handlers
 * without holding `mutex_`. Where both locks are needed at once, `callbackMutex_` guards the
 * handlers and `mutex_` the rest.
 */
#include "discord/DiscordRpc.hpp"

#include "discord/RpcMessages.hpp"

#include <unistd.h>

namespace discord {

void DiscordRpc::initialize(const std::string& applicationId, DiscordEventHandlers handlers) {
    // Taking `callbackMutex_` waits for a batch running on another thread, while a handler calling
    // in from its own batch passes because that mutex is recursive.
    std::scoped_lock lock(callbackMutex_, mutex_);
    endSession();
    connection_.emplace(applicationId, queueingSink());
    handlers_ = std::move(handlers);
    backoff_.reset();
    // A zero time point lies in the past, so the first attempt is not delayed.
    nextAttempt_ = {};
}

void DiscordRpc::shutdown() {
    std::scoped_lock lock(callbackMutex_, mutex_);
    endSession();
}

void DiscordRpc::endSession() {
    ++session_;
    connection_.reset();
    handlers_ = {};
    pending_.clear();
    queuedActivity_.reset();
}

void DiscordRpc::updateConnection() {
    std::lock_guard lock(mutex_);
    if (!connection_) return;
    if (!connection_->isOpen()) {
        const auto now = std::chrono::steady_clock::now();
        if (now < nextAttempt_) return;
        // The wait is charged before trying and only READY resets it, so a client that accepts and
        // then hangs up early still meets growing delays.
        nextAttempt_ = now + backoff_.next();
        if (!connection_->open()) return;
    }
    connection_->pump();
    if (connection_->isConnected() && queuedActivity_) {
        connection_->send(*queuedActivity_);
        // A failed write keeps it for the next session.
        if (connection_->isConnected()) queuedActivity_.reset();
    }
}

void DiscordRpc::runCallbacks() {
    std::lock_guard running(callbackMutex_);
    std::vector<Event> events;
    DiscordEventHandlers handlers;
    {
        // Events and handlers are taken out under the lock but run without it, so a handler can
        // call updatePresence without deadlocking on `mutex_`.
        std::lock_guard lock(mutex_);
        events.swap(pending_);
        handlers = handlers_;
    }
    const auto session = session_;
    for (const auto& event : events) {
        // A handler that called shutdown or initialize has changed `session_`, so the rest of this
        // batch is dropped.
        if (session_ != session) return;
        event(handlers);
    }
}

void DiscordRpc::updatePresence(const DiscordRichPresence& presence) {
    queueActivity(&presence);
}

void DiscordRpc::clearPresence() {
    queueActivity(nullptr);
}

void DiscordRpc::queueActivity(const DiscordRichPresence* presence) {
    std::lock_guard lock(mutex_);
    if (!connection_) return;
    // The presence is serialized right here, so the pointer need not outlive the call. Null stands
    // for clearing.
    queuedActivity_ = RpcMessages::setActivity(::getpid(), std::to_string(++nonce_), presence);
}

// The connection reports while updateConnection holds the lock; the handlers hear of it in
// runCallbacks.
DiscordEventHandlers DiscordRpc::queueingSink() {
    return {
        .ready =
            [this](const DiscordUser& user) {
                backoff_.reset();
                pending_.push_back([user](const DiscordEventHandlers& h) {
                    if (h.ready) h.ready(user);
                });
            },
        .disconnected =
            [this](int code, const std::string& message) {
                pending_.push_back([code, message](const DiscordEventHandlers& h) {
                    if (h.disconnected) h.disconnected(code, message);
                });
            },
        .errored =
            [this](int code, const std::string& message) {
                pending_.push_back([code, message](const DiscordEventHandlers& h) {
                    if (h.errored) h.errored(code, message);
                });
            },
    };
}

} // namespace discord
