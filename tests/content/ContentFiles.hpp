#pragma once
// Readers for the built-in content files, kept independent of the game's own loaders
// so the content is checked against the formats, not against the code that reads them.
#include <rapidjson/document.h>

#include <optional>
#include <string>
#include <vector>

namespace content {

// Path of a repository file; the tests run from the repository root.
std::string repoPath(const std::string& relative);
bool exists(const std::string& relative);
std::optional<std::string> readText(const std::string& relative);

// Strict JSON; a parse failure leaves the document with HasParseError().
rapidjson::Document readJson(const std::string& relative);

struct Frame {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
    int frameWidth = 0, frameHeight = 0; // the untrimmed size
};

struct Atlas {
    bool loaded = false;
    std::string error;
    int imageWidth = 0, imageHeight = 0;
    std::vector<Frame> frames;

    // Frames an animation built from this prefix would take.
    std::vector<const Frame*> withPrefix(const std::string& prefix) const;
};

// A Sparrow atlas by image key: "<key>.xml" beside "<key>.png".
Atlas readAtlas(const std::string& keyPath);

struct ImageSize {
    int width = 0, height = 0;
};
std::optional<ImageSize> pngSize(const std::string& relative);

// Length of an Ogg Vorbis file in seconds, from its last granule position.
std::optional<double> oggSeconds(const std::string& relative);

// Width and height of the first video track of an MP4 file.
std::optional<ImageSize> mp4VideoSize(const std::string& relative);

} // namespace content
