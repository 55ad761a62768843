/*
 * Serves sizes up to LARGEST from per-size slots, taking a freed slot first and otherwise cutting
 * one from the current block; larger sizes go to the general allocator. The size passed to
 * freeObject must be the one allocated, since it alone picks the list.
 */
#include "hx/ObjectMemory.hpp"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define HX_OBJECT_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HX_OBJECT_POOL 0
#endif
#endif
#ifndef HX_OBJECT_POOL
#define HX_OBJECT_POOL 1
#endif

namespace hx::detail {

#if HX_OBJECT_POOL

namespace {

constexpr std::size_t GRAIN = 16; // the general allocator's alignment
constexpr std::size_t LARGEST = 1024; // a note is over 600 bytes
constexpr std::size_t CLASSES = LARGEST / GRAIN;
constexpr std::size_t BLOCK = 64 * 1024;

// The link lives in the freed memory itself; it fits because the smallest slot is 16 bytes.
struct FreeSlot {
    FreeSlot* next;
};

// Trivially destructible, so reaching it costs no guard.
struct Lists {
    FreeSlot* free[CLASSES];
    char* next[CLASSES];
    char* end[CLASSES];
};

// Zeroed, so next equals end in every class and its first request takes a block.
thread_local Lists lists{};

// Sizes 1 to 16 give class 0, 17 gives 1 and 1024 gives 63; for size 0 the subtraction would wrap.
std::size_t classOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / GRAIN; }

} // namespace

void* allocateObject(std::size_t size) {
    if (size > LARGEST) return ::operator new(size);
    const std::size_t c = classOf(size);
    Lists& l = lists;
    if (FreeSlot* slot = l.free[c]) {
        l.free[c] = slot->next;
        // Freed slots have gone cold; fetch the next one while this one is built.
        __builtin_prefetch(slot->next, 1);
        return slot;
    }
    const std::size_t step = (c + 1) * GRAIN;
    if (l.next[c] == l.end[c]) {
        char* block = static_cast<char*>(::operator new(BLOCK));
        l.next[c] = block;
        // Rounded down to whole slots so that next lands exactly on end: 48-byte slots use 65520
        // of the 65536 bytes.
        l.end[c] = block + BLOCK / step * step;
    }
    void* p = l.next[c];
    l.next[c] += step;
    return p;
}

void freeObject(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (size > LARGEST) {
        ::operator delete(p);
        return;
    }
    const std::size_t c = classOf(size);
    Lists& l = lists;
    auto* slot = static_cast<FreeSlot*>(p);
    slot->next = l.free[c];
    l.free[c] = slot;
}

#else

void* allocateObject(std::size_t size) { return ::operator new(size); }
void freeObject(void* p, std::size_t) noexcept { ::operator delete(p); }

#endif

} // namespace hx::detail
