// Note-type files applied to a note by property name, over a small stand-in note class with
// the by-name surface the real note offers.
#include "../assets/AssetTree.hpp"

#include "backend/NoteTypesConfig.hpp"
#include "hx/Anon.hpp"
#include "hx/Bind.hpp"
#include "hx/Json.hpp"
#include "hx/Map.hpp"
#include "hx/Reflect.hpp"
#include "hx/Type.hpp"

#include <gtest/gtest.h>

#include <cmath>

using assets_test::AssetTree;
using backend::NoteTypesConfig;

namespace {

class FakeNote : public hx::Object {
    HX_CLASS(FakeNote, hx::Object)

    hx::String texture;
    // Counts passes through set_texture, which shows whether a write by name went through the
    // setter or straight to the field.
    int textureLoads = 0;
    hx::String get_texture() { return texture; }
    hx::String set_texture(hx::String value) {
        ++textureLoads;
        return texture = value;
    }

    // As the note's own setter: the configuration applies before the type is stored.
    hx::String noteType = "";
    hx::String get_noteType() { return noteType; }
    hx::String set_noteType(hx::String value) {
        // The file is applied while noteType still holds the old value, so comparing with it does
        // not stop a file that sets its own type again. Names shorter than two characters apply
        // nothing.
        if (value != noteType && value.length() >= 2) NoteTypesConfig::applyNoteTypeData(hx::Dynamic(this), value);
        return noteType = value;
    }

