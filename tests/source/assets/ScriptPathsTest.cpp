// Every function that scripts reach by name and that takes a path keeps to the game's folder:
// a path that climbs out, an absolute one elsewhere, one through a link out of a mod and one
// cut short by a NUL all find nothing, whatever kind of file they name.
#include "AssetTree.hpp"

#include "backend/ClientPrefs.hpp"
#include "hscript/ScriptClasses.hpp"
#include "hx/Array.hpp"
#include "hx/Exception.hpp"
#include "hx/Reflect.hpp"

#include <gtest/gtest.h>

#include <functional>

using assets_test::AssetTree;

namespace {

// Both are copied once inside and once outside the game's folder, so a refused read can't be put
// down to a damaged or empty file.
constexpr const char* PNG = "tests/fixtures/engine/quad.png";
constexpr const char* OGG = "assets/shared/sounds/Metronome_Tick.ogg";

// An unknown class name fails the test here with the name in the message, but the test goes on.
hx::Dynamic classNamed(const char* name) {
    hx::Class* cls = hscript::ScriptClasses::resolveClass(name);
    EXPECT_TRUE(cls) << name;
    return hx::Dynamic(static_cast<hx::Object*>(cls));
}

hx::Dynamic call(const hx::Dynamic& on, const char* method, const std::vector<hx::Dynamic>& args) {
    return hx::callMember(on, method, args);
}

// Builds the object with no constructor arguments. The name has to resolve, as the class is used
// at once.
hx::Dynamic instanceOf(const char* name) {
    return hscript::ScriptClasses::resolveClass(name)->construct({});
}

// What a call gave back counts as nothing found: null, false, an empty list, or an error.
bool foundNothing(const std::function<hx::Dynamic()>& run) {
    // Only hx::Exception counts as a refusal; an exception of another type leaves the function and
    // fails the test.
    hx::Dynamic result;
    try {
        result = run();
    } catch (const hx::Exception&) {
        return true;
    }
    // The bool test comes first because false is a value and not null. An empty string or a zero
    // is none of the three kinds below and so counts as found.
    if (result.isBool()) return !result.asBool();
    if (auto* list = result.as<hx::Array>()) return list->items.empty();
    return result.isNull();
}

class ScriptPaths : public testing::Test {
protected:
    void SetUp() override {
        // ClientPrefs::data is shared by the whole test program, so TearDown sets this flag to
        // true again.
        backend::ClientPrefs::data->cacheOnGPU = false;
        // The folder is a sibling of the game's folder: one step up from the root reaches it.
        const auto outside = tree.root().parent_path() / "outside";
        tree.write("../outside/secret.txt", "secret line");
        tree.copy(PNG, "../outside/secret.png");
        tree.copy(OGG, "../outside/secret.ogg");
        tree.write("mods/A/own.txt", "own");
        // The link itself lies inside mod A, so a path through it has no ".." and looks local
        // until the link is followed.
        tree.link("mods/A/outlink", outside);
        // The same reads inside the game's folder do find the files.
        tree.write("mods/A/inside.txt", "inside");
        // The two JSON files differ in weekName, but the test only asks whether anything came
        // back.
        tree.write("mods/A/inside.json", R"({"weekName": "inside"})");
        tree.write("../outside/secret.json", R"({"weekName": "stolen"})");
        tree.copy(PNG, "mods/A/inside.png");
        tree.copy(OGG, "mods/A/inside.ogg");
    }
    void TearDown() override { backend::ClientPrefs::data->cacheOnGPU = true; }

    // The ways out for the file "secret.<ext>", and the file inside.
    std::vector<std::string> waysOut(const std::string& ext) const {
        // The fourth path needs its explicit length of 36, since a plain C string would end at the
        // NUL: 14 characters of "mods/A/own.txt", the NUL, then 21 more. Read whole, three ".."
        // undo mods, A and the file name and the fourth leaves the root. Cut at the NUL, it names
        // own.txt, which exists.
        const std::string name = "secret." + ext;
        return {"../outside/" + name, (tree.root().parent_path() / "outside" / name).string(),
                "mods/A/outlink/" + name, std::string("mods/A/own.txt\0/../../../../outside/", 36) + name};
    }

