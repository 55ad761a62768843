/*
 * Looks up stage files and works out which asset folder a chart's stage needs. loadDirectory takes
 * the stage from the chart, or derives it from the song's name through vanillaSongStage, reads the
 * file with getStageFile and leaves the folder in the shared forceNextDirectory. Each call
 * overwrites the last result, so the value has to be used before another chart is loaded.
 */
#include "backend/StageData.hpp"

#include "backend/Paths.hpp"
#include "hx/Bind.hpp"
#include "hx/Exception.hpp"
#include "hx/Json.hpp"
#include "hx/StringTools.hpp"
#include "sys/FileSystem.hpp"
#include "sys/io/File.hpp"

#include <utility>

namespace backend {

// Null until the first loadDirectory, and again when a stage file names no directory; a stage
// without a file leaves an empty string instead.
hx::String StageData::forceNextDirectory;

namespace {

hx::Ref<hx::Array> pair(hx::Dynamic a, hx::Dynamic b) {
    return hx::make<hx::Array>(std::vector<hx::Dynamic>{std::move(a), std::move(b)});
}

// A field read as text: null stays null, other kinds by their text form.
hx::String textOf(const hx::Dynamic& v) {
    return v.isNull() ? hx::String() : v.toString();
}

// The songs this build ships, by id, with the stage each is built on.
constexpr std::pair<std::string_view, std::string_view> SONG_STAGES[] = {
    {"tutorial", "stage"}, {"gorblefake", "stage"},  {"dotted-line", "stage"},
    {"oneshot", "stage"},  {"web-crasher", "stage"},
};

} // namespace

hx::Ref<StageDefinition> StageData::getStageFile(const hx::String& stage) {
    const hx::String file = hx::String("stages/") + stage + ".json";
    // A refused name gives the same null as a missing file, so callers need only one check.
    if (!Paths::isSafeKey(file.view())) return nullptr;
    hx::String path = Paths::modFolders(file);
    if (!sys::FileSystem::isFile(path)) path = hx::String("assets/shared/") + file;
    if (!sys::FileSystem::isFile(path)) return nullptr;
    hx::Dynamic parsed;
    try {
        parsed = hx::Json::parse(sys::File::getContent(path).view(), true);
    } catch (const hx::Exception& e) {
        hx::throwValue(path + ": " + hx::String(e.what())); // the parser's line and column, and the file
    }
    // Valid JSON whose top level is not an object also comes back as null.
    return hx::Ref<StageDefinition>(parsed.as<StageDefinition>());
}

hx::Ref<StageDefinition> StageData::dummy() {
    // The position lists are built afresh here, so a caller may edit its copy without changing
    // anyone else's.
    return hx::make<StageDefinition>(
        std::initializer_list<std::pair<std::string, hx::Dynamic>>{{"directory", ""},
                                                                   {"defaultZoom", 0.9},
                                                                   {"isPixelStage", false},
                                                                   {"stageUI", "normal"},
                                                                   {"boyfriend", pair(770, 100)},
                                                                   {"girlfriend", pair(400, 130)},
                                                                   {"opponent", pair(100, 100)},
                                                                   {"hide_girlfriend", false},
                                                                   {"camera_boyfriend", pair(0.0, 0.0)},
                                                                   {"camera_opponent", pair(0.0, 0.0)},
                                                                   {"camera_girlfriend", pair(0.0, 0.0)},
                                                                   {"camera_speed", 1}});
}

void StageData::loadDirectory(const hx::Ref<SongChart>& SONG) {
    if (!SONG) hx::throwNullReference();
    hx::String stage = "stage";
    // A stage named in the chart wins, even if no such file exists. The song's name is consulted
    // only when the field is null.
    if (const hx::Dynamic named = SONG->get("stage"); !named.isNull()) {
        stage = textOf(named);
    } else if (const hx::Dynamic song = SONG->get("song"); !song.isNull()) {
        // Ids in the table are lower case with dashes, so "Dotted Line" becomes "dotted-line"
        // before the lookup.
        stage = vanillaSongStage(hx::StringTools::replace(textOf(song).toLowerCase(), " ", "-"));
    }

    const hx::Ref<StageDefinition> stageFile = getStageFile(stage);
    // Assigned on both outcomes, so the folder of an earlier chart cannot linger.
    forceNextDirectory = stageFile ? textOf(stageFile->get("directory")) : hx::String("");
}

hx::String StageData::vanillaSongStage(const hx::String& songName) {
    // The comparison is exact, so callers must pass an id already in lower case with dashes.
    for (const auto& [song, stage] : SONG_STAGES)
        if (songName == song) return hx::String(stage);
    return "stage";
}

HX_REGISTER {
    hx::bind<StageData>("backend.StageData")
        .staticVar("forceNextDirectory", &StageData::forceNextDirectory)
        .staticMethod("getStageFile", &StageData::getStageFile, hx::arg("stage"))
        .staticMethod("dummy", &StageData::dummy)
        .staticMethod("loadDirectory", &StageData::loadDirectory, hx::arg("SONG"))
        .staticMethod("vanillaSongStage", &StageData::vanillaSongStage, hx::arg("songName"));
}

} // namespace backend
