/*
 * Construction makes a uniquely named folder, moves the process into it and clears the two static
 * mod settings; destruction moves back and deletes the folder. Its files come from strings or from
 * the source tree, and copy hands its bytes to write, which makes parent folders as needed. The
 * working folder belongs to the whole process, so trees that overlap must end in reverse order.
 */
#pragma once
// A content tree in a temporary folder, the working folder while it lives; no mod is active.
#include "backend/Mods.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <stdlib.h>

namespace bench {

class ContentTree {
public:
    ContentTree() : previous_(std::filesystem::current_path()) {
        // mkdtemp puts the unique name over the six X in place, so it needs a writable buffer.
        std::string pattern = (std::filesystem::temp_directory_path() / "kavro-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        root_ = pattern;
        std::filesystem::current_path(root_);
        backend::Mods::currentModDirectory = "";
        backend::Mods::globalMods = {};
    }
    ~ContentTree() {
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    ContentTree(const ContentTree&) = delete;
    ContentTree& operator=(const ContentTree&) = delete;

    void write(const std::string& relative, const std::string& content) const {
        const std::filesystem::path path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
    // A file of the repository, at the same relative path.
    void copy(const std::string& relative) const {
        std::ifstream in(std::filesystem::path(KAVRO_SOURCE_DIR) / relative, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        write(relative, bytes.str());
    }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path root_;
};

} // namespace bench
