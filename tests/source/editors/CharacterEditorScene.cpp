/*
 * Runs the character editor inside a real game for the tests and gives them ways to act on it. A
 * test writes its character files first and then calls open, which replaces the running game and
 * waits for the editor to settle. Widgets are looked up afresh at each call by walking both
 * panels, so no pointers to them are kept here. Clicks, ticks, typing and stepper changes call the
 * handlers at once, while injected keys need frames to run before they have an effect. Saving
 * combines both: it starts the dialog directly and then runs frames until the outcome has arrived.
 */
#include "CharacterEditorScene.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/addons/ui/FlxUI.hpp"
#include "flixel/addons/ui/FlxUIInputText.hpp"
#include "flixel/addons/ui/FlxUINumericStepper.hpp"
#include "flixel/addons/ui/FlxUITabMenu.hpp"
#include "flixel/group/FlxSpriteGroup.hpp"
#include "openfl/net/FileDialog.hpp"
#include "openfl/net/FileReference.hpp"
#include "tests/engine/files/TempFolder.hpp"
#include "tests/engine/input/InputEvents.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace editors_test {

namespace fs = std::filesystem;
using states::editors::CharacterEditorState;

// The animations text goes between the brackets as it is, so it must be comma-separated objects or
// empty. Extra fields follow the defaults and may repeat a key: with "scale": 2 given, the file
// holds scale twice and the editor takes the later value.
std::string characterJson(const std::string& image, const std::string& animations, const std::string& fields) {
    return R"({"image": ")" + image + R"(", "position": [0, 0], "camera_position": [0, 0], "healthicon": "face", )" +
           R"("scale": 1, "sing_duration": 4, "flip_x": false, )" + (fields.empty() ? "" : fields + ", ") +
           R"("animations": [)" + animations + "]}";
}

CharacterEditorState& CharacterEditorScene::open(const std::string& name, bool toPlayState) {
    // References from an earlier open or editor call are dangling after this line.
    harness.reset(); // one game at a time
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
    // The files go to the folder "characters/<name>" under the mod's images, so the JSON has to
    // name that path as its image. They are copied in binary mode because one of them is a PNG.
    for (const char* file : {"Animation.json", "spritemap.json", "spritemap.png"}) {
        std::ifstream in(fs::path(KAVRO_SOURCE_DIR) / "tests/fixtures/flxanimate" / file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        write("mods/images/characters/" + name + "/" + file, bytes.str());
    }
    writeCharacter(name, json);
}

namespace {

// Depth first through the sprite groups under `root`.
template <class W, class Match> W* find(flixel::FlxSprite* root, const Match& match) {
    // The root itself is tried before its children. A null or non-sprite member becomes a null
    // root through dynamic_cast, fails both casts and ends as "not found".
    if (auto* widget = dynamic_cast<W*>(root); widget && match(*widget)) return widget;
    if (auto* group = dynamic_cast<flixel::FlxSpriteGroup*>(root))
        for (flixel::FlxBasic* member : group->members())
            if (W* found = find<W>(dynamic_cast<flixel::FlxSprite*>(member), match)) return found;
    return nullptr;
}

// UI_box is searched first, so a label present in both panels means the one there. A miss throws,
// since a reference has to be returned, and that fails the test.
template <class W, class Match> W& findInPanels(const CharacterEditorState& e, const Match& match) {
    W* found = find<W>(e.UI_box.get(), match);
    if (!found) found = find<W>(e.UI_characterbox.get(), match);
    if (!found) throw std::runtime_error("no such widget");
    return *found;
}

} // namespace

flixel::FlxButton& CharacterEditorScene::button(const std::string& label) const {
    return findInPanels<flixel::FlxButton>(editor(), [&](flixel::FlxButton& b) { return b.get_text().view() == label; });
}

flixel::FlxUICheckBox& CharacterEditorScene::checkBox(const std::string& label) const {
    return findInPanels<flixel::FlxUICheckBox>(editor(),
                                               [&](flixel::FlxUICheckBox& b) { return b.get_text().view() == label; });
}

flixel::FlxUISlider& CharacterEditorScene::opacitySlider() const {
    return findInPanels<flixel::FlxUISlider>(editor(), [](flixel::FlxUISlider& s) { return s.varString == "ghostAlpha"; });
}

void CharacterEditorScene::use(const std::string& buttonLabel) {
    // Calls the release handler directly, so neither a pointer position nor a frame is needed.
    button(buttonLabel).onUp();
}

void CharacterEditorScene::tick(flixel::FlxUICheckBox& box) {
    // The box is flipped before its callback runs, so a callback that reads the box sees the new
    // state.
    box.set_checked(!box.get_checked());
    if (box.callback) box.callback();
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
    // The event carries the value read back from the stepper, so a handler gets what the stepper
    // really holds even if that differs from the value asked for.
    flixel::FlxUI::event("change_numeric_stepper", hx::Dynamic(&stepper), hx::Dynamic(stepper.get_value()), nullptr);
}

std::string CharacterEditorScene::save() {
    const fs::path target = fs::current_path() / "saved" / "character.json";
    fs::create_directories(target.parent_path());
    // Removes the result of an earlier save, which could otherwise be read back as if this one had
    // written it.
    fs::remove(target);
    // Stays in scope until the function returns, so the answer is still in the environment while
    // the worker runs.
    files_test::ScopedEnv answer(openfl::FileDialog::answerVariable, target.c_str());
    editor().saveCharacter();
    // The dialog runs on a worker; its outcome arrives with the frames.
    for (int i = 0; i < 5000 && openfl::FileReference::pendingCount() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        frames(1);
    }
    EXPECT_EQ(openfl::FileReference::pendingCount(), 0);
    // If nothing was written, the stream doesn't open and the result is an empty string.
    std::ifstream in(target, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace editors_test
