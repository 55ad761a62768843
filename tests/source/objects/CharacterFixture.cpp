/*
 * Builds a small content tree and a running scene in which characters can be created from
 * generated files. SetUp saves the shared settings and statics before replacing them, and TearDown
 * restores or clears them, so changes do not carry into the next test. writeCharacter writes a
 * matching JSON, picture and XML; spawn builds a character from them and adds it to the scene,
 * which run then steps. Files and settings must be in place before spawn, because the character
 * reads them while it is built.
 */
#include "CharacterFixture.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Conductor.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxState.hpp"
#include "states/PlayState.hpp"

#include <iomanip>
#include <sstream>

namespace character_test {

namespace {

// A Sparrow description giving every animation's prefix its frames.
std::string sheetXml(const std::vector<Anim>& anims) {
    // For {"idle", 4} the entries run from "idle frame0000" to "idle frame0003". The width applies
    // to the next number only, so it is set again for each frame.
    std::ostringstream xml;
    xml << R"(<?xml version="1.0" encoding="utf-8"?><TextureAtlas imagePath="sheet.png">)";
    for (const Anim& a : anims)
        for (int i = 0; i < a.frames; ++i)
            xml << R"(<SubTexture name=")" << a.anim << " frame" << std::setw(4) << std::setfill('0') << i
                << R"(" x="0" y="0" width="2" height="2"/>)";
    xml << "</TextureAtlas>";
    return xml.str();
}

} // namespace

// Only singUP has a non-zero offset, which lets a test tell that offsets were read from the file.
std::vector<Anim> singer() {
    return {{"idle", 4},      {"singLEFT"},     {"singDOWN"},   {"singUP", 2, "[7, 8]"}, {"singRIGHT"},
            {"singLEFTmiss"}, {"singDOWNmiss"}, {"singUPmiss"}, {"singRIGHTmiss"}};
}

std::vector<Anim> dancer() {
    return {{"danceLeft"}, {"danceRight"}, {"singLEFT"}, {"singDOWN"}, {"singUP"}, {"singRIGHT"}};
}

std::string nameOf(const objects::Character& character) {
    return std::string(character.getAnimationName().view());
}

void CharacterScene::SetUp() {
    tree = std::make_unique<assets_test::AssetTree>();
    // Only the handle is saved: the new object below takes the tests' changes and the old one
    // stays untouched.
    settings_ = backend::ClientPrefs::data;
    backend::ClientPrefs::data = hx::make<backend::SaveVariables>();
    defaultCharacter_ = objects::Character::DEFAULT_CHARACTER;
    bpm_ = backend::Conductor::bpm;
    backend::Conductor::set_bpm(100);
    backend::Conductor::songPosition = 0;
}

void CharacterScene::TearDown() {
    // The scene goes first, before the state handle and the files its characters were loaded from.
    scene_.reset();
    state_ = nullptr;
    tree.reset();
    backend::ClientPrefs::data = settings_;
    objects::Character::DEFAULT_CHARACTER = defaultCharacter_;
    backend::Conductor::set_bpm(bpm_);
    backend::Conductor::songPosition = 0;
    states::PlayState::instance = nullptr;
    states::PlayState::SONG = nullptr;
}

std::string CharacterScene::fileText(const std::vector<Anim>& anims, const std::string& image,
                                     const std::string& fields) {
    std::ostringstream json;
    json << R"({"image": ")" << image << R"(", "animations": [)";
    for (size_t i = 0; i < anims.size(); ++i) {
        const Anim& a = anims[i];
        // The offsets text is pasted in as raw JSON, so a test can pass a list of the wrong
        // length, such as [5].
        json << (i ? ", " : "") << R"({"anim": ")" << a.anim << R"(", "name": ")" << a.anim
             << R"( frame", "fps": 24, "loop": )" << (a.loop ? "true" : "false") << R"(, "indices": [], "offsets": )"
             << a.offsets << "}";
    }
    json << "]";
    // Empty fields add no comma, since a trailing one would make the JSON invalid.
    if (!fields.empty()) json << ", " << fields;
    json << "}";
    return json.str();
}

void CharacterScene::writeCharacter(const std::string& name, const std::vector<Anim>& anims,
                                    const std::string& fields) const {
    const std::string image = "characters/" + name;
    tree->write("assets/shared/characters/" + name + ".json", fileText(anims, image, fields));
    tree->copy("tests/fixtures/engine/quad.png", "assets/shared/images/" + image + ".png");
    tree->write("assets/shared/images/" + image + ".xml", sheetXml(anims));
}

hx::Ref<objects::Character> CharacterScene::spawn(const std::string& name, bool isPlayer) {
    // The scene is made on the first call and shared by later ones, so characters spawned earlier
    // in a test stay in the state.
    if (!scene_) {
        state_ = hx::make<flixel::FlxState>();
        scene_ = std::make_unique<testing_engine::SceneHarness>(state_);
        scene_->run(1);
    }
    auto character = hx::make<objects::Character>(0, 0, hx::String(name), isPlayer);
    state_->add(character);
    return character;
}

void CharacterScene::run(int frames, double elapsed) {
    scene_->run(frames, elapsed);
}

} // namespace character_test
