/*
 * Covers how cached assets are dropped by id prefix, how asset libraries load or fail, and how an
 * atlas finds its description. Libraries are looked up by manifest files below the working folder,
 * so the tests that write files work from a temporary folder and leave it afterwards. The atlas
 * test also resets the shared bitmap cache before and after itself.
 */
#include "flixel/FlxG.hpp"
#include "flixel/graphics/FlxGraphic.hpp"
#include "flixel/graphics/frames/FlxAtlasFrames.hpp"
#include "flixel/system/frontEnds/BitmapFrontEnd.hpp"
#include "hx/Exception.hpp"
#include "lime/utils/Assets.hpp"
#include "openfl/display/BitmapData.hpp"
#include "openfl/text/Font.hpp"
#include "openfl/utils/AssetCache.hpp"
#include "tests/engine/files/TempFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using files_test::TempFolder;
using files_test::writeFile;

namespace {

// Runs the test from a fresh working folder, where library manifests are looked up.
class InFolder {
public:
    // Both members are initialised before the body runs, so saved_ holds the folder the process
    // was in before the move.
    InFolder() : saved_(std::filesystem::current_path()) { std::filesystem::current_path(folder.path()); }
    // The destructor body runs before the members are destroyed, so the process has left the
    // temporary folder by the time that object goes away.
    ~InFolder() { std::filesystem::current_path(saved_); }
    TempFolder folder;

private:
    std::filesystem::path saved_;
};

// Turns both outcomes into text, the exception's message or "loaded", so that one table can list
// failures and successes alike.
std::string loadError(const char* library) {
    try {
        lime::Assets::loadLibrary(library);
    } catch (const hx::Exception& e) {
        // Library failures are thrown as plain strings. This check does not end the function, so
        // the message is still returned for comparison.
        EXPECT_TRUE(e.value().isString());
        return e.what();
    }
    return "loaded";
}

TEST(AssetCache, KeepsFontsByIdNextToBitmaps) {
    openfl::AssetCache cache;
    hx::Ref<openfl::Font> font = openfl::Font::get("assets/fonts/vcr.ttf", 16);
    ASSERT_TRUE(font);
    cache.setFont("songs:vcr", font);
    // One font sits under two ids, so clearing "songs" must drop the id and leave the other entry
    // for the same font usable.
    cache.setFont("default:vcr", font);
    cache.setBitmapData("songs:pic", hx::make<openfl::BitmapData>(2, 2));
    EXPECT_TRUE(cache.hasFont("songs:vcr"));
    EXPECT_EQ(cache.getFont("songs:vcr"), font);
    EXPECT_FALSE(cache.getFont("songs:other"));

    cache.clear("songs");
    EXPECT_FALSE(cache.hasFont("songs:vcr"));
    EXPECT_FALSE(cache.hasBitmapData("songs:pic"));
    EXPECT_TRUE(cache.hasFont("default:vcr"));
    EXPECT_TRUE(cache.removeFont("default:vcr"));
    // The first removal took the entry, so a second one reports that there was nothing to remove.
    EXPECT_FALSE(cache.removeFont("default:vcr"));
}

TEST(AssetCache, LimeCacheClearsEachKindByPrefix) {
    lime::AssetCache cache;
    // The three maps get the same two entries, so a clear that skipped one kind would show. They
    // are fetched from the cache again after a clear, not held across it.
    for (hx::StringMap* kind : {cache.audio.get(), cache.image.get(), cache.font.get()}) {
        kind->set("songs:a", hx::Dynamic(1));
        kind->set("default:b", hx::Dynamic(2));
    }
    cache.clear("songs");
    for (hx::StringMap* kind : {cache.audio.get(), cache.image.get(), cache.font.get()})
        EXPECT_EQ(kind->keys(), std::vector<std::string>{"default:b"});
    // Without a prefix everything goes, "default:b" included.
    cache.clear();
    for (hx::StringMap* kind : {cache.audio.get(), cache.image.get(), cache.font.get()})
        EXPECT_EQ(kind->count(), 0);
}

TEST(AssetLibraries, LoadingReportsEachFailureInItsOwnWords) {
    InFolder here;
    writeFile(here.folder / "manifest/broken.json", "{ not json");
    writeFile(here.folder / "manifest/shapeless.json", "[1, 2]");
    // A folder bearing the manifest's name exists but cannot be read as a file, which must give
    // another message than a manifest that is absent.
    std::filesystem::create_directories(here.folder / "manifest/folder.json");
    // The asset list is empty on purpose: "packed:assets/a.txt" is still found, as the file
    // packed/assets/a.txt below rootPath.
    writeFile(here.folder / "manifest/packed.json", R"({"rootPath": "packed", "assets": []})");
    writeFile(here.folder / "packed/assets/a.txt", "inside");

    const struct {
        const char* library;
        const char* error;
    } cases[] = {
        {"absent", "Missing library: absent"},
        {"folder", "There is no asset library with an ID of \"folder\""},
        {"broken", "Cannot parse asset manifest for library \"broken\""},
        {"shapeless", "Cannot open library \"shapeless\""},
        {"songs", "loaded"},
        {"packed", "loaded"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(loadError(c.library), c.error) << c.library;
        // A failed load must leave nothing registered. The error is wrapped in std::string because
        // comparing two char pointers would compare addresses, not text.
        EXPECT_EQ(lime::Assets::hasLibrary(c.library), std::string(c.error) == "loaded") << c.library;
    }
    EXPECT_EQ(lime::Assets::getText("packed:assets/a.txt").str(), "inside");
}

TEST(AssetLibraries, AtlasDescriptionMayBeAnAssetId) {
    TempFolder root;
    // Declared after root and so destroyed before it: the working folder is restored first, then
    // the temporary folder goes.
    files_test::ScopedWorkingFolder work(root.path());
    writeFile(root / "sheet.xml", R"(<TextureAtlas imagePath="sheet.png">
  <SubTexture name="idle0000" x="0" y="0" width="8" height="8"/>
  <SubTexture name="idle0001" x="8" y="0" width="8" height="8"/>
</TextureAtlas>)");
    flixel::FlxG::bitmap->reset();
    auto sheet = flixel::FlxGraphic::fromBitmapData(hx::make<openfl::BitmapData>(16, 8), false, "asset-id-sheet");
    // The same file is named once with a library prefix and once as a bare path; both must yield
    // the two SubTexture entries.
    for (const std::string& id : {"songs:" + (root / "sheet.xml"), root / "sheet.xml"}) {
        auto frames = flixel::FlxAtlasFrames::fromSparrow(hx::Dynamic(sheet), hx::Dynamic(hx::String(id)));
        ASSERT_TRUE(frames) << id;
        EXPECT_EQ(frames->get_numFrames(), 2) << id;
    }
    // A library that is not registered finds nothing, so the text is taken as the description.
    EXPECT_FALSE(flixel::FlxAtlasFrames::fromSparrow(hx::Dynamic(sheet),
                                                     hx::Dynamic(hx::String("week_assets:" + (root / "sheet.xml")))));
    flixel::FlxG::bitmap->reset();
}

} // namespace
