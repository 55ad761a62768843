/*
 * Starts the game and reports its crashes. A Main waits until it has a stage, then setupGame sizes
 * the game, connects settings to the live objects and adds the game and the frame counter. Crashes
 * take two routes: onFault writes a plain report from inside a signal, and onCrash writes the full
 * one and ends the process. The two share faultReportPath, so that the full report overwrites the
 * plain one, while armFaultReport prepares the time offset onFault needs.
 */
#include "Main.hpp"

#include "Setup.hpp"
#include "backend/ClientPrefs.hpp"
#include "backend/Controls.hpp"
#include "backend/DiscordClient.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxGame.hpp"
#include "flixel/system/frontEnds/CameraFrontEnd.hpp"
#include "flixel/system/frontEnds/SignalFrontEnd.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "hx/Bind.hpp"
#include "hx/SignalSafeText.hpp"
#include "kavrolua/CallbackHandler.hpp"
#include "lime/app/Application.hpp"
#include "llua/Lua_helper.hpp"
#include "openfl/Lib.hpp"
#include "openfl/display/LoaderInfo.hpp"
#include "openfl/events/Event.hpp"
#include "openfl/events/UncaughtErrorEvent.hpp"
#include "sys/FileSystem.hpp"
#include "sys/io/File.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* REPORT_REQUEST =
    "Please report this error to the GitHub page: https://github.com/kavro-engine/QUIB26";
constexpr const char* CREDIT = "> Crash Handler written by: the Kavro Engine team";

// Set when a fault signal has written its plain report, which the symbolized one replaces.
char faultReportPath[128];
// Seconds to add to UTC for local time; 0 until armFaultReport sets it.
long utcOffset = 0;

// Stack frames name files from the repository root, which this file's own path gives.
std::string_view sourceRoot() {
    constexpr std::string_view self = __FILE__;
    constexpr std::string_view tail = "source/Main.cpp";
    // A path of "/a/b/source/Main.cpp" gives "/a/b/"; any other ending gives an empty root.
    return self.ends_with(tail) ? self.substr(0, self.size() - tail.size()) : std::string_view();
}

// Runs one step of the crash handler: a step that fails is reported and the next one still runs.
template <class F> bool guarded(const char* what, F&& step) {
    try {
        step();
        // True means the step finished; onCrash uses this to announce the file only when it was
        // written.
        return true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Crash handler: %s failed: %s\n", what, e.what());
    } catch (...) {
        std::fprintf(stderr, "Crash handler: %s failed\n", what);
    }
    return false;
}

} // namespace

// Null until setupGame creates it, which is why the visibility callback tests it.
hx::Ref<debug::FPSCounter> Main::fpsVar;

void GameConfig::fitToStage(int stageWidth, int stageHeight) {
    // A zoom of -1 asks for a computed one; any other value keeps the configured size. Width and
    // height must not be 0, as both are divisors.
    if (zoom != -1.0) return;
    const double ratioX = static_cast<double>(stageWidth) / width;
    const double ratioY = static_cast<double>(stageHeight) / height;
    // The smaller ratio keeps the whole configured area on the stage, and the other side grows to
    // fill it. For 1280 by 720 on a 1920 by 1200 stage the ratios are 1.5 and about 1.67, so zoom
    // is 1.5 and the size becomes 1280 by 800.
    zoom = std::min(ratioX, ratioY);
    width = static_cast<int>(std::ceil(stageWidth / zoom));
    height = static_cast<int>(std::ceil(stageHeight / zoom));
}

Main::Main() {
    // Set before the stage test, because init may run at once and setupGame reads it.
    game.initialState = hx::classOf<Setup>();
    if (get_stage()) {
        init(hx::Dynamic());
        return;
    }
    // Kept in a field because removing the listener later needs the same function value.
    initListener_ = hx::Dynamic(hx::function([this](hx::Args args) {
        init(args.empty() ? hx::Dynamic() : args[0]);
        return hx::Dynamic();
    }));
    addEventListener(openfl::Event::ADDED_TO_STAGE, initListener_);
}

void Main::main() {
    openfl::Lib::get_current()->addChild(hx::make<Main>());
}

void Main::init(const hx::Dynamic&) {
    // False when the constructor called init directly, as no listener was added then.
    if (hasEventListener(openfl::Event::ADDED_TO_STAGE)) {
        removeEventListener(openfl::Event::ADDED_TO_STAGE, initListener_);
        initListener_ = hx::Dynamic(); // the listener holds this object
    }
    setupGame();
}

