#include <gtest/gtest.h>

#include "platform/core/SlotList.h"

namespace colossal::test {
namespace {

struct Item {
    int slot = -1;
    int id = 0;
};
int& slotOf(Item& i) { return i.slot; }

std::vector<int> ids(const SlotList<Item>& l) {
    std::vector<int> out;
    for (Item* i : l) out.push_back(i ? i->id : 0);
    return out;
}

// Items leave during a pass without moving the others; compacting closes the holes in order and
// keeps every item's own index right, so a later removal still finds it.
TEST(SlotList, RemovalLeavesAHoleAndCompactingKeepsOrderAndIndices) {
    Item a{-1, 1}, b{-1, 2}, c{-1, 3}, d{-1, 4};
    SlotList<Item> l(slotOf);
    for (Item* i : {&a, &b, &c, &d}) EXPECT_TRUE(l.add(*i));
    EXPECT_FALSE(l.add(b)) << "an item is in the list once";
    l.remove(b);
    l.remove(b);  // again: harmless
    EXPECT_EQ(ids(l), (std::vector<int>{1, 0, 3, 4}));
    EXPECT_EQ(b.slot, -1);
    l.compact();
    EXPECT_EQ(ids(l), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(d.slot, 2);
    l.remove(d);
    l.compact();
    EXPECT_EQ(ids(l), (std::vector<int>{1, 3}));
    EXPECT_TRUE(l.add(b));
    EXPECT_EQ(ids(l), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(b.slot, 2);
}

TEST(SlotList, ClearingLetsEveryItemGoUnlessTheyAreEnding) {
    Item a{-1, 1}, b{-1, 2};
    SlotList<Item> l(slotOf);
    l.add(a);
    l.add(b);
    l.clear();
    EXPECT_EQ(l.size(), 0u);
    EXPECT_EQ(a.slot, -1);
    EXPECT_TRUE(l.add(a)) << "a cleared item may join again";
    l.clear(/*forget=*/true);
    EXPECT_EQ(a.slot, 0) << "an ending item is not touched";
}

}  // namespace
}  // namespace colossal::test
