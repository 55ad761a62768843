// The editor's screen: cameras, backdrop, silhouettes, ghost, character, pointer, bar, icon,
// texts, help overlay and the two tab menus, in the order they are drawn.
#include "backend/ClientPrefs.hpp"
#include "backend/KavroCamera.hpp"
#include "backend/Paths.hpp"
#include "backend/SaveVariables.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/addons/ui/FlxUITabMenu.hpp"
#include "flixel/group/FlxSpriteGroup.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/input/mouse/FlxMouse.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/debug/interaction/tools/GraphicCursorCross.hpp"
#include "flixel/system/frontEnds/CameraFrontEnd.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/text/FlxText.hpp"
#include "hx/Anon.hpp"
#include "objects/BGSprite.hpp"
#include "objects/Bar.hpp"
#include "objects/Character.hpp"
#include "objects/HealthIcon.hpp"
#include "states/editors/CharacterEditorState.hpp"

#include <cmath>
#include <string_view>

namespace states::editors {

using flixel::FlxG;

namespace {

// Each entry is one 16-pixel row of the help overlay, and the empty ones are spacing.
// addHelpScreen centres the block from the number of entries, so adding or removing a row, even an
// empty one, shifts all the others.
constexpr std::string_view HELP[] = {
    "CAMERA",
    "",
    "E/Q - Camera Zoom In/Out",
    "",
    "J/K/L/I - Move Camera",
    "",
    "R - Reset Camera Zoom",
    "",
    "",
    "",
    "CHARACTER",
    "",
    "Ctrl + R - Reset Current Offset",
    "",
    "Ctrl + C - Copy Current Offset",
    "",
    "Ctrl + V - Paste Copied Offset on Current Animation",
    "",
    "Ctrl + Z - Undo Last Paste or Reset",
    "",
    "W/S - Previous/Next Animation",
    "",
    "Space - Replay Animation",
    "",
    "Arrow Keys/Mouse & Right Click - Move Offset",
    "",
    "A/D - Frame Advance (Back/Forward)",
    "",
    "",
    "",
    "OTHER",
    "",
    "F12 - Toggle Silhouettes",
    "",
    "Hold Shift - Move Offsets 10x faster and Camera 4x faster",
    "",
    "Hold Control - Move camera 4x slower",
};

hx::Ref<flixel::FlxSprite> silhouette(const char* image, double x, double y, double offsetX, double offsetY) {
    auto sprite = hx::make<flixel::FlxSprite>(x, y);
    sprite->loadGraphic(hx::Dynamic(backend::Paths::image(image)));
    sprite->set_antialiasing(backend::ClientPrefs::data->antialiasing);
    sprite->set_active(false);
    sprite->offset->set(offsetX, offsetY);
    return sprite;
}

} // namespace

// Builds a fresh one-camera list on each call, so no two callers share an array. camHUD must
// already exist, which is why create makes it before any HUD object.
hx::Ref<hx::Array> CharacterEditorState::hudCameras() const {
    return hx::Array::of(std::vector<hx::Dynamic>{hx::Dynamic(camHUD)});
}

// A scroll factor of zero keeps the text in place while its camera scrolls.
void CharacterEditorState::styleText(flixel::FlxText& text, const char* alignment) {
    text.setFormat(nullptr, 16, flixel::FlxColor::WHITE, alignment, flixel::FlxTextBorderStyle::OUTLINE_FAST,
                   flixel::FlxColor::BLACK);
    text.set_borderSize(1);
    text.scrollFactor->set(0, 0);
}

// The text is not added to the state here. The caller adds it, and the moment it does so decides
// what the text is drawn over.
hx::Ref<flixel::FlxText> CharacterEditorState::hudText(double x, double y, double width, const char* text,
                                                        const char* alignment) {
    auto made = hx::make<flixel::FlxText>(x, y, width, text);
    styleText(*made, alignment);
    made->set_cameras(hudCameras());
    return made;
}

// The order of the steps matters twice over: objects added later are drawn on top, and later steps
// read what earlier ones made. The stage sets the positions used by the silhouettes, and the
// character supplies the icon name and the values shown in the panels.
void CharacterEditorState::create() {
    const bool onGPU = backend::ClientPrefs::data->cacheOnGPU;
    if (onGPU) backend::Paths::clearStoredMemory();
    if (FlxG::sound->music) FlxG::sound->music->stop();

    camEditor = initKavroCamera();
    camHUD = hx::make<flixel::FlxCamera>();
    camHUD->set_bgColor(flixel::FlxColor::TRANSPARENT);
    // Passing false keeps this camera out of the default draw targets. Anything meant for the HUD
    // must therefore be given hudCameras() explicitly, or it lands on the editor camera.
    FlxG::cameras->add(camHUD, false);

    // Must run before the silhouettes are placed, because it fills dadPosition and bfPosition.
    loadBG();
    animsTxtGroup = hx::make<flixel::FlxTypedGroup<flixel::FlxText>>();

    silhouettes = hx::make<flixel::FlxSpriteGroup>();
    add(silhouettes);
    silhouettes->add(silhouette("editors/silhouetteDad", dadPosition->x, dadPosition->y, -4, 1));
    // With bfPosition at (770, 100), this silhouette is placed at (770, 450).
    silhouettes->add(silhouette("editors/silhouetteBF", bfPosition->x, bfPosition->y + 350, -6, 2));
    silhouettes->set_alpha(0.25);

    // Before the first character, so every character is drawn in front of it.
    ghost = hx::make<flixel::FlxSprite>();
    ghost->set_visible(false);
    ghost->set_alpha(ghostAlpha);
    add(ghost);

    // The health icon below and the Settings tab both dereference character, so it has to exist
    // from here on.
    addCharacter();

    cameraFollowPointer = hx::make<flixel::FlxSprite>();
    cameraFollowPointer->loadGraphic(hx::Dynamic(hx::make<flixel::GraphicCursorCross>()));
    // setGraphicSize changes only the scale; updateHitbox then brings the width, height and offset
    // into line with the 40-pixel size.
    cameraFollowPointer->setGraphicSize(40, 40);
    cameraFollowPointer->updateHitbox();
    add(cameraFollowPointer);

    healthBar = hx::make<objects::Bar>(30, FlxG::height - 75);
    healthBar->scrollFactor->set(0, 0);
    add(healthBar);
    healthBar->set_cameras(hudCameras());

    // Kept in memory so that its pixels can be counted for the health colour.
    healthIcon = hx::make<objects::HealthIcon>(character->healthIcon, false, false);
    healthIcon->set_y(FlxG::height - 150);
    add(healthIcon);
    healthIcon->set_cameras(hudCameras());
    animsTxtGroup->set_cameras(hudCameras());
    add(animsTxtGroup);

    // The box is as wide as its distance from the right edge, so the right-aligned words end
    // exactly at the border of the screen.
    auto tip = hudText(FlxG::width - 300, FlxG::height - 24, 300, "Press F1 for Help", "right");
    tip->set_active(false);
    add(tip);

    cameraZoomText = hudText(0, 50, 200, "Zoom: 1x", "center");
    cameraZoomText->screenCenter(flixel::FlxAxes::X);
    add(cameraZoomText);
    // The fixed width of 350 lets the still empty text be centred now and stay centred when it is
    // filled.
    frameAdvanceText = hudText(0, 75, 350, "", "center");
    frameAdvanceText->screenCenter(flixel::FlxAxes::X);
    add(frameAdvanceText);

    // Added before the tab menus, so those are drawn over the help backdrop whenever both are
    // visible.
    addHelpScreen();
    FlxG::mouse->set_visible(true);
    FlxG::camera->set_zoom(1);

    makeUIMenu();
    updatePointerPos();
    updateHealthBar();
    character->finishAnimation();

    if (onGPU) backend::Paths::clearUnusedMemory();
    MusicBeatState::create();
}

// Paths::currentLevel is shared by all asset lookups, so it is switched to assetFolder only while
// the two stage sprites load and then put back. An early return in between would leave later
// lookups pointing at the stage's folder.
void CharacterEditorState::loadBG() {
    const hx::String lastLevel = backend::Paths::currentLevel;
    backend::Paths::currentLevel = assetFolder;
    add(hx::make<objects::BGSprite>("stageback", -600, -200, 0.9, 0.9));
    auto front = hx::make<objects::BGSprite>("stagefront", -650, 600, 0.9, 0.9);
    // The target width is cut to whole pixels: a width of 105 would give 115.5 and so 115.
    front->setGraphicSize(std::trunc(front->get_width() * 1.1));
    front->updateHitbox();
    add(front);
    dadPosition->set(100, 100);
    bfPosition->set(770, 100);
    backend::Paths::currentLevel = lastLevel;
}

void CharacterEditorState::addHelpScreen() {
    helpBg = hx::make<flixel::FlxSprite>();
    // One black pixel is stretched over the whole screen. Scaling works around the sprite's
    // origin, so without updateHitbox the rectangle would be centred near the top left corner and
    // leave most of the screen uncovered.
    helpBg->makeGraphic(1, 1, flixel::FlxColor::BLACK);
    helpBg->scale->set(FlxG::width, FlxG::height);
    helpBg->updateHitbox();
    helpBg->set_alpha(0.6);
    helpBg->set_cameras(hudCameras());
    helpBg->set_visible(false);
    helpBg->set_active(false);
    add(helpBg);

    helpTexts = hx::make<flixel::FlxSpriteGroup>();
    helpTexts->set_cameras(hudCameras());
    // A double, so that half of the 37 entries is 18.5 and not 18.
    constexpr double count = std::size(HELP);
    for (size_t i = 0; i < std::size(HELP); ++i) {
        // Short entries keep their slot but make nothing.
        if (HELP[i].size() < 2) continue;
        auto line = hx::make<flixel::FlxText>(0, 0, 600, hx::String(HELP[i]));
        styleText(*line, "center");
        line->screenCenter();
        // Rows are placed around the screen's middle by their index in HELP: the first moves by (0
        // - 18.5) * 16 = -296 pixels, the last by (36 - 18.5) * 16 = 280.
        line->set_y(line->y + (static_cast<double>(i) - count / 2) * 16);
        line->set_active(false);
        helpTexts->add(line);
    }
    helpTexts->set_visible(false);
    helpTexts->set_active(false);
    add(helpTexts);
}

void CharacterEditorState::makeUIMenu() {
    // Each name serves as both the tab's id and its label. The panel builders must give their
    // group the same name, as addSettingsUI does with "Settings", or the group belongs to no tab.
    auto tabs = [](std::initializer_list<const char*> names) {
        auto list = hx::make<hx::Array>();
        for (const char* name : names)
            list->push(hx::Dynamic(hx::make<hx::Anon>(std::initializer_list<std::pair<std::string, hx::Dynamic>>{
                {"name", hx::Dynamic(hx::String(name))}, {"label", hx::Dynamic(hx::String(name))}})));
        return list;
    };
    UI_box = hx::make<flixel::FlxUITabMenu>(nullptr, nullptr, tabs({"Ghost", "Settings"}), nullptr, true);
    UI_box->set_cameras(hudCameras());
    UI_box->resize(250, 120);
    UI_box->set_x(FlxG::width - 275);
    UI_box->set_y(25);
    UI_box->scrollFactor->set(0, 0);

    UI_characterbox = hx::make<flixel::FlxUITabMenu>(nullptr, nullptr, tabs({"Character", "Animations"}), nullptr, true);
    UI_characterbox->set_cameras(hudCameras());
    UI_characterbox->resize(350, 280);
    // The lower box is 100 pixels wider than the upper one, so starting 100 further left lines up
    // their right edges. On a screen 1280 wide they start at 905 and 1005 and both end at 1255.
    UI_characterbox->set_x(UI_box->x - 100);
    UI_characterbox->set_y(UI_box->y + UI_box->get_height());
    UI_characterbox->scrollFactor->set(0, 0);

    // The upper menu last, so its open lists cover the lower one.
    add(UI_characterbox);
    add(UI_box);

    addGhostUI();
    addSettingsUI();
    addAnimationsUI();
    addCharacterUI();

    // The starting tabs are chosen only after the panel builders have run, so that their groups
    // are there to be shown.
    UI_box->set_selected_tab_id("Settings");
    UI_characterbox->set_selected_tab_id("Character");
}

} // namespace states::editors
