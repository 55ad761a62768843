#pragma once
// A script's global names: each gets a fixed index the first time any code of the script
// mentions it, so running code reaches a global by index. A slot knows whether the name is
// defined, which tells "x is null" from "x was never set".
#include "hx/Dynamic.hpp"

#include <string>
#include <unordered_map>
#include <vector>

namespace hscript {

class GlobalTable {
public:
    struct Slot {
        hx::Dynamic value;
        bool defined = false;
    };

    int indexOf(const std::string& name) {
        auto [it, added] = index_.try_emplace(name, static_cast<int>(names_.size()));
        if (added) {
            names_.push_back(name);
            slots_.emplace_back();
        }
        return it->second;
    }
    // -1 when no code mentions the name and nothing set it.
    int find(const std::string& name) const {
        auto it = index_.find(name);
        return it == index_.end() ? -1 : it->second;
    }
    Slot& at(int index) { return slots_[static_cast<size_t>(index)]; }
    const std::string& nameOf(int index) const { return names_[static_cast<size_t>(index)]; }
    size_t size() const { return slots_.size(); }

    void define(const std::string& name, const hx::Dynamic& value) {
        Slot& s = at(indexOf(name));
        s.value = value;
        s.defined = true;
    }
    bool defined(const std::string& name) const {
        int i = find(name);
        return i >= 0 && slots_[static_cast<size_t>(i)].defined;
    }
    // Drops every value (closures held here hold the script: this breaks the cycle).
    void clear() {
        for (Slot& s : slots_) s = Slot{};
    }

private:
    std::unordered_map<std::string, int> index_;
    std::vector<std::string> names_;
    std::vector<Slot> slots_;
};

} // namespace hscript
