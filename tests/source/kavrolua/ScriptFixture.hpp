#pragma once
// A small play state for the Lua host: the registries, characters, cameras and script passes
// the host reaches by name, under a test-only class name. The real play state registers the
// same names under states.PlayState.
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/group/FlxGroup.hpp"
#include "flixel/group/FlxSpriteGroup.hpp"
#include "flixel/text/FlxText.hpp"
#include "hx/Map.hpp"
#include "kavrolua/HScriptInterface.hpp"
#include "kavrolua/VandroLua.hpp"
#include "states/PlayState.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lua_test {

// A character as the host uses it: it dances.
class FixtureCharacter : public flixel::FlxSprite {
    HX_CLASS(FixtureCharacter, flixel::FlxSprite)
    using flixel::FlxSprite::FlxSprite;
    int dances = 0;
    void dance() { ++dances; }
};

// A bar that records the colours it is given ("null" for a side left alone).
class FixtureBar : public hx::Object {
    HX_CLASS(FixtureBar, hx::Object)
    std::vector<std::string> colours;
    void setColors(const hx::Dynamic& left, const hx::Dynamic& right) {
        colours.push_back(left.toString().str() + " " + right.toString().str());
    }
};

class FixturePlayState : public states::PlayState {
    HX_CLASS(FixturePlayState, states::PlayState)

    FixturePlayState();
    // The base state's own frame: no song plays under these scripts.
    void update(double elapsed) override { backend::MusicBeatState::update(elapsed); }

    hx::Ref<hx::StringMap> variables = hx::make<hx::StringMap>();
    hx::Ref<hx::StringMap> modchartSprites = hx::make<hx::StringMap>();
    hx::Ref<hx::StringMap> modchartTexts = hx::make<hx::StringMap>();
    hx::Ref<hx::StringMap> modchartTweens = hx::make<hx::StringMap>();
    hx::Ref<hx::StringMap> modchartTimers = hx::make<hx::StringMap>();
    hx::Ref<hx::StringMap> modchartSounds = hx::make<hx::StringMap>();
    hx::Ref<hx::StringMap> modchartSaves = hx::make<hx::StringMap>();
    bool isDead = false;
    hx::Ref<FixtureCharacter> boyfriend, dad, gf;
    hx::Ref<flixel::FlxSpriteGroup> boyfriendGroup, dadGroup, gfGroup;
    hx::Ref<flixel::FlxCamera> camGame, camHUD, camOther;
    hx::Ref<flixel::FlxText> scoreTxt = hx::make<flixel::FlxText>();
    hx::Ref<hx::Array> unspawnNotes = hx::make<hx::Array>();
    hx::Ref<FixtureBar> healthBar = hx::make<FixtureBar>(), timeBar = hx::make<FixtureBar>();
    hx::Ref<flixel::FlxGroup> strumLineNotes = hx::make<flixel::FlxGroup>();
    double healthGain = 1, healthLoss = 1;
    int32_t songScore = 0, songMisses = 0, songHits = 0;
    double health = 1;
    int healthSets = 0;
    double set_health(double value) {
        ++healthSets;
        return health = value;
    }
    int recalculations = 0;
    void RecalculateRating(bool) { ++recalculations; }
    hx::String ratingName, ratingFC;
    double ratingPercent = 0;
    bool endingSong = false, transitioning = false, paused = false;
    // Calls the host made of the play state's own operations, as "name arg…".
    std::vector<std::string> calls;
    void record(const std::string& call) { calls.push_back(call); }

    // What addTextToDebug showed, in order.
    std::vector<std::string> debugLines;
    std::vector<int32_t> debugColors;

    hx::Dynamic getLuaObject(const hx::String& tag, bool includeTexts);
    void addTextToDebug(const hx::String& text, int32_t color);
    // The play state's Lua pass, as far as these tests need it: every open script not excluded,
    // in order; the last answer that is not Function_Continue.
    hx::Dynamic callOnLuas(const hx::String& name, const hx::Dynamic& args, bool ignoreStops,
                           const hx::Dynamic& exclusions, const hx::Dynamic& excludeValues);
    void setOnLuas(const hx::String& name, const hx::Dynamic& value, const hx::Dynamic& exclusions);
    // The HScript passes are recorded: "name|exclusions".
    std::vector<std::string> hscriptCalls;
    hx::Dynamic callOnScripts(const hx::String& name, const hx::Dynamic& args, bool ignoreStops,
                              const hx::Dynamic& exclusions, const hx::Dynamic& excludeValues);
    void setOnScripts(const hx::String& name, const hx::Dynamic& value, const hx::Dynamic& exclusions);
};

// An HScript script that keeps the variables it is given; destroy clears its origin.
class VariableScript : public kavrolua::HScriptInterface {
    HX_CLASS(VariableScript, kavrolua::HScriptInterface)
    hx::Ref<hx::StringMap> vars = hx::make<hx::StringMap>();
    bool destroyed = false;
    bool exists(const hx::String&) const override { return false; }
    hx::Ref<hscript::ScriptCallResult> call(const hx::String&, std::span<const hx::Dynamic>) override {
        return nullptr;
    }
    void set(const hx::String& name, const hx::Dynamic& value) override { vars->set(name.str(), value); }
    void destroy() override {
        destroyed = true;
        origin = nullptr;
    }
};

// The dialogue box's file reader, as the host reaches it by name.
class FixtureDialogueBox : public hx::Object {
    HX_CLASS(FixtureDialogueBox, hx::Object)
};

// The game-over sub-state, as the host reaches it by name.
class FixtureGameOver : public flixel::FlxGroup {
    HX_CLASS(FixtureGameOver, flixel::FlxGroup)
    hx::Ref<flixel::FlxSprite> boyfriend = hx::make<flixel::FlxSprite>();
    static hx::Ref<FixtureGameOver> instance;
};

class LuaHostTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A script from source text (or a file path).
    hx::Ref<kavrolua::VandroLua> script(const std::string& source);
    // Runs `source` in a script with debug output on, and answers the debug lines it made.
    std::vector<std::string> linesOf(const std::string& source);

    hx::Ref<FixturePlayState> play;
};

} // namespace lua_test
