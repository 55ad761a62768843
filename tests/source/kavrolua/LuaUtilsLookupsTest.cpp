/*
 * Checks the LuaUtils lookups against tables of names, then the calls that read play-state or save
 * data: camera choice, character group order, tween cancelling and mod settings. The lookups are
 * called directly from C++ and also by name through hx reflection, the route on which a blend mode
 * comes back as text. Tests built on LuaHostTest work on its `play` object, while the
 * LuaUtilsLookupTest cases need no fixture. ModSettingsTest swaps the global save record for an
 * empty one around each test, so stored defaults can't carry over from one test to the next.
 */
#include "flixel/FlxG.hpp"
#include "flixel/tweens/FlxTween.hpp"
#include "flixel/util/FlxSave.hpp"
#include "hx/Anon.hpp"
#include "hx/Exception.hpp"
#include "hx/Reflect.hpp"
#include "hx/Type.hpp"
#include "kavrolua/LuaUtils.hpp"
#include "tests/source/assets/AssetTree.hpp"
#include "tests/source/kavrolua/ScriptFixture.hpp"

namespace lua_test {
namespace {

using flixel::FlxEase;
using flixel::FlxTweenType;
using kavrolua::LuaUtils;
using openfl::BlendMode;

// Case is ignored but spaces count: "HUD" and "camHud" both reach camHUD, while " hud" keeps its
// leading space, matches no name and falls back to camGame, as the empty name does.
TEST_F(LuaHostTest, CameraNamesAreLowerCasedButNotTrimmed) {
    struct Case {
        const char* name;
        flixel::FlxCamera* camera;
    } cases[] = {{"HUD", play->camHUD.get()},      {"camHud", play->camHUD.get()}, {" hud", play->camGame.get()},
                 {"camgame", play->camGame.get()}, {"", play->camGame.get()},      {"Other", play->camOther.get()},
                 {"camOTHER", play->camOther.get()}};
    for (const Case& c : cases)
        EXPECT_EQ(LuaUtils::cameraFromString(c.name), c.camera) << c.name;
}

TEST(LuaUtilsLookupTest, NamesOutsideTheTablesTakeTheirDefaults) {
    // Unlike camera names, blend mode names are trimmed as well as lower-cased before the lookup.
    EXPECT_EQ(LuaUtils::blendModeFromString(" Multiply "), BlendMode::MULTIPLY);
    EXPECT_EQ(LuaUtils::blendModeFromString("normal"), BlendMode::NORMAL);
    EXPECT_EQ(LuaUtils::blendModeFromString(""), BlendMode::NORMAL);
    EXPECT_EQ(LuaUtils::blendModeFromString("subtract"), BlendMode::SUBTRACT);

    // Eases are compared by function identity, so an entry that maps to another function with the
    // same curve would fail. The empty name and "bogus" both end at linear, which hides a misspelt
    // name from the script.
    struct Ease {
        const char* name;
        flixel::EaseFunction ease;
    } eases[] = {{"SineInOut", &FlxEase::sineInOut}, {"smoothstepout", &FlxEase::smoothStepOut},
                 {" quadIn ", &FlxEase::quadIn},       {"smootherstepin", &FlxEase::smootherStepIn},
                 {"", &FlxEase::linear},               {"linear", &FlxEase::linear},
                 {"bogus", &FlxEase::linear},          {"elasticout", &FlxEase::elasticOut}};
    for (const Ease& e : eases)
        EXPECT_EQ(LuaUtils::getTweenEaseByString(e.name), e.ease) << e.name;

    // "LOOP" and "looping" are two spellings of one type. The empty name gives ONESHOT.
    struct Type {
        const char* name;
        int type;
    } types[] = {{"backward", FlxTweenType::BACKWARD}, {"LOOP", FlxTweenType::LOOPING},
                 {"looping", FlxTweenType::LOOPING},   {"persist", FlxTweenType::PERSIST},
                 {"PingPong", FlxTweenType::PINGPONG}, {"", FlxTweenType::ONESHOT},
                 {"oneshot", FlxTweenType::ONESHOT}};
    for (const Type& t : types)
        EXPECT_EQ(LuaUtils::getTweenTypeByString(t.name), t.type) << t.name;

    // Codes without a name of their own answer "unknown" instead of failing, and -1 shares "nil"
    // with 0.
    const std::pair<int, const char*> codes[] = {{-1, "nil"},    {0, "nil"},      {1, "boolean"},   {2, "unknown"},
                                                 {3, "number"},  {4, "string"},   {5, "table"},     {6, "function"},
                                                 {7, "unknown"}, {8, "unknown"}};
    for (const auto& [code, name] : codes)
        EXPECT_EQ(LuaUtils::typeToString(code), name) << code;
    // The expected target is a plain literal with no platform switch, so the answer must be the
    // same wherever the tests are built.
    EXPECT_EQ(LuaUtils::getBuildTarget(), "windows");
}

// By name, a blend mode reads as its name and an ease as the FlxEase function of that name.
TEST(LuaUtilsLookupTest, ByNameTheyAnswerWhatScriptsAssign) {
    const hx::Dynamic utils(static_cast<hx::Object*>(hx::Type::resolveClass("kavrolua.LuaUtils")));
    // The result is turned into text before the comparison, because a script sees the blend mode
    // as a lower-case name: " ADD " answers "add".
    auto blend = [&](const char* name) {
        const hx::Dynamic args[] = {hx::Dynamic(name)};
        return hx::callMember(utils, "blendModeFromString", args).toString().str();
    };
    EXPECT_EQ(blend(" ADD "), "add");
    EXPECT_EQ(blend("subtract"), "subtract");
    EXPECT_EQ(blend("sparkly"), "normal");

    const hx::Dynamic ease(static_cast<hx::Object*>(hx::Type::resolveClass("flixel.tweens.FlxEase")));
    auto easeNamed = [&](const char* name) {
        const hx::Dynamic args[] = {hx::Dynamic(name)};
        return hx::callMember(utils, "getTweenEaseByString", args);
    };
    EXPECT_EQ(easeNamed("QUADOUT"), hx::Reflect::field(ease, "quadOut"));
    EXPECT_EQ(easeNamed("sparkly"), hx::Reflect::field(ease, "linear"));
    // A call with no argument at all answers linear, the same as an unknown name.
    EXPECT_EQ(hx::callMember(utils, "getTweenEaseByString", {}), hx::Reflect::field(ease, "linear"));
}

// The script's record goes in with text values and comes out as a new set of tween options: type
// and ease are resolved to their real values, while startDelay and onComplete pass through
// unchanged.
TEST(LuaUtilsLookupTest, LuaTweenReadsTheOptionsRecord) {
    auto options = hx::make<hx::Anon>();
    options->set("type", "pingpong");
    options->set("ease", "quadOut");
    options->set("startDelay", 0.5);
    options->set("onComplete", "done");
    const hx::Dynamic tween = LuaUtils::getLuaTween(hx::Dynamic(options));
    auto* record = tween.as<hx::Anon>();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->get("type"), hx::Dynamic(FlxTweenType::PINGPONG));
    // The ease is stored as a dynamic value, so fromDynamic has to turn it back into a function
    // before it can be compared.
    EXPECT_EQ(FlxEase::fromDynamic(record->get("ease")), &FlxEase::quadOut);
    EXPECT_EQ(record->get("startDelay"), hx::Dynamic(0.5));
    EXPECT_EQ(record->get("onComplete"), hx::Dynamic("done"));
    // Options the script left out are still present as keys. `has` proves that the key exists,
    // which `get` alone can't, since it only shows a null.
    EXPECT_TRUE(record->has("loopDelay"));
    EXPECT_TRUE(record->get("onUpdate").isNull());
    try {
        // A null options record throws instead of yielding defaults. ADD_FAILURE is needed because
        // a call that returned normally would otherwise let the test pass.
        LuaUtils::getLuaTween({});
        ADD_FAILURE();
    } catch (const hx::Exception& e) {
        EXPECT_STREQ(e.what(), "Null Object Reference");
    }
}

TEST_F(LuaHostTest, TheLowestCharacterGroupIsTheOneDrawnFirst) {
    EXPECT_EQ(LuaUtils::getLowestCharacterGroup(), hx::Dynamic(play->gfGroup)); // none listed: ties keep gf
    // Positions are now boyfriend 0, gf 1, dad 2, so the lowest is the boyfriend group.
    play->add(play->boyfriendGroup);
    play->add(play->gfGroup);
    play->add(play->dadGroup);
    EXPECT_EQ(LuaUtils::getLowestCharacterGroup(), hx::Dynamic(play->boyfriendGroup));
    // Moving dad to the front gives dad 0, boyfriend 1, gf 2, which shows that the answer follows
    // the current list order and not the order of adding.
    play->remove(play->dadGroup, true);
    play->insert(0, play->dadGroup);
    EXPECT_EQ(LuaUtils::getLowestCharacterGroup(), hx::Dynamic(play->dadGroup));
    // A group missing from the list has position -1, below every listed one.
    play->remove(play->boyfriendGroup, true);
    EXPECT_EQ(LuaUtils::getLowestCharacterGroup(), hx::Dynamic(play->boyfriendGroup));
}

TEST_F(LuaHostTest, CancelTweenStopsAndForgetsTheTag) {
    auto sprite = hx::make<flixel::FlxSprite>();
    auto values = hx::make<hx::Anon>();
    values->set("x", 100);
    // This reference keeps the tween object alive after the tag is dropped from modchartTweens, so
    // its active flag can still be read below.
    hx::Ref<flixel::FlxTween> tween = flixel::FlxTween::tween(hx::Dynamic(sprite), hx::Dynamic(values), 1);
    play->modchartTweens->set("t", hx::Dynamic(tween));
    play->variables->set("target", hx::Dynamic(sprite));
    // tweenPrepare does two jobs: it cancels and forgets whatever tween holds the tag, then
    // resolves the path to the object the next tween will act on.
    EXPECT_EQ(LuaUtils::tweenPrepare("t", "target"), hx::Dynamic(sprite));
    EXPECT_FALSE(play->modchartTweens->exists("t"));
    EXPECT_FALSE(tween->get_active());
    EXPECT_TRUE(LuaUtils::tweenPrepare("t", "target.nothing").isNull());
    // Cancelling a tag that was never stored must do nothing; the test passes here simply by not
    // throwing.
    LuaUtils::cancelTween("never");
}

// Gives each test an empty save record and a mod folder with a settings file and a script that
// forwards to getModSetting.
class ModSettingsTest : public LuaHostTest {
protected:
    void SetUp() override {
        LuaHostTest::SetUp();
        // The record is kept before it is replaced, because the save is global and later tests
        // would otherwise lose its data.
        saved_ = flixel::FlxG::save->data;
        flixel::FlxG::save->data = hx::make<hx::Anon>();
        // The text is deliberately loose JSON, with a line comment and trailing commas, which the
        // settings reader has to accept. One entry has no "save" tag, and "empty" has neither a
        // value nor a keyboard key.
        tree.write("mods/MyMod/data/settings.json", R"([
            // the author's comment
            {"save": "speed", "type": "number", "value": 2},
            {"save": "hat", "value": "red", },
            {"save": "dodge", "type": "keybind", "keyboard": "SPACE"},
            {"label": "no tag"},
            {"save": "empty", "type": "bool"},
        ])");
        tree.write("mods/MyMod/scripts/s.lua", "function get(tag, mod) return getModSetting(tag, mod) end");
    }
    void TearDown() override {
        // The original record goes back before the base fixture is torn down, undoing SetUp in
        // reverse order.
        flixel::FlxG::save->data = saved_;
        LuaHostTest::TearDown();
    }
    assets_test::AssetTree tree;

private:
    hx::Ref<hx::Anon> saved_;
};

