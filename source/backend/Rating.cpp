/*
 * Builds grade records whose hit window is looked up by name in the live settings, and exposes
 * them to the reflection layer. The constructor fills in the window, loadDefault() then overrides
 * the header's defaults for the lower grades, and the registration maps an absent window to null
 * in both directions.
 */
#include "backend/Rating.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/SaveVariables.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/system/frontEnds/LogFrontEnd.hpp"
#include "hx/Bind.hpp"
#include "hx/Reflect.hpp"

namespace backend {

Rating::Rating(const hx::String& name) : name(name), image(name), hitWindow(0) {
    // "sick" becomes "sickWindow", so the grade's name must match the prefix of a settings field.
    std::string field(name.str());
    field += "Window";
    try {
        const hx::Dynamic window = hx::Reflect::getProperty(hx::Dynamic(ClientPrefs::data.get()), field);
        // A null setting gives no window. If the look-up or conversion throws, the assignment
        // never happens and hitWindow stays 0.
        hitWindow = window.isNull() ? std::nullopt : std::optional<int>(window.asInt());
    } catch (const hx::Exception& e) {
        if (flixel::FlxG::log) flixel::FlxG::log->error(hx::Dynamic(hx::String(e.what())));
    }
}

hx::Ref<hx::Array> Rating::loadDefault() {
    struct Grade {
        const char* name;
        double ratingMod;
        int score;
    };
    static constexpr Grade lower[] = {{"good", 0.67, 200}, {"bad", 0.34, 100}, {"shit", 0, 50}};
    auto table = hx::make<hx::Array>();
    // "sick" keeps the header's defaults: ratingMod 1, score 350 and a note splash.
    table->push(hx::Dynamic(hx::make<Rating>("sick")));
    for (const Grade& grade : lower) {
        auto rating = hx::make<Rating>(grade.name);
        rating->ratingMod = grade.ratingMod;
        rating->score = grade.score;
        rating->noteSplash = false;
        table->push(hx::Dynamic(rating));
    }
    return table;
}

HX_REGISTER {
    hx::bind<Rating>("backend.Rating")
        .var("name", &Rating::name)
        .var("image", &Rating::image)
        .prop(
            "hitWindow",
            [](const Rating& self) { return self.hitWindow ? hx::Dynamic(*self.hitWindow) : hx::Dynamic(); },
            [](Rating& self, const hx::Dynamic& value) {
                self.hitWindow = value.isNull() ? std::nullopt : std::optional<int>(value.asInt());
            })
        .var("ratingMod", &Rating::ratingMod)
        .var("score", &Rating::score)
        .var("noteSplash", &Rating::noteSplash)
        .var("hits", &Rating::hits)
        .staticMethod("loadDefault", &Rating::loadDefault)
        .constructor<hx::String>(hx::arg("name"));
}

} // namespace backend
