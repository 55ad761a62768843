// Building the play state over the chart in the static slot, in one fixed order, and the
// operations that place characters and slot objects behind their groups.
#include "backend/BaseStage.hpp"
#include "backend/ClientPrefs.hpp"
#include "backend/Conductor.hpp"
#include "backend/Difficulty.hpp"
#include "backend/DiscordClient.hpp"
#include "backend/KavroCamera.hpp"
#include "backend/Paths.hpp"
#include "backend/Song.hpp"
#include "backend/StageData.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxObject.hpp"
#include "flixel/group/FlxSpriteGroup.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/math/FlxRect.hpp"
#include "flixel/system/frontEnds/CameraFrontEnd.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/text/FlxText.hpp"
#include "flixel/util/FlxTimer.hpp"
#include "hx/StringTools.hpp"
#include "kavrolua/DebugLuaText.hpp"
#include "objects/Bar.hpp"
#include "objects/Character.hpp"
#include "objects/HealthIcon.hpp"
#include "objects/Note.hpp"
#include "objects/NoteSplash.hpp"
#include "objects/StrumNote.hpp"
#include "openfl/Lib.hpp"
#include "openfl/display/Stage.hpp"
#include "openfl/events/KeyboardEvent.hpp"
#include "states/PlayState.hpp"

#include <algorithm>
#include <cmath>

