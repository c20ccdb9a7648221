// The interaction object without a frame or a window: a click picks in the
// scene, selects, and reaches the modeller's handlers, then the views' own;
// hover picks wait for motion or a new frame.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VrnDspInteraction.h"
#include "VrnDspPickTestScene.h"
#include "VrnDspSelectionList.h"
#include "geom.h"

namespace
{

constexpr int kLeftDown = 1; // the modeller's event type bit of a left press

struct HandlerCall {
    VPObjectStruct *Picked = nullptr;
    double Coord[3] = {};
    int Type = 0;
    void *Window = nullptr;
};
std::vector<HandlerCall> Calls;
int Consume = 0;

int RecordCall(VrnMdlrMouseEventStruct *Event)
{
    HandlerCall call;
    call.Picked = Event->PObj;
    for (int i = 0; i < 3; i++)
        call.Coord[i] = Event->Coord[i];
    call.Type = Event->Type;
    call.Window = Event->Window;
    Calls.push_back(call);
    return Consume;
}

class InteractionTest : public SceneFixture
{
  protected:
    InteractionTest()
    {
        Calls.clear();
        Consume = 0;
        Db.ConfigPanelSettings.SelectableObjectKinds = 0xC7FF;
        Db.ConfigPanelSettings.SelectableGeometryKinds = 0x3DFFF;
        Db.ConfigPanelSettings.SelectionInHierarchy = 1;
        Input.SetStatusSink([this](const std::string &Text) { Statuses.push_back(Text); });
        Input.SetOnSelected([this](const std::string &Name) { ShownInHierarchy.push_back(Name); });
        Input.Stacks().PushMouseHandler(RecordCall, kLeftDown, 15, nullptr, nullptr);
        Input.PushMouseHandler([this](const VrnDspPickRecordStruct &Pick, int Code) {
            ViewHandlerSaw.push_back(Pick.SceneObject);
            return Code < 0;
        });
    }

    // A left press at (X, Y) through a view that scales by 0.5 (orthographic):
    // the screen point looks along the world line (2X, 2Y, z).
    VrnDspPickRecordStruct Click(double X, double Y, bool *Handled)
    {
        VrnDspPickRequest request;
        request.X = X, request.Y = Y;
        VornHmgnMatType view;
        MatGenMatUnifScale(0.5, view);
        for (int i = 0; i < 16; i++)
            request.Matrix[i] = view[i / 4][i % 4];
        request.SelectObject = true;
        request.ButtonCode = kLeftDown;
        VrnDspPickRecordStruct record;
        record.Init();
        Input.ProcessPick(&record, request, Handled, reinterpret_cast<gr::OglWindow *>(&ViewToken));
        return record;
    }

    VrnDspInteractionClass Input{Db};
    std::vector<std::string> Statuses, ShownInHierarchy;
    std::vector<VrnDspDbObjectClass *> ViewHandlerSaw;
    int ViewToken = 0;
};

TEST_F(InteractionTest, AClickOnAKnownObjectPicksSelectsAndReachesTheHandlers)
{
    VrnDspDbObjectClass *triangle = AddTriangle("Tri", 0.0);
    const std::string name = triangle->GetName(); // the scene adds its id
    bool handled = true;
    VrnDspPickRecordStruct pick = Click(0.1, 0.05, &handled);

    EXPECT_EQ(pick.SceneObject, triangle);
    EXPECT_NEAR(pick.Point[0], 0.2, 1e-12);
    EXPECT_NEAR(pick.Point[1], 0.1, 1e-12);
    ASSERT_EQ(Db.ObjectSelection->Count(), 1u);
    EXPECT_EQ(Db.ObjectSelection->Item(0).SceneObject, triangle);
    EXPECT_EQ(Statuses, std::vector<std::string>{"Selected object \"" + name + "\"."});
    EXPECT_EQ(ShownInHierarchy, std::vector<std::string>{name});

    // The modeller's handler gets the picked object and point, the event
    // type and the view; unconsumed, the pick goes on to the view's handler.
    ASSERT_EQ(Calls.size(), 1u);
    EXPECT_EQ(Calls[0].Picked, triangle->KernelObj);
    EXPECT_NEAR(Calls[0].Coord[0], 0.2, 1e-12);
    EXPECT_NEAR(Calls[0].Coord[1], 0.1, 1e-12);
    EXPECT_NEAR(Calls[0].Coord[2], 0.0, 1e-12);
    EXPECT_EQ(Calls[0].Type, kLeftDown);
    EXPECT_EQ(Calls[0].Window, &ViewToken);
    EXPECT_EQ(ViewHandlerSaw, std::vector<VrnDspDbObjectClass *>{triangle});
    EXPECT_FALSE(handled);
    pick.Free();

    // A consuming modeller handler ends the offer; clicking the only selected
    // object again deselects it.
    Consume = 1;
    Statuses.clear();
    pick = Click(0.1, 0.05, &handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(ViewHandlerSaw.size(), 1u) << "the view's handler was offered a consumed pick";
    EXPECT_EQ(Db.ObjectSelection->Count(), 0u);
    EXPECT_EQ(Statuses, std::vector<std::string>{"Deselected object \"" + name + "\"."});
    pick.Free();
}

TEST_F(InteractionTest, AClickBesideEveryObjectHandsTheHandlersThePointOnTheGroundPlane)
{
    AddTriangle("Tri", 0.0);
    bool handled = true;
    VrnDspPickRecordStruct pick = Click(0.9, -0.8, &handled);
    EXPECT_EQ(pick.SceneObject, nullptr);
    EXPECT_EQ(Db.ObjectSelection->Count(), 0u);
    EXPECT_EQ(Statuses, std::vector<std::string>{"No object was selected."});
    EXPECT_TRUE(ShownInHierarchy.empty());
    ASSERT_EQ(Calls.size(), 1u);
    EXPECT_EQ(Calls[0].Picked, nullptr);
    // The pointer's ray (1.8, -1.6, z) meets z = 0 there.
    EXPECT_NEAR(Calls[0].Coord[0], 1.8, 1e-9);
    EXPECT_NEAR(Calls[0].Coord[1], -1.6, 1e-9);
    EXPECT_NEAR(Calls[0].Coord[2], 0.0, 1e-12);
    EXPECT_FALSE(handled);
    pick.Free();
}

TEST_F(InteractionTest, AHoverPickIsDueOnlyAfterMotionOrANewFrame)
{
    int view = 0, otherView = 0;
    EXPECT_TRUE(Input.HoverPickDue(&view, 10, 20)) << "the first hover";
    Input.NoteHoverPick(&view, 10, 20);
    for (int idle = 0; idle < 3; idle++)
        EXPECT_FALSE(Input.HoverPickDue(&view, 10, 20)) << "an idle pass picked again";
    EXPECT_TRUE(Input.HoverPickDue(&view, 11, 20)) << "the pointer moved";
    EXPECT_TRUE(Input.HoverPickDue(&otherView, 10, 20)) << "another view";
    Input.NoteFrameDrawn();
    EXPECT_TRUE(Input.HoverPickDue(&view, 10, 20)) << "a new frame";
    Input.NoteHoverPick(&view, 10, 20);
    EXPECT_FALSE(Input.HoverPickDue(&view, 10, 20));
}

} // namespace