    // This member and those below have different shapes, a map, a record, nested arrays and a
    // plain value, so that property paths can be tried on each.
    hx::Ref<hx::StringMap> extraData = hx::make<hx::StringMap>();
    hx::Ref<hx::Anon> noteSplashData =
        hx::make<hx::Anon>(std::initializer_list<std::pair<std::string, hx::Dynamic>>{{"disabled", false}});
    // The two inner arrays are separate objects, so a write to offsets[1][0] leaves offsets[0]
    // alone.
    hx::Ref<hx::Array> offsets = hx::make<hx::Array>(
        std::vector<hx::Dynamic>{hx::Array::of(std::vector<int>{0, 0}), hx::Array::of(std::vector<int>{0, 0})});
    hx::Dynamic multSpeed = 1;
};

// Members bound with prop go through their getter and setter when used by name, those bound with
// var are read and written directly. Without the noteType setter here, a file that sets noteType
// would not apply the other type.
HX_REGISTER {
    hx::bind<FakeNote>("charts_test.FakeNote")
        .prop("texture", &FakeNote::texture, &FakeNote::get_texture, &FakeNote::set_texture)
        .prop("noteType", &FakeNote::noteType, &FakeNote::get_noteType, &FakeNote::set_noteType)
        .var("textureLoads", &FakeNote::textureLoads)
        .var("extraData", &FakeNote::extraData)
        .var("noteSplashData", &FakeNote::noteSplashData)
        .var("offsets", &FakeNote::offsets)
        .var("multSpeed", &FakeNote::multSpeed);
}

class NoteTypes : public testing::Test {
protected:
    // The cache is static and outlives a test, while the asset tree belongs to one. Clearing
    // before and after keeps a type read from one tree from being used with another.
    void SetUp() override { NoteTypesConfig::clearNoteTypesData(); }
    void TearDown() override { NoteTypesConfig::clearNoteTypesData(); }
    AssetTree tree;
    hx::Ref<FakeNote> note = hx::make<FakeNote>();
};

TEST_F(NoteTypes, FixtureFileAppliesLineByLine) {
    tree.copy("tests/fixtures/charts/sample-notetype.txt", "assets/shared/custom_notetypes/Sample.txt");
    const std::string trace = assets_test::stdoutOf([&] { note->set_noteType("Sample"); });

    EXPECT_EQ(note->texture, "MYNOTES");
    // One load shows that the file's texture line ran the setter exactly once.
    EXPECT_EQ(note->textureLoads, 1);
    EXPECT_TRUE(note->extraData->get("hitCost").isInt());
    EXPECT_EQ(note->extraData->get("hitCost").asInt(), 2);
    EXPECT_TRUE(note->noteSplashData->get("disabled").asBool());
    EXPECT_EQ(hx::Json::stringify(note->offsets), "[[0,0],[0.5,0]]");
    // The bad line is reported and the lines after it still apply.
    EXPECT_NE(trace.find("custom_notetypes/Sample.txt, line 6: Invalid field:missingField"), std::string::npos)
        << trace;
    EXPECT_EQ(note->multSpeed.asInt(), 31);
    EXPECT_EQ(note->noteType, "Sample");
    EXPECT_EQ(NoteTypesConfig::loadNoteTypeData("Sample")->size(), 7u);
}

TEST_F(NoteTypes, ABadLineIsCountedFromTheTopOfTheFile) {
    // Blank lines before the first one are trimmed away before the split, but still count.
    tree.write("mods/custom_notetypes/Lead.txt", "\r\n\n  \t\ntexture: 'X'\r\nnope: 1\n");
    const std::string trace = assets_test::stdoutOf([&] { note->set_noteType("Lead"); });
    EXPECT_EQ(trace, "custom_notetypes/Lead.txt, line 5: Invalid field:nope\n");
    EXPECT_EQ(note->texture, "X");
}

TEST_F(NoteTypes, ValueRules) {
    // The kind is needed beside the printed text: "1" and "1.0" both print as 1, but the dot makes
    // the second a Float. A leading quote removes the last character whatever it is, so 'abc
    // without its closing quote gives ab. Words match by exact case, so True is no Bool. Whole
    // numbers may be hexadecimal or have text after them: 0x1F gives 31 and -12px gives -12.
    struct Case {
        const char* text;
        hx::Kind kind;
        const char* shown;
    } cases[] = {
        {"0.5", hx::Kind::Float, "0.5"},      {"1", hx::Kind::Int, "1"},        {"1.0", hx::Kind::Float, "1"},
        {"True", hx::Kind::Null, "null"},     {"true", hx::Kind::Bool, "true"}, {"false", hx::Kind::Bool, "false"},
        {"null", hx::Kind::Null, "null"},     {"0x1F", hx::Kind::Int, "31"},    {"-12px", hx::Kind::Int, "-12"},
        {"\"abc\"", hx::Kind::String, "abc"}, {"'abc", hx::Kind::String, "ab"}, {"#FF0000", hx::Kind::Null, "null"},
        {"", hx::Kind::Null, "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const hx::Dynamic v = NoteTypesConfig::_interpretValue(c.text);
        EXPECT_EQ(v.kind(), c.kind);
        EXPECT_EQ(v.toString(), c.shown);
    }
    // The dot leads to the Float reading, where text with no number at its start gives NaN.
    // Without a dot, as for #FF0000 above, the result is null.
    EXPECT_TRUE(std::isnan(NoteTypesConfig::_interpretValue("v1.2").asFloat()));
}

TEST_F(NoteTypes, SeparatorsAndPaths) {
    tree.write("assets/shared/custom_notetypes/Lines.txt",
               "  colour=#FF0000\r\na:b=c\nq = 'x=y:z'\n extraData . key : 'x'\nfree text\n\nb[0][1] = 3\n");
    auto lines = NoteTypesConfig::loadNoteTypeData("Lines");
    // Seven lines are written but five are kept: the one without a separator and the blank one are
    // dropped.
    ASSERT_EQ(lines->size(), 5u);
    EXPECT_EQ((*lines)[0].property, std::vector<hx::String>{"colour"});
    EXPECT_TRUE((*lines)[0].value.isNull());
    EXPECT_EQ((*lines)[1].property, std::vector<hx::String>{"a"});
    // The value text is "b=c", which reads as no number.
    EXPECT_TRUE((*lines)[1].value.isNull());
    // A colon is preferred over an equals sign, even when it comes later or stands inside quotes.
    // This line is therefore cut at the colon in 'x=y:z', and the text before it becomes the
    // property.
    EXPECT_EQ((*lines)[2].property, std::vector<hx::String>{"q = 'x=y"});
    // A dot splits the property into path segments, and the spaces around them are trimmed.
    EXPECT_EQ((*lines)[3].property, (std::vector<hx::String>{"extraData", "key"}));
    // Brackets stay inside their segment at this stage; _propCheckArray works out the indexes when
    // the segment is used.
    EXPECT_EQ((*lines)[4].property, std::vector<hx::String>{"b[0][1]"});
    EXPECT_EQ((*lines)[4].value.asInt(), 3);
}

TEST_F(NoteTypes, CacheHoldsUntilCleared) {
    tree.write("assets/shared/custom_notetypes/Cached.txt", "texture: 'one'");
    NoteTypesConfig::applyNoteTypeData(hx::Dynamic(note), "Cached");
    tree.write("mods/custom_notetypes/Cached.txt", "texture: 'two'");
    // The mod copy written just before is not seen yet, because the name is already cached. After
    // the cache is cleared the file is looked up again and the mod copy wins over the built-in
    // one.
    NoteTypesConfig::applyNoteTypeData(hx::Dynamic(note), "Cached");
    EXPECT_EQ(note->texture, "one");
    NoteTypesConfig::clearNoteTypesData();
    NoteTypesConfig::applyNoteTypeData(hx::Dynamic(note), "Cached");
    EXPECT_EQ(note->texture, "two");

    EXPECT_TRUE(NoteTypesConfig::loadNoteTypeData("No File")->empty());
    // A missing file is cached too, as an empty list, so a file added later under that name is not
    // seen until the cache is cleared.
    EXPECT_TRUE(NoteTypesConfig::noteTypesData.contains("No File"));

    // Scripts see the cache as a map of {property, value} records.
    const hx::Dynamic cls(hx::Type::resolveClass("backend.NoteTypesConfig"));
    const hx::Dynamic cache = hx::getMember(cls, "noteTypesData");
    ASSERT_TRUE(cache.is<hx::StringMap>());
    // The setter's effect on the note plays no part here: the cached record holds the path as a
    // list, even for a single segment, and the value already interpreted.
    EXPECT_EQ(hx::Json::stringify(cache.as<hx::StringMap>()->get("Cached")),
              R"([{"property":["texture"],"value":"two"}])");
    EXPECT_EQ(
        hx::Json::stringify(hx::callMember(cls, "loadNoteTypeData", hx::Args(std::vector<hx::Dynamic>{"No File"}))),
        "[]");
}

TEST_F(NoteTypes, IndexedSegmentsReadAndSet) {
    EXPECT_EQ(NoteTypesConfig::_propCheckArray(hx::Dynamic(note), "offsets[1]").toString(), "[0,0]");
    NoteTypesConfig::_propCheckArray(hx::Dynamic(note), "offsets[1][0]", true, 7);
    // An index that is no number counts as 0, so this replaces the first inner array. Starting
    // from [[0,0],[0,0]], the write before gives [[0,0],[7,0]] and this one [[9],[7,0]].
    NoteTypesConfig::_propCheckArray(hx::Dynamic(note), "offsets[x]", true, hx::Array::of(std::vector<int>{9}));
    EXPECT_EQ(hx::Json::stringify(note->offsets), "[[9],[7,0]]");
    // Writing past the end throws and does not make the array longer; indexing a value that is not
    // an array throws as well.
    EXPECT_THROW(NoteTypesConfig::_propCheckArray(hx::Dynamic(note), "offsets[5]", true, 1), hx::Exception);
    EXPECT_THROW(NoteTypesConfig::_propCheckArray(hx::Dynamic(note), "texture[0]"), hx::Exception);
}

TEST_F(NoteTypes, TypesThatSetEachOtherStop) {
    tree.write("assets/shared/custom_notetypes/Ping.txt", "noteType: 'Pong'\ntexture: 'ping'");
    tree.write("assets/shared/custom_notetypes/Pong.txt", "noteType: 'Ping'\nextraData.pong: true");
    tree.write("assets/shared/custom_notetypes/Self.txt", "noteType: 'Self'\nmultSpeed: 2");
    // Ping's first line sets Pong, whose first line sets Ping again while noteType is still empty,
    // so the note's own comparison cannot end the loop. The configuration has to skip a type that
    // is already being applied. Then the calls unwind: Pong's remaining line sets extraData.pong,
    // Ping's sets the texture, and Ping, stored last by the outermost setter, is the final type.
    note->set_noteType("Ping");
    EXPECT_EQ(note->texture, "ping");
    EXPECT_TRUE(note->extraData->get("pong").asBool());
    EXPECT_EQ(note->noteType, "Ping");

    // A new note, since the first one already has a type. Here one file names itself: the repeated
    // application is skipped, but its second line still sets multSpeed.
    auto other = hx::make<FakeNote>();
    other->set_noteType("Self");
    EXPECT_EQ(other->multSpeed.asInt(), 2);
    EXPECT_EQ(other->noteType, "Self");
}

} // namespace
