// One chart event: its two values read as numbers, the play state's own effect for the built-in
// names, then the code stages and the scripts.
#include "backend/BaseStage.hpp"
#include "backend/ClientPrefs.hpp"
#include "backend/Paths.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxObject.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/tweens/FlxTween.hpp"
#include "flixel/util/FlxColor.hpp"
#include "hx/Anon.hpp"
#include "hx/Exception.hpp"
#include "hx/Math.hpp"
#include "hx/Reflect.hpp"
#include "hx/Std.hpp"
#include "hx/StringTools.hpp"
#include "kavrolua/LuaUtils.hpp"
#include "objects/Character.hpp"
#include "objects/HealthIcon.hpp"
#include "objects/Video4.hpp"
#include "states/PlayState.hpp"

#include <cmath>
#include <unordered_map>

namespace states {

using flixel::FlxG;
using objects::Character;

namespace {

// Std.parseFloat, with NaN as no value.
hx::Dynamic numberOf(const hx::String& text) {
    // Null rather than 0 marks a missing number, so every event can choose its own default. "0"
    // gives 0, while "abc" gives null.
    const double v = hx::Std::parseFloat(text);
    return std::isnan(v) ? hx::Dynamic() : hx::Dynamic(v);
}

// Text that is not an integer gives 0. "2" gives 2 and "bf" gives 0, which is the boyfriend slot
// in changeCharacter.
int integerOf(const hx::String& text) {
    const hx::Dynamic v = hx::Std::parseInt(text);
    return v.isNull() ? 0 : v.asInt();
}

// Makes character selectors forgiving: " BF " and "bf" pick the same character.
hx::String selectorText(const hx::String& value) {
    return hx::StringTools::trim(value.toLowerCase());
}

// "duration,intensity"; a missing part or a non-number is 0.
void shakeFrom(flixel::FlxCamera* camera, const hx::String& text) {
    // The text puts duration first, while shake takes intensity first. "0.5, 0.01" shakes for half
    // a second at 0.01; "0.5" alone has intensity 0 and does nothing.
    if (!camera) return;
    const std::vector<hx::String> parts = text.split(",");
    auto part = [&](size_t i) {
        const double v = i < parts.size() ? hx::Std::parseFloat(hx::StringTools::trim(parts[i])) : 0;
        return std::isnan(v) ? 0 : v;
    };
    const double duration = part(0), intensity = part(1);
    if (duration > 0 && intensity != 0) camera->shake(intensity, duration);
}

// True only when the entire text is one number: "1.5" passes, "12px" and " 12" do not. The out
// value may have been written even on false, so read it only after true.
bool wholeNumber(const hx::String& text, double& out) {
    const std::string s = hx::StringTools::trim(text).str();
    if (s.empty() || s.size() != text.str().size()) return false;
    out = hx::Std::parseFloat(text);
    if (std::isnan(out)) return false;
    // Std.parseFloat reads a prefix; the whole text must be that number.
    char* end = nullptr;
    // strtod stops at the first character it can't use. For "12px" the end pointer rests on the p,
    // not on the terminator, and the text is refused.
    std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}

// Writes the event's text into a field as a modder means it: a text field takes it as it is, a
// number field a text that reads wholly as a number, a Bool field "true" or "false".
void writeText(const hx::Dynamic& owner, std::string_view field, const hx::String& text) {
    using kavrolua::LuaUtils;
    // Text is tried first so that a text field given "12" keeps it as text. A field of another
    // type refuses with hx::Exception, which leads on to the number and Bool attempts; other
    // exceptions pass to the caller.
    try {
        LuaUtils::setVarInArray(owner, field, hx::Dynamic(text));
        return;
    } catch (const hx::Exception&) {
    }
    if (double number = 0; wholeNumber(text, number)) {
        // A field that holds an Int takes only an integral number; a Float one any.
        const bool integral = number == std::trunc(number);
        // The field's current value tells its type. "2.5" for a field holding an Int is refused
        // instead of being cut to 2, while "4.0" is integral and is written as 4.
        if (LuaUtils::getVarInArray(owner, field).isInt() && !integral) hx::throwInvalidCast();
        LuaUtils::setVarInArray(owner, field, integral ? hx::Dynamic(static_cast<int>(number)) : hx::Dynamic(number));
        return;
    }
    if (text == "true" || text == "false") {
        LuaUtils::setVarInArray(owner, field, hx::Dynamic(text == "true"));
        return;
    }
    // Neither number nor Bool text fitted. The error travels through setPropertyFromEvent to
    // triggerEvent, which prints it in red.
    hx::throwInvalidCast();
}

} // namespace

// Applies a built-in effect when the name is known, then tells the stages and the scripts in every
// case, so custom events need no entry here. A break inside the switch ends only the built-in
// part.
void PlayState::triggerEvent(const hx::String& eventName, const hx::String& value1, const hx::String& value2,
                             double strumTime) {
    hx::Dynamic flValue1 = numberOf(value1), flValue2 = numberOf(value2);
    enum class E { Hey, GfSpeed, CamZoom, PlayAnim, CamFollow, AltIdle, Shake, ChangeChar, ScrollSpeed, SetProperty,
                   PlaySound, DumbVideo, Amazing };
    // Built on the first event and then shared. Names must match exactly, including case and
    // punctuation.
    static const std::unordered_map<std::string, E> builtIn = {
        {"Hey!", E::Hey},
        {"Set GF Speed", E::GfSpeed},
        {"Add Camera Zoom", E::CamZoom},
        {"Play Animation", E::PlayAnim},
        {"Camera Follow Pos", E::CamFollow},
        {"Alt Idle Animation", E::AltIdle},
        {"Screen Shake", E::Shake},
        {"Change Character", E::ChangeChar},
        {"Change Scroll Speed", E::ScrollSpeed},
        {"Set Property", E::SetProperty},
        {"Play Sound", E::PlaySound},
        {"dumb video", E::DumbVideo},
        {"amazing", E::Amazing}};
    // A null name can't be looked up, so it is treated as not built in; stages and scripts still
    // hear the event.
    const auto found = eventName.isNull() ? builtIn.end() : builtIn.find(eventName.str());
    if (found != builtIn.end()) {
        switch (found->second) {
        case E::Hey: {
            const hx::String who = selectorText(value1);
            // 0 is boyfriend alone, 1 is girlfriend alone, and other text means both. "gf" gives
            // 1, so the boyfriend branch below is skipped.
            const int value = who == "0" || who == "bf" || who == "boyfriend" ? 0
                              : who == "1" || who == "gf" || who == "girlfriend" ? 1
                                                                                : 2;
            // A missing, zero or negative time becomes 0.6. This changed value is also the one the
            // stages receive further down.
            if (flValue2.isNull() || flValue2.asFloat() <= 0) flValue2 = hx::Dynamic(0.6);
            auto cheer = [&](Character* character, const char* anim) {
                character->playAnim(anim, true);
                character->specialAnim = true;
                character->heyTimer = flValue2.asFloat();
            };
            if (value != 0) {
                // When the opponent is a "gf" character, that one cheers in place of the separate
                // girlfriend.
                if (dad && hx::StringTools::startsWith(dad->curCharacter, "gf")) cheer(dad.get(), "cheer");
                else if (gf) cheer(gf.get(), "cheer");
            }
            if (value != 1 && boyfriend) cheer(boyfriend.get(), "hey");
            break;
        }
        case E::GfSpeed:
            // The speed never drops below 1: 0.4 is raised to 1, and 2.6 is rounded to 3.
            if (flValue1.isNull() || flValue1.asFloat() < 1) flValue1 = hx::Dynamic(1.0);
            gfSpeed = hx::Math::round(flValue1.asFloat());
            break;
        case E::CamZoom:
            // The ceiling stops a run of these events from zooming in without end. From 1.05 the
            // default step gives 1.065; at 1.35 or more neither camera moves, the HUD included.
            if (backend::ClientPrefs::data->camZooms && FlxG::camera->zoom < 1.35) {
                if (flValue1.isNull()) flValue1 = hx::Dynamic(0.015);
                if (flValue2.isNull()) flValue2 = hx::Dynamic(0.03);
                FlxG::camera->set_zoom(FlxG::camera->zoom + flValue1.asFloat());
                if (camHUD) camHUD->set_zoom(camHUD->zoom + flValue2.asFloat());
            }
            break;
        case E::PlayAnim: {
            const hx::String who = selectorText(value2);
            Character* character = dad.get();
            if (who == "bf" || who == "boyfriend") {
                character = boyfriend.get();
            } else if (who == "gf" || who == "girlfriend") {
                character = gf.get();
            } else {
                // Without a known name the selector is read as a number and rounded: "1.4" becomes
                // 1 and picks boyfriend, 2 picks girlfriend, anything else the opponent.
                if (flValue2.isNull()) flValue2 = hx::Dynamic(0.0);
                const int n = hx::Math::round(flValue2.asFloat());
                character = n == 1 ? boyfriend.get() : n == 2 ? gf.get() : dad.get();
            }
            if (character) {
                // Value 1 goes in untrimmed as the animation name, and the play is forced so that
                // a running animation is replaced.
                character->playAnim(value1, true);
                character->specialAnim = true;
            }
            break;
        }
        case E::CamFollow:
            if (camFollow) {
                isCameraOnForcedPos = false;
                // Two missing numbers release the camera. One is enough to pin it, the other
                // counting as 0: 300 with no second number puts the target at (300, 0).
                if (!flValue1.isNull() || !flValue2.isNull()) {
                    isCameraOnForcedPos = true;
                    if (flValue1.isNull()) flValue1 = hx::Dynamic(0.0);
                    if (flValue2.isNull()) flValue2 = hx::Dynamic(0.0);
                    camFollow->setPosition(flValue1.asFloat(), flValue2.asFloat());
                }
            }
            break;
        case E::AltIdle: {
            const hx::String who = selectorText(value1);
            Character* character = dad.get();
            if (who == "bf" || who == "boyfriend") character = boyfriend.get();
            else if (who == "gf" || who == "girlfriend") character = gf.get();
            else if (const int n = integerOf(value1); n == 1 || n == 2) character = n == 1 ? boyfriend.get() : gf.get();
            if (character) {
                character->idleSuffix = value2;
                // Has to follow the new suffix, because the idle animations are worked out anew
                // from it.
                character->recalculateDanceIdle();
            }
            break;
        }
        case E::Shake:
            // Each value drives its own camera, value 1 the game and value 2 the HUD, so one event
            // can shake either or both.
            shakeFrom(camGame ? camGame.get() : FlxG::camera.get(), value1);
            shakeFrom(camHUD.get(), value2);
            break;
        case E::ChangeChar:
            changeCharacter(value1, value2);
            break;
        case E::ScrollSpeed:
            // A "constant" scroll speed chosen by the player outranks the chart, so the event
            // changes nothing here.
            if (songSpeedType == "constant") break;
            if (flValue1.isNull()) flValue1 = hx::Dynamic(1.0);
            if (flValue2.isNull()) flValue2 = hx::Dynamic(0.0);
            {
                // Value 1 multiplies the chart's base speed, not the current one, so repeated
                // events don't build up. A chart speed of 2 with setting 1 and value 1.5 gives 3
                // each time.
                const double target = chartField("speed").asFloat() *
                                      backend::ClientPrefs::getGameplaySetting("scrollspeed").asFloat() *
                                      flValue1.asFloat();
                // A new change replaces a running one.
                if (songSpeedTween) songSpeedTween->cancel();
                songSpeedTween = nullptr;
                // No duration means an immediate change; no tween is left running.
                if (flValue2.asFloat() <= 0) {
                    set_songSpeed(target);
                } else {
                    flixel::TweenOptions options;
                    // The callback holds a weak link, so a tween that outlives the play state
                    // finds null and leaves songSpeedTween alone.
                    const auto self = weakSelf();
                    options.onComplete = [self](flixel::FlxTween*) {
                        if (PlayState* state = self->get()) state->songSpeedTween = nullptr;
                    };
                    auto values = hx::make<hx::Anon>(
                        std::initializer_list<std::pair<std::string, hx::Dynamic>>{{"songSpeed", target}});
                    // The time is divided by playbackRate to stay in step with the song: a 4
                    // second change at rate 2 lasts 2 real seconds. The field is tweened by its
                    // name, "songSpeed".
                    songSpeedTween = flixel::FlxTween::tween(hx::Dynamic(this), hx::Dynamic(values),
                                                             flValue2.asFloat() / playbackRate, options);
                }
            }
            break;
        case E::SetProperty:
            // A mistyped path or an unsuitable value is reported on screen and the song goes on;
            // the stages and scripts below still get the event.
            try {
                setPropertyFromEvent(value1, value2);
            } catch (const std::exception& e) {
                addTextToDebug("ERROR (\"Set Property\" Event) - " + firstLine(e.what()), flixel::FlxColor::RED);
            }
            break;
        case E::PlaySound:
            if (flValue2.isNull()) flValue2 = hx::Dynamic(1.0);
            // A sound that can't be found is skipped. Value 2 is the volume, full when missing.
            if (auto sound = backend::Paths::sound(value1)) FlxG::sound->play(hx::Dynamic(sound), flValue2.asFloat());
            break;
        case E::DumbVideo:
            dumbVideo(value1);
            break;
        case E::Amazing:
            amazingZoom(value1, value2);
            break;
        }
    }
    // Stages receive both the raw text and the numbers, with the defaults filled in by the effect
    // above. For names that are not built in, a missing number is still null.
    stagesFunc([&](flixel::FlxBasic& stage) {
        if (auto* code = dynamic_cast<backend::BaseStage*>(&stage))
            code->eventCalled(eventName, value1, value2, flValue1, flValue2, strumTime);
    });
    // Scripts get the raw text only, so they must parse it and apply defaults themselves.
    const hx::Dynamic args[] = {hx::Dynamic(eventName), hx::Dynamic(value1), hx::Dynamic(value2),
                                hx::Dynamic(strumTime)};
    callOnScripts("onEvent", args);
}

// Slots are 0 for boyfriend, 1 for the opponent and 2 for girlfriend, given by name or number.
// Text that is neither falls to slot 0.
void PlayState::changeCharacter(const hx::String& value1, const hx::String& value2) {
    const hx::String who = selectorText(value1);
    int slot = who == "gf" || who == "girlfriend" ? 2 : who == "dad" || who == "opponent" ? 1 : integerOf(value1);
    // Returns true only when another character has taken the slot. An empty slot, the same name or
    // a character that can't be had leaves the current one in place.
    auto swap = [&](hx::Ref<Character>& current, const hx::Ref<hx::StringMap>& map, int type) {
        if (!current || current->curCharacter == value2) return false;
        // A character that was not loaded beforehand is added to the map now, during the song.
        if (!map->exists(value2.str())) addCharacterToList(value2, type);
        auto* next = map->get(value2.str()).as<Character>();
        if (!next) return false;
        // The transparency is read before the old character is dimmed, and then given to the new
        // one: at 0.5 the newcomer also shows at 0.5. The old one stays in its map for a later
        // change back.
        const double alpha = current->alpha;
        current->set_alpha(0.00001);
        current = hx::Ref<Character>(next);
        current->set_alpha(alpha);
        return true;
    };
    if (slot == 0) {
        if (swap(boyfriend, boyfriendMap, 0) && iconP1) iconP1->changeIcon(boyfriend->healthIcon);
        // Sent even if no swap took place, so the scripts' copy matches whoever holds the slot.
        if (boyfriend) setOnScripts("boyfriendName", hx::Dynamic(boyfriend->curCharacter));
    } else if (slot == 1) {
        auto gfType = [](const hx::String& name) { return name == "gf" || hx::StringTools::startsWith(name, "gf-"); };
        // Must be read before the swap, which replaces dad and with it the old name.
        const bool wasGf = dad && gfType(dad->curCharacter);
        if (swap(dad, dadMap, 1)) {
            // An opponent named "gf" or "gf-..." stands in for the girlfriend, so the separate one
            // is hidden. She is shown again only when such an opponent leaves, which keeps a
            // girlfriend hidden for other reasons hidden.
            if (!gfType(dad->curCharacter)) {
                if (wasGf && gf) gf->visible = true;
            } else if (gf) {
                gf->visible = false;
            }
            if (iconP2) iconP2->changeIcon(dad->healthIcon);
        }
        if (dad) setOnScripts("dadName", hx::Dynamic(dad->curCharacter));
    } else if (slot == 2 && gf) {
        swap(gf, gfMap, 2);
        setOnScripts("gfName", hx::Dynamic(gf->curCharacter));
    }
    // Runs for every slot, after the swaps, so the colours are taken from the characters now in
    // play.
    reloadHealthBarColors();
}

void PlayState::setPropertyFromEvent(const hx::String& path, const hx::String& value) {
    const kavrolua::PathSteps parts = kavrolua::LuaUtils::splitPath(path.view());
    // For "camHUD.zoom" the owner is camHUD and the field is zoom. A single name such as "health"
    // has no owner in the path and is written on the play state itself.
    const hx::Dynamic owner = parts.size() > 1 ? kavrolua::LuaUtils::getPropertyLoop(parts) : hx::Dynamic(this);
    writeText(owner, parts.back(), value);
}

// Plays or removes one of the preloaded videos by name; an unknown action does nothing. A video
// that is null or no longer exists is skipped, so repeating an action after "destroy" has no
// effect on it.
void PlayState::dumbVideo(const hx::String& action) {
    auto play = [](const hx::Ref<objects::Video4>& video) {
        if (video && video->exists) video->play();
    };
    if (action == "gorblefake1") {
        play(gorblefake1);
    } else if (action == "gorblefake2") {
        // Checked before the flash is made, so a missing video doesn't leave a white flash with
        // nothing behind it.
        if (!gorblefake2 || !gorblefake2->exists) return;
        auto flash = hx::make<flixel::FlxSprite>();
        // One white pixel is stretched over the whole screen. updateHitbox has to follow the
        // resize so that the sprite's offset fits its new size, and a scroll factor of 0 keeps it
        // still while the camera moves.
        flash->makeGraphic(1, 1, flixel::FlxColor::WHITE);
        flash->setGraphicSize(FlxG::width, FlxG::height);
        flash->updateHitbox();
        flash->scrollFactor->set(0, 0);
        if (camOther) flash->set_cameras(hx::make<hx::Array>(std::vector<hx::Dynamic>{hx::Dynamic(camOther)}));
        // Placed one position after the video, so it is drawn on top of it and the fade reveals
        // the picture.
        insert(indexOf(gorblefake2.get()) + 1, flash);
        play(gorblefake2);
        flixel::TweenOptions options;
        options.ease = flixel::FlxEase::quadOut;
        auto values = hx::make<hx::Anon>(std::initializer_list<std::pair<std::string, hx::Dynamic>>{{"alpha", 0.0}});
        flixel::FlxTween::tween(hx::Dynamic(flash), hx::Dynamic(values), 1, options);
    } else if (action == "webcrasher") {
        play(webcrasher);
    } else if (action == "dottedline") {
        play(dottedline);
    } else if (action == "destroy" || action == "destroy2") {
        FlxG::camera->flash();
        // A reference to the field itself, so the null assigned below clears the member and not a
        // local copy. "destroy" acts on gorblefake1, "destroy2" on webcrasher.
        hx::Ref<objects::Video4>& video = action == "destroy" ? gorblefake1 : webcrasher;
        if (video) video->destroy();
        video = nullptr;
    }
}

// Value 1 is "zoom,duration", value 2 the ease name. "1.3,2" goes to 1.3 in two seconds; "1.3"
// alone takes one second, as a missing or unreadable part counts as 1.
void PlayState::amazingZoom(const hx::String& value1, const hx::String& value2) {
    const std::vector<hx::String> parts = value1.split(",");
    auto part = [&](size_t i) {
        const double v = i < parts.size() ? hx::Std::parseFloat(parts[i]) : std::nan("");
        return std::isnan(v) ? 1.0 : v;
    };
    const double zoom = part(0), duration = part(1);
    // Two running zoom tweens would both write the camera on each frame, so the earlier one is
    // cancelled first.
    if (cameraZoomTween) cameraZoomTween->cancel();
    flixel::TweenOptions options;
    options.ease = kavrolua::LuaUtils::getTweenEaseByString(value2.view());
    const auto self = weakSelf();
    options.onComplete = [self](flixel::FlxTween*) {
        if (PlayState* state = self->get()) state->camZooming = true;
    };
    cameraZoomTween = flixel::FlxTween::num(FlxG::camera->zoom, zoom, duration, options, [self](double value) {
        PlayState* state = self->get();
        if (!state) return;
        // Held off at each step because update's zoom decay would otherwise pull against the
        // tween. The completion callback switches it on again.
        state->camZooming = false;
        FlxG::camera->set_zoom(value);
        // The resting zoom moves along with the camera, so when the decay resumes it holds the new
        // zoom instead of drifting back to the old one.
        state->defaultCamZoom = value;
    });
}

} // namespace states
