// Characters from their files: flips, scale, colours, smoothing, offsets, the stand-in for a
// missing file, errors, reloading, and the cue character's chart.
#include "CharacterFixture.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Conductor.hpp"
#include "backend/Mods.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "hx/Anon.hpp"
#include "hx/Json.hpp"
#include "states/PlayState.hpp"

#include <cmath>

namespace {

using character_test::Anim;
using character_test::CharacterScene;
using character_test::nameOf;
using objects::Character;

std::vector<int> intsOf(const hx::Ref<hx::Array>& list) {
    std::vector<int> out;
    // A null list gives an empty vector, so a missing array shows up as a failed comparison rather
    // than a crash.
    if (list)
        for (const hx::Dynamic& v : list->items)
            out.push_back(v.asInt());
    return out;
}

std::pair<double, double> offsetOf(const Character& c, const char* name) {
    const auto* pair = c.animOffsets->get(name).as<hx::Array>();
    // NaN is unequal to everything, itself included, so a name without offsets fails whatever pair
    // the test expects.
    if (!pair) return {NAN, NAN};
    return {pair->get(0).asFloat(), pair->get(1).asFloat()};
}

using CharacterLoading = CharacterScene;

TEST_F(CharacterLoading, FileKeysShapeTheSprite) {
    struct Case {
        const char* what;
        const char* fields;
        bool isPlayer;
        // The flip on screen is the file's flag, inverted for a player: flip_x true gives true for
        // the opponent and false for the player. originalFlipX keeps the file's flag on both
        // sides.
        bool flipX;
        bool originalFlipX;
        double scale;
        bool antialiasing;
        std::vector<int> colors;
    };
    // This is the colour expected when healthbar_colors is absent or too short; the two-colour
    // case shows that a partial list is dropped as a whole, not padded.
    const std::vector<int> grey = {161, 161, 161};
    const Case cases[] = {
        {"flipped file, opponent", R"("flip_x": true, "scale": 1)", false, true, true, 1, true, grey},
        {"flipped file, player", R"("flip_x": true, "scale": 1)", true, false, true, 1, true, grey},
        {"unflipped file, player", R"("flip_x": false, "scale": 1)", true, true, false, 1, true, grey},
        // Without the key the file is read as unflipped, on both sides.
        {"no flip key, opponent", R"("scale": 1)", false, false, false, 1, true, grey},
        {"no flip key, player", R"("scale": 1)", true, true, false, 1, true, grey},
        {"no scale key", R"("flip_x": false)", false, false, false, 1, true, grey},
        {"scaled", R"("scale": 2.5)", false, false, false, 2.5, true, grey},
        {"no smoothing", R"("no_antialiasing": true)", false, false, false, 1, false, grey},
        {"three colours", R"("healthbar_colors": [1, 2, 3])", false, false, false, 1, true, {1, 2, 3}},
        {"two colours", R"("healthbar_colors": [1, 2])", false, false, false, 1, true, grey},
    };
    // The same name is written again for each case. That works although graphics are cached,
    // because the sheet is identical each time and only the JSON fields differ.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeCharacter("dude", character_test::singer(), c.fields);
        auto dude = spawn("dude", c.isPlayer);
        EXPECT_EQ(dude->flipX, c.flipX);
        EXPECT_EQ(dude->originalFlipX, c.originalFlipX);
        EXPECT_DOUBLE_EQ(dude->jsonScale, c.scale);
        EXPECT_DOUBLE_EQ(dude->scale->x, c.scale);
        EXPECT_DOUBLE_EQ(dude->scale->y, c.scale);
        // Frames in the sheet are 2 wide, so a scale of 2.5 must give a width of 5.
        EXPECT_DOUBLE_EQ(dude->width, 2 * c.scale); // the hit box is measured after scaling
        EXPECT_EQ(dude->antialiasing, c.antialiasing);
        EXPECT_EQ(intsOf(dude->healthColorArray), c.colors);
        EXPECT_EQ(dude->curCharacter, "dude");
        EXPECT_EQ(dude->color, flixel::FlxColor::WHITE);
    }
}

