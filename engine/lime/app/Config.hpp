#pragma once
// The application's identity and its window, as the project configures them.
// "company" and "file" are read at run time: they name the save folder.
#include "lime/ui/WindowAttributes.hpp"

#include <string>

namespace lime {

struct Config {
    std::string title = "QUIB26";
    std::string company = "QUIB26";
    std::string file = "QUIB26";
    std::string name = "QUIB26";
    std::string version = "0.2.8";
    std::string build = "1";
    std::string packageName = "com.kavro.quib26";
    WindowAttributes window;
};

} // namespace lime
