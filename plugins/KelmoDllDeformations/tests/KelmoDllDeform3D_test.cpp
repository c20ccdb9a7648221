// The bend-and-twist deformation on the headless host: mouse drags of the
// shown handles, undo, the reset buttons, dropped objects and tracked hands.
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KelmoDllDeform3D.h"
#include "KelmoHarnessTexts.h"
#include "KelmoHarnessEvents.h"
#include "KelmoPluginHarness.h"
#include "VrnMdlrHostWords.h"
#include "VrnMdlrSpatialMMouseEvent.h"
#include "cagd.h"
#include "prim.h"

namespace
{

using Vec = std::array<double, 3>;

// Returns the largest difference in any single coordinate, not a Euclidean distance. Vertices are
// paired by index, so both lists must keep the same order. Lists of different length, or empty
// ones, give 1e300, which fails every closeness check in the tests.
double MaxDistance(const std::vector<Vec> &A, const std::vector<Vec> &B)
{
    if (A.size() != B.size() || A.empty())
        return 1e300;
    double worst = 0;
    for (size_t i = 0; i < A.size(); i++)
        for (int k = 0; k < 3; k++)
            worst = std::fmax(worst, std::fabs(A[i][k] - B[i][k]));
    return worst;
}

VrnMdlrGenericEventStruct *Selection(std::vector<VPObjectStruct *> &Objects)
{
    return KelmoHarnessDropEvent(Objects);
}

// A hand event: slot 0 with Code at (X, Y) over Under, slot 1 with Code1.
VrnMdlrGenericEventStruct *Hand(int Code, double X, double Y, VPObjectStruct *Under = nullptr,
                                int Code1 = VRN_MDLR_SPATIAL_EMPTY)
{
    VrnMdlrSpatialMMouseEventStruct payload{};
    // Zero-initialisation leaves every code 0, so all slots are set to the empty code before the
    // first two are filled.
    for (int32_t &code : payload.EventCode)
        code = VRN_MDLR_SPATIAL_EMPTY;
    payload.EventCode[0] = Code;
    payload.EventCode[1] = Code1;
    payload.NumOfEvents = 1;
    std::memcpy(payload.WriterFields1, &X, sizeof(X));
    std::memcpy(payload.WriterFields1 + 80, &Y, sizeof(Y));
    // The bytes of the pointer itself are copied, not the object, so Under must stay alive until
    // the event has been handled. A null Under stands for a hand over nothing.
    std::memcpy(payload.WriterFields2, &Under, sizeof(Under));
    return new VrnMdlrGenericEventStruct(3, &payload, sizeof(payload));
}

// Each test starts from a fresh host holding one box. The usual path is Open, then mouse or hand
// events, then Result, whose vertices are compared with the snapshot in Original. Assertions
// inside the void helpers leave only the helper, so a test continues after a fatal failure there.
class Deform3DTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(Host.Load(KELMO_PLUGIN_FILE));
        Host.UseFixedView(true);
        // This is a library-wide setting and has to come before the box is generated, so that the
        // box is made of polygons whose vertices can be read.
        PrimSetGeneratePrimType(PRIM_TYPE_POLYGONS);
        // With sizes 2, 1 and 0.5 this corner centres the bar on the origin, its long side along x
        // from -1 to 1.
        const double corner[3] = {-1, -0.5, -0.25};
        VPObjectStruct *bar = PrimGenBOXObject(corner, 2, 1, 0.5);
        VPSetObjectName(bar, "Bar");
        // Later lookups use the name the host returns, not the one asked for.
        BarName = Host.AddObject(bar);
        Original = KelmoHarnessVertices(Host.SceneObject(BarName));
    }
    void TearDown() override { Host.Close(); }
    void Open(const std::string &Object = "")
    {
        // An empty Object means the bar. The result name Bent given here is the one Result looks
        // up.
        ASSERT_TRUE(Host.Open("VRN_MDLR_DEFORM_GEOM_3D",
                              "G\"Bent\";O\"" + (Object.empty() ? BarName : Object) +
                                  "\";R1;R0;R0;",
                              {}));
        Update();
    }
    void Update(int Changed = -1, int Event = VRN_MDLR_EVENT_INTERMEDIATE)
    {
        // Both fields are written before every call, so a widget number from an earlier update
        // cannot carry over. -1 means no widget changed; the reset tests pass 5 and 6.
        Host.Record()->IntermediateWidgetMajor = Changed;
        Host.Record()->IntermediateWidgetMinor = -1;
        ASSERT_TRUE(Host.Call(Event));
    }
    VrnMdlrDeform3DLclClass *Data() const
    {
        return static_cast<VrnMdlrDeform3DLclClass *>(Host.Record()->LclData());
    }
    // The shown part whose name begins with Prefix (a handle of an end
    // frame or the rod), or null.
    VPObjectStruct *Shown(const std::string &Prefix) const
    {
        // Searching backwards from position 0 can match only at the start of a name. Unnamed parts
        // are skipped, the first match wins, and a null from the list getter ends the inner loop.
        for (VPObjectStruct *obj : Host.TempDisplayObjects())
            for (int i = 0; VPObjectStruct *part = VPListObjectGet(obj, i); i++)
                if (part->ObjName != nullptr &&
                    std::string(part->ObjName).rfind(Prefix, 0) == 0)
                    return part;
        return nullptr;
    }
    bool Mouse(int Type, double X, double Y, VPObjectStruct *Under,
               int Modifiers = VRN_MDLR_MOD_CTRL)
    {
        VrnMdlrMouseEventStruct e{};
        e.Type = Type, e.WinX = X, e.WinY = Y, e.Modifiers = Modifiers, e.PObj = Under;
        // The event starts zeroed, so filling the diagonal makes the view matrix the identity.
        for (int i = 0; i < 4; i++)
            e.ViewMat[i][i] = 1;
        return Host.Mouse(e);
    }
    // A Ctrl-drag of the handle named by Prefix by (Dx, Dy), released and
    // followed by the update the release asks for.
    void Drag(const std::string &Prefix, double Dx, double Dy)
    {
        VPObjectStruct *h = Shown(Prefix);
        ASSERT_NE(h, nullptr) << Prefix;
        EXPECT_TRUE(Mouse(VRN_MDLR_MOUSE_LEFT_DOWN, 0, 0, h));
        // The cursor moves opposite to the requested drag: Dx = 0.25 on RightNH sends it to x =
        // -0.25 and yields a twist of +90 degrees.
        EXPECT_TRUE(Mouse(VRN_MDLR_MOUSE_OTHER, -Dx, -Dy, nullptr));
        // The release repeats the last position, so it adds no motion of its own.
        EXPECT_TRUE(Mouse(VRN_MDLR_MOUSE_LEFT_UP, -Dx, -Dy, nullptr));
        Update();
    }
    std::vector<Vec> Result()
    {
        // Reading the shape is not passive, since each call first sends an Apply event.
        Update(-1, VRN_MDLR_EVENT_APPLY);
        return KelmoHarnessVertices(Host.Result("Bent"));
    }
    // Counts by undoing, so the list is used up afterwards. The call that reports an empty list is
    // not counted: with eleven entries the twelfth call breaks the loop and 11 is returned. If the
    // message never comes, the result is 50.
    int UndosLeft()
    {
        int n = 0;
        for (; n < 50; n++) {
            // Only texts added by this undo are searched; an older message would otherwise end the
            // count too early.
            const size_t said = Host.StatusTexts().size();
            Update(-1, VRN_MDLR_EVENT_UNDO);
            bool empty = false;
            const std::vector<std::string> texts = Host.StatusTexts();
            for (size_t i = said; i < texts.size(); i++)
                empty = empty || texts[i].find("Undo list is empty.") != std::string::npos;
            if (empty)
                break;
        }
        return n;
    }
    KelmoPluginHarness Host;
    std::string BarName;
    std::vector<Vec> Original;
};

