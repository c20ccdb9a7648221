// Graph Select on the real frame: a Ctrl drag over the view selects what its
// rectangle holds, and the view shows the selection.
#include <gtest/gtest.h>

#include "KelmoPluginGuiHarness.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbSceneObject.h"
#include "prim.h"

namespace
{

class GraphSelectDragTest : public KelmoPluginGuiTest
{
  protected:
    // A left drag with Ctrl held, as the view receives it from the toolkit.
    void CtrlDrag(gr::OglWindow *View, wxPoint From, wxPoint To)
    {
        auto send = [View](wxEventType Type, wxPoint At, bool LeftDown) {
            wxMouseEvent event(Type);
            event.SetEventObject(View);
            event.m_x = At.x;
            event.m_y = At.y;
            event.m_controlDown = true;
            event.m_leftDown = LeftDown;
            View->HandleWindowEvent(event);
        };
        send(wxEVT_LEFT_DOWN, From, true);
        send(wxEVT_MOTION, (From + To) / 2, true);
        send(wxEVT_MOTION, To, true);
        send(wxEVT_LEFT_UP, To, false);
        Flush();
    }
    static size_t Changed(const std::vector<unsigned char> &A, const std::vector<unsigned char> &B)
    {
        size_t changed = 0;
        for (size_t i = 0; i < A.size() && i < B.size(); i++)
            changed += A[i] != B[i] ? 1 : 0;
        return changed;
    }
};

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
    Frame->SetActiveOglWindow(view->GetId());
    int width = 0, height = 0;
    const std::vector<unsigned char> unselected = ViewPixels(&width, &height);
    ASSERT_GT(width, 40);
    ASSERT_GT(height, 40);

    // The whole view: the box is selected and drawn so.
    CtrlDrag(view, wxPoint(2, 2), wxPoint(width - 3, height - 3));
    ASSERT_EQ(Frame->Database().GetSelectedObjects().size(), 1u);
    EXPECT_EQ(Frame->Database().GetSelectedObjects().front(), box);
    const std::vector<unsigned char> selected = ViewPixels(&width, &height);
    EXPECT_GT(Changed(unselected, selected), 100u) << "the selection does not show";

    // An empty corner: nothing is selected, and the view is as it was.
    CtrlDrag(view, wxPoint(2, 2), wxPoint(12, 12));
    EXPECT_TRUE(Frame->Database().GetSelectedObjects().empty());
    const std::vector<unsigned char> cleared = ViewPixels(&width, &height);
    EXPECT_GT(Changed(selected, cleared), 100u);
    EXPECT_EQ(Changed(unselected, cleared), 0u) << "the view is not as before the selection";
    Press(panel, VRN_MDLR_EVENT_CANCEL);
}

} // namespace
