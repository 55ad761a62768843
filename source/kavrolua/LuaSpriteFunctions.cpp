/*
 * Gives Lua scripts functions to make, animate, place, layer and remove sprites. A new sprite goes
 * into the play state's modchartSprites registry under its tag, and is drawn once addLuaSprite
 * puts it into the current game instance's group; removeLuaSprite undoes one or both steps. The
 * other functions find their object through small lookups that differ in what they accept: a tag,
 * a member name or a property path. A missing object leads to a red script message, a false
 * answer, silence or an exception, depending on the function.
 */
#include "kavrolua/LuaSpriteFunctions.hpp"

#include "backend/CoolUtil.hpp"
#include "backend/Paths.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/group/FlxGroup.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "hx/Exception.hpp"
#include "hx/Reflect.hpp"
#include "hx/StringTools.hpp"
#include "kavrolua/LuaUtils.hpp"
#include "kavrolua/ModchartSprite.hpp"
#include "kavrolua/PlayStateLink.hpp"
#include "kavrolua/ScriptFunction.hpp"
#include "kavrolua/VandroLua.hpp"
#include "openfl/display/BitmapData.hpp"

#include <algorithm>
#include <cctype>

namespace kavrolua {

namespace {

// A script object of that tag, else a property path.
flixel::FlxSprite* tagOrPath(const hx::String& obj, hx::Dynamic& holder) {
    // Tags come first, so a script object hides a game member of the same name. The result is a
    // bare pointer, and holder keeps its object alive, so holder must last as long as the pointer
    // is used. A tag that names something other than a sprite gives null; the path is not tried
    // then.
    holder = PlayStateLink::getLuaObject(obj, true);
    if (holder.isNull()) holder = LuaUtils::findObject(obj.view());
    return holder.as<flixel::FlxSprite>();
}

// A script object of that tag, else the current game instance's member of that name.
hx::Dynamic tagOrMember(const hx::String& obj, bool includeTexts) {
    // Takes one member name on the game instance, not a path as tagOrPath does. With includeTexts
    // false, script texts are left out of the tag search.
    hx::Dynamic found = PlayStateLink::getLuaObject(obj, includeTexts);
    return found.isNull() ? hx::Reflect::getProperty(LuaUtils::getTargetInstance(), obj.view()) : found;
}

// The sprite of a tag or path; a red script message naming fn when there is none.
flixel::FlxSprite* spriteOrReport(const char* fn, const hx::String& obj, hx::Dynamic& holder, bool couldnt = false) {
    // Callers just return on null, since the script has already been told. The flag couldnt picks
    // between the two wordings of the message.
    flixel::FlxSprite* sprite = tagOrPath(obj, holder);
    if (!sprite)
        VandroLua::luaTrace(couldnt ? std::string(fn) + ": Couldnt find object: " + obj.str()
                                    : std::string(fn) + ": Object " + obj.str() + " doesn't exist!",
                            false, false, RED);
    return sprite;
}

hx::Dynamic direct(const hx::String& obj) {
    return LuaUtils::getObjectDirectly(obj.view(), false);
}

// A member that holds null counts as missing, which suits the callers: they ask before calling it.
bool has(const hx::Dynamic& object, const char* member) {
    return !hx::Reflect::getProperty(object, member).isNull();
}

// A dot in a tag would read as a step in a property path. The tag "my.sprite" is stored as
// "mysprite", and scripts must use that form in later calls, as the other functions here take tags
// unchanged.
hx::String withoutDots(const hx::String& tag) {
    std::string out = tag.str();
    out.erase(std::remove(out.begin(), out.end(), '.'), out.end());
    return out;
}

// Makes the sprite and registers it without showing it. Without a registry the caller's reference
// is the only one, and the sprite ends with it.
hx::Ref<ModchartSprite> newScriptSprite(const hx::String& tag, double x, double y) {
    // Must come before the new sprite is registered, so that it acts on an earlier holder of the
    // tag and not on the new one.
    LuaUtils::resetSpriteTag(tag);
    auto sprite = hx::make<ModchartSprite>(x, y);
    if (hx::StringMap* sprites = PlayStateLink::registry("modchartSprites")) sprites->set(tag.str(), hx::Dynamic(sprite));
    return sprite;
}

// Starts a new animation at once when the object plays none yet.
void playIfIdle(const hx::Dynamic& object, const hx::Dynamic& animation, const hx::String& name, bool useOwn) {
    // An animation that is already current is left alone, so adding several in a row starts just
    // the first.
    if (!hx::Reflect::getProperty(animation, "curAnim").isNull()) return;
    const hx::Dynamic args[] = {name, true};
    // With useOwn, an object that has its own playAnim is started through it, so whatever that
    // method does besides playing still happens. The true in args forces a start from the
    // beginning.
    if (useOwn && has(object, "playAnim")) hx::callMember(object, "playAnim", args);
    else hx::callMember(animation, "play", args);
}

// Puts an already made sprite on screen. The answer is false when the tag holds no sprite or the
// game instance is not a group.
bool addLuaSprite(const hx::String& tag, bool front) {
    hx::Dynamic found;
    // Shared variables are consulted only when the registry lacks the tag, so a registered sprite
    // wins over a variable of the same name.
    if (hx::StringMap* sprites = PlayStateLink::registry("modchartSprites"); sprites && sprites->exists(tag.str()))
        found = sprites->get(tag.str());
    else if (hx::StringMap* vars = PlayStateLink::variables())
        found = vars->get(tag.str());
    hx::Ref<flixel::FlxSprite> sprite(found.as<flixel::FlxSprite>());
    if (!sprite) return false;
    auto* target = LuaUtils::getTargetInstance().as<flixel::FlxGroup>();
    if (!target) return false;
    if (front) {
        // Groups draw their members in order, so the last one appears over the rest.
        target->add(sprite);
    } else if (!PlayStateLink::isDead()) {
        // Inserting at the character group's own index places the sprite just behind it. With that
        // group at 5, the sprite takes 5 and the group moves to 6; the next sprite takes 6, so
        // later ones cover earlier ones but stay behind the characters.
        auto* lowest = LuaUtils::getLowestCharacterGroup().as<flixel::FlxBasic>();
        target->insert(target->members.indexOf(lowest), sprite);
    } else {
        // On the game-over screen the character there takes the place of the group as the mark to
        // insert behind.
        auto* dead = hx::Reflect::getProperty(hx::Dynamic(target), "boyfriend").as<flixel::FlxBasic>();
        target->insert(target->members.indexOf(dead), sprite);
    }
    return true;
}

// Works on registered script sprites alone; a tag that exists just as a shared variable or game
// member is ignored.
void removeLuaSprite(const hx::String& tag, bool destroy) {
    hx::StringMap* sprites = PlayStateLink::registry("modchartSprites");
    if (!sprites || !sprites->exists(tag.str())) return;
    // This reference keeps the sprite alive while the group and the registry let go of theirs.
    hx::Ref<flixel::FlxSprite> sprite(sprites->get(tag.str()).as<flixel::FlxSprite>());
    if (!sprite) hx::throwNullReference();
    if (destroy) sprite->kill();
    // The true closes the gap in the member list; without it a null slot would stay behind.
    if (auto* target = LuaUtils::getTargetInstance().as<flixel::FlxGroup>()) target->remove(sprite, true);
    // With destroy false the sprite stays registered, so addLuaSprite can show it again under the
    // same tag.
    if (destroy) {
        sprite->destroy();
        sprites->remove(tag.str());
    }
}

// Accepts a sprite group or a plain array held by the game instance, and throws when the member is
// neither.
void updateHitboxFromGroup(const hx::String& group, int index) {
    const hx::Dynamic value = hx::Reflect::getProperty(LuaUtils::getTargetInstance(), group.view());
    hx::Dynamic element;
    if (auto* g = value.as<flixel::FlxGroup>()) {
        // The negative test comes first because the cast would turn -1 into a huge index. With 3
        // members, 0 to 2 pass and 3 throws.
        if (index < 0 || static_cast<size_t>(index) >= g->members.size()) hx::throwNullReference();
        element = hx::Dynamic(g->members[index]);
    } else {
        auto* list = value.as<hx::Array>();
        if (!list) hx::throwNullReference();
        element = list->get(index);
    }
    // Called by name, so the element can be any object with an updateHitbox method.
    hx::callMember(element, "updateHitbox", {});
}

// An empty or missing text is sent as null instead of a colour. The cast keeps the bits of a
// colour but makes it signed: 0xFFFF0000 goes out as -65536.
void setBarColors(const char* bar, const hx::String& left, const hx::String& right) {
    auto colour = [](const hx::String& text) {
        return text.view().empty() ? hx::Dynamic()
                                   : hx::Dynamic(static_cast<int32_t>(backend::CoolUtil::colorFromString(text)));
    };
    const hx::Dynamic args[] = {colour(left), colour(right)};
    hx::callMember(PlayStateLink::get(bar), "setColors", args);
}

void screenCenter(const hx::String& obj, const hx::String& pos) {
    hx::Dynamic holder;
    flixel::FlxSprite* sprite = spriteOrReport("screenCenter", obj, holder);
    if (!sprite) return;
    std::string axis = hx::StringTools::trim(pos).str();
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII text.
    for (char& c : axis)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The game's own size, whatever camera the sprite is on.
    const double centreX = (flixel::FlxG::width - sprite->width) * 0.5;
    // On a 720 high screen a sprite of height 120 goes to (720 - 120) * 0.5 = 300. One of height
    // 800 goes to -40 and overhangs both edges equally.
    const double centreY = (flixel::FlxG::height - sprite->height) * 0.5;
    // Each axis is skipped only when the other is named alone. " X " becomes "x" and moves x only,
    // while "xy", an empty text or an unknown word centres both.
    if (axis != "y") sprite->set_x(centreX);
    if (axis != "x") sprite->set_y(centreY);
}

// Reads from the sprite's own bitmap, so x and y count from its corner and not the screen's.
// Without a sprite the answer is opaque black, -16777216 as a signed number, which a script can't
// tell from a real black pixel.
int32_t getPixelColor(const hx::String& obj, int x, int y) {
    auto* sprite = LuaUtils::findObject(obj.view()).as<flixel::FlxSprite>();
    if (!sprite) return static_cast<int32_t>(0xFF000000);
    hx::Ref<openfl::BitmapData> pixels = sprite->get_pixels();
    if (!pixels) hx::throwNullReference();
    return static_cast<int32_t>(pixels->getPixel32(x, y));
}

} // namespace

// Runs at start-up and only registers. Game objects are looked up inside the functions at call
// time, so each call sees the state that is current then.
void LuaSpriteFunctions::provide() {
    provideFunction(
        "makeLuaSprite",
        [](const hx::String& tag, const hx::String& image, double x, double y) {
            hx::Ref<ModchartSprite> sprite = newScriptSprite(withoutDots(tag), x, y);
            // Without an image the sprite is still made and registered, ready for makeGraphic.
            if (!image.view().empty()) sprite->loadGraphic(hx::Dynamic(backend::Paths::image(image)));
        },
        hx::arg("tag"), hx::arg("image") = nullptr, hx::arg("x") = 0, hx::arg("y") = 0);
    provideFunction(
        "makeAnimatedLuaSprite",
        [](const hx::String& tag, const hx::String& image, double x, double y, const hx::String& spriteType) {
            hx::Ref<ModchartSprite> sprite = newScriptSprite(withoutDots(tag), x, y);
            LuaUtils::loadFrames(*sprite, image, spriteType.view());
        },
        hx::arg("tag"), hx::arg("image") = nullptr, hx::arg("x") = 0, hx::arg("y") = 0,
        hx::arg("spriteType") = "sparrow");
    provideFunction(
        "makeGraphic",
        [](const hx::String& obj, int width, int height, const hx::String& color) {
            if (auto* sprite = direct(obj).as<flixel::FlxSprite>())
                sprite->makeGraphic(width, height, backend::CoolUtil::colorFromString(color));
        },
        hx::arg("obj"), hx::arg("width") = 256, hx::arg("height") = 256, hx::arg("color") = "FFFFFF");
    provideFunction(
        "addAnimationByPrefix",
        [](const hx::String& obj, const hx::String& name, const hx::String& prefix, int framerate, bool loop) {
            const hx::Dynamic object = direct(obj);
            // Asking for the member by name rather than testing for a sprite class lets any object
            // with an animation controller take part.
            const hx::Dynamic animation = hx::Reflect::getProperty(object, "animation");
            if (animation.isNull()) return false;
            const hx::Dynamic args[] = {name, prefix, framerate, loop};
            hx::callMember(animation, "addByPrefix", args);
            playIfIdle(object, animation, name, true);
            return true;
        },
        hx::arg("obj"), hx::arg("name"), hx::arg("prefix"), hx::arg("framerate") = 24, hx::arg("loop") = true);
    provideFunction(
        "addAnimation",
        [](const hx::String& obj, const hx::String& name, const hx::Dynamic& frames, int framerate, bool loop) {
            const hx::Dynamic object = direct(obj);
            const hx::Dynamic animation = hx::Reflect::getProperty(object, "animation");
            if (animation.isNull()) return false;
            hx::Ref<hx::Array> list = listArgument(frames);
            const hx::Dynamic args[] = {name, hx::Dynamic(list), framerate, loop};
            hx::callMember(animation, "add", args);
            // Unlike addAnimationByPrefix, this starts the animation on the controller even when
            // the object has its own playAnim.
            playIfIdle(object, animation, name, false);
            return true;
        },
        hx::arg("obj"), hx::arg("name"), hx::arg("frames") = nullptr, hx::arg("framerate") = 24,
        hx::arg("loop") = true);
    provideFunction(
        "addAnimationByIndices",
        [](const hx::String& obj, const hx::String& name, const hx::String& prefix, const hx::Dynamic& indices,
           int framerate, bool loop) {
            hx::Ref<hx::Array> list = listArgument(indices);
            // Indices that are not a list are handed on unchanged, so the helper can still see
            // another form, such as a text. Here loop defaults to false, while the other two
            // adders default to true.
            return LuaUtils::addAnimByIndices(obj.view(), name, prefix, list ? hx::Dynamic(list) : indices, framerate,
                                              loop);
        },
        hx::arg("obj"), hx::arg("name"), hx::arg("prefix"), hx::arg("indices") = nullptr,
        hx::arg("framerate") = 24, hx::arg("loop") = false);
    provideFunction(
        "playAnim",
        [](const hx::String& obj, const hx::String& name, bool forced, bool reverse, int startFrame) {
            const hx::Dynamic object = direct(obj);
            // A missing object is an error here, whereas the functions that add animations just
            // answer false.
            if (object.isNull()) hx::throwNullReference();
            const hx::Dynamic args[] = {name, forced, reverse, startFrame};
            // The order matters: an object with its own playAnim usually has an animation
            // controller too, and going straight to that would bypass the method.
            if (has(object, "playAnim")) hx::callMember(object, "playAnim", args);
            else if (has(object, "anim")) hx::callMember(hx::getMember(object, "anim"), "play", args);
            else hx::callMember(hx::getMember(object, "animation"), "play", args);
            return true;
        },
        hx::arg("obj"), hx::arg("name"), hx::arg("forced") = false, hx::arg("reverse") = false,
        hx::arg("startFrame") = 0);
    provideFunction(
        "addOffset",
        [](const hx::String& obj, const hx::String& anim, double x, double y) {
            const hx::Dynamic object = direct(obj);
            // Objects without an addOffset method are refused with false, as there is nowhere to
            // keep the offset.
            if (object.isNull() || !has(object, "addOffset")) return false;
            const hx::Dynamic args[] = {anim, x, y};
            hx::callMember(object, "addOffset", args);
            return true;
        },
        hx::arg("obj"), hx::arg("anim"), hx::arg("x"), hx::arg("y"));
    provideFunction(
        "setScrollFactor",
        [](const hx::String& obj, double x, double y) {
            // Factor 0 pins the object to the camera and 1 moves it with the world. Texts are not
            // searched, and a missing object is ignored.
            if (auto* object = tagOrMember(obj, false).as<flixel::FlxObject>()) object->scrollFactor->set(x, y);
        },
        hx::arg("obj"), hx::arg("scrollX"), hx::arg("scrollY"));
    provideFunction("addLuaSprite", &addLuaSprite, hx::arg("tag"), hx::arg("front") = false);
    provideFunction(
        "setGraphicSize",
        [](const hx::String& obj, int x, int y, bool update) {
            hx::Dynamic holder;
            flixel::FlxSprite* sprite = spriteOrReport("setGraphicSize", obj, holder, true);
            if (!sprite) return;
            // A height of 0, the default, keeps the proportions: a 200 by 100 frame with x = 400
            // is scaled by 2 both ways, to 400 by 200.
            sprite->setGraphicSize(x, y);
            // Resizing changes the scale alone. Without this step width and height keep their old
            // values, and screenCenter would centre by the old size.
            if (update) sprite->updateHitbox();
        },
        hx::arg("obj"), hx::arg("x"), hx::arg("y") = 0, hx::arg("updateHitbox") = true);
    provideFunction(
        "scaleObject",
        [](const hx::String& obj, double x, double y, bool update) {
            hx::Dynamic holder;
            flixel::FlxSprite* sprite = spriteOrReport("scaleObject", obj, holder, true);
            if (!sprite) return;
            // Replaces the scale rather than multiplying it, so calling this twice with 2 still
            // gives 2.
            sprite->scale->set(x, y);
            if (update) sprite->updateHitbox();
        },
        hx::arg("obj"), hx::arg("x"), hx::arg("y"), hx::arg("updateHitbox") = true);
    provideFunction(
        "updateHitbox",
        [](const hx::String& obj) {
            const hx::Dynamic found = tagOrMember(obj, true);
            if (auto* sprite = found.as<flixel::FlxSprite>()) sprite->updateHitbox();
            else VandroLua::luaTrace("updateHitbox: Couldnt find object: " + obj.str(), false, false, RED);
        },
        hx::arg("obj"));
    provideFunction("updateHitboxFromGroup", &updateHitboxFromGroup, hx::arg("group"), hx::arg("index"));
    provideFunction("removeLuaSprite", &removeLuaSprite, hx::arg("tag"), hx::arg("destroy") = true);
    for (auto [name, registry] : {std::pair{"luaSpriteExists", "modchartSprites"},
                                  std::pair{"luaTextExists", "modchartTexts"},
                                  std::pair{"luaSoundExists", "modchartSounds"}})
        provideFunction(
            name,
            [registry = registry](const hx::String& tag) {
                // Fetched anew on each call, since the registry is reached through the play state;
                // without one the answer is false.
                hx::StringMap* map = PlayStateLink::registry(registry);
                return map && map->exists(tag.str());
            },
            hx::arg("tag"));
    provideFunction(
        "setHealthBarColors",
        [](const hx::String& left, const hx::String& right) { setBarColors("healthBar", left, right); },
        hx::arg("left"), hx::arg("right"));
    provideFunction(
        "setTimeBarColors", [](const hx::String& left, const hx::String& right) { setBarColors("timeBar", left, right); },
        hx::arg("left"), hx::arg("right"));
    provideFunction(
        "setObjectCamera",
        [](const hx::String& obj, const hx::String& camera) {
            hx::Dynamic holder;
            flixel::FlxSprite* sprite = spriteOrReport("setObjectCamera", obj, holder);
            if (!sprite) return false;
            // The list replaces the sprite's cameras, so it is drawn on this one alone.
            auto list = hx::make<hx::Array>();
            list->push(hx::Dynamic(static_cast<hx::Object*>(LuaUtils::cameraFromString(camera.view()))));
            sprite->set_cameras(list);
            return true;
        },
        hx::arg("obj"), hx::arg("camera") = "");
    provideFunction(
        "setBlendMode",
        [](const hx::String& obj, const hx::String& blend) {
            hx::Dynamic holder;
            flixel::FlxSprite* sprite = spriteOrReport("setBlendMode", obj, holder);
            if (!sprite) return false;
            sprite->blend = LuaUtils::blendModeFromString(blend.view());
            return true;
        },
        hx::arg("obj"), hx::arg("blend") = "");
    provideFunction("screenCenter", &screenCenter, hx::arg("obj"), hx::arg("pos") = "xy");
    provideFunction(
        "objectsOverlap",
        [](const hx::String& obj1, const hx::String& obj2) {
            // Asking for FlxBasic instead of a sprite admits groups, whose members are then
            // tested. If either object is missing, the answer is false.
            hx::Ref<flixel::FlxBasic> a(tagOrMember(obj1, true).as<flixel::FlxBasic>());
            hx::Ref<flixel::FlxBasic> b(tagOrMember(obj2, true).as<flixel::FlxBasic>());
            return a && b && flixel::FlxG::overlap(a, b);
        },
        hx::arg("obj1"), hx::arg("obj2"));
    provideFunction("getPixelColor", &getPixelColor, hx::arg("obj"), hx::arg("x"), hx::arg("y"));
}

HX_REGISTER {
    LuaSpriteFunctions::provide();
}

} // namespace kavrolua
