#pragma once
// The title screen: background, bouncing logo, dancer and banner placed by the title file, the
// menu music on the first visit of the run, and accept on to the build's main menu.
#include "backend/MusicBeatState.hpp"
#include "flixel/FlxSprite.hpp"
#include "hx/Anon.hpp"

namespace states {

class TitleState : public backend::MusicBeatState {
    HX_CLASS(TitleState, backend::MusicBeatState)
    explicit TitleState(hx::Dynamic transIn = hx::Dynamic(), hx::Dynamic transOut = hx::Dynamic());

    // The first startIntro has run; it decides between first and later visits.
    static bool initialized;
    // Accept has been taken; beats are no longer counted.
    static bool closedState;

    hx::Ref<hx::Anon> titleJSON;
    hx::Ref<flixel::FlxSprite> logoBl;
    hx::Ref<flixel::FlxSprite> gfDance;
    bool danceLeft = false;
    hx::Ref<flixel::FlxSprite> titleText;
    bool transitioning = false;
    int sickBeats = 0;
    bool skippedIntro = false;

    void create() override;
    void update(double elapsed) override;
    void beatHit() override;
    void startIntro();
    void skipIntro();

    // A number field of the title file: integers and reals as they are, true and false as 1
    // and 0, anything else 0.
    double field(std::string_view name) const;
};

} // namespace states
