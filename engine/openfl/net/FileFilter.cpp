/*
 * Turns the script's extension list into the glob patterns that the file dialog's filters take,
 * and registers the class with its three plain string fields.
 */
#include "openfl/net/FileFilter.hpp"

#include "hx/Bind.hpp"

namespace openfl {

std::vector<std::string> FileFilter::patterns() const {
    std::vector<std::string> out;
    std::string_view rest = extension.view();
    // Items end at a semicolon or a space and empty ones are skipped, so "png; *.jpg" gives
    // "*.png" and "*.jpg".
    while (!rest.empty()) {
        size_t end = rest.find_first_of("; ");
        std::string_view item = rest.substr(0, end);
        if (!item.empty()) {
            if (item.find('*') != std::string_view::npos)
                out.emplace_back(item);
            else
                (out.emplace_back("*.") += item);
        }
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return out;
}

HX_REGISTER {
    hx::bind<FileFilter>("openfl.net.FileFilter")
        .constructor<hx::String, hx::String, hx::String>(hx::arg("description"), hx::arg("extension"),
                                                         hx::arg("macType") = nullptr)
        .var("description", &FileFilter::description)
        .var("extension", &FileFilter::extension)
        .var("macType", &FileFilter::macType);
}

} // namespace openfl
