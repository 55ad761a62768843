// Stage files: which copy is read, lenient parsing, the default record and the folder a
// chart's stage picks for the next play state.
#include "../assets/AssetTree.hpp"

#include "backend/StageData.hpp"
#include "hx/Exception.hpp"
#include "hx/Json.hpp"

#include <gtest/gtest.h>

#include <optional>

using assets_test::AssetTree;
using backend::StageData;

namespace {

// Writes small stage files into a temporary-looking tree of assets and checks what StageData makes
// of them. One test looks at how getStageFile finds and parses a file, one at the record from
// dummy, and one at loadDirectory, which returns nothing and leaves its answer in the static
// forceNextDirectory. That static is shared by all the cases, so each reads it straight after its
// own call.
TEST(StageFiles, ModCopyWinsAndParsingIsLenient) {
    AssetTree tree;
    tree.write("assets/shared/stages/street.json", R"({"defaultZoom": 0.5})");
    EXPECT_DOUBLE_EQ(StageData::getStageFile("street")->get("defaultZoom").asFloat(), 0.5);

    // The 0.5 copy is still in place, so reading 1.25 shows that the mods copy is preferred and
    // that the earlier read is not reused. Strict JSON would reject both the comment and the
    // trailing comma.
    tree.write("mods/stages/street.json", "{\n // hand-written\n \"defaultZoom\": 1.25,\n}");
    auto stage = StageData::getStageFile("street");
    ASSERT_TRUE(stage);
    // Nothing is merged in from the defaults.
    EXPECT_EQ(hx::Json::stringify(stage), R"({"defaultZoom":1.25})");

    EXPECT_FALSE(StageData::getStageFile("nowhere"));
    // This file really exists: from mods/stages the name below leads exactly here. The empty
    // result therefore means the name is refused, not that the file is absent.
    tree.write("stages/escape.json", R"({"defaultZoom": 2})");
    EXPECT_FALSE(StageData::getStageFile("../../stages/escape"));
    tree.write("assets/shared/stages/broken.json", "{\n  \"defaultZoom\": }");
    try {
        StageData::getStageFile("broken");
        ADD_FAILURE() << "parsed";
    } catch (const hx::Exception& e) {
        EXPECT_EQ(std::string(e.what()).rfind("assets/shared/stages/broken.json: JSON error at line 2, column", 0), 0u)
            << e.what();
    }
}

TEST(StageFiles, DummyHoldsTheDefaultsInFreshLists) {
    auto a = StageData::dummy();
    auto b = StageData::dummy();
    EXPECT_EQ(hx::Json::stringify(a),
              R"({"directory":"","defaultZoom":0.9,"isPixelStage":false,"stageUI":"normal",)"
              R"("boyfriend":[770,100],"girlfriend":[400,130],"opponent":[100,100],"hide_girlfriend":false,)"
              R"("camera_boyfriend":[0,0],"camera_opponent":[0,0],"camera_girlfriend":[0,0],"camera_speed":1})");
    // The text form prints 0 for an int and a float alike, so the element kinds need their own
    // check.
    EXPECT_TRUE(a->get("boyfriend").as<hx::Array>()->get(0).isInt());
    EXPECT_TRUE(a->get("camera_opponent").as<hx::Array>()->get(0).isFloat());

    // If the two records shared a list, this write would turn the 770 in b into 1.
    a->get("boyfriend").as<hx::Array>()->set(0, 1);
    EXPECT_EQ(b->get("boyfriend").as<hx::Array>()->get(0).asInt(), 770);
    EXPECT_NE(a->get("camera_boyfriend").asObject(), b->get("camera_boyfriend").asObject());
}

TEST(StageFiles, LoadDirectoryFollowsTheChartsStage) {
    struct Case {
        const char* chart;
        std::optional<const char*> folder; // nullopt: null
    } cases[] = {
        {R"({"stage": "far"})", "week9"},
        {R"({"stage": "bare"})", std::nullopt},
        {R"({"stage": "unknown"})", ""},
        // An empty name is a name: no fall-back to the song table.
        {R"({"stage": "", "song": "Some Song"})", ""},
        {R"({"stage": null, "song": "Some Song"})", "default"},
        {R"({"song": "Tutorial"})", "default"},
        {R"({})", "default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chart);
        AssetTree tree;
        tree.write("assets/shared/stages/far.json", R"({"directory": "week9"})");
        tree.write("assets/shared/stages/bare.json", R"({"defaultZoom": 1})");
        // Only stage.json holds "default", so a case that expects it must have ended at this file.
        tree.write("assets/shared/stages/stage.json", R"({"directory": "default"})");
        StageData::loadDirectory(hx::Ref<hx::Anon>(hx::Json::parse(c.chart).as<hx::Anon>()));
        if (c.folder)
            EXPECT_EQ(StageData::forceNextDirectory, *c.folder);
        else
            EXPECT_TRUE(StageData::forceNextDirectory.isNull());
    }
    EXPECT_THROW(StageData::loadDirectory(nullptr), hx::Exception);
}

} // namespace
