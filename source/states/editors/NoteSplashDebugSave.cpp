// The tuner's write: the tuning file beside the image the game would load, kept inside the
// content trees, written atomically, and said on screen only once it is on disk.
#include "states/editors/NoteSplashDebugState.hpp"

#include "backend/Paths.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/system/frontEnds/LogFrontEnd.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "hx/StringTools.hpp"
#include "objects/Note.hpp"
#include "sys/io/File.hpp"

#include <filesystem>
#include <system_error>

namespace states::editors {

namespace {

namespace fs = std::filesystem;

// The reason a texture name may not name a file, or empty.
std::string refusedName(const hx::String& name) {
    const std::string_view text = name.view();
    if (text.empty()) return "no texture name";
    if (text.front() == '/' || text.find("..") != std::string_view::npos ||
        text.find_first_of(std::string_view("\\:\0", 3)) != std::string_view::npos)
        return "the texture name leaves the content trees";
    return {};
}

bool inside(const fs::path& path, const fs::path& tree) {
    std::error_code error;
    const fs::path root = fs::canonical(tree, error);
    if (error) return false;
    const auto [end, _] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return end == root.end();
}

// Why the file may not be written at `path`, or empty: its folder must already be there, in
// assets/ or mods/ with links followed, and the name must not be a folder.
std::string refusedPath(const hx::String& path) {
    if (path.empty()) return "no path for the texture";
    std::error_code error;
    const fs::path target(path.str());
    const fs::path folder = fs::canonical(target.parent_path().empty() ? fs::path(".") : target.parent_path(), error);
    if (error) return "the folder " + target.parent_path().string() + " is not there";
    if (!inside(folder, "assets") && !inside(folder, "mods")) return "the folder is outside assets/ and mods/";
    if (fs::is_directory(target, error)) return "the target is a folder";
    return {};
}

// Where the game would look for the file: beside the image it loads, without a library prefix.
hx::String tuningPath(const hx::String& texturePath) {
    const hx::String image = backend::Paths::getPath("images/" + texturePath + ".png", "IMAGE", {}, true);
    const int png = image.indexOf(".png");
    hx::String path = (png >= 0 ? image.substr(0, png) : image) + ".txt";
    if (image.empty()) path = "";
    path = path.substr(path.lastIndexOf(":") + 1);
    return hx::StringTools::trim(path);
}

} // namespace

bool NoteSplashDebugState::saveFile() {
    const size_t limit = static_cast<size_t>(maxAnims) * static_cast<size_t>(objects::Note::colArray->get_length());
    const hx::String name = texturePath.substr(texturePath.indexOf("/") + 1);
    std::string reason = refusedName(name);
    const hx::String path = reason.empty() ? tuningPath(texturePath) : hx::String("");
    if (reason.empty()) reason = refusedPath(path);

    // The record keeps its pairs until the file holding the cut list is on disk.
    if (reason.empty()) {
        try {
            sys::File::saveContent(path, config->text(limit));
        } catch (const std::exception& e) {
            reason = e.what();
        }
    }
    if (!reason.empty()) {
        savedText->set_text(hx::String("ERROR WHILE SAVING:\n") + (path.empty() ? texturePath : path));
        flixel::FlxG::sound->play(hx::Dynamic(backend::Paths::sound("cancelMenu")), 1);
        flixel::FlxG::log->error(hx::Dynamic(hx::String("Splash tuning not saved: ") + reason));
        return false;
    }
    if (config->offsets.size() > limit) config->offsets.resize(limit);
    savedText->set_text(hx::String("Saved to: ") + path);
    return true;
}

} // namespace states::editors