namespace states {

using backend::prefs;
using backend::ClientPrefs;
using backend::Paths;
using flixel::FlxG;
using objects::Character;

namespace {

double number(const hx::Dynamic& v) {
    return v.asFloat();
}

// The first and second numbers of a stage-file pair; a missing entry reads 0.
double at(const hx::Dynamic& list, int i) {
    // A value that is not an array, null included, also reads 0, so stage files may leave the pair
    // out.
    auto* a = list.as<hx::Array>();
    return a ? a->get(i).asFloat() : 0;
}

// The result has two entries whatever the stage file holds, so both coordinates can be read from
// it.
std::vector<double> pairOr0(const hx::Dynamic& list) {
    if (!list.as<hx::Array>()) return {0, 0};
    return {at(list, 0), at(list, 1)};
}

// An index past the end reads 0, which covers an offset vector that has been left empty.
double entry(const std::vector<double>& v, size_t i) {
    return i < v.size() ? v[i] : 0;
}

// The same reading for a character's arrays, where the reference itself may be null.
double arrayEntry(const hx::Ref<hx::Array>& a, int i) {
    return a ? a->get(i).asFloat() : 0;
}

// A static of a class another part of the game registers; nothing while it is not there.
hx::Class* laterClass(const char* name) {
    return hx::Class::resolve(name);
}

// Cameras are assigned as a list, so a single camera is wrapped in an array of one.
hx::Ref<hx::Array> onlyOn(const hx::Ref<flixel::FlxCamera>& camera) {
    return hx::make<hx::Array>(std::vector<hx::Dynamic>{hx::Dynamic(camera)});
}

} // namespace

void PlayState::create() {
    // Runs before this state asks for its first asset; its counterpart clearUnusedMemory closes
    // the method, after the preloads.
    Paths::clearStoredMemory();
    const auto self = weakSelf();
    // Both callbacks hold the state weakly, so one that is kept and called after the state has
    // gone does nothing.
    startCallback = [self] {
        if (PlayState* s = self->get()) s->startCountdown();
    };
    endCallback = [self] {
        if (PlayState* s = self->get()) s->endSong();
    };
    // Set before the stage class and the scripts run, so that code reaching for the static
    // instance finds this state.
    instance = this;
    // Clears a pause song left from an earlier song. The field is read again near the end, so a
    // name set while this state is being built is the one preloaded.
    if (hx::Class* pause = laterClass("substates.PauseSubState"); pause && pause->findStatic("songName"))
        pause->setField("songName", hx::Dynamic(), true);

    set_playbackRate(number(ClientPrefs::getGameplaySetting("songspeed")));
    keysArray = {"note_left", "note_down", "note_up", "note_right"};
    if (FlxG::sound->music) FlxG::sound->music->stop();
    healthGain = number(ClientPrefs::getGameplaySetting("healthgain"));
    healthLoss = number(ClientPrefs::getGameplaySetting("healthloss"));
    instakillOnMiss = ClientPrefs::getGameplaySetting("instakill").asBool();
    practiceMode = ClientPrefs::getGameplaySetting("practice").asBool();
    cpuControlled = prefs().botPlay;
    guitarHeroSustains = prefs().guitarHeroSustains;

    camGame = initKavroCamera();
    camHUD = hx::make<flixel::FlxCamera>();
    camOther = hx::make<flixel::FlxCamera>();
    // The mask clears the top byte, which is the alpha in an ARGB colour: 0xFF000000 becomes 0. An
    // opaque background here would hide the game camera beneath.
    camHUD->set_bgColor(flixel::FlxColor(camHUD->bgColor & 0x00FFFFFF));
    camOther->set_bgColor(flixel::FlxColor(camOther->bgColor & 0x00FFFFFF));
    // Passing false keeps these cameras out of the default draw targets, so an object without
    // cameras of its own shows on the game camera alone. camOther is added last and lies on top.
    FlxG::cameras->add(camHUD, false);
    FlxG::cameras->add(camOther, false);

    grpNoteSplashes = hx::make<flixel::FlxTypedGroup<objects::NoteSplash>>();
    persistentUpdate = true;
    persistentDraw = true;

    // Opened without a chart, the state falls back to the starter song, so the code below can read
    // SONG without a null test.
    if (!SONG) SONG = backend::Song::loadFromJson(starterSong, starterSong);
    backend::Conductor::mapBPMChanges(SONG);
    backend::Conductor::set_bpm(number(SONG->get("bpm")));
    storyDifficultyText = backend::Difficulty::getString();
    detailsPausedText = hx::String("Paused - ") + detailsText;
    if (hx::Class* gameOver = laterClass("substates.GameOverSubstate"); gameOver && gameOver->findStatic("resetVariables"))
        gameOver->callField("resetVariables", {});
    songName = Paths::formatToSongPath(SONG->get("song").toString());

    hx::Dynamic stage = SONG->get("stage");
    // A missing or empty stage is derived from the song name and written back to the chart, so
    // later readers of SONG see the same stage as curStage.
    if (stage.isNull() || stage.toString().empty()) {
        stage = hx::Dynamic(backend::StageData::vanillaSongStage(songName));
        SONG->set("stage", stage);
    }
    curStage = stage.toString();
    // A stage name that plainName refuses is not looked up at all. That case and a missing file
    // both end with the dummy stage, so stageFile is not null from here on.
    hx::Ref<hx::Anon> stageFile = plainName(curStage) ? backend::StageData::getStageFile(curStage) : nullptr;
    if (!stageFile) stageFile = backend::StageData::dummy();

    defaultCamZoom = number(stageFile->get("defaultZoom"));
    stageUI = "normal";
    const hx::Dynamic ui = stageFile->get("stageUI");
    // A named interface wins over the older pixel flag, and a name made of blanks counts as
    // missing. With neither present, stageUI stays normal.
    if (!ui.isNull() && !hx::StringTools::trim(ui.toString()).empty()) stageUI = ui.toString();
    else if (stageFile->get("isPixelStage").asBool()) stageUI = "pixel";
    BF_X = at(stageFile->get("boyfriend"), 0);
    BF_Y = at(stageFile->get("boyfriend"), 1);
    GF_X = at(stageFile->get("girlfriend"), 0);
    GF_Y = at(stageFile->get("girlfriend"), 1);
    DAD_X = at(stageFile->get("opponent"), 0);
    DAD_Y = at(stageFile->get("opponent"), 1);
    // Without an entry cameraSpeed keeps the value it had, whereas the pairs below fall back to 0.
    if (const hx::Dynamic speed = stageFile->get("camera_speed"); !speed.isNull()) cameraSpeed = number(speed);
    boyfriendCameraOffset = pairOr0(stageFile->get("camera_boyfriend"));
    opponentCameraOffset = pairOr0(stageFile->get("camera_opponent"));
    girlfriendCameraOffset = pairOr0(stageFile->get("camera_girlfriend"));
    // The groups carry the stage positions. FlxSpriteGroup shifts a sprite by its own position on
    // adding, which is why characters are created at 0, 0.
    boyfriendGroup = hx::make<flixel::FlxSpriteGroup>(BF_X, BF_Y);
    dadGroup = hx::make<flixel::FlxSpriteGroup>(DAD_X, DAD_Y);
    gfGroup = hx::make<flixel::FlxSpriteGroup>(GF_X, GF_Y);

    // Exact names only: a stage of another spelling has no code of its own.
    const char* codeStage = curStage == "stage" ? "states.stages.StageWeek1"
                            : curStage == "Amongus" ? "states.stages.Amongus"
                                                    : nullptr;
    // Built before the character groups are added, so what a stage adds to the state in its
    // constructor is drawn behind the characters. If the class is not registered, the song runs
    // without stage code.
    if (codeStage)
        if (hx::Class* stageClass = laterClass(codeStage)) stageClass->construct({});
    // Has to be settled before the countdown starts and before cacheCountdown, as both join the
    // suffix to their sound names.
    if (get_isPixelStage()) introSoundsSuffix = "-pixel";

    // The order of adding is the order of drawing: gf at the back, then dad, then boyfriend in
    // front.
    add(gfGroup);
    add(dadGroup);
    add(boyfriendGroup);
    // Created ahead of the first script, so the group is already there when scripts begin to run.
    luaDebugGroup = hx::make<flixel::FlxTypedGroup<kavrolua::DebugLuaText>>();
    luaDebugGroup->set_cameras(onlyOn(camOther));
    add(luaDebugGroup);

    // Global scripts start first and stage scripts second, both before the characters are made.
    // Code that runs as such a script loads cannot count on gf, dad or boyfriend yet.
    startScriptsInFolder("scripts/");
    if (plainName(curStage)) {
        startLuasNamed(hx::String("stages/") + curStage + ".lua");
        startHScriptsNamed(hx::String("stages/") + curStage + ".hx");
    }

    // With a hidden girlfriend no character is created, which is why later uses test gf for null.
    if (!stageFile->get("hide_girlfriend").asBool()) {
        const hx::Dynamic gfVersion = SONG->get("gfVersion");
        // The default is written into the chart rather than used once, so other readers of
        // gfVersion get the same name.
        if (gfVersion.isNull() || gfVersion.toString().empty()) SONG->set("gfVersion", hx::Dynamic("gf"));
        gf = hx::make<Character>(0, 0, SONG->get("gfVersion").toString());
        startCharacterPos(*gf);
        gf->scrollFactor->set(0.95, 0.95);
        gfGroup->add(gf);
        startCharacterScripts(gf->curCharacter);
    }
    dad = hx::make<Character>(0, 0, SONG->get("player2").toString());
    // The position is set before the character joins its group, and the group then adds its own on
    // top.
    startCharacterPos(*dad, true);
    dadGroup->add(dad);
    startCharacterScripts(dad->curCharacter);
    boyfriend = hx::make<Character>(0, 0, SONG->get("player1").toString(), true);
    startCharacterPos(*boyfriend);
    boyfriendGroup->add(boyfriend);
    startCharacterScripts(boyfriend->curCharacter);

    // The opening camera point is the stage offset plus, if gf exists, her midpoint and her own
    // camera offset. An offset of 20, a midpoint of 700 and a camera offset of 10 give 730.
    hx::Ref<flixel::FlxPoint> camPos =
        flixel::FlxPoint::get(entry(girlfriendCameraOffset, 0), entry(girlfriendCameraOffset, 1));
    if (gf) {
        const hx::Ref<flixel::FlxPoint> mid = gf->getGraphicMidpoint();
        camPos->x += mid->x + arrayEntry(gf->cameraPosition, 0);
        camPos->y += mid->y + arrayEntry(gf->cameraPosition, 1);
    }
    // An opponent that is a gf variant takes her place, and the real gf is hidden. Joining
    // dadGroup shifted it by the group's position, so the spot is set again as an absolute one:
    // with GF_X 400 and DAD_X 100 an x of 500 returns to 400.
    if (hx::StringTools::startsWith(dad->curCharacter, "gf")) {
        dad->setPosition(GF_X, GF_Y);
        if (gf) gf->visible = false;
    }
    // Called once the characters exist, so stage code may use them here, unlike in its
    // constructor.
    stagesFunc([](flixel::FlxBasic& s) {
        if (auto* code = dynamic_cast<backend::BaseStage*>(&s)) code->createPost();
    });

    // Added after the characters and in this order, so combo sprites lie lowest, notes above them
    // and the interface on top.
    comboGroup = hx::make<flixel::FlxSpriteGroup>();
    add(comboGroup);
    noteGroup = hx::make<flixel::FlxTypedGroup<flixel::FlxBasic>>();
    add(noteGroup);
    uiGroup = hx::make<flixel::FlxSpriteGroup>();
    add(uiGroup);

    // What scripts see of the clock while the state is built; the countdown sets it again.
    backend::Conductor::songPosition = -5000;

    // Needs uiGroup, to which it adds the bar and the text.
    buildTimeDisplay();
    strumLineNotes = hx::make<flixel::FlxTypedGroup<objects::StrumNote>>();
    noteGroup->add(strumLineNotes);
    // The text is shrunk and lowered after the bar has been placed from its former position and
    // height, so the bar does not move with it.
    if (prefs().timeBarType == "Song Name") {
        timeTxt->set_size(24);
        timeTxt->y += 3;
    }
    // The alpha is tiny but not 0, because Flixel skips drawing a sprite whose alpha is 0. The
    // splash is thus drawn, unseen, before the first real one is needed.
    auto warmUp = hx::make<objects::NoteSplash>(100, 100);
    grpNoteSplashes->add(warmUp);
    warmUp->set_alpha(0.000001);
    opponentStrums = hx::make<flixel::FlxTypedGroup<objects::StrumNote>>();
    playerStrums = hx::make<flixel::FlxTypedGroup<objects::StrumNote>>();

    // Sits between adding the strum line and adding the splashes, so what it puts into noteGroup
    // is drawn over the arrows and under the splashes.
    generateSong(SONG->get("song").toString());
    noteGroup->add(grpNoteSplashes);

    camFollow = hx::make<flixel::FlxObject>(0, 0, 1, 1);
    camFollow->setPosition(camPos->x, camPos->y);
    // The point came from the pool and goes back to it; camPos must not be used below this line.
    camPos->put();
    // A follow object carried over from before replaces the new one, so the camera goes on from
    // there and the computed opening point is dropped. The static slot is emptied so it is used
    // once.
    if (prevCamFollow) {
        camFollow = prevCamFollow;
        prevCamFollow = nullptr;
    }
    add(camFollow);
    FlxG::camera->follow(camFollow, flixel::FlxCameraFollowStyle::LOCKON, 0);
    FlxG::camera->set_zoom(defaultCamZoom);
    // Puts the camera on its target at once instead of letting it travel there.
    FlxG::camera->snapToTarget();
    FlxG::worldBounds->set(0, 0, FlxG::width, FlxG::height);
    moveCameraSection();

    // Depends on earlier steps: the icons come from boyfriend and dad, and the botplay text is
    // placed from timeBar.
    buildHealthDisplay();
    uiGroup->set_cameras(onlyOn(camHUD));
    noteGroup->set_cameras(onlyOn(camHUD));
    comboGroup->set_cameras(onlyOn(camHUD));
    startingSong = true;

    startNoteTypeAndEventScripts();
    // The loop walks a copy of the list, so a change to eventNotes during eventEarlyTrigger cannot
    // upset it, while the shared references carry the new times back. An event at 5000 with a lead
    // of 280 moves to 4720 and may overtake one at 4800, hence the sort; being stable, it keeps
    // events of equal time in order.
    if (eventNotes.size() > 1) {
        for (const auto& event : std::vector<hx::Ref<EventNote>>(eventNotes.begin(), eventNotes.end()))
            event->strumTime -= eventEarlyTrigger(event);
        std::stable_sort(eventNotes.begin(), eventNotes.end(),
                         [](const hx::Ref<EventNote>& a, const hx::Ref<EventNote>& b) { return sortByTime(*a, *b) < 0; });
    }
    if (plainName(songName)) startScriptsInFolder(hx::String("data/") + songName + "/");

    startPresence();
    checkVideoShit();
    // Read from the field this late, so a callback that a stage or script has put there by now is
    // the one called, and an emptied one starts nothing.
    if (startCallback) startCallback();
    RecalculateRating();
    keyListeners_.install(this, &PlayState::onKeyPress, &PlayState::onKeyRelease);

    // These lookups drop their results; they are made so the assets are loaded before play needs
    // them.
    if (prefs().hitsoundVolume > 0) Paths::sound("hitsound");
    for (const char* miss : {"missnote1", "missnote2", "missnote3"})
        Paths::sound(miss);
    Paths::image("alphabet");
    hx::Dynamic pauseSong;
    if (hx::Class* pause = laterClass("substates.PauseSubState"); pause && pause->findStatic("songName"))
        pauseSong = pause->getField("songName", true);
    // A pause song named on the class comes before the player's preference, and a preference of
    // none loads no music.
    if (!pauseSong.isNull()) Paths::music(pauseSong.toString());
    else if (const hx::String music = Paths::formatToSongPath(prefs().pauseMusic); music != "none") Paths::music(music);

    // By now the characters, the interface and the notes exist, so this is the first hook where
    // scripts can reach them all.
    callOnScripts("onCreatePost");
    cacheCountdown();
    cachePopUpScore();
    MusicBeatState::create();
    Paths::clearUnusedMemory();
}

// The text is built first because the bar takes its y from it. Both start at alpha 0 and are faded
// in by startSong; the visible flag decides whether that fade is seen.
void PlayState::buildTimeDisplay() {
    const bool shown = prefs().timeBarType != "Disabled";
    timeTxt = hx::make<flixel::FlxText>(STRUM_X + FlxG::width / 2.0 - 248, 19, 400, "", 32);
    timeTxt->setFormat(Paths::font("vcr.ttf"), 32, flixel::FlxColor::WHITE, "center",
                       flixel::FlxTextBorderStyle::OUTLINE, flixel::FlxColor::BLACK);
    timeTxt->scrollFactor->set(0, 0);
    timeTxt->set_alpha(0);
    timeTxt->set_borderSize(2);
    updateTime = shown;
    timeTxt->visible = shown;
    // Must come before the bar is made: with a height of 720 the text moves to 676, and the bar
    // follows from there.
    if (prefs().downScroll) timeTxt->y = FlxG::height - 44;
    if (prefs().timeBarType == "Song Name") timeTxt->set_text(SONG->get("song").toString());

    const auto self = weakSelf();
    // The bar asks for its value through this function, with a range of 0 to 1. The weak reference
    // makes it read 0 once the state has gone.
    timeBar = hx::make<objects::Bar>(0, timeTxt->y + timeTxt->get_height() / 4, "timeBar", [self] {
        PlayState* s = self->get();
        return s ? s->songPercent : 0.0;
    }, 0, 1);
    timeBar->scrollFactor->set(0, 0);
    timeBar->set_x((FlxG::width - timeBar->get_width()) / 2);
    timeBar->set_alpha(0);
    timeBar->set_visible(shown);
    // The bar goes in ahead of the text so that the text is drawn over it.
    uiGroup->add(timeBar);
    uiGroup->add(timeTxt);
}

void PlayState::buildHealthDisplay() {
    const auto self = weakSelf();
    // With a height of 720 the bar lies at 640.8, or at 79.2 with downscroll. Its range is 0 to 2,
    // so a health of 1 stands in the middle.
    healthBar = hx::make<objects::Bar>(0, FlxG::height * (prefs().downScroll ? 0.11 : 0.89), "healthBar", [self] {
        PlayState* s = self->get();
        return s ? s->health : 0.0;
    }, 0, 2);
    healthBar->set_x((FlxG::width - healthBar->get_width()) / 2);
    healthBar->set_leftToRight(false);
    healthBar->scrollFactor->set(0, 0);
    healthBar->set_visible(!prefs().hideHud);
    healthBar->set_alpha(prefs().healthBarAlpha);
    reloadHealthBarColors();
    uiGroup->add(healthBar);

    auto icon = [&](const hx::String& name, bool player) {
        auto made = hx::make<objects::HealthIcon>(name, player);
        // Placed from the bar's y, so the bar must have its final height on the screen before the
        // icons are made.
        made->y = healthBar->y - 75;
        made->visible = !prefs().hideHud;
        made->set_alpha(prefs().healthBarAlpha);
        uiGroup->add(made);
        return made;
    };
    iconP1 = icon(boyfriend->healthIcon, true);
    iconP2 = icon(dad->healthIcon, false);

    scoreTxt = hx::make<flixel::FlxText>(0, healthBar->y + 40, FlxG::width, "", 20);
    scoreTxt->setFormat(Paths::font("vcr.ttf"), 20, flixel::FlxColor::WHITE, "center",
                        flixel::FlxTextBorderStyle::OUTLINE, flixel::FlxColor::BLACK);
    scoreTxt->scrollFactor->set(0, 0);
    scoreTxt->set_borderSize(1.25);
    scoreTxt->visible = !prefs().hideHud;
    // The callback may be empty. It is called after scoreTxt has been created, so it has a text to
    // fill.
    if (updateScore) updateScore(false);
    uiGroup->add(scoreTxt);

    // The margin of 400 on the left and a width of 800 less than the screen leave the same 400 on
    // the right, so the centred text stands mid-screen.
    botplayTxt = hx::make<flixel::FlxText>(400, timeBar->y + 55, FlxG::width - 800, "BOTPLAY", 32);
    botplayTxt->setFormat(Paths::font("flashing.ttf"), 32, flixel::FlxColor::WHITE, "center",
                          flixel::FlxTextBorderStyle::OUTLINE, flixel::FlxColor::BLACK);
    botplayTxt->scrollFactor->set(0, 0);
    botplayTxt->set_borderSize(1.25);
    botplayTxt->visible = cpuControlled;
    uiGroup->add(botplayTxt);
    if (prefs().downScroll) botplayTxt->y = timeBar->y - 78;
}

// For both kinds of names the Lua scripts start before the HScript ones. The two lists are
// released at the end, so later code must expect them to be null.
void PlayState::startNoteTypeAndEventScripts() {
    auto each = [](const hx::Ref<hx::Array>& names, const auto& start) {
        // Works on a copy of the names, because a script that is starting could lengthen the array
        // during the loop. Names refused by plainName are skipped, as they become part of a path.
        for (const hx::Dynamic& name : std::vector<hx::Dynamic>(names->items))
            if (plainName(name.asString())) start(name.asString());
    };
    each(noteTypes, [this](const hx::String& n) { startLuasNamed(hx::String("custom_notetypes/") + n + ".lua"); });
    each(eventsPushed, [this](const hx::String& n) { startLuasNamed(hx::String("custom_events/") + n + ".lua"); });
    each(noteTypes, [this](const hx::String& n) { startHScriptsNamed(hx::String("custom_notetypes/") + n + ".hx"); });
    each(eventsPushed, [this](const hx::String& n) { startHScriptsNamed(hx::String("custom_events/") + n + ".hx"); });
    noteTypes = nullptr;
    eventsPushed = nullptr;
}

void PlayState::startPresence() {
    backend::DiscordClient::changePresence("");
    const hx::String title = SONG->get("song").toString().toLowerCase();
    for (const auto& row : list) {
        // Rows with fewer than three entries are passed over. The title was lowercased, so the
        // first entry of a row must be lowercase to match.
        if (row.size() < 3 || row[0] != title) continue;
        backend::DiscordClient::set_clientID(row[1]);
        const hx::String details = hx::String("QUIB26 - ") + row[2];
        // The timer captures the text alone and not the state, so it can fire after three seconds
        // even if the state has closed.
        hx::make<flixel::FlxTimer>()->start(3, [details](flixel::FlxTimer*) {
            backend::DiscordClient::changePresence(details);
        });
    }
}

// Adds the character's own offset to the position it already has, so calling it twice would shift
// a plain character twice. With gfCheck a gf variant is first moved to the gf spot and made to
// dance every 2 beats.
void PlayState::startCharacterPos(Character& character, bool gfCheck) {
    if (gfCheck && hx::StringTools::startsWith(character.curCharacter, "gf")) {
        character.setPosition(GF_X, GF_Y);
        character.scrollFactor->set(0.95, 0.95);
        character.danceEveryNumBeats = 2;
    }
    character.x += arrayEntry(character.positionArray, 0);
    character.y += arrayEntry(character.positionArray, 1);
}

// Prepares a character for a later change: type 0 is boyfriend, 1 the opponent and 2 gf, and other
// values do nothing. A name already in the map is not built again.
void PlayState::addCharacterToList(const hx::String& newCharacter, int type) {
    // A chart-given name that could leave the characters folder loads nothing.
    if (!plainName(newCharacter)) return;
    const std::string key = newCharacter.str();
    hx::Ref<hx::StringMap> map;
    hx::Ref<flixel::FlxSpriteGroup> group;
    switch (type) {
    case 0: map = boyfriendMap, group = boyfriendGroup; break;
    case 1: map = dadMap, group = dadGroup; break;
    case 2:
        // Without a gf on the stage there is nobody to swap, so nothing is loaded.
        if (!gf) return;
        map = gfMap, group = gfGroup;
        break;
    default: return;
    }
    if (map->exists(key)) return;
    auto character = hx::make<Character>(0, 0, newCharacter, type == 0);
    if (type == 2) character->scrollFactor->set(0.95, 0.95);
    // Entered in the map before its scripts start, so a script asking for the same character again
    // stops at the exists test.
    map->set(key, hx::Dynamic(character));
    group->add(character);
    startCharacterPos(*character, type == 1);
    // Close to invisible but not 0, so the character is still drawn and its graphics are ready
    // when it is swapped in.
    character->set_alpha(0.00001);
    startCharacterScripts(character->curCharacter);
}

// While the stage constructor runs, the character groups are not in the state yet and the index is
// negative. Adding at the end still works then, as the groups are added later and land in front.
void PlayState::addBehind(const hx::Ref<flixel::FlxSpriteGroup>& group, hx::Ref<flixel::FlxBasic> object) {
    const int index = indexOf(group.get());
    if (index < 0) add(std::move(object));
    else insert(index, std::move(object));
}

void PlayState::addBehindGF(hx::Ref<flixel::FlxBasic> object) {
    addBehind(gfGroup, std::move(object));
}
void PlayState::addBehindDad(hx::Ref<flixel::FlxBasic> object) {
    addBehind(dadGroup, std::move(object));
}
void PlayState::addBehindBF(hx::Ref<flixel::FlxBasic> object) {
    addBehind(boyfriendGroup, std::move(object));
}

} // namespace states
