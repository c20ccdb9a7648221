// The growable list shared by the program and the plug-ins.
#include <gtest/gtest.h>

#include "VrnDspBsList.h"

namespace
{

TEST(BsListTest, GrowsWhenFullAndInsertGrowsOneStepEarlier)
{
    VrnDspBsList<int> appended(5);
    for (int i = 0; i < 5; i++)
        appended.Append(i);
    // Five items fit a capacity of five exactly; only the sixth makes the list grow.
    EXPECT_EQ(appended.GetCapacity(), 5u);
    appended.Append(5);
    EXPECT_EQ(appended.GetCapacity(), 10u);

    VrnDspBsList<int> three(5), two(5);
    for (int i = 0; i < 3; i++)
        three.Append(i);
    two.Append(0), two.Append(1);
    // An insert before the end grows early: with three items in five slots the capacity becomes 10
    // although the fourth would fit, while with two items it stays 5.
    three.Insert(9, 0);
    two.Insert(9, 0);
    EXPECT_EQ(three.GetCapacity(), 10u);
    EXPECT_EQ(two.GetCapacity(), 5u);
    EXPECT_EQ(three[0], 9);
    EXPECT_EQ(three[3], 2);
    // Insert at the end is Append: no early growth.
    VrnDspBsList<int> atEnd(5);
    // The index equals the item count on each pass, so each insert lands at the end and all five
    // slots fill without growth.
    for (uint32_t i = 0; i < 5; i++)
        atEnd.Insert(static_cast<int>(i), i);
    EXPECT_EQ(atEnd.GetCapacity(), 5u);
}

TEST(BsListTest, NoOpOperationsLeaveTheListAlone)
{
    VrnDspBsList<int> list(5);
    for (int i = 0; i < 3; i++)
        list.Append(10 + i);
    // Index 3 equals the item count, so the swap is ignored even though the capacity of 5 has such
    // a slot.
    list.Swap(0, 3);
    list.Swap(1, 1);
    EXPECT_FALSE(list.Remove(42));
    EXPECT_EQ(list.GetNumItems(), 3u);
    EXPECT_EQ(list[0], 10);
    EXPECT_EQ(list[1], 11);
    list.Swap(0, 2);
    EXPECT_EQ(list[0], 12);
    EXPECT_EQ(list[2], 10);

    // The list is now 12, 11, 10. Delete takes an index and returns the item, while Remove takes a
    // value and tells whether it was found.
    EXPECT_EQ(list.Delete(2), 10); // the last: nothing moves
    EXPECT_TRUE(list.Remove(12));
    EXPECT_EQ(list[0], 11);
    int *popped = list.Pop();
    ASSERT_NE(popped, nullptr);
    // Pop lowers the count and returns the address inside the list's own storage, so the value
    // must be read before an Append reuses the slot.
    EXPECT_EQ(popped, list.ItemAddr(0)); // the slot stays readable
    EXPECT_EQ(*popped, 11);
    EXPECT_EQ(list.Pop(), nullptr);
    EXPECT_EQ(list.GetCapacity(), 5u);
}

TEST(BsListTest, WritableIndexItemAddressLastAndClear)
{
    VrnDspBsList<double> list(2);
    list.Append(1.0);
    list.Append(2.0);
    list[0] = 5.0;
    *list.Last() += 1.0;
    EXPECT_EQ(*list.ItemAddr(0), 5.0);
    EXPECT_EQ(list[1], 3.0);
    EXPECT_EQ(list.Last(), list.ItemAddr(1));

    // Each instance counts itself in the test's own integer, which shows whether the list deleted
    // its items.
    struct Counted {
        explicit Counted(int *Count) : Alive(Count) { ++*Alive; }
        virtual ~Counted() { --*Alive; }
        int *Alive;
    };
    int alive = 0;
    VrnDspBsList<Counted *> owned(5);
    owned.Append(new Counted(&alive));
    owned.Append(new Counted(&alive));
    // Both pointers are kept because Clear(false) forgets the items without deleting them. They
    // are appended again so that Clear(true) can free them.
    Counted *first = owned[0];
    Counted *second = owned[1];
    owned.Clear(false); // without the flag the items live on
    EXPECT_EQ(alive, 2);
    EXPECT_TRUE(owned.IsEmpty());
    owned.Append(first);
    owned.Append(second);
    owned.Clear(true);
    EXPECT_EQ(alive, 0);
}

#ifdef NDEBUG
// Out of range in a release build: nothing changes (no write past the end).
TEST(BsListTest, OutOfRangeInsertAndDeleteChangeNothingInRelease)
{
    // With one item, Insert accepts indices 0 and 1 and Delete only 0. The spare capacity does not
    // widen these ranges, and a refused Delete returns 0 here.
    VrnDspBsList<int> list(5);
    list.Append(1);
    list.Insert(7, 3);
    EXPECT_EQ(list.GetNumItems(), 1u);
    EXPECT_EQ(list.Delete(4), 0);
    EXPECT_EQ(list.GetNumItems(), 1u);
    EXPECT_EQ(list[0], 1);
}
#else
// Each death statement runs in a child process, so the list here still has one item for the second
// check. The expected texts are the asserted expressions, so renaming Idx or NumItems means
// changing them too.
TEST(BsListDeathTest, OutOfRangeInsertAndDeleteAssertInDebug)
{
    VrnDspBsList<int> list(5);
    list.Append(1);
    EXPECT_DEATH(list.Insert(7, 3), "Idx <= NumItems");
    EXPECT_DEATH(list.Delete(4), "Idx < NumItems");
}
#endif

} // namespace
