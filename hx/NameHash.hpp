#pragma once
// A fast hash for the short names and paths scripts use.
#include <cstdint>
#include <cstring>
#include <string_view>

namespace hx::detail {

// Member names are short: hash them eight bytes at a time.
inline uint64_t mixWords(uint64_t a, uint64_t b) noexcept {
    __uint128_t r = static_cast<__uint128_t>(a) * b;
    return static_cast<uint64_t>(r) ^ static_cast<uint64_t>(r >> 64);
}
inline uint64_t hashName(std::string_view s) noexcept {
    const char* p = s.data();
    size_t n = s.size();
    auto read8 = [](const char* q) {
        uint64_t v;
        std::memcpy(&v, q, 8);
        return v;
    };
    auto read4 = [](const char* q) {
        uint32_t v;
        std::memcpy(&v, q, 4);
        return static_cast<uint64_t>(v);
    };
    uint64_t a = 0, b = 0;
    if (n >= 8) {
        a = read8(p);
        b = read8(p + n - 8);
        for (size_t i = 8; i + 8 < n; i += 8) a = mixWords(a ^ read8(p + i), 0x9E3779B97F4A7C15ull);
    } else if (n >= 4) {
        a = read4(p);
        b = read4(p + n - 4);
    } else if (n > 0) {
        auto byte = [&](size_t i) { return static_cast<uint64_t>(static_cast<unsigned char>(p[i])); };
        a = byte(0) << 16 | byte(n >> 1) << 8 | byte(n - 1);
    }
    return mixWords(a ^ 0x9E3779B97F4A7C15ull, b ^ n ^ 0xD6E8FEB86659FD93ull);
}

} // namespace hx::detail
