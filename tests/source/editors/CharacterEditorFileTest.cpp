// The character file as the editor saves it: key order, number forms, what survives a round
// trip, the template, and the save dialog's flow.
#include "CharacterEditorScene.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/addons/ui/FlxUINumericStepper.hpp"
#include "flixel/system/frontEnds/LogFrontEnd.hpp"
#include "hx/Anon.hpp"
#include "objects/Character.hpp"
#include "openfl/net/FileDialog.hpp"
#include "openfl/net/FileReference.hpp"
#include "tests/engine/files/TempFolder.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

using editors_test::CharacterEditorScene;
using states::editors::CharacterEditorState;

// Already in the editor's layout: saving it unchanged gives it back byte for byte, unknown
// keys (top level and in an entry) included.
constexpr const char* EDITOR_LAYOUT = "{\n"
                                      "\t\"animations\": [\n"
                                      "\t\t{\n"
                                      "\t\t\t\"anim\": \"idle\",\n"
                                      "\t\t\t\"name\": \"Dad idle\",\n"
                                      "\t\t\t\"fps\": 24,\n"
                                      "\t\t\t\"loop\": false,\n"
                                      "\t\t\t\"indices\": [],\n"
                                      "\t\t\t\"offsets\": [\n"
                                      "\t\t\t\t-20,\n"
                                      "\t\t\t\t0.055\n"
                                      "\t\t\t],\n"
                                      "\t\t\t\"note\": \"kept\"\n"
                                      "\t\t}\n"
                                      "\t],\n"
                                      "\t\"vocals_file\": \"\",\n"
                                      "\t\"no_antialiasing\": false,\n"
                                      "\t\"image\": \"characters/DAD\",\n"
                                      "\t\"position\": [\n"
                                      "\t\t0,\n"
                                      "\t\t-20\n"
                                      "\t],\n"
                                      "\t\"healthicon\": \"dad\",\n"
                                      "\t\"flip_x\": false,\n"
                                      "\t\"healthbar_colors\": [\n"
                                      "\t\t175,\n"
                                      "\t\t124,\n"
                                      "\t\t219\n"
                                      "\t],\n"
                                      "\t\"camera_position\": [\n"
                                      "\t\t0.055,\n"
                                      "\t\t0\n"
                                      "\t],\n"
                                      "\t\"sing_duration\": 6.1,\n"
                                      "\t\"scale\": 1,\n"
                                      "\t\"_editor_isPlayer\": false,\n"
                                      "\t\"modNote\": {\n"
                                      "\t\t\"by\": \"someone\"\n"
                                      "\t}\n"
                                      "}";

using FileTest = CharacterEditorScene;

// Opens and saves with no edit in between, so a difference can only come from reading or writing.
// Fractions such as 0.055 and 6.1 must keep their short form, and "note" and "modNote" must stay
// behind the known keys.
TEST_F(FileTest, AFileInTheEditorsLayoutSavesBackByteForByte) {
    writeCharacter("hero", EDITOR_LAYOUT);
    open("hero");
    EXPECT_EQ(save(), EDITOR_LAYOUT);
}

TEST_F(FileTest, EveryShippedCharacterSavesTheSameTwiceAndReadsBackTheSame) {
    // Walks the folder instead of a fixed list, so a character added there is covered without
    // touching the test. The path is relative, so the working directory must hold the assets.
    for (const auto& file : std::filesystem::directory_iterator("assets/shared/characters")) {
        const std::string name = file.path().stem().string();
        SCOPED_TRACE(name);
        auto& e = open(name);
        const std::string first = save();
        // Stops here on an empty save, which would make the comparisons below meaningless.
        ASSERT_FALSE(first.empty());
        // Position 3 is right after the brace, the line break and one tab.
        EXPECT_EQ(first.find("\"animations\""), 3u); // the fixed order starts with the list
        // Saving must not change the character: a second save gives the same bytes.
        EXPECT_EQ(save(), first);

        // What the game reads from the saved file is what the editor showed.
        writeCharacter("copy-of-" + name, first);
        // The side is passed on from the editor because it affects the mirroring, and flipX is
        // compared below.
        auto copy = hx::make<objects::Character>(0, 0, hx::String("copy-of-" + name), e.character->isPlayer);
        EXPECT_EQ(copy->imageFile, e.character->imageFile);
        EXPECT_EQ(copy->animationsArray->get_length(), e.character->animationsArray->get_length());
        // Compares the names that have offsets, not the offset values.
        EXPECT_EQ(copy->animOffsets->keys(), e.character->animOffsets->keys());
        EXPECT_EQ(copy->flipX, e.character->flipX);
    }
}