// The first read copies the default into the save, and from then on the stored value wins over the
// file. Rewriting the file with speed 9 therefore still answers 2, while "new", which has no
// stored value yet, is picked up as 1.
TEST_F(ModSettingsTest, DefaultsAreStoredOnceAndNeverOverwritten) {
    EXPECT_EQ(LuaUtils::getModSetting("speed", "MyMod"), hx::Dynamic(2));
    // A keybind has no "value" entry; its setting is a record that carries the keys, here keyboard
    // "SPACE".
    const hx::Dynamic bind = LuaUtils::getModSetting("dodge", "MyMod");
    EXPECT_EQ(hx::Reflect::field(bind, "keyboard").toString().str(), "SPACE");
    tree.write("mods/MyMod/data/settings.json", R"([{"save": "speed", "value": 9}, {"save": "new", "value": 1}])");
    EXPECT_EQ(LuaUtils::getModSetting("speed", "MyMod"), hx::Dynamic(2));
    EXPECT_EQ(LuaUtils::getModSetting("new", "MyMod"), hx::Dynamic(1));
    EXPECT_TRUE(play->debugLines.empty());
    // Settings are stored in one map under "modSettings", keyed by mod folder.
    auto* store = flixel::FlxG::save->data->get("modSettings").as<hx::StringMap>();
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->exists("MyMod"));
}

