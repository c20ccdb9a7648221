// What the hierarchy window decides when the user edits the tree: names kept
// with their id, drops refused where a move would lose data, sibling swaps
// that keep the kernel list in step, and function icons registered once.
#include <gtest/gtest.h>

#include "VrnDspDbAttributes.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspDbDependencies.h"
#include "TreeTestFixture.h"
#include "VrnDspDependencyTree.h"
#include "VrnDspFunctionImages.h"
#include "VrnDspTreeEditRules.h"
#include "vp.h"

namespace
{

class TreeEditTest : public TreeTest
{
  protected:
    // A point object placed last in the folder and in its kernel list.
    VrnDspDbObjectClass *AddListPoint(const char *Name, VrnDspDbObjectClass *Folder)
    {
        auto *object =
            new VrnDspDbObjectClass(Point(Name), kVrnDspDbKindGeometry, nullptr, false, false);
        Folder->InsertChild(object, static_cast<int>(Folder->Children.size()));
        return object;
    }
};

TEST_F(TreeEditTest, LabelEditHidesAndKeepsTheId)
{
    const VrnDspLabelEdit edit = VrnDspStartLabelEdit("Box_@000012");
    EXPECT_EQ(edit.Shown, "Box");
    EXPECT_EQ(edit.PendingId, 12);
    VrnDspDbObjectClass *box = AddPoint("Box_@000012");
    EXPECT_EQ(VrnDspEditedName(box, "Cube", edit.PendingId), "Cube_@000012");

    // A run shorter than the six digits the system writes is part of the name.
    const VrnDspLabelEdit typed = VrnDspStartLabelEdit("Mail_@home");
    EXPECT_EQ(typed.Shown, "Mail_@home");
    EXPECT_EQ(typed.PendingId, -1);
    // A scene keeps what the user typed, without an id.
    EXPECT_EQ(VrnDspEditedName(Scene, "Second", -1), "Second");
}

TEST_F(TreeEditTest, DropTargetsAndRefusals)
{
    VrnDspDbObjectClass *folder = AddFolder("Folder_@000020");
    VrnDspDbObjectClass *inner = new VrnDspDbObjectClass(
        VPGenListObject("Folder_@000021", nullptr, nullptr), kVrnDspDbKindGeometry, nullptr,
        true, false);
    folder->AddChild(inner, false);
    VrnDspDbObjectClass *leaf = AddPoint("Leaf_@000022");
    VrnDspDbObjectClass *other = AddPoint("Other_@000023");

    Db->CopyToBuffer({folder});
    // Onto the dragged folder's own child: moving would paste the copy into
    // the folder it then deletes.
    VrnDspDropDecision own = VrnDspDecideDrop(*Db, inner, folder, {folder}, true);
    EXPECT_EQ(own.Target, nullptr);
    EXPECT_STREQ(own.Refusal,
                 "Drop: Cannot move an object into itself or into its own objects.\n");
    EXPECT_EQ(VrnDspDecideDrop(*Db, folder, Geometry(), {folder}, true).Target, nullptr);
    // A copy may land there: nothing is deleted.
    EXPECT_EQ(VrnDspDecideDrop(*Db, inner, folder, {folder}, false).Target, inner);

    Db->CopyToBuffer({leaf});
    // A folder takes the drop itself; a leaf hands it to its parent.
    EXPECT_EQ(VrnDspDecideDrop(*Db, folder, Geometry(), {leaf}, true).Target, folder);
    EXPECT_EQ(VrnDspDecideDrop(*Db, other, Geometry(), {leaf}, true).Target, Geometry());
    EXPECT_STREQ(VrnDspDecideDrop(*Db, Scene->Cameras.get(), Scene, {leaf}, true).Refusal,
                 "Drop: Cannot drop into object of different type.\n");
    Db->CopyBuffer.clear();
    EXPECT_STREQ(VrnDspDecideDrop(*Db, folder, Geometry(), {leaf}, true).Refusal,
                 "Drop: Copy buffer empty - nothing to paste.\n");
}

TEST_F(TreeEditTest, FixedAndTopLevelItemsAreNotDragged)
{
    VrnDspDbObjectClass *leaf = AddPoint("Leaf_@000030");
    EXPECT_TRUE(VrnDspMayDrag(leaf, false, false));
    EXPECT_FALSE(VrnDspMayDrag(leaf, true, false));
    EXPECT_FALSE(VrnDspMayDrag(leaf, false, true));
    VrnDspDbObjectClass *folder = AddFolder("Folder_@000031");
    AddPoint("Locked_@000032", folder)->Selectable = false;
    EXPECT_FALSE(VrnDspMayDrag(folder, false, false));
}

TEST_F(TreeEditTest, SwapExchangesChildrenAndKernelListElements)
{
    VrnDspDbObjectClass *folder = AddFolder("Folder_@000040");
    VrnDspDbObjectClass *a = AddListPoint("A_@000041", folder);
    VrnDspDbObjectClass *b = AddListPoint("B_@000042", folder);
    ASSERT_EQ(VPListObjectGet(folder->KernelObj, 0), a->KernelObj);

    EXPECT_EQ(VrnDspSwapSiblingObjects(*Db, a, b), 1);
    ASSERT_EQ(folder->Children.size(), 2U);
    EXPECT_EQ(folder->Children[0], b);
    EXPECT_EQ(folder->Children[1], a);
    EXPECT_EQ(VPListObjectGet(folder->KernelObj, 0), b->KernelObj);
    EXPECT_EQ(VPListObjectGet(folder->KernelObj, 1), a->KernelObj);

    // Objects of different kinds or parents are left alone.
    EXPECT_EQ(VrnDspSwapSiblingObjects(*Db, a, Scene->Cameras.get()), -1);
    EXPECT_EQ(VrnDspSwapSiblingObjects(*Db, a, AddPoint("C_@000043")), -1);
    EXPECT_EQ(folder->Children[0], b);
}

TEST_F(TreeEditTest, DependencyTreeShowsParametersBeneathTheResult)
{
    VrnDspDbObjectClass *c1 = AddPoint("C1_@000051");
    VrnDspDbObjectClass *c2 = AddPoint("C2_@000052");
    VrnDspDbObjectClass *made = AddPoint("Ruled_@000053");
    AttrIDSetObjectStrAttrib(made->KernelObj, VRN_DSP_ATTR_PARAMS,
                             "FVRN_MDLR_RULED;O\"Ruled_@000053\";O\"C1_@000051\";O\"C2_@000052\";");
    VrnDspDbLinkToParameters(made);

    const std::vector<VrnDspDependencyNode> tree = VrnDspBuildDependencyTree(Db.get());
    ASSERT_EQ(tree.size(), 1U);
    EXPECT_EQ(tree[0].Object, made);
    ASSERT_EQ(tree[0].Parameters.size(), 2U);
    EXPECT_EQ(tree[0].Parameters[0].Object, c1);
    EXPECT_EQ(tree[0].Parameters[1].Object, c2);
    EXPECT_TRUE(VrnDspIsFinalResult(made));
    EXPECT_FALSE(VrnDspIsFinalResult(c1));
}

TEST(FunctionImages, EachVariantIsRegisteredOnce)
{
    using V = VrnDspFunctionImageVariant;
    VrnDspFunctionImages images;
    EXPECT_EQ(images.FindSlot(11000, V::LeafWithParams), -1);
    EXPECT_EQ(images.Register(11000, V::ContainerWithParams), 0);
    EXPECT_EQ(images.Register(11000, V::LeafWithParams), 2);
    EXPECT_EQ(images.Register(11001, V::ContainerWithoutParams), 3);
    EXPECT_EQ(images.Register(11000, V::ContainerWithParams), 0);
    EXPECT_EQ(images.FindSlot(11000, V::LeafWithParams), 2);
    EXPECT_EQ(images.FindSlot(11001, V::LeafWithoutParams), -1);
    EXPECT_EQ(images.SlotCount(), 5);
    EXPECT_EQ(images.FunctionAt(1), 11000);
    EXPECT_EQ(images.FunctionAt(4), 11001);
    EXPECT_EQ(images.FunctionAt(5), -1);
}

} // namespace
