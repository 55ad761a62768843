// The chart editor's record: class-level values, construction with its event catalogue, the
// way back from the play-test, tear-down, and the class entry by name.
#include "states/editors/ChartingState.hpp"

#include "flixel/FlxObject.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/addons/ui/FlxUICheckBox.hpp"
#include "flixel/addons/ui/FlxUIDropDownMenu.hpp"
#include "flixel/addons/ui/FlxUIInputText.hpp"
#include "flixel/addons/ui/FlxUINumericStepper.hpp"
#include "flixel/addons/ui/FlxUISlider.hpp"
#include "flixel/addons/ui/FlxUITabMenu.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/text/FlxText.hpp"
#include "flixel/util/FlxTimer.hpp"
#include "hx/Bind.hpp"
#include "objects/AttachedSprite.hpp"
#include "objects/HealthIcon.hpp"
#include "objects/Note.hpp"
#include "objects/StrumNote.hpp"
#include "openfl/net/FileReference.hpp"
#include "states/editors/AttachedFlxText.hpp"

namespace states::editors {

std::vector<hx::String> ChartingState::noteTypeList{"", "Alt Animation", "Hey!", "Hurt Note", "GF Sing",
                                                    "No Animation"};
int ChartingState::GRID_SIZE = 40;
int ChartingState::quantization = 16;
int ChartingState::curQuant = 3;
bool ChartingState::vortex = false;
int ChartingState::curSec = 0;
hx::String ChartingState::lastSong = "";
bool ChartingState::goToPlayState = false;

namespace {

std::vector<std::vector<hx::String>> builtInEvents() {
    return {
        {"", "Nothing. Yep, that's right."},
        {"dumb video", "dont use this"},
        {"amazing", "dont use this"},
        {"Vorpling Spotlight", "Made for Vorpling's song, Lanternfall.\nValue 1: 0/1 = ON/OFF,\n2 = Target Dad\n3 = "
                               "Target BF"},
        {"Hey!", "Plays the \"Hey!\" animation from Bramblebeat,\nValue 1: BF = Only Boyfriend, GF = Only "
                 "Girlfriend,\nSomething else = Both.\nValue 2: Custom animation duration,\nleave it blank for 0.6s"},
        {"Set GF Speed", "Sets GF head bopping speed,\nValue 1: 1 = Normal speed,\n2 = 1/2 speed, 4 = 1/4 speed "
                         "etc.\nUsed on Fizzlepop's beatbox parts\n\nWarning: Value must be integer!"},
        {"Zennick Glow", "Exclusive to Week 3\nValue 1: 0/1/2 = OFF/ON/Reset Gradient\n \nNo, i won't add it to "
                         "other weeks."},
        {"Kill Grobbets", "For Murkwell's songs only, don't use it anywhere else."},
        {"Add Camera Zoom", "Used on Cinderloop's drop, where the beat kicks in.\nValue 1: Camera zoom add (Default: "
                            "0.015)\nValue 2: UI zoom add (Default: 0.03)\nLeave the values blank if you want to use "
                            "Default."},
        {"BG Freaks Expression", "Should be used only in the \"Pebbleshore\" stage!"},
        {"Trigger BG Ghouls", "Should be used only in the \"Hollowmarsh\" stage!"},
        {"Play Animation", "Plays an animation on a Character,\nonce the animation is completed,\nthe animation "
                           "changes to Idle\n\nValue 1: Animation to play.\nValue 2: Character (Dad, BF, GF)"},
        {"Camera Follow Pos", "Value 1: X\nValue 2: Y\n\nThe camera won't change the follow point\nafter using this, "
                              "for getting it back\nto normal, leave both values blank."},
        {"Alt Idle Animation", "Sets a specified suffix after the idle animation name.\nYou can use this to trigger "
                               "'idle-alt' if you set\nValue 2 to -alt\n\nValue 1: Character to set (Dad, BF or "
                               "GF)\nValue 2: New suffix (Leave it blank to disable)"},
        {"Screen Shake", "Value 1: Camera shake\nValue 2: HUD shake\n\nEvery value works as the following example: "
                         "\"1, 0.05\".\nThe first number (1) is the duration.\nThe second number (0.05) is the "
                         "intensity."},
        {"Change Character", "Value 1: Character to change (Dad, BF, GF)\nValue 2: New character's name"},
        {"Change Scroll Speed", "Value 1: Scroll Speed Multiplier (1 is default)\nValue 2: Time it takes to change "
                                "fully in seconds."},
        {"Set Property", "Value 1: Variable name\nValue 2: New value"},
        {"Play Sound", "Value 1: Sound file name\nValue 2: Volume (Default: 1), ranges from 0 to 1"},
    };
}

} // namespace

ChartingState::ChartingState(hx::Dynamic transIn, hx::Dynamic transOut)
    : MusicBeatState(std::move(transIn), std::move(transOut)), eventStuff(builtInEvents()) {
    characterData = hx::make<hx::Anon>();
    for (const char* key : {"iconP1", "iconP2", "vocalsP1", "vocalsP2"})
        characterData->set(key, hx::Dynamic());
}

ChartingState::~ChartingState() = default;

void ChartingState::create() {
    MusicBeatState::create();
}

void ChartingState::destroy() {
    MusicBeatState::destroy();
}

void ChartingState::closeSubState() {
    MusicBeatState::closeSubState();
}

void ChartingState::redo() {}

HX_REGISTER {
    using S = ChartingState;
    hx::bind<S>("states.editors.ChartingState")
        .extends<backend::MusicBeatState>()
        .constructor<hx::Dynamic, hx::Dynamic>(hx::arg("transIn") = nullptr, hx::arg("transOut") = nullptr)
        .staticVar("noteTypeList", &S::noteTypeList)
        .staticVar("GRID_SIZE", &S::GRID_SIZE)
        .staticVar("quantization", &S::quantization)
        .staticVar("curQuant", &S::curQuant)
        .staticVar("vortex", &S::vortex)
        .staticVar("curSec", &S::curSec)
        .staticVar("lastSong", &S::lastSong)
        .staticVar("goToPlayState", &S::goToPlayState)
        .var("ignoreWarnings", &S::ignoreWarnings)
        .var("curNoteTypes", &S::curNoteTypes)
        .var("undos", &S::undos)
        .var("redos", &S::redos)
        .var("curUndoIndex", &S::curUndoIndex)
        .var("curRedoIndex", &S::curRedoIndex)
        .var("eventStuff", &S::eventStuff)
        .var("_file", &S::_file)
        .var("UI_box", &S::UI_box)
        .var("bpmTxt", &S::bpmTxt)
        .var("camPos", &S::camPos)
        .var("strumLine", &S::strumLine)
        .var("quant", &S::quant)
        .var("strumLineNotes", &S::strumLineNotes)
        .var("curSong", &S::curSong)
        .var("CAM_OFFSET", &S::CAM_OFFSET)
        .var("dummyArrow", &S::dummyArrow)
        .var("curRenderedSustains", &S::curRenderedSustains)
        .var("curRenderedNotes", &S::curRenderedNotes)
        .var("curRenderedNoteType", &S::curRenderedNoteType)
        .var("nextRenderedSustains", &S::nextRenderedSustains)
        .var("nextRenderedNotes", &S::nextRenderedNotes)
        .var("gridBG", &S::gridBG)
        .var("nextGridBG", &S::nextGridBG)
        .var("curEventSelected", &S::curEventSelected)
        .var("_song", &S::_song)
        .var("curSelectedNote", &S::curSelectedNote)
        .var("playbackSpeed", &S::playbackSpeed)
        .var("vocals", &S::vocals)
        .var("opponentVocals", &S::opponentVocals)
        .var("leftIcon", &S::leftIcon)
        .var("rightIcon", &S::rightIcon)
        .var("value1InputText", &S::value1InputText)
        .var("value2InputText", &S::value2InputText)
        .var("currentSongName", &S::currentSongName)
        .var("zoomTxt", &S::zoomTxt)
        .var("zoomList", &S::zoomList)
        .var("curZoom", &S::curZoom)
        .var("blockPressWhileTypingOn", &S::blockPressWhileTypingOn)
        .var("blockPressWhileTypingOnStepper", &S::blockPressWhileTypingOnStepper)
        .var("blockPressWhileScrolling", &S::blockPressWhileScrolling)
        .var("waveformSprite", &S::waveformSprite)
        .var("gridLayer", &S::gridLayer)
        .var("quantizations", &S::quantizations)
        .var("text", &S::text)
        .var("mouseQuant", &S::mouseQuant)
        .var("check_mute_inst", &S::check_mute_inst)
        .var("check_mute_vocals", &S::check_mute_vocals)
        .var("check_mute_vocals_opponent", &S::check_mute_vocals_opponent)
        .var("check_vortex", &S::check_vortex)
        .var("check_warnings", &S::check_warnings)
        .var("playSoundBf", &S::playSoundBf)
        .var("playSoundDad", &S::playSoundDad)
        .var("UI_songTitle", &S::UI_songTitle)
        .var("stageDropDown", &S::stageDropDown)
        .var("sliderRate", &S::sliderRate)
        .var("stepperBeats", &S::stepperBeats)
        .var("check_mustHitSection", &S::check_mustHitSection)
        .var("check_gfSection", &S::check_gfSection)
        .var("check_changeBPM", &S::check_changeBPM)
        .var("stepperSectionBPM", &S::stepperSectionBPM)
        .var("check_altAnim", &S::check_altAnim)
        .var("sectionToCopy", &S::sectionToCopy)
        .var("notesCopied", &S::notesCopied)
        .var("stepperSusLength", &S::stepperSusLength)
        .var("strumTimeInputText", &S::strumTimeInputText)
        .var("noteTypeDropDown", &S::noteTypeDropDown)
        .var("currentType", &S::currentType)
        .var("eventDropDown", &S::eventDropDown)
        .var("descText", &S::descText)
        .var("selectedEventText", &S::selectedEventText)
        .var("metronome", &S::metronome)
        .var("mouseScrollingQuant", &S::mouseScrollingQuant)
        .var("disableAutoScrolling", &S::disableAutoScrolling)
        .var("metronomeStepper", &S::metronomeStepper)
        .var("metronomeOffsetStepper", &S::metronomeOffsetStepper)
        .var("instVolume", &S::instVolume)
        .var("voicesVolume", &S::voicesVolume)
        .var("voicesOppVolume", &S::voicesOppVolume)
        .var("gameOverCharacterInputText", &S::gameOverCharacterInputText)
        .var("gameOverSoundInputText", &S::gameOverSoundInputText)
        .var("gameOverLoopInputText", &S::gameOverLoopInputText)
        .var("gameOverEndInputText", &S::gameOverEndInputText)
        .var("noteSkinInputText", &S::noteSkinInputText)
        .var("noteSplashesInputText", &S::noteSplashesInputText)
        .var("playtesting", &S::playtesting)
        .var("playtestingTime", &S::playtestingTime)
        .var("playtestingOnComplete", &S::playtestingOnComplete)
        .var("lastConductorPos", &S::lastConductorPos)
        .var("colorSine", &S::colorSine)
        .var("lastSecBeats", &S::lastSecBeats)
        .var("lastSecBeatsNext", &S::lastSecBeatsNext)
        .var("columns", &S::columns)
        .var("waveformPrinted", &S::waveformPrinted)
        .var("wavData", &S::wavData)
        .var("lastWaveformHeight", &S::lastWaveformHeight)
        .var("characterData", &S::characterData)
        .var("characterFailed", &S::characterFailed)
        .var("missingText", &S::missingText)
        .var("missingTextTimer", &S::missingTextTimer)
        .method("redo", &S::redo);
}

} // namespace states::editors
