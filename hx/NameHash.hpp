#pragma once
// A fast hash for the short names and paths scripts use.
#include <cstdint>
#include <cstring>
#include <string_view>

namespace hx::detail {

inline uint64_t read8(const char* p) noexcept {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}
inline uint64_t read4(const char* p) noexcept {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// Member names are short: hash them eight bytes at a time.
inline uint64_t mixWords(uint64_t a, uint64_t b) noexcept {
    __uint128_t r = static_cast<__uint128_t>(a) * b;
    return static_cast<uint64_t>(r) ^ static_cast<uint64_t>(r >> 64);
}
inline uint64_t hashName(std::string_view s) noexcept {
    const char* p = s.data();
    size_t n = s.size();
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

// Equal texts, compared inline and by words: after a hash match the names nearly always are
// equal and short, and a library call costs more than the compare itself.
inline bool sameName(std::string_view a, std::string_view b) noexcept {
    const size_t n = a.size();
    if (n != b.size()) return false;
    const char* p = a.data();
    const char* q = b.data();
    if (n >= 8) {
        for (size_t i = 0; i + 8 < n; i += 8)
            if (read8(p + i) != read8(q + i)) return false;
        return read8(p + n - 8) == read8(q + n - 8);
    }
    if (n >= 4) return read4(p) == read4(q) && read4(p + n - 4) == read4(q + n - 4);
    for (size_t i = 0; i < n; ++i)
        if (p[i] != q[i]) return false;
    return true;
}

} // namespace hx::detail
