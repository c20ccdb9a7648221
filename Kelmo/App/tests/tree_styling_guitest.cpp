// The frame's tree operations on its real hierarchy window: revealing a name
// expands only the path to the first match, and requests for the dependency
// tree do nothing while its page is closed.
#include <string>

#include "FrameGuiSupport.h"
#include "VrnDspFrameTreeStyling.h"
#include "VrnDspHierarchyWindow.h"
#include "VrnDspTreePanes.h"

namespace
{

class TreeStylingGuiTest : public FrameGuiTest
{
  protected:
    void SetUp() override
    {
        FrameGuiTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_NE(Frame->TreePanes(), nullptr);
        Tree = Frame->TreePanes()->Hierarchy();
        ASSERT_NE(Tree, nullptr);
        // A branch of its own below the root:
        //   Top / A / Sphere, Top / B / SPHERE, Top / C / Cone
        wxTreeItemId root = Tree->GetRootItem();
        if (!root.IsOk())
            root = Tree->AddRoot("root");
        Top = Tree->AppendItem(root, "Top");
        A = Tree->AppendItem(Top, "A");
        SphereInA = Tree->AppendItem(A, "Sphere");
        B = Tree->AppendItem(Top, "B");
        Tree->AppendItem(B, "SPHERE");
        C = Tree->AppendItem(Top, "C");
        Cone = Tree->AppendItem(C, "Cone");
        VrnDspExpandTreeItem(Frame, kVrnDspHierarchyWindowId, Top, false);
    }

    wxTreeCtrl *Tree = nullptr;
    wxTreeItemId Top, A, B, C, SphereInA, Cone;
};

TEST_F(TreeStylingGuiTest, RevealingANameExpandsOnlyThePathToTheFirstMatch)
{
    ASSERT_FALSE(Tree->IsExpanded(Top));
    EXPECT_TRUE(VrnDspExpandHierarchyToName(Frame, "sPhErE"));
    EXPECT_TRUE(Tree->IsExpanded(Top));
    EXPECT_TRUE(Tree->IsExpanded(A));
    EXPECT_FALSE(Tree->IsExpanded(B)); // the second match stays folded
    EXPECT_FALSE(Tree->IsExpanded(C));

    VrnDspExpandTreeItem(Frame, kVrnDspHierarchyWindowId, Top, false);
    EXPECT_FALSE(VrnDspExpandHierarchyToName(Frame, "Torus"));
    EXPECT_FALSE(Tree->IsExpanded(Top));
    EXPECT_FALSE(Tree->IsExpanded(A));
}

TEST_F(TreeStylingGuiTest, ExpandAndCollapseReachTheWholeSubtree)
{
    VrnDspExpandTreeItem(Frame, kVrnDspHierarchyWindowId, Top, true);
    for (const wxTreeItemId &item : {Top, A, B, C})
        EXPECT_TRUE(Tree->IsExpanded(item));
    VrnDspSetTreeItemBold(Frame, 7000, Top, true);
    EXPECT_TRUE(Tree->IsBold(Cone));
    // Taking bold off collapses the subtree as well.
    VrnDspSetTreeItemBold(Frame, kVrnDspHierarchyWindowId, Top, false);
    EXPECT_FALSE(Tree->IsBold(Cone));
    for (const wxTreeItemId &item : {Top, A, B, C})
        EXPECT_FALSE(Tree->IsExpanded(item));
}

TEST_F(TreeStylingGuiTest, TheClosedDependencyTreeIgnoresRequests)
{
    ASSERT_EQ(Frame->TreePanes()->Dependencies(), nullptr);
    const wxColour before = Tree->GetItemTextColour(A);
    VrnDspSetTreeItemColour(Frame, 7000, A, *wxRED, true);
    VrnDspExpandTreeItem(Frame, 7000, Top, true);
    EXPECT_EQ(Tree->GetItemTextColour(A), before);
    EXPECT_FALSE(Tree->IsExpanded(Top));
    VrnDspSetTreeItemColour(Frame, kVrnDspHierarchyWindowId, A, *wxRED, true);
    EXPECT_EQ(Tree->GetItemTextColour(SphereInA), *wxRED);
}

} // namespace
