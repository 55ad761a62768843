#pragma once
// One entry of an open dialog's file-type list: ("JSON", "json") or ("Images", "*.png;*.jpg").
#include "hx/Class.hpp"
#include "hx/String.hpp"

#include <string>
#include <vector>

namespace openfl {

class FileFilter : public hx::Object {
    HX_CLASS(FileFilter, hx::Object)

    FileFilter(hx::String description, hx::String extension, hx::String macType = hx::String())
        : description(std::move(description)), extension(std::move(extension)), macType(std::move(macType)) {}

    // The extension list as glob patterns: "json" and "*.json" both give "*.json".
    std::vector<std::string> patterns() const;

    hx::String description;
    hx::String extension;
    hx::String macType;
};

} // namespace openfl