TEST_F(FileTest, NumbersPrintShortAndTheTemplateDropsUnknownKeys) {
    writeCharacter("hero", EDITOR_LAYOUT);
    auto& e = open("hero");
    e.reloadCharacterOptions();
    e.scaleStepper->button_plus->onUp();
    e.scaleStepper->button_plus->onUp();
    // Two clicks give 1.2000000000000002. Were the value exactly 1.2, the check on the saved text
    // would say nothing about how the number is shortened.
    ASSERT_NE(e.character->jsonScale, 1.2); // 1 + 0.1 + 0.1 is not quite 1.2
    const std::string stepped = save();
    EXPECT_NE(stepped.find("\t\"scale\": 1.2,\n"), std::string::npos);
    // Four tabs place these numbers inside an entry's offsets; changing the scale must leave them
    // as they were.
    EXPECT_NE(stepped.find("\t\t\t\t-20,\n\t\t\t\t0.055\n"), std::string::npos);

    use("Load Template");
    const std::string made = save();
    EXPECT_EQ(made.find("modNote"), std::string::npos);
    // Searching back from position 0 can match only at the start, so this pins the beginning of
    // the file through the end of the first entry.
    EXPECT_EQ(made.rfind("{\n\t\"animations\": [\n\t\t{\n\t\t\t\"anim\": \"idle\",\n\t\t\t\"name\": \"BF idle dance\",\n"
                         "\t\t\t\"fps\": 24,\n\t\t\t\"loop\": false,\n\t\t\t\"indices\": [],\n\t\t\t\"offsets\": [\n"
                         "\t\t\t\t0,\n\t\t\t\t0\n\t\t\t]\n\t\t},",
                         0),
              0u);
    EXPECT_NE(made.find("\t\"healthbar_colors\": [\n\t\t161,\n\t\t161,\n\t\t161\n\t],\n"), std::string::npos);
    EXPECT_NE(made.find("\t\"healthicon\": \"face\",\n"), std::string::npos);
    // With no comma after false and the closing brace next, this is the last key. An unknown key
    // carried over would stand between them.
    EXPECT_NE(made.find("\t\"_editor_isPlayer\": false\n}"), std::string::npos);
}

TEST_F(FileTest, OneDialogAtATimeAndItsOutcomeOutlivesTheEditor) {
    auto& e = open();
    const auto target = std::filesystem::current_path() / "late.json";
    // Answers the dialog with the target path in place of a user. It stays set to the end of the
    // test, since the dialog outlives the editor.
    files_test::ScopedEnv answer(openfl::FileDialog::answerVariable, target.c_str());
    e.saveCharacter();
    // Kept to compare addresses: the second save must neither replace the open dialog nor start
    // another, so one stays pending.
    const auto* dialog = e._file.get();
    ASSERT_NE(dialog, nullptr);
    e.saveCharacter();
    EXPECT_EQ(e._file.get(), dialog);
    EXPECT_EQ(openfl::FileReference::pendingCount(), 1);

    // Left before the dialog ends: the file is still written and the save reported.
    harness.reset();
    // A plain state takes the editor's place, so frames can go on running while the dialog
    // finishes.
    start(hx::make<flixel::FlxState>());
    // Each round sleeps a millisecond and runs one frame, until nothing is pending. The limit of
    // 5000 rounds, five seconds or somewhat more, turns a dialog that never ends into failed
    // checks instead of a hang.
    for (int i = 0; i < 5000 && openfl::FileReference::pendingCount() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        frames(1);
    }
    EXPECT_TRUE(std::filesystem::exists(target));
    // Looks through the whole log, as other lines may stand before or after the notice.
    bool noticed = false;
    for (const auto& line : flixel::FlxG::log->lines())
        noticed = noticed || line.text == "Successfully saved file.";
    EXPECT_TRUE(noticed);
}

} // namespace
