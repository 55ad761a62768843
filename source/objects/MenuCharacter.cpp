/*
 * Turns a character id into a configured sprite by finding its JSON file, reading it and applying
 * the atlas, animations, flip, scale and offset it names. A change first resets what the previous
 * character left behind, so an early return leaves a hidden, unscaled slot. Fields of the wrong
 * type fall back to neutral values, but a missing image name ends the load.
 */
#include "objects/MenuCharacter.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Paths.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/graphics/frames/FlxAtlasFrames.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "hx/Anon.hpp"
#include "hx/Array.hpp"
#include "hx/Bind.hpp"
#include "hx/Exception.hpp"
#include "hx/Json.hpp"
#include "hx/Std.hpp"
#include "hx/Sys.hpp"
#include "sys/FileSystem.hpp"
#include "sys/io/File.hpp"

namespace objects {

using backend::Paths;

hx::String MenuCharacter::DEFAULT_CHARACTER = "bf";

namespace {

// A position of [10] gives 10 for index 0 and 0 for index 1; a value that is not an array gives 0
// for both.
double numberAt(const hx::Dynamic& list, int index) {
    auto* array = list.as<hx::Array>();
    return array && array->get_length() > index ? array->get(index).asFloat() : 0;
}

hx::String textField(const hx::Ref<hx::Anon>& file, std::string_view name) {
    const hx::Dynamic value = file->get(name);
    return value.isString() ? value.asString() : hx::String("");
}

} // namespace

// The id member is still null here, so the first change runs in full even for an empty id.
MenuCharacter::MenuCharacter(double x, hx::String character) : FlxSprite(x, 0) {
    set_antialiasing(backend::ClientPrefs::data->antialiasing);
    changeCharacter(std::move(character));
}

hx::String MenuCharacter::findFile(const hx::String& id) {
    const hx::String name = hx::String("images/menucharacters/") + id + ".json";
    // An id that fails the key check is not looked up in either tree and goes straight to the
    // default character's file.
    if (Paths::isSafeKey(name.view())) {
        const hx::String modFile = Paths::modFolders(name);
        if (!modFile.empty() && sys::FileSystem::exists(modFile)) return modFile;
        const hx::String shared = Paths::getSharedPath(name);
        if (sys::FileSystem::exists(shared)) return shared;
    }
    const hx::String fallback = hx::String("assets/shared/images/menucharacters/") + DEFAULT_CHARACTER + ".json";
    return sys::FileSystem::exists(fallback) ? fallback : hx::String("");
}

void MenuCharacter::changeCharacter(hx::String id) {
    if (id.isNull()) id = "";
    if (!character.isNull() && id == character) return;
    // Stored before loading, so asking again for an id whose file failed returns early instead of
    // reading and reporting it again.
    character = id;
    set_visible(true);
    // Undoes the previous character's scale, since the code below sets one only when the factor is
    // not 1.
    scale->set(1, 1);
    updateHitbox();
    hasConfirmAnimation = false;
    if (id.empty()) {
        set_visible(false);
        return;
    }

    const hx::String path = findFile(id);
    hx::Ref<hx::Anon> file;
    try {
        // A parse error is swallowed and a root that is not an object casts to null, so both end
        // in the report below.
        if (!path.empty()) file = hx::Ref<hx::Anon>(hx::Json::parse(sys::File::getContent(path).view()).as<hx::Anon>());
    } catch (const hx::Exception&) {
    }
    if (!file || !file->get("image").isString()) {
        // The slot stays empty rather than showing the previous week's character.
        hx::Sys::println(hx::String("Menu character \"") + id + "\" has no usable file");
        set_visible(false);
        return;
    }

    set_frames(Paths::getSparrowAtlas(hx::String("menucharacters/") + file->get("image").asString()));
    const hx::String idle = textField(file, "idle_anim");
    const hx::String confirm = textField(file, "confirm_anim");
    animation->addByPrefix("idle", idle, 24);
    // The confirm animation plays once, unlike the idle one. A prefix that matches no frame adds
    // nothing, so the flag follows the lookup and not the file's text.
    if (!confirm.empty() && confirm != idle) {
        animation->addByPrefix("confirm", confirm, 24, false);
        hasConfirmAnimation = animation->getByName("confirm") != nullptr;
    }
    const hx::Dynamic flip = file->get("flipX");
    set_flipX(flip.isBool() && flip.asBool());
    const hx::Dynamic size = file->get("scale");
    // A missing or non-numeric scale counts as 1; 0.5 halves both axes and needs a new hitbox.
    const double factor = size.isNumber() ? size.asFloat() : 1;
    if (factor != 1) {
        scale->set(factor, factor);
        updateHitbox();
    }
    // Comes after updateHitbox, which would overwrite the offset.
    offset->set(numberAt(file->get("position"), 0), numberAt(file->get("position"), 1));
    animation->play("idle");
}

HX_REGISTER {
    using S = MenuCharacter;
    hx::bind<S>("objects.MenuCharacter")
        .extends<flixel::FlxSprite>()
        .var("character", &S::character)
        .var("hasConfirmAnimation", &S::hasConfirmAnimation)
        .staticVar("DEFAULT_CHARACTER", &S::DEFAULT_CHARACTER)
        .method("changeCharacter", &S::changeCharacter, hx::arg("character") = "bf")
        .constructor<double, hx::String>(hx::arg("x"), hx::arg("character") = "bf");
}

} // namespace objects
