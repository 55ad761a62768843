/*
 * Draws a week as a story menu entry, with its title image, backdrop, characters and track list,
 * and edits it through a box with two tabs. The record in weekFile is the source: reloadAllShit
 * fills the widgets from it, and getEvent and the checkbox callbacks write widget changes back.
 * The file name is not part of the record; it lives in the static weekFileName, which saving from
 * the free-play page uses too. A loaded week waits in the static loadedWeek until update takes it
 * over. create must build the preview sprites before the box, since building the box already
 * refreshes some of them.
 */
#include "states/editors/WeekEditorState.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/DiscordClient.hpp"
#include "backend/Paths.hpp"
#include "backend/WeekData.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/input/keyboard/FlxKey.hpp"
#include "flixel/input/mouse/FlxMouse.hpp"
#include "flixel/ui/FlxButton.hpp"
#include "hx/Bind.hpp"
#include "hx/StringTools.hpp"
#include "states/editors/EditorWidgets.hpp"
#include "states/editors/EditorKeys.hpp"
#include "states/editors/WeekEditorFreeplayState.hpp"
#include "states/editors/WeekRecord.hpp"

namespace states::editors {

using backend::Paths;
using flixel::FlxG;
namespace record = weekRecord;

namespace {

bool smooth() {
    return backend::ClientPrefs::data->antialiasing;
}

// A field width of 0 lets FlxText size itself to the text, so the labels below break only at a
// written newline.
hx::Ref<flixel::FlxText> label(double x, double y, const hx::String& text) {
    return hx::make<flixel::FlxText>(x, y, 0, text);
}

hx::String trimmed(const flixel::FlxUIInputText& field) {
    return hx::StringTools::trim(field.get_text());
}

} // namespace

hx::String WeekEditorState::weekFileName = "week1";
hx::Ref<hx::Anon> WeekEditorState::loadedWeek;
// One dialog object serves both pages and outlives them, which lets a file chosen after a page
// switch still be received.
EditorFileDialog WeekEditorState::dialog;

// A page handed a record keeps weekFileName, as when coming back from free play; one made without
// a record starts a new week and resets the name as well.
WeekEditorState::WeekEditorState(hx::Ref<hx::Anon> week) {
    weekFile = backend::WeekData::createWeekFile();
    if (week) {
        weekFile = std::move(week);
    } else {
        weekFileName = "week1";
        // A load that landed while no page was open must not reopen here later.
        loadedWeek = nullptr;
    }
}

void WeekEditorState::create() {
    const double W = FlxG::width;

    // The height is known only once the object exists, so y is set in two steps: 452 at first,
    // then, for an image 100 high, 452 + 100 + 20 = 572.
    weekThing = hx::make<objects::MenuItem>(0, 56 + 396, weekFileName);
    weekThing->set_y(weekThing->y + weekThing->get_height() + 20);
    weekThing->set_antialiasing(smooth());
    add(weekThing);

    // Members draw in the order they are added, so this order is also the layering: bar, band,
    // backdrop and characters come after the title image and cover whatever of it reaches up
    // there.
    auto blackBar = hx::make<flixel::FlxSprite>(0, 0);
    blackBar->makeGraphic(FlxG::width, 56, flixel::FlxColor(0xFF000000));
    add(blackBar);

    lock = hx::make<flixel::FlxSprite>();
    lock->set_frames(Paths::getSparrowAtlas("campaign_menu_UI_assets"));
    lock->animation->addByPrefix("lock", "lock");
    lock->animation->play("lock");
    lock->set_antialiasing(smooth());
    add(lock);

    missingFileText = hx::make<flixel::FlxText>(0, 0, W, "");
    missingFileText->setFormat(Paths::font("vcr.ttf"), 24, flixel::FlxColor::WHITE, "center",
                               flixel::FlxTextBorderStyle::OUTLINE, flixel::FlxColor(0xFF000000));
    missingFileText->set_borderSize(2);
    missingFileText->set_visible(false);
    add(missingFileText);

    auto band = hx::make<flixel::FlxSprite>(0, 56);
    // The band fills 56 to 442, right below the black bar, and is what shows when bgSprite is
    // hidden.
    band->makeGraphic(FlxG::width, 386, flixel::FlxColor(0xFFF9CF51));
    add(band);

    bgSprite = hx::make<flixel::FlxSprite>(0, 56);
    bgSprite->set_antialiasing(smooth());
    add(bgSprite);

    grpWeekCharacters = hx::make<flixel::FlxTypedGroup<objects::MenuCharacter>>();
    for (int i = 0; i < 3; ++i) {
        // Columns a quarter screen apart: at a width of 1280 the x values are 170, 490 and 810.
        // The same index names the character in the record, and updateText relies on that order.
        auto character = hx::make<objects::MenuCharacter>(W * 0.25 * (1 + i) - 150, record::character(*weekFile, i));
        character->set_y(character->y + 70);
        grpWeekCharacters->add(character);
    }
    add(grpWeekCharacters);

    auto tracks = hx::make<flixel::FlxSprite>(W * 0.07, 56 + 435, hx::Dynamic(Paths::image("Menu_Tracks")));
    tracks->set_antialiasing(smooth());
    add(tracks);

    txtTracklist = hx::make<flixel::FlxText>(W * 0.05, tracks->y + 60, 0, "", 32);
    txtTracklist->set_alignment("center");
    txtTracklist->set_font(Paths::font("vcr.ttf"));
    txtTracklist->set_color(flixel::FlxColor(0xFFE55777));
    add(txtTracklist);

    txtWeekTitle = hx::make<flixel::FlxText>(W * 0.7, 10, 0, "", 32);
    txtWeekTitle->setFormat("VCR OSD Mono", 32, flixel::FlxColor::WHITE, "right");
    txtWeekTitle->set_alpha(0.7);
    add(txtWeekTitle);

    // addEditorBox needs weekThing, lock and missingFileText, because addWeekUI calls
    // reloadWeekThing; reloadAllShit needs the fields and checkboxes of both tabs. Neither call
    // can move up.
    addEditorBox();
    reloadAllShit();
    FlxG::mouse->set_visible(true);
    MusicBeatState::create();
}

void WeekEditorState::addEditorBox() {
    UI_box = hx::make<flixel::FlxUITabMenu>(nullptr, nullptr, widgets::tabList({"Week", "Other"}), nullptr, true);
    UI_box->resize(250, 375);
    UI_box->set_x(FlxG::width - UI_box->get_width());
    UI_box->set_y(FlxG::height - UI_box->get_height());
    UI_box->scrollFactor->set(0, 0);
    addWeekUI();
    addOtherUI();
    UI_box->set_selected_tab_id("Week");
    add(UI_box);

    add(widgets::centredButton(650, "Load Week", -120, [] { loadWeek(); }));
    add(widgets::centredButton(650, "Freeplay", 0, [this] {
        MusicBeatState::switchState(hx::make<WeekEditorFreeplayState>(weekFile));
    }));
    // The lambda reads weekFile when clicked, so a week loaded after the button was made is the
    // one saved.
    add(widgets::centredButton(650, "Save Week", 120, [this] { saveWeek(weekFile); }));
}

// Makes a text field and registers it with the list that update checks before acting on ESCAPE. A
// field made any other way would not hold the key back while the user types in it.
hx::Ref<flixel::FlxUIInputText> WeekEditorState::field(double x, double y, double width) {
    auto made = hx::make<flixel::FlxUIInputText>(x, y, width, "", 8);
    blockPressWhileTypingOn.push(made.get());
    return made;
}

void WeekEditorState::addWeekUI() {
    auto tab = widgets::page("Week");
    // Each y builds on the field above, giving 30, 70, 110, 170, 230 and 270 for the rows; moving
    // one row moves all those below it.
    songsInputText = field(10, 30, 200);
    opponentInputText = field(10, songsInputText->y + 40, 70);
    boyfriendInputText = field(opponentInputText->x + 75, opponentInputText->y, 70);
    girlfriendInputText = field(boyfriendInputText->x + 75, opponentInputText->y, 70);
    backgroundInputText = field(10, opponentInputText->y + 40, 120);
    displayNameInputText = field(10, backgroundInputText->y + 60, 200);
    weekNameInputText = field(10, displayNameInputText->y + 60, 150);
    weekFileInputText = field(10, weekNameInputText->y + 40, 100);
    // The file field is still empty here, so this pass shows the missing-file text; reloadAllShit
    // repeats it with weekFileName in the field at the end of create.
    reloadWeekThing();

    hideCheckbox = hx::make<flixel::FlxUICheckBox>(10, weekFileInputText->y + 40, nullptr, nullptr,
                                                   "Hide Week from Story Mode?", 100);
    hideCheckbox->callback = [this] { weekFile->set("hideStoryMode", hideCheckbox->get_checked()); };

    const std::pair<flixel::FlxUIInputText*, const char*> labels[] = {
        {songsInputText.get(), "Songs:"},
        {opponentInputText.get(), "Characters:"},
        {backgroundInputText.get(), "Background Asset:"},
        {displayNameInputText.get(), "Display Name:"},
        {weekNameInputText.get(), "Week Name (for Reset Score Menu):"},
        {weekFileInputText.get(), "Week File:"},
    };
    for (const auto& [widget, text] : labels)
        tab->add(label(widget->x, widget->y - 18, text));
    for (flixel::FlxUIInputText* widget :
         {songsInputText.get(), opponentInputText.get(), boyfriendInputText.get(), girlfriendInputText.get(),
          backgroundInputText.get(), displayNameInputText.get(), weekNameInputText.get(), weekFileInputText.get()})
        tab->add(widget);
    tab->add(hideCheckbox);
    UI_box->addGroup(tab);
}

void WeekEditorState::addOtherUI() {
    auto tab = widgets::page("Other");
    lockedCheckbox = hx::make<flixel::FlxUICheckBox>(10, 30, nullptr, nullptr, "Week starts Locked", 100);
    lockedCheckbox->callback = [this] {
        // The box asks the opposite of what the record stores: ticked writes startUnlocked as
        // false. reloadAllShit turns it round again when reading.
        weekFile->set("startUnlocked", !lockedCheckbox->get_checked());
        setLockShown(lockedCheckbox->get_checked());
    };
    hiddenUntilUnlockCheckbox = hx::make<flixel::FlxUICheckBox>(10, lockedCheckbox->y + 25, nullptr, nullptr,
                                                                "Hidden until Unlocked", 110);
    hiddenUntilUnlockCheckbox->set_alpha(0.4);
    hiddenUntilUnlockCheckbox->callback = [this] {
        weekFile->set("hiddenUntilUnlocked", hiddenUntilUnlockCheckbox->get_checked());
    };
    weekBeforeInputText = field(10, hiddenUntilUnlockCheckbox->y + 55, 100);
    difficultiesInputText = field(10, weekBeforeInputText->y + 60, 200);

    tab->add(label(weekBeforeInputText->x, weekBeforeInputText->y - 28,
                   "Week File name of the Week you have\nto finish for Unlocking:"));
    tab->add(label(difficultiesInputText->x, difficultiesInputText->y - 20, "Difficulties:"));
    tab->add(label(difficultiesInputText->x, difficultiesInputText->y + 20,
                   "Default difficulties are \"Easy, Normal, Hard\"\nwithout quotes."));
    tab->add(weekBeforeInputText);
    tab->add(difficultiesInputText);
    tab->add(hiddenUntilUnlockCheckbox);
    tab->add(lockedCheckbox);
    UI_box->addGroup(tab);
}

// Opacity is 1 when locked and 0.4 when not. The dimming is only visual: the callback of
// hiddenUntilUnlockCheckbox writes its value in either case.
void WeekEditorState::setLockShown(bool locked) {
    lock->set_visible(locked);
    hiddenUntilUnlockCheckbox->set_alpha(0.4 + 0.6 * (locked ? 1 : 0));
}

// Fills both tabs from the record, then redraws. The file name field must be set before
// reloadWeekThing, which reads the name from that field and not from weekFileName.
void WeekEditorState::reloadAllShit() {
    const hx::Anon& week = *weekFile;
    songsInputText->set_text(record::songNames(week, ", "));
    backgroundInputText->set_text(record::text(week.get("weekBackground")));
    displayNameInputText->set_text(record::text(week.get("storyName")));
    weekNameInputText->set_text(record::text(week.get("weekName")));
    weekFileInputText->set_text(weekFileName);
    opponentInputText->set_text(record::character(week, 0));
    boyfriendInputText->set_text(record::character(week, 1));
    girlfriendInputText->set_text(record::character(week, 2));
    hideCheckbox->set_checked(week.get("hideStoryMode").asBool());
    weekBeforeInputText->set_text(record::text(week.get("weekBefore")));
    difficultiesInputText->set_text(week.has("difficulties") ? record::text(week.get("difficulties")) : hx::String(""));
    lockedCheckbox->set_checked(!week.get("startUnlocked").asBool());
    hiddenUntilUnlockCheckbox->set_checked(week.get("hiddenUntilUnlocked").asBool());
    setLockShown(lockedCheckbox->get_checked());
    reloadBG();
    reloadWeekThing();
    updateText();
}

void WeekEditorState::reloadBG() {
    bgSprite->set_visible(true);
    const hx::String name = record::text(weekFile->get("weekBackground"));
    const hx::String key = hx::String("menubackgrounds/menu_") + name;
    // An empty name is ruled out first, since the bare prefix names no background; for the name
    // "stage" the key is menubackgrounds/menu_stage. Failing either test hides the sprite, so the
    // previous backdrop does not linger.
    if (!name.empty() && record::imageExists(key))
        bgSprite->loadGraphic(hx::Dynamic(Paths::image(key)));
    else
        bgSprite->set_visible(false);
}

// Called on each edit of the file name, so half-typed names pass through here and simply show the
// missing-file text until an image matches.
void WeekEditorState::reloadWeekThing() {
    weekThing->set_visible(true);
    missingFileText->set_visible(false);
    const hx::String name = trimmed(*weekFileInputText);
    const hx::String key = hx::String("storymenu/") + name;
    if (!name.empty() && record::imageExists(key)) {
        weekThing->loadGraphic(hx::Dynamic(Paths::image(key)));
    } else {
        weekThing->set_visible(false);
        missingFileText->set_visible(true);
        missingFileText->set_text(hx::String("MISSING FILE: images/storymenu/") + name + ".png");
    }
    // Positions come last because loading a graphic can change the width they are computed from.
    recalculateStuffPosition();
    backend::DiscordClient::changePresence("Week Editor", hx::String("Editting: ") + weekFileName);
}

void WeekEditorState::recalculateStuffPosition() {
    // The lock takes its x from the title image, so centring has to come first: an image 300 wide
    // on a 1280 screen sits at 490 and the lock at 800.
    weekThing->screenCenter(flixel::FlxAxes::X);
    lock->set_x(weekThing->x + weekThing->get_width() + 10);
}

void WeekEditorState::updateText() {
    for (int i = 0; i < 3; ++i)
        grpWeekCharacters->memberAt(i)->changeCharacter(record::character(*weekFile, i));
    std::string list;
    if (hx::Array* rows = record::songs(*weekFile))
        for (const hx::Dynamic& row : rows->items) {
            // A row that is not an array still adds its newline, leaving a blank line in its
            // place.
            if (hx::Array* r = row.as<hx::Array>()) list += record::text(r->get(0)).view();
            list += "\n";
        }
    txtTracklist->set_text(hx::String(list).toUpperCase());
    // Centres the list on 15% of the screen width whatever its own width: at 1280 wide, a 200
    // pixel list gets 540 - 448 = 92, so its middle is at 192. The text must be set first, as the
    // width follows from it.
    txtTracklist->set_x((FlxG::width - txtTracklist->get_width()) / 2 - FlxG::width * 0.35);
    txtWeekTitle->set_text(record::text(weekFile->get("storyName")).toUpperCase());
    txtWeekTitle->set_x(FlxG::width - (txtWeekTitle->get_width() + 10));
}

void WeekEditorState::update(double elapsed) {
    // Taken over at the start of a frame, not in the dialog's callback, and cleared so that the
    // refresh runs once per load.
    if (loadedWeek) {
        weekFile = loadedWeek;
        loadedWeek = nullptr;
        reloadAllShit();
    }
    if (!widgets::typingBlocks(blockPressWhileTypingOn)) {
        if (justPressed(flixel::FlxKey::ESCAPE)) leaveToEditorsMenu();
    }
    MusicBeatState::update(elapsed);
    // After the base update, so that both follow the y weekThing has at the end of this frame.
    lock->set_y(weekThing->y);
    missingFileText->set_y(weekThing->y + 36);
}

void WeekEditorState::getEvent(const hx::String& id, const hx::Dynamic& sender, const hx::Dynamic&,
                               const hx::Dynamic&) {
    if (id != "change_input_text") return;
    auto* input = sender.as<flixel::FlxUIInputText>();
    if (!input) return;
    hx::Anon& week = *weekFile;
    const hx::String text = trimmed(*input);
    if (input == weekFileInputText.get()) {
        weekFileName = text;
        reloadWeekThing();
    } else if (input == opponentInputText.get() || input == boyfriendInputText.get() ||
               input == girlfriendInputText.get()) {
        // All three are written together, whichever field changed, so the record takes the
        // untouched names from the fields as well.
        record::setCharacters(week, trimmed(*opponentInputText), trimmed(*boyfriendInputText),
                              trimmed(*girlfriendInputText));
        updateText();
    } else if (input == backgroundInputText.get()) {
        week.set("weekBackground", text);
        reloadBG();
    } else if (input == displayNameInputText.get()) {
        week.set("storyName", text);
        updateText();
    } else if (input == weekNameInputText.get()) {
        week.set("weekName", text);
    } else if (input == songsInputText.get()) {
        record::setSongNames(week, text);
        updateText();
    } else if (input == weekBeforeInputText.get()) {
        week.set("weekBefore", text);
    } else if (input == difficultiesInputText.get()) {
        week.set("difficulties", text);
    }
}

// Members are registered under these strings, so renaming one in C++ keeps its outside name only
// while the string stays the same. dialog itself is not bound; just its file is, through _file.
HX_REGISTER {
    using S = WeekEditorState;
    hx::bind<S>("states.editors.WeekEditorState")
        .extends<backend::MusicBeatState>()
        .constructor<hx::Ref<hx::Anon>>(hx::arg("weekFile") = nullptr)
        .var("txtWeekTitle", &S::txtWeekTitle)
        .var("bgSprite", &S::bgSprite)
        .var("lock", &S::lock)
        .var("txtTracklist", &S::txtTracklist)
        .var("grpWeekCharacters", &S::grpWeekCharacters)
        .var("weekThing", &S::weekThing)
        .var("missingFileText", &S::missingFileText)
        .var("weekFile", &S::weekFile)
        .var("UI_box", &S::UI_box)
        .prop("blockPressWhileTypingOn", [](S& s) { return s.blockPressWhileTypingOn.array(); })
        .var("songsInputText", &S::songsInputText)
        .var("backgroundInputText", &S::backgroundInputText)
        .var("displayNameInputText", &S::displayNameInputText)
        .var("weekNameInputText", &S::weekNameInputText)
        .var("weekFileInputText", &S::weekFileInputText)
        .var("opponentInputText", &S::opponentInputText)
        .var("boyfriendInputText", &S::boyfriendInputText)
        .var("girlfriendInputText", &S::girlfriendInputText)
        .var("hideCheckbox", &S::hideCheckbox)
        .var("weekBeforeInputText", &S::weekBeforeInputText)
        .var("difficultiesInputText", &S::difficultiesInputText)
        .var("lockedCheckbox", &S::lockedCheckbox)
        .var("hiddenUntilUnlockCheckbox", &S::hiddenUntilUnlockCheckbox)
        .staticVar("weekFileName", &S::weekFileName)
        .staticVar("loadedWeek", &S::loadedWeek)
        .staticProp("_file", [] { return WeekEditorState::dialog.file; })
        .method("addEditorBox", &S::addEditorBox)
        .method("addWeekUI", &S::addWeekUI)
        .method("addOtherUI", &S::addOtherUI)
        .method("reloadAllShit", &S::reloadAllShit)
        .method("reloadBG", &S::reloadBG)
        .method("reloadWeekThing", &S::reloadWeekThing)
        .method("recalculateStuffPosition", &S::recalculateStuffPosition)
        .method("updateText", &S::updateText)
        .staticMethod("loadWeek", &S::loadWeek)
        .staticMethod("saveWeek", &S::saveWeek, hx::arg("weekFile"))
        .staticMethod("onLoadComplete", &S::onLoadComplete, hx::arg("event"))
        .staticMethod("onLoadCancel", &S::onLoadCancel, hx::arg("event"))
        .staticMethod("onLoadError", &S::onLoadError, hx::arg("event"))
        .staticMethod("onSaveComplete", &S::onSaveComplete, hx::arg("event"))
        .staticMethod("onSaveCancel", &S::onSaveCancel, hx::arg("event"))
        .staticMethod("onSaveError", &S::onSaveError, hx::arg("event"));
}

} // namespace states::editors
