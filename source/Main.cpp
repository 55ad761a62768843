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

namespace {

constexpr const char* REPORT_REQUEST =
    "Please report this error to the GitHub page: https://github.com/kavro-engine/QUIB26";
constexpr const char* CREDIT = "> Crash Handler written by: the Kavro Engine team";

// Stack frames name files from the repository root, which this file's own path gives.
std::string_view sourceRoot() {
    constexpr std::string_view self = __FILE__;
    constexpr std::string_view tail = "source/Main.cpp";
    return self.ends_with(tail) ? self.substr(0, self.size() - tail.size()) : std::string_view();
}

// Runs one step of the crash handler: a step that fails is reported and the next one still runs.
template <class F> bool guarded(const char* what, F&& step) {
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Crash handler: %s failed: %s\n", what, e.what());
    } catch (...) {
        std::fprintf(stderr, "Crash handler: %s failed\n", what);
    }
    return false;
}

} // namespace

hx::Ref<debug::FPSCounter> Main::fpsVar;

void GameConfig::fitToStage(int stageWidth, int stageHeight) {
    if (zoom != -1.0) return;
    const double ratioX = static_cast<double>(stageWidth) / width;
    const double ratioY = static_cast<double>(stageHeight) / height;
    zoom = std::min(ratioX, ratioY);
    width = static_cast<int>(std::ceil(stageWidth / zoom));
    height = static_cast<int>(std::ceil(stageHeight / zoom));
}

Main::Main() {
    game.initialState = hx::classOf<Setup>();
    if (get_stage()) {
        init(hx::Dynamic());
        return;
    }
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
    connectSettings();

    addChild(hx::make<flixel::FlxGame>(game.width, game.height, game.initialState, game.framerate, game.framerate,
                                       game.skipSplash, game.startFullscreen));

    fpsVar = hx::make<debug::FPSCounter>(10, 3, 0xFFFFFF);
    addChild(fpsVar);

    stage->align = "tl";
    stage->scaleMode = "noScale";
    // The saved settings are not loaded yet: the defaults decide until Setup applies them.
    fpsVar->visible = backend::ClientPrefs::data->showFPS;

    openfl::LoaderInfo::get_current()->uncaughtErrorEvents->addEventListener(
        openfl::UncaughtErrorEvent::UNCAUGHT_ERROR, hx::function([](hx::Args args) -> hx::Dynamic {
            auto* event = args.empty() ? nullptr : args[0].as<openfl::UncaughtErrorEvent>();
            if (event) onCrash(event->error.toString().str(), event->stack);
            onCrash("Unknown error", {});
        }));
    backend::DiscordClient::prepare();
    flixel::FlxG::signals->gameResized->add(this, &Main::onGameResized);
}

void Main::onGameResized(int, int) {
    using flixel::FlxG;
    if (FlxG::cameras && FlxG::cameras->list) {
        for (const hx::Dynamic& entry : FlxG::cameras->list->items) {
            auto* camera = entry.as<flixel::FlxCamera>();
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

std::string Main::crashReportName(const std::tm& local) {
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H'%M'%S", &local);
    return std::string("KavroEngine_").append(stamp).append(".txt");
}

void Main::onCrash(const std::string& error, const std::vector<hx::StackFrame>& stack) {
    std::string message;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string path = std::string("./crash/").append(crashReportName(local));

    for (const hx::StackFrame& frame : stack) {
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

    const bool saved = guarded("writing the report", [&] {
        if (!sys::FileSystem::exists("./crash/")) sys::FileSystem::createDirectory("./crash/");
        sys::File::saveContent(path, message + "\n");
    });
    std::printf("%s\n", message.c_str());
    if (saved) std::printf("Crash dump saved in %s\n", path.substr(2).c_str());
    std::fflush(stdout);

    guarded("showing the message box", [&] {
        if (lime::Application* app = lime::Application::current()) app->window().alert(message, "Error!");
    });
    // The routine itself: the replaceable field may have been pointed anywhere by a script.
    guarded("stopping Rich Presence", [] { backend::DiscordClient::shutdownClient(); });
    std::fflush(nullptr);
    // Straight out: static destructors must not run under a crashed game.
    std::_Exit(1);
}

HX_REGISTER {
    hx::bind<Main>("Main")
        .extends<openfl::Sprite>()
        .staticVar("fpsVar", &Main::fpsVar)
        .staticMethod("main", &Main::main)
        .staticMethod("resetSpriteCache", &Main::resetSpriteCache, hx::arg("sprite"))
        .method("setupGame", &Main::setupGame);
}
