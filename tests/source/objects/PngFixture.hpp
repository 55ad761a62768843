#pragma once
// Small PNG files for object tests: a picture of one colour, or one drawn pixel by pixel.
#include <stb/stb_image_write.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace objects_test {

// `colour(x, y)` is ARGB.
inline void writePng(const std::filesystem::path& file, int width, int height,
                     const std::function<uint32_t(int, int)>& colour) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t c = colour(x, y);
            uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = c >> 16 & 255;
            p[1] = c >> 8 & 255;
            p[2] = c & 255;
            p[3] = c >> 24 & 255;
        }
    std::filesystem::create_directories(file.parent_path());
    stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4);
}

inline void writePng(const std::filesystem::path& file, int width, int height, uint32_t colour = 0xFFFFFFFF) {
    writePng(file, width, height, [colour](int, int) { return colour; });
}

} // namespace objects_test
