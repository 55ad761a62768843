/*
 * Reports what the player is doing to Discord, from one process-wide Service that holds the
 * presence record, the client ID and the pump thread. changePresence rewrites the record under the
 * mutex, then updatePresence hands a copy to the library. The pump services the connection about
 * twice a second, and the library's handlers run from it. Starting opens the library before the
 * pump, and stopping ends the pump before closing the library. A changed client ID restarts both
 * when they are running.
 */
#include "backend/DiscordClient.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Mods.hpp"
#include "discord/DiscordRpc.hpp"
#include "hx/Anon.hpp"
#include "hx/Bind.hpp"
#include "hx/Date.hpp"
#include "hx/Function.hpp"
#include "hx/Std.hpp"
#include "hx/Sys.hpp"
#include "llua/Lua_helper.hpp"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace backend {

namespace {

// The presence record is written by the main thread and by the ready handler on the pump.
struct Service {
    std::mutex mutex; // presence, stopping
    // Cuts the pump's half-second pause short when it is told to stop.
    std::condition_variable wake;
    discord::DiscordRichPresence presence;
    bool stopping = false;
    std::thread pump;        // touched by the main thread only
    discord::DiscordRpc rpc; // locks for itself
    hx::String clientID;     // main thread only: the pump services whatever session the library holds
};

// Never destroyed: a crash may end the process while the pump is still inside the library.
Service& service() {
    static Service* s = [] {
        auto* made = new Service;
        // Read once, on the first call; a later change to _defaultID reaches this field only
        // through set_clientID.
        made->clientID = DiscordClient::_defaultID;
        return made;
    }();
    return *s;
}

void pumpLoop() {
    Service& s = service();
    std::unique_lock lock(s.mutex);
    while (!s.stopping) {
        // The mutex must be free while the library works: runCallbacks can lead to onReady, whose
        // changePresence locks the same mutex, and the thread would block on itself.
        lock.unlock();
        s.rpc.updateConnection();
        s.rpc.runCallbacks();
        lock.lock();
        // The predicate is tested before sleeping, so a stop requested while the callbacks ran
        // ends the loop without a pause. It also keeps a spurious wake-up from shortening the
        // wait.
        s.wake.wait_for(lock, std::chrono::milliseconds(500), [&] { return s.stopping; });
    }
}

// At most one pump: a running one goes on servicing whatever session the library holds.
void startPump() {
    Service& s = service();
    if (s.pump.joinable()) return;
    {
        std::lock_guard lock(s.mutex);
        // Cleared before the thread starts; a flag left over from the last stop would end the new
        // loop at its first test.
        s.stopping = false;
    }
    s.pump = std::thread(pumpLoop);
}

void stopPump() {
    Service& s = service();
    if (!s.pump.joinable()) return;
    {
        // Taking the mutex keeps the flag from changing between the pump's test and its sleep,
        // where the notification would be missed and the stop would wait out the half second.
        std::lock_guard lock(s.mutex);
        s.stopping = true;
    }
    s.wake.notify_all();
    // A handler on the pump that shuts the service down cannot wait for itself.
    if (s.pump.get_id() == std::this_thread::get_id())
        s.pump.detach();
    else
        s.pump.join();
}

std::int64_t wholeSeconds(double ms) {
    // Truncated to a 32-bit signed count of seconds, as the record has always carried it.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(ms / 1000));
}

hx::String text(const std::string& s) {
    return hx::String(s);
}

} // namespace

bool DiscordClient::isInitialized = false;
hx::String DiscordClient::_defaultID = "1330612410412732466";
// Wraps shutdownClient as a script value, so the default and a replacement are called in the same
// way.
hx::Dynamic DiscordClient::shutdown = hx::Dynamic(hx::function([](hx::Args) {
    DiscordClient::shutdownClient();
    return hx::Dynamic();
}));

hx::String DiscordClient::get_clientID() {
    return service().clientID;
}