void Main::setupGame() {
    openfl::Stage* stage = openfl::Lib::get_stage();
    game.fitToStage(stage->get_stageWidth(), stage->get_stageHeight());

    llua::Lua_helper::setDispatcher(&kavrolua::CallbackHandler::call);
    backend::Controls::instance = hx::make<backend::Controls>();
    backend::ClientPrefs::loadDefaultKeys();
    // The dispatcher, controls, default keys and these callbacks are in place before FlxGame is
    // created, so code it starts can use them.
    connectSettings();

    addChild(hx::make<flixel::FlxGame>(game.width, game.height, game.initialState, game.framerate, game.framerate,
                                       game.skipSplash, game.startFullscreen));

    // Added after the game, so it is drawn on top.
    fpsVar = hx::make<debug::FPSCounter>(10, 3, 0xFFFFFF);
    addChild(fpsVar);

    stage->align = "tl";
    stage->scaleMode = "noScale";
    // The saved settings are not loaded yet: the defaults decide until Setup applies them.
    fpsVar->visible = backend::ClientPrefs::data->showFPS;

    openfl::LoaderInfo::get_current()->uncaughtErrorEvents->addEventListener(
        openfl::UncaughtErrorEvent::UNCAUGHT_ERROR, hx::function([](hx::Args args) -> hx::Dynamic {
            auto* event = args.empty() ? nullptr : args[0].as<openfl::UncaughtErrorEvent>();
            // onCrash does not return, so the line below it runs only when no usable event
            // arrived.
            if (event) onCrash(event->error.toString().str(), event->stack);
            onCrash("Unknown error", {});
        }));
    armFaultReport();
    backend::DiscordClient::prepare();
    flixel::FlxG::signals->gameResized->add(this, &Main::onGameResized);
}

void Main::onGameResized(int, int) {
    using flixel::FlxG;
    if (FlxG::cameras && FlxG::cameras->list) {
        for (const hx::Dynamic& entry : FlxG::cameras->list->items) {
            auto* camera = entry.as<flixel::FlxCamera>();
            // Only cameras with filters have their sprite's cache reset here.
            if (camera && camera->filters) resetSpriteCache(camera->flashSprite);
        }
    }
    if (FlxG::game) resetSpriteCache(FlxG::game);
}

void Main::resetSpriteCache(const hx::Ref<openfl::DisplayObject>& sprite) {
    if (sprite) sprite->resetCache();
}

void Main::connectSettings() {
    using backend::ClientPrefs;
    using flixel::FlxG;
    // The callbacks look up their target when called, not now: the counter and the sound front end
    // may not exist yet, and then a call does nothing.
    ClientPrefs::setFPSVisible = [](bool visible) {
        if (fpsVar) fpsVar->visible = visible;
    };
    ClientPrefs::checkDiscord = [] { backend::DiscordClient::check(); };
    ClientPrefs::setSoundVolume = [](double volume) {
        if (FlxG::sound) FlxG::sound->set_volume(volume);
    };
    ClientPrefs::setSoundMuted = [](bool muted) {
        if (FlxG::sound) FlxG::sound->set_muted(muted);
    };
    // Volume keys live in two places: Setup's statics, read and written by this pair, and the
    // active keys in FlxG::sound, set by the last callback. Changing one leaves the other as it
    // was.
    ClientPrefs::getSetupVolumeKeys = [] {
        return ClientPrefs::VolumeKeys{Setup::muteKeys, Setup::volumeDownKeys, Setup::volumeUpKeys};
    };
    ClientPrefs::setSetupVolumeKeys = [](const ClientPrefs::VolumeKeys& keys) {
        Setup::muteKeys = keys.mute;
        Setup::volumeDownKeys = keys.down;
        Setup::volumeUpKeys = keys.up;
    };
    ClientPrefs::setSoundVolumeKeys = [](const ClientPrefs::VolumeKeys& keys) {
        if (!FlxG::sound) return;
        FlxG::sound->muteKeys = keys.mute;
        FlxG::sound->volumeDownKeys = keys.down;
        FlxG::sound->volumeUpKeys = keys.up;
    };
}

void Main::armFaultReport() {
    // The zone's offset now, since a fault cannot ask for it.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    utcOffset = local.tm_gmtoff;
    // Installed last, so a fault cannot run onFault before the offset is known.
    hx::CallStack::setFaultWriter(&Main::onFault);
}

std::string Main::crashReportName(const std::tm& local) {
    char name[64];
    hx::SignalSafeText text(name, sizeof name);
    addReportName(text, local);
    return std::string(text.view());
}

