#pragma once
// Key → value storage that walks in insertion order: maps and records share it, so
// iteration order is stable and what is written back keeps its layout.
#include "hx/Dynamic.hpp"
#include "hx/NameHash.hpp"

#include <algorithm>
#include <bit>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace hx {

// Keys are mostly short names: the registry's word-at-a-time hash suits them.
struct TransparentStringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return detail::hashName(s); }
};

namespace detail {
inline uint64_t hashKey(std::string_view s) noexcept { return hashName(s); }
inline uint64_t hashKey(int32_t k) noexcept {
    return mixWords(static_cast<uint32_t>(k) ^ 0x9E3779B97F4A7C15ull, 0xD6E8FEB86659FD93ull);
}
template <class T> uint64_t hashKey(const Ref<T>& r) noexcept {
    return mixWords(reinterpret_cast<uintptr_t>(r.get()) ^ 0x9E3779B97F4A7C15ull, 0xD6E8FEB86659FD93ull);
}
} // namespace detail

template <class K> class OrderedTable {
public:
    struct Entry {
        K key;
        Dynamic value;
        bool live;
        uint32_t hash;
    };

    template <class Q> const Dynamic* find(const Q& key) const {
        const int32_t at = entryOf(key);
        return at < 0 ? nullptr : &entries_[static_cast<size_t>(at)].value;
    }
    template <class Q> Dynamic* find(const Q& key) {
        const int32_t at = entryOf(key);
        return at < 0 ? nullptr : &entries_[static_cast<size_t>(at)].value;
    }
    template <class Q> bool contains(const Q& key) const { return entryOf(key) >= 0; }
    // find() that first tries the entry at `hint`, then leaves there where the key is (or -1): a
    // reader that meets tables of one layout again and again skips the hashing.
    template <class Q> Dynamic* find(const Q& key, int32_t& hint) {
        if (static_cast<size_t>(hint) < entries_.size()) {
            Entry& e = entries_[static_cast<size_t>(hint)];
            if (e.live && sameKey(e.key, key)) return &e.value;
        }
        hint = entryOf(key);
        return hint < 0 ? nullptr : &entries_[static_cast<size_t>(hint)].value;
    }

    void set(const K& key, Dynamic value) {
        ++version_;
        const uint32_t h = hashOf(key);
        if (const int32_t at = entryOf(key, h); at >= 0) {
            entries_[static_cast<size_t>(at)].value = std::move(value);
            return;
        }
        if ((used_ + 1) * 2 > slots_.size()) rebuild(std::max<size_t>(16, std::bit_ceil((live_ + 1) * 4)));
        const auto index = static_cast<uint32_t>(entries_.size());
        entries_.push_back({key, std::move(value), true, h});
        place(h, index);
        ++live_;
    }

    template <class Q> bool remove(const Q& key) {
        const int32_t at = entryOf(key);
        if (at < 0) return false;
        ++version_;
        Entry& e = entries_[static_cast<size_t>(at)];
        slots_[slotOf(e.hash, static_cast<uint32_t>(at))] = DELETED;
        e.live = false;
        e.value = Dynamic();
        --live_;
        if (++dead_ > 8 && dead_ * 2 > entries_.size()) compact();
        return true;
    }

    void clear() {
        ++version_;
        entries_.clear();
        slots_.clear();
        live_ = used_ = dead_ = 0;
    }
    size_t size() const { return live_; }
    // Moves on at every set, remove and clear, so a reader can keep what it looked up until the
    // table changes. Writes made through the pointer find() hands out are not counted.
    uint64_t version() const { return version_; }

    // Live entries in insertion order.
    template <class F> void forEach(F&& f) const {
        for (const Entry& e : entries_)
            if (e.live) f(e.key, e.value);
    }
    std::vector<K> keys() const {
        std::vector<K> out;
        out.reserve(size());
        forEach([&](const K& k, const Dynamic&) { out.push_back(k); });
        return out;
    }

private:
    // The index: open addressing over a power-of-two table of entry positions, kept at most
    // half full counting removed slots, so a probe is short and touches no list nodes.
    static constexpr uint32_t EMPTY = UINT32_MAX, DELETED = UINT32_MAX - 1;

    template <class Q> static uint32_t hashOf(const Q& key) noexcept {
        if constexpr (std::is_same_v<K, std::string>) return static_cast<uint32_t>(detail::hashKey(std::string_view(key)));
        else return static_cast<uint32_t>(detail::hashKey(key));
    }
    template <class Q> static bool sameKey(const K& a, const Q& b) noexcept {
        if constexpr (std::is_same_v<K, std::string>) return detail::sameName(a, std::string_view(b));
        else return a == b;
    }
    template <class Q> int32_t entryOf(const Q& key) const { return slots_.empty() ? -1 : entryOf(key, hashOf(key)); }
    template <class Q> int32_t entryOf(const Q& key, uint32_t h) const {
        if (slots_.empty()) return -1;
        const size_t mask = slots_.size() - 1;
        for (size_t i = h & mask;; i = (i + 1) & mask) {
            const uint32_t at = slots_[i];
            if (at == EMPTY) return -1;
            if (at != DELETED && entries_[at].hash == h && sameKey(entries_[at].key, key)) return static_cast<int32_t>(at);
        }
    }
    // The slot holding entry `index`, which is in the table.
    size_t slotOf(uint32_t h, uint32_t index) const {
        const size_t mask = slots_.size() - 1;
        size_t i = h & mask;
        while (slots_[i] != index) i = (i + 1) & mask;
        return i;
    }
    void place(uint32_t h, uint32_t index) {
        const size_t mask = slots_.size() - 1;
        size_t i = h & mask;
        while (slots_[i] != EMPTY && slots_[i] != DELETED) i = (i + 1) & mask;
        if (slots_[i] == EMPTY) ++used_;
        slots_[i] = index;
    }
    void rebuild(size_t capacity) {
        slots_.assign(capacity, EMPTY);
        used_ = 0;
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].live) place(entries_[i].hash, static_cast<uint32_t>(i));
    }
    void compact() {
        std::vector<Entry> kept;
        kept.reserve(live_);
        for (Entry& e : entries_)
            if (e.live) kept.push_back(std::move(e));
        entries_ = std::move(kept);
        dead_ = 0;
        rebuild(slots_.size());
    }

    std::vector<Entry> entries_;
    std::vector<uint32_t> slots_;
    size_t live_ = 0, used_ = 0, dead_ = 0;
    uint64_t version_ = 0;
};

} // namespace hx
