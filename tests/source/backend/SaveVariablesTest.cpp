/*
 * Checks the settings record through the by-name calls that the reflection layer offers, and
 * through its typed members where lists are compared. One test pins the number, order, kinds and
 * defaults of the fields, and another the contents of the list-like ones. The rest cover
 * independence between records, conversion on writing by name, unknown names, and construction
 * from positional values.
 */
#include "backend/SaveVariables.hpp"

#include "hx/Exception.hpp"
#include "hx/Reflect.hpp"
#include "hx/Sys.hpp"
#include "hx/Type.hpp"

#include <gtest/gtest.h>

using backend::SaveVariables;

namespace {

hx::Dynamic recordOf(const hx::Ref<SaveVariables>& r) {
    return hx::Dynamic(r);
}

TEST(SaveVariables, FortyFieldsInDeclaredOrderWithTheirDefaults) {
    // Colour lists, offsets and the modifier map are checked on their own below.
    const hx::Dynamic list;
    // A null value marks a field that is just checked to hold an object; the other rows are
    // compared by kind and by value.
    struct Case {
        const char* name;
        hx::Dynamic value;
    };
    // Rows are matched by position, so a new field needs its row at the same place here as in the
    // record, and the count of 40 raised in the checks and the loop.
    const Case cases[] = {
        {"botPlay", false},
        {"downScroll", false},
        {"middleScroll", false},
        {"opponentStrums", true},
        {"showFPS", true},
        {"flashing", true},
        {"autoPause", true},
        {"antialiasing", true},
        {"noteSkin", "Default"},
        {"splashSkin", "Kavro"},
        {"splashAlpha", 0.6},
        {"lowQuality", false},
        {"shaders", true},
        {"cacheOnGPU", true},
        {"multicoreLoading", false},
        {"loadingThreads", hx::Sys::cpuCount() / 2},
        {"framerate", 60},
        {"camZooms", true},
        {"hideHud", false},
        {"noteOffset", 0},
        {"arrowRGB", list},
        {"arrowRGBPixel", list},
        {"ghostTapping", true},
        {"timeBarType", "Time Left"},
        {"scoreZoom", true},
        {"noReset", false},
        {"healthBarAlpha", 1.0},
        {"hitsoundVolume", 0.0},
        {"pauseMusic", "Tea Time"},
        {"checkForUpdates", true},
        {"comboStacking", true},
        {"gameplaySettings", list},
        {"comboOffset", list},
        {"ratingOffset", 0},
        {"sickWindow", 45},
        {"goodWindow", 90},
        {"badWindow", 135},
        {"safeFrames", 10.0},
        {"guitarHeroSustains", true},
        {"discordRPC", true},
    };
    const hx::Dynamic record = recordOf(hx::make<SaveVariables>());
    hx::Ref<hx::Array> fields = hx::Reflect::fields(record);
    // Both lengths are asserted first, because the loop reads both lists by index up to 39.
    ASSERT_EQ(fields->get_length(), 40);
    ASSERT_EQ(SaveVariables::fieldList().size(), 40u);
    for (int i = 0; i < 40; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fields->get(i).asString(), c.name);
        EXPECT_EQ(SaveVariables::fieldList()[i], c.name);
        const hx::Dynamic value = hx::Reflect::field(record, c.name);
        if (c.value.isNull()) {
            EXPECT_TRUE(value.isObject());
            continue;
        }
        // The kind is checked apart from the value, so safeFrames must be a Float 10 and
        // ratingOffset an Int 0.
        EXPECT_EQ(value.kind(), c.value.kind());
        EXPECT_TRUE(value == c.value) << value.toString().str();
    }
}

// Unpacks a list of lanes, each a list of colours, into plain vectors that can be compared in one
// step.
std::vector<std::vector<uint32_t>> coloursOf(const hx::Ref<hx::Array>& lanes) {
    std::vector<std::vector<uint32_t>> out;
    for (const hx::Dynamic& lane : lanes->items) {
        out.emplace_back();
        // Colours with a full alpha byte come out of asInt as negative numbers: white, 0xFFFFFFFF,
        // is -1. The cast to unsigned brings back the form in which the expected values are
        // written.
        for (const hx::Dynamic& c : lane.as<hx::Array>()->items)
            out.back().push_back(static_cast<uint32_t>(c.asInt()));
    }
    return out;
}

TEST(SaveVariables, DefaultColoursOffsetsAndModifiers) {
    auto r = hx::make<SaveVariables>();
    using Lanes = std::vector<std::vector<uint32_t>>;
    EXPECT_EQ(coloursOf(r->arrowRGB), (Lanes{{0xFFC24B99, 0xFFFFFFFF, 0xFF3C1F56},
                                             {0xFF00FFFF, 0xFFFFFFFF, 0xFF1542B7},
                                             {0xFF12FA05, 0xFFFFFFFF, 0xFF0A4447},
                                             {0xFFF9393F, 0xFFFFFFFF, 0xFF651038}}));
    EXPECT_EQ(coloursOf(r->arrowRGBPixel), (Lanes{{0xFFE276FF, 0xFFFFF9FF, 0xFF60008D},
                                                  {0xFF3DCAFF, 0xFFF4FFFF, 0xFF003060},
                                                  {0xFF71E300, 0xFFF6FFE6, 0xFF003100},
                                                  {0xFFFF884E, 0xFFFFFAF5, 0xFF6C0000}}));
    // Comparing the printed text pins the length and the zeros at once; for the modifier map
    // below, it also pins the order in which the entries are listed.
    EXPECT_EQ(r->comboOffset->toString().str(), "[0,0,0,0]");
    EXPECT_EQ(r->gameplaySettings->toString().str(),
              "{scrollspeed => 1, scrolltype => multiplicative, songspeed => 1, healthgain => 1, healthloss => 1, "
              "instakill => false, practice => false, opponentplay => false}");
    // The printed map shows a Float 1.0 as "1", so the text above cannot tell it from an Int and
    // the kind needs a check of its own.
    EXPECT_TRUE(r->gameplaySettings->get("scrollspeed").isFloat());
}

