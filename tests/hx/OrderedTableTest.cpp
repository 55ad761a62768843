/*
 * Checks a table that keeps its keys in insertion order and carries a version number. The version
 * tests make one change at a time and compare the number before and after. The model test applies
 * the same random operations to the table and to a plain vector, then compares size, order and
 * lookups.
 */
#include "hx/OrderedTable.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using hx::Dynamic;
using hx::OrderedTable;

TEST(OrderedTable, VersionMovesOnlyWhenTheTableChanges) {
    // Setting an equal value again counts as a change, but removing an absent key does not.
    struct Case {
        const char* what;
        std::function<void(OrderedTable<std::string>&)> change;
        bool moves;
    };
    const Case cases[] = {
        {"new key", [](auto& t) { t.set("c", Dynamic(3)); }, true},
        {"value replaced", [](auto& t) { t.set("a", Dynamic(9)); }, true},
        {"same value set again", [](auto& t) { t.set("a", Dynamic(1)); }, true},
        {"key removed", [](auto& t) { t.remove(std::string_view("a")); }, true},
        {"absent key removed", [](auto& t) { t.remove(std::string_view("zz")); }, false},
        {"cleared", [](auto& t) { t.clear(); }, true},
        {"read", [](auto& t) { (void)t.find(std::string_view("a")); (void)t.keys(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OrderedTable<std::string> table;
        table.set("a", Dynamic(1));
        table.set("b", Dynamic(2));
        // Taken after the two sets, which move the version themselves, so that only the tested
        // change is measured.
        const uint64_t before = table.version();
        c.change(table);
        EXPECT_EQ(table.version() != before, c.moves);
    }
}

TEST(OrderedTable, VersionKeepsMovingAcrossCompaction) {
    OrderedTable<int32_t> table;
    uint64_t last = table.version();
    for (int32_t i = 0; i < 40; ++i) {
        table.set(i, Dynamic(i));
        // The number must grow strictly, so an earlier version can never come back after the
        // contents have changed.
        EXPECT_GT(table.version(), last);
        last = table.version();
    }
    // Removing 30 of 40 keys leaves 30 to 39, and key 35 must still be found wherever its entry
    // now lies.
    for (int32_t i = 0; i < 30; ++i) {
        ASSERT_TRUE(table.remove(i));
        EXPECT_GT(table.version(), last);
        last = table.version();
    }
    EXPECT_EQ(table.size(), 10u);
    EXPECT_EQ(table.find(35)->asInt(), 35);
}

// Random sets and removes against a plain model: every lookup, the size and the insertion order
// agree through growth, removed slots and compaction.
TEST(OrderedTable, AgreesWithAModelThroughGrowthAndRemoval) {
    OrderedTable<std::string> table;
    std::vector<std::pair<std::string, int>> model; // insertion order
    uint32_t seed = 12345;
    // The arithmetic wraps in 32 bits. The low eight bits are dropped because they repeat quickly
    // in such a generator, and the remainder limits keys to k0 to k299, so they recur often.
    auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 8) % 300; };
    for (int step = 0; step < 20000; ++step) {
        const std::string key = std::string("k").append(std::to_string(next()));
        auto it = std::find_if(model.begin(), model.end(), [&](const auto& e) { return e.first == key; });
        if (step % 3 == 2) {
            EXPECT_EQ(table.remove(std::string_view(key)), it != model.end());
            if (it != model.end()) model.erase(it);
        } else {
            table.set(key, Dynamic(step));
            // Setting an existing key changes its value but keeps its place.
            if (it != model.end()) it->second = step;
            else model.emplace_back(key, step);
        }
        if (step % 997 == 0 || step == 19999) {
            ASSERT_EQ(table.size(), model.size());
            std::vector<std::pair<std::string, int>> walked;
            table.forEach([&](const std::string& k, const Dynamic& v) { walked.emplace_back(k, v.asInt()); });
            ASSERT_EQ(walked, model);
            // Trying all 300 possible keys also checks that removed ones are not found.
            for (int k = 0; k < 300; ++k) {
                const std::string probe = std::string("k").append(std::to_string(k));
                auto m = std::find_if(model.begin(), model.end(), [&](const auto& e) { return e.first == probe; });
                const Dynamic* found = table.find(std::string_view(probe));
                ASSERT_EQ(found != nullptr, m != model.end()) << probe;
                if (found) {
                    EXPECT_EQ(found->asInt(), m->second);
                }
            }
        }
    }
    table.clear();
    EXPECT_EQ(table.size(), 0u);
    EXPECT_EQ(table.find(std::string_view("k1")), nullptr);
}