TEST_F(CharacterLoading, TheSettingTurnsSmoothingOffForEveryone) {
    // SetUp has put a fresh settings object in place, so this change ends with the test. It has to
    // come before spawn, and the file itself does not ask for smoothing to be off.
    backend::ClientPrefs::data->antialiasing = false;
    writeCharacter("dude", character_test::singer());
    EXPECT_FALSE(spawn("dude")->antialiasing);
}

TEST_F(CharacterLoading, PlainFieldsAndOffsetsComeFromTheFile) {
    std::vector<Anim> anims = character_test::singer();
    // The extra entry has one number where a pair is needed, to check that such a list falls back
    // to 0, 0.
    anims.push_back({"short", 2, "[5]"});
    writeCharacter("dude", anims,
                   R"("position": [10, 20], "camera_position": [-3, 4], "healthicon": "dudeface",
                      "sing_duration": 6.5, "vocals_file": "DudeVoice", "_editor_isPlayer": true)");
    auto dude = spawn("dude");
    EXPECT_EQ(intsOf(dude->positionArray), (std::vector<int>{10, 20}));
    EXPECT_EQ(intsOf(dude->cameraPosition), (std::vector<int>{-3, 4}));
    EXPECT_EQ(dude->healthIcon, "dudeface");
    EXPECT_DOUBLE_EQ(dude->singDuration, 6.5);
    EXPECT_EQ(dude->vocalsFile, "DudeVoice");
    // The value is optional, so a file that says nothing, as "quiet" below, can be told from one
    // that says false.
    EXPECT_EQ(dude->editorIsPlayer, std::optional<bool>(true));
    EXPECT_EQ(dude->imageFile, "characters/dude");
    EXPECT_EQ(offsetOf(*dude, "singUP"), std::make_pair(7.0, 8.0));
    EXPECT_EQ(offsetOf(*dude, "short"), std::make_pair(0.0, 0.0)); // one number is no offset
    EXPECT_TRUE(dude->hasMissAnimations);
    EXPECT_EQ(dude->animationsArray->get_length(), static_cast<int>(anims.size()));
    EXPECT_EQ(nameOf(*dude), "idle");
    EXPECT_EQ(dude->danceEveryNumBeats, 2);

    // With no extra keys the fields keep their empty state: a null position and icon, a sing
    // duration of 0 and an empty vocals name.
    writeCharacter("quiet", character_test::singer(), "");
    auto quiet = spawn("quiet");
    EXPECT_FALSE(quiet->positionArray);
    EXPECT_TRUE(quiet->healthIcon.isNull());
    EXPECT_DOUBLE_EQ(quiet->singDuration, 0);
    EXPECT_EQ(quiet->vocalsFile, "");
    EXPECT_FALSE(quiet->editorIsPlayer);
}

TEST_F(CharacterLoading, OneMissAnimationIsEnough) {
    writeCharacter("plain", {{"idle"}, {"singLEFT"}});
    EXPECT_FALSE(spawn("plain")->hasMissAnimations);
    // This file has a miss for singUP alone, so the flag cannot depend on singLEFTmiss or on a
    // full set of four.
    writeCharacter("missy", {{"idle"}, {"singUPmiss"}});
    EXPECT_TRUE(spawn("missy")->hasMissAnimations);
}

TEST_F(CharacterLoading, AMissingFileBorrowsTheDefaultCharacterDrawnDark) {
    writeCharacter("bf", character_test::singer());
    // Taken as a path from the characters folder, "../characters/bf" would land on bf.json itself.
    // The black tint checked below shows that such a name counts as missing and is not followed.
    const char* names[] = {"nobody", "../characters/bf", "/characters/bf", "sub/../../bf"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        auto standIn = spawn(name);
        EXPECT_EQ(standIn->curCharacter, name);
        EXPECT_EQ(standIn->color, flixel::FlxColor::BLACK);
        EXPECT_DOUBLE_EQ(standIn->alpha, 0.6);
        EXPECT_TRUE(standIn->animOffsets->exists("singLEFTmiss"));
        EXPECT_EQ(nameOf(*standIn), "idle");
    }
    // A null name differs from an unknown one: the character becomes the default one under its own
    // name, so it is not darkened.
    auto unnamed = hx::make<Character>(0, 0, hx::String());
    EXPECT_EQ(unnamed->curCharacter, "bf");
    EXPECT_EQ(unnamed->color, flixel::FlxColor::WHITE);

    // The default is read when a character is built, so changing it here affects the next spawn;
    // TearDown restores it. gramps has no miss animations, which tells its file from that of bf.
    Character::DEFAULT_CHARACTER = "gramps";
    writeCharacter("gramps", {{"idle"}, {"singLEFT"}});
    auto other = spawn("nobody");
    EXPECT_TRUE(other->animOffsets->exists("singLEFT"));
    EXPECT_FALSE(other->animOffsets->exists("singLEFTmiss"));
}

