#pragma once
// The song picker: one thumbnail at a time in a frame, arrows through the songs of every
// loaded week, the best score, a played tick and a full-combo token, and a slow-down, zoom and
// fade before the song starts. Two songs stay out of the list until their progress flags are
// set, and a walker (clicked, it leads to the hidden song) crosses now and then until then.
#include "backend/MusicBeatState.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/text/FlxText.hpp"
#include "flixel/tweens/FlxTween.hpp"
#include "hx/Anon.hpp"
#include "objects/ChartErrorNotice.hpp"
#include "shaders/WiggleEffect.hpp"

#include <vector>

namespace states {

class FreeplayState : public backend::MusicBeatState {
    HX_CLASS(FreeplayState, backend::MusicBeatState)
    explicit FreeplayState(hx::Dynamic transIn = hx::Dynamic(), hx::Dynamic transOut = hx::Dynamic());

    // Records {SN, week, folder}: the song's name, its row's icon name and the mod it came from.
    std::vector<hx::Ref<hx::Anon>> songs;
    hx::Ref<flixel::FlxTypedGroup<flixel::FlxSprite>> songIMGs;
    hx::Ref<flixel::FlxSprite> framey;
    hx::Ref<flixel::FlxSprite> check;
    hx::Ref<flixel::FlxSprite> token;
    hx::Ref<flixel::FlxText> scoreText;
    int lerpScore = 0;
    int intendedScore = 0;
    hx::Ref<flixel::FlxSprite> arrow;
    hx::Ref<flixel::FlxSprite> arrow2;
    // Input taken; off once a song is on its way, back on when its chart fails to load.
    bool fuckkkk = true;
    hx::Ref<flixel::FlxSprite> unknown;
    bool gold = false;
    hx::Ref<shaders::WiggleEffect> coolwiggle;
    hx::Ref<flixel::FlxSprite> pride;
    hx::Ref<flixel::FlxTween> prideTween;
    double _intervalTimer = 0;
    double timer;
    hx::Ref<flixel::FlxTween> scoretwn;
    hx::Ref<objects::ChartErrorNotice> errorNotice;

    // The selection; the picker reopens on it.
    static int current;
    static hx::Ref<flixel::FlxSound> vocals;

    void create() override;
    void update(double elapsed) override;
    void destroy() override;

    void generateSongList();
    void makeShit();
    void changeSelection(int change = 0, const hx::String& dir = nullptr);
    void updateShit();
    void scoreThing();
    void prepload(bool crasher = false);
    void load(bool crasher = false);
    void onInterval();
    void prideGo();
    void pEnd();
    static void destroyFreeplayVocals();

private:
    void browse(double elapsed);
    void walkerFrame();
    void clickWalker();
    // The countdown's whole seconds last traced.
    int tracedSecond_ = -1;
};

} // namespace states
