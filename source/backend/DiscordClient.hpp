#pragma once
// Rich Presence: one presence record that every screen updates, reported to the Discord client
// when one runs. One pump thread services the connection while the library is up; it is
// stopped before the library shuts down, so nothing calls into a closed connection.
#include "discord/DiscordRichPresence.hpp"
#include "discord/DiscordUser.hpp"
#include "hx/Dynamic.hpp"
#include "hx/String.hpp"

struct lua_State;

namespace backend {

class DiscordClient {
public:
    static bool isInitialized;
    static hx::String _defaultID;
    // Called to stop the library; scripts may replace it. The crash handler does not go
    // through it (see shutdownClient).
    static hx::Dynamic shutdown;

    static hx::String get_clientID();
    static hx::String set_clientID(const hx::String& id);

    // A copy of the record last handed to the library.
    static discord::DiscordRichPresence get_presence();

    static void prepare();
    static void initialize();
    static void check();
    static void changePresence(const hx::String& details = nullptr, const hx::String& state = nullptr,
                               const hx::String& smallImage = nullptr, bool withStartTime = false, double endTime = 0);
    static void updatePresence();
    static void loadModRPC();
    static void resetClientID();
    static void addLuaCallbacks(lua_State* lua);

    // The default shutdown: stops the pump, then the library.
    static void shutdownClient();
    // Runs whatever `shutdown` holds.
    static void callShutdown();
    // The shell calls it once the window has closed: a running library is shut down.
    static void onWindowClose();

    static void onReady(const discord::DiscordUser& user);
    static void onDisconnected(int code, const hx::String& message);
    static void onError(int code, const hx::String& message);
};

} // namespace backend
