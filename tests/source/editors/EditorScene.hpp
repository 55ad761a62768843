#pragma once
// An editor state run by the real game loop over the overlay scene's content tree (letters,
// font, speech bubble, menu sounds and tracks): keys pressed frame by frame, text typed into
// fields, and the file dialogs answered through KAVRO_DIALOG_ANSWER.
#include "tests/source/substates/OverlayScene.hpp"

#include "backend/ClientPrefs.hpp"
#include "flixel/FlxState.hpp"
#include "flixel/addons/ui/FlxInputText.hpp"
#include "flixel/addons/ui/UIInput.hpp"
#include "openfl/net/FileDialog.hpp"
#include "openfl/net/FileReference.hpp"
#include "tests/engine/input/InputEvents.hpp"
#include "tests/source/objects/PngFixture.hpp"

#include <cstdlib>
#include <initializer_list>
#include <string>

namespace editor_test {

class EditorScene : public overlay_test::OverlayScene {
protected:
    void SetUp() override {
        OverlayScene::SetUp();
        // The volume keys as a flag: on while the sound has a list to use.
        getVolumeKeys_ = backend::ClientPrefs::getSetupVolumeKeys;
        setVolumeKeys_ = backend::ClientPrefs::setSoundVolumeKeys;
        backend::ClientPrefs::getSetupVolumeKeys = [] {
            return backend::ClientPrefs::VolumeKeys{hx::make<hx::Array>(), hx::make<hx::Array>(),
                                                    hx::Array::of(std::vector<int>{187})};
        };
        backend::ClientPrefs::setSoundVolumeKeys = [this](const backend::ClientPrefs::VolumeKeys& keys) {
            volumeKeysOn = keys.up && keys.up->get_length() > 0;
        };
    }
    void TearDown() override {
        unsetenv(openfl::FileDialog::answerVariable);
        backend::ClientPrefs::getSetupVolumeKeys = getVolumeKeys_;
        backend::ClientPrefs::setSoundVolumeKeys = setVolumeKeys_;
        OverlayScene::TearDown();
    }

    // Built, created, and run until its fade-in is over.
    template <class S> S& startEditor(hx::Ref<S> editor) {
        harness = std::make_unique<testing_engine::SceneHarness>(editor);
        harness->run(1);
        for (int i = 0; i < 600 && editor->get_subState(); ++i)
            harness->run(1);
        return *editor;
    }
    // All of `keys` go down in one frame and come up in the next.
    void pressTogether(std::initializer_list<SDL_Scancode> keys) {
        for (SDL_Scancode key : keys)
            harness->inject(input_test::keyDown(key));
        harness->run(1);
        for (SDL_Scancode key : keys)
            harness->inject(input_test::keyUp(key));
        harness->run(1);
    }
    void type(flixel::FlxInputText& field, const std::string& text) {
        flixel::UIInput::get().focus(&field);
        field.set_caretIndex(field.get_text().length());
        lime::Event e;
        e.type = lime::EventType::TextInput;
        e.text = text;
        harness->inject(e);
        harness->run(1);
    }
    // A left click at a point of the game area, pressed in one frame and released in the next.
    void click(double x, double y) {
        lime::Event e;
        e.x = static_cast<int>(x);
        e.y = static_cast<int>(y);
        e.type = lime::EventType::MouseMove;
        harness->inject(e);
        e.button = 1;
        e.type = lime::EventType::MouseDown;
        harness->inject(e);
        harness->run(1);
        e.type = lime::EventType::MouseUp;
        harness->inject(e);
        harness->run(1);
    }
    void answerDialogs(const std::string& answer) { setenv(openfl::FileDialog::answerVariable, answer.c_str(), 1); }
    // Frames until every dialog has reported (the dialog runs on a worker of its own).
    void untilDialogsDone() {
        for (int i = 0; i < 2000 && openfl::FileReference::pendingCount() > 0; ++i)
            harness->run(1);
        harness->run(1);
    }
    // ESC, then frames until the editors menu has taken over; whether it did.
    bool leave() {
        flixel::FlxState* editor = harness->state();
        press(SDL_SCANCODE_ESCAPE);
        for (int i = 0; i < 600 && harness->state() == editor; ++i)
            harness->run(1);
        return harness->state() != editor;
    }

    bool volumeKeysOn = true;

    std::string path(const std::string& relative) const { return (tree->root() / relative).string(); }

    // The shipped default portrait, and images/dialogue/<name> with its file: a `width` × 100
    // sheet with the talking and idle frames of three expressions, talk, happy and sad.
    void copyDefaultPortrait() const {
        for (const char* file : {"bf.json", "bf_portrait.png", "bf_portrait.xml"})
            tree->copy(std::string("assets/shared/images/dialogue/") + file,
                       std::string("assets/shared/images/dialogue/") + file);
    }
    void writePortrait(const std::string& name, const std::string& side, const std::string& scale = "1",
                       int width = 400) const {
        const std::string base = "assets/shared/images/dialogue/" + name;
        objects_test::writePng(tree->root() / (base + ".png"), width, 100);
        std::string xml = R"(<?xml version="1.0"?><TextureAtlas imagePath="x.png">)";
        std::string anims;
        for (const char* anim : {"talk", "happy", "sad"}) {
            for (const std::string& prefix : {std::string(anim) + " loop", std::string(anim) + " idle"})
                for (int i = 0; i < 2; ++i)
                    xml += R"(<SubTexture name=")" + prefix + "000" + std::to_string(i) + R"(" x="0" y="0" width=")" +
                           std::to_string(width) + R"(" height="100"/>)";
            anims += std::string(anims.empty() ? "" : ", ") + R"({"anim": ")" + anim + R"(", "loop_name": ")" + anim +
                     R"( loop", "loop_offsets": [0, 0], "idle_name": ")" + anim + R"( idle", "idle_offsets": [0, 0]})";
        }
        tree->write(base + ".xml", xml + "</TextureAtlas>");
        tree->write(base + ".json", R"({"image": ")" + name + R"(", "dialogue_pos": ")" + side + R"(", "scale": )" +
                                        scale + R"(, "position": [0, 0], "animations": [)" + anims + "]}");
    }

private:
    std::function<backend::ClientPrefs::VolumeKeys()> getVolumeKeys_;
    std::function<void(const backend::ClientPrefs::VolumeKeys&)> setVolumeKeys_;
};

} // namespace editor_test