// While the library is down the ID is only stored, and the next initialize uses it. While it is
// up, a different ID needs a new session, and setting the same ID again does nothing.
hx::String DiscordClient::set_clientID(const hx::String& id) {
    const bool changed = !(get_clientID() == id);
    // Stored before the restart, because initialize reads the ID back through get_clientID.
    service().clientID = id;
    if (changed && isInitialized) {
        callShutdown();
        initialize();
        // The record outlives the session, so the new one is given the same presence again.
        updatePresence();
    }
    return id;
}

discord::DiscordRichPresence DiscordClient::get_presence() {
    Service& s = service();
    std::lock_guard lock(s.mutex);
    return s.presence;
}

// Only ever starts the service; check also stops it when the setting has been turned off.
void DiscordClient::prepare() {
    if (!isInitialized && ClientPrefs::data->discordRPC) initialize();
}

void DiscordClient::onWindowClose() {
    if (isInitialized) callShutdown();
}

void DiscordClient::initialize() {
    Service& s = service();
    s.rpc.initialize(
        get_clientID().str(),
        {
            .ready = [](const discord::DiscordUser& user) { onReady(user); },
            .disconnected = [](int code, const std::string& message) { onDisconnected(code, text(message)); },
            .errored = [](int code, const std::string& message) { onError(code, text(message)); },
        });
    // The flag is still false on a first start, so calling initialize again while running prints
    // nothing.
    if (!isInitialized) hx::Sys::println("Discord Client initialized");
    startPump();
    isInitialized = true;
}

void DiscordClient::shutdownClient() {
    stopPump();
    service().rpc.shutdown();
    isInitialized = false;
}

// Leaves isInitialized to the function it runs: the default clears it through shutdownClient.
void DiscordClient::callShutdown() {
    hx::call(shutdown, hx::Args());
}

void DiscordClient::check() {
    if (ClientPrefs::data->discordRPC && !isInitialized)
        initialize();
    else if (!ClientPrefs::data->discordRPC && isInitialized)
        callShutdown();
}

void DiscordClient::changePresence(const hx::String& details, const hx::String& state, const hx::String& smallImage,
                                   bool withStartTime, double endTime) {
    const double start = withStartTime ? hx::Date::now()->getTime() : 0;
    // endTime comes in as a length in milliseconds and is turned into a moment by adding the
    // start. A start of 1000000 and a length of 90500 give 1090500, which the record holds as 1090
    // seconds. Zero or less means no end.
    if (endTime > 0)
        endTime = start + endTime;
    else
        endTime = 0;
    {
        Service& s = service();
        // The block ends before updatePresence, since get_presence locks the same mutex again.
        std::lock_guard lock(s.mutex);
        discord::DiscordRichPresence& p = s.presence;
        p.details = details.str();
        p.state = state.str();
        p.largeImageKey = "icon";
        p.largeImageText = "QUIB 26 Version 1";
        p.smallImageKey = smallImage.str();
        p.startTimestamp = wholeSeconds(start);
        p.endTimestamp = wholeSeconds(endTime);
    }
    updatePresence();
}

void DiscordClient::updatePresence() {
    // get_presence has released the mutex by the time the library is called, so a slow send does
    // not hold up the other thread's access to the record.
    service().rpc.updatePresence(get_presence());
}

void DiscordClient::loadModRPC() {
    hx::Ref<hx::Anon> pack = Mods::getPack();
    if (!pack) return;
    const hx::Dynamic id = pack->get("discordRPC");
    if (id.isNull()) return;
    // The pack may give the ID as a number or as text; both are compared and stored as a string.
    const hx::String next = hx::Std::string(id);
    if (!(next == get_clientID())) set_clientID(next);
}

void DiscordClient::resetClientID() {
    set_clientID(_defaultID);
}