TEST_F(CharacterLoading, TheCurrentModsFileComesFirstThenTheTopMods) {
    writeCharacter("dude", character_test::singer());
    // The icon marks which mod's file was read, and the "modded" animation marks that a mod's file
    // was read at all. Both files name the shared dude image, so no sheet is needed in the mods.
    auto modded = [&](const std::string& mod, const char* icon) {
        tree->write("mods/" + mod + "/characters/dude.json",
                    CharacterScene::fileText({{"idle"}, {"modded"}}, "characters/dude",
                                             std::string(R"("healthicon": ")") + icon + "\""));
    };
    modded("top", "top");
    modded("song", "song");
    // This mod is enabled but has no dude.json, so with it current the search has to go on to the
    // enabled mods, where "top" is listed first.
    tree->write("mods/plain/pack.json", "{}");
    tree->write("modsList.txt", "top|1\nsong|1\nplain|1");
    const struct {
        const char* current;
        const char* icon;
    } cases[] = {{"", "top"}, {"song", "song"}, {"plain", "top"}, {"top", "top"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current);
        backend::Mods::currentModDirectory = c.current;
        auto dude = spawn("dude");
        EXPECT_EQ(dude->healthIcon, c.icon);
        EXPECT_EQ(backend::Mods::currentModDirectory, c.current) << "the caller's mod stays current";
    }
    backend::Mods::currentModDirectory = "plain";
    // The last argument is what differs from spawn, which leaves it at its default. With "plain"
    // current, a normal spawn would find the file in "top", as the third case above shows.
    auto chosen = hx::make<Character>(0, 0, "dude", false, false);
    EXPECT_FALSE(chosen->animOffsets->exists("modded")) << "the built-in file: the editors' folder only";
}

TEST_F(CharacterLoading, AFileThatDoesNotReadIsReportedAndTheCharacterStillStands) {
    // The text stops after a key, so parsing fails although the file exists. This is a different
    // path from a missing file: no default character is borrowed.
    tree->write("assets/shared/characters/broken.json", "{\"image\": ");
    // The character is built inside the lambda because the message is printed during construction
    // and only output from the call is captured.
    const std::string out = assets_test::stdoutOf([&] {
        auto broken = spawn("broken");
        EXPECT_EQ(broken->curCharacter, "broken");
        EXPECT_TRUE(broken->isAnimationNull());
        EXPECT_FALSE(broken->hasMissAnimations);
    });
    EXPECT_NE(out.find("Error loading character file of \"broken\": "), std::string::npos) << out;
}

TEST_F(CharacterLoading, ReloadingAFileReplacesTheOffsetsAndMissFlag) {
    writeCharacter("dude", character_test::singer());
    auto dude = spawn("dude");
    ASSERT_TRUE(dude->hasMissAnimations);

    // Loading into a living character must clear what the old file left: singLEFT goes from the
    // offsets and the miss flag falls back to false.
    dude->loadCharacterFile(hx::Json::parse(CharacterScene::fileText({{"idle"}, {"cheer"}}, "characters/dude", "")));
    EXPECT_TRUE(dude->animOffsets->exists("cheer"));
    EXPECT_FALSE(dude->animOffsets->exists("singLEFT"));
    EXPECT_FALSE(dude->hasMissAnimations);

    // The second reload turns the flag on again, so it is worked out anew from each file and not
    // only ever cleared.
    dude->loadCharacterFile(
        hx::Json::parse(CharacterScene::fileText({{"idle"}, {"singDOWNmiss"}}, "characters/dude", "")));
    EXPECT_FALSE(dude->animOffsets->exists("cheer"));
    EXPECT_TRUE(dude->hasMissAnimations);
}

