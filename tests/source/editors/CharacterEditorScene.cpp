#include "CharacterEditorScene.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/addons/ui/FlxUI.hpp"
#include "flixel/addons/ui/FlxUIInputText.hpp"
#include "flixel/addons/ui/FlxUINumericStepper.hpp"
#include "openfl/net/FileDialog.hpp"
#include "openfl/net/FileReference.hpp"
#include "tests/engine/files/TempFolder.hpp"
#include "tests/engine/input/InputEvents.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace editors_test {

namespace fs = std::filesystem;
using states::editors::CharacterEditorState;

std::string characterJson(const std::string& image, const std::string& animations, const std::string& fields) {
    return R"({"image": ")" + image + R"(", "position": [0, 0], "camera_position": [0, 0], "healthicon": "face", )" +
           R"("scale": 1, "sing_duration": 4, "flip_x": false, )" + (fields.empty() ? "" : fields + ", ") +
           R"("animations": [)" + animations + "]}";
}

CharacterEditorState& CharacterEditorScene::open(const std::string& name, bool toPlayState) {
    start(hx::make<CharacterEditorState>(hx::String(name), toPlayState));
    settle();
    return editor();
}

CharacterEditorState& CharacterEditorScene::editor() const {
    auto* state = current<CharacterEditorState>();
    EXPECT_NE(state, nullptr);
    return *state;
}

void CharacterEditorScene::writeCharacter(const std::string& name, const std::string& json) const {
    write("mods/characters/" + name + ".json", json);
}

void CharacterEditorScene::writeAtlasCharacter(const std::string& name, const std::string& json) const {
    for (const char* file : {"Animation.json", "spritemap.json", "spritemap.png"}) {
        std::ifstream in(fs::path(KAVRO_SOURCE_DIR) / "tests/fixtures/flxanimate" / file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        write("mods/images/characters/" + name + "/" + file, bytes.str());
    }
    writeCharacter(name, json);
}

void CharacterEditorScene::hold(SDL_Scancode key) {
    harness->inject(input_test::keyDown(key));
}

void CharacterEditorScene::release(SDL_Scancode key) {
    harness->inject(input_test::keyUp(key));
}

void CharacterEditorScene::type(flixel::FlxUIInputText& field, const std::string& text) {
    field.set_text(hx::String(text));
    flixel::FlxUI::event("change_input_text", hx::Dynamic(&field), field.get_text(), nullptr);
}

void CharacterEditorScene::step(flixel::FlxUINumericStepper& stepper, double value) {
    stepper.set_value(value);
    flixel::FlxUI::event("change_numeric_stepper", hx::Dynamic(&stepper), hx::Dynamic(stepper.get_value()), nullptr);
}

std::string CharacterEditorScene::save() {
    const fs::path target = fs::current_path() / "saved" / "character.json";
    fs::create_directories(target.parent_path());
    fs::remove(target);
    files_test::ScopedEnv answer(openfl::FileDialog::answerVariable, target.c_str());
    editor().saveCharacter();
    // The dialog runs on a worker; its outcome arrives with the frames.
    for (int i = 0; i < 5000 && openfl::FileReference::pendingCount() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        frames(1);
    }
    EXPECT_EQ(openfl::FileReference::pendingCount(), 0);
    std::ifstream in(target, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace editors_test
