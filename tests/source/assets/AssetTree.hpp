#pragma once
// A throw-away content tree (assets/ and mods/) in a temporary folder, made the working folder
// for the test's life; the asset, mod and week statics start clean and the old working folder
// comes back afterwards.
#include <filesystem>
#include <string>
#include <vector>

namespace assets_test {

class AssetTree {
public:
    AssetTree();
    ~AssetTree();
    AssetTree(const AssetTree&) = delete;
    AssetTree& operator=(const AssetTree&) = delete;

    // Writes a file (parents made) relative to the tree; returns its path.
    std::filesystem::path write(const std::string& relative, const std::string& content = "x") const;
    // Copies a file of the repository (path from its root) into the tree.
    void copy(const std::string& fromRepository, const std::string& relative) const;
    void folder(const std::string& relative) const;
    // A symbolic link at `relative` (parents made) pointing at `target`, as given.
    void link(const std::string& relative, const std::filesystem::path& target) const;
    std::string read(const std::string& relative) const;
    bool exists(const std::string& relative) const;

    // The tree sits one level down, so "../" from it is still a folder of the test's own.
    const std::filesystem::path& root() const { return root_; }

    // Sets the current mod and the global mods directly.
    static void useMods(const std::string& current, const std::vector<std::string>& globals = {});

private:
    std::filesystem::path base_;
    std::filesystem::path root_;
    std::filesystem::path previous_;
};

// Whatever the call writes to standard output.
template <class F> std::string stdoutOf(F&& f);

} // namespace assets_test

#include <gtest/gtest.h>

template <class F> std::string assets_test::stdoutOf(F&& f) {
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}
