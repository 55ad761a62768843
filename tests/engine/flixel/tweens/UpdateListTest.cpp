// The per-frame managers' running list: order and length through removals outside a pass (which
// close up lazily), and removals, re-adds and clears from inside a pass.
#include "flixel/tweens/UpdateList.hpp"
#include "hx/Array.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Item = hx::Ref<hx::Array>;
using List = flixel::UpdateList<hx::Array>;

std::vector<hx::Array*> walk(List& list, const std::function<void(hx::Array&)>& step = nullptr) {
    std::vector<hx::Array*> seen;
    list.forEach([&](hx::Array& item) {
        seen.push_back(&item);
        if (step) step(item);
    });
    return seen;
}

std::vector<Item> made(int count) {
    std::vector<Item> items;
    for (int i = 0; i < count; ++i) items.push_back(hx::make<hx::Array>());
    return items;
}

TEST(UpdateList, RemovalsOutsideAPassKeepTheOrder) {
    List list;
    const auto items = made(6);
    for (const Item& item : items) list.add(item);
    list.add(items[2]);
    EXPECT_EQ(list.size(), 6u) << "an item is listed once";
    // Four removals: the holes pass half the list on the fourth, which closes them.
    for (const int i : {1, 3, 4, 0}) {
        list.remove(items[i].get());
        EXPECT_FALSE(list.contains(items[i].get()));
    }
    list.remove(items[1].get());
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(walk(list), (std::vector<hx::Array*>{items[2].get(), items[5].get()}));
    list.add(items[3]);
    list.remove(items[5].get());
    EXPECT_EQ(walk(list), (std::vector<hx::Array*>{items[2].get(), items[3].get()})) << "a re-added item goes last";
}

TEST(UpdateList, ChangesFromInsideAPass) {
    List list;
    const auto items = made(4);
    for (const Item& item : items) list.add(item);
    const auto later = hx::make<hx::Array>();
    // The first removes itself and the third, adds a newcomer and takes it out again, re-adds
    // itself and adds `later`: the third is skipped, the newcomers wait for the next pass.
    const auto seen = walk(list, [&](hx::Array& item) {
        if (&item != items[0].get()) return;
        list.remove(items[0].get());
        list.remove(items[2].get());
        const auto passing = hx::make<hx::Array>();
        list.add(passing);
        list.remove(passing.get());
        list.add(items[0]);
        list.add(later);
    });
    EXPECT_EQ(seen, (std::vector<hx::Array*>{items[0].get(), items[1].get(), items[3].get()}));
    EXPECT_EQ(list.size(), 4u);
    EXPECT_EQ(walk(list), (std::vector<hx::Array*>{items[1].get(), items[3].get(), items[0].get(), later.get()}));

    // A clear stops the rest of the pass; what it adds afterwards stays.
    const auto seenClearing = walk(list, [&](hx::Array&) {
        list.clear();
        list.add(items[2]);
    });
    EXPECT_EQ(seenClearing.size(), 1u);
    EXPECT_EQ(walk(list), std::vector<hx::Array*>{items[2].get()});
    list.remove(items[2].get());
    EXPECT_EQ(list.size(), 0u);
}

} // namespace