TEST_F(Deform3DTest, OpeningShowsTheControllerAndLeavesTheBar)
{
    Open();
    EXPECT_FALSE(Host.IsVisible(BarName));
    for (const char *part : {"LeftNH", "LeftO", "RightTC", "RightBC", "Center"})
        EXPECT_NE(Shown(part), nullptr) << part;
    EXPECT_LT(MaxDistance(Result(), Original), 1e-9);
}

TEST_F(Deform3DTest, PressesAndDragsOfHandles)
{
    Open();
    // This pointer is used until the end of the test, so the controller must remain the same
    // object through moves and updates.
    Deform3DControllerStruct *c = Data()->Controller;
    ASSERT_NE(c, nullptr);
    // A press on nothing is consumed and drags nothing.
    EXPECT_TRUE(Mouse(VRN_MDLR_MOUSE_LEFT_DOWN, 0.1, 0.1, nullptr));
    EXPECT_TRUE(Mouse(VRN_MDLR_MOUSE_OTHER, 0.5, 0.2, nullptr));
    EXPECT_TRUE(Mouse(VRN_MDLR_MOUSE_LEFT_UP, 0.5, 0.2, nullptr));
    EXPECT_EQ(c->Right.Twist, 0);
    // Out and back restores the press state.
    VPObjectStruct *twist = Shown("RightNH");
    ASSERT_NE(twist, nullptr);
    // A copy by value, because the drag changes the end in place.
    const Deform3DEndStruct before = c->Right;
    EXPECT_TRUE(Mouse(VRN_MDLR_MOUSE_LEFT_DOWN, 0.2, 0.1, twist));
    EXPECT_TRUE(Mouse(VRN_MDLR_MOUSE_OTHER, 0.6, -0.3, nullptr));
    EXPECT_GT(std::fabs(c->Right.Twist), 1);
    EXPECT_TRUE(Mouse(VRN_MDLR_MOUSE_OTHER, 0.2, 0.1, nullptr));
    EXPECT_TRUE(Mouse(VRN_MDLR_MOUSE_LEFT_UP, 0.2, 0.1, nullptr));
    EXPECT_NEAR(c->Right.Twist, before.Twist, 1e-12);
    for (int k = 0; k < 3; k++)
        EXPECT_NEAR(c->Right.N[k], before.N[k], 1e-12);
    // A quarter twist of the right end turns the far end of the bar.
    Update();
    Drag("RightNH", 0.25, 0);
    EXPECT_NEAR(c->Right.Twist, 90, 1e-9);
    const std::vector<Vec> twisted = Result();
    ASSERT_EQ(twisted.size(), Original.size());
    double farMove = 0, nearMove = 0;
    for (size_t i = 0; i < Original.size(); i++) {
        // Only y and z count, the plane across the bar's long axis. The conditional below yields a
        // variable that can be assigned, so each vertex updates the maximum of its own half.
        const double d = std::hypot(twisted[i][1] - Original[i][1], twisted[i][2] - Original[i][2]);
        (Original[i][0] > 0 ? farMove : nearMove) = std::fmax(
            Original[i][0] > 0 ? farMove : nearMove, d);
    }
    // A corner lies about 0.56 from the x axis, so a full quarter turn would move it about 0.79;
    // the bound of 0.2 is well below that.
    EXPECT_GT(farMove, 0.2) << "the right end turns about the rod";
    EXPECT_GT(farMove, 2 * nearMove) << "the left end turns less";
}