TEST_F(ModSettingsTest, MissesShowRedLines) {
    // The tag "empty" is declared in the file but has no value, so it is reported just like a tag
    // that isn't there.
    EXPECT_TRUE(LuaUtils::getModSetting("empty", "MyMod").isNull());
    EXPECT_TRUE(LuaUtils::getModSetting("x", "Nope").isNull());
    EXPECT_TRUE(LuaUtils::getModSetting("x", "../MyMod").isNull());
    EXPECT_EQ(play->debugLines,
              (std::vector<std::string>{"getModSetting: \"empty\" could not be found inside MyMod's settings!",
                                        "getModSetting: mods/Nope/data/settings.json could not be found!",
                                        "getModSetting: mods/../MyMod/data/settings.json could not be found!"}));
    // As a signed 32-bit number, -65536 is 0xFFFF0000: full alpha and full red.
    EXPECT_EQ(play->debugColors.front(), -65536);
}

TEST_F(ModSettingsTest, TheLuaFunctionFallsBackOnTheScriptsModFolder) {
    assets_test::AssetTree::useMods("MyMod");
    // `get` is called with the tag only, so its `mod` argument is nil and the folder has to come
    // from the script's own path, mods/MyMod.
    auto inside = script("mods/MyMod/scripts/s.lua");
    EXPECT_EQ(inside->call("get", std::vector<hx::Dynamic>{hx::Dynamic("hat")}), hx::Dynamic("red"));
    // This script is built from source text and not from a mod file, so there is no folder to fall
    // back on. The caller gets Function_Continue and one line is added to the debug list.
    auto outside = script("luaDebugMode = true\nfunction get(tag) return getModSetting(tag) end");
    EXPECT_EQ(outside->call("get", std::vector<hx::Dynamic>{hx::Dynamic("hat")}),
              hx::Dynamic(LuaUtils::Function_Continue));
    EXPECT_EQ(play->debugLines, std::vector<std::string>{
                                    "getModSetting: Argument #2 is null and script is not inside a packed Mod folder!"});
}

} // namespace
} // namespace lua_test
