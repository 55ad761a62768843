#pragma once
// The play state: where a song is played. One class, its member functions split by job over the
// files beside this header (record, scripts, creation, chart, clock, frame, beats, input, hits,
// score, events, ending, dialogue, videos). The statics outlive
// any one play: the chart to play, the story run, the stage's UI style, the receptor layout and
// the live instance.
#include "backend/MusicBeatState.hpp"
#include "hx/Anon.hpp"
#include "hx/Array.hpp"
#include "hx/Map.hpp"
#include "openfl/events/StageKeyListeners.hpp"
#include "states/EventNote.hpp"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace flixel {
class FlxObject;
class FlxSprite;
class FlxSpriteGroup;
class FlxText;
class FlxSound;
class FlxCamera;
class FlxTween;
class FlxTimer;
class FlxRuntimeShader;
class FlxState;
class FlxSubState;
template <class T> class FlxTypedGroup;
} // namespace flixel
namespace objects {
class Note;
class StrumNote;
class NoteSplash;
class Character;
class HealthIcon;
class Bar;
class Video4;
} // namespace objects
namespace hxvlc {
class FlxVideo;
}
namespace backend {
class Rating;
}
namespace openfl {
class KeyboardEvent;
}
namespace kavrolua {
class LuaScriptInterface;
class HScriptInterface;
class DebugLuaText;
} // namespace kavrolua

namespace states {

class PlayState : public backend::MusicBeatState {
    HX_CLASS(PlayState, backend::MusicBeatState)
    explicit PlayState(hx::Dynamic transIn = hx::Dynamic(), hx::Dynamic transOut = hx::Dynamic());
    ~PlayState() override;

    // ---- statics
    static int STRUM_X;
    static int STRUM_X_MIDDLESCROLL;
    static double daPixelZoom;
    // [name, limit] rows by accuracy; the last row names an accuracy of exactly 1.
    static hx::Ref<hx::Array> ratingStuff;
    static hx::String curStage;
    static hx::String stageUI;
    // "pixel", or any style ending in "-pixel".
    static bool get_isPixelStage();

    static hx::Ref<hx::Anon> SONG;
    // A field of SONG; null when there is no chart.
    static hx::Dynamic chartField(std::string_view name);
    // A song's voice tracks into two sounds: the player's under its suffix, else the song's one
    // voice track; the opponent's under its suffix. A missing track leaves its sound empty.
    static void loadVoices(const hx::String& song, const hx::String& playerSuffix, const hx::String& opponentSuffix,
                           flixel::FlxSound& player, flixel::FlxSound& opponent);
    static bool isStoryMode;
    static int storyWeek;
    static std::vector<hx::String> storyPlaylist;
    static int storyDifficulty;
    static bool changedDifficulty;
    static bool chartingMode;
    static int campaignScore;
    static int campaignMisses;
    static int deathCounter;
    static bool seenCutscene;
    static double startOnTime;
    static bool gorblefakeStart;
    static hx::Ref<flixel::FlxObject> prevCamFollow;
    static PlayState* instance;
    // The song played when no chart was given; also the song whose camera zooms differ.
    static const char* const starterSong;

