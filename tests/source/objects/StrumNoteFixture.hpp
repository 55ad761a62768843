#pragma once
// Receptor and splash skins the tests write into the note scene's content tree: Sparrow
// descriptions whose frames all cut the same small picture, so only frame names and counts
// matter unless a test draws.
#include "NoteFixture.hpp"
#include "PngFixture.hpp"

#include "backend/SaveVariables.hpp"

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace strum_test {

// Every name becomes one frame "<name>0000", `size` × `size` at the picture's corner.
inline std::string sparrowXml(const std::vector<std::string>& names, int size = 4) {
    std::ostringstream xml;
    xml << R"(<?xml version="1.0" encoding="utf-8"?><TextureAtlas imagePath="skin.png">)";
    for (const std::string& name : names)
        xml << R"(<SubTexture name=")" << name << R"(0000" x="0" y="0" width=")" << size << R"(" height=")" << size
            << R"("/>)";
    xml << "</TextureAtlas>";
    return xml.str();
}

// Writes images/<key>.png (`argb(x, y)`, white by default) and .xml into the built-in tree.
inline void writeAtlas(const assets_test::AssetTree& tree, const std::string& key,
                       const std::vector<std::string>& names, int size = 4,
                       const std::function<uint32_t(int, int)>& argb = nullptr) {
    const std::string image = "assets/shared/images/" + key;
    if (argb)
        objects_test::writePng(tree.root() / (image + ".png"), size, size, argb);
    else
        objects_test::writePng(tree.root() / (image + ".png"), size, size);
    tree.write(image + ".xml", sparrowXml(names, size));
}

} // namespace strum_test
