/*
 * Holds the settings record's computed defaults and makes its fields reachable by name. Each
 * registered field is a RecordField that joins a name to a member pointer, so reads and writes by
 * name land directly in the record. Construction sets the defaults first, then passes positional
 * values through setField() in the order fieldList() gives. Field names and their order are
 * therefore part of the constructor's contract.
 */
#include "backend/SaveVariables.hpp"

#include "hx/Bind.hpp"
#include "hx/Exception.hpp"
#include "hx/Sys.hpp"

#include <cstdint>
#include <initializer_list>

namespace backend {

namespace {

// One inner array per lane, one entry per colour, in the order written. New arrays are made on
// every call, so records do not share their defaults and editing one leaves the others alone.
hx::Ref<hx::Array> colours(std::initializer_list<std::initializer_list<uint32_t>> lanes) {
    auto out = hx::make<hx::Array>();
    for (const auto& lane : lanes) {
        auto row = hx::make<hx::Array>();
        for (uint32_t c : lane)
            row->push(hx::toDynamic(c));
        out->push(row);
    }
    return out;
}

// Returns a new map each time, for the same reason as colours(). The 1.0 literals store doubles,
// not integers.
hx::Ref<hx::StringMap> defaultGameplaySettings() {
    auto m = hx::make<hx::StringMap>();
    m->set("scrollspeed", 1.0);
    m->set("scrolltype", "multiplicative");
    m->set("songspeed", 1.0);
    m->set("healthgain", 1.0);
    m->set("healthloss", 1.0);
    m->set("instakill", false);
    m->set("practice", false);
    m->set("opponentplay", false);
    return m;
}

// A write by name: flags and integers take any value (what fails to fit gives false or 0);
// the other fields take their own kind.
template <class V> V recordValue(const hx::Dynamic& v) {
    if constexpr (std::is_same_v<V, bool>) {
        return v.truthy();
    } else if constexpr (std::is_same_v<V, int>) {
        // Flags are handled first because asInt() would read them as 0: true gives 1, while the
        // number 2.9 gives 2.
        if (v.isBool()) return v.asBool() ? 1 : 0;
        return v.asInt(); // numbers truncate toward zero, anything else reads 0
    } else {
        return hx::ParamConv<V>::from(v);
    }
}

// One instance serves every record: it stores only which member to touch, and the record arrives
// as `self` on each call.
template <class V> class RecordField final : public hx::Member {
public:
    RecordField(std::string_view name, V SaveVariables::*field)
        : Member(name, hx::MemberKind::Var, false), field_(field) {
        setListed(true);
    }
    hx::Dynamic get(void* self, bool) const override { return hx::toDynamic(record(self).*field_); }
    void set(void* self, const hx::Dynamic& v, bool) const override { record(self).*field_ = recordValue<V>(v); }

private:
    static SaveVariables& record(void* self) {
        // Must come before the cast, since forming a reference from a null pointer is undefined
        // behaviour.
        if (!self) hx::throwNullReference();
        // Goes through hx::Object first, so `self` has to be a pointer to that base; the second
        // cast then steps down to the record.
        return *static_cast<SaveVariables*>(static_cast<hx::Object*>(self));
    }
    V SaveVariables::*field_;
};

class RecordConstructor final : public hx::Member {
public:
    RecordConstructor() : Member("new", hx::MemberKind::Method, true) {}
    // Passes the argument list on whole, so a call may give any number of values; the record's
    // constructor sorts them out.
    hx::Dynamic call(void*, hx::Args args) const override { return hx::make<SaveVariables>(args); }
};

// V is deduced from the member pointer, and that type picks the conversion in recordValue().
// Changing a field's type in the record changes how writes to it convert.
template <class V> void field(hx::Class* c, std::string_view name, V SaveVariables::*member) {
    c->addMember(std::make_unique<RecordField<V>>(name, member));
}

} // namespace

// The defaults are in place before any argument is looked at. Halving is integer division, so a
// cpuCount() of 8 gives 4 loading threads.
SaveVariables::SaveVariables(hx::Args values)
    : loadingThreads(hx::Sys::cpuCount() / 2), arrowRGB(colours({{0xFFC24B99, 0xFFFFFFFF, 0xFF3C1F56},
                                                                 {0xFF00FFFF, 0xFFFFFFFF, 0xFF1542B7},
                                                                 {0xFF12FA05, 0xFFFFFFFF, 0xFF0A4447},
                                                                 {0xFFF9393F, 0xFFFFFFFF, 0xFF651038}})),
      arrowRGBPixel(colours({{0xFFE276FF, 0xFFFFF9FF, 0xFF60008D},
                             {0xFF3DCAFF, 0xFFF4FFFF, 0xFF003060},
                             {0xFF71E300, 0xFFF6FFE6, 0xFF003100},
                             {0xFFFF884E, 0xFFFFFAF5, 0xFF6C0000}})),
      gameplaySettings(defaultGameplaySettings()), comboOffset(hx::Array::of(std::vector<int>{0, 0, 0, 0})) {
    if (values.empty()) return;
    const std::vector<std::string>& names = fieldList();
    // Stops at the shorter list, so surplus values are ignored and missing ones keep their
    // defaults. A null also keeps the default: {null, true} skips the first name and writes only
    // the second.
    for (size_t i = 0; i < values.size() && i < names.size(); ++i)
        if (!values[i].isNull()) setField(names[i], values[i], false);
}

const std::vector<std::string>& SaveVariables::fieldList() {
    // Built on the first call and kept for the rest of the run, so the fields must be registered
    // by then; later additions would not show up here.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        hx::classOf<SaveVariables>()->instanceFieldNames(out, true);
        return out;
    }();
    return names;
}

