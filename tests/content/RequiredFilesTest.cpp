// Every plain file a built-in screen or song needs exists and is not empty.
#include <gtest/gtest.h>

#include "ContentFiles.hpp"

namespace {

// Paths are relative to the repository root and must match the letter case on disk, as in
// CURSORx2.png, or they fail on a case-sensitive file system. One new entry is enough to get a
// file checked for presence and content, and an .ogg entry is also picked up by the audio test
// below. Pictures, fonts and JSON files get no format check from this list.
const char* const REQUIRED[] = {
    // fonts
    "assets/fonts/vcr.ttf",
    "assets/fonts/flashing.ttf",
    "assets/fonts/Shag-Lounge.otf",
    // pictures at the image root
    "assets/shared/images/mouse.png",
    "assets/shared/images/healthBar.png",
    "assets/shared/images/timeBar.png",
    "assets/shared/images/sick.png",
    "assets/shared/images/good.png",
    "assets/shared/images/bad.png",
    "assets/shared/images/shit.png",
    "assets/shared/images/combo.png",
    "assets/shared/images/menuBG.png",
    "assets/shared/images/menuDesat.png",
    "assets/shared/images/titlebg.png",
    "assets/shared/images/bg.png",
    "assets/shared/images/controllertype.png",
    "assets/shared/images/flashLogo.png",
    "assets/shared/images/flashArt.png",
    "assets/shared/images/credits.png",
    "assets/shared/images/Menu_Tracks.png",
    "assets/shared/images/stageback.png",
    "assets/shared/images/stagefront.png",
    "assets/shared/images/eventArrow.png",
    "assets/shared/images/torvel.png",
    "assets/shared/images/gfDanceTitle.json",
    // icons, editors, menus
    "assets/shared/images/icons/icon-face.png",
    "assets/shared/images/icons/icon-bf.png",
    "assets/shared/images/icons/icon-gf.png",
    "assets/shared/images/icons/icon-dad.png",
    "assets/shared/images/editors/silhouetteDad.png",
    "assets/shared/images/editors/silhouetteBF.png",
    "assets/shared/images/storymenu/week1.png",
    "assets/shared/images/menubackgrounds/menu_stage.png",
    "assets/shared/images/menudifficulties/easy.png",
    "assets/shared/images/menudifficulties/normal.png",
    "assets/shared/images/menudifficulties/hard.png",
    "assets/shared/images/menucharacters/bf.json",
    "assets/shared/images/menucharacters/dad.json",
    "assets/shared/images/menucharacters/gf.json",
    "assets/shared/images/dialogue/bf.json",
    "assets/shared/images/noteSplashes/noteSplashes.txt",
    "assets/shared/images/iloveamongus/rendersnlogos/line.png",
    // free play
    "assets/shared/images/freeplay/background.png",
    "assets/shared/images/freeplay/thumbnails/unknown.png",
    "assets/shared/images/freeplay/frame.png",
    "assets/shared/images/freeplay/arrow.png",
    "assets/shared/images/freeplay/vignette.png",
    "assets/shared/images/freeplay/CURSORx2.png",
    // sounds
    "assets/shared/sounds/scrollMenu.ogg",
    "assets/shared/sounds/confirmMenu.ogg",
    "assets/shared/sounds/cancelMenu.ogg",
    "assets/shared/sounds/hitsound.ogg",
    "assets/shared/sounds/missnote1.ogg",
    "assets/shared/sounds/missnote2.ogg",
    "assets/shared/sounds/missnote3.ogg",
    "assets/shared/sounds/intro3.ogg",
    "assets/shared/sounds/intro2.ogg",
    "assets/shared/sounds/intro1.ogg",
    "assets/shared/sounds/introGo.ogg",
    "assets/shared/sounds/intro3-pixel.ogg",
    "assets/shared/sounds/intro2-pixel.ogg",
    "assets/shared/sounds/intro1-pixel.ogg",
    "assets/shared/sounds/introGo-pixel.ogg",
    "assets/shared/sounds/vdr_loss_sfx.ogg",
    "assets/shared/sounds/dialogue.ogg",
    "assets/shared/sounds/dialogueClose.ogg",
    "assets/shared/sounds/pop.ogg",
    "assets/shared/sounds/Metronome_Tick.ogg",
    "assets/shared/sounds/GF_1.ogg",
    "assets/shared/sounds/GF_2.ogg",
    "assets/shared/sounds/GF_3.ogg",
    "assets/shared/sounds/GF_4.ogg",
    // music
    "assets/shared/music/freakyMenu.ogg",
    "assets/shared/music/tea-time.ogg",
    "assets/shared/music/gameOver.ogg",
    "assets/shared/music/gameOverEnd.ogg",
    "assets/shared/music/offsetSong.ogg",
    "assets/shared/music/Creditstheme.ogg",
    "assets/shared/music/pridejingle.ogg",
    // data
    "assets/shared/stages/stage.json",
    "assets/shared/weeks/weekList.txt",
    "assets/shared/characters/bf.json",
    "assets/shared/characters/gf.json",
    "assets/shared/characters/dad.json",
    "assets/shared/characters/bf-dead.json",
    "assets/shared/characters/bfhatitft.json",
};

// The parameter is a pointer to a string literal, which lives as long as the program, so no copy
// is needed.
class RequiredFile : public testing::TestWithParam<const char*> {};

TEST_P(RequiredFile, ExistsAndIsNotEmpty) {
    // Reading the whole file lets the test tell two failures apart: no value means it could not be
    // opened, an empty string means it has no content. The first must stop the test, because the
    // next check dereferences the result.
    auto text = content::readText(GetParam());
    ASSERT_TRUE(text.has_value()) << "missing";
    EXPECT_FALSE(text->empty());
}

// Without a name function GoogleTest numbers the cases from 0 in list order, so inserting an entry
// shifts the numbers of those after it.
INSTANTIATE_TEST_SUITE_P(Manifest, RequiredFile, testing::ValuesIn(REQUIRED));

// Goes through the same list in a single test, so an ASSERT failure on one sound ends the loop
// before the later ones are reached.
TEST(AudioFiles, AreOggVorbisWithALength) {
    for (const char* path : REQUIRED) {
        std::string p = path;
        // The length test must come first: for a path of 3 characters, size() - 4 would wrap to a
        // huge value and substr would throw. The ending is compared in lower case only.
        if (p.size() < 4 || p.substr(p.size() - 4) != ".ogg") continue;
        auto seconds = content::oggSeconds(p);
        // No value means the file lacks the Ogg signature or the Vorbis header, or gives a sample
        // rate of 0; a renamed file in another format ends up here.
        ASSERT_TRUE(seconds.has_value()) << p;
        // At 44100 Hz, 0.01 seconds is 441 samples, so a file with a header but no sound, at
        // length 0, fails.
        EXPECT_GT(*seconds, 0.01) << p;
    }
}

TEST(Folders, ThereIsNoLevelFolderAndModsExists) {
    // Level lookups end in shared; a week folder would never be read.
    EXPECT_FALSE(content::exists("assets/week1/images/stageback.png"));
    // Git does not store empty folders, so this placeholder file is what keeps mods present in a
    // fresh checkout.
    EXPECT_TRUE(content::exists("mods/.gitkeep"));
}

} // namespace
