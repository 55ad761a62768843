/*
 * Holds the engine-wide values and passes requests on to the running game. Calls that need a game
 * test FlxG::game first: without one, getters give null or 0, setters hand back their argument and
 * requests are dropped. State changes only leave a request with the game, which carries it out in
 * a later engine step. The URL helpers share one scheme pattern, and overlap walks groups
 * recursively. The block at the end exposes this to scripts.
 */
#include "flixel/FlxG.hpp"

#include "flixel/FlxGame.hpp"
#include "flixel/FlxObject.hpp"
#include "flixel/FlxState.hpp"
#include "flixel/math/FlxRect.hpp"
#include "flixel/system/frontEnds/LogFrontEnd.hpp"
#include "hx/Bind.hpp"
#include "hx/EReg.hpp"
#include "hx/StringTools.hpp"
#include "hx/Sys.hpp"
#include "hx/Type.hpp"
#include "lime/app/Application.hpp"

namespace flixel {

int FlxG::width = 0;
int FlxG::height = 0;
double FlxG::elapsed = 0;
double FlxG::maxElapsed = 0.1;
double FlxG::timeScale = 1;
double FlxG::animationTimeScale = 1;
bool FlxG::fixedTimestep = true;
bool FlxG::autoPause = true;
hx::Ref<FlxRect> FlxG::worldBounds = hx::make<FlxRect>();
hx::Ref<FlxGame> FlxG::game;

// Null until a FlxGame is constructed, until its first state is made, and again after shutDown, so
// callers test the result.
FlxState* FlxG::get_state() {
    return game ? game->get_state() : nullptr;
}

void FlxG::switchState(hx::Ref<FlxState> nextState) {
    if (!game || !nextState) return;
    FlxState* current = game->get_state();
    if (!current) {
        game->requestSwitch(std::move(nextState));
        return;
    }
    // The running state decides when its outro is over and calls back. The lambda owns the next
    // state until then and looks at game again, since the game may have ended meanwhile.
    current->startOutro([nextState] {
        if (game) game->requestSwitch(nextState);
    });
}

void FlxG::resetState() {
    FlxState* current = get_state();
    if (!current) return;
    hx::Ref<FlxState> fresh = hx::objectAs<FlxState>(hx::Type::createInstance(current->getClass(), hx::Args()));
    if (!fresh) {
        log->error("FlxG.resetState: the current state's class cannot be built without arguments");
        return;
    }
    // Goes through switchState, so a reset plays the current state's outro as well.
    switchState(std::move(fresh));
}

void FlxG::resetGame() {
    if (game) game->requestReset();
}

int FlxG::get_updateFramerate() {
    return game ? game->get_updateFramerate() : 0;
}
int FlxG::set_updateFramerate(int value) {
    return game ? game->set_updateFramerate(value) : value;
}
int FlxG::get_drawFramerate() {
    return game ? game->get_drawFramerate() : 0;
}
int FlxG::set_drawFramerate(int value) {
    return game ? game->set_drawFramerate(value) : value;
}

bool FlxG::get_fullscreen() {
    lime::Application* app = lime::Application::current();
    return app && app->window().get_fullscreen();
}

bool FlxG::set_fullscreen(bool value) {
    // The window is touched only when the mode really changes; setting the current mode again does
    // nothing.
    if (lime::Application* app = lime::Application::current(); app && app->window().get_fullscreen() != value)
        app->window().set_fullscreen(value);
    return value;
}

namespace {
const hx::Ref<hx::EReg>& schemePattern() {
    // Needs at least two characters before the colon, the later ones word characters. "mailto:"
    // matches, while "example.com/page" does not, because the dot ends the word before any colon.
    static const hx::Ref<hx::EReg> scheme = hx::make<hx::EReg>(hx::String("^.\\w+?:/*"), hx::String(""));
    return scheme;
}
} // namespace

bool FlxG::isWebAddress(const hx::String& url) {
    if (url.isNull()) return false;
    if (!schemePattern()->match(url)) return true;
    const hx::String lower = url.toLowerCase();
    return hx::StringTools::startsWith(lower, "http://") || hx::StringTools::startsWith(lower, "https://");
}

void FlxG::openURL(const hx::String& url, const hx::String&) {
    // Anything that already names a scheme ("mailto:", "file:///") is passed on as it is.
    const hx::Ref<hx::EReg>& scheme = schemePattern();
    std::string target = scheme->match(url) ? std::string(url.view()) : std::string("https://").append(url.view());
    hx::Sys::command("xdg-open", {hx::String(target)});
}

namespace {

// Calls f on every object that `basic` stands for: itself, or the existing members of its group.
template <class F> bool anyObject(FlxBasic* basic, F&& f) {
    // A group that does not exist hides all its members, and null members are skipped here too.
    if (!basic || !basic->exists) return false;
    if (FlxGroup* group = basic->resolveGroup()) {
        for (size_t i = 0; i < group->members.size(); ++i)
            if (anyObject(group->members[i], f)) return true;
        return false;
    }
    // A basic that is neither a group nor a FlxObject has no area to test and counts as no match.
    auto* object = dynamic_cast<FlxObject*>(basic);
    return object && f(object);
}

} // namespace

// With no arguments the current state is tested against itself. Three existing, separate objects
// then give nine pairs: the three that pair an object with itself are skipped, since each would
// report a hit, and six are tested. The search stops at the first overlap.
bool FlxG::overlap(hx::Ref<FlxBasic> a, hx::Ref<FlxBasic> b) {
    if (!a) a = get_state();
    if (!b) b = a;
    return anyObject(a.get(), [&](FlxObject* oa) {
        return anyObject(b.get(), [&](FlxObject* ob) { return oa != ob && oa->overlaps(ob); });
    });
}

HX_REGISTER {
    hx::bind<FlxG>("flixel.FlxG")
        .staticVar("width", &FlxG::width)
        .staticVar("height", &FlxG::height)
        .staticVar("elapsed", &FlxG::elapsed)
        .staticVar("maxElapsed", &FlxG::maxElapsed)
        .staticVar("timeScale", &FlxG::timeScale)
        .staticVar("animationTimeScale", &FlxG::animationTimeScale)
        .staticVar("fixedTimestep", &FlxG::fixedTimestep)
        .staticVar("autoPause", &FlxG::autoPause)
        .staticVar("worldBounds", &FlxG::worldBounds)
        .staticVar("game", &FlxG::game)
        .staticProp("state", &FlxG::get_state)
        .staticProp("updateFramerate", &FlxG::get_updateFramerate, &FlxG::set_updateFramerate)
        .staticProp("drawFramerate", &FlxG::get_drawFramerate, &FlxG::set_drawFramerate)
        .staticProp("fullscreen", &FlxG::get_fullscreen, &FlxG::set_fullscreen)
        .staticMethod("switchState", &FlxG::switchState, hx::arg("nextState"))
        .staticMethod("resetState", &FlxG::resetState)
        .staticMethod("resetGame", &FlxG::resetGame)
        // Scripts open web pages only: never a local file or another program's scheme.
        .staticMethod("openURL", [](const hx::String& url, const hx::String& target) {
            // An address that fails the test is dropped without an error. The test belongs to this
            // script binding; native callers reach openURL directly.
            if (FlxG::isWebAddress(url)) FlxG::openURL(url, target);
        }, hx::arg("url"), hx::arg("target") = "_blank")
        .staticMethod("overlap", &FlxG::overlap, hx::arg("objectOrGroup1") = nullptr,
                      hx::arg("objectOrGroup2") = nullptr);
}

} // namespace flixel
