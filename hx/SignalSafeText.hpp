#pragma once
// Text put together in memory the caller owns and written with write(2): the one way a fault
// signal handler may still report, since it can have interrupted the allocator or stdio while
// they held their locks. Text that does not fit is cut, never grown.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string_view>

namespace hx {

class SignalSafeText {
public:
    SignalSafeText(char* buffer, size_t capacity) : buffer_(buffer), capacity_(capacity) {}

    SignalSafeText& add(std::string_view text);
    SignalSafeText& addHex(uintptr_t value);
    // Decimal, padded with zeros to at least `width` digits.
    SignalSafeText& addNumber(long value, int width = 0);

    std::string_view view() const { return {buffer_, size_}; }
    // Every byte, through short writes and interruptions; false when the descriptor fails.
    bool writeTo(int fd) const;

    // The calendar fields of a moment given as seconds since the epoch in the wanted time zone
    // (UTC time plus that zone's offset), without the C library's time-zone lock.
    static std::tm calendar(std::time_t zonedSeconds);

private:
    char* buffer_;
    size_t capacity_;
    size_t size_ = 0;
};

} // namespace hx
