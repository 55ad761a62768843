#pragma once
// The chart editor: one song's chart on a scrolling grid of eight note columns and an event
// column, played against its tracks, play-tested in a sub-state over itself and written as
// chart, events-only and autosave texts. One class, its member functions split by job over the
// files beside this header. The statics outlive a visit, so the same song reopens at the same
// section with the same snap.
#include "backend/MusicBeatState.hpp"
#include "hx/Anon.hpp"
#include "hx/Array.hpp"

#include <functional>
#include <optional>
#include <vector>

namespace flixel {
class FlxObject;
class FlxSprite;
class FlxText;
class FlxSound;
class FlxTimer;
class FlxButton;
class FlxUITabMenu;
class FlxUIInputText;
class FlxUICheckBox;
class FlxUINumericStepper;
class FlxUIDropDownMenu;
class FlxUISlider;
template <class T> class FlxTypedGroup;
} // namespace flixel
namespace objects {
class Note;
class StrumNote;
class HealthIcon;
class AttachedSprite;
} // namespace objects
namespace openfl {
class Event;
class FileReference;
struct SoundSamples;
} // namespace openfl

namespace states::editors {

class AttachedFlxText;

class ChartingState : public backend::MusicBeatState {
    HX_CLASS(ChartingState, backend::MusicBeatState)
    explicit ChartingState(hx::Dynamic transIn = hx::Dynamic(), hx::Dynamic transOut = hx::Dynamic());
    ~ChartingState() override;

    // [left min, left max], [right min, right max]: one magnitude per pixel row.
    using WavData = std::vector<std::vector<std::vector<double>>>;

    // ---- statics: set once at start-up, kept across visits
    // The built-in note types; a chart note whose type is the number n has entry n.
    static std::vector<hx::String> noteTypeList;
    static int GRID_SIZE;
    static int quantization;
    static int curQuant;
    static bool vortex;
    static int curSec;
    static hx::String lastSong;
    static bool goToPlayState;

    // ---- instance fields, in their declared (and enumerated) order
    bool ignoreWarnings = false;
    std::vector<hx::String> curNoteTypes;
    hx::Ref<hx::Array> undos = hx::make<hx::Array>();
    hx::Ref<hx::Array> redos = hx::make<hx::Array>();
    int curUndoIndex = 0;
    int curRedoIndex = 0;
    // [event name, description] rows: the built-in catalogue, then the custom events.
    std::vector<std::vector<hx::String>> eventStuff;
    hx::Ref<openfl::FileReference> _file;
    hx::Ref<flixel::FlxUITabMenu> UI_box;
    hx::Ref<flixel::FlxText> bpmTxt;
    hx::Ref<flixel::FlxObject> camPos;
    hx::Ref<flixel::FlxSprite> strumLine;
    hx::Ref<objects::AttachedSprite> quant;
    hx::Ref<flixel::FlxTypedGroup<objects::StrumNote>> strumLineNotes;
    hx::String curSong = "Test";
    int CAM_OFFSET = 360;
    hx::Ref<flixel::FlxSprite> dummyArrow;
    hx::Ref<flixel::FlxTypedGroup<flixel::FlxSprite>> curRenderedSustains;
    hx::Ref<flixel::FlxTypedGroup<objects::Note>> curRenderedNotes;
    hx::Ref<flixel::FlxTypedGroup<AttachedFlxText>> curRenderedNoteType;
    hx::Ref<flixel::FlxTypedGroup<flixel::FlxSprite>> nextRenderedSustains;
    hx::Ref<flixel::FlxTypedGroup<objects::Note>> nextRenderedNotes;
    hx::Ref<flixel::FlxSprite> gridBG;
    hx::Ref<flixel::FlxSprite> nextGridBG;
    int curEventSelected = 0;
    hx::Ref<hx::Anon> _song;
    // A note entry or an event group of the chart itself, compared by identity.
    hx::Ref<hx::Array> curSelectedNote;
    double playbackSpeed = 1;
    hx::Ref<flixel::FlxSound> vocals;
    hx::Ref<flixel::FlxSound> opponentVocals;
    hx::Ref<objects::HealthIcon> leftIcon, rightIcon;
    hx::Ref<flixel::FlxUIInputText> value1InputText, value2InputText;
    hx::String currentSongName;
    hx::Ref<flixel::FlxText> zoomTxt;
    std::vector<double> zoomList{0.25, 0.5, 1, 2, 3, 4, 6, 8, 12, 16, 24};
    int curZoom = 2;
    std::vector<hx::Ref<flixel::FlxUIInputText>> blockPressWhileTypingOn;
    std::vector<hx::Ref<flixel::FlxUINumericStepper>> blockPressWhileTypingOnStepper;
    std::vector<hx::Ref<flixel::FlxUIDropDownMenu>> blockPressWhileScrolling;
    hx::Ref<flixel::FlxSprite> waveformSprite;
    hx::Ref<flixel::FlxTypedGroup<flixel::FlxSprite>> gridLayer;
    std::vector<int> quantizations{4, 8, 12, 16, 20, 24, 32, 48, 64, 96, 192};
    hx::String text = "";
    bool mouseQuant = false;
    hx::Ref<flixel::FlxUICheckBox> check_mute_inst, check_mute_vocals, check_mute_vocals_opponent;
    hx::Ref<flixel::FlxUICheckBox> check_vortex, check_warnings;
    hx::Ref<flixel::FlxUICheckBox> playSoundBf, playSoundDad;
    hx::Ref<flixel::FlxUIInputText> UI_songTitle;
    hx::Ref<flixel::FlxUIDropDownMenu> stageDropDown;
    hx::Ref<flixel::FlxUISlider> sliderRate;
    hx::Ref<flixel::FlxUINumericStepper> stepperBeats;
    hx::Ref<flixel::FlxUICheckBox> check_mustHitSection, check_gfSection, check_changeBPM;
    hx::Ref<flixel::FlxUINumericStepper> stepperSectionBPM;
    hx::Ref<flixel::FlxUICheckBox> check_altAnim;
    int sectionToCopy = 0;
    hx::Ref<hx::Array> notesCopied;
    hx::Ref<flixel::FlxUINumericStepper> stepperSusLength;
    hx::Ref<flixel::FlxUIInputText> strumTimeInputText;
    hx::Ref<flixel::FlxUIDropDownMenu> noteTypeDropDown;
    int currentType = 0;
    hx::Ref<flixel::FlxUIDropDownMenu> eventDropDown;
    hx::Ref<flixel::FlxText> descText;
    hx::Ref<flixel::FlxText> selectedEventText;
    hx::Ref<flixel::FlxUICheckBox> metronome, mouseScrollingQuant, disableAutoScrolling;
    hx::Ref<flixel::FlxUINumericStepper> metronomeStepper, metronomeOffsetStepper;
    hx::Ref<flixel::FlxUINumericStepper> instVolume, voicesVolume, voicesOppVolume;
    hx::Ref<flixel::FlxUIInputText> gameOverCharacterInputText, gameOverSoundInputText, gameOverLoopInputText,
        gameOverEndInputText, noteSkinInputText, noteSplashesInputText;
    bool playtesting = false;
    double playtestingTime = 0;
    std::function<void()> playtestingOnComplete;
    double lastConductorPos = 0;
    double colorSine = 0;
    double lastSecBeats = 0, lastSecBeatsNext = 0;
    int columns = 9;
    bool waveformPrinted = true;
    WavData wavData{{{0}, {0}}, {{0}, {0}}};
    int lastWaveformHeight = 0;
    // iconP1, iconP2, vocalsP1, vocalsP2: the two singers' icon names and vocal suffixes.
    hx::Ref<hx::Anon> characterData;
    bool characterFailed = false;
    hx::Ref<flixel::FlxText> missingText;
    hx::Ref<flixel::FlxTimer> missingTextTimer;

