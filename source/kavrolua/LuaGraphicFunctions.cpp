/*
 * Registers the script functions that find one object by name and then change or measure it.
 * Lookups go through LuaUtils::findObject; the image and geometry functions need the result to be
 * a FlxSprite, while the order functions accept a FlxBasic and work on the member list of the
 * current target state. When the object is missing, the image functions do nothing and the
 * geometry functions give 0, whereas the order functions also trace an error to the script's user.
 */
#include "kavrolua/LuaGraphicFunctions.hpp"

#include "backend/Paths.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/FlxState.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "kavrolua/LuaUtils.hpp"
#include "kavrolua/ScriptFunction.hpp"
#include "kavrolua/VandroLua.hpp"

#include <algorithm>

namespace kavrolua {

namespace {

// The result is a bare pointer, and holder is what keeps the object referenced, so the caller must
// keep holder in scope for as long as it uses the pointer. Null when the name does not lead to a
// sprite.
flixel::FlxSprite* spriteNamed(const hx::String& name, hx::Dynamic& holder) {
    holder = LuaUtils::findObject(name.view());
    return holder.as<flixel::FlxSprite>();
}

// Registers one getter that applies point to the named sprite. point is captured by value because
// the getter runs long after this call has returned. A missing sprite gives 0.0, which a script
// cannot tell from a real coordinate of 0.
template <class F> void provideGeometry(const char* name, F point) {
    provideFunction(
        name,
        [point](const hx::String& obj) {
            hx::Dynamic holder;
            flixel::FlxSprite* sprite = spriteNamed(obj, holder);
            return sprite ? point(*sprite) : 0.0;
        },
        hx::arg("obj"));
}

} // namespace

void LuaGraphicFunctions::provide() {
    provideFunction(
        "loadGraphic",
        [](const hx::String& obj, const hx::String& image, int width, int height) {
            hx::Dynamic holder;
            flixel::FlxSprite* sprite = spriteNamed(obj, holder);
            if (!sprite || image.view().empty()) return;
            // One nonzero grid size is enough to have the image cut into frames: 150 and 0 load it
            // as animated, while the defaults 0 and 0 load it as a single picture.
            sprite->loadGraphic(hx::Dynamic(backend::Paths::image(image)), width != 0 || height != 0, width, height);
        },
        hx::arg("variable"), hx::arg("image"), hx::arg("gridX") = 0, hx::arg("gridY") = 0);
    provideFunction(
        "loadFrames",
        [](const hx::String& obj, const hx::String& image, const hx::String& spriteType) {
            hx::Dynamic holder;
            flixel::FlxSprite* sprite = spriteNamed(obj, holder);
            if (!sprite || image.view().empty()) return;
            LuaUtils::loadFrames(*sprite, image, spriteType.view());
        },
        hx::arg("variable"), hx::arg("image"), hx::arg("spriteType") = "sparrow");
    provideFunction(
        "getObjectOrder",
        [](const hx::String& obj) {
            auto* object = LuaUtils::findObject(obj.view()).as<flixel::FlxBasic>();
            if (!object) {
                VandroLua::luaTrace("getObjectOrder: Object " + obj.str() + " doesn't exist!", false, false, RED);
                return -1;
            }
            // Only direct members of the target state are searched. The answer is -1 both when
            // there is no such group and when the object is not in its list, for instance because
            // it sits in a nested group.
            auto* state = LuaUtils::getTargetInstance().as<flixel::FlxGroup>();
            if (!state) return -1;
            return state->members.indexOf(object);
        },
        hx::arg("obj"));
    provideFunction(
        "setObjectOrder",
        [](const hx::String& obj, int position) {
            // Held in a Ref because remove may drop the group's reference before insert puts the
            // object back.
            hx::Ref<flixel::FlxBasic> object(LuaUtils::findObject(obj.view()).as<flixel::FlxBasic>());
            if (!object) {
                VandroLua::luaTrace("setObjectOrder: Object " + obj.str() + " doesn't exist!", false, false, RED);
                return;
            }
            auto* state = LuaUtils::getTargetInstance().as<flixel::FlxGroup>();
            if (!state) return;
            // The true closes the gap that the object leaves, so position counts in the list
            // without it: with members a, b, c, moving a to 1 first leaves b, c and then gives b,
            // a, c.
            state->remove(object, true);
            state->insert(position, object);
        },
        hx::arg("obj"), hx::arg("position"));
    // Each lambda copies one coordinate out while the returned point is still held by the
    // expression, so no reference to the point is kept.
    provideGeometry("getMidpointX", [](flixel::FlxSprite& s) { return s.getMidpoint()->x; });
    provideGeometry("getMidpointY", [](flixel::FlxSprite& s) { return s.getMidpoint()->y; });
    provideGeometry("getGraphicMidpointX", [](flixel::FlxSprite& s) { return s.getGraphicMidpoint()->x; });
    provideGeometry("getGraphicMidpointY", [](flixel::FlxSprite& s) { return s.getGraphicMidpoint()->y; });
    // The camera argument is read and ignored: positions are for the default camera.
    provideGeometry("getScreenPositionX", [](flixel::FlxSprite& s) { return s.getScreenPosition()->x; });
    provideGeometry("getScreenPositionY", [](flixel::FlxSprite& s) { return s.getScreenPosition()->y; });
}

HX_REGISTER {
    LuaGraphicFunctions::provide();
}

} // namespace kavrolua
