#pragma once
// The build's main menu, driven by the mouse alone: free play (locked until the logo song has
// a score), credits and settings buttons, and the logo, which starts the logo song.
#include "backend/MusicBeatState.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "objects/ChartErrorNotice.hpp"

#include <vector>

namespace states {

class MainQUIB : public backend::MusicBeatState {
    HX_CLASS(MainQUIB, backend::MusicBeatState)
    explicit MainQUIB(hx::Dynamic transIn = hx::Dynamic(), hx::Dynamic transOut = hx::Dynamic());

    std::vector<hx::String> myStupidFuckMenus;
    hx::Ref<flixel::FlxTypedGroup<flixel::FlxSprite>> menuItems;
    hx::Ref<flixel::FlxSprite> evilTV;
    // Shown when the logo song's chart does not load.
    hx::Ref<objects::ChartErrorNotice> errorNotice;

    void create() override;
    void update(double elapsed) override;
    void cameraMovement(double elapsed);
    void hey(int id);
    void switchS(int id);
    void loadSong(const hx::String& song);
};

} // namespace states
