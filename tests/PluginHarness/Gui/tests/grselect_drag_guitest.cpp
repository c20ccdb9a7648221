// Graph Select on the real frame: a Ctrl drag over the view selects what its
// rectangle holds, and the view shows the selection.
#include <gtest/gtest.h>

#include "KelmoPluginGuiHarness.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbSceneObject.h"
#include "prim.h"

namespace
{

using GraphSelectDragTest = KelmoPluginGuiTest;

TEST_F(GraphSelectDragTest, CtrlDragOverTheViewSelectsWhatTheRectangleHolds)
{
    ASSERT_TRUE(LoadPlugin(KELMO_GR_SELECT_PLUGIN));
    const double corner[3] = {-0.25, -0.25, -0.25};
    auto *box = new VrnDspDbObjectClass(PrimGenBOXObject(corner, 0.5, 0.5, 0.5),
                                        kVrnDspDbKindGeometry, nullptr, false, false);
    Frame->Database().InsertObject(box, kVrnDspDbKindGeometry, Frame->Database().GetActiveScene(),
                                   -1);
    VrnDspPanelMdlrFuncClass *panel = OpenPanel("VRN_MDLR_GRAPH_SELECTION");
    ASSERT_NE(panel, nullptr);
    gr::OglWindow *view = Frame->FindOglWindow(true);
    ASSERT_NE(view, nullptr);
    // A press in a view makes it the active one, which its frame's colour
    // shows: the view is active from the start, so only the selection
    // changes its pixels.
    Frame->ViewFrame().SetActiveOglWindow(view->GetId());
    const KelmoViewPicture unselected = GrabView();
    const int width = unselected.Width, height = unselected.Height;
    ASSERT_GT(width, 40);
    ASSERT_GT(height, 40);

    // The whole view: the box is selected and drawn so.
    Drag(view, wxPoint(2, 2), wxPoint(width - 3, height - 3), wxMOD_CONTROL, 2);
    ASSERT_EQ(Frame->Database().GetSelectedObjects().size(), 1u);
    EXPECT_EQ(Frame->Database().GetSelectedObjects().front(), box);
    const KelmoViewPicture selected = GrabView();
    EXPECT_GT(ChangedPixels(unselected, selected, 0), 100) << "the selection does not show";

    // An empty corner: nothing is selected, and the view is as it was.
    Drag(view, wxPoint(2, 2), wxPoint(12, 12), wxMOD_CONTROL, 2);
    EXPECT_TRUE(Frame->Database().GetSelectedObjects().empty());
    const KelmoViewPicture cleared = GrabView();
    EXPECT_GT(ChangedPixels(selected, cleared, 0), 100);
    EXPECT_EQ(ChangedPixels(unselected, cleared, 0), 0)
        << "the view is not as before the selection";
    Press(panel, VRN_MDLR_EVENT_CANCEL);
}

} // namespace
