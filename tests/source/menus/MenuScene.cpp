/*
 * Builds a throwaway content tree and save folder for each menu test, resets the global state the
 * menus read, and drives the game loop frame by frame. SetUp must finish before start, since
 * states read the working folder, the save and the statics when they are created. From then on the
 * input helpers inject events into the harness and run frames so that the game sees them. TearDown
 * takes the game down first, then the save, and goes back to the old working folder last.
 */
#include "MenuScene.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Controls.hpp"
#include "backend/Difficulty.hpp"
#include "backend/Highscore.hpp"
#include "backend/Mods.hpp"
#include "backend/SaveVariables.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/addons/transition/FlxTransitionableState.hpp"
#include "flixel/input/mouse/FlxMouse.hpp"
#include "flixel/util/FlxSave.hpp"
#include "hx/Anon.hpp"
#include "hx/Map.hpp"
#include "states/FreeplayState.hpp"
#include "states/MainMenuState.hpp"
#include "states/PlayState.hpp"
#include "states/StoryMenuState.hpp"
#include "states/TitleState.hpp"
#include "tests/engine/input/InputEvents.hpp"

#include <fstream>

namespace menus_test {

namespace fs = std::filesystem;
using flixel::FlxG;

void MenuScene::SetUp() {
    // Set before the save is bound below, so that the slot lands in the test's data folder. The
    // member is declared after data_ and so is destroyed first, while that folder still exists.
    dataHome_ = std::make_unique<files_test::ScopedEnv>("XDG_DATA_HOME", data_.path().c_str());
    const fs::path work = work_.path();
    fs::create_directories(work / "mods");
    // Linked entry by entry, so a test can take the shipped weeks away.
    const fs::path shipped = fs::path(KAVRO_SOURCE_DIR) / "assets";
    // A real folder and not a link: dropShippedWeeks removes an entry from it, which through a
    // linked folder would remove the shipped one.
    fs::create_directories(work / "assets" / "shared");
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped))
        if (entry.path().filename() != "shared")
            fs::create_directory_symlink(entry.path(), work / "assets" / entry.path().filename());
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped / "shared"))
        fs::create_symlink(entry.path(), work / "assets" / "shared" / entry.path().filename());
    // The game opens its content by relative path, so the tree has to be complete before this
    // switch. home_ took the old folder when the fixture was constructed.
    fs::current_path(work);
    backend::ClientPrefs::data = hx::make<backend::SaveVariables>();
    // Made once and kept for later tests, unlike the settings above, which are new for each test.
    if (!backend::Controls::instance) backend::Controls::instance = hx::make<backend::Controls>();
    backend::Mods::currentModDirectory = "";
    backend::Mods::globalMods.clear();
    FlxG::save->bind("vandro", "QUIB26/QUIB26");
    // These statics outlive a test within one process; without the resets a score, a finished week
    // or a menu position would carry over into the next one.
    backend::Highscore::songScoreDatas = hx::make<hx::StringMap>();
    backend::Highscore::weekScores = hx::make<hx::StringMap>();
    backend::Difficulty::resetList();
    states::StoryMenuState::weekCompleted = hx::make<hx::StringMap>();
    states::StoryMenuState::curWeek = 0;
    states::StoryMenuState::lastDifficultyName = "";
    states::FreeplayState::current = 0;
    states::MainMenuState::curSelected = 0;
    states::TitleState::initialized = false;
    states::TitleState::closedState = false;
    states::PlayState::SONG = nullptr;
    states::PlayState::isStoryMode = false;
    states::PlayState::gorblefakeStart = false;
}

void MenuScene::TearDown() {
    testing_engine::SceneHarness::dropMusic();
    // The game goes before the save and the working folder, so no state is left running when those
    // are taken away.
    harness.reset();
    flixel::FlxTransitionableState::skipNextTransIn = false;
    flixel::FlxTransitionableState::skipNextTransOut = false;
    FlxG::save->erase();
    FlxG::save->destroy();
    FlxG::mouse->set_visible(true);
    backend::Mods::currentModDirectory = "";
    backend::Difficulty::resetList();
    states::PlayState::SONG = nullptr;
    states::PlayState::isStoryMode = false;
    // Leaves the working folder before work_ is destroyed along with the fixture, which happens
    // after TearDown.
    fs::current_path(home_);
}

// Runs one frame so that current() can find the state on return. The new harness is constructed
// before the assignment destroys an old one, so a test that starts a second game resets harness
// first.
void MenuScene::start(hx::Ref<flixel::FlxState> state) {
    harness = std::make_unique<testing_engine::SceneHarness>(std::move(state));
    harness->run(1);
}

// The limit of 600 frames turns a sub-state that never closes into a failed assertion instead of
// an endless loop.
void MenuScene::settle() {
    for (int i = 0; i < 600 && FlxG::game->get_state()->get_subState(); ++i)
        harness->run(1);
    ASSERT_EQ(FlxG::game->get_state()->get_subState(), nullptr);
}

void MenuScene::frames(int count, double elapsed) {
    harness->run(count, elapsed);
}

void MenuScene::seconds(double time) {
    // Tenths: long waits stay quick, and every timing asked of a menu is a whole tenth.
    frames(static_cast<int>(time * 10 + 0.5), 0.1);
}

// Takes two frames. The release gets a frame of its own, so the next press of the same key counts
// as a new one.
void MenuScene::press(SDL_Scancode key) {
    harness->inject(input_test::keyDown(key));
    harness->run(1);
    harness->inject(input_test::keyUp(key));
    harness->run(1);
}

void MenuScene::moveMouse(int x, int y) {
    lime::Event move;
    move.type = lime::EventType::MouseMove;
    move.x = x;
    move.y = y;
    harness->inject(move);
    harness->run(1);
}

// Takes three frames: move, press, release. The pointer arrives a frame earlier, so whatever
// reacts to hovering is up to date when the button goes down.
void MenuScene::click(int x, int y) {
    moveMouse(x, y);
    lime::Event down;
    down.type = lime::EventType::MouseDown;
    down.x = x;
    down.y = y;
    down.button = 1;
    harness->inject(down);
    harness->run(1);
    lime::Event up = down;
    up.type = lime::EventType::MouseUp;
    harness->inject(up);
    harness->run(1);
}

// Removes the link and leaves the shipped folder alone. Call it before start, because the menu
// loads its weeks on creation.
void MenuScene::dropShippedWeeks() const {
    fs::remove(fs::path(work_.path()) / "assets" / "shared" / "weeks");
}

// The stream is a temporary that closes at the end of its statement, so the content is on disk on
// return. Keep to paths under mods: entries under assets are links into the shipped tree.
void MenuScene::write(const std::string& relative, const std::string& content) const {
    const fs::path path = fs::path(work_.path()) / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << content;
}

void MenuScene::storeScore(const std::string& song, int score, int fc) {
    backend::Highscore::saveSongData(hx::String(song), 1, score, 1, fc);
}

} // namespace menus_test