void Main::addReportName(hx::SignalSafeText& text, const std::tm& local) {
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 stand for 2024 and month 3. Both
    // crash routes use this one format, and it writes only into the caller's buffer, as onFault
    // requires.
    text.add("KavroEngine_").addNumber(local.tm_year + 1900, 4).add("-").addNumber(local.tm_mon + 1, 2).add("-");
    text.addNumber(local.tm_mday, 2).add("_").addNumber(local.tm_hour, 2).add("'").addNumber(local.tm_min, 2);
    text.add("'").addNumber(local.tm_sec, 2).add(".txt");
}

// Runs inside a signal handler, where the heap, stdio and localtime_r may be in a broken state. It
// therefore keeps to fixed buffers and direct system calls, and any addition must do the same.
void Main::onFault(const char* error, void* const* frames, size_t count) {
    // Static because a signal stack may be too small for 64 KB.
    static char report[64 * 1024];
    hx::SignalSafeText text(report, sizeof report);
    // Only raw addresses are written; finding names is left to onCrash.
    for (size_t i = 0; i < count; ++i)
        text.add("?? [0x").addHex(reinterpret_cast<uintptr_t>(frames[i])).add("]\n");
    text.add("\nUncaught Error: ").add(error).add("\n").add(REPORT_REQUEST).add("\n\n").add(CREDIT).add("\n");

    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // One byte is held back for the terminator written below.
    hx::SignalSafeText path(faultReportPath, sizeof faultReportPath - 1);
    path.add("./crash/");
    // Adding the offset first makes a UTC calendar show local time: with 7200, 10:00 UTC reads
    // 12:00.
    addReportName(path, hx::SignalSafeText::calendar(now.tv_sec + utcOffset));
    faultReportPath[path.view().size()] = '\0';

    ::mkdir("./crash", 0755);
    // The result of mkdir is not needed: it also fails when the folder exists, and open shows
    // whether the path can be used.
    const int fd = ::open(faultReportPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool saved = fd >= 0 && text.writeTo(fd);
    if (fd >= 0) ::close(fd);
    text.writeTo(STDOUT_FILENO);
    if (!saved) {
        // An empty path tells onCrash that there is no plain report to replace.
        faultReportPath[0] = '\0';
        return;
    }
    char line[128];
    hx::SignalSafeText note(line, sizeof line);
    note.add("Crash dump saved in ").add(std::string_view(faultReportPath).substr(2)).add("\n").writeTo(STDOUT_FILENO);
}

void Main::onCrash(const std::string& error, const std::vector<hx::StackFrame>& stack) {
    // Whatever the game printed comes before the report.
    std::fflush(stdout);
    std::string message;
    // Not empty after a fault: the same name is reused, so saving overwrites the plain report.
    // Otherwise a new name is made from the current time.
    std::string path = faultReportPath;
    if (path.empty()) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        path = std::string("./crash/").append(crashReportName(local));
    }

    for (const hx::StackFrame& frame : stack) {
        // Frames with a source position go into the report; the rest are printed to the console
        // only.
        if (frame.hasSourcePosition())
            message.append(hx::CallStack::format(frame, sourceRoot())).append("\n");
        else
            std::printf("%s\n", hx::CallStack::format(frame, sourceRoot()).c_str());
    }
    message.append("\nUncaught Error: ")
        .append(error)
        .append("\n")
        .append(REPORT_REQUEST)
        .append("\n\n")
        .append(CREDIT);

    // A full disk or a read-only folder must not stop the console output and the message box that
    // follow.
    const bool saved = guarded("writing the report", [&] {
        if (!sys::FileSystem::exists("./crash/")) sys::FileSystem::createDirectory("./crash/");
        sys::File::saveContent(path, message + "\n");
    });
    std::printf("%s\n", message.c_str());
    if (saved) std::printf("Crash dump saved in %s\n", path.substr(2).c_str());
    std::fflush(stdout);
    // The report is out: the box may wait for the player as long as it takes.
    hx::CallStack::crashReported();

    guarded("showing the message box", [&] {
        if (lime::Application* app = lime::Application::current()) app->window().alert(message, "Error!");
    });
    // The routine itself: the replaceable field may have been pointed anywhere by a script.
    guarded("stopping Rich Presence", [] { backend::DiscordClient::shutdownClient(); });
    // _Exit does not flush stdio buffers, so this is the last chance to write them.
    std::fflush(nullptr);
    // Straight out: static destructors must not run under a crashed game.
    std::_Exit(1);
}

// Gives scripts the counter, the entry point, the cache reset and setupGame; the crash routines
// are not registered.
HX_REGISTER {
    hx::bind<Main>("Main")
        .extends<openfl::Sprite>()
        .staticVar("fpsVar", &Main::fpsVar)
        .staticMethod("main", &Main::main)
        .staticMethod("resetSpriteCache", &Main::resetSpriteCache, hx::arg("sprite"))
        .method("setupGame", &Main::setupGame);
}
