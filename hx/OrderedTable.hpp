#pragma once
// Key → value storage that walks in insertion order: maps and records share it, so
// iteration order is stable and what is written back keeps its layout.
#include "hx/Dynamic.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace hx {

struct TransparentStringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>()(s); }
};

template <class K> struct TableIndex {
    using type = std::unordered_map<K, uint32_t>;
};
template <> struct TableIndex<std::string> {
    using type = std::unordered_map<std::string, uint32_t, TransparentStringHash, std::equal_to<>>;
};

template <class K> class OrderedTable {
public:
    struct Entry {
        K key;
        Dynamic value;
        bool live;
    };

    template <class Q> const Dynamic* find(const Q& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].value;
    }
    template <class Q> Dynamic* find(const Q& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].value;
    }
    template <class Q> bool contains(const Q& key) const { return index_.find(key) != index_.end(); }

    void set(const K& key, Dynamic value) {
        ++version_;
        auto [it, added] = index_.try_emplace(key, static_cast<uint32_t>(entries_.size()));
        if (added) entries_.push_back({key, std::move(value), true});
        else entries_[it->second].value = std::move(value);
    }

    template <class Q> bool remove(const Q& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        ++version_;
        Entry& e = entries_[it->second];
        e.live = false;
        e.value = Dynamic();
        index_.erase(it);
        if (++dead_ > 8 && dead_ * 2 > entries_.size()) compact();
        return true;
    }

    void clear() {
        ++version_;
        entries_.clear();
        index_.clear();
        dead_ = 0;
    }
    size_t size() const { return index_.size(); }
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
    void compact() {
        std::vector<Entry> kept;
        kept.reserve(index_.size());
        for (Entry& e : entries_)
            if (e.live) {
                index_[e.key] = static_cast<uint32_t>(kept.size());
                kept.push_back(std::move(e));
            }
        entries_ = std::move(kept);
        dead_ = 0;
    }

    std::vector<Entry> entries_;
    typename TableIndex<K>::type index_;
    size_t dead_ = 0;
    uint64_t version_ = 0;
};

} // namespace hx