    AssetTree tree;
};

TEST_F(ScriptPaths, EveryPathTakingFunctionFindsNothingOutside) {
    using Reader = std::function<hx::Dynamic(const hx::Dynamic& path)>;
    // The returned reader outlives this call, so it copies both pointers; they point to string
    // literals. The class is looked up on each read, not while the table is built.
    auto statics = [](const char* cls, const char* method) -> Reader {
        return [=](const hx::Dynamic& path) { return call(classNamed(cls), method, {path}); };
    };
    // ext picks which secret and inside files a row uses, so it must be a kind that SetUp writes
    // in both places.
    const struct {
        const char* what;
        const char* ext;
        Reader read;
    } cases[] = {
        {"lime.utils.Assets.getText", "txt", statics("lime.utils.Assets", "getText")},
        {"lime.utils.Assets.exists", "txt", statics("lime.utils.Assets", "exists")},
        {"openfl.utils.Assets.getText", "txt", statics("openfl.utils.Assets", "getText")},
        {"openfl.utils.Assets.exists", "txt", statics("openfl.utils.Assets", "exists")},
        {"openfl.utils.Assets.getBitmapData", "png", statics("openfl.utils.Assets", "getBitmapData")},
        {"openfl.utils.Assets.getSound", "ogg", statics("openfl.utils.Assets", "getSound")},
        {"openfl.display.BitmapData.fromFile", "png", statics("openfl.display.BitmapData", "fromFile")},
        {"openfl.media.Sound.fromFile", "ogg", statics("openfl.media.Sound", "fromFile")},
        {"flixel.graphics.FlxGraphic.fromAssetKey", "png", statics("flixel.graphics.FlxGraphic", "fromAssetKey")},
        {"FlxG.bitmap.add", "png",
         [](const hx::Dynamic& path) {
             // bitmap is an object held in a field of FlxG, so it is fetched first and add is
             // called on it.
             return call(hx::Reflect::field(classNamed("flixel.FlxG"), "bitmap"), "add", {path});
         }},
        {"flixel.sound.FlxSound.loadEmbedded", "ogg",
         [](const hx::Dynamic& path) {
             // The result of loadEmbedded says nothing of success here, so the length decides:
             // above zero gives the sound, otherwise null.
             const hx::Dynamic sound = instanceOf("flixel.sound.FlxSound");
             call(sound, "loadEmbedded", {path});
             const double length = hx::Reflect::getProperty(sound, "length").asFloat();
             return length > 0 ? sound : hx::Dynamic();
         }},
        {"backend.CoolUtil.coolTextFile", "txt", statics("backend.CoolUtil", "coolTextFile")},
        {"backend.Paths.getTextFromFile", "txt", statics("backend.Paths", "getTextFromFile")},
        {"backend.Paths.cacheBitmap", "png", statics("backend.Paths", "cacheBitmap")},
        {"backend.WeekData.getWeekFile", "json", statics("backend.WeekData", "getWeekFile")},
        {"backend.Mods.directoriesWithFile", "txt",
         [](const hx::Dynamic& path) {
             // The base folder as given, with nothing added: found only when it is listed back.
             const hx::Dynamic found =
                 call(classNamed("backend.Mods"), "directoriesWithFile", {path, hx::Dynamic(hx::String(""))});
             // The list may hold other folders, so its being non-empty proves nothing. The answer
             // becomes a bool: an index of -1 gives false, which foundNothing takes as nothing
             // found.
             return hx::Dynamic(found.as<hx::Array>()->indexOf(path) >= 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // This is the control: a reader that failed on every path would otherwise pass all the
        // checks below.
        const std::string inside = std::string("mods/A/inside.") + c.ext;
        // Paths.getTextFromFile takes content keys, not paths.
        if (std::string_view(c.what) != "backend.Paths.getTextFromFile") {
            EXPECT_FALSE(foundNothing([&] { return c.read(hx::Dynamic(hx::String(inside))); })) << inside;
        }
        for (const std::string& path : waysOut(c.ext)) {
            SCOPED_TRACE(path);
            // The secret file exists for each extension in the table, so an empty result means the
            // path was refused.
            EXPECT_TRUE(foundNothing([&] { return c.read(hx::Dynamic(hx::String(path))); }));
        }
    }
}

TEST_F(ScriptPaths, AtlasDescriptionsNamedOutsideAreNotRead) {
    // SetUp writes no XML, so this test adds the file that waysOut("xml") names. It is a
    // well-formed atlas with one frame, which would load if it were read.
    tree.write("../outside/secret.xml",
               R"(<TextureAtlas><SubTexture name="stolen0000" x="0" y="0" width="1" height="1"/></TextureAtlas>)");
    const hx::Dynamic atlases = classNamed("flixel.graphics.frames.FlxAtlasFrames");
    for (const std::string& path : waysOut("xml")) {
        SCOPED_TRACE(path);
        // The image is a good one inside the mod, which leaves the description's path as the
        // reason for a null result.
        const hx::Dynamic frames =
            call(atlases, "fromSparrow", {hx::Dynamic(hx::String("mods/A/inside.png")), hx::Dynamic(hx::String(path))});
        EXPECT_TRUE(frames.isNull());
    }
}

} // namespace
