/*
 * Drives the Lua text functions through short scripts and checks both sides of the bridge: the
 * FlxText objects they create and the values they hand back to Lua. A script makes a text under a
 * tag, the test fetches the same object from the play state's modchartTexts, and Lua results come
 * back as strings through globals. Being stored under a tag and being on stage are separate
 * states, so the tests check them apart. Within a test the calls build on one another, because the
 * text keeps what earlier calls set.
 */
#include "flixel/math/FlxPoint.hpp"
#include "tests/source/kavrolua/ScriptFixture.hpp"

namespace lua_test {
namespace {

using flixel::FlxText;
using flixel::FlxTextBorderStyle;

// Turns whatever the script left in the global into text, so numbers, booleans and strings can
// share one kind of comparison: a Lua false is checked as "false".
std::string global(kavrolua::VandroLua& s, const char* name) {
    return s.lua->getGlobal(name).toString().str();
}

// Takes the tag as it is stored, which can differ from the tag the script wrote: a text made as
// 'a.b' is found under "ab".
FlxText* textAt(FixturePlayState& play, const char* tag) {
    return play.modchartTexts->get(tag).as<FlxText>();
}

// Looks in the given group itself, so a text placed in a sub-state does not count as being on the
// play state.
bool onStage(flixel::FlxGroup& group, flixel::FlxBasic* object) {
    return group.indexOf(object) >= 0;
}

TEST_F(LuaHostTest, AScriptTextStartsInTheHudStyleAndOffStage) {
    // Making a text drops the dot from its tag, but reading does not, so 'a.b' misses and 'ab'
    // hits. The inner parentheses cut the call down to exactly one value: tostring(f()) raises an
    // error if f returns nothing, while tostring((f())) gives "nil".
    const std::vector<std::string> lines = linesOf("makeLuaText('a.b')\n"
                                                   "dotted = tostring((getTextString('a.b')))\n"
                                                   "plain = getTextString('ab')\n");
    FlxText* text = textAt(*play, "ab");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->x, 0);
    EXPECT_EQ(text->y, 0);
    EXPECT_EQ(text->get_text().str(), "");
    EXPECT_TRUE(text->get_autoSize());
    EXPECT_EQ(text->get_size(), 16);
    EXPECT_EQ(text->color, flixel::FlxColor::WHITE);
    EXPECT_EQ(text->get_alignment().str(), "center");
    EXPECT_EQ(text->get_borderStyle(), FlxTextBorderStyle::OUTLINE);
    EXPECT_EQ(text->get_borderColor(), flixel::FlxColor::BLACK);
    EXPECT_EQ(text->get_borderSize(), 2);
    EXPECT_EQ(text->get_font().str(), "assets/fonts/vcr.ttf");
    ASSERT_EQ(text->get_cameras()->get_length(), 1);
    EXPECT_EQ(text->get_cameras()->get(0).asObject(), play->camHUD.get());
    EXPECT_EQ(text->scrollFactor->x, 0);
    EXPECT_EQ(text->scrollFactor->y, 0);
    EXPECT_FALSE(onStage(*play, text));
    // One message for two reads: the lookup of 'ab' succeeded and added nothing.
    EXPECT_EQ(lines, std::vector<std::string>{"getTextString: Object a.b doesn't exist!"});
}

TEST_F(LuaHostTest, TextsAreShownHiddenReplacedAndRemovedByTag) {
    auto s = script("makeLuaText('t', 'one', 100, 10, 20)\naddLuaText('t')\naddLuaText('none')");
    // Holding a reference keeps the first text valid after its tag is reused below; a raw pointer
    // could dangle by the time alive is read.
    hx::Ref<FlxText> first(textAt(*play, "t"));
    ASSERT_TRUE(first);
    EXPECT_TRUE(onStage(*play, first.get()));
    EXPECT_EQ(first->get_fieldWidth(), 100);

    // Reusing a tag takes the old text off the stage and ends its life. The replacement does not
    // inherit the place on stage and has to be added again.
    s->lua->doString("makeLuaText('t', 'two')");
    hx::Ref<FlxText> second(textAt(*play, "t"));
    EXPECT_NE(first.get(), second.get());
    EXPECT_FALSE(onStage(*play, first.get()));
    EXPECT_FALSE(first->alive);

    // With false as the second argument the text leaves the stage but keeps its tag and stays
    // alive, so the next addLuaText brings back the same object.
    s->lua->doString("addLuaText('t')\nremoveLuaText('t', false)");
    EXPECT_FALSE(onStage(*play, second.get()));
    EXPECT_TRUE(second->alive);
    s->lua->doString("addLuaText('t')");
    EXPECT_TRUE(onStage(*play, second.get()));
    // Without the second argument the tag goes too, which is why the setter after it finds nothing
    // and answers false.
    s->lua->doString("removeLuaText('t')\nr = setTextString('t', 'x')");
    EXPECT_FALSE(play->modchartTexts->exists("t"));
    EXPECT_FALSE(onStage(*play, second.get()));
    EXPECT_EQ(global(*s, "r"), "false");

    // During game over a text goes onto the game-over sub-state.
    FixtureGameOver::instance = hx::make<FixtureGameOver>();
    // The instance is set before this flag, so the target exists when addLuaText picks its group.
    play->isDead = true;
    s->lua->doString("makeLuaText('late')\naddLuaText('late')");
    EXPECT_TRUE(onStage(*FixtureGameOver::instance, textAt(*play, "late")));
    EXPECT_FALSE(onStage(*play, textAt(*play, "late")));
}

TEST_F(LuaHostTest, TextsAreStyledAndReadBackThroughTheLookup) {
    auto s = script("makeLuaText('t', 'hello', 50)");
    // The rows run in order on one text, so a getter reads what the setter before it wrote. 20.9
    // comes back as 20, cut rather than rounded. scoreTxt was not made by a script, so the lookup
    // reaches the play state's own texts as well. A miss gives -1 for the size, 0 for the width
    // and nil for strings.
    struct Case {
        const char* call;
        const char* expected;
    } cases[] = {
        {"setTextString('t', 'changed')", "true"}, {"getTextString('t')", "changed"},
        {"setTextSize('t', 20.9)", "true"},        {"getTextSize('t')", "20"},
        {"setTextWidth('t', 120)", "true"},        {"getTextWidth('t')", "120"},
        {"setTextFont('t', 'other.ttf')", "true"}, {"getTextFont('t')", "assets/fonts/other.ttf"},
        {"setTextItalic('t', true)", "true"},      {"setTextHeight('t', 30)", "true"},
        {"setTextAutoSize('t', true)", "true"},    {"setTextColor('scoreTxt', 'red')", "true"},
        {"getTextString('scoreTxt')", ""},         {"setTextColor('boyfriend', 'red')", "false"},
        {"getTextSize('missing')", "-1"},          {"getTextWidth('missing')", "0"},
        {"getTextString('missing')", "nil"},       {"getTextFont('missing')", "nil"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(s->lua->doString(std::string("r = tostring((") + c.call + "))").ok()) << c.call;
        EXPECT_EQ(global(*s, "r"), c.expected) << c.call;
    }
    FlxText* text = textAt(*play, "t");
    EXPECT_TRUE(text->get_italic());
    EXPECT_EQ(text->get_fieldHeight(), 30);
    EXPECT_EQ(play->scoreTxt->color, flixel::FlxColor::RED);
    // Debug mode is off: the misses are silent.
    EXPECT_TRUE(play->debugLines.empty());

    const std::vector<std::string> lines = linesOf("setTextBorder('x', 1, 'red')\ngetTextSize('x')");
    EXPECT_EQ(lines, (std::vector<std::string>{"setTextBorder: Object x doesn't exist!", "getTextSize: Object x doesn't exist!"}));
    // -65536 is 0xFFFF0000 read as a signed 32-bit number: opaque red.
    EXPECT_EQ(play->debugColors, (std::vector<int32_t>{-65536, -65536}));
}

TEST_F(LuaHostTest, TheNewSizeIsReadRightAfterSettingTheText) {
    // Everything is read inside one chunk with no frame in between, so a size that was refreshed
    // only on drawing would come back stale. The doubled backslash reaches Lua as its own line
    // break escape.
    auto s = script("makeLuaText('t', 'x')\n"
                    "setTextString('t', 'a longer line')\n"
                    "w, h = getProperty('t.width'), getProperty('t.height')\n"
                    "fw = getProperty('t.frameWidth')\n"
                    "setTextString('t', 'two\\nlines')\n"
                    "h2 = getProperty('t.height')\n");
    // The expected sizes are measured on separate texts with the same font and size, so the test
    // does not depend on fixed pixel numbers.
    auto longer = hx::make<FlxText>(0, 0, 0, "a longer line", 16);
    auto lines = hx::make<FlxText>(0, 0, 0, "two\nlines", 16);
    for (FlxText* t : {longer.get(), lines.get()})
        t->setFormat(textAt(*play, "t")->get_font(), 16);
    // std::to_string on a double would append six decimals and never match, hence the cast to int.
    EXPECT_EQ(global(*s, "w"), std::to_string(static_cast<int>(longer->get_width())));
    EXPECT_EQ(global(*s, "fw"), global(*s, "w"));
    EXPECT_EQ(global(*s, "h"), std::to_string(static_cast<int>(longer->get_height())));
    EXPECT_EQ(global(*s, "h2"), std::to_string(static_cast<int>(lines->get_height())));
}

TEST_F(LuaHostTest, BordersColoursAndAlignmentsReadTheirTexts) {
    auto s = script("makeLuaText('t')");
    FlxText* text = textAt(*play, "t");
    // The rows share one text, so a size that is not positive switches the border off and leaves
    // the earlier size standing: 2 from creation in the first row, 1.5 from the third row in the
    // last. That also beats an explicit 'outline'. Style names are trimmed and matched in any
    // case, a missing style means outline, and an unknown colour becomes white.
    struct Case {
        const char* call;
        FlxTextBorderStyle style;
        double size;
        uint32_t borderColor;
    } borders[] = {
        {"setTextBorder('t', 0, 'blue')", FlxTextBorderStyle::NONE, 2, 0xFF0000FF},
        {"setTextBorder('t', 3, 'red', ' SHADOW ')", FlxTextBorderStyle::SHADOW, 3, 0xFFFF0000},
        {"setTextBorder('t', 1.5, 'lime')", FlxTextBorderStyle::OUTLINE, 1.5, 0xFF00FF00},
        {"setTextBorder('t', -1, 'nonsense', 'outline')", FlxTextBorderStyle::NONE, 1.5, 0xFFFFFFFF},
    };
    for (const Case& c : borders) {
        s->lua->doString(c.call);
        EXPECT_EQ(text->get_borderStyle(), c.style) << c.call;
        EXPECT_EQ(text->get_borderSize(), c.size) << c.call;
        EXPECT_EQ(static_cast<uint32_t>(text->get_borderColor()), c.borderColor) << c.call;
    }
    // The alpha in the text is not kept: 0x80FF0000 reads back as 0xFFFF0000. The # and 0x
    // prefixes are optional.
    const std::pair<const char*, uint32_t> colors[] = {
        {"0x80FF0000", 0xFFFF0000}, {"#00FF00", 0xFF00FF00}, {"00FF00", 0xFF00FF00}, {"not a colour", 0xFFFFFFFF}};
    for (const auto& [color, expected] : colors) {
        s->lua->doString(std::string("setTextColor('t', '") + color + "')");
        EXPECT_EQ(static_cast<uint32_t>(text->color), expected) << color;
    }
    const std::pair<const char*, const char*> alignments[] = {
        {"' RIGHT '", "right"}, {"'Center'", "center"}, {"'justify'", "left"}, {"nil", "left"}};
    for (const auto& [alignment, expected] : alignments) {
        // Starting from 'right' shows that the 'left' results come from the call under test and
        // are not left over from an earlier row.
        s->lua->doString("setTextAlignment('t', 'right')");
        s->lua->doString(std::string("setTextAlignment('t', ") + alignment + ")");
        EXPECT_EQ(text->get_alignment().str(), expected) << alignment;
    }
}

} // namespace
} // namespace lua_test
