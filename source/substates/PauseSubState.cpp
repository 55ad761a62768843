/*
 * Runs the pause menu over a song: create() assembles the entries, starts the pause track and
 * fades the song details in, update() handles the keys, and accept() carries out the chosen entry
 * by its text. menuItems refers to either the main list or the difficulty list, and regenMenu()
 * must follow a swap so that the labels match it. The running song is reached through
 * PlayStateLink and the static fields of PlayState. curTime is the target of the Skip Time entry
 * and takes effect only when that entry is accepted.
 */
#include "substates/PauseSubState.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Conductor.hpp"
#include "backend/Controls.hpp"
#include "backend/Difficulty.hpp"
#include "backend/Highscore.hpp"
#include "backend/MusicBeatState.hpp"
#include "backend/Paths.hpp"
#include "backend/Song.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/addons/transition/FlxTransitionableState.hpp"
#include "flixel/math/FlxRandom.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/CameraFrontEnd.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/text/FlxText.hpp"
#include "flixel/tweens/FlxTween.hpp"
#include "flixel/util/FlxStringUtil.hpp"
#include "hx/Anon.hpp"
#include "hx/Bind.hpp"
#include "hx/Exception.hpp"
#include "hx/Reflect.hpp"
#include "hx/StringTools.hpp"
#include "hx/Sys.hpp"
#include "hx/Type.hpp"
#include "kavrolua/PlayStateLink.hpp"
#include "states/PlayState.hpp"
#include "substates/SongExit.hpp"

#include <algorithm>
#include <cmath>

