/*
 * Backs the Lua host tests with a play state that keeps its registries in string maps, runs script
 * passes over luaArray and records the operations asked of it. The binding block publishes those
 * members by name, so a call by name passes through a bound method or lambda and ends as a changed
 * field or a line in calls, hscriptCalls or debugLines. LuaHostTest installs the dispatcher, the
 * class names and the play state before a script is made. Its TearDown then clears the managers,
 * tables and statics that outlive a single test.
 */
#include "tests/source/kavrolua/ScriptFixture.hpp"

#include "flixel/tweens/FlxTween.hpp"
#include "flixel/tweens/FlxTweenManager.hpp"
#include "flixel/util/FlxTimer.hpp"
#include "flixel/util/FlxTimerManager.hpp"
#include "hx/Bind.hpp"
#include "hx/Json.hpp"
#include "kavrolua/CallbackHandler.hpp"
#include "kavrolua/LuaUtils.hpp"
#include "kavrolua/PlayStateLink.hpp"
#include "llua/Lua_helper.hpp"
#include "sys/io/File.hpp"

namespace lua_test {

// Starts as null. A static outlives each test, so TearDown sets it back to null.
hx::Ref<FixtureGameOver> FixtureGameOver::instance;

// Fills the references that the header leaves null, so names such as camGame lead to an object. gf
// alone among the characters stays null, although gfGroup exists. The two characters stand at
// different places, (100, 200) and (300, 400), so a position tells which one was reached.
FixturePlayState::FixturePlayState() {
    boyfriend = hx::make<FixtureCharacter>(100, 200);
    dad = hx::make<FixtureCharacter>(300, 400);
    boyfriendGroup = hx::make<flixel::FlxSpriteGroup>();
    dadGroup = hx::make<flixel::FlxSpriteGroup>();
    gfGroup = hx::make<flixel::FlxSpriteGroup>();
    camGame = hx::make<flixel::FlxCamera>();
    camHUD = hx::make<flixel::FlxCamera>();
    camOther = hx::make<flixel::FlxCamera>();
}

// Searches sprites, then texts if asked, then variables, and stops at the first map that has the
// key. A number stored as "x" in modchartSprites therefore hides a sprite "x" in variables, and
// the answer is null.
hx::Dynamic FixturePlayState::getLuaObject(const hx::String& tag, bool includeTexts) {
    const std::string key = tag.str();
    // Null stands both for an unknown tag and for a value that is no sprite. FlxText derives from
    // FlxSprite, so texts pass the check.
    auto pick = [](const hx::Dynamic& v) { return v.is<flixel::FlxSprite>() ? v : hx::Dynamic(); };
    if (modchartSprites->exists(key)) return pick(modchartSprites->get(key));
    if (includeTexts && modchartTexts->exists(key)) return pick(modchartTexts->get(key));
    if (variables->exists(key)) return pick(variables->get(key));
    return {};
}

// Each call adds one entry to both vectors, text in one and its colour in the other.
void FixturePlayState::addTextToDebug(const hx::String& text, int32_t color) {
    debugLines.push_back(text.str());
    debugColors.push_back(color);
}

namespace {
// A null or non-array value gives no list, so leaving the exclusions out excludes nobody.
bool excluded(const hx::Dynamic& exclusions, const hx::String& name) {
    auto* list = exclusions.as<hx::Array>();
    return list && list->contains(name);
}
} // namespace

// The last real answer wins: Function_Continue, 5, null, 7 gives 7, while 5, null gives 5. With no
// answer at all the result stays Function_Continue. ignoreStops and excludeValues are accepted but
// unused, so an answer doesn't end the pass early.
hx::Dynamic FixturePlayState::callOnLuas(const hx::String& name, const hx::Dynamic& args, bool,
                                         const hx::Dynamic& exclusions, const hx::Dynamic&) {
    hx::Dynamic result = kavrolua::LuaUtils::Function_Continue;
    std::vector<hx::Dynamic> list;
    if (auto* a = args.as<hx::Array>()) list = a->items;
    // A called script may create another one, which joins luaArray during the pass. Going by index
    // and reading the size on each turn copes with that growth, where an iterator could dangle.
    // The local Ref keeps the script alive through its own call.
    for (size_t i = 0; i < luaArray.size(); ++i) {
        hx::Ref<kavrolua::LuaScriptInterface> s = luaArray[i];
        // The flag is read just before the call, so a script closed by an earlier one in the same
        // pass is skipped.
        if (s->closed || excluded(exclusions, s->scriptName)) continue;
        hx::Dynamic answer = s->call(name, list);
        if (!answer.isNull() && !(answer == hx::Dynamic(kavrolua::LuaUtils::Function_Continue))) result = answer;
    }
    return result;
}

// Uses the same filter as callOnLuas. The value isn't kept here, so a script made later doesn't
// receive it from this call.
void FixturePlayState::setOnLuas(const hx::String& name, const hx::Dynamic& value, const hx::Dynamic& exclusions) {
    for (const auto& s : luaArray)
        if (!s->closed && !excluded(exclusions, s->scriptName)) s->set(name, value);
}

// The answer comes from the Lua pass alone; the HScript half is only logged. The log entry follows
// the Lua pass, so a nested callOnScripts made by a script is logged before the outer one.
hx::Dynamic FixturePlayState::callOnScripts(const hx::String& name, const hx::Dynamic& args, bool ignoreStops,
                                            const hx::Dynamic& exclusions, const hx::Dynamic& excludeValues) {
    hx::Dynamic result = callOnLuas(name, args, ignoreStops, exclusions, excludeValues);
    hscriptCalls.push_back(name.str() + "|" + exclusions.toString().str());
    return result;
}

// The "set " prefix tells these entries from calls in the shared list. The value is left out:
// setting "x" to 5 without exclusions logs "set x|null".
void FixturePlayState::setOnScripts(const hx::String& name, const hx::Dynamic& value, const hx::Dynamic& exclusions) {
    setOnLuas(name, value, exclusions);
    hscriptCalls.push_back("set " + name.str() + "|" + exclusions.toString().str());
}

// The strings are the names that lookups use, so a new member needs a line here before it can be
// reached by name. The hx::arg defaults fill in what a caller leaves out: callOnScripts with just
// a function name gets null args, false and null for both exclusion arguments.
HX_REGISTER {
    hx::bind<FixturePlayState>("tests.FixturePlayState")
        .extends<states::PlayState>()
        .var("variables", &FixturePlayState::variables)
        .var("modchartSprites", &FixturePlayState::modchartSprites)
        .var("modchartTexts", &FixturePlayState::modchartTexts)
        .var("modchartTweens", &FixturePlayState::modchartTweens)
        .var("modchartTimers", &FixturePlayState::modchartTimers)
        .var("modchartSounds", &FixturePlayState::modchartSounds)
        .var("modchartSaves", &FixturePlayState::modchartSaves)
        .var("isDead", &FixturePlayState::isDead)
        .var("boyfriend", &FixturePlayState::boyfriend)
        .var("dad", &FixturePlayState::dad)
        .var("boyfriendGroup", &FixturePlayState::boyfriendGroup)
        .var("dadGroup", &FixturePlayState::dadGroup)
        .var("gfGroup", &FixturePlayState::gfGroup)
        .var("camGame", &FixturePlayState::camGame)
        .var("camHUD", &FixturePlayState::camHUD)
        .var("camOther", &FixturePlayState::camOther)
        .var("scoreTxt", &FixturePlayState::scoreTxt)
        .var("gf", &FixturePlayState::gf)
        .var("healthBar", &FixturePlayState::healthBar)
        .var("timeBar", &FixturePlayState::timeBar)
        .var("ratingName", &FixturePlayState::ratingName)
        .var("ratingFC", &FixturePlayState::ratingFC)
        .var("ratingPercent", &FixturePlayState::ratingPercent)
        .var("endingSong", &FixturePlayState::endingSong)
        .var("transitioning", &FixturePlayState::transitioning)
        .var("paused", &FixturePlayState::paused)
        .method("addCharacterToList",
                [](FixturePlayState& p, const hx::String& name, int slot) {
                    p.record("addCharacterToList " + name.str() + " " + std::to_string(slot));
                })
        .method("triggerEvent",
                [](FixturePlayState& p, const hx::Dynamic& name, const hx::Dynamic& v1, const hx::Dynamic& v2,
                   double) {
                    // The "s" marks a first value that is a string, so 1 and "1" are told apart:
                    // "triggerEvent Hey 1 2" against "triggerEvent Hey 1s 2". The second value has
                    // no mark, and the trailing number isn't recorded.
                    p.record("triggerEvent " + name.toString().str() + " " + v1.toString().str() + (v1.isString() ? "s" : "") +
                             " " + v2.toString().str());
                })
        .method("moveCamera", [](FixturePlayState& p, bool isDad) { p.record(isDad ? "moveCamera dad" : "moveCamera bf"); })
        .method("startCountdown",
                [](FixturePlayState& p) {
                    p.record("startCountdown");
                    // The caller gets a definite false and no countdown begins.
                    return false;
                })
        .method("endSong",
                [](FixturePlayState& p) {
                    p.record("endSong");
                    return false;
                })
        .method("startDialogue",
                [](FixturePlayState& p, const hx::Dynamic& dialogue, const hx::Dynamic& music) {
                    // JSON text lets a test compare the whole parsed dialogue as one string.
                    p.record("startDialogue " + hx::Json::stringify(dialogue) + " " + music.toString().str());
                })
        .method("startVideo", [](FixturePlayState& p, const hx::String& name) { p.record("startVideo " + name.str()); })
        .method("initHScript", [](FixturePlayState& p, const hx::String& path) { p.record("initHScript " + path.str()); })
        .method("KillNotes", [](FixturePlayState& p) { p.record("KillNotes"); })
        .var("unspawnNotes", &FixturePlayState::unspawnNotes)
        .var("strumLineNotes", &FixturePlayState::strumLineNotes)
        .var("healthGain", &FixturePlayState::healthGain)
        .var("healthLoss", &FixturePlayState::healthLoss)
        .var("songScore", &FixturePlayState::songScore)
        .var("songMisses", &FixturePlayState::songMisses)
        .var("songHits", &FixturePlayState::songHits)
        .prop("health", &FixturePlayState::health, nullptr, &FixturePlayState::set_health)
        .method("RecalculateRating", &FixturePlayState::RecalculateRating, hx::arg("badHit") = false)
        .method("getLuaObject", &FixturePlayState::getLuaObject, hx::arg("tag"), hx::arg("text") = true)
        .method("addTextToDebug", &FixturePlayState::addTextToDebug, hx::arg("text"), hx::arg("color"))
        .method("callOnLuas", &FixturePlayState::callOnLuas, hx::arg("funcToCall"), hx::arg("args") = nullptr,
                hx::arg("ignoreStops") = false, hx::arg("exclusions") = nullptr, hx::arg("excludeValues") = nullptr)
        .method("setOnLuas", &FixturePlayState::setOnLuas, hx::arg("variable"), hx::arg("arg"),
                hx::arg("exclusions") = nullptr)
        .method("callOnScripts", &FixturePlayState::callOnScripts, hx::arg("funcToCall"), hx::arg("args") = nullptr,
                hx::arg("ignoreStops") = false, hx::arg("exclusions") = nullptr, hx::arg("excludeValues") = nullptr)
        .method("setOnScripts", &FixturePlayState::setOnScripts, hx::arg("variable"), hx::arg("arg"),
                hx::arg("exclusions") = nullptr);
    hx::bind<FixtureDialogueBox>("tests.FixtureDialogueBox")
        .staticMethod("parseDialogue", [](const hx::String& path) {
            // The string from getContent lives until the end of the full expression, so the view
            // stays valid while parse reads it.
            return hx::Json::parse(sys::File::getContent(path).view());
        }, hx::arg("path"));
    hx::bind<FixtureBar>("tests.FixtureBar")
        .method("setColors", &FixtureBar::setColors, hx::arg("left") = nullptr, hx::arg("right") = nullptr);
    hx::bind<FixtureCharacter>("tests.FixtureCharacter")
        .extends<flixel::FlxSprite>()
        .method("dance", &FixtureCharacter::dance);
    hx::bind<FixtureGameOver>("tests.FixtureGameOver")
        .extends<flixel::FlxGroup>()
        .var("boyfriend", &FixtureGameOver::boyfriend)
        .staticVar("instance", &FixtureGameOver::instance);
}

// Has to run before any script is made. The two class names must equal the ones given to hx::bind
// above, because the host finds the classes by these strings. play keeps the state alive for as
// long as instance refers to it.
void LuaHostTest::SetUp() {
    llua::Lua_helper::setDispatcher(&kavrolua::CallbackHandler::call);
    kavrolua::PlayStateLink::gameOverClass = "tests.FixtureGameOver";
    kavrolua::PlayStateLink::dialogueBoxClass = "tests.FixtureDialogueBox";
    play = hx::make<FixturePlayState>();
    states::PlayState::instance = play.get();
}

// Tweens and timers are cleared before the scripts stop, so none is left pending for a stopped
// script. The shared tables are emptied after that, once no script of this test is running.
void LuaHostTest::TearDown() {
    flixel::FlxTween::globalManager->clear();
    flixel::FlxTimer::globalManager->clear();
    for (const auto& s : play->luaArray)
        s->stop();
    kavrolua::VandroLua::lastCalledScript = nullptr;
    kavrolua::VandroLua::customFunctions->clear();
    llua::Lua_helper::callbacks()->clear();
    // Puts the flag back for the next test, whatever this one set it to.
    llua::Lua_helper::sendErrorsToLua = true;
    FixtureGameOver::instance = nullptr;
    states::PlayState::instance = nullptr;
}

// The source runs inside the constructor, so its globals and debug lines exist when this returns.
hx::Ref<kavrolua::VandroLua> LuaHostTest::script(const std::string& source) {
    return hx::make<kavrolua::VandroLua>(hx::String(source));
}

std::vector<std::string> LuaHostTest::linesOf(const std::string& source) {
    play->debugLines.clear();
    script("luaDebugMode = true\n" + source);
    return play->debugLines;
}

} // namespace lua_test
