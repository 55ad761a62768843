/*
 * Shows the weeks that can be played as a story, lets the player move through weeks and
 * difficulties, and starts the first song of the chosen week. create fills loadedWeeks and
 * grpWeekText in step, so curWeek indexes both. Each frame, update eases the score, passes input
 * to browse until a week is picked or the menu is left, and puts the locks beside their titles.
 * changeWeek has to run before changeDifficulty, because it loads the week's difficulty list and
 * picks the index that the other then shows. selectWeek passes the choice on through static fields
 * of PlayState.
 */
#include "states/StoryMenuState.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Controls.hpp"
#include "backend/Difficulty.hpp"
#include "backend/DiscordClient.hpp"
#include "backend/Highscore.hpp"
#include "backend/Paths.hpp"
#include "backend/Song.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/graphics/frames/FlxAtlasFrames.hpp"
#include "flixel/input/keyboard/FlxKey.hpp"
#include "flixel/input/keyboard/FlxKeyList.hpp"
#include "flixel/input/keyboard/FlxKeyboard.hpp"
#include "flixel/input/mouse/FlxMouse.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/util/FlxTimer.hpp"
#include "hx/Array.hpp"
#include "hx/Bind.hpp"
#include "hx/Exception.hpp"
#include "hx/Std.hpp"
#include "states/FreeplayState.hpp"
#include "states/LoadingState.hpp"
#include "states/MainMenuState.hpp"
#include "states/MenuEffects.hpp"
#include "states/PlayState.hpp"
#include "substates/GameplayChangersSubstate.hpp"
#include "substates/ResetScoreSubState.hpp"
#include "substates/SongExit.hpp"

#include <algorithm>
#include <cmath>