namespace substates {

using backend::Paths;
using flixel::FlxG;
using kavrolua::PlayStateLink;
using states::PlayState;

// Static, so a track set here stays in force for later pause menus; while it is null or empty, the
// player's setting decides.
hx::String PauseSubState::songName;

namespace {

// A single black pixel stretched over the screen. The hitbox is updated after scaling so that the
// sprite covers the screen from its top left corner, and the zero scroll factor keeps it there
// when the camera moves.
hx::Ref<flixel::FlxSprite> blackScreen() {
    auto sprite = hx::make<flixel::FlxSprite>();
    sprite->makeGraphic(1, 1, flixel::FlxColor::BLACK);
    sprite->scale->set(FlxG::width, FlxG::height);
    sprite->updateHitbox();
    sprite->scrollFactor->set(0, 0);
    return sprite;
}

void playScroll() {
    FlxG::sound->play(hx::Dynamic(Paths::sound("scrollMenu")), 0.4);
}

hx::String entryAt(const hx::Ref<hx::Array>& list, int index) {
    // A null string for an index outside the list lets callers compare the result with entry names
    // without checking the range first.
    if (index < 0 || index >= list->get_length()) return nullptr;
    return list->get(index).asString();
}

// "m:ss" of whole seconds, never below zero.
hx::String clockText(double ms) {
    // 83500 ms is floored to 83 seconds and reads "1:23".
    return flixel::FlxStringUtil::formatTime(std::max(0.0, std::floor(ms / 1000)), false);
}

// The built-in charts' read failure names the file; the player only needs which one is missing.
hx::String chartErrorText(const hx::String& error) {
    // Cuts off the prefix and the closing bracket: "[file_contents,assets/data/abc/abc.json]"
    // becomes "Missing file: abc/abc.json". The size test makes sure there is at least that one
    // last character to drop, as the subtraction would otherwise wrap around. Other errors pass
    // through unchanged.
    for (std::string_view prefix : {"[file_contents,assets/shared/data/", "[file_contents,assets/data/"}) {
        const std::string_view text = error.view();
        if (text.starts_with(prefix) && text.size() > prefix.size())
            return hx::String("Missing file: ") +
                   hx::String(std::string(text.substr(prefix.size(), text.size() - prefix.size() - 1)));
    }
    return error;
}

// The target values of a tween.
hx::Dynamic values(std::initializer_list<std::pair<std::string, hx::Dynamic>> fields) {
    return hx::Dynamic(hx::make<hx::Anon>(fields));
}

// Without music the length counts as 0, which the callers can work with.
double musicLength() {
    return FlxG::sound->music ? FlxG::sound->music->get_length() : 0;
}

} // namespace

// menuItems starts as an empty list of its own and is pointed at the main list in create(). A song
// position below zero counts as 0 for curTime.
PauseSubState::PauseSubState()
    : menuItems(hx::make<hx::Array>()), menuItemsOG(hx::Array::of(std::vector<hx::String>{
                                            "Resume", "Restart Song", "Change Difficulty", "Options", "Exit to menu"})),
      difficultyChoices(hx::make<hx::Array>()), curTime(std::max(0.0, backend::Conductor::songPosition)) {}

// Picks the pause track: songName goes before the player's setting. "none" in either of them means
// silence, so the setting can switch off a track named by songName too. Null tells create() to
// load nothing.
hx::String PauseSubState::getPauseSong() {
    const hx::String formattedSongName = songName.isNull() ? hx::String("") : Paths::formatToSongPath(songName);
    const hx::String formattedPauseMusic = Paths::formatToSongPath(backend::ClientPrefs::data->pauseMusic);
    if (formattedSongName == "none" || formattedPauseMusic == "none") return nullptr;
    return formattedSongName.empty() ? formattedPauseMusic : formattedSongName;
}

// Aligns a text to the right edge with a margin of 20: on a screen 1280 wide, a text of 200 starts
// at x 1060. The width depends on font and size, so it is read after setFormat(). y is left as the
// caller gave it.
void PauseSubState::addCornerText(const hx::Ref<flixel::FlxText>& text) {
    text->scrollFactor->set(0, 0);
    text->setFormat(Paths::font("vcr.ttf"), 32);
    text->updateHitbox();
    text->set_x(FlxG::width - (text->get_width() + 20));
    add(text);
}

void PauseSubState::create() {
    // With fewer than two difficulties there is nothing to change to. This comes before the
    // insertions below, which are placed after the first two entries and so do not depend on it.
    if (backend::Difficulty::list.size() < 2) menuItemsOG->remove(hx::Dynamic(hx::String("Change Difficulty")));
    if (PlayState::chartingMode) {
        menuItemsOG->insert(2, hx::Dynamic(hx::String("Leave Charting Mode")));
        int shift = 0;
        // Skip Time is offered only once the song has started. shift then moves the entries after
        // it down by one: End Song goes to index 4 instead of 3.
        if (!PlayStateLink::get("startingSong").asBool()) {
            shift = 1;
            menuItemsOG->insert(3, hx::Dynamic(hx::String("Skip Time")));
        }
        menuItemsOG->insert(3 + shift, hx::Dynamic(hx::String("End Song")));
        menuItemsOG->insert(4 + shift, hx::Dynamic(hx::String("Toggle Practice Mode")));
        menuItemsOG->insert(5 + shift, hx::Dynamic(hx::String("Toggle Botplay")));
    }
    // Both names now refer to the same array, not to a copy; accept() relies on this identity to
    // tell which list is open.
    menuItems = menuItemsOG;
    for (const hx::String& diff : backend::Difficulty::list)
        difficultyChoices->push(hx::Dynamic(diff));
    // BACK must stay last and the difficulties in their original order: acceptDifficulty()
    // recognises BACK by its position and uses the selected index as the difficulty number.
    difficultyChoices->push(hx::Dynamic(hx::String("BACK")));

    pauseMusic = hx::make<flixel::FlxSound>();
    if (const hx::String key = getPauseSong(); !key.isNull())
        pauseMusic->loadEmbedded(hx::Dynamic(Paths::music(key)), true);
    pauseMusic->set_volume(0);
    // Starts silently at a random point in the first half of the track; update() raises the volume
    // from there.
    pauseMusic->play(false, FlxG::random->int_(0, static_cast<int>(pauseMusic->get_length() * 0.5)));
    // Being in the global sound list gets the track updated with the game's other sounds, but it
    // also means destroy() has to end it.
    FlxG::sound->list->add(pauseMusic);

    auto bg = blackScreen();
    bg->set_alpha(0);
    add(bg);

    const hx::Dynamic chart = PlayState::chartField("song");
    auto levelInfo = hx::make<flixel::FlxText>(20, 15, 0, chart.isNull() ? hx::String("") : chart.asString(), 32);
    addCornerText(levelInfo);
    auto levelDifficulty = hx::make<flixel::FlxText>(20, 47, 0, backend::Difficulty::getString().toUpperCase(), 32);
    addCornerText(levelDifficulty);
    auto blueballedTxt = hx::make<flixel::FlxText>(
        20, 79, 0, hx::String("Blueballed: ") + hx::String(std::to_string(PlayState::deathCounter)), 32);
    addCornerText(blueballedTxt);
    practiceText = hx::make<flixel::FlxText>(20, 116, 0, "PRACTICE MODE", 32);
    addCornerText(practiceText);
    // Shows the state at opening; the practice entry in accept() switches it later.
    practiceText->set_visible(PlayStateLink::get("practiceMode").asBool());
    auto chartingText = hx::make<flixel::FlxText>(20, 116, 0, "CHARTING MODE", 32);
    addCornerText(chartingText);
    // addCornerText() set x alone; this moves the text from its starting height to 20 above the
    // bottom edge.
    chartingText->set_y(FlxG::height - (chartingText->get_height() + 20));
    chartingText->updateHitbox();
    chartingText->set_visible(PlayState::chartingMode);

    for (const auto& text : {levelInfo, levelDifficulty, blueballedTxt})
        text->set_alpha(0);
    flixel::TweenOptions fade;
    fade.ease = &flixel::FlxEase::quartInOut;
    flixel::FlxTween::tween(hx::Dynamic(bg), values({{"alpha", 0.6}}), 0.4, fade);
    // The three lines appear one after the other, 0.2 seconds apart, while the background starts
    // at once.
    const double delays[] = {0.3, 0.5, 0.7};
    int i = 0;
    for (const auto& text : {levelInfo, levelDifficulty, blueballedTxt}) {
        flixel::TweenOptions slide = fade;
        slide.startDelay = delays[i++];
        // The lines slide down by 5 as they fade in: 15 to 20, 47 to 52 and 79 to 84.
        const double y = text == levelInfo ? 20 : text->y + 5;
        flixel::FlxTween::tween(hx::Dynamic(text), values({{"alpha", 1}, {"y", y}}), 0.4, slide);
    }

    grpMenuShit = hx::make<flixel::FlxTypedGroup<objects::Alphabet>>();
    add(grpMenuShit);
    // Added after the menu group so that the error shade and its text cover the entries.
    missingTextBG = blackScreen();
    missingTextBG->set_alpha(0.6);
    missingTextBG->set_visible(false);
    add(missingTextBG);
    missingText = hx::make<flixel::FlxText>(50, 0, FlxG::width - 100, "", 24);
    missingText->setFormat(Paths::font("vcr.ttf"), 24, flixel::FlxColor::WHITE, "center",
                           flixel::FlxTextBorderStyle::OUTLINE, flixel::FlxColor::BLACK);
    missingText->scrollFactor->set(0, 0);
    missingText->set_visible(false);
    add(missingText);

    // Needs the group and both error widgets to exist, because it ends in changeSelection(), which
    // hides the error.
    regenMenu();
    const hx::Ref<hx::Array>& cams = FlxG::cameras->list;
    // The last camera is drawn on top, so the menu is not covered by the cameras before it.
    if (cams->get_length() > 0) set_cameras(hx::Array::of(std::vector<hx::Dynamic>{cams->get(cams->get_length() - 1)}));
    backend::MusicBeatSubstate::create();
}

void PauseSubState::update(double elapsed) {
    cantUnpause -= elapsed;
    // The track creeps up to half volume over the first fifty seconds.
    if (pauseMusic->get_volume() < 0.5) pauseMusic->set_volume(pauseMusic->get_volume() + 0.01 * elapsed);
    backend::MusicBeatSubstate::update(elapsed);

    backend::Controls& controls = *get_controls();
    // Leaves the menu from the difficulty list as well. Returning right away keeps the other keys
    // of this frame from acting on a closed menu.
    if (controls.get_BACK()) {
        close();
        return;
    }
    // Runs after the base update, so the time text follows the place its label has reached in this
    // frame.
    updateSkipTextStuff();
    if (controls.get_UI_UP_P()) changeSelection(-1);
    if (controls.get_UI_DOWN_P()) changeSelection(1);
    if (entryAt(menuItems, curSelected) == "Skip Time") updateSkipTimeKeys(elapsed);
    // cantUnpause holds back the accept key in controller mode alone; otherwise it works at once.
    if (controls.get_ACCEPT() && (cantUnpause <= 0 || !controls.controllerMode)) accept();
}

// A tap moves the target by one second; holding for more than half a second runs it at 45 seconds
// per second, which is 750 ms per frame at 60 frames per second. The song itself is not touched
// here.
void PauseSubState::updateSkipTimeKeys(double elapsed) {
    backend::Controls& controls = *get_controls();
    if (controls.get_UI_LEFT_P()) {
        playScroll();
        curTime -= 1000;
        holdTime = 0;
    }
    if (controls.get_UI_RIGHT_P()) {
        playScroll();
        curTime += 1000;
        holdTime = 0;
    }
    const bool left = controls.get_UI_LEFT();
    // A key just pressed also counts as held, so a tap gets past this line and has its new time
    // wrapped and shown.
    if (!left && !controls.get_UI_RIGHT()) return;
    holdTime += elapsed;
    if (holdTime > 0.5) curTime += 45000 * elapsed * (left ? -1 : 1);
    const double length = musicLength();
    // Wraps around the song: with a length of 120000, 120500 becomes 500 and -500 becomes 119500.
    // With a length of 0 the time is left as it is.
    if (curTime >= length)
        curTime -= length;
    else if (curTime < 0)
        curTime += length;
    updateSkipTimeText();
}

// Returns true when the choice was dealt with here, whether the chart loaded or failed, and false
// for BACK, upon which accept() returns to the main list.
bool PauseSubState::acceptDifficulty() {
    const hx::String daSelected = entryAt(menuItems, curSelected);
    if (curSelected == menuItems->get_length() - 1 || !difficultyChoices->contains(hx::Dynamic(daSelected)))
        return false;
    try {
        const hx::String name = PlayState::chartField("song").asString();
        // Loading comes first because it can throw: SONG, storyDifficulty and the flags then keep
        // their old values and the current song can go on.
        PlayState::SONG = backend::Song::loadFromJson(backend::Highscore::formatSong(name, curSelected), name);
        PlayState::storyDifficulty = curSelected;
        backend::MusicBeatState::resetState();
        if (FlxG::sound->music) FlxG::sound->music->set_volume(0);
        PlayState::changedDifficulty = true;
        PlayState::chartingMode = false;
    } catch (const hx::Exception& e) {
        // The difficulty list stays open, so another one can be picked; the next move of the
        // selection hides the message.
        showChartError(hx::String(e.what()));
    }
    return true;
}

void PauseSubState::showChartError(const hx::String& error) {
    hx::Sys::println(hx::String("ERROR! ") + error);
    missingText->set_text(hx::String("ERROR WHILE LOADING CHART:\n") + chartErrorText(error));
    // The height depends on the number of lines, so centring has to wait until the text is set.
    missingText->set_y((FlxG::height - missingText->get_height()) / 2);
    missingText->set_visible(true);
    missingTextBG->set_visible(true);
    FlxG::sound->play(hx::Dynamic(Paths::sound("cancelMenu")));
    // Calls the base version directly. This class's own update() would look at the keys again, and
    // the accept key that led here could start another load.
    backend::MusicBeatSubstate::update(0);
}

void PauseSubState::accept() {
    // Taken before the list can be swapped below. After BACK it still holds that word, which
    // matches none of the branches, so the keypress does nothing more than return to the main
    // list.
    const hx::String daSelected = entryAt(menuItems, curSelected);
    if (menuItems == difficultyChoices) {
        if (acceptDifficulty()) return;
        menuItems = menuItemsOG;
        regenMenu();
    }
    if (daSelected == "Resume") {
        close();
    } else if (daSelected == "Restart Song") {
        restartSong();
    } else if (daSelected == "Change Difficulty") {
        menuItems = difficultyChoices;
        // The time text follows a label that regenMenu() is about to destroy, and the difficulty
        // list has no such entry to create a new one. It comes back when the main list is rebuilt.
        deleteSkipTimeText();
        regenMenu();
    } else if (daSelected == "Options") {
        PlayStateLink::set("paused", true);
        if (auto vocals = PlayStateLink::get("vocals").as<flixel::FlxSound>()) vocals->set_volume(0);
        // If the options state cannot be made, no switch takes place. Otherwise its class is told
        // that it was opened from a song.
        if (auto options = SongExit::makeState("options.OptionsState")) {
            backend::MusicBeatState::switchState(options);
            hx::Reflect::setProperty(
                hx::Dynamic(static_cast<hx::Object*>(hx::Type::resolveClass("options.OptionsState"))), "onPlayState",
                true);
        }
        const hx::String setting = backend::ClientPrefs::data->pauseMusic;
        if (setting != "None") {
            // Hands the music over to the options screen: it starts at the pause track's present
            // volume, rises to full in 0.8 seconds and takes over the play position. This follows
            // the setting alone, not songName.
            FlxG::sound->playMusic(hx::Dynamic(Paths::music(Paths::formatToSongPath(setting))),
                                   pauseMusic->get_volume());
            flixel::FlxTween::tween(hx::Dynamic(FlxG::sound->music), values({{"volume", 1}}), 0.8);
            FlxG::sound->music->set_time(pauseMusic->get_time());
        }
    } else if (daSelected == "Exit to menu") {
        SongExit::toMenu();
        PlayState::changedDifficulty = false;
        FlxG::camera->set_followLerp(0);
    } else if (daSelected == "Leave Charting Mode") {
        restartSong();
        PlayState::chartingMode = false;
    } else if (daSelected == "Skip Time") {
        // Going back needs a restart: with the song at 60000, a target of 30000 is stored in
        // startOnTime and the state is reset without transitions. A target of 90000 is reached in
        // the running song, and an equal time just closes the menu.
        const double songPosition = backend::Conductor::songPosition;
        if (curTime < songPosition) {
            PlayState::startOnTime = curTime;
            restartSong(true);
        } else {
            if (curTime != songPosition) {
                const hx::Dynamic time[] = {curTime};
                // Notes before the target are dealt with first, then the song is moved to the same
                // time.
                PlayStateLink::call("clearNotesBefore", time);
                PlayStateLink::call("setSongTime", time);
            }
            close();
        }
    } else if (daSelected == "End Song") {
        close();
        // Both the notes in play and those still waiting are emptied before the song is told to
        // finish, so none are left over at the end.
        if (auto notes = PlayStateLink::get("notes").as<flixel::FlxGroup>()) notes->clear();
        PlayStateLink::set("unspawnNotes", hx::Dynamic(hx::make<hx::Array>()));
        const hx::Dynamic atOnce[] = {true};
        PlayStateLink::call("finishSong", atOnce);
    } else if (daSelected == "Toggle Practice Mode") {
        // The flag is read from the running song instead of being kept here, so a change made
        // elsewhere is respected.
        const bool practice = !PlayStateLink::get("practiceMode").asBool();
        PlayStateLink::set("practiceMode", practice);
        PlayState::changedDifficulty = true;
        practiceText->set_visible(practice);
    } else if (daSelected == "Toggle Botplay") {
        const bool botplay = !PlayStateLink::get("cpuControlled").asBool();
        PlayStateLink::set("cpuControlled", botplay);
        PlayState::changedDifficulty = true;
        if (auto text = PlayStateLink::get("botplayTxt").as<flixel::FlxText>()) {
            text->set_visible(botplay);
            // Full alpha together with a zeroed botplaySine gives the text a fresh start, whatever
            // alpha it had when the game was paused.
            text->set_alpha(1);
        }
        PlayStateLink::set("botplaySine", 0);
    }
}

// Can be called when there is no time text. Both references are cleared, which makes
// updateSkipTextStuff() and updateSkipTimeText() return early until regenMenu() sets them again.
void PauseSubState::deleteSkipTimeText() {
    if (skipTimeText) {
        skipTimeText->kill();
        remove(skipTimeText, true);
        skipTimeText->destroy();
    }
    skipTimeText = nullptr;
    skipTimeTracker = nullptr;
}

// The pause track lives in the global sound list, not among this menu's members, so it is
// destroyed separately. It is null if create() has not run.
void PauseSubState::destroy() {
    if (pauseMusic) pauseMusic->destroy();
    backend::MusicBeatSubstate::destroy();
}

void PauseSubState::regenMenu() {
    // Takes out member 0 as many times as there were labels. Passing true closes the gap, so the
    // next label moves up to index 0; counting an index upwards would skip labels.
    for (int i = grpMenuShit->get_length(); i > 0; --i) {
        hx::Ref<objects::Alphabet> first(grpMenuShit->memberAt(0));
        first->kill();
        grpMenuShit->remove(first, true);
        first->destroy();
    }
    for (int i = 0; i < menuItems->get_length(); ++i) {
        const hx::String entry = menuItems->get(i).asString();
        auto item = hx::make<objects::Alphabet>(90, 320, entry, true);
        item->isMenuItem = true;
        item->targetY = i;
        grpMenuShit->add(item);
        // The rest of the loop body builds the time display, which belongs to this one entry.
        if (entry != "Skip Time") continue;
        skipTimeText = hx::make<flixel::FlxText>(0, 0, 0, "", 64);
        skipTimeText->setFormat(Paths::font("vcr.ttf"), 64, flixel::FlxColor::WHITE, "center",
                                flixel::FlxTextBorderStyle::OUTLINE, flixel::FlxColor::BLACK);
        skipTimeText->scrollFactor->set(0, 0);
        skipTimeText->set_borderSize(2);
        // The tracker must be set before the two update calls below, since the first one returns
        // early without it.
        skipTimeTracker = item;
        add(skipTimeText);
        updateSkipTextStuff();
        updateSkipTimeText();
    }
    // The two lists differ in length, so an old index could lie outside the new one.
    curSelected = 0;
    changeSelection(0);
}

// Wraps at both ends: up from the first entry goes to the last. A change of 0 just refreshes the
// labels, though the sound still plays, so it is also heard when the menu opens or is rebuilt.
void PauseSubState::changeSelection(int change) {
    curSelected += change;
    playScroll();
    if (curSelected < 0) curSelected = menuItems->get_length() - 1;
    if (curSelected >= menuItems->get_length()) curSelected = 0;
    int n = 0;
    grpMenuShit->forEach([&](objects::Alphabet* item) {
        item->targetY = n++ - curSelected;
        item->set_alpha(0.6);
        if (item->targetY != 0) return;
        item->set_alpha(1);
        if (item == skipTimeTracker.get()) {
            // Arriving on Skip Time starts again from the song's present position, so a target
            // chosen earlier but not accepted is dropped.
            curTime = std::max(0.0, backend::Conductor::songPosition);
            updateSkipTimeText();
        }
    });
    // Moving on, or rebuilding the list, dismisses a chart error.
    missingText->set_visible(false);
    missingTextBG->set_visible(false);
}

void PauseSubState::updateSkipTextStuff() {
    if (!skipTimeText || !skipTimeTracker) return;
    skipTimeText->set_x(skipTimeTracker->x + skipTimeTracker->get_width() + 60);
    skipTimeText->set_y(skipTimeTracker->y);
    // changeSelection() gives full alpha to the selected label and 0.6 to the others, so the time
    // shows only while its entry is selected.
    skipTimeText->set_visible(skipTimeTracker->alpha >= 1);
}

void PauseSubState::updateSkipTimeText() {
    if (!skipTimeText) return;
    skipTimeText->set_text(clockText(curTime) + " / " + clockText(musicLength()));
}

// Silences the music and vocals, then has the state reset. noTrans skips the transition on both
// sides, as the backward Skip Time does to make the jump look direct.
void PauseSubState::restartSong(bool noTrans) {
    PlayStateLink::set("paused", true);
    if (FlxG::sound->music) FlxG::sound->music->set_volume(0);
    // Both vocal tracks: the opponent's would otherwise play on over the fade.
    for (const char* track : {"vocals", "opponentVocals"})
        if (auto vocals = PlayStateLink::get(track).as<flixel::FlxSound>()) vocals->set_volume(0);
    if (noTrans) {
        flixel::FlxTransitionableState::skipNextTransIn = true;
        flixel::FlxTransitionableState::skipNextTransOut = true;
    }
    backend::MusicBeatState::resetState();
}

// Makes the menu's fields and listed methods reachable by name. restartSong() is bound as static,
// so it can be called without an open menu, and songName likewise; accept() and the difficulty
// handling are not listed.
HX_REGISTER {
    using S = PauseSubState;
    hx::bind<S>("substates.PauseSubState")
        .extends<backend::MusicBeatSubstate>()
        .var("grpMenuShit", &S::grpMenuShit)
        .var("menuItems", &S::menuItems)
        .var("menuItemsOG", &S::menuItemsOG)
        .var("difficultyChoices", &S::difficultyChoices)
        .var("curSelected", &S::curSelected)
        .var("pauseMusic", &S::pauseMusic)
        .var("practiceText", &S::practiceText)
        .var("skipTimeText", &S::skipTimeText)
        .var("skipTimeTracker", &S::skipTimeTracker)
        .var("curTime", &S::curTime)
        .var("missingTextBG", &S::missingTextBG)
        .var("missingText", &S::missingText)
        .var("holdTime", &S::holdTime)
        .var("cantUnpause", &S::cantUnpause)
        .staticVar("songName", &S::songName)
        .method("create", &S::create)
        .method("update", &S::update, hx::arg("elapsed"))
        .method("destroy", &S::destroy)
        .method("getPauseSong", &S::getPauseSong)
        .method("regenMenu", &S::regenMenu)
        .method("changeSelection", &S::changeSelection, hx::arg("change") = 0)
        .method("deleteSkipTimeText", &S::deleteSkipTimeText)
        .method("updateSkipTimeText", &S::updateSkipTimeText)
        .method("updateSkipTextStuff", &S::updateSkipTextStuff)
        .staticMethod("restartSong", &S::restartSong, hx::arg("noTrans") = false)
        .constructor<>();
}

} // namespace substates
