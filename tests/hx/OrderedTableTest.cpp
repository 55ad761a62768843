#include "hx/OrderedTable.hpp"

#include <gtest/gtest.h>

#include <functional>

using hx::Dynamic;
using hx::OrderedTable;

TEST(OrderedTable, VersionMovesOnlyWhenTheTableChanges) {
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
        EXPECT_GT(table.version(), last);
        last = table.version();
    }
    for (int32_t i = 0; i < 30; ++i) {
        ASSERT_TRUE(table.remove(i));
        EXPECT_GT(table.version(), last);
        last = table.version();
    }
    EXPECT_EQ(table.size(), 10u);
    EXPECT_EQ(table.find(35)->asInt(), 35);
}
