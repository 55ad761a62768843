// The chart editor's record: class-level values, construction with its event catalogue, the
// way back from the play-test, tear-down, and the class entry by name.
#include "states/editors/ChartingState.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Conductor.hpp"
#include "backend/Difficulty.hpp"
#include "backend/DiscordClient.hpp"
#include "backend/NoteTypesConfig.hpp"
#include "backend/Paths.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxObject.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/addons/ui/FlxUICheckBox.hpp"
#include "flixel/addons/ui/FlxUIDropDownMenu.hpp"
#include "flixel/addons/ui/FlxUIInputText.hpp"
#include "flixel/addons/ui/FlxUINumericStepper.hpp"
#include "flixel/addons/ui/FlxUISlider.hpp"
#include "flixel/addons/ui/FlxUITabMenu.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/input/mouse/FlxMouse.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/text/FlxText.hpp"
#include "flixel/system/frontEnds/SignalFrontEnd.hpp"
#include "flixel/util/FlxSave.hpp"
#include "flixel/util/FlxSignal.hpp"
#include "flixel/util/FlxTimer.hpp"
#include "hx/Bind.hpp"
#include "objects/AttachedSprite.hpp"
#include "objects/HealthIcon.hpp"
#include "objects/Note.hpp"
#include "objects/StrumNote.hpp"
#include "openfl/net/FileReference.hpp"
#include "shaders/RGBPalette.hpp"
#include "states/PlayState.hpp"
#include "states/editors/AttachedFlxText.hpp"

#include <algorithm>

