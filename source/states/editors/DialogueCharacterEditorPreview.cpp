// The portrait editor's scene (portrait, ghosts, bubble, sample line) and its frame loop.
#include "states/editors/DialogueCharacterEditorState.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/DiscordClient.hpp"
#include "backend/KavroCamera.hpp"
#include "backend/Paths.hpp"
#include "cutscenes/DialogueBoxKavro.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/animation/FlxAnimation.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/graphics/frames/FlxAtlasFrames.hpp"
#include "flixel/input/keyboard/FlxKey.hpp"
#include "flixel/input/mouse/FlxMouse.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/system/frontEnds/CameraFrontEnd.hpp"
#include "flixel/addons/ui/UIInput.hpp"
#include "hx/Std.hpp"
#include "states/editors/EditorKeys.hpp"

#include <algorithm>

namespace states::editors {

using backend::Paths;
using cutscenes::DialogueBoxKavro;
using cutscenes::DialogueCharacter;
using cutscenes::recordNumber;
using cutscenes::recordText;
using flixel::FlxG;
using flixel::FlxKey;

namespace {

// Makes an outlined label with a scroll factor of zero, so it stays in place when the camera
// scrolls.
hx::Ref<flixel::FlxText> hudText(double x, double y, double width, const hx::String& text, int size,
                                 const char* alignment, const hx::Ref<flixel::FlxCamera>& camera) {
    auto label = hx::make<flixel::FlxText>(x, y, width, text, 8);
    label->setFormat(Paths::font("vcr.ttf"), size, flixel::FlxColor::WHITE, alignment,
                     flixel::FlxTextBorderStyle::OUTLINE, flixel::FlxColor::BLACK);
    label->set_camera(camera);
    label->scrollFactor->set(0, 0);
    return label;
}

// Makes a tinted copy of the portrait that starts transparent; switchMode raises its alpha on the
// Animations tab. It holds the same record object as the portrait, not a copy.
hx::Ref<DialogueCharacter> ghost(flixel::FlxColor colour, const hx::Ref<hx::Anon>& record,
                                 const hx::Ref<flixel::FlxCamera>& camera) {
    auto portrait = hx::make<DialogueCharacter>();
    portrait->set_alpha(0);
    portrait->set_color(colour);
    portrait->isGhost = true;
    portrait->jsonFile = record;
    portrait->set_camera(camera);
    return portrait;
}

} // namespace

// Builds the scene back to front, then fills it. The order counts: reloadCharacter writes to the
// three portraits and to animText, and updateTextBox needs the bubble, so all of these are made
// before the two calls.
void DialogueCharacterEditorState::create() {
    persistentUpdate = true;
    persistentDraw = true;
    camGame = initKavroCamera();
    camGame->set_bgColor(0xFF808080);
    camHUD = hx::make<flixel::FlxCamera>();
    // Clearing the alpha byte makes this camera's background transparent, so the scene under it
    // shows through.
    camHUD->set_bgColor(camHUD->bgColor & 0x00FFFFFF);
    // With false the camera does not become a default one, so sprites have to be assigned to it
    // explicitly.
    FlxG::cameras->add(camHUD, false);

    mainGroup = hx::make<flixel::FlxSpriteGroup>();
    mainGroup->set_camera(camGame);
    hudGroup = hx::make<flixel::FlxSpriteGroup>();
    // This group is on camGame, not camHUD, so the bubble and sample line zoom along with the
    // portrait.
    hudGroup->set_camera(camGame);
    add(mainGroup);
    add(hudGroup);

    character = hx::make<DialogueCharacter>();
    character->scrollFactor->set(0, 0);
    mainGroup->add(character);
    // One record for the three portraits: what the ghosts move is what is saved.
    ghostLoop = ghost(0xFFFF0000, character->jsonFile, camGame);
    add(ghostLoop);
    ghostIdle = ghost(0xFF0000FF, character->jsonFile, camGame);
    add(ghostIdle);

    box = DialogueBoxKavro::makeBubble({{"normal", "speech bubble normal"}, {"center", "speech bubble middle"}});
    hudGroup->add(box);

    tipText = hudText(10, 10, FlxG::width - 20, TIP_TEXT_MAIN, 16, "right", camHUD);
    add(tipText);
    offsetLoopText = hudText(10, 10, 0, "", 32, "left", camHUD);
    offsetLoopText->set_visible(false);
    add(offsetLoopText);
    offsetIdleText = hudText(10, 46, 0, "", 32, "left", camHUD);
    offsetIdleText->set_visible(false);
    add(offsetIdleText);
    animText = hudText(10, 22, FlxG::width - 20, "", 24, "left", camHUD);
    add(animText);

    reloadCharacter();
    updateTextBox();

    daText = hx::make<objects::TypedAlphabet>(DialogueBoxKavro::DEFAULT_TEXT_X, DialogueBoxKavro::DEFAULT_TEXT_Y, "",
                                              0.05, false);
    daText->setScale(0.7);
    daText->set_text(DEFAULT_TEXT);
    hudGroup->add(daText);

    addEditorBox();
    FlxG::mouse->set_visible(true);
    // Writes the side checkboxes, which have to exist by then, so it comes after addEditorBox.
    updateCharTypeBox();
    backend::MusicBeatState::create();
}

// Shows the current expression counted from one: curAnim 0 of 3 reads (1 / 3). It does no range
// check itself, so callers bring curAnim into range first.
void DialogueCharacterEditorState::showCounter() {
    const hx::Array* list = animations();
    const int n = list ? list->get_length() : 0;
    // Entries that are no records register nothing.
    if (n == 0 || character->dialogueAnimations->keys().empty()) {
        animText->set_text("ERROR! NO ANIMATIONS FOUND");
        return;
    }
    animText->set_text("Animation: " + character->expressionName(curAnim) + " (" + hx::Std::string(curAnim + 1) +
                       " / " + hx::Std::string(n) + ") - Press W or S to scroll");
}

// Reloads image and animations for all three portraits from the shared record, then goes back to
// the first expression. Any selection is lost, so curSelectedAnim, the offsets and the counter are
// set again here.
void DialogueCharacterEditorState::reloadCharacter() {
    const hx::Ref<flixel::FlxAtlasFrames> frames =
        Paths::getSparrowAtlas("dialogue/" + recordText(record().get("image")));
    for (DialogueCharacter* portrait : {character.get(), ghostLoop.get(), ghostIdle.get()}) {
        // New frames drop the sprite's old animations, so they come first and the animations are
        // registered after them.
        portrait->set_frames(frames);
        portrait->jsonFile = character->jsonFile;
        portrait->reloadAnimations();
        portrait->fitToScale();
    }
    // The place depends on the portrait's width, so it is worked out after fitToScale. mainGroup's
    // own position is added because group members hold absolute coordinates, and the group may
    // have been moved by the keys.
    character->set_x(DialogueBoxKavro::placeX(character->side(), character->get_width()) + character->positionAt(0) +
                     mainGroup->x);
    character->set_y(DialogueBoxKavro::DEFAULT_CHAR_Y + character->positionAt(1) + mainGroup->y);

    const hx::Array* list = animations();
    if (list && list->get_length() > 0) {
        const hx::String first = character->expressionName(0);
        character->playAnim(first);
        curSelectedAnim = first;
        ghostLoop->playAnim(first);
        // The second argument picks the idle pose, so one ghost shows talking and the other
        // resting.
        ghostIdle->playAnim(first, true);
        if (const auto* entry = character->dialogueAnimations->get(first.str()).as<hx::Anon>()) showOffsets(*entry);
    }
    // Also reached with an empty list, where showCounter prints its error text.
    curAnim = 0;
    showCounter();
    backend::DiscordClient::changePresence("Dialogue Character Editor",
                                           "Editting: " + recordText(record().get("image")));
}

// The flip is cleared first because only the left side sets it; otherwise a change from left to
// right would stay mirrored. Any side other than center uses the normal bubble.
void DialogueCharacterEditorState::updateTextBox() {
    box->set_flipX(false);
    const hx::String side = character->side();
    hx::String form = "normal";
    if (side == "center") form = "center";
    else if (side == "left") box->set_flipX(true);
    box->animation->play(form, true);
    DialogueBoxKavro::updateBoxOffsets(*box);
}

// Derives all three boxes from the record, so at most one is checked. The portrait is reloaded
// because its place depends on the side, which also takes the editor back to the first expression.
void DialogueCharacterEditorState::updateCharTypeBox() {
    const hx::String side = character->side();
    leftCheckbox->set_checked(side == "left");
    centerCheckbox->set_checked(side == "center");
    rightCheckbox->set_checked(side == "right");
    reloadCharacter();
    updateTextBox();
}

void DialogueCharacterEditorState::reloadAnimationsDropDown() {
    animationArray.clear();
    if (const hx::Array* list = animations())
        for (int i = 0; i < list->get_length(); ++i)
            if (list->get(i).as<hx::Anon>()) animationArray.push_back(character->expressionName(i));
    if (animationArray.empty()) animationArray.emplace_back("");
    animationDropDown->setData(flixel::FlxUIDropDownMenu::makeStrIdLabelArray(hx::Array::of(animationArray), true));
}

void DialogueCharacterEditorState::update(double elapsed) {
    // Once leaving has begun, just the base update runs, so no key can act or start a second exit.
    if (transitioning) {
        backend::MusicBeatState::update(elapsed);
        return;
    }
    // Passes on whether the sample line has finished typing, each frame.
    character->keepTalking(daText->finishedText, true);

    if (typingIn(blockPressWhileTypingOn)) {
        // While a field has focus, letters and digits belong to it: the volume keys go off and the
        // editor's keys are skipped. Enter gives the focus up. An open animation list also skips
        // the keys but leaves the volume keys as they were.
        backend::ClientPrefs::toggleVolumeKeys(false);
        if (justPressed(FlxKey::ENTER)) flixel::UIInput::get().focus(nullptr);
    } else if (!animationDropDown->isOpen()) {
        backend::ClientPrefs::toggleVolumeKeys(true);
        updateKeys(elapsed);
        // The ghosts are not members of mainGroup, so they don't move with it and have to copy the
        // portrait's place after the keys ran.
        ghostLoop->setPosition(character->x, character->y);
        ghostIdle->setPosition(character->x, character->y);
        hudGroup->set_x(mainGroup->x);
        hudGroup->set_y(mainGroup->y);
    }
    backend::MusicBeatState::update(elapsed);
}

// The tab decides what shared keys mean: W and S browse expressions on Character but nudge offsets
// on Animations. The tab is read once at the top for these checks.
void DialogueCharacterEditorState::updateKeys(double elapsed) {
    const bool onCharacter = UI_mainbox->get_selected_tab_id() == "Character";
    const bool onAnimations = UI_mainbox->get_selected_tab_id() == "Animations";
    if (onCharacter && justPressed(FlxKey::SPACE)) {
        character->playAnim(character->expressionName(curAnim));
        daText->resetDialogue();
        updateTextBox();
    }

    // Pixels per second times elapsed, so panning does not depend on the frame rate. J and L move
    // the scene opposite to the way the view seems to go.
    const double speed = (held(FlxKey::SHIFT) ? 1200 : 300) * elapsed;
    if (held(FlxKey::J)) mainGroup->set_x(mainGroup->x + speed);
    if (held(FlxKey::I)) mainGroup->set_y(mainGroup->y + speed);
    if (held(FlxKey::L)) mainGroup->set_x(mainGroup->x - speed);
    if (held(FlxKey::K)) mainGroup->set_y(mainGroup->y - speed);

    if (onAnimations) moveOffsets();

    // The step is proportional to the zoom, so it feels even at any size: at zoom 1 a 0.02 s frame
    // gives 0.98. The limits are 0.1 and 1.
    if (held(FlxKey::Q) && camGame->zoom > 0.1)
        camGame->set_zoom(std::max(0.1, camGame->zoom - elapsed * camGame->zoom));
    if (held(FlxKey::E) && camGame->zoom < 1) camGame->set_zoom(std::min(1.0, camGame->zoom + elapsed * camGame->zoom));

    if (justPressed(FlxKey::H)) {
        if (onAnimations) {
            // Cycles 0, 1, 2. At 0 both ghosts show at 0.6, at 1 the idle ghost is alone at full
            // alpha, and at 2 the loop ghost is.
            currentGhosts = (currentGhosts + 1) % 3;
            ghostLoop->set_visible(currentGhosts != 1);
            ghostIdle->set_visible(currentGhosts != 2);
            ghostLoop->set_alpha(currentGhosts == 2 ? 1 : 0.6);
            ghostIdle->set_alpha(currentGhosts == 1 ? 1 : 0.6);
        } else {
            hudGroup->set_visible(!hudGroup->visible);
        }
    }
    if (justPressed(FlxKey::R)) {
        camGame->set_zoom(1);
        mainGroup->setPosition(0, 0);
        hudGroup->set_visible(true);
    }

    // lastTab is updated inside switchMode, so this runs once per change. It comes before
    // browsing, which relies on curAnim being in range.
    if (UI_mainbox->get_selected_tab_id() != lastTab) switchMode();
    if (onCharacter) browseExpressions();
    if (justPressed(FlxKey::ESCAPE)) {
        leaveToEditorsMenu();
        transitioning = true;
    }
}

// Null when nothing is selected, when the name is no longer registered, or when its entry is no
// record. The result points into the record itself, so writes through it end up in what is saved.
hx::Anon* DialogueCharacterEditorState::selectedRecord() const {
    if (curSelectedAnim.isNull() || !character->dialogueAnimations->exists(curSelectedAnim.str())) return nullptr;
    return character->dialogueAnimations->get(curSelectedAnim.str()).as<hx::Anon>();
}

void DialogueCharacterEditorState::moveOffsets() {
    hx::Anon* entry = selectedRecord();
    if (!entry) return;
    const int step = held(FlxKey::SHIFT) ? 10 : 1;
    // One row per key: the list it edits, 0 for x or 1 for y, and the direction. Left and up add,
    // because a sprite's offset is subtracted from its position when drawn.
    struct Move {
        int key;
        const char* list;
        int index;
        int sign;
    };
    static const Move moves[] = {
        {FlxKey::A, "loop_offsets", 0, 1},    {FlxKey::W, "loop_offsets", 1, 1},
        {FlxKey::D, "loop_offsets", 0, -1},   {FlxKey::S, "loop_offsets", 1, -1},
        {FlxKey::LEFT, "idle_offsets", 0, 1}, {FlxKey::UP, "idle_offsets", 1, 1},
        {FlxKey::RIGHT, "idle_offsets", 0, -1}, {FlxKey::DOWN, "idle_offsets", 1, -1},
    };
    bool moved = false;
    for (const Move& move : moves) {
        if (!justPressed(move.key)) continue;
        hx::Array* list = entry->get(move.list).as<hx::Array>();
        // A missing or malformed list is replaced by an empty one and read back, so the edits
        // below go to the array the record holds.
        if (!list) {
            entry->set(move.list, hx::Dynamic(hx::make<hx::Array>()));
            list = entry->get(move.list).as<hx::Array>();
        }
        // Short lists grow to the entry moved, zeros before it.
        for (int i = list->get_length(); i <= move.index; ++i)
            list->set(i, hx::Dynamic(0));
        // A value that is no number counts as 0. Shift+D on 3 gives 3 - 10 = -7.
        const hx::Dynamic value = list->get(move.index);
        const double now = (value.isNumber() ? value.asFloat() : 0) + move.sign * step;
        // Whole numbers stay whole in the file.
        list->set(move.index, now == static_cast<int>(now) ? hx::Dynamic(static_cast<int>(now)) : hx::Dynamic(now));
        moved = true;
    }
    if (!moved) return;
    showOffsets(*entry);
    const hx::Dynamic loop = entry->get("loop_offsets");
    const hx::Dynamic idle = entry->get("idle_offsets");
    // Set directly, so the ghosts show the move at once without their animations being restarted.
    ghostLoop->offset->set(recordNumber(loop, 0), recordNumber(loop, 1));
    ghostIdle->offset->set(recordNumber(idle, 0), recordNumber(idle, 1));
}

// Swaps the view for the tab just opened: ghosts and offset texts on Animations, portrait, bubble
// and counter on the others. Groups and ghosts are hidden through alpha, and the texts through
// their visible flag.
void DialogueCharacterEditorState::switchMode() {
    if (UI_mainbox->get_selected_tab_id() == "Animations") {
        hudGroup->set_alpha(0);
        mainGroup->set_alpha(0);
        ghostLoop->set_alpha(0.6);
        ghostIdle->set_alpha(0.6);
        tipText->set_text(TIP_TEXT_OFFSET);
        offsetLoopText->set_visible(true);
        offsetIdleText->set_visible(true);
        animText->set_visible(false);
    } else {
        hudGroup->set_alpha(1);
        mainGroup->set_alpha(1);
        ghostLoop->set_alpha(0);
        ghostIdle->set_alpha(0);
        tipText->set_text(TIP_TEXT_MAIN);
        offsetLoopText->set_visible(false);
        offsetIdleText->set_visible(false);
        animText->set_visible(true);
        updateTextBox();
        daText->resetDialogue();
        const hx::Array* list = animations();
        const int n = list ? list->get_length() : 0;
        // The list may have become shorter meanwhile, so curAnim is brought back into range before
        // it is used. With no animations it ends at 0 and nothing is played.
        if (curAnim < 0) curAnim = n - 1;
        else if (curAnim >= n) curAnim = 0;
        if (n > 0) character->playAnim(character->expressionName(curAnim));
        showCounter();
    }
    lastTab = UI_mainbox->get_selected_tab_id();
    currentGhosts = 0;
}

// W goes to the previous expression and S to the next, wrapping at both ends: with 3 entries, W on
// the first lands on index 2.
void DialogueCharacterEditorState::browseExpressions() {
    const hx::Array* list = animations();
    const int n = list ? list->get_length() : 0;
    bool changed = false;
    for (const auto& [key, step] : {std::pair{FlxKey::W, -1}, std::pair{FlxKey::S, 1}}) {
        if (!justPressed(key) || n < 1) continue;
        curAnim += step;
        if (curAnim < 0) curAnim = n - 1;
        else if (curAnim >= n) curAnim = 0;
        const hx::String name = character->expressionName(curAnim);
        // An entry whose name is not registered leaves the portrait as it is, though the counter
        // still moves on. finishedText chooses the resting pose if the sample line is already
        // complete.
        if (!name.isNull() && character->dialogueAnimations->exists(name.str()))
            character->playAnim(name, daText->finishedText);
        changed = true;
    }
    if (changed) showCounter();
}

void DialogueCharacterEditorState::destroy() {
    // The dialog is let go before the base class tears the state down.
    dialog.detach();
    dialog.forget();
    backend::MusicBeatState::destroy();
}

} // namespace states::editors