namespace states {

using backend::Difficulty;
using backend::Paths;
using backend::WeekData;
using flixel::FlxG;

namespace {

// The score and week name line sits in the black bar under the frame counter's corner.
constexpr double TOP_LINE_Y = 20;

} // namespace

// An index into loadedWeeks, which leaves out hidden weeks, and not into WeekData::weeksList;
// listPosition translates. Being static, it keeps the selection between visits to the menu.
int StoryMenuState::curWeek = 0;
// Keyed by week file name. Only a stored boolean true counts as completed, as weekIsLocked reads
// it.
hx::Ref<hx::StringMap> StoryMenuState::weekCompleted = hx::make<hx::StringMap>();
// Remembered by name because weeks can have different difficulty lists, where the same index would
// mean something else.
hx::String StoryMenuState::lastDifficultyName = "";

namespace {

bool smooth() {
    return backend::ClientPrefs::data->antialiasing;
}

void playSound(const char* key, double volume = 1) {
    FlxG::sound->play(hx::Dynamic(Paths::sound(key)), volume);
}

// Gives the first match, or -1 when the name is missing. Callers that need a usable index raise
// that to 0.
int indexIn(const std::vector<hx::String>& list, const hx::String& name) {
    const auto found = std::find(list.begin(), list.end(), name);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

// The first entry (the song's name) of every row of the week.
std::vector<hx::String> songNames(const WeekData& week) {
    // Rows that are not arrays or are empty are skipped, so the result can be shorter than the
    // week's song list and even empty. selectWeek handles the empty case.
    std::vector<hx::String> names;
    if (week.songs)
        for (const hx::Dynamic& item : week.songs->items)
            if (auto* row = item.as<hx::Array>(); row && row->get_length() > 0) names.push_back(hx::Std::string(row->get(0)));
    return names;
}

// Yields an empty name when the list is missing, too short for the slot, or holds something other
// than a string there.
hx::String characterAt(const WeekData& week, int slot) {
    if (!week.weekCharacters || week.weekCharacters->get_length() <= slot) return "";
    const hx::Dynamic name = week.weekCharacters->get(slot);
    return name.isString() ? name.asString() : hx::String("");
}

} // namespace

StoryMenuState::StoryMenuState(hx::Dynamic transIn, hx::Dynamic transOut)
    : MusicBeatState(std::move(transIn), std::move(transOut)) {}

// A week is open when it is unknown, starts unlocked or names no week before it. Otherwise it is
// locked until weekCompleted holds true for that earlier week: if B names A, B opens once the
// entry for "A" is true.
bool StoryMenuState::weekIsLocked(const hx::String& name) {
    auto* week = WeekData::weeksLoaded->get(std::string(name.view())).as<WeekData>();
    if (!week || week->startUnlocked || week->weekBefore.isNull() || week->weekBefore.empty()) return false;
    const hx::Dynamic done = weekCompleted ? weekCompleted->get(std::string(week->weekBefore.view())) : hx::Dynamic();
    // The type is tested before the value is read, so a missing entry or one of another type
    // leaves the week locked.
    return !(done.isBool() && done.asBool());
}

hx::Ref<flixel::FlxSprite> StoryMenuState::uiSprite(double x, double y) {
    auto sprite = hx::make<flixel::FlxSprite>(x, y);
    sprite->set_antialiasing(smooth());
    sprite->set_frames(Paths::getSparrowAtlas("campaign_menu_UI_assets"));
    return sprite;
}

// Members are drawn in the order they are added, so the order of the add calls decides what covers
// what. The layout hangs on bgSprite's y of 56 and on the first week title.
void StoryMenuState::create() {
    Paths::clearStoredMemory();
    Paths::clearUnusedMemory();
    PlayState::isStoryMode = true;
    WeekData::reloadWeekFiles(true);
    // This checks only against the full list. When hidden weeks make loadedWeeks shorter, the
    // changeWeek call further down brings curWeek back into range.
    if (curWeek >= static_cast<int>(WeekData::weeksList.size())) curWeek = 0;
    persistentUpdate = true;
    persistentDraw = true;

    scoreText = hx::make<flixel::FlxText>(10, TOP_LINE_Y, 0, "SCORE: 49324858", 36);
    scoreText->setFormat("VCR OSD Mono", 32);
    txtWeekTitle = hx::make<flixel::FlxText>(FlxG::width * 0.7, TOP_LINE_Y, 0, "", 32);
    txtWeekTitle->setFormat("VCR OSD Mono", 32, flixel::FlxColor::WHITE, "right");
    txtWeekTitle->set_alpha(0.7);
    // Made here but added only after the titles and arrows. It reaches from y 56 to 442, and the
    // titles start at 56 + 396 = 452, just below it.
    auto band = hx::make<flixel::FlxSprite>(0, 56);
    band->makeGraphic(FlxG::width, 386, 0xFFF9CF51);
    bgSprite = hx::make<flixel::FlxSprite>(0, 56);
    grpWeekText = hx::make<flixel::FlxTypedGroup<objects::MenuItem>>();
    add(grpWeekText);
    auto bar = hx::make<flixel::FlxSprite>();
    bar->makeGraphic(FlxG::width, 56, 0xFF000000);
    add(bar);
    grpWeekCharacters = hx::make<flixel::FlxTypedGroup<objects::MenuCharacter>>();
    grpLocks = hx::make<flixel::FlxTypedGroup<flixel::FlxSprite>>();
    add(grpLocks);

    backend::DiscordClient::changePresence("In the Menus");

    // Counts only the weeks that get a title, so it matches the index in both loadedWeeks and
    // grpWeekText. The locks rely on this through their ID.
    int shown = 0;
    for (const hx::String& id : WeekData::weeksList) {
        auto week = hx::Ref<WeekData>(WeekData::weeksLoaded->get(std::string(id.view())).as<WeekData>());
        if (!week) continue;
        const bool locked = weekIsLocked(id);
        if (locked && week->hiddenUntilUnlocked) continue;
        loadedWeeks.push_back(week);
        WeekData::setDirectoryFromWeek(week);
        auto title = hx::make<objects::MenuItem>(0, bgSprite->y + 396, id);
        // Each title sits its own height plus 20 below the one before: with titles 100 high, the
        // third starts 240 below the first.
        title->set_y(title->y + (title->get_height() + 20) * shown);
        title->targetY = shown;
        grpWeekText->add(title);
        title->set_x((FlxG::width - title->get_width()) * 0.5);
        if (locked) {
            auto lock = uiSprite(title->x + title->get_width() + 10, 0);
            lock->animation->addByPrefix("lock", "lock", 30, true);
            lock->animation->play("lock");
            // Ties the lock to its title's index. The y of 0 given above is only a start value,
            // because update copies the title's y each frame.
            lock->ID = shown;
            grpLocks->add(lock);
        }
        ++shown;
    }

    const WeekData* first = loadedWeeks.empty() ? nullptr : loadedWeeks[0].get();
    // The loop left the directory set to the last listed week, so it goes back to the first before
    // the characters are made.
    if (first) WeekData::setDirectoryFromWeek(loadedWeeks[0]);
    // There must be exactly three, since updateText reaches for members 0 to 2. At a screen width
    // of 1280 they start at x 170, 490 and 810.
    for (int c = 0; c < 3; ++c) {
        auto character =
            hx::make<objects::MenuCharacter>(FlxG::width * 0.25 * (c + 1) - 150, first ? characterAt(*first, c) : "");
        character->set_y(character->y + 70);
        grpWeekCharacters->add(character);
    }

    difficultySelectors = hx::make<flixel::FlxTypedGroup<flixel::FlxSprite>>();
    add(difficultySelectors);
    // Null when no week is shown. The arrows are then placed from 0, but they still exist for the
    // code that uses them below.
    objects::MenuItem* firstTitle = first ? grpWeekText->memberAt(0) : nullptr;
    leftArrow = uiSprite(firstTitle ? firstTitle->x + firstTitle->get_width() + 10 : 0,
                         firstTitle ? firstTitle->y + 10 : 0);
    leftArrow->animation->addByPrefix("idle", "arrow left", 30, true);
    leftArrow->animation->addByPrefix("press", "arrow push left", 30, true);
    leftArrow->animation->play("idle");
    difficultySelectors->add(leftArrow);

    Difficulty::resetList();
    if (lastDifficultyName.isNull() || lastDifficultyName.empty()) lastDifficultyName = Difficulty::getDefault();
    // A name not found gives -1, raised to 0 here. When there are weeks, changeWeek looks the name
    // up again in the week's own list.
    curDifficulty = std::max(0, indexIn(Difficulty::defaultList, lastDifficultyName));

    sprDifficulty = hx::make<flixel::FlxSprite>(0, leftArrow->y);
    sprDifficulty->set_antialiasing(smooth());
    difficultySelectors->add(sprDifficulty);
    rightArrow = uiSprite(leftArrow->x + 376, leftArrow->y);
    rightArrow->animation->addByPrefix("idle", "arrow right", 30, true);
    rightArrow->animation->addByPrefix("press", "arrow push right", 24, false);
    rightArrow->animation->play("idle");
    difficultySelectors->add(rightArrow);

    // Added after the titles, so a title that scrolls up passes behind the band instead of over
    // the characters.
    add(band);
    add(bgSprite);
    add(grpWeekCharacters);

    auto tracksLabel = hx::make<flixel::FlxSprite>(FlxG::width * 0.07, bgSprite->y + 425,
                                                   hx::Dynamic(Paths::image("Menu_Tracks")));
    tracksLabel->set_antialiasing(smooth());
    add(tracksLabel);
    txtTracklist = hx::make<flixel::FlxText>(FlxG::width * 0.05, tracksLabel->y + 60, 0, "", 32);
    txtTracklist->set_alignment("center");
    txtTracklist->set_font(Paths::font("vcr.ttf"));
    txtTracklist->set_color(0xFFE55777);
    add(txtTracklist);
    add(scoreText);
    add(txtWeekTitle);
    errorNotice = hx::make<objects::ChartErrorNotice>();
    add(errorNotice);

    if (loadedWeeks.empty()) {
        // Nothing to pick: an empty screen that only leads back.
        difficultySelectors->set_visible(false);
        bgSprite->set_visible(false);
        scoreText->set_text("WEEK SCORE:0");
    } else {
        changeWeek();
        changeDifficulty();
    }
    MusicBeatState::create();
}

// Translates the selection into a position in the full list. If the first of three weeks is
// hidden, curWeek 0 gives 1 here. With no weeks the answer is -1.
int StoryMenuState::listPosition() const {
    if (loadedWeeks.empty()) return -1;
    return indexIn(WeekData::weeksList, loadedWeeks[curWeek]->fileName);
}

void StoryMenuState::update(double elapsed) {
    // The share of the gap that remains depends on elapsed time and not on the frame count. At 60
    // frames a second it is exp(-0.5), about 0.607, so going from 0 to 1000 the first frame shows
    // 393.
    lerpScore = static_cast<int>(std::floor(intendedScore + (lerpScore - intendedScore) * std::exp(-30 * elapsed)));
    // Rounding down would otherwise stop the count short: at 999 of 1000 the step gives 999.39,
    // which floors to 999 again for ever.
    if (std::abs(intendedScore - lerpScore) < 10) lerpScore = intendedScore;
    scoreText->set_text(hx::String("WEEK SCORE:") + hx::Std::string(hx::Dynamic(lerpScore)));

    // The key that hides the notice is not used up, so browse still acts on it in the same frame.
    if (errorNotice->visible && FlxG::keys->firstJustPressed() >= 0) errorNotice->set_visible(false);
    if (!movedBack && !selectedWeek) browse();
    // Tested again after browse, which may just have picked a week. Accept and back pressed in one
    // frame then cannot both take effect.
    if (get_controls()->get_BACK() && !movedBack && !selectedWeek) {
        playSound("cancelMenu");
        movedBack = true;
        MusicBeatState::switchState(hx::make<MainMenuState>());
    }
    MusicBeatState::update(elapsed);

    // Runs after the base update, so each lock takes the y its title has in this frame. Locks at
    // or above the middle of the screen are hidden.
    grpLocks->forEach([this](flixel::FlxSprite* lock) {
        lock->set_y(grpWeekText->memberAt(lock->ID)->y);
        lock->set_visible(lock->y > FlxG::height / 2.0);
    });
}

// Called only while no week is picked and the menu is not being left. With no weeks, moving and
// resetting are off, but the changers screen still opens and accept only plays the cancel sound.
void StoryMenuState::browse() {
    backend::Controls& controls = *get_controls();
    const bool empty = loadedWeeks.empty();
    const bool up = controls.get_UI_UP_P();
    const bool down = controls.get_UI_DOWN_P();
    if (!empty) {
        if (up) {
            changeWeek(-1);
            playSound("scrollMenu");
        }
        if (down) {
            changeWeek(1);
            playSound("scrollMenu");
        }
        if (FlxG::mouse->wheel != 0) {
            playSound("scrollMenu", 0.4);
            // The sign is turned round, so a positive wheel value moves to earlier weeks. The
            // difficulty is refreshed right here, because the chain below does that only for the
            // up and down keys.
            changeWeek(-FlxG::mouse->wheel);
            changeDifficulty();
        }
        rightArrow->animation->play(controls.get_UI_RIGHT() ? "press" : "idle");
        leftArrow->animation->play(controls.get_UI_LEFT() ? "press" : "idle");
        // Right wins when both are pressed. A sideways step refreshes the picture and score by
        // itself, so the plain refresh after a week change is needed only when neither was
        // pressed.
        if (controls.get_UI_RIGHT_P()) changeDifficulty(1);
        else if (controls.get_UI_LEFT_P()) changeDifficulty(-1);
        else if (up || down) changeDifficulty();
    }
    if (FlxG::keys->justPressed->check(flixel::FlxKey::CONTROL)) {
        // Stops this menu from updating under the sub-state, which would let the same keys move
        // the list. closeSubState switches it on again.
        persistentUpdate = false;
        openSubState(hx::make<substates::GameplayChangersSubstate>());
    } else if (controls.get_RESET() && !empty) {
        persistentUpdate = false;
        // Gets the position in the full week list, not curWeek, which differs as soon as a week is
        // hidden.
        openSubState(hx::make<substates::ResetScoreSubState>("", curDifficulty, "", listPosition()));
    } else if (controls.get_ACCEPT()) {
        if (empty) playSound("cancelMenu");
        else selectWeek();
    }
}

void StoryMenuState::closeSubState() {
    persistentUpdate = true;
    if (!loadedWeeks.empty()) {
        // Reads the week again, and with changeDifficulty the score, so a score changed while the
        // sub-state was open shows at once.
        changeWeek();
        // The list may be shorter than the remembered position.
        curDifficulty = std::clamp(curDifficulty, 0, std::max(0, static_cast<int>(Difficulty::list.size()) - 1));
        changeDifficulty();
    }
    MusicBeatState::closeSubState();
}

// A change of 0 moves nothing and refreshes everything that depends on the week. Callers follow it
// with changeDifficulty, since the difficulty picture is not touched here.
void StoryMenuState::changeWeek(int change) {
    const int count = static_cast<int>(loadedWeeks.size());
    if (count == 0) return;
    // Going past an end lands on the opposite end, however large the step: with 5 weeks, 1 - 3 =
    // -2 becomes 4 and not 3.
    curWeek += change;
    if (curWeek >= count) curWeek = 0;
    else if (curWeek < 0) curWeek = count - 1;

    const hx::Ref<WeekData>& week = loadedWeeks[curWeek];
    WeekData::setDirectoryFromWeek(week);
    txtWeekTitle->set_text(week->storyName.isNull() ? hx::String("") : week->storyName.toUpperCase());
    // Placed after the text is set, because the width depends on it. The right edge stays 10
    // pixels from the screen's edge.
    txtWeekTitle->set_x(FlxG::width - (txtWeekTitle->get_width() + 10));

    const bool unlocked = !weekIsLocked(week->fileName);
    int position = 0;
    grpWeekText->forEach([&](objects::MenuItem* title) {
        // The distance from the selected week: with curWeek 2, the first four titles get -2, -1, 0
        // and 1. Only the title at 0 is fully opaque, and only if its week is unlocked.
        title->targetY = position - curWeek;
        title->set_alpha(title->targetY == 0 && unlocked ? 1 : 0.6);
        ++position;
    });

    bgSprite->set_visible(true);
    if (week->weekBackground.isNull() || week->weekBackground.empty()) bgSprite->set_visible(false);
    else if (auto picture = Paths::image(hx::String("menubackgrounds/menu_") + week->weekBackground))
        bgSprite->loadGraphic(hx::Dynamic(picture));

    // Takes the position in the full list. Keep it ahead of loadFromWeek, which is passed no week
    // itself.
    PlayState::storyWeek = listPosition();
    Difficulty::loadFromWeek();
    difficultySelectors->set_visible(unlocked);

    // The default difficulty's own place in this week's list.
    const int defaultAt = indexIn(Difficulty::list, Difficulty::getDefault());
    // The last chosen difficulty wins if this week has it, then the default, then the first entry.
    // With Easy, Normal, Hard and "Hard" remembered the index is 2; in a list without "Hard" it
    // falls back to the default's place.
    curDifficulty = std::max(0, defaultAt);
    const int lastAt = indexIn(Difficulty::list, lastDifficultyName);
    if (lastAt >= 0) curDifficulty = lastAt;
    // Comes last because it reads the score for the curDifficulty settled just above.
    updateText();
}

// Steps through the current week's list and wraps at both ends: with three entries, -1 becomes 2
// and 3 becomes 0. A change of 0 only refreshes the picture, the remembered name and the score.
void StoryMenuState::changeDifficulty(int change) {
    if (loadedWeeks.empty()) return;
    const int count = static_cast<int>(Difficulty::list.size());
    curDifficulty += change;
    if (curDifficulty < 0) curDifficulty = count - 1;
    if (curDifficulty >= count) curDifficulty = 0;

    // Set before the picture is looked up, so that a week's own directory applies to it.
    WeekData::setDirectoryFromWeek(loadedWeeks[curWeek]);
    const hx::String name = Difficulty::getString(curDifficulty);
    const hx::Ref<flixel::FlxGraphic> picture =
        Paths::image(hx::String("menudifficulties/") + Paths::formatToSongPath(name.isNull() ? hx::String("") : name));
    if (!picture) {
        // No picture of another difficulty left standing.
        sprDifficulty->set_visible(false);
    } else if (picture != sprDifficulty->graphic || !sprDifficulty->visible) {
        sprDifficulty->set_visible(true);
        sprDifficulty->loadGraphic(hx::Dynamic(picture));
        sprDifficulty->set_x(leftArrow->x + 60);
        // Moves the picture a third of the spare room to the right: one 248 wide gets (308 - 248)
        // / 3 = 20 more, and one 308 wide stays at 60 from the arrow.
        sprDifficulty->set_x(sprDifficulty->x + (308 - sprDifficulty->get_width()) / 3);
        sprDifficulty->set_alpha(0);
        sprDifficulty->set_y(leftArrow->y - 15);
        // Without this, quick presses would leave two tweens writing the same y and alpha. The
        // callback clears the field once a tween has finished.
        if (tweenDifficulty) tweenDifficulty->cancel();
        tweenDifficulty = flixel::FlxTween::tween(
            hx::Dynamic(sprDifficulty), menuEffects::values({{"y", leftArrow->y + 15}, {"alpha", 1}}), 0.07,
            menuEffects::eased(nullptr, 0, [this](flixel::FlxTween*) { tweenDifficulty = nullptr; }));
    }
    lastDifficultyName = name;
    // Sets only the target; update moves the shown number towards it.
    intendedScore = backend::Highscore::getWeekScore(loadedWeeks[curWeek]->fileName, curDifficulty);
}

// Needs at least one loaded week and the three characters made in create.
void StoryMenuState::updateText() {
    const WeekData& week = *loadedWeeks[curWeek];
    for (int i = 0; i < 3; ++i) grpWeekCharacters->memberAt(i)->changeCharacter(characterAt(week, i));
    hx::String list = "";
    for (const hx::String& name : songNames(week)) list = list + name + "\n";
    txtTracklist->set_text(list.toUpperCase());
    // Centred only after the text is set, since the width depends on it, then moved left by 0.35
    // of the screen: 448 pixels at a width of 1280.
    txtTracklist->screenCenter(flixel::FlxAxes::X);
    txtTracklist->set_x(txtTracklist->x - FlxG::width * 0.35);
    intendedScore = backend::Highscore::getWeekScore(week.fileName, curDifficulty);
}

// Needs a loaded week, which browse checks beforehand. A locked week gets only the cancel sound,
// and a chart that fails to load puts the saved state back and leaves the menu usable.
void StoryMenuState::selectWeek() {
    const WeekData& week = *loadedWeeks[curWeek];
    if (weekIsLocked(week.fileName)) {
        playSound("cancelMenu");
        return;
    }
    const std::vector<hx::String> playlist = songNames(week);
    // Put back as they were when the chart does not load.
    const std::vector<hx::String> oldPlaylist = PlayState::storyPlaylist;
    const bool oldStoryMode = PlayState::isStoryMode;
    const int oldDifficulty = PlayState::storyDifficulty;
    try {
        PlayState::storyPlaylist = playlist;
        PlayState::isStoryMode = true;
        // Stops browse and the back key from the next check on. The catch block has to clear it,
        // or the menu would stay deaf after a failed load.
        selectedWeek = true;
        // Takes the same way out as a failed load, so the message is shown and the state restored.
        // It also guards playlist[0] below.
        if (playlist.empty()) throw hx::Exception(hx::Dynamic(hx::String("The week has no songs")));
        hx::String suffix = Difficulty::getFilePath(curDifficulty);
        if (suffix.isNull()) suffix = "";
        PlayState::storyDifficulty = curDifficulty;
        const hx::String song = playlist[0].toLowerCase();
        // A song "My Song" with the suffix "-hard" asks for "my song-hard" in "my song". If
        // loading throws, the assignment never happens, which is why SONG is not among the saved
        // values.
        PlayState::SONG = backend::Song::loadFromJson(song + suffix, song);
        // Cleared only once the chart has loaded, so a failed try leaves the running totals alone.
        PlayState::campaignScore = 0;
        PlayState::campaignMisses = 0;
    } catch (const hx::Exception& e) {
        selectedWeek = false;
        PlayState::storyPlaylist = oldPlaylist;
        PlayState::isStoryMode = oldStoryMode;
        PlayState::storyDifficulty = oldDifficulty;
        errorNotice->show(hx::String(e.what()));
        return;
    }

    // Lets the sound and the confirm animations run once for this menu, even if selectWeek is
    // called again through its binding.
    if (!stopspamming) {
        playSound("confirmMenu");
        grpWeekText->memberAt(curWeek)->set_isFlashing(true);
        grpWeekCharacters->forEach([](objects::MenuCharacter* character) {
            if (!character->character.empty() && character->hasConfirmAnimation)
                character->animation->play("confirm");
        });
        stopspamming = true;
    }
    // The one-second wait leaves time for the confirm animation. The callback captures nothing, so
    // it does not depend on this menu still existing. If no play state can be made, the switch is
    // skipped, but the freeplay vocals are still released.
    hx::make<flixel::FlxTimer>()->start(1, [](flixel::FlxTimer*) {
        if (auto play = substates::SongExit::makeState("states.PlayState"))
            FlxG::switchState(LoadingState::getNextState(play, true));
        FreeplayState::destroyFreeplayVocals();
    });
    backend::DiscordClient::loadModRPC();
}

// The strings are the names the members are reached by at run time, so renaming a C++ member must
// not change them. The default of 0 for "change" is given again here because a member function
// pointer carries no default arguments.
HX_REGISTER {
    using S = StoryMenuState;
    hx::bind<S>("states.StoryMenuState")
        .extends<backend::MusicBeatState>()
        .staticVar("curWeek", &S::curWeek)
        .staticVar("weekCompleted", &S::weekCompleted)
        .staticVar("lastDifficultyName", &S::lastDifficultyName)
        .var("loadedWeeks", &S::loadedWeeks)
        .var("scoreText", &S::scoreText)
        .var("curDifficulty", &S::curDifficulty)
        .var("txtWeekTitle", &S::txtWeekTitle)
        .var("bgSprite", &S::bgSprite)
        .var("txtTracklist", &S::txtTracklist)
        .var("grpWeekText", &S::grpWeekText)
        .var("grpWeekCharacters", &S::grpWeekCharacters)
        .var("grpLocks", &S::grpLocks)
        .var("difficultySelectors", &S::difficultySelectors)
        .var("sprDifficulty", &S::sprDifficulty)
        .var("leftArrow", &S::leftArrow)
        .var("rightArrow", &S::rightArrow)
        .var("movedBack", &S::movedBack)
        .var("selectedWeek", &S::selectedWeek)
        .var("stopspamming", &S::stopspamming)
        .var("tweenDifficulty", &S::tweenDifficulty)
        .var("lerpScore", &S::lerpScore)
        .var("intendedScore", &S::intendedScore)
        .method("changeWeek", &S::changeWeek, hx::arg("change") = 0)
        .method("changeDifficulty", &S::changeDifficulty, hx::arg("change") = 0)
        .method("selectWeek", &S::selectWeek)
        .method("updateText", &S::updateText)
        .method("weekIsLocked", &S::weekIsLocked, hx::arg("name"))
        .constructor<hx::Dynamic, hx::Dynamic>(hx::arg("TransIn") = nullptr, hx::arg("TransOut") = nullptr);
}

} // namespace states