    // ---- instance fields, in their declared (and enumerated) order
    bool isCameraOnForcedPos = false;
    hx::Ref<hx::StringMap> boyfriendMap, dadMap, gfMap;
    hx::Ref<hx::StringMap> variables;
    std::vector<hx::Ref<kavrolua::HScriptInterface>> hscriptArray;
    std::vector<hx::String> instancesExclude;
    hx::Ref<hx::StringMap> modchartTweens, modchartSprites, modchartTimers, modchartSounds, modchartTexts,
        modchartSaves;
    double BF_X = 0, BF_Y = 0, DAD_X = 0, DAD_Y = 0, GF_X = 0, GF_Y = 0;
    hx::Ref<flixel::FlxTween> songSpeedTween;
    double songSpeed = 0;
    hx::String songSpeedType;
    double noteKillOffset = 0;
    double playbackRate = 0;
    hx::Ref<flixel::FlxSpriteGroup> boyfriendGroup, dadGroup, gfGroup;
    double spawnTime = 0;
    hx::Ref<flixel::FlxSound> inst, vocals, opponentVocals;
    hx::Ref<objects::Character> dad, gf, boyfriend;
    hx::Ref<flixel::FlxTypedGroup<objects::Note>> notes;
    std::deque<hx::Ref<objects::Note>> unspawnNotes;
    std::deque<hx::Ref<EventNote>> eventNotes;
    hx::Ref<flixel::FlxObject> camFollow;
    hx::Ref<flixel::FlxTypedGroup<objects::StrumNote>> strumLineNotes, opponentStrums, playerStrums;
    hx::Ref<flixel::FlxTypedGroup<objects::NoteSplash>> grpNoteSplashes;
    bool camZooming = false;
    double camZoomingMult = 0, camZoomingDecay = 0;
    hx::String curSong;
    int gfSpeed = 0;
    double health = 0;
    int combo = 0;
    hx::Ref<objects::Bar> healthBar, timeBar;
    double songPercent = 0;
    hx::Ref<hx::Array> ratingsData;
    bool generatedMusic = false, endingSong = false, startingSong = false, updateTime = false;
    double healthGain = 0, healthLoss = 0;
    bool guitarHeroSustains = false, instakillOnMiss = false, cpuControlled = false, practiceMode = false;
    double botplaySine = 0;
    hx::Ref<flixel::FlxText> botplayTxt;
    hx::Ref<objects::HealthIcon> iconP1, iconP2;
    hx::Ref<flixel::FlxCamera> camHUD, camGame, camOther;
    double cameraSpeed = 0;
    int songScore = 0, songHits = 0, songMisses = 0;
    hx::Ref<flixel::FlxText> scoreTxt, timeTxt;
    hx::Ref<flixel::FlxTween> scoreTxtTween;
    double defaultCamZoom = 0;
    std::vector<hx::String> singAnimations;
    bool inCutscene = false, skipCountdown = false;
    double songLength = 0;
    std::vector<double> boyfriendCameraOffset, opponentCameraOffset, girlfriendCameraOffset;
    hx::String storyDifficultyText, detailsText, detailsPausedText;
    std::vector<int> keysPressed;
    double boyfriendIdleTime = 0;
    bool boyfriendIdled = false;
    std::vector<hx::Ref<kavrolua::LuaScriptInterface>> luaArray;
    hx::Ref<flixel::FlxTypedGroup<kavrolua::DebugLuaText>> luaDebugGroup;
    hx::String introSoundsSuffix;
    std::vector<hx::String> keysArray;
    hx::String songName;
    std::function<void()> startCallback, endCallback;
    hx::Ref<objects::Video4> gorblefake1, gorblefake2, webcrasher, dottedline;
    hx::Ref<flixel::FlxTween> cameraZoomTween;
    // [song name, Discord application id, presence nickname] rows.
    std::vector<std::vector<hx::String>> list;
    int dialogueCount = 0;
    hx::Ref<flixel::FlxBasic> kavroDialogue;
    hx::Ref<flixel::FlxTimer> startTimer, finishTimer;
    hx::Ref<flixel::FlxSprite> countdownReady, countdownSet, countdownGo;
    // Replaceable by scripts; the state always calls through the field.
    std::function<void(bool)> updateScore = [this](bool miss) { defaultUpdateScore(miss); };
    std::function<void()> fullComboFunction = [this] { defaultFullComboFunction(); };
    int debugNum = 0;
    // Null once their scripts have started.
    hx::Ref<hx::Array> noteTypes, eventsPushed;
    bool skipArrowStartTween = false, paused = false, canReset = false, startedCountdown = false, canPause = false,
         freezeCamera = false, allowDebugKeys = false;
    std::function<void(double)> updateIconsScale = [this](double elapsed) { defaultUpdateIconsScale(elapsed); };
    std::function<void()> updateIconsPosition = [this] { defaultUpdateIconsPosition(); };
    bool iconsAnimations = false, isDead = false;
    hx::Ref<flixel::FlxTween> cameraTwn;
    bool transitioning = false;
    int totalPlayed = 0;
    double totalNotesHit = 0;
    bool showCombo = false, showComboNum = false, showRating = false;
    hx::Ref<flixel::FlxSpriteGroup> comboGroup, uiGroup;
    hx::Ref<flixel::FlxTypedGroup<flixel::FlxBasic>> noteGroup;
    std::vector<bool> strumsBlocked;
    int lastStepHit = 0, lastBeatHit = 0;
    hx::String ratingName;
    double ratingPercent = 0;
    hx::String ratingFC;
    hx::Ref<hx::StringMap> runtimeShaders;

