// Loading: the folder form with numbered sprite maps, and bad input, which leaves the sprite
// empty with the player's error or a parse error.
#include "AtlasScene.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/system/frontEnds/BitmapFrontEnd.hpp"
#include "hx/Exception.hpp"
#include "tests/engine/files/TempFolder.hpp"

#include <cmath>
#include <filesystem>

namespace animate_tests {
namespace {

// Feeds the loader whole, damaged and extreme atlases, then judges the outcome by the error
// raised, the sprite's state and pixels read back from a drawn frame. Descriptions reach it as a
// folder, as fixture text or as JSON assembled in the test, with one sprite sheet serving the text
// forms. A pixel is meaningful only after a draw, so show or drawFrame comes before each colour
// check. Tests of failing loads go through errorOf, which turns the exception into text that can
// be compared.
class AnimateLoad : public AtlasScene {};

// Runs f and returns the message of the hx::Exception it throws, or the marker "no error" if it
// returns normally. Exceptions outside that type pass through and fail the test.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const hx::Exception& e) {
        return e.what();
    }
    return "no error";
}

TEST_F(AnimateLoad, FolderJoinsTheNumberedSpriteMaps) {
    flxanimate::FlxAnimate sprite(0, 0, hx::String(std::string(FIXTURES) + "numbered"));
    sprite.showPivot = false;
    ASSERT_TRUE(sprite.anim->atlas());
    // The two symbols take their pieces from different sheets, so both colours come out right only
    // if the numbered maps were joined into one atlas.
    show(sprite, "Turned"); // pieces of spritemap2
    EXPECT_TRUE(near(pixel(8, 8), 0xFF0000FF));
    show(sprite, "Box"); // pieces of spritemap1
    EXPECT_TRUE(near(pixel(8, 8), 0xFFFF0000));
}