TEST_F(CharacterLoading, TheCueCharacterTakesOneDueCuePerFrame) {
    std::vector<Anim> anims = {{"idle"}};
    // Six frames per shot leave room to tell the replayed last three, 3 to 5, from the first
    // three.
    for (const char* shot : {"shoot1", "shoot2", "shoot3", "shoot4"})
        anims.push_back({shot, 6});
    writeCharacter(Character::CUE_CHARACTER, anims);
    // The folder is the song name in lower case with a dash for the space: "Cue Song" is looked up
    // as cue-song.
    tree->write("assets/shared/data/cue-song/speaker-cues.json",
                R"({"song": {"song": "Cue Song", "bpm": 100, "notes": [
                       {"sectionNotes": [[900, 0, 0], [100, 3, 0]]},
                       {"sectionNotes": [[50, 1, 0]]}]}})");
    auto chart = hx::make<hx::Anon>();
    chart->set("song", "Cue Song");
    // The song must be set before spawn, because the cue character loads its cues while it is
    // built.
    states::PlayState::SONG = chart;

    auto speaker = spawn(Character::CUE_CHARACTER);
    EXPECT_TRUE(speaker->skipDance);
    ASSERT_EQ(speaker->animationNotes->get_length(), 3);
    std::vector<int> times;
    for (const hx::Dynamic& cue : speaker->animationNotes->items)
        times.push_back(cue.as<hx::Array>()->get(0).asInt());
    // The cues of both sections are joined into one list and sorted by time; in the file they
    // stand as 900, 100, 50. Playback looks at the front of the list, so the order matters.
    EXPECT_EQ(times, (std::vector<int>{50, 100, 900}));
    EXPECT_EQ(nameOf(*speaker), "shoot1");

    // At 500 the cues at 50 and 100 are both due, yet each frame takes one, so it needs two frames
    // to use them up.
    backend::Conductor::songPosition = 500;
    run(1);
    EXPECT_EQ(speaker->animationNotes->get_length(), 2);
    const hx::String first = speaker->getAnimationName();
    // The cue's second number picks the pair of shots: 1 gives shoot1 or shoot2, and 3 gives
    // shoot3 or shoot4. Either of the pair may play, so the test accepts both.
    EXPECT_TRUE(first == "shoot1" || first == "shoot2") << first.view();
    run(1);
    EXPECT_EQ(speaker->animationNotes->get_length(), 1);
    const hx::String second = speaker->getAnimationName();
    EXPECT_TRUE(second == "shoot3" || second == "shoot4") << second.view();
    run(1);
    EXPECT_EQ(speaker->animationNotes->get_length(), 1); // the last cue is not due yet

    // A finished shot replays its last three frames.
    run(30);
    // 30 frames are 0.5 s, twice the 0.25 s that six frames take at 24 fps, so the shot has
    // finished and is repeating. Its last three frames are 3, 4 and 5, hence the lower bound.
    EXPECT_GE(speaker->getAnimationFrame(), 3);
}

TEST_F(CharacterLoading, AMissingCueChartLeavesTheCuesAsTheyWere) {
    writeCharacter("dude", character_test::singer());
    auto chart = hx::make<hx::Anon>();
    chart->set("song", "No Cues");
    states::PlayState::SONG = chart;
    auto dude = spawn("dude");
    // The cues are pushed out of time order on purpose: finding 200 still first after the call
    // shows that the list was neither cleared nor sorted.
    dude->animationNotes->push(hx::Dynamic(hx::Array::of(std::vector<int>{200, 0, 0})));
    dude->animationNotes->push(hx::Dynamic(hx::Array::of(std::vector<int>{100, 0, 0})));
    dude->loadMappedAnims();
    ASSERT_EQ(dude->animationNotes->get_length(), 2);
    EXPECT_EQ(dude->animationNotes->get(0).as<hx::Array>()->get(0).asInt(), 200);
}

} // namespace