    // ---- record (PlayState.cpp)
    void destroy() override;
    // An operation of this state by name, through the class entry (nothing when it has none).
    hx::Dynamic callOperation(std::string_view name, hx::Args args = {});

    // ---- creation (PlayStateCreate.cpp)
    void create() override;
    void startCharacterPos(objects::Character& character, bool gfCheck = false);
    void addCharacterToList(const hx::String& newCharacter, int type);
    void addBehindGF(hx::Ref<flixel::FlxBasic> object);
    void addBehindDad(hx::Ref<flixel::FlxBasic> object);
    void addBehindBF(hx::Ref<flixel::FlxBasic> object);

    // ---- chart (PlayStateChart.cpp)
    void generateSong(const hx::String& dataPath);
    void generateStaticArrows(int player);
    void makeEvent(const hx::Array& event, int i);
    void eventPushed(hx::Ref<EventNote> event);
    void eventPushedUnique(hx::Ref<EventNote> event);
    double eventEarlyTrigger(hx::Ref<EventNote> event);
    void checkEventNote();
    // One chart entry's head note and sustain pieces appended to `queue`, placed on their
    // side's half; the play-test reads charts the same way. Null `createdFrom`: this state.
    // A hold ends at `musicLength` (ms; 0 when there is no music) at the latest.
    static hx::Ref<objects::Note> queueChartNote(std::deque<hx::Ref<objects::Note>>& queue, const hx::Array& entry,
                                                 bool mustPress, bool gfNote, double playbackRate,
                                                 const hx::Dynamic& createdFrom, double musicLength);
    // The most pieces one hold gets, whatever its length and tempo say.
    static constexpr int MAX_SUSTAIN_PIECES = 4096;
    // How many pieces after the first a hold of `length` ms at `time` gets, one per step
    // (`stepCrochet` ms); 0 for a length, time or step that is not a finite number.
    static int sustainPieces(double time, double length, double stepCrochet, double musicLength);
    template <class A, class B> static int sortByTime(const A& a, const B& b) {
        return a.strumTime < b.strumTime ? -1 : a.strumTime > b.strumTime ? 1 : 0;
    }
    // Stable by strumTime, as sortByTime orders them.
    static void sortQueueByTime(std::deque<hx::Ref<objects::Note>>& queue);

    // ---- countdown and clock (PlayStateClock.cpp)
    bool startCountdown();
    hx::Ref<flixel::FlxSprite> createCountdownSprite(const hx::String& image, bool antialias);
    void cacheCountdown();
    void startSong();
    void resyncVocals();
    void setSongTime(double time);
    void clearNotesBefore(double time);
    void startAndEnd();
    double set_playbackRate(double value);
    double set_songSpeed(double value);

    // ---- frame (PlayStateFrame.cpp)
    void update(double elapsed) override;
    void invalidateNote(hx::Ref<objects::Note> note);
    // Holds invalidated notes in `retired` while a later note of their chain still plays, and
    // lets go of those whose chains have ended.
    static void keepWhileChained(std::vector<hx::Ref<objects::Note>>& retired,
                                 std::span<const hx::Ref<objects::Note>> notes);
    // `arrivals` (in time order) put at the front of `notes`, newest first, as one insertion at
    // the front each would put them, in one move. Returns the place each went to; -1 for one
    // already in the group, which stays where it is.
    static std::vector<int> enterAtFront(flixel::FlxTypedGroup<objects::Note>& notes,
                                         std::span<const hx::Ref<objects::Note>> arrivals);
    // `leaving` out of `notes` (when there is a group) in one pass that keeps the group's order,
    // each destroyed once and kept in `retired` while its chain plays; `leaving` ends empty.
    static void removeTogether(flixel::FlxTypedGroup<objects::Note>* notes,
                               std::vector<hx::Ref<objects::Note>>& leaving,
                               std::vector<hx::Ref<objects::Note>>& retired);

