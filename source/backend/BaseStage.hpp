#pragma once
// The base of stages written in code. A stage is never drawn: it attaches to the beat-driven
// state current when it is built, hears that state's hooks (and the play state's events),
// adds scenery to it and reads its main fields by name.
#include "backend/Countdown.hpp"
#include "flixel/FlxBasic.hpp"
#include "hx/Object.hpp"
#include "hx/String.hpp"

#include <functional>

namespace flixel {
class FlxCamera;
class FlxObject;
class FlxSpriteGroup;
class FlxSubState;
} // namespace flixel
namespace objects {
class Character;
}
namespace states {
struct EventNote;
}

namespace backend {

class MusicBeatState;

class BaseStage : public flixel::FlxBasic {
    HX_CLASS(BaseStage, flixel::FlxBasic)
    BaseStage();
    ~BaseStage() override;

    // Builds a stage: registers it with the current state, then runs its own create. Without a
    // current state it warns and destroys itself instead.
    template <class S, class... A> static hx::Ref<S> build(A&&... args) {
        hx::Ref<S> stage = hx::make<S>(std::forward<A>(args)...);
        if (stage->attach()) stage->create();
        return stage;
    }

    bool onPlayState = false;
    int curBeat = 0;
    double curDecBeat = 0;
    int curStep = 0;
    double curDecStep = 0;
    int curSection = 0;

    // The host is weak: its stage list holds the stage for the host's whole life.
    MusicBeatState* get_game() const { return game_.get(); }
    MusicBeatState* set_game(MusicBeatState* value);

    // ---- hooks, empty here
    virtual void create() {}
    virtual void createPost() {}
    virtual void stepHit() {}
    virtual void beatHit() {}
    virtual void sectionHit() {}
    virtual void countdownTick(Countdown, int) {}
    virtual void openSubState(hx::Ref<flixel::FlxSubState>) {}
    virtual void closeSubState() {}
    // The two numbers are null when their texts are not numbers.
    virtual void eventCalled(const hx::String&, const hx::String&, const hx::String&, const hx::Dynamic&,
                             const hx::Dynamic&, double) {}
    virtual void eventPushed(hx::Ref<states::EventNote>) {}
    virtual void eventPushedUnique(hx::Ref<states::EventNote>) {}

    // ---- forwarded fields of the host, read by name (defaults when absent or of another kind)
    bool get_paused() const;
    hx::String get_songName() const;
    bool get_isStoryMode() const;
    bool get_seenCutscene() const;
    bool get_inCutscene() const;
    bool set_inCutscene(bool value);
    bool get_canPause() const;
    bool set_canPause(bool value);
    hx::Dynamic get_members() const;
    hx::Ref<objects::Character> get_boyfriend() const;
    hx::Ref<objects::Character> get_dad() const;
    hx::Ref<objects::Character> get_gf() const;
    hx::Ref<flixel::FlxSpriteGroup> get_boyfriendGroup() const;
    hx::Ref<flixel::FlxSpriteGroup> get_dadGroup() const;
    hx::Ref<flixel::FlxSpriteGroup> get_gfGroup() const;
    hx::Ref<flixel::FlxCamera> get_camGame() const;
    hx::Ref<flixel::FlxCamera> get_camHUD() const;
    hx::Ref<flixel::FlxCamera> get_camOther() const;
    hx::Ref<flixel::FlxObject> get_camFollow() const;
    double get_defaultCamZoom() const;
    // Answers the value read back from the host.
    double set_defaultCamZoom(double value);

    // ---- operations on the host
    void add(hx::Ref<flixel::FlxBasic> object);
    void remove(hx::Ref<flixel::FlxBasic> object);
    void insert(int position, hx::Ref<flixel::FlxBasic> object);
    // Just behind that character group; appended when the group is not a member.
    void addBehindGF(hx::Ref<flixel::FlxBasic> object);
    void addBehindBF(hx::Ref<flixel::FlxBasic> object);
    void addBehindDad(hx::Ref<flixel::FlxBasic> object);
    void setDefaultGF(const hx::String& name);
    // On the play state only (through PlayState.instance); elsewhere nothing, or false.
    void setStartCallback(std::function<void()> callback);
    void setEndCallback(std::function<void()> callback);
    bool startCountdown();
    bool endSong();
    void moveCamera(bool isDad);
    void moveCameraSection();

    // Steps 1 to 4 of construction; false when there was no state to attach to.
    bool attach();

private:
    hx::Dynamic hostField(std::string_view name) const;
    template <class T> hx::Ref<T> hostObject(std::string_view name) const;
    void addBehind(std::string_view group, hx::Ref<flixel::FlxBasic> object);

    hx::Weak<MusicBeatState> game_;
};

} // namespace backend
