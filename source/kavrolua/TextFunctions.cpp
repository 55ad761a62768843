/*
 * Lets scripts create, show, change and remove texts by tag. makeLuaText puts a new FlxText in the
 * modchartTexts map but not on screen; addLuaText then adds it to the target instance, and
 * removeLuaText takes it out and by default destroys it. The setters and getters find their text
 * through LuaUtils::getTextObject and trace an error when there is none. No function keeps the
 * calling script, so one static group serves all scripts.
 */
#include "kavrolua/TextFunctions.hpp"

#include "backend/CoolUtil.hpp"
#include "backend/Paths.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/text/FlxText.hpp"
#include "hx/Bind.hpp"
#include "hx/Reflect.hpp"
#include "hx/StringTools.hpp"
#include "kavrolua/LuaFunctionGroup.hpp"
#include "kavrolua/LuaFunctionTable.hpp"
#include "kavrolua/LuaUtils.hpp"
#include "kavrolua/PlayStateLink.hpp"
#include "kavrolua/VandroLua.hpp"

namespace kavrolua {

namespace {

using flixel::FlxText;

// The text the tag names, or null after reporting "<function>: Object <tag> doesn't exist!".
FlxText* textOf(const char* function, const hx::String& tag) {
    if (FlxText* text = LuaUtils::getTextObject(tag)) return text;
    VandroLua::luaTrace(std::string(function) + ": Object " + tag.str() + " doesn't exist!", false, false, RED);
    return nullptr;
}

// A setter on the looked-up text: true when found, false after the report.
template <class V, class Apply>
void addSetter(LuaFunctionGroup& group, const char* name, const char* valueName, Apply apply) {
    // V is named at each call because it decides the binder's conversion: with int, a size of 24.9
    // arrives as 24. The name pointer is kept in the lambda, so it must be a literal or live as
    // long.
    group.add(
        name,
        [name, apply](const hx::String& tag, V value) {
            FlxText* text = textOf(name, tag);
            if (!text) return false;
            apply(*text, value);
            return true;
        },
        hx::arg("tag"), hx::arg(valueName));
}

// The result can be null, so the three functions that use it test it first.
hx::StringMap* texts() {
    return PlayStateLink::registry("modchartTexts");
}

void makeLuaText(const hx::String& rawTag, const hx::String& content, int width, double x, double y) {
    // The text is stored under its tag without dots: "score.main" becomes "scoremain". addLuaText
    // and removeLuaText look up the tag exactly as given, so they need the dotless form. A null
    // tag becomes the empty string.
    const hx::String tag = hx::StringTools::replace(rawTag.isNull() ? hx::String("") : rawTag, ".", "");
    // This has to come before the new text is stored, while the map still holds whatever used the
    // tag earlier.
    LuaUtils::resetTextTag(tag);
    auto text = hx::make<FlxText>(x, y, width, content, 16);
    text->setFormat(backend::Paths::font("vcr.ttf"), 16, flixel::FlxColor::WHITE, "center",
                    flixel::FlxTextBorderStyle::OUTLINE, flixel::FlxColor::BLACK);
    hx::Ref<flixel::FlxCamera> hud(PlayStateLink::get("camHUD").as<flixel::FlxCamera>());
    text->set_cameras(hx::make<hx::Array>(std::vector<hx::Dynamic>{hx::Dynamic(hud)}));
    // With a scroll factor of 0 on both axes the text keeps its screen position when the camera
    // scrolls.
    text->scrollFactor->set(0, 0);
    text->set_borderSize(2);
    if (hx::StringMap* map = texts()) map->set(tag.str(), hx::Dynamic(text));
}

void addLuaText(const hx::String& tag) {
    hx::StringMap* map = texts();
    if (!map || !map->exists(tag.str())) return;
    const hx::Dynamic args[] = {map->get(tag.str())};
    // Calling add by name means the target needs only a member of that name, whatever its class.
    hx::callMember(LuaUtils::getTargetInstance(), "add", args);
}

void removeLuaText(const hx::String& tag, bool destroy) {
    hx::StringMap* map = texts();
    if (!map || !map->exists(tag.str())) return;
    // This local value keeps the text alive through the calls below, even after the map entry is
    // gone.
    const hx::Dynamic text = map->get(tag.str());
    if (destroy) hx::callMember(text, "kill", {});
    // For a flixel group the second argument is the splice flag: the slot is cut out instead of
    // being left null.
    const hx::Dynamic args[] = {text, hx::Dynamic(true)};
    hx::callMember(LuaUtils::getTargetInstance(), "remove", args);
    // destroy comes after remove, so the target no longer holds the text when it is torn down.
    // With destroy false the text stays in the map, and addLuaText can show it again.
    if (destroy) {
        hx::callMember(text, "destroy", {});
        map->remove(tag.str());
    }
}

bool setTextBorder(const hx::String& tag, double size, const hx::String& color, const hx::String& style) {
    FlxText* text = textOf("setTextBorder", tag);
    if (!text) return false;
    hx::Ref<FlxText> ref(text);
    // A size of 0 or less switches the border off: the given style is replaced by "none" and the
    // stored border size stays as it was. The colour is set in both cases.
    backend::CoolUtil::setTextBorderFromString(ref, size > 0 ? style : hx::String("none"));
    if (size > 0) text->set_borderSize(size);
    text->set_borderColor(backend::CoolUtil::colorFromString(color));
    return true;
}

bool setTextAlignment(const hx::String& tag, const hx::String& alignment) {
    FlxText* text = textOf("setTextAlignment", tag);
    if (!text) return false;
    // Left is set first and remains for a null, empty or unknown word. Since the input is trimmed
    // and lowercased, " Center " still gives center.
    text->set_alignment("left");
    const hx::String wanted = hx::StringTools::trim(alignment.isNull() ? hx::String("") : alignment.toLowerCase());
    if (wanted == "center" || wanted == "right") text->set_alignment(wanted);
    return true;
}

} // namespace

void TextFunctions::implement(VandroLua& script) {
    static const LuaFunctionGroup group = [] {
        LuaFunctionGroup g;
        // In flixel a field width of 0 lets a text size itself to its content, so leaving out the
        // width gives a text without wrapping.
        g.add("makeLuaText", &makeLuaText, hx::arg("tag"), hx::arg("text") = "", hx::arg("width") = 0,
              hx::arg("x") = 0.0, hx::arg("y") = 0.0);
        using S = const hx::String&;
        addSetter<hx::String>(g, "setTextString", "text", [](FlxText& t, S v) { t.set_text(v); });
        addSetter<int>(g, "setTextSize", "size", [](FlxText& t, int v) { t.set_size(v); });
        addSetter<double>(g, "setTextWidth", "width", [](FlxText& t, double v) { t.set_fieldWidth(v); });
        addSetter<double>(g, "setTextHeight", "height", [](FlxText& t, double v) { t.set_fieldHeight(v); });
        addSetter<bool>(g, "setTextAutoSize", "value", [](FlxText& t, bool v) { t.set_autoSize(v); });
        g.add("setTextBorder", &setTextBorder, hx::arg("tag"), hx::arg("size"), hx::arg("color"),
              hx::arg("style") = "outline");
        addSetter<hx::String>(g, "setTextColor", "color",
                              [](FlxText& t, S v) { t.set_color(backend::CoolUtil::colorFromString(v)); });
        // The script gives a font name, which Paths::font resolves just as it does for the default
        // font in makeLuaText.
        addSetter<hx::String>(g, "setTextFont", "newFont",
                              [](FlxText& t, S v) { t.set_font(backend::Paths::font(v)); });
        addSetter<bool>(g, "setTextItalic", "italic", [](FlxText& t, bool v) { t.set_italic(v); });
        g.add("setTextAlignment", &setTextAlignment, hx::arg("tag"), hx::arg("alignment") = "left");
        g.add(
            "getTextString",
            [](S tag) {
                // textOf is not used because a text that exists but holds a null string must also
                // end in the trace. An empty string is not null and is returned as it is.
                FlxText* text = LuaUtils::getTextObject(tag);
                if (text && !text->get_text().isNull()) return text->get_text();
                VandroLua::luaTrace("getTextString: Object " + tag.str() + " doesn't exist!", false, false, RED);
                return hx::String();
            },
            hx::arg("tag"));
        g.add(
            "getTextSize",
            [](S tag) {
                FlxText* text = textOf("getTextSize", tag);
                // Each getter has its own value for a missing text: -1 for the size, a null string
                // for the font and 0 for the width.
                return text ? text->get_size() : -1;
            },
            hx::arg("tag"));
        g.add(
            "getTextFont",
            [](S tag) {
                FlxText* text = textOf("getTextFont", tag);
                return text ? text->get_font() : hx::String();
            },
            hx::arg("tag"));
        g.add(
            "getTextWidth",
            [](S tag) {
                FlxText* text = textOf("getTextWidth", tag);
                return text ? text->get_fieldWidth() : 0.0;
            },
            hx::arg("tag"));
        g.add("addLuaText", &addLuaText, hx::arg("tag"));
        g.add("removeLuaText", &removeLuaText, hx::arg("tag"), hx::arg("destroy") = true);
        return g;
    }();
    // This runs for each script, while the group above is built only on the first call.
    group.registerInto(script);
}

HX_REGISTER {
    LuaFunctionTable::installLibrary<TextFunctions>(LuaFunctionTable::Group::Text, "kavrolua.TextFunctions");
}

} // namespace kavrolua
