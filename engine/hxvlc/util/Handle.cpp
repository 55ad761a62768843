/*
 * Starts libVLC once for the whole process and hands the same pointer to each later caller. init()
 * goes through instance(), which runs start() under the once flag, while get_loaded() looks at the
 * pointer and starts nothing.
 */
#include "hxvlc/util/Handle.hpp"

#include "hx/Bind.hpp"

#include <vlc/vlc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace hxvlc {

namespace {

libvlc_instance_t* handle = nullptr;
// A failed start returns normally and so spends this flag too: later calls get null without
// another try.
std::once_flag started;

bool nullAudioDevice() {
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    // The match is exact: "null" counts, a list such as "pulse,null" does not, and neither does an
    // unset variable.
    return drivers && std::strcmp(drivers, "null") == 0;
}

void start(bool noAudio) {
    std::vector<const char*> args = {"--no-xlib", "--quiet", "--no-video-title-show", "--no-osd",
                                     "--no-snapshot-preview", "--no-stats", "--avcodec-hw=none",
                                     // VLC's Lua plugins are built on liblua 5.2, whose symbols LuaJIT shadows here.
                                     "--no-lua"};
    if (noAudio || nullAudioDevice()) args.push_back("--aout=adummy");
    handle = libvlc_new(static_cast<int>(args.size()), args.data());
    if (!handle) std::fprintf(stderr, "libVLC could not start: %s\n", libvlc_errmsg() ? libvlc_errmsg() : "");
}

} // namespace

libvlc_instance_t* Handle::instance(bool noAudio) {
    std::call_once(started, start, noAudio);
    return handle;
}

bool Handle::init(bool noAudio) {
    return instance(noAudio) != nullptr;
}

bool Handle::get_loaded() {
    return handle != nullptr;
}

HX_REGISTER {
    hx::bind<Handle>("hxvlc.util.Handle")
        .staticMethod("init", &Handle::init, hx::arg("noAudio") = false)
        .staticProp("loaded", &Handle::get_loaded);
}

} // namespace hxvlc
