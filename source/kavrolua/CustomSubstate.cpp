/*
 * Opens, fills and closes a sub-state on behalf of scripts and reports its life to them as events.
 * openCustomSubstate optionally pauses the play state and hands it a new object; create then
 * records that object in instance, which insertToCustomSubstate and closeCustomSubstate work on.
 * The static name and instance are shared by all custom sub-states, while ownName_ and the two
 * pause fields belong to one object. Events are sent before and after the base class's create and
 * update, but only before its destroy.
 */
#include "kavrolua/CustomSubstate.hpp"

#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/CameraFrontEnd.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "hx/Bind.hpp"
#include "hx/Exception.hpp"
#include "kavrolua/LuaFunctionTable.hpp"
#include "kavrolua/ModchartSprite.hpp"
#include "kavrolua/PlayStateLink.hpp"
#include "kavrolua/ScriptFunction.hpp"
#include "kavrolua/VandroLua.hpp"
#include "states/PlayState.hpp"

namespace kavrolua {

hx::String CustomSubstate::name = "unnamed";
hx::Ref<CustomSubstate> CustomSubstate::instance;

CustomSubstate::CustomSubstate(const hx::String& subName) : ownName_(subName) {
    name = subName;
    hx::Array* cameras = flixel::FlxG::cameras->list.get();
    auto list = hx::make<hx::Array>();
    // Draws on the last camera of the list alone, the one rendered on top of the others. With no
    // cameras the sub-state gets an empty list.
    if (cameras && !cameras->items.empty()) list->push(cameras->items.back());
    set_cameras(list);
}

void CustomSubstate::create() {
    // Set before the create event goes out, so a script can already call insertToCustomSubstate
    // from its handler.
    instance = hx::Ref<CustomSubstate>(this);
    // Scripts name the sub-state only once it exists.
    PlayStateLink::setOnHScripts("customSubstate", hx::Dynamic(this));
    PlayStateLink::setOnHScripts("customSubstateName", ownName_);
    PlayStateLink::callOnScripts("onCustomSubstateCreate", {ownName_});
    backend::MusicBeatSubstate::create();
    PlayStateLink::callOnScripts("onCustomSubstateCreatePost", {ownName_});
}

void CustomSubstate::update(double elapsed) {
    PlayStateLink::callOnScripts("onCustomSubstateUpdate", {ownName_, elapsed});
    backend::MusicBeatSubstate::update(elapsed);
    PlayStateLink::callOnScripts("onCustomSubstateUpdatePost", {ownName_, elapsed});
}

void CustomSubstate::destroy() {
    // Holds a reference for the whole call, since the script handlers and the calls below may drop
    // the others.
    const hx::Ref<CustomSubstate> self(this);
    PlayStateLink::callOnScripts("onCustomSubstateDestroy", {ownName_});
    name = "unnamed";
    PlayStateLink::setOnHScripts("customSubstate", hx::Dynamic());
    // Uses the static just reset, so HScript sees "unnamed" here and not this object's own name.
    PlayStateLink::setOnHScripts("customSubstateName", name);
    backend::MusicBeatSubstate::destroy();
}

namespace {

void pauseSound(const hx::Dynamic& sound) {
    // The value comes from a lookup by name, so anything that is not a sound is passed over.
    if (auto* s = sound.as<flixel::FlxSound>()) s->pause();
}

} // namespace

void CustomSubstate::openCustomSubstate(const hx::String& subName, bool pauseGame) {
    states::PlayState* play = states::PlayState::instance;
    if (!play) hx::throwNullReference();
    // Read before the pause below changes it; closeCustomSubstate needs the earlier value.
    const bool foundUpdate = play->persistentUpdate;
    if (pauseGame) {
        if (auto* camera = PlayStateLink::get("camGame").as<flixel::FlxCamera>()) camera->set_followLerp(0);
        // The play state stops updating but goes on being drawn beneath the sub-state.
        play->persistentUpdate = false;
        play->persistentDraw = true;
        PlayStateLink::set("paused", true);
        // The vocals are paused only together with the music: with no music loaded, neither is
        // touched.
        if (flixel::FlxG::sound->music) {
            flixel::FlxG::sound->music->pause();
            pauseSound(PlayStateLink::get("vocals"));
        }
    }
    auto sub = hx::make<CustomSubstate>(subName);
    // Filled in before openSubState, so the object is complete by the time its create event
    // reaches scripts.
    sub->pausing_ = pauseGame;
    sub->foundUpdate_ = foundUpdate;
    play->openSubState(sub);
    // instance is set by create and not by the constructor, so what is published here depends on
    // whether openSubState has already run create. create also publishes the object itself.
    PlayStateLink::setOnHScripts("customSubstate", hx::Dynamic(instance));
    PlayStateLink::setOnHScripts("customSubstateName", subName);
}

bool CustomSubstate::closeCustomSubstate() {
    // Tested before the play state, so closing when there is nothing to close answers false and
    // does not throw.
    if (!instance) return false;
    // Keeps the object for the pause fields read below, even if closing it lets a script replace
    // instance.
    const hx::Ref<CustomSubstate> closing = instance;
    states::PlayState* play = states::PlayState::instance;
    if (!play) hx::throwNullReference();
    play->closeSubState();
    // The play state updates again as it did before a pausing sub-state stopped it.
    if (closing->pausing_) play->persistentUpdate = closing->foundUpdate_;
    instance = nullptr;
    return true;
}

// Looks the tag up among the script variables first, then among modchartSprites. A missing or null
// variable falls through to the sprites, but one holding something that is no FlxBasic throws.
// Answers false when no sub-state is recorded or neither place has the tag.
bool CustomSubstate::insertToCustomSubstate(const hx::String& tag, int pos) {
    if (!instance) return false;
    hx::Ref<flixel::FlxBasic> object;
    if (hx::StringMap* variables = PlayStateLink::variables(); variables && variables->exists(tag.str())) {
        const hx::Dynamic value = variables->get(tag.str());
        if (!value.isNull()) {
            object = hx::Ref<flixel::FlxBasic>(value.as<flixel::FlxBasic>());
            if (!object) hx::throwInvalidCast();
        }
    }
    if (!object)
        if (hx::StringMap* sprites = PlayStateLink::registry("modchartSprites"); sprites && sprites->exists(tag.str()))
            object = hx::Ref<flixel::FlxBasic>(sprites->get(tag.str()).as<ModchartSprite>());
    if (!object) return false;
    // A negative position appends, so the object is drawn over the earlier ones; 0 puts it first,
    // behind the rest.
    if (pos < 0) instance->add(object);
    else instance->insert(pos, object);
    return true;
}

// Runs once per script it is given, adding the callbacks to that script. The defaults here apply
// to Lua calls: no pause, and a position of -1, which appends.
void CustomSubstate::implement(VandroLua& script) {
    script.addCallback("openCustomSubstate",
                       scriptFunction(&CustomSubstate::openCustomSubstate, hx::arg("name"), hx::arg("pauseGame") = false));
    script.addCallback("closeCustomSubstate", scriptFunction(&CustomSubstate::closeCustomSubstate));
    script.addCallback("insertToCustomSubstate", scriptFunction(&CustomSubstate::insertToCustomSubstate,
                                                                hx::arg("tag"), hx::arg("pos") = -1));
}

HX_REGISTER {
    LuaFunctionTable::install(LuaFunctionTable::Group::CustomSubstate, &CustomSubstate::implement);
    hx::bind<CustomSubstate>("kavrolua.CustomSubstate")
        .extends<backend::MusicBeatSubstate>()
        .constructor<hx::String>(hx::arg("name"))
        .staticVar("name", &CustomSubstate::name)
        .staticVar("instance", &CustomSubstate::instance)
        .staticMethod("implement", [](const hx::Dynamic& script) {
            // An argument that is no VandroLua is ignored.
            if (auto* lua = script.as<VandroLua>()) CustomSubstate::implement(*lua);
        }, hx::arg("script"))
        .staticMethod("openCustomSubstate", &CustomSubstate::openCustomSubstate, hx::arg("name"),
                      hx::arg("pauseGame") = false)
        .staticMethod("closeCustomSubstate", &CustomSubstate::closeCustomSubstate)
        .staticMethod("insertToCustomSubstate", &CustomSubstate::insertToCustomSubstate, hx::arg("tag"),
                      hx::arg("pos") = -1);
}

} // namespace kavrolua