TEST_F(AnimateLoad, BadInputLeavesTheSpriteEmpty) {
    // Both intact texts are kept at hand so that a case can spoil one description while the other
    // stays valid, or cut one in half.
    const std::string animation(fixture("Animation.json").view());
    const std::string spritemap(fixture("spritemap.json").view());
    const hx::Dynamic sheet(hx::String(std::string(FIXTURES) + "spritemap.png"));
    struct Case {
        const char* what;
        // A null string stands for a description that was not given, which is a different case
        // from text that parses but holds no pieces.
        hx::String spritemap, animation;
        const char* error; // null: any parse error
    } cases[] = {
        {"no pieces", hx::String(R"({"ATLAS":{"SPRITES":[]},"meta":{"resolution":"1"}})"), hx::String(animation),
         flxanimate::FlxAnimate::EMPTY_FRAMES},
        {"no sprite map", nullptr, hx::String(animation), flxanimate::FlxAnimate::EMPTY_FRAMES},
        {"a sprite map of another shape", hx::String(R"({"frames":{}})"), hx::String(animation),
         flxanimate::FlxAnimate::EMPTY_FRAMES},
        {"truncated sprite map", hx::String(spritemap.substr(0, spritemap.size() / 2)), hx::String(animation), nullptr},
        {"truncated animation", hx::String(spritemap), hx::String(animation.substr(0, animation.size() / 2)), nullptr},
        {"no main animation", hx::String(spritemap), hx::String(R"({"SD":{"S":[]}})"), nullptr},
        {"no animation", hx::String(spritemap), nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A good atlas is loaded first, so the checks below show that a failed load drops the
        // earlier atlas, not merely that none was created.
        auto sprite = load();
        ASSERT_TRUE(sprite->anim->atlas());
        const std::string error = errorOf([&] { sprite->loadAtlasEx(sheet, c.spritemap, c.animation); });
        // Cases with a fixed message must match it exactly; the others only have to differ from
        // errorOf's marker, since the wording of a parse error varies with the input.
        if (c.error)
            EXPECT_EQ(error, c.error);
        else
            EXPECT_NE(error, "no error");
        EXPECT_FALSE(sprite->anim->atlas());
        EXPECT_FALSE(sprite->anim->curSymbol);
        drawFrame({sprite.get()}); // draws nothing, and does not crash
        // The main symbol is red at this point when the atlas is intact, so black shows that
        // nothing of the earlier load is still drawn.
        EXPECT_TRUE(near(pixel(24, 8), 0xFF000000));
    }
}

// The parser's line and column, and which description they are in.
TEST_F(AnimateLoad, ParseErrorsNameTheDescription) {
    const std::string sheetPath = std::string(FIXTURES) + "spritemap.png";
    // The stray brace sits on the second line after two spaces, the seven characters of the quoted
    // key, a colon and a space: 2 + 7 + 1 + 1 = 11, hence column 12 counted from 1.
    const hx::String broken("{\n  \"ATLAS\": }");
    struct Case {
        const char* what;
        std::function<void(flxanimate::FlxAnimate&)> load;
        std::string expected;
    } cases[] = {
        {"sprite map given as text",
         [&](auto& s) { s.loadAtlasEx(hx::Dynamic(hx::String(sheetPath)), broken, fixture("Animation.json")); },
         "FlxAnimate: the sprite-map description for " + sheetPath + ": JSON error at line 2, column 12"},
        {"animation given as text",
         [&](auto& s) { s.loadAtlasEx(hx::Dynamic(hx::String(sheetPath)), fixture("spritemap.json"), broken); },
         "FlxAnimate: the animation description for " + sheetPath + ": JSON error at line 2, column 12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        flxanimate::FlxAnimate sprite;
        const std::string error = errorOf([&] { c.load(sprite); });
        // rfind with start position 0 can match only at the very beginning, so this is a prefix
        // test; whatever the parser adds after the column is left open.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
    }

    // A folder on disk: the file itself.
    files_test::TempFolder folderOnDisk;
    std::filesystem::copy_file(sheetPath, folderOnDisk / "spritemap.png");
    // The sprite map is valid here, so the error can come only from the animation file and has to
    // name that file's path.
    files_test::writeFile(folderOnDisk / "spritemap.json", fixture("spritemap.json").str());
    files_test::writeFile(folderOnDisk / "Animation.json", broken.str());
    files_test::ScopedWorkingFolder inside(folderOnDisk.path());
    flxanimate::FlxAnimate sprite;
    const std::string error = errorOf([&] { sprite.loadAtlas(hx::String(folderOnDisk.path())); });
    // The slash binds tighter than the plus, so the full path is built before the text around it
    // is joined on.
    EXPECT_EQ(error.rfind("FlxAnimate: " + folderOnDisk / "Animation.json" + ": JSON error at line 2, column 12", 0),
              0u)
        << error;
}

TEST_F(AnimateLoad, AnUnknownColourModeIsReportedAndIgnored) {
    auto sprite = hx::make<flxanimate::FlxAnimate>();
    sprite->showPivot = false;
    ::testing::internal::CaptureStderr();
    // The capture has to be running before this load, because the message is written while the
    // animation is being read. The element names an existing symbol, and only its colour mode is
    // unknown.
    sprite->loadAtlasEx(hx::Dynamic(hx::String(std::string(FIXTURES) + "spritemap.png")), fixture("spritemap.json"),
                        hx::String(R"({"AN":{"SN":"m","TL":{"L":[{"LN":"a","FR":[{"I":0,"DU":1,"E":[
                            {"SI":{"SN":"Box","C":{"M":"Sepia"}}}]}]}]}},
                            "SD":{"S":[{"SN":"Box","TL":{"L":[{"LN":"a","FR":[{"I":0,"DU":1,"E":[
                            {"ASI":{"N":"red"}}]}]}]}}]}})"));
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find(R"(color Effect mode "Sepia" is invalid or not supported!)"), std::string::npos) << log;
    show(*sprite, "m");
    // Plain red means the element itself survived: the bad mode cost it neither its place in the
    // timeline nor its own colour.
    EXPECT_TRUE(near(pixel(8, 8), 0xFFFF0000));
}

TEST_F(AnimateLoad, NestingThatMultipliesStaysBounded) {
    // Eight levels, each holding the next ten times: 10^8 pieces if drawn in full.
    std::string symbols;
    // Builds S0 to S7, where each symbol up to S6 holds ten instances of the next and S7 holds ten
    // red pieces. S0 refers to S1 before S1 is defined in the text, so names must resolve
    // regardless of order.
    for (int level = 0; level < 8; ++level) {
        std::string elements;
        for (int i = 0; i < 10; ++i) {
            if (i) elements += ",";
            elements += level == 7 ? std::string(R"({"ASI":{"N":"red"}})")
                                   : R"({"SI":{"SN":"S)" + std::to_string(level + 1) + R"("}})";
        }
        if (level) symbols += ",";
        symbols += R"({"SN":"S)" + std::to_string(level) + R"(","TL":{"L":[{"LN":"a","FR":[{"I":0,"DU":1,"E":[)" +
                   elements + "]}]}]}}";
    }
    auto sprite = hx::make<flxanimate::FlxAnimate>();
    sprite->showPivot = false;
    // The main timeline has no layers, so the nest is entered only when S0 is shown below.
    sprite->loadAtlasEx(hx::Dynamic(hx::String(std::string(FIXTURES) + "spritemap.png")), fixture("spritemap.json"),
                        hx::String(R"({"AN":{"SN":"m","TL":{"L":[]}},"SD":{"S":[)" + symbols + "]}}"));
    show(*sprite, "S0");
    // No element carries a matrix, so all pieces land on the same spot, and the square is red even
    // if just a few of the 10^8 are drawn.
    EXPECT_TRUE(near(pixel(8, 8), 0xFFFF0000));
}

