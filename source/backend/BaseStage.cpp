/*
 * Base for stages that live inside a host state and act on it. attach finds the host and enters
 * the stage in its list; after that the getters read the host's fields by name, and add, remove
 * and insert work on the host's members. Song control goes to PlayState::instance instead, and
 * only while onPlayState is set. Without a host or a play state, most calls do nothing or give an
 * empty result, but the member calls throw.
 */
#include "backend/BaseStage.hpp"

#include "backend/MusicBeatState.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxObject.hpp"
#include "flixel/FlxSubState.hpp"
#include "flixel/group/FlxSpriteGroup.hpp"
#include "flixel/system/frontEnds/LogFrontEnd.hpp"
#include "hx/Bind.hpp"
#include "hx/Reflect.hpp"
#include "objects/Character.hpp"
#include "states/EventNote.hpp"
#include "states/PlayState.hpp"

namespace backend {

using states::PlayState;

BaseStage::BaseStage() = default;
BaseStage::~BaseStage() = default;

// Ties the stage to the current state. The result tells the caller whether the stage is usable: on
// false it has already been destroyed and must not be used further.
bool BaseStage::attach() {
    set_game(MusicBeatState::getState());
    MusicBeatState* host = game_.get();
    if (!host) {
        flixel::FlxG::log->warn(hx::Dynamic("Invalid state for the stage added!"));
        destroy();
        return false;
    }
    // Pushed only once a host is known, so a stage that failed to attach never appears in the
    // list.
    host->stages->push(hx::Dynamic(this));
    active = exists = visible = alive = true;
    return true;
}

// Sets game_ and onPlayState together, so the flag always matches the host given last. A null
// value is allowed: the cast then gives null and onPlayState becomes false. The host is held
// through a weak reference, which is why other methods test game_.get() at each use.
MusicBeatState* BaseStage::set_game(MusicBeatState* value) {
    onPlayState = dynamic_cast<PlayState*>(value) != nullptr;
    game_ = hx::Weak<MusicBeatState>(value);
    return value;
}

// Looks the field up by name, so any host state that has it will do, not just PlayState. No host,
// or a host without the field, gives a null Dynamic; the hasField test keeps getProperty from
// being asked for a name the host lacks.
hx::Dynamic BaseStage::hostField(std::string_view name) const {
    const hx::Dynamic host(static_cast<hx::Object*>(game_.get()));
    if (host.isNull() || !hx::Reflect::hasField(host, name)) return hx::Dynamic();
    return hx::Reflect::getProperty(host, name);
}

// A value that is missing or not a T comes out as a null reference, so callers of the object
// getters below must check before use. For example, get_gf is null on a host that has no "gf"
// field.
template <class T> hx::Ref<T> BaseStage::hostObject(std::string_view name) const {
    return hx::Ref<T>(hostField(name).as<T>());
}

bool BaseStage::get_paused() const {
    return hostField("paused").asBool();
}
hx::String BaseStage::get_songName() const {
    const hx::Dynamic v = hostField("songName");
    // The type is tested first, so a missing name gives a default string.
    return v.isString() ? v.asString() : hx::String();
}
// Read from PlayState's statics, not from the host, so this and get_seenCutscene answer the same
// with or without one.
bool BaseStage::get_isStoryMode() const {
    return PlayState::isStoryMode;
}
bool BaseStage::get_seenCutscene() const {
    return PlayState::seenCutscene;
}
bool BaseStage::get_inCutscene() const {
    return hostField("inCutscene").asBool();
}
// Without a host nothing is stored, yet the value is still returned; get_inCutscene may then
// disagree with it. set_canPause works the same way.
bool BaseStage::set_inCutscene(bool value) {
    if (game_.get()) hx::Reflect::setProperty(hx::Dynamic(game_.get()), "inCutscene", hx::Dynamic(value));
    return value;
}
bool BaseStage::get_canPause() const {
    return hostField("canPause").asBool();
}
bool BaseStage::set_canPause(bool value) {
    if (game_.get()) hx::Reflect::setProperty(hx::Dynamic(game_.get()), "canPause", hx::Dynamic(value));
    return value;
}
// Handed out as a Dynamic, unlike the typed getters below, because the field is passed on just as
// the host holds it.
hx::Dynamic BaseStage::get_members() const {
    return hostField("members");
}
hx::Ref<objects::Character> BaseStage::get_boyfriend() const {
    return hostObject<objects::Character>("boyfriend");
}
hx::Ref<objects::Character> BaseStage::get_dad() const {
    return hostObject<objects::Character>("dad");
}
hx::Ref<objects::Character> BaseStage::get_gf() const {
    return hostObject<objects::Character>("gf");
}
hx::Ref<flixel::FlxSpriteGroup> BaseStage::get_boyfriendGroup() const {
    return hostObject<flixel::FlxSpriteGroup>("boyfriendGroup");
}
hx::Ref<flixel::FlxSpriteGroup> BaseStage::get_dadGroup() const {
    return hostObject<flixel::FlxSpriteGroup>("dadGroup");
}
hx::Ref<flixel::FlxSpriteGroup> BaseStage::get_gfGroup() const {
    return hostObject<flixel::FlxSpriteGroup>("gfGroup");
}
hx::Ref<flixel::FlxCamera> BaseStage::get_camGame() const {
    return hostObject<flixel::FlxCamera>("camGame");
}
hx::Ref<flixel::FlxCamera> BaseStage::get_camHUD() const {
    return hostObject<flixel::FlxCamera>("camHUD");
}
hx::Ref<flixel::FlxCamera> BaseStage::get_camOther() const {
    return hostObject<flixel::FlxCamera>("camOther");
}
hx::Ref<flixel::FlxObject> BaseStage::get_camFollow() const {
    return hostObject<flixel::FlxObject>("camFollow");
}
double BaseStage::get_defaultCamZoom() const {
    return hostField("defaultCamZoom").asFloat();
}
double BaseStage::set_defaultCamZoom(double value) {
    if (game_.get()) hx::Reflect::setProperty(hx::Dynamic(game_.get()), "defaultCamZoom", hx::Dynamic(value));
    // Read back through the host, unlike the two bool setters above, so the result is what the
    // host now holds and not necessarily the value passed in.
    return get_defaultCamZoom();
}

// The object joins the host's members, not a list of the stage. This call, remove and insert throw
// a null reference error without a host, since the object would otherwise be lost without a sign.
void BaseStage::add(hx::Ref<flixel::FlxBasic> object) {
    if (!game_.get()) hx::throwNullReference();
    game_.get()->add(std::move(object));
}
void BaseStage::remove(hx::Ref<flixel::FlxBasic> object) {
    if (!game_.get()) hx::throwNullReference();
    game_.get()->remove(std::move(object));
}
void BaseStage::insert(int position, hx::Ref<flixel::FlxBasic> object) {
    if (!game_.get()) hx::throwNullReference();
    game_.get()->insert(position, std::move(object));
}

// Finds the group's place among the host's members and inserts the object there. With the group at
// index 3, the object is inserted at 3, ahead of the group, and so is drawn before it and appears
// behind. The index is looked up anew at each call, because earlier insertions shift it.
void BaseStage::addBehind(std::string_view group, hx::Ref<flixel::FlxBasic> object) {
    MusicBeatState* host = game_.get();
    if (!host) hx::throwNullReference();
    const int index = host->indexOf(hostField(group).as<flixel::FlxBasic>());
    // A group that is not among the host's members has no place to go behind, so the object is
    // added in the normal way.
    if (index < 0) add(std::move(object));
    else insert(index, std::move(object));
}
void BaseStage::addBehindGF(hx::Ref<flixel::FlxBasic> object) {
    addBehind("gfGroup", std::move(object));
}
void BaseStage::addBehindBF(hx::Ref<flixel::FlxBasic> object) {
    addBehind("boyfriendGroup", std::move(object));
}
void BaseStage::addBehindDad(hx::Ref<flixel::FlxBasic> object) {
    addBehind("dadGroup", std::move(object));
}

// Fills in the song's "gfVersion" only when it is null or empty, so a version named by the chart
// wins. The name is written into the shared PlayState::SONG, so a second call with another name
// changes nothing once the first has set one.
void BaseStage::setDefaultGF(const hx::String& name) {
    if (!PlayState::SONG) return;
    const hx::Dynamic gf = PlayState::SONG->get("gfVersion");
    if (gf.isNull() || gf.asString().empty()) PlayState::SONG->set("gfVersion", hx::Dynamic(name));
}

// Replaces any start callback set before; outside a play state the callback is dropped.
// setEndCallback follows the same rule.
void BaseStage::setStartCallback(std::function<void()> callback) {
    if (onPlayState && PlayState::instance) PlayState::instance->startCallback = std::move(callback);
}
void BaseStage::setEndCallback(std::function<void()> callback) {
    if (onPlayState && PlayState::instance) PlayState::instance->endCallback = std::move(callback);
}
// The tests run left to right, so the countdown is only asked for when a play state exists;
// otherwise the result is false.
bool BaseStage::startCountdown() {
    return onPlayState && PlayState::instance && PlayState::instance->startCountdown();
}
bool BaseStage::endSong() {
    // Called by name through callOperation, and whatever comes back is reduced to a bool by
    // truthy.
    return onPlayState && PlayState::instance && PlayState::instance->callOperation("endSong").truthy();
}
void BaseStage::moveCamera(bool isDad) {
    if (!onPlayState || !PlayState::instance) return;
    // callOperation takes its arguments as a list of Dynamics, so the single flag is wrapped in an
    // array of one.
    const hx::Dynamic args[] = {hx::Dynamic(isDad)};
    PlayState::instance->callOperation("moveCamera", args);
}
void BaseStage::moveCameraSection() {
    if (onPlayState && PlayState::instance) PlayState::instance->callOperation("moveCameraSection");
}

// Gives scripts the same surface as C++ stages. Properties bound with a getter alone, such as
// "paused" or "boyfriend", have no setter here. Script-made instances come from build and not from
// a bare constructor call.
HX_REGISTER {
    using S = BaseStage;
    hx::bind<S>("backend.BaseStage")
        .extends<flixel::FlxBasic>()
        .factory([] { return S::build<S>(); })
        .prop("game", &S::get_game, &S::set_game)
        .var("onPlayState", &S::onPlayState)
        .var("curBeat", &S::curBeat)
        .var("curDecBeat", &S::curDecBeat)
        .var("curStep", &S::curStep)
        .var("curDecStep", &S::curDecStep)
        .var("curSection", &S::curSection)
        .prop("paused", &S::get_paused)
        .prop("songName", &S::get_songName)
        .prop("isStoryMode", &S::get_isStoryMode)
        .prop("seenCutscene", &S::get_seenCutscene)
        .prop("inCutscene", &S::get_inCutscene, &S::set_inCutscene)
        .prop("canPause", &S::get_canPause, &S::set_canPause)
        .prop("members", &S::get_members)
        .prop("boyfriend", &S::get_boyfriend)
        .prop("dad", &S::get_dad)
        .prop("gf", &S::get_gf)
        .prop("boyfriendGroup", &S::get_boyfriendGroup)
        .prop("dadGroup", &S::get_dadGroup)
        .prop("gfGroup", &S::get_gfGroup)
        .prop("camGame", &S::get_camGame)
        .prop("camHUD", &S::get_camHUD)
        .prop("camOther", &S::get_camOther)
        .prop("camFollow", &S::get_camFollow)
        .prop("defaultCamZoom", &S::get_defaultCamZoom, &S::set_defaultCamZoom)
        .method("create", &S::create)
        .method("createPost", &S::createPost)
        .method("stepHit", &S::stepHit)
        .method("beatHit", &S::beatHit)
        .method("sectionHit", &S::sectionHit)
        .method("countdownTick", &S::countdownTick, hx::arg("count"), hx::arg("num"))
        .method("openSubState", &S::openSubState, hx::arg("SubState"))
        .method("closeSubState", &S::closeSubState)
        .method("eventCalled", &S::eventCalled, hx::arg("eventName"), hx::arg("value1"), hx::arg("value2"),
                hx::arg("flValue1"), hx::arg("flValue2"), hx::arg("strumTime"))
        .method("eventPushed", &S::eventPushed, hx::arg("event"))
        .method("eventPushedUnique", &S::eventPushedUnique, hx::arg("event"))
        .method("add", &S::add, hx::arg("object"))
        .method("remove", &S::remove, hx::arg("object"))
        .method("insert", &S::insert, hx::arg("position"), hx::arg("object"))
        .method("addBehindGF", &S::addBehindGF, hx::arg("obj"))
        .method("addBehindBF", &S::addBehindBF, hx::arg("obj"))
        .method("addBehindDad", &S::addBehindDad, hx::arg("obj"))
        .method("setDefaultGF", &S::setDefaultGF, hx::arg("name"))
        .method("setStartCallback", &S::setStartCallback, hx::arg("myfn"))
        .method("setEndCallback", &S::setEndCallback, hx::arg("myfn"))
        .method("startCountdown", &S::startCountdown)
        .method("endSong", &S::endSong)
        .method("moveCamera", &S::moveCamera, hx::arg("isDad"))
        .method("moveCameraSection", &S::moveCameraSection)
        .method("set_game", &S::set_game, hx::arg("value"));
}

} // namespace backend