// Pointers are compared, not contents, since two new records hold equal values. One inner lane is
// compared too, because separate outer lists could still point at the same lanes.
TEST(SaveVariables, RecordsShareNothing) {
    auto a = hx::make<SaveVariables>();
    auto b = hx::make<SaveVariables>();
    EXPECT_NE(a->gameplaySettings.get(), b->gameplaySettings.get());
    EXPECT_NE(a->arrowRGB.get(), b->arrowRGB.get());
    EXPECT_NE(a->arrowRGB->get(0).asObject(), b->arrowRGB->get(0).asObject());
    EXPECT_NE(a->comboOffset.get(), b->comboOffset.get());
    // Changes the first record and reads the second, whose song speed must still be the default 1.
    a->gameplaySettings->set("songspeed", 2.0);
    EXPECT_EQ(b->gameplaySettings->get("songspeed").asFloat(), 1.0);
}

TEST(SaveVariables, WriteByNameConvertsToTheFieldsType) {
    struct Case {
        const char* field;
        hx::Dynamic given;
        hx::Dynamic stored;
    };
    auto list = hx::Array::of(std::vector<int>{1, 2, 3, 4});
    // Numbers written to an Int field lose their fraction towards zero, so 59.9 gives 59 and -2.7
    // gives -2. For a Bool field 2.7 and -1 count as true but 0.4 as false. Strings are not
    // parsed: "120" gives 0 and "true" gives false, and null gives the zero value of the field's
    // type, not its default.
    const Case cases[] = {
        {"botPlay", true, true}, {"botPlay", 2.7, true},           {"botPlay", 0.4, false},
        {"botPlay", -1, true},   {"botPlay", "true", false},       {"botPlay", hx::Dynamic(), false},
        {"framerate", 59.9, 59}, {"framerate", -2.7, -2},          {"framerate", true, 1},
        {"framerate", false, 0}, {"framerate", "120", 0},          {"framerate", hx::Dynamic(), 0},
        {"splashAlpha", 1, 1.0}, {"noteSkin", "Arrows", "Arrows"}, {"comboOffset", list, list},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " <- " + c.given.toString().str());
        // A new record for each row keeps one conversion from leaving its result behind for the
        // next.
        const hx::Dynamic record = recordOf(hx::make<SaveVariables>());
        hx::Reflect::setProperty(record, c.field, c.given);
        const hx::Dynamic value = hx::Reflect::field(record, c.field);
        EXPECT_EQ(value.kind(), c.stored.kind());
        EXPECT_TRUE(value == c.stored) << value.toString().str();
    }
}

// Reading and writing treat an unknown name differently: a read quietly gives null, while a write
// throws, so a record cannot gain fields.
TEST(SaveVariables, NamesOutsideTheRecordAreNoFields) {
    const hx::Dynamic record = recordOf(hx::make<SaveVariables>());
    EXPECT_EQ(hx::Reflect::field(record, "sickWindow").asInt(), 45); // how a rating finds its window
    EXPECT_TRUE(hx::Reflect::field(record, "perfectWindow").isNull());
    EXPECT_FALSE(hx::Reflect::hasField(record, "perfectWindow"));
    EXPECT_THROW(hx::Reflect::setField(record, "perfectWindow", 10), hx::Exception);
}

TEST(SaveVariables, ConstructorTakesValuesInFieldOrder) {
    hx::Class* c = hx::Class::resolve("backend.SaveVariables");
    ASSERT_NE(c, nullptr);
    // Five values for forty fields. By position, botPlay gets true, downScroll null, middleScroll
    // 1, opponentStrums null and showFPS 0.0. Null leaves a default alone, 1 becomes true and 0.0
    // becomes false; fields past the fifth, such as sickWindow, keep their defaults.
    const hx::Dynamic args[] = {true, hx::Dynamic(), 1, hx::Dynamic(), 0.0};
    const hx::Dynamic record = c->construct(args);
    EXPECT_TRUE(hx::Reflect::field(record, "botPlay").asBool());
    EXPECT_FALSE(hx::Reflect::field(record, "downScroll").asBool()); // null keeps the default
    EXPECT_TRUE(hx::Reflect::field(record, "middleScroll").asBool());
    EXPECT_TRUE(hx::Reflect::field(record, "opponentStrums").asBool());
    EXPECT_FALSE(hx::Reflect::field(record, "showFPS").asBool());
    EXPECT_EQ(hx::Reflect::field(record, "sickWindow").asInt(), 45);
}

} // namespace