    // ---- state, registration and the play-test's return (ChartingState.cpp)
    void create() override;
    void destroy() override;
    void closeSubState() override;
    // Does nothing: the editor keeps no history.
    void redo();

    // ---- song and chart loading (ChartingStateLoading.cpp)
    void loadSong();
    void generateSong();
    void loadJson(const hx::String& song);
    // The parsed character file; a record without keys when even the default one fails.
    hx::Dynamic loadCharacterFile(const hx::String& name);
    // The file of a plain name (a mod's copy first), else the default character's with `failed`
    // set; a record without keys when even that does not read. The play-test reads it too.
    static hx::Ref<hx::Anon> characterFile(const hx::String& name, bool& failed);

    // ---- grid geometry, time and sections (ChartingStateGrid.cpp)
    // No index: the current section.
    double getSectionBeats(std::optional<int> section = std::nullopt) const;
    double sectionStartTime(int add = 0) const;
    double getStrumTime(double yPos, bool doZoomCalc = true) const;
    double getYfromStrum(double strumTime, bool doZoomCalc = true) const;
    double getYfromStrumNotes(double strumTime, double beats) const;
    int recalculateSteps(double add = 0);
    void changeSection(int sec = 0, bool updateMusic = true);
    void resetSection(bool songBeginning = false);
    void addSection(double sectionBeats = 4);
    void strumLineUpdateY();
    void updateZoom();
    void reloadGridLayer();
    void pauseAndSetVocalsTime();

    // ---- drawing notes and events (ChartingStateDrawing.cpp)
    void updateGrid();
    hx::Ref<objects::Note> setupNoteData(const hx::Ref<hx::Array>& i, bool isNextSection);
    hx::Ref<flixel::FlxSprite> setupSusNote(const hx::Ref<objects::Note>& note, double beats = 0);
    void updateHeads();
    void setAllLabelsOffset(const hx::Ref<flixel::FlxButton>& button, double x, double y);
    // The names of a group's events joined by ", ".
    hx::String getEventName(const hx::Ref<hx::Array>& names) const;