TEST_F(Deform3DTest, ReleasesFillTheUndoListAndResetsKeepOrDropTheShape)
{
    Open();
    Drag("RightNH", 0.1, 0);
    const std::vector<Vec> twisted = Result();
    // Without a visible change here, the check that the reset keeps the shape would prove nothing.
    ASSERT_GT(MaxDistance(twisted, Original), 0.01);
    // Reset handles position: same shape, handles at rest around it.
    Update(6);
    EXPECT_EQ(Data()->Controller->Right.Twist, 0);
    EXPECT_LT(MaxDistance(Result(), twisted), 1e-9);
    // Reset handles and object: back to the bar.
    Update(5);
    EXPECT_LT(MaxDistance(Result(), Original), 1e-9);
    // Twelve drags keep eleven entries (the setups' pushes included).
    for (int i = 0; i < 12; i++)
        Drag("LeftNH", 0.01 * (i + 1), 0);
    EXPECT_EQ(UndosLeft(), 11);
    EXPECT_TRUE(KelmoHarnessSaid(Host, "Undo list is empty."));
}

TEST_F(Deform3DTest, FirstUndoAfterADragKeepsTheShape)
{
    Open();
    Drag("RightNH", 0.1, 0);
    const std::vector<Vec> twisted = Result();
    Update(-1, VRN_MDLR_EVENT_UNDO);
    EXPECT_LT(MaxDistance(Result(), twisted), 1e-9);
    // The twist is zero although the shape is still twisted: the handles are back at rest around
    // the deformed bar. Only the second undo brings back the original.
    EXPECT_EQ(Data()->Controller->Right.Twist, 0);
    Update(-1, VRN_MDLR_EVENT_UNDO);
    EXPECT_LT(MaxDistance(Result(), Original), 1e-9);
}