    // ---- beats, sections and cameras (PlayStateBeats.cpp)
    void stepHit() override;
    void beatHit() override;
    void sectionHit() override;
    void characterBopper(int beat);
    void playerDance();
    // No index: the current section.
    void moveCameraSection(std::optional<int> sec = std::nullopt);
    void moveCamera(bool isDad);
    void tweenCamIn();

    // ---- input (PlayStateInput.cpp)
    void onKeyPress(const openfl::KeyboardEvent& event);
    void onKeyRelease(const openfl::KeyboardEvent& event);
    static int getKeyFromEvent(const std::vector<hx::String>& arr, int key);
    void keyPressed(int key);
    void keyReleased(int key);
    void keysCheck();
    static int sortHitNotes(const objects::Note* a, const objects::Note* b);
    // The note a press hits among the lane's candidates (sorted here): the first, or an earlier
    // second; a second less than 1 ms from the first is a stacked twin, handed to `dropTwin`.
    // Null without candidates. The play-test chooses the same way.
    static hx::Ref<objects::Note> chooseHit(std::vector<objects::Note*>& candidates,
                                            const std::function<void(hx::Ref<objects::Note>)>& dropTwin);

    // ---- hits and misses (PlayStateHits.cpp)
    void goodNoteHit(hx::Ref<objects::Note> note);
    void opponentNoteHit(hx::Ref<objects::Note> note);
    void noteMiss(hx::Ref<objects::Note> daNote);
    void noteMissCommon(int direction, hx::Ref<objects::Note> note = nullptr);
    void noteMissPress(int direction = 1);
    void strumPlayAnim(bool isDad, int id, double time);
    void spawnNoteSplashOnNote(hx::Ref<objects::Note> note);
    void spawnNoteSplash(double x, double y, int data, hx::Ref<objects::Note> note = nullptr);

    // ---- score, rating and HUD (PlayStateScore.cpp)
    void popUpScore(hx::Ref<objects::Note> note);
    void cachePopUpScore();
    void RecalculateRating(bool badHit = false);
    void doScoreBop();
    double set_health(double value);
    void reloadHealthBarColors();

    // ---- chart events (PlayStateEvents.cpp)
    void triggerEvent(const hx::String& eventName, const hx::String& value1, const hx::String& value2,
                      double strumTime);

    // ---- end of song, death and leaving (PlayStateEnding.cpp)
    void finishSong(bool ignoreNoteOffset = false);
    bool endSong();
    void KillNotes();
    bool doDeathCheck(bool skipHealthCheck = false);
    void openPauseMenu();
    void openChartEditor();
    void openCharacterEditor();
    void openSubState(hx::Ref<flixel::FlxSubState> subState) override;
    void closeSubState() override;
    // A direct switch to a new play state of that song's chart, outside story mode.
    void loadAmongUs(const hx::String& name);

    // ---- dialogue (PlayStateDialogue.cpp)
    // A dialogue file's record; its box holds the countdown (or the end) until it closes.
    void startDialogue(const hx::Dynamic& dialogueFile, const hx::String& song = nullptr);
    void startNextDialogue();
    void skipDialogue();

    // ---- videos (PlayStateVideos.cpp)
    // A cut-scene with sound over the whole game; the song goes on at its end.
    void startVideo(const hx::String& name);
    // The build's silent in-song videos of this song, loaded and warmed, not yet playing.
    void checkVideoShit();