// A setting needs a line here to get its RecordField. The names are used elsewhere as strings:
// Rating looks up "sickWindow", "goodWindow" and "badWindow", so renaming one breaks that link
// without a compile error.
HX_REGISTER {
    hx::Class* c = hx::bind<SaveVariables>("backend.SaveVariables").cls();
    c->setConstructor(std::make_unique<RecordConstructor>());
    field(c, "botPlay", &SaveVariables::botPlay);
    field(c, "downScroll", &SaveVariables::downScroll);
    field(c, "middleScroll", &SaveVariables::middleScroll);
    field(c, "opponentStrums", &SaveVariables::opponentStrums);
    field(c, "showFPS", &SaveVariables::showFPS);
    field(c, "flashing", &SaveVariables::flashing);
    field(c, "autoPause", &SaveVariables::autoPause);
    field(c, "antialiasing", &SaveVariables::antialiasing);
    field(c, "noteSkin", &SaveVariables::noteSkin);
    field(c, "splashSkin", &SaveVariables::splashSkin);
    field(c, "splashAlpha", &SaveVariables::splashAlpha);
    field(c, "lowQuality", &SaveVariables::lowQuality);
    field(c, "shaders", &SaveVariables::shaders);
    field(c, "cacheOnGPU", &SaveVariables::cacheOnGPU);
    field(c, "multicoreLoading", &SaveVariables::multicoreLoading);
    field(c, "loadingThreads", &SaveVariables::loadingThreads);
    field(c, "framerate", &SaveVariables::framerate);
    field(c, "camZooms", &SaveVariables::camZooms);
    field(c, "hideHud", &SaveVariables::hideHud);
    field(c, "noteOffset", &SaveVariables::noteOffset);
    field(c, "arrowRGB", &SaveVariables::arrowRGB);
    field(c, "arrowRGBPixel", &SaveVariables::arrowRGBPixel);
    field(c, "ghostTapping", &SaveVariables::ghostTapping);
    field(c, "timeBarType", &SaveVariables::timeBarType);
    field(c, "scoreZoom", &SaveVariables::scoreZoom);
    field(c, "noReset", &SaveVariables::noReset);
    field(c, "healthBarAlpha", &SaveVariables::healthBarAlpha);
    field(c, "hitsoundVolume", &SaveVariables::hitsoundVolume);
    field(c, "pauseMusic", &SaveVariables::pauseMusic);
    field(c, "checkForUpdates", &SaveVariables::checkForUpdates);
    field(c, "comboStacking", &SaveVariables::comboStacking);
    field(c, "gameplaySettings", &SaveVariables::gameplaySettings);
    field(c, "comboOffset", &SaveVariables::comboOffset);
    field(c, "ratingOffset", &SaveVariables::ratingOffset);
    field(c, "sickWindow", &SaveVariables::sickWindow);
    field(c, "goodWindow", &SaveVariables::goodWindow);
    field(c, "badWindow", &SaveVariables::badWindow);
    field(c, "safeFrames", &SaveVariables::safeFrames);
    field(c, "guitarHeroSustains", &SaveVariables::guitarHeroSustains);
    field(c, "discordRPC", &SaveVariables::discordRPC);
}

} // namespace backend