    // ---- saving (ChartingStateSaving.cpp)
    void saveLevel();
    void saveEvents();
    void autosaveSong();
    void onSaveComplete(const hx::Ref<openfl::Event>& event);
    void onSaveCancel(const hx::Ref<openfl::Event>& event);
    void onSaveError(const hx::Ref<openfl::Event>& event);
    // -1, 0 or 1 by element 0 of two entries.
    int sortByTime(const hx::Ref<hx::Array>& obj1, const hx::Ref<hx::Array>& obj2) const;

    // ---- helpers the editor's files share (ChartingState.cpp)
    // The instrumental (the engine's music); null before the song is loaded.
    static flixel::FlxSound* music();
    // Entry `curZoom` of `zoomList`; 0 outside the list.
    double zoom() const;
    // The chart's section at `index`, or null.
    hx::Anon* sectionAt(int index) const;
    // A key of the save slot that holds a true value.
    static bool savedFlag(const char* key);
    // One of the three waveform boxes is ticked.
    static bool waveformChosen();

    // ---- frame update, keys and mouse
    void update(double elapsed) override;

    // ---- panel pages and their events
    // The side panel's six tabs, empty, in place right of the grid.
    static hx::Ref<flixel::FlxUITabMenu> newPanel();
    void addSongUI();
    void addSectionUI();
    void addNoteUI();
    void addEventsUI();
    void addChartingUI();
    void addDataUI();
    void getEvent(const hx::String& id, const hx::Dynamic& sender, const hx::Dynamic& data,
                  const hx::Dynamic& params) override;
    void updateSectionUI();
    void updateNoteUI();
    void updateJsonData();

    // ---- note and event editing
    void addNote(std::optional<double> strum = std::nullopt, std::optional<int> data = std::nullopt,
                 std::optional<int> type = std::nullopt);
    void deleteNote(const hx::Ref<objects::Note>& note);
    void selectNote(const hx::Ref<objects::Note>& note);
    void doANoteThing(double cs, int d, int style);
    void changeNoteSustain(double value);
    void changeEventSelected(int change = 0);
    void clearEvents();
    void clearSong();
    hx::Ref<hx::Array> getNotes();
    void undo();

    // ---- waveform
    void updateWaveform();
    // Times in ms; no table: a new one; rows: 1280 when absent.
    WavData waveformData(const openfl::SoundSamples* buffer, double time, double endTime, double multiply = 1,
                         const WavData* array = nullptr, int steps = 1280);

    // ---- helpers of the frame, editing and panel files
    // The instrumental kept inside 0..its length; past the end, back to section 0.
    void keepInstInBounds();
    // Song position, strum line, receptors and camera target follow the instrumental.
    void followInst();
    bool pointerOverGrid() const;
    void updateCursorAndClicks();
    // Also turns the volume keys off while a listed field or stepper has the keyboard.
    bool keyboardBlocked() const;
    // The key table; true when the frame ends there (leaving for the editors menu).
    bool handleKeys(double elapsed);
    void vortexKeys(bool upOrDown);
    // The instrumental's time one snap step back or on from the current beat.
    double snapTarget(bool back) const;
    void stopAllTracks();
    void updatePlaybackRate();
    void updateStatusText();
    void updateRenderedNotes(double elapsed);
    void updateMetronome();
    // The chart column a grid marker stands for (-1 for an event marker).
    int columnOf(const objects::Note& note) const;
    // Nothing selected, and the tabs say so.
    void dropSelection();
    // Rows of one waveform picture; a taller section gets more pictures below the first.
    static constexpr int WAVEFORM_TILE = 4096;
    std::vector<hx::Ref<flixel::FlxSprite>> waveformTiles;
    void resizeWaveform(int width, int height);
    // Song page: a drop-down of names writing the chart's `key`; a confirmation prompt before
    // a destructive action (none with ignoreWarnings); the two loads it guards.
    hx::Ref<flixel::FlxUIDropDownMenu> nameDropDown(double x, double y, const std::vector<hx::String>& names,
                                                   const char* key, std::function<void()> then);
    void confirmThen(std::function<void()> action);
    void loadEventsFile();
    void loadAutosave();
    // The chart-loading error text, shown for 5 s.
    void showLoadError(const hx::String& error);
    // Section page: whether a group's time lies in section curSec + add; the operations.
    bool inSectionWindow(const hx::Array& group, int add) const;
    void copySection();
    void pasteSection(bool notes, bool events);
    void clearSection(bool notes, bool events);
    void copyLastSection(int distance);
    void duetNotes();
    // Changes every note of the current section, then redraws.
    void forEachSectionNote(const std::function<void(hx::Array&)>& change);
    // Note and Events pages: the type list and the custom events of the content folders.
    void collectNoteTypes();
    void collectCustomEvents();
    void removeShownEvent();

private:
    // Events in time order, stably, once there are two groups (ChartingStateSaving.cpp).
    void sortEvents();
    // One save dialog for the text, unless the text is empty.
    void save(const hx::String& text, const hx::String& name);
    // The dialog's listeners off and the dialog dropped.
    void dropFile();
};

} // namespace states::editors