void DiscordClient::addLuaCallbacks(lua_State* lua) {
    llua::Lua_helper::add_callback(lua, "changeDiscordPresence", hx::Dynamic(hx::function([](hx::Args a) {
                                       // Lua may pass fewer arguments than the callback knows, and
                                       // the missing ones count as null.
                                       auto at = [&](size_t i) { return i < a.size() ? a[i] : hx::Dynamic(); };
                                       // The last two are checked by type: anything but a boolean
                                       // means no start time, and anything but a number means no
                                       // end.
                                       changePresence(at(0).asString(), at(1).asString(), at(2).asString(),
                                                      at(3).isBool() && at(3).asBool(),
                                                      at(4).isNumber() ? at(4).asFloat() : 0);
                                       return hx::Dynamic();
                                   })));
    llua::Lua_helper::add_callback(lua, "changeDiscordClientID", hx::Dynamic(hx::function([](hx::Args a) {
                                       const hx::Dynamic id = a.empty() ? hx::Dynamic() : a[0];
                                       // Calling it with nil or with nothing goes back to the
                                       // default ID.
                                       set_clientID(id.isNull() ? _defaultID : hx::Std::string(id));
                                       return hx::Dynamic();
                                   })));
}

void DiscordClient::onReady(const discord::DiscordUser& user) {
    const hx::Dynamic parsed = hx::Std::parseInt(text(user.discriminator));
    // Accounts without a tag number report 0, so the name is printed alone; "1234" is printed as
    // name#1234. Text that does not parse as a number is printed as a tag too.
    const bool tagged = !(parsed.isInt() && parsed.asInt() == 0);
    hx::String line = hx::String("(Discord) Connected to User (") + text(user.username);
    if (tagged) line = line + "#" + text(user.discriminator);
    hx::Sys::println(line + ")");
    // Without arguments both timestamps become 0, and the details, state and small image set
    // earlier are replaced by the null defaults.
    changePresence();
}

void DiscordClient::onDisconnected(int code, const hx::String& message) {
    hx::Sys::println(hx::String("Discord: Disconnected (") + hx::String(std::to_string(code)) + ": " + message + ")");
}

void DiscordClient::onError(int code, const hx::String& message) {
    hx::Sys::println(hx::String("Discord: Error (") + hx::String(std::to_string(code)) + ": " + message + ")");
}

HX_REGISTER {
    hx::bind<DiscordClient>("backend.DiscordClient")
        .staticVar("isInitialized", &DiscordClient::isInitialized)
        .staticVar("_defaultID", &DiscordClient::_defaultID)
        .staticVar("shutdown", &DiscordClient::shutdown)
        .staticProp("clientID", &DiscordClient::get_clientID, &DiscordClient::set_clientID)
        // A copy: the record changes only through changePresence.
        .staticProp("presence",
                    [] {
                        // All fields are read from one locked copy, so a script never sees half of
                        // an update.
                        const discord::DiscordRichPresence p = DiscordClient::get_presence();
                        auto text = [](const std::optional<std::string>& t) {
                            // A text that was never set reaches the script as null, not as an
                            // empty string.
                            return t ? hx::Dynamic(*t) : hx::Dynamic();
                        };
                        auto record = hx::make<hx::Anon>();
                        record->set("details", text(p.details));
                        record->set("state", text(p.state));
                        record->set("largeImageKey", text(p.largeImageKey));
                        record->set("largeImageText", text(p.largeImageText));
                        record->set("smallImageKey", text(p.smallImageKey));
                        record->set("smallImageText", text(p.smallImageText));
                        record->set("startTimestamp", hx::Dynamic(p.startTimestamp));
                        record->set("endTimestamp", hx::Dynamic(p.endTimestamp));
                        return record;
                    })
        .staticMethod("prepare", &DiscordClient::prepare)
        .staticMethod("initialize", &DiscordClient::initialize)
        .staticMethod("check", &DiscordClient::check)
        .staticMethod("changePresence", &DiscordClient::changePresence, hx::arg("details") = nullptr,
                      hx::arg("state") = nullptr, hx::arg("smallImage") = nullptr, hx::arg("hasStartTimestamp") = false,
                      hx::arg("endTimestamp") = 0.0)
        .staticMethod("updatePresence", &DiscordClient::updatePresence)
        .staticMethod("loadModRPC", &DiscordClient::loadModRPC)
        .staticMethod("resetClientID", &DiscordClient::resetClientID)
        .staticMethod("set_clientID", &DiscordClient::set_clientID, hx::arg("newID"));
}

} // namespace backend