TEST_F(Deform3DTest, DroppedObjectsAndTrackedHands)
{
    Open();
    const double origin[3] = {0, 0, 0};
    CagdSrfStruct *plane = CagdPrimPlaneSrf(-1, -1, 1, 1, 0);
    ASSERT_NE(plane, nullptr);
    VPObjectStruct *sheet = VPGenSRFObject(plane);
    VPSetObjectName(sheet, "Sheet");
    const std::string sheetName = Host.AddObject(sheet);
    // DroppedObj is compared by pointer, so the test needs the scene's own object.
    VPObjectStruct *sheetObj = Host.SceneObject(sheetName);
    VPObjectStruct *curve = VPGenCRVObject(BspCrvCreatePCircle(origin, 1));
    VPSetObjectName(curve, "Ring");
    VPObjectStruct *ring = Host.SceneObject(Host.AddObject(curve));
    VPObjectStruct *bar = Host.SceneObject(BarName);

    // Two objects, or a curve, hand over nothing.
    std::vector<VPObjectStruct *> two = {sheetObj, bar}, crv = {ring}, one = {sheetObj};
    Host.SendGeneric(Selection(two));
    Host.SendGeneric(Selection(crv));
    EXPECT_EQ(Data()->DroppedObj, nullptr);
    EXPECT_EQ(Data()->DropLocked, 0);
    // One surface is taken on the next hand event.
    Host.SendGeneric(Selection(one));
    EXPECT_EQ(Data()->DroppedObj, sheetObj);
    // Even a hand event with empty codes makes the function take the pending drop.
    Host.SendGeneric(Hand(VRN_MDLR_SPATIAL_EMPTY, 0, 0));
    EXPECT_EQ(Data()->DropPending, 0);
    ASSERT_NE(Data()->OrigObj, nullptr);
    EXPECT_TRUE(VP_IS_SRF_OBJ(Data()->OrigObj));
    // Further drops are locked out until a gesture.
    std::vector<VPObjectStruct *> barOnly = {bar};
    Host.SendGeneric(Selection(barOnly));
    EXPECT_EQ(Data()->DroppedObj, sheetObj);
    Update();

    // Hover highlights a handle, a grab starts its drag, code 3 drags from
    // the saved state (a quarter of the hand's offset), hover ends it.
    VPObjectStruct *twist = Shown("LeftNH");
    ASSERT_NE(twist, nullptr);
    Host.SendGeneric(Hand(2, 0.3, 0.3, twist));
    EXPECT_STREQ(Data()->HighlightName, twist->ObjName);
    Host.SendGeneric(Hand(1, 0.3, 0.3, twist));
    EXPECT_EQ(Data()->Dragging, 1);
    EXPECT_STREQ(Data()->HighlightName, "None");
    // The hand is now 0.4 to the left of the grab point; a quarter of that is 0.1, and 0.1 of 360
    // degrees is 36.
    Host.SendGeneric(Hand(3, 0.3 - 0.4, 0.3, twist));
    EXPECT_NEAR(Data()->Controller->Left.Twist, 36, 1e-9) << "e = 0.4 / 4, 360 e degrees";
    Host.SendGeneric(Hand(2, 0, 0, nullptr));
    EXPECT_EQ(Data()->Dragging, 0);

    // Gestures 5 and 6 ask the panel for Cancel and OK and unlock drops.
    Host.SendGeneric(Hand(5, 0, 0));
    EXPECT_EQ(Host.Record()->PostAction, VRN_MDLR_EVENT_CANCEL);
    EXPECT_EQ(Data()->DropLocked, 0);
    Host.SendGeneric(Hand(6, 0, 0));
    EXPECT_EQ(Host.Record()->PostAction, VRN_MDLR_EVENT_OK);
}

TEST_F(Deform3DTest, ObjectsWithoutExtentAreRefused)
{
    double x = 1, y = 2, z = 3;
    VPObjectStruct *pt = VPGenPTObject(&x, &y, &z);
    VPSetObjectName(pt, "Dot");
    const std::string dot = Host.AddObject(pt);
    Open(dot);
    // The refusal is a message and not a failed call, so the assertions in Open still hold. The
    // point stays visible, unlike the bar, which is hidden once it is opened.
    EXPECT_TRUE(KelmoHarnessSaid(Host, "Object has no extent to deform."));
    EXPECT_EQ(Data()->OrigObj, nullptr);
    EXPECT_TRUE(Host.IsVisible(dot));
}

} // namespace