namespace states::editors {

using flixel::FlxG;

// A note type stored as a number is an index into this list, so 3 stands for "Hurt Note". The
// order therefore has to stay as it is, or numeric types in existing charts would take on another
// name. Index 0 is the empty name, a plain note.
std::vector<hx::String> ChartingState::noteTypeList{"", "Alt Animation", "Hey!", "Hurt Note", "GF Sing",
                                                    "No Animation"};
// Side of one grid cell in pixels, from which create derives its layout: the strum line spans nine
// cells (360 px), and note column i starts at GRID_SIZE * (i + 1), leaving the first cell for
// events.
int ChartingState::GRID_SIZE = 40;
int ChartingState::quantization = 16;
int ChartingState::curQuant = 3;
// The value given here lasts only until create, which overwrites it from the saved "chart_vortex"
// flag each time the editor opens.
bool ChartingState::vortex = false;
// Being static, this outlives the editor object, so coming back to the same song reopens the same
// section. The chart may have fewer sections by then, which is why create clamps it.
int ChartingState::curSec = 0;
// Formatted name of the song the editor last opened. create compares it with the current one to
// tell a return to the same song from a change of song.
hx::String ChartingState::lastSong = "";
bool ChartingState::goToPlayState = false;

namespace {

// The event catalogue, built afresh for each editor and stored in its eventStuff, so changes an
// editor makes to its own list don't reach the next one.
std::vector<std::vector<hx::String>> builtInEvents() {
    // Each row is a pair, the event's name first and then its help text. The name is what
    // identifies the event, so it must be kept exact, while the text is only for reading and
    // carries its own line breaks. The first row, with an empty name, is the choice of no event.
    return {
        {"", "Nothing. Yep, that's right."},
        {"dumb video", "dont use this"},
        {"amazing", "dont use this"},
        {"Vorpling Spotlight", "Made for Vorpling's song, Lanternfall.\nValue 1: 0/1 = ON/OFF,\n2 = Target Dad\n3 = "
                               "Target BF"},
        {"Hey!", "Plays the \"Hey!\" animation from Bramblebeat,\nValue 1: BF = Only Boyfriend, GF = Only "
                 "Girlfriend,\nSomething else = Both.\nValue 2: Custom animation duration,\nleave it blank for 0.6s"},
        {"Set GF Speed", "Sets GF head bopping speed,\nValue 1: 1 = Normal speed,\n2 = 1/2 speed, 4 = 1/4 speed "
                         "etc.\nUsed on Fizzlepop's beatbox parts\n\nWarning: Value must be integer!"},
        {"Zennick Glow", "Exclusive to Week 3\nValue 1: 0/1/2 = OFF/ON/Reset Gradient\n \nNo, i won't add it to "
                         "other weeks."},
        {"Kill Grobbets", "For Murkwell's songs only, don't use it anywhere else."},
        {"Add Camera Zoom", "Used on Cinderloop's drop, where the beat kicks in.\nValue 1: Camera zoom add (Default: "
                            "0.015)\nValue 2: UI zoom add (Default: 0.03)\nLeave the values blank if you want to use "
                            "Default."},
        {"BG Freaks Expression", "Should be used only in the \"Pebbleshore\" stage!"},
        {"Trigger BG Ghouls", "Should be used only in the \"Hollowmarsh\" stage!"},
        {"Play Animation", "Plays an animation on a Character,\nonce the animation is completed,\nthe animation "
                           "changes to Idle\n\nValue 1: Animation to play.\nValue 2: Character (Dad, BF, GF)"},
        {"Camera Follow Pos", "Value 1: X\nValue 2: Y\n\nThe camera won't change the follow point\nafter using this, "
                              "for getting it back\nto normal, leave both values blank."},
        {"Alt Idle Animation", "Sets a specified suffix after the idle animation name.\nYou can use this to trigger "
                               "'idle-alt' if you set\nValue 2 to -alt\n\nValue 1: Character to set (Dad, BF or "
                               "GF)\nValue 2: New suffix (Leave it blank to disable)"},
        {"Screen Shake", "Value 1: Camera shake\nValue 2: HUD shake\n\nEvery value works as the following example: "
                         "\"1, 0.05\".\nThe first number (1) is the duration.\nThe second number (0.05) is the "
                         "intensity."},
        {"Change Character", "Value 1: Character to change (Dad, BF, GF)\nValue 2: New character's name"},
        {"Change Scroll Speed", "Value 1: Scroll Speed Multiplier (1 is default)\nValue 2: Time it takes to change "
                                "fully in seconds."},
        {"Set Property", "Value 1: Variable name\nValue 2: New value"},
        {"Play Sound", "Value 1: Sound file name\nValue 2: Volume (Default: 1), ranges from 0 to 1"},
    };
}

} // namespace

// Only plain data is set up here. Sprites, groups, sounds and widgets wait for create, so those
// fields are still null between construction and create.
ChartingState::ChartingState(hx::Dynamic transIn, hx::Dynamic transOut)
    : MusicBeatState(std::move(transIn), std::move(transOut)), eventStuff(builtInEvents()) {
    // The four keys exist with null values from the start, so the record has its full shape before
    // any character has been read.
    characterData = hx::make<hx::Anon>();
    for (const char* key : {"iconP1", "iconP2", "vocalsP1", "vocalsP2"})
        characterData->set(key, hx::Dynamic());
}

// Defined here rather than in the header, since the includes above give the full types of the
// sprites, widgets and sounds that the fields release.
ChartingState::~ChartingState() = default;

namespace {

// The key help under the panel, one text row per line; the tab rows show as blank lines.
const char* const helpText = "W/S or Mouse Wheel - Change Conductor's strum time\n\t\t\nA/D - Go to the "
                             "previous/next section\n\t\t\nLeft/Right - Change Snap\n\t\t\n"
                             "Up/Down - Change Conductor's Strum Time with Snapping\n"
                             "Left Bracket / Right Bracket - Change Song Playback Rate (SHIFT to go Faster)\n\t\t\n"
                             "ALT + Left Bracket / Right Bracket - Reset Song Playback Rate\n"
                             "Hold Shift to move 4x faster\n\t\t\nHold Control and click on an arrow to select "
                             "it\n\t\t\nZ/X - Zoom in/out\n\t\t\n\n\t\t\n";
// This text and helpText both end in a line break, so when create joins the three pieces each one
// starts on its own row. editText, the last, has none and so leaves no empty row at the end.
const char* const playText = "Esc - Test your chart inside Chart Editor\n\t\t\nEnter - Play your chart\n\t\t\n";
const char* const editText = "Q/E - Decrease/Increase Note Sustain Length\n\t\t\nSpace - Stop/Resume song";

// The chart used when no song has been loaded. Its section list starts empty, so create follows up
// with addSection. The arrays are made on each call, so no two new charts share a list.
hx::Ref<hx::Anon> newChart() {
    auto song = hx::make<hx::Anon>();
    song->set("song", "Test");
    song->set("notes", hx::Dynamic(hx::make<hx::Array>()));
    song->set("events", hx::Dynamic(hx::make<hx::Array>()));
    song->set("bpm", 150);
    song->set("needsVoices", true);
    song->set("speed", 1);
    song->set("player1", "bf");
    song->set("player2", "dad");
    song->set("gfVersion", "gf");
    song->set("stage", "stage");
    return song;
}

// Turns the dashes of a song name into spaces for display, for instance "my-song" into "my song".
// It works on a copy, so the chart keeps its real name.
hx::String presenceState(const hx::Anon& song) {
    std::string name = song.get("song").toString().str();
    std::replace(name.begin(), name.end(), '-', ' ');
    return hx::String(name);
}

// Pins a sprite to the screen: with a scroll factor of 0 it stays put while the camera follows the
// strum line down the grid. It hands back the same reference so that a call can be wrapped in add.
hx::Ref<flixel::FlxSprite> fixed(hx::Ref<flixel::FlxSprite> sprite) {
    sprite->scrollFactor->set(0, 0);
    return sprite;
}

} // namespace

// Builds the editor in an order that matters twice over. Data comes first, as the chart must be
// loaded and hold a section before the grid is drawn, and the panel must exist before its pages
// are filled. The order of the add calls is also the drawing order, with later objects on top.
void ChartingState::create() {
    // The editor works on the same chart record that PlayState holds, not on a copy, so edits are
    // what a play-through of the chart will see.
    if (PlayState::SONG) {
        _song = PlayState::SONG;
    } else {
        backend::Difficulty::resetList();
        _song = newChart();
        // addSection works on _song, so the new chart has to be assigned first. PlayState receives
        // it afterwards, already holding one section.
        addSection();
        PlayState::SONG = _song;
    }
    // A chart whose sections are not a list gets an empty one, which loading then fills.
    if (!_song->get("notes").is<hx::Array>()) _song->set("notes", hx::Dynamic(hx::make<hx::Array>()));
    backend::DiscordClient::changePresence("Chart Editor", presenceState(*_song));
    // Both options come from the save on each opening, and read as false when nothing has been
    // saved for them.
    vortex = savedFlag("chart_vortex");
    ignoreWarnings = savedFlag("ignoreWarnings");
    const bool antialiasing = backend::ClientPrefs::data->antialiasing;

    // The backdrop is added before everything else, so it lies behind the grid. The tint
    // multiplies the image's colours by 0x22 / 0xFF, about 13%, which leaves it nearly black.
    auto bg = hx::make<flixel::FlxSprite>();
    bg->loadGraphic(hx::Dynamic(backend::Paths::image("menuDesat")));
    bg->set_antialiasing(antialiasing);
    bg->set_color(flixel::FlxColor(0xFF222222));
    add(fixed(bg));

    // The layer takes its place in the drawing order now, while it is still empty. Grid sprites
    // put into it later still appear beneath the strum line, notes and panel.
    gridLayer = hx::make<flixel::FlxTypedGroup<flixel::FlxSprite>>();
    add(gridLayer);
    // Starts at x 40, just right of the event column. Its graphic is a single pixel with an alpha
    // of 0, so the sprite is valid but invisible until a waveform is drawn into it.
    waveformSprite = hx::make<flixel::FlxSprite>(GRID_SIZE, 0);
    waveformSprite->makeGraphic(1, 1, flixel::FlxColor(0x00FFFFFF));
    add(waveformSprite);

    auto eventIcon = hx::make<flixel::FlxSprite>(-GRID_SIZE - 5, -90);
    eventIcon->loadGraphic(hx::Dynamic(backend::Paths::image("eventArrow")));
    eventIcon->set_antialiasing(antialiasing);
    eventIcon->setGraphicSize(30, 30);
    leftIcon = hx::make<objects::HealthIcon>("bf");
    rightIcon = hx::make<objects::HealthIcon>("dad");
    // The raw pointers only serve to put three sprite types in one list; eventIcon, leftIcon and
    // rightIcon hold the references that keep them alive during the loop.
    for (flixel::FlxSprite* sprite : {eventIcon.get(), static_cast<flixel::FlxSprite*>(leftIcon.get()),
                                      static_cast<flixel::FlxSprite*>(rightIcon.get())}) {
        // The event icon already has its 30 by 30 size. The two heads get a height of 45, and the
        // width of 0 asks for the one that keeps their proportions.
        if (sprite != eventIcon.get()) sprite->setGraphicSize(0, 45);
        sprite->scrollFactor->set(1, 1);
        add(hx::Ref<flixel::FlxSprite>(sprite));
    }
    // The heads sit above the top of the grid, one over each group of four columns: the left at x
    // 50, 10 px into the group starting at 40, the right at x 208, 8 px into the one starting at
    // 200.
    leftIcon->setPosition(GRID_SIZE + 10, -100);
    rightIcon->setPosition(GRID_SIZE * 5.2, -100);

    // These groups are made here because the first drawing of the grid, a few lines down, fills
    // them. They join the state only near the end of create, which puts them above the strum line
    // and the arrows.
    curRenderedSustains = hx::make<flixel::FlxTypedGroup<flixel::FlxSprite>>();
    curRenderedNotes = hx::make<flixel::FlxTypedGroup<objects::Note>>();
    curRenderedNoteType = hx::make<flixel::FlxTypedGroup<AttachedFlxText>>();
    nextRenderedSustains = hx::make<flixel::FlxTypedGroup<flixel::FlxSprite>>();
    nextRenderedNotes = hx::make<flixel::FlxTypedGroup<objects::Note>>();

    FlxG::mouse->set_visible(true);
    // The grid is first drawn before the Note tab lists its types, and drawing names numeric
    // types: without the built-in names then, a loaded type 3 would be dropped, not named.
    if (curNoteTypes.empty()) curNoteTypes = noteTypeList;
    updateJsonData();
    currentSongName = backend::Paths::formatToSongPath(_song->get("song").toString());
    loadSong();
    // Loading can still leave the list empty. From here on there is at least one section, which
    // keeps the clamp of curSec below from giving -1. The unchecked access to the list relies on
    // the check above having replaced anything that is not a list.
    if (_song->get("notes").as<hx::Array>()->get_length() == 0) addSection();
    reloadGridLayer();
    backend::Conductor::set_bpm(_song->get("bpm").asFloat());
    backend::Conductor::mapBPMChanges(_song);
    const int sections = _song->get("notes").as<hx::Array>()->get_length();
    // With curSec at 12 from an earlier visit and a chart of 5 sections, this moves to section 4,
    // the last one.
    if (curSec >= sections) curSec = sections - 1;

    bpmTxt = hx::make<flixel::FlxText>(1000, 50, 0, "", 16);
    add(fixed(bpmTxt));

    // The line covers nine cells, one for events and eight for notes. Other things take their
    // position from it: the snap marker, the row of arrows and camPos.
    strumLine = hx::make<flixel::FlxSprite>(0, 50);
    strumLine->makeGraphic(GRID_SIZE * 9, 4);
    add(strumLine);
    // The snap marker. Its animation has a frame rate of 0, so it doesn't run by itself but rests
    // on the frame it was given, here the first. The offsets place it 32 px left of the strum line
    // and 8 px lower.
    quant = hx::make<objects::AttachedSprite>("chart_quant", "chart_quant");
    quant->animation->addByPrefix("q", "chart_quant", 0, false);
    quant->animation->play("q", true, false, 0);
    quant->sprTracker = strumLine;
    quant->xAdd = -32;
    quant->yAdd = 8;
    add(quant);

    strumLineNotes = hx::make<flixel::FlxTypedGroup<objects::StrumNote>>();
    // Eight arrows make two groups of four, with i % 4 giving the direction within a group. For i
    // = 5 that is x 240 and direction 1, the second arrow of the right-hand group.
    for (int i = 0; i < 8; ++i) {
        auto note = hx::make<objects::StrumNote>(GRID_SIZE * (i + 1), strumLine->y, i % 4, 0);
        note->setGraphicSize(GRID_SIZE, GRID_SIZE);
        // Resizing the graphic leaves the hitbox at its old size, so it has to be refreshed after
        // setGraphicSize for the arrow to fill exactly one cell.
        note->updateHitbox();
        note->playAnim("static", true);
        note->scrollFactor->set(1, 1);
        strumLineNotes->add(note);
    }
    add(strumLineNotes);
    camPos = hx::make<flixel::FlxObject>(0, 0, 1, 1);
    camPos->setPosition(strumLine->x + CAM_OFFSET, strumLine->y);
    dummyArrow = hx::make<flixel::FlxSprite>();
    dummyArrow->makeGraphic(GRID_SIZE, GRID_SIZE);
    dummyArrow->set_antialiasing(antialiasing);
    add(dummyArrow);

    // The panel is made before the help text because the rows are placed under its bottom edge,
    // but added after them so that it is drawn on top.
    UI_box = newPanel();
    // The first piece is turned into a std::string because two plain character pointers can't be
    // joined with +.
    text = hx::String(std::string(helpText) + playText + editText);
    const auto rows = text.split("\n");
    // Under the panel's drawn bottom: the tab headers above it count in its height.
    const double panelBottom = UI_box->back->y + UI_box->back->get_height();
    // Rows are 12 px apart, starting 8 px under the panel, so row 3 lies 44 px below it. Blank
    // rows are made as well and hold their place, which gives the gaps between groups of keys.
    for (size_t i = 0; i < rows.size(); ++i) {
        auto row = hx::make<flixel::FlxText>(UI_box->x, panelBottom + 8 + 12.0 * i, 0, rows[i], 14);
        row->setFormat(backend::Paths::font("vcr.ttf"), 14, flixel::FlxColor::WHITE, "left");
        add(fixed(row));
    }
    add(UI_box);
    addSongUI();
    addSectionUI();
    addNoteUI();
    addEventsUI();
    addChartingUI();
    addDataUI();
    updateHeads();
    updateWaveform();

    // Sustains go in first, then notes, then the type labels, so that a note covers the start of
    // its sustain and its label stays readable on top.
    add(curRenderedSustains);
    add(curRenderedNotes);
    add(curRenderedNoteType);
    add(nextRenderedSustains);
    add(nextRenderedNotes);

    // A different song starts from section 0, since the remembered curSec belonged to the previous
    // one. For the same song the call is skipped and the section is kept. lastSong may only be
    // updated after this test, or the two names would always match.
    if (lastSong != currentSongName) changeSection();
    lastSong = currentSongName;

    zoomTxt = hx::make<flixel::FlxText>(10, 10, 0, "Zoom: 1 / 1", 16);
    add(fixed(zoomTxt));
    // Draws the grid again now that the panel's pages and widgets exist, which they did not at the
    // first drawing.
    updateGrid();
    // Closing the window must not lose what leaving the editor would have kept.
    FlxG::signals->preGameClose->add(this, &ChartingState::autosaveSong);
    MusicBeatState::create();
}

// Makes the empty tabbed panel. Each tab uses one word as both its name and its label; the name is
// the key by which a page is matched to its tab, so a change here has to be made in the page as
// well.
hx::Ref<flixel::FlxUITabMenu> ChartingState::newPanel() {
    auto tabs = hx::make<hx::Array>();
    for (const char* name : {"Song", "Section", "Note", "Events", "Charting", "Data"}) {
        auto tab = hx::make<hx::Anon>();
        tab->set("name", name);
        tab->set("label", name);
        tabs->push(hx::Dynamic(tab));
    }
    auto panel = hx::make<flixel::FlxUITabMenu>(nullptr, nullptr, tabs, nullptr, true);
    panel->resize(300, 400);
    // With a GRID_SIZE of 40 this is x 660. The scroll factor of 0 keeps the panel at that place
    // on the screen while the grid moves.
    panel->set_x(640 + GRID_SIZE / 2);
    panel->set_y(25);
    panel->scrollFactor->set(0, 0);
    return panel;
}

// Undoes what create attached outside this object. The signal outlives the state, so a listener
// left on it would call autosaveSong on an editor that is gone. The base class goes last, as it
// tears down the state's own members.
void ChartingState::destroy() {
    FlxG::signals->preGameClose->remove(this, &ChartingState::autosaveSong);
    // This store belongs to the Note class and not to the editor, so it would otherwise carry the
    // editor's note colours into the next state.
    objects::Note::globalRgbShaders.clear();
    backend::NoteTypesConfig::clearNoteTypesData();
    MusicBeatState::destroy();
}

// Runs for every sub-state that closes, prompts included, so the playtesting flag decides whether
// there is anything to restore. After a play-test it puts back the tracks, the end-of-song
// callback, the presence text and the grid.
void ChartingState::closeSubState() {
    if (playtesting) {
        // Once restored, a prompt closed later leaves the music alone.
        playtesting = false;
        // Puts one track back to where the play-test began. The order of the last two steps
        // matters: the stepper's volume is set first and a ticked mute box then overrides it, so
        // 0.6 with mute on ends as 0. A missing track is skipped, and a missing widget leaves that
        // setting as it is.
        const auto restore = [this](flixel::FlxSound* track, flixel::FlxUINumericStepper* volume,
                                    flixel::FlxUICheckBox* mute) {
            if (!track) return;
            track->pause();
            track->set_time(playtestingTime);
            if (volume) track->set_volume(volume->get_value());
            if (mute && mute->get_checked()) track->set_volume(0);
        };
        restore(music(), instVolume.get(), check_mute_inst.get());
        // The instrumental gets back the callback held in playtestingOnComplete, so that reaching
        // the end of the song is again handled by the editor.
        if (flixel::FlxSound* instrumental = music()) instrumental->onComplete = playtestingOnComplete;
        restore(vocals.get(), voicesVolume.get(), check_mute_vocals.get());
        restore(opponentVocals.get(), voicesOppVolume.get(), check_mute_vocals_opponent.get());
        backend::DiscordClient::changePresence("Chart Editor", presenceState(*_song));
        // The play-test leaves the clock at another tempo: the section's own comes back.
        updateGrid();
    }
    // Called in both cases, because a prompt also has to be closed by the base class.
    MusicBeatState::closeSubState();
}

void ChartingState::redo() {}

// The music track belongs to the sound front end, so this is a borrowed pointer and may be null
// when nothing is loaded. Callers test it and fetch it anew rather than keep it.
flixel::FlxSound* ChartingState::music() {
    return FlxG::sound ? FlxG::sound->music.get() : nullptr;
}

// The zoom factor for curZoom, or 0 when the index lies outside the list. The size is cast to int
// so that both sides of the comparison are signed.
double ChartingState::zoom() const {
    return curZoom >= 0 && curZoom < static_cast<int>(zoomList.size()) ? zoomList[curZoom] : 0;
}

// The section as a borrowed pointer, or null when there is no chart, no list, no such index or an
// entry that is no record. Callers can thus ask for a neighbour without checking first: with 5
// sections, both -1 and 5 give null.
hx::Anon* ChartingState::sectionAt(int index) const {
    const hx::Array* sections = _song ? _song->get("notes").as<hx::Array>() : nullptr;
    return sections && index >= 0 && index < sections->get_length() ? sections->items[index].as<hx::Anon>() : nullptr;
}

// Reads one on/off option from the save. With no save object, or one without data, the answer is
// false, so options start switched off.
bool ChartingState::savedFlag(const char* key) {
    return FlxG::save && FlxG::save->data && FlxG::save->data->get(key).truthy();
}

// True when at least one of the three tracks is picked as the waveform's source.
bool ChartingState::waveformChosen() {
    return savedFlag("chart_waveformInst") || savedFlag("chart_waveformVoices") || savedFlag("chart_waveformOppVoices");
}

// Makes the class reachable by name. The strings are the public names and must stay the same even
// if a C++ member is renamed. Default arguments are given here separately from those in the C++
// declarations, so a change to one has to be repeated in the other. Helpers such as music, zoom
// and sectionAt are left out and can be used from C++ only.
HX_REGISTER {
    using S = ChartingState;
    hx::bind<S>("states.editors.ChartingState")
        .extends<backend::MusicBeatState>()
        .constructor<hx::Dynamic, hx::Dynamic>(hx::arg("transIn") = nullptr, hx::arg("transOut") = nullptr)
        .staticVar("noteTypeList", &S::noteTypeList)
        .staticVar("GRID_SIZE", &S::GRID_SIZE)
        .staticVar("quantization", &S::quantization)
        .staticVar("curQuant", &S::curQuant)
        .staticVar("vortex", &S::vortex)
        .staticVar("curSec", &S::curSec)
        .staticVar("lastSong", &S::lastSong)
        .staticVar("goToPlayState", &S::goToPlayState)
        .var("ignoreWarnings", &S::ignoreWarnings)
        .var("curNoteTypes", &S::curNoteTypes)
        .var("undos", &S::undos)
        .var("redos", &S::redos)
        .var("curUndoIndex", &S::curUndoIndex)
        .var("curRedoIndex", &S::curRedoIndex)
        .var("eventStuff", &S::eventStuff)
        .var("_file", &S::_file)
        .var("UI_box", &S::UI_box)
        .var("bpmTxt", &S::bpmTxt)
        .var("camPos", &S::camPos)
        .var("strumLine", &S::strumLine)
        .var("quant", &S::quant)
        .var("strumLineNotes", &S::strumLineNotes)
        .var("curSong", &S::curSong)
        .var("CAM_OFFSET", &S::CAM_OFFSET)
        .var("dummyArrow", &S::dummyArrow)
        .var("curRenderedSustains", &S::curRenderedSustains)
        .var("curRenderedNotes", &S::curRenderedNotes)
        .var("curRenderedNoteType", &S::curRenderedNoteType)
        .var("nextRenderedSustains", &S::nextRenderedSustains)
        .var("nextRenderedNotes", &S::nextRenderedNotes)
        .var("gridBG", &S::gridBG)
        .var("nextGridBG", &S::nextGridBG)
        .var("curEventSelected", &S::curEventSelected)
        .var("_song", &S::_song)
        .var("curSelectedNote", &S::curSelectedNote)
        .var("playbackSpeed", &S::playbackSpeed)
        .var("vocals", &S::vocals)
        .var("opponentVocals", &S::opponentVocals)
        .var("leftIcon", &S::leftIcon)
        .var("rightIcon", &S::rightIcon)
        .var("value1InputText", &S::value1InputText)
        .var("value2InputText", &S::value2InputText)
        .var("currentSongName", &S::currentSongName)
        .var("zoomTxt", &S::zoomTxt)
        .var("zoomList", &S::zoomList)
        .var("curZoom", &S::curZoom)
        .var("blockPressWhileTypingOn", &S::blockPressWhileTypingOn)
        .var("blockPressWhileTypingOnStepper", &S::blockPressWhileTypingOnStepper)
        .var("blockPressWhileScrolling", &S::blockPressWhileScrolling)
        .var("waveformSprite", &S::waveformSprite)
        .var("gridLayer", &S::gridLayer)
        .var("quantizations", &S::quantizations)
        .var("text", &S::text)
        .var("mouseQuant", &S::mouseQuant)
        .var("check_mute_inst", &S::check_mute_inst)
        .var("check_mute_vocals", &S::check_mute_vocals)
        .var("check_mute_vocals_opponent", &S::check_mute_vocals_opponent)
        .var("check_vortex", &S::check_vortex)
        .var("check_warnings", &S::check_warnings)
        .var("playSoundBf", &S::playSoundBf)
        .var("playSoundDad", &S::playSoundDad)
        .var("UI_songTitle", &S::UI_songTitle)
        .var("stageDropDown", &S::stageDropDown)
        .var("sliderRate", &S::sliderRate)
        .var("stepperBeats", &S::stepperBeats)
        .var("check_mustHitSection", &S::check_mustHitSection)
        .var("check_gfSection", &S::check_gfSection)
        .var("check_changeBPM", &S::check_changeBPM)
        .var("stepperSectionBPM", &S::stepperSectionBPM)
        .var("check_altAnim", &S::check_altAnim)
        .var("sectionToCopy", &S::sectionToCopy)
        .var("notesCopied", &S::notesCopied)
        .var("stepperSusLength", &S::stepperSusLength)
        .var("strumTimeInputText", &S::strumTimeInputText)
        .var("noteTypeDropDown", &S::noteTypeDropDown)
        .var("currentType", &S::currentType)
        .var("eventDropDown", &S::eventDropDown)
        .var("descText", &S::descText)
        .var("selectedEventText", &S::selectedEventText)
        .var("metronome", &S::metronome)
        .var("mouseScrollingQuant", &S::mouseScrollingQuant)
        .var("disableAutoScrolling", &S::disableAutoScrolling)
        .var("metronomeStepper", &S::metronomeStepper)
        .var("metronomeOffsetStepper", &S::metronomeOffsetStepper)
        .var("instVolume", &S::instVolume)
        .var("voicesVolume", &S::voicesVolume)
        .var("voicesOppVolume", &S::voicesOppVolume)
        .var("gameOverCharacterInputText", &S::gameOverCharacterInputText)
        .var("gameOverSoundInputText", &S::gameOverSoundInputText)
        .var("gameOverLoopInputText", &S::gameOverLoopInputText)
        .var("gameOverEndInputText", &S::gameOverEndInputText)
        .var("noteSkinInputText", &S::noteSkinInputText)
        .var("noteSplashesInputText", &S::noteSplashesInputText)
        .var("playtesting", &S::playtesting)
        .var("playtestingTime", &S::playtestingTime)
        .var("playtestingOnComplete", &S::playtestingOnComplete)
        .var("lastConductorPos", &S::lastConductorPos)
        .var("colorSine", &S::colorSine)
        .var("lastSecBeats", &S::lastSecBeats)
        .var("lastSecBeatsNext", &S::lastSecBeatsNext)
        .var("columns", &S::columns)
        .var("waveformPrinted", &S::waveformPrinted)
        .var("wavData", &S::wavData)
        .var("lastWaveformHeight", &S::lastWaveformHeight)
        .var("characterData", &S::characterData)
        .var("characterFailed", &S::characterFailed)
        .var("missingText", &S::missingText)
        .var("missingTextTimer", &S::missingTextTimer)
        .method("create", &S::create)
        .method("destroy", &S::destroy)
        .method("closeSubState", &S::closeSubState)
        .method("redo", &S::redo)
        .method("undo", &S::undo)
        .method("loadSong", &S::loadSong)
        .method("generateSong", &S::generateSong)
        .method("loadJson", &S::loadJson, hx::arg("song"))
        .method("loadCharacterFile", &S::loadCharacterFile, hx::arg("char"))
        .method("getSectionBeats",
                [](S& self, const hx::Dynamic& section) {
                    // Null has to arrive as "no section given" and not as 0, since 0 is a real
                    // section, the first.
                    return self.getSectionBeats(section.isNull() ? std::nullopt : std::optional<int>(section.asInt()));
                },
                hx::arg("section") = nullptr)
        .method("sectionStartTime", &S::sectionStartTime, hx::arg("add") = 0)
        .method("getStrumTime", &S::getStrumTime, hx::arg("yPos"), hx::arg("doZoomCalc") = true)
        .method("getYfromStrum", &S::getYfromStrum, hx::arg("strumTime"), hx::arg("doZoomCalc") = true)
        .method("getYfromStrumNotes", &S::getYfromStrumNotes, hx::arg("strumTime"), hx::arg("beats"))
        .method("recalculateSteps", &S::recalculateSteps, hx::arg("add") = 0)
        .method("changeSection", &S::changeSection, hx::arg("sec") = 0, hx::arg("updateMusic") = true)
        .method("resetSection", &S::resetSection, hx::arg("songBeginning") = false)
        .method("addSection", &S::addSection, hx::arg("sectionBeats") = 4)
        .method("strumLineUpdateY", &S::strumLineUpdateY)
        .method("updateZoom", &S::updateZoom)
        .method("reloadGridLayer", &S::reloadGridLayer)
        .method("pauseAndSetVocalsTime", &S::pauseAndSetVocalsTime)
        .method("updateGrid", &S::updateGrid)
        .method("setupNoteData", &S::setupNoteData, hx::arg("i"), hx::arg("isNextSection"))
        .method("setupSusNote", &S::setupSusNote, hx::arg("note"), hx::arg("beats") = 0)
        .method("updateHeads", &S::updateHeads)
        .method("setAllLabelsOffset", &S::setAllLabelsOffset, hx::arg("button"), hx::arg("x"), hx::arg("y"))
        .method("getEventName", &S::getEventName, hx::arg("names"))
        .method("saveLevel", &S::saveLevel)
        .method("saveEvents", &S::saveEvents)
        .method("autosaveSong", &S::autosaveSong)
        .method("onSaveComplete", &S::onSaveComplete, hx::arg("_"))
        .method("onSaveCancel", &S::onSaveCancel, hx::arg("_"))
        .method("onSaveError", &S::onSaveError, hx::arg("_"))
        .method("sortByTime", &S::sortByTime, hx::arg("Obj1"), hx::arg("Obj2"))
        .method("update", &S::update, hx::arg("elapsed"))
        .method("addSongUI", &S::addSongUI)
        .method("addSectionUI", &S::addSectionUI)
        .method("addNoteUI", &S::addNoteUI)
        .method("addEventsUI", &S::addEventsUI)
        .method("addChartingUI", &S::addChartingUI)
        .method("addDataUI", &S::addDataUI)
        .method("getEvent", &S::getEvent, hx::arg("id"), hx::arg("sender"), hx::arg("data"),
                hx::arg("params") = nullptr)
        .method("updateSectionUI", &S::updateSectionUI)
        .method("updateNoteUI", &S::updateNoteUI)
        .method("updateJsonData", &S::updateJsonData)
        .method("addNote",
                [](S& self, const hx::Dynamic& strum, const hx::Dynamic& data, const hx::Dynamic& type) {
                    // The same distinction for a time: 0 is the very start of the song, while null
                    // means that no time was given.
                    const auto number = [](const hx::Dynamic& v) {
                        return v.isNull() ? std::nullopt : std::optional<double>(v.asFloat());
                    };
                    // For whole numbers too, 0 is a real value, the first column or the first note
                    // type, so null must not turn into it.
                    const auto whole = [](const hx::Dynamic& v) {
                        return v.isNull() ? std::nullopt : std::optional<int>(v.asInt());
                    };
                    // A call by name with (null, 0, null) thus becomes an addNote with only the
                    // column given, and the method itself chooses the time and the type.
                    self.addNote(number(strum), whole(data), whole(type));
                },
                hx::arg("strum") = nullptr, hx::arg("data") = nullptr, hx::arg("type") = nullptr)
        .method("deleteNote", &S::deleteNote, hx::arg("note"))
        .method("selectNote", &S::selectNote, hx::arg("note"))
        .method("doANoteThing", &S::doANoteThing, hx::arg("cs"), hx::arg("d"), hx::arg("style"))
        .method("changeNoteSustain", &S::changeNoteSustain, hx::arg("value"))
        .method("changeEventSelected", &S::changeEventSelected, hx::arg("change") = 0)
        .method("clearEvents", &S::clearEvents)
        .method("clearSong", &S::clearSong)
        .method("getNotes", &S::getNotes)
        .method("updateWaveform", &S::updateWaveform);
}

} // namespace states::editors