// Numbers no exporter writes (1e300 frames, an "inf" frame rate, 1e308 matrices, NaN): the atlas
// loads, plays and draws with defined, bounded values.
TEST_F(AnimateLoad, AbsurdNumbersPlayAndDrawHarmlessly) {
    // One usable piece is listed beside one with a NaN position and infinite height, so the bad
    // entry must not make the whole map unusable.
    const hx::String spritemap(R"({"ATLAS": {"SPRITES": [
        {"SPRITE": {"name": "red", "x": 0, "y": 0, "w": 16, "h": 16}},
        {"SPRITE": {"name": "huge", "x": "nan", "y": -1e300, "w": 1e30, "h": "inf", "rotated": true}}]},
        "meta": {"resolution": "inf"}})");
    auto sprite = hx::make<flxanimate::FlxAnimate>();
    sprite->loadAtlasEx(hx::Dynamic(hx::String(std::string(FIXTURES) + "spritemap.png")), spritemap,
                        fixture("AnimationAbsurd.json"));
    ASSERT_TRUE(sprite->anim->atlas());
    EXPECT_GE(sprite->frameWidth, 0);
    EXPECT_GE(sprite->frameHeight, 0);
    // isfinite rejects both NaN and infinity, either of which would spread into later arithmetic
    // on the sprite's size.
    EXPECT_TRUE(std::isfinite(sprite->width) && std::isfinite(sprite->height));
    // Symbols nested six deep, each scaling the next by 1e9: products far past a float.
    std::string nested;
    // Six factors of 1e9 multiply to 1e54. A float ends near 3.4e38, so the product leaves its
    // range at the fifth level (1e45) while still fitting a double.
    for (int level = 0; level < 6; ++level) {
        const std::string next = std::to_string(level + 1);
        if (level) nested += ',';
        nested += R"({"SN":"N)";
        nested += std::to_string(level);
        nested += R"(","TL":{"L":[{"LN":"a","FR":[{"I":0,"DU":1,"F":{"BLF":{"BLX":8}},"E":[)";
        if (level == 5)
            nested += R"({"ASI":{"N":"red","M3D":[1e9,0,0,0,0,1e9,0,0,0,0,1,0,1e9,1e9,0,1]}})";
        else
            nested += R"({"SI":{"SN":"N)" + next + R"(","M3D":[1e9,0,0,0,0,-1e9,0,0,0,0,1,0,-1e9,1e9,0,1]}})";
        nested += "]}]}]}}";
    }
    auto deep = hx::make<flxanimate::FlxAnimate>();
    deep->loadAtlasEx(
        hx::Dynamic(hx::String(std::string(FIXTURES) + "spritemap.png")), spritemap,
        hx::String(R"({"AN":{"SN":"m","TL":{"L":[{"LN":"a","FR":[{"I":0,"DU":1,"E":[{"SI":{"SN":"N0"}}]}]}]}},)"
                   R"("SD":{"S":[)" +
                   nested + "]}}"));
    EXPECT_GE(deep->frameWidth, 0);
    // No pixel is checked: the picture is undefined by intent here, and the draw only has to
    // return.
    show(*deep, "N0");

    for (const char* symbol : {"main", "Box"}) {
        SCOPED_TRACE(symbol);
        sprite->anim->play(hx::String(symbol), true);
        EXPECT_TRUE(std::isfinite(sprite->anim->get_framerate()));
        // An ordinary step is followed by huge ones on the same playhead. At 24 frames a second
        // even 1e9 seconds is 2.4e10 frames, more than a 32-bit int holds, so an unchecked
        // conversion could give a negative frame.
        for (const double elapsed : {1.0 / 60, 1e9, 1e300}) {
            sprite->update(elapsed);
            EXPECT_GE(sprite->anim->get_curFrame(), 0);
            drawFrame({sprite.get()});
        }
    }
}

TEST_F(AnimateLoad, SheetsInUseOutliveClearingTheCache) {
    flxanimate::FlxAnimate sprite(0, 0, hx::String(std::string(FIXTURES) + "numbered"));
    sprite.showPivot = false;
    // The clear falls between loading and the first draw, so a sheet must already count as in use
    // once the atlas holds it, not only after it has been drawn.
    flixel::FlxG::bitmap->clearUnused();
    show(sprite, "Turned"); // the second sheet, which is not the sprite's graphic
    EXPECT_TRUE(near(pixel(8, 8), 0xFF0000FF));
}

} // namespace
} // namespace animate_tests
