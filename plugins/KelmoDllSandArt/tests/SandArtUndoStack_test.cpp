// The undo stack's ownership of masks shared by runs of records, counted by
// a mask type that records its deletions: each mask goes exactly once, with
// its last record, and never while it is the current one.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Shared/SandArtUndoStack.h"

namespace
{

struct CountedMask {
    explicit CountedMask(std::vector<const CountedMask *> *Log) : Deleted(Log) {}
    ~CountedMask() { Deleted->push_back(this); }
    std::vector<const CountedMask *> *Deleted;
};

struct Drop {
    CountedMask *Mask;
    int Id;
};

std::unique_ptr<Drop> DropWith(CountedMask *Mask, int Id)
{
    return std::make_unique<Drop>(Drop{Mask, Id});
}

TEST(SandArtUndoStack, ThreeWithATwoWithBFiveUndosAndADropDeleteAOnce)
{
    std::vector<const CountedMask *> deleted;
    auto *a = new CountedMask(&deleted);
    SandArtUndoStack<Drop> stack;
    for (int k = 0; k < 3; k++)
        EXPECT_FALSE(stack.Push(DropWith(a, k), a));
    auto *b = new CountedMask(&deleted); // the current mask changes; A stays for its records
    for (int k = 3; k < 5; k++)
        stack.Push(DropWith(b, k), b);
    for (int k = 4; k >= 0; k--) {
        ASSERT_NE(stack.Undo(), nullptr);
        EXPECT_EQ(stack.Pos(), k - 1);
    }
    EXPECT_EQ(stack.Undo(), nullptr);
    EXPECT_TRUE(deleted.empty());
    EXPECT_TRUE(stack.Push(DropWith(b, 5), b)); // the undone five go
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0], a);
    EXPECT_EQ(stack.Size(), 1);
    EXPECT_EQ(stack.Pos(), 0);
    EXPECT_FALSE(stack.CanRedo());
    stack.Clear(b);
    EXPECT_EQ(deleted.size(), 1u); // B is current: the caller's
    delete b;
}

TEST(SandArtUndoStack, RedoWalksForwardAndAMaskOfTheNewestRecordOutlivesAChange)
{
    std::vector<const CountedMask *> deleted;
    auto *a = new CountedMask(&deleted);
    SandArtUndoStack<Drop> stack;
    stack.Push(DropWith(a, 0), a);
    stack.Push(DropWith(a, 1), a);
    EXPECT_EQ(stack.Undo()->Id, 1);
    EXPECT_EQ(stack.Undo()->Id, 0);
    EXPECT_TRUE(stack.CanRedo());
    EXPECT_EQ(stack.Redo()->Id, 0);
    EXPECT_EQ(stack.Redo()->Id, 1);
    EXPECT_EQ(stack.Redo(), nullptr);
    // The panel keeps A when the newest record uses it; once the records go
    // with another mask current, A goes with them.
    EXPECT_TRUE(stack.LastUses(a));
    auto *c = new CountedMask(&deleted);
    stack.Clear(c);
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0], a);
    delete c;
}

} // namespace