    // ---- scripts (PlayStateScripts.cpp)
    hx::Dynamic callOnScripts(const hx::String& funcToCall, std::span<const hx::Dynamic> args = {},
                              bool ignoreStops = false, const std::vector<hx::String>* exclusions = nullptr,
                              const std::vector<hx::Dynamic>* excludeValues = nullptr);
    hx::Dynamic callOnLuas(const hx::String& funcToCall, std::span<const hx::Dynamic> args = {},
                           bool ignoreStops = false, const std::vector<hx::String>* exclusions = nullptr,
                           const std::vector<hx::Dynamic>* excludeValues = nullptr);
    hx::Dynamic callOnHScript(const hx::String& funcToCall, std::span<const hx::Dynamic> args = {},
                              bool ignoreStops = false, const std::vector<hx::String>* exclusions = nullptr,
                              const std::vector<hx::Dynamic>* excludeValues = nullptr);
    void setOnScripts(const hx::String& variable, const hx::Dynamic& arg,
                      const std::vector<hx::String>* exclusions = nullptr);
    void setOnLuas(const hx::String& variable, const hx::Dynamic& arg,
                   const std::vector<hx::String>* exclusions = nullptr);
    void setOnHScript(const hx::String& variable, const hx::Dynamic& arg,
                      const std::vector<hx::String>* exclusions = nullptr);
    bool startLuasNamed(const hx::String& luaFile);
    bool startHScriptsNamed(const hx::String& scriptFile);
    void startCharacterScripts(const hx::String& name);
    void initHScript(const hx::String& file);
    // Every ".lua" and ".hx" file of the folder in each content root, in sorted order.
    void startScriptsInFolder(const hx::String& folder);
    hx::Ref<flixel::FlxSprite> getLuaObject(const hx::String& tag, bool text = true);
    void addTextToDebug(const hx::String& text, uint32_t color);
    bool initLuaShader(const hx::String& name, int glslVersion = 120);
    hx::Ref<flixel::FlxRuntimeShader> createRuntimeShader(const hx::String& name);

private:
    // This state for callbacks that may outlive it (timers, tweens, listeners).
    std::shared_ptr<hx::Weak<PlayState>> weakSelf() { return std::make_shared<hx::Weak<PlayState>>(this); }
    int countdownCounter_ = 0;
    // The HScript list as each running pass saw it when it began, one per level of passes a
    // script's call starts; kept between passes, so a frame's calls allocate nothing.
    std::deque<std::vector<hx::Ref<kavrolua::HScriptInterface>>> hscriptPasses_;
    size_t hscriptPassDepth_ = 0;
    // The playing cut-scene video; not a listed field, it lives and pauses with this state.
    hx::Ref<hxvlc::FlxVideo> cutsceneVideo_;
    // Every video of this state, with a sub-state's freeze, and at the state's end.
    void pauseVideos();
    void resumeVideos();
    void releaseVideos();
    // A build video of this song into its field; `formatCamera` is set once the size is known.
    void prepareVideo(hx::Ref<objects::Video4> PlayState::*field, const char* key,
                      const hx::Ref<flixel::FlxCamera>& camera, const hx::Ref<flixel::FlxCamera>& formatCamera,
                      bool fitWidthOnly);
    // The time text's second and its text.
    int shownSeconds_ = -1;
    hx::String shownTime_;
    // A frame's walk over the notes (all, or the living ones), each with its place in `notes`
    // then, reused so a steady frame allocates nothing; the note being walked and its place, so
    // its hooks are told where it stands without a search.
    struct WalkedNote {
        hx::Ref<objects::Note> note;
        size_t place;
    };
    std::vector<WalkedNote> walk_;
    const WalkedNote* walking_ = nullptr;
    void snapshotNotes(bool livingOnly);
    // While removals are held (the frame's walk, clearing the group), an invalidated note waits
    // here, dead in its place, and all leave in one pass at the end: one splice each would close
    // the group up once per note. The notes' places stay put meanwhile.
    struct RemovalHold {
        explicit RemovalHold(PlayState& state);
        ~RemovalHold();
        RemovalHold(const RemovalHold&) = delete;
        RemovalHold& operator=(const RemovalHold&) = delete;
        PlayState& state;
    };
    int removalsHeld_ = 0;
    std::vector<hx::Ref<objects::Note>> leaving_;
    void removeLeaving();
    // While one frame's notes are walked with no script loaded, only the hits add to or take from
    // the pop-up and splash groups, taking by closing up, and no splash dies. Once a hit's sprite
    // went on a group's end (so it had no empty slot nor a splash to reuse), the later hits' new
    // sprites go on the end without a search of the group for each.
    struct HitBurst {
        explicit HitBurst(PlayState& state);
        ~HitBurst();
        HitBurst(const HitBurst&) = delete;
        HitBurst& operator=(const HitBurst&) = delete;
        PlayState& state;
    };
    struct BurstState {
        bool on = false, popUpsAppend = false, splashesAppend = false;
    } burst_;
    // Whether a group seen appending (set while no script was loaded) still may, unsearched.
    bool appendsInBurst(bool seenAppending) const;
    void showPopUp(const hx::Ref<flixel::FlxSprite>& sprite);
    // Faded pop-ups, destroyed, waiting to leave their group together at the next frame or hit:
    // a frame of thousands fading at once would close the group up once for each. Only while no
    // script is loaded, so none can see them waiting.
    std::vector<hx::Ref<flixel::FlxSprite>> retiring_;
    hx::Ref<flixel::FlxSpriteGroup> retiringFrom_;
    void retirePopUp(const hx::Ref<flixel::FlxSpriteGroup>& group, const hx::Ref<flixel::FlxSprite>& sprite);
    void leaveRetired();
    // The note's index in `notes.members`, -1 when it is not there.
    int noteIndex(const objects::Note& note) const;
    // The notes entering play this frame, in time order.
    std::vector<hx::Ref<objects::Note>> arrivals_;
    // The beat's sort keys, reused: each slot's draw group (picture and shader), height as a
    // sortable number, and place; then the members in their new order.
    struct NoteOrder {
        uint64_t height;
        uint32_t group;
        uint32_t index;
    };
    std::vector<NoteOrder> noteOrder_, noteOrderSpare_;
    std::vector<hx::Dynamic> sortedNotes_;
    std::vector<std::pair<const void*, const void*>> drawGroups_;
    void sortNotesByY(int order);
    // Invalidated notes a later note of their chain still points back at.
    std::vector<hx::Ref<objects::Note>> retiredNotes_;
    void countdownTick(flixel::FlxTimer& timer);
    // The effects of three chart events (PlayStateEvents.cpp).
    void changeCharacter(const hx::String& value1, const hx::String& value2);
    void setPropertyFromEvent(const hx::String& path, const hx::String& value);
    void dumbVideo(const hx::String& action);
    void amazingZoom(const hx::String& value1, const hx::String& value2);
    // The end of a story run: the main menu, and the week's save when `saveWeek`.
    void finishStoryRun(bool saveWeek);
    // The starter song's camera zoom tween.
    void zoomCameraTo(double zoom);
    // A press judged at the song position of `position` (null: the music's time now).
    void pressLane(int key, std::optional<double> position);
    // The built-in bodies of the four replaceable function fields.
    void defaultUpdateScore(bool miss);
    void defaultFullComboFunction();
    void defaultUpdateIconsScale(double elapsed);
    void defaultUpdateIconsPosition();
    // Lua's four hit-hook values, then HScript's note unless Lua answered a stop.
    void noteHook(const hx::String& name, objects::Note& note, const hx::Dynamic& lane);
    // A state another part of the game registers, by its dotted name; the title screen when
    // none is registered under it.
    static hx::Ref<flixel::FlxState> laterState(const char* name, hx::Args args = {});
    void resizeNotes(double ratio);
    void oneChartNote(const hx::Anon& section, const hx::Array& entry);
    void updateNote(objects::Note& note, double chartCrochet);
    void spawnNotes();
    void advanceClock();
    // A song whose music did not load runs on the frame clock until its last note or event
    // has passed, then finishes as the music's end would finish it.
    bool silentSong_ = false;
    double silentSongLength() const;
    void buildTimeDisplay();
    void buildHealthDisplay();
    void startNoteTypeAndEventScripts();
    void startPresence();
    void addBehind(const hx::Ref<flixel::FlxSpriteGroup>& group, hx::Ref<flixel::FlxBasic> object);

    // The stage keyboard listeners create installs and destroy removes.
    openfl::StageKeyListeners keyListeners_;
    // The plain-name rule for content names that pick script files.
    static bool plainName(const hx::String& name);
    // An error message up to and including its first line break, for a red debug line.
    static hx::String firstLine(const std::string& message);
    // "assets/shared/" + path when the mod folders do not have it; null when neither does.
    static hx::String namedScriptPath(const hx::String& path);
};

} // namespace states
