#pragma once
// The chart editor's play-test: the chart being edited played over the editor from its
// position and at its rate, with both receptor rows, judged hits and misses, accuracy and the
// full-combo label; no stage, characters, health, events or scripts. Its member functions are
// split by job over the files beside this header (set-up, judging, pop-ups, clock).
#include "backend/MusicBeatSubstate.hpp"
#include "hx/Array.hpp"
#include "openfl/events/StageKeyListeners.hpp"

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace flixel {
class FlxSprite;
class FlxText;
class FlxSound;
class FlxTimer;
template <class T> class FlxTypedGroup;
} // namespace flixel
namespace objects {
class Note;
class StrumNote;
class NoteSplash;
} // namespace objects
namespace openfl {
class KeyboardEvent;
}

namespace states::editors {

class EditorPlayState : public backend::MusicBeatSubstate {
    HX_CLASS(EditorPlayState, backend::MusicBeatSubstate)
    explicit EditorPlayState(double playbackRate = 1);
    ~EditorPlayState() override;

    // ---- fields, in their declared (and enumerated) order
    hx::Ref<flixel::FlxTimer> finishTimer;
    double noteKillOffset = 350;
    double spawnTime = 2000;
    bool startingSong = true;
    double playbackRate = 1;
    hx::Ref<flixel::FlxSound> vocals;
    hx::Ref<flixel::FlxSound> opponentVocals;
    hx::Ref<flixel::FlxSound> inst;
    hx::Ref<flixel::FlxTypedGroup<objects::Note>> notes;
    // Time order; notes enter play from the front.
    std::deque<hx::Ref<objects::Note>> unspawnNotes;
    hx::Ref<hx::Array> ratingsData;
    hx::Ref<flixel::FlxTypedGroup<objects::StrumNote>> strumLineNotes;
    hx::Ref<flixel::FlxTypedGroup<objects::StrumNote>> opponentStrums;
    hx::Ref<flixel::FlxTypedGroup<objects::StrumNote>> playerStrums;
    hx::Ref<flixel::FlxTypedGroup<objects::NoteSplash>> grpNoteSplashes;
    int combo = 0;
    hx::Ref<flixel::FlxSprite> lastRating, lastCombo;
    std::vector<hx::Ref<flixel::FlxSprite>> lastScore;
    std::vector<hx::String> keysArray{"note_left", "note_down", "note_up", "note_right"};
    int songHits = 0, songMisses = 0;
    double songLength = 0;
    double songSpeed = 1;
    int totalPlayed = 0;
    double totalNotesHit = 0;
    double ratingPercent = 0;
    hx::String ratingFC;
    bool showCombo = false;
    bool showComboNum = true;
    bool showRating = true;
    double startOffset = 0;
    double startPos = 0;
    double timerToStart = 0;
    hx::Ref<flixel::FlxText> scoreTxt, dataTxt;
    bool guitarHeroSustains = false;
    int lastStepHit = -1, lastBeatHit = -1;

    // ---- set-up and tear-down (EditorPlayState.cpp)
    void destroy() override;
    // 0: the opponent's row, 1: the player's.
    void generateStaticArrows(int player);
    void generateSong();
    void cachePopUpScore();
    hx::Dynamic loadCharacterFile(const hx::String& char_);

    // ---- input, judging and scoring (EditorPlayStateJudging.cpp)
    void onKeyPress(const openfl::KeyboardEvent& event);
    void onKeyRelease(const openfl::KeyboardEvent& event);
    void keyPressed(int key);
    void keyReleased(int key);
    void keysCheck();
    void goodNoteHit(hx::Ref<objects::Note> note);
    void opponentNoteHit(hx::Ref<objects::Note> note);
    void noteMiss(hx::Ref<objects::Note> daNote);
    void invalidateNote(hx::Ref<objects::Note> note);
    void spawnNoteSplashOnNote(hx::Ref<objects::Note> note);
    void spawnNoteSplash(double x, double y, int data, hx::Ref<objects::Note> note = nullptr);
    void RecalculateRating();
    void fullComboUpdate();
    void updateScore();

    // ---- pop-ups (EditorPlayStatePopUps.cpp)
    void popUpScore(hx::Ref<objects::Note> note);

    // ---- clock, spawning and the way back (EditorPlayStateClock.cpp)
    void update(double elapsed) override;
    void stepHit() override;
    void beatHit() override;
    void sectionHit() override;
    void startSong();
    void resyncVocals();
    void finishSong();
    void endSong();

private:
    // A press judged at the song position of `position` (none: now).
    void pressLane(int key, std::optional<double> position);
    // The song position of a key event's instant: the lead-in's clock, else the music's.
    std::optional<double> positionOfEvent(uint32_t timestamp) const;
    // A pop-up sprite of the image, centred: a faded one again, else a new one under the receptors.
    hx::Ref<flixel::FlxSprite> popUp(const hx::String& image);
    void retire(const hx::Ref<flixel::FlxSprite>& sprite);

    openfl::StageKeyListeners keyListeners_;
    // Pop-ups whose fade has ended, waiting to be shown again.
    std::vector<hx::Ref<flixel::FlxSprite>> idlePopUps_;
    // Removed notes a later piece of their chain still points back at.
    std::vector<hx::Ref<objects::Note>> retiredNotes_;
    // While removals are held (a walk over the notes, a miss taking its twins), an invalidated
    // note waits here, dead in its place, and all leave the group together when the hold ends:
    // one splice each would close the group up once per note.
    class RemovalHold {
    public:
        explicit RemovalHold(EditorPlayState& state);
        ~RemovalHold();
        RemovalHold(const RemovalHold&) = delete;
        RemovalHold& operator=(const RemovalHold&) = delete;

    private:
        EditorPlayState& state_;
    };
    int removalsHeld_ = 0;
    std::vector<hx::Ref<objects::Note>> leaving_;
    void removeLeaving();
    // The frame's living notes, reused so a steady frame allocates nothing.
    std::vector<hx::Ref<objects::Note>> frameNotes_;
    // Set once the first update has run: the key that opened the play-test does not close it.
    bool updatedOnce_ = false;
    bool closing_ = false;
};

} // namespace states::editors
