// Edit a Trivar on the headless panel: what it loads from Bezier and
// B-spline inputs, periodic knots, the mesh-size check and the one basis
// display at a time.
#include <string>

#include <gtest/gtest.h>

#include "KelmoDllTrivarsTestSupport.h"
#include "KelmoHarnessEvents.h"
#include "KelmoHarnessPanel.h"

namespace
{

// Holds one loaded host and the steps shared by the edit tests: Open puts a volume into the scene
// and opens the edit panel on it, with "E" as the result, and Table reaches into that panel's
// data. Open therefore has to come before Table.
struct EditScene {
    EditScene() { EXPECT_TRUE(Host.Load(KELMO_PLUGIN_FILE)); }
    KelmoHarnessPanel *Open(TrivTVStruct *TV)
    {
        // The volume goes to the scene object, so the caller must not free it. A test that
        // compares the result with its input takes a copy first.
        const std::string name = Host.AddObject(WithName(VPGenTRIVARObject(TV), "In"));
        return Host.OpenPanel("VRN_MDLR_TRIVAR_EDIT_TV", "G\"E\";O\"" + name + "\";");
    }
    KelmoMdlrDllListValsClass *Table(int Param) const
    {
        // The cast is right only for parameters that are tables: 10, 13 and 16 hold the knots of
        // U, V and W, and 17 the control points.
        return static_cast<KelmoMdlrDllListValsClass *>(Host.Record()->_LclData->ParamPtr[Param]);
    }
    KelmoPluginHarness Host;
};

TEST(EditTrivarTest, ABezierInputEmptiesTheKnotTablesAndGreysThemOut)
{
    EditScene s;
    // The sizes 3, 2 and 4 all differ, so mixed-up directions show, and their product gives the 24
    // points.
    TrivTVStruct *bezier = TrivBzrTVNew(3, 2, 4, CAGD_PT_E3_TYPE);
    for (int i = 0; i < 24; i++)
        bezier->Points[1][i] = i;
    TrivTVStruct *original = TrivTVCopy(bezier);
    KelmoHarnessPanel *panel = s.Open(bezier);
    ASSERT_NE(panel, nullptr);
    // A Bezier volume has no knot vectors, so the tables are empty, and the end conditions at 8,
    // 11 and 14 have nothing to act on.
    for (int p : {10, 13, 16})
        EXPECT_EQ(s.Table(p)->Len(), 0) << p;
    for (int p : {8, 11, 14}) {
        EXPECT_EQ(panel->Integer(p), 1) << p; // Open
    }
    for (int p : {8, 10, 11, 13, 14, 16})
        EXPECT_FALSE(panel->Enabled(p)) << p;
    // Parameter 2 is the order in U and 7 the length in W. In a Bezier volume order and length are
    // equal, so they read 3 and 4.
    EXPECT_EQ(panel->Integer(2), 3);
    EXPECT_EQ(panel->Integer(7), 4);
    ASSERT_TRUE(panel->Press(VRN_MDLR_EVENT_APPLY));
    const TrivTVStruct *out = TVOf(s.Host.Result("E"));
    ASSERT_NE(out, nullptr) << AllMessages(s.Host);
    // Apply without any edit must give the input back, still without knots.
    EXPECT_TRUE(TrivTVsSame(out, original, 1e-12));
    TrivTVFree(original);
}

TEST(EditTrivarTest, KnotsFollowTheEndConditionAndTheMeshMustFitItsSizes)
{
    EditScene s;
    KelmoHarnessPanel *panel = s.Open(UnitBox(4, 4));
    ASSERT_NE(panel, nullptr);
    for (int p : {8, 10, 11, 13, 14, 16})
        EXPECT_TRUE(panel->Enabled(p)) << p;
    EXPECT_EQ(s.Table(17)->Len(), 64);
    // Periodic W: length + 2 order - 1 knots.
    ASSERT_TRUE(panel->SetInteger(14, 3));
    // An open knot vector for length 4 and order 4 has 4 + 4 = 8 entries. The periodic one needs 4
    // + 8 - 1 = 11, so the table must have been rebuilt.
    EXPECT_EQ(s.Table(16)->Len(), 4 + 2 * 4 - 1) << AllMessages(s.Host);
    ASSERT_TRUE(panel->Press(VRN_MDLR_EVENT_APPLY));
    const TrivTVStruct *out = TVOf(s.Host.Result("E"));
    ASSERT_NE(out, nullptr) << AllMessages(s.Host);
    EXPECT_TRUE(out->WPeriodic);

    // U length 5 on 64 points.
    panel->SetInteger(5, 5);
    // 5 x 4 x 4 asks for 80 points where the table holds 64.
    EXPECT_TRUE(Said(s.Host, "Control mesh length (64) not equal to set sizes (5 x 4 x 4)."))
        << AllMessages(s.Host);
}

TEST(EditTrivarTest, OneBasisDisplayAtATime)
{
    EditScene s;
    KelmoHarnessPanel *panel = s.Open(UnitBox(3, 4));
    ASSERT_NE(panel, nullptr);
    s.Host.UseFixedView(true);
    ASSERT_TRUE(panel->SetInteger(9, 1));  // U
    ASSERT_TRUE(panel->SetInteger(15, 1)); // then W
    // The later choice wins: ticking W clears the U box.
    EXPECT_EQ(panel->Integer(9), 0);
    EXPECT_EQ(panel->Integer(15), 1);
    const std::string all = AllMessages(s.Host);
    const std::string message = "Cannot display and edit more than one set of basis";
    const size_t first = all.find(message);
    ASSERT_NE(first, std::string::npos) << all;
    // The message must come once, so the search is repeated just past the first hit.
    EXPECT_EQ(all.find(message, first + 1), std::string::npos) << all;
    // The display: the axis, the marks and the basis functions from "BasisFunc2".
    std::vector<std::string> names;
    // Names are gathered from the displayed objects and from the members of list objects one level
    // down; a null member ends a list.
    for (const VPObjectStruct *o : s.Host.TempDisplayObjects()) {
        names.push_back(VPGetObjectName(o));
        if (o->ObjType == VP_OBJ_LIST_OBJ)
            for (int i = 0; const VPObjectStruct *m = VPListObjectGet(o, i); i++)
                names.push_back(VPGetObjectName(m));
    }
    std::string joined;
    for (const auto &n : names)
        joined += n + " ";
    EXPECT_NE(joined.find("KnotAxis"), std::string::npos) << joined;
    EXPECT_NE(joined.find("BasisFunc2"), std::string::npos) << joined;
}

TEST(EditTrivarTest, AControlPointFollowsACtrlShiftDragKeepingItsWeight)
{
    constexpr int kLeftDown = 1, kLeftUp = 2, kMotion = 64, kCtrlShift = 2 | 4;
    EditScene s;
    TrivTVStruct *box = UnitBox(4, 4);
    TrivTVStruct *weighted = TrivBspTVNew(4, 4, 4, 4, 4, 4, CAGD_PT_P3_TYPE);
    for (int d = 0; d < 3; d++)
        BspKnotUniformOpen(4, 4, d == 0 ? weighted->UKnotVector : d == 1 ? weighted->VKnotVector
                                                                          : weighted->WKnotVector);
    // A rational point stores its coordinates multiplied by the weight, so weight 2 needs doubled
    // coordinates to keep the shape of the box.
    for (int i = 0; i < 64; i++) {
        weighted->Points[0][i] = 2;
        for (int c = 1; c <= 3; c++)
            weighted->Points[c][i] = 2 * box->Points[c][i];
    }
    // The displayed control points: point 5 is (1/3, 1/3, 0).
    VPVertexStruct *head = nullptr;
    // Each new vertex is put in front of the list, so counting down leaves them in the order 0 to
    // 63, the order of the control points.
    for (int k = 63; k >= 0; k--) {
        head = VPAllocVertex2(head);
        for (int c = 0; c < 3; c++)
            head->Coord[c] = box->Points[c + 1][k];
    }
    VPObjectStruct *points = VPGenPOINTLISTObject(VPAllocPolygon(0, head, nullptr));
    TrivTVFree(box);
    KelmoHarnessPanel *panel = s.Open(weighted);
    ASSERT_NE(panel, nullptr);
    VrnMdlrMouseEventStruct plain =
        KelmoHarnessPointerEvent(kLeftDown, 0, points, {1 / 3.0, 1 / 3.0, 0});
    EXPECT_FALSE(s.Host.Mouse(plain)); // without Ctrl+Shift the view keeps the click
    // The press is slightly off, at x = 0.34 instead of 1/3, so the nearest control point has to
    // be found.
    VrnMdlrMouseEventStruct down =
        KelmoHarnessPointerEvent(kLeftDown, kCtrlShift, points, {0.34, 1 / 3.0, 0});
    ASSERT_TRUE(s.Host.Mouse(down));
    VrnMdlrMouseEventStruct move =
        KelmoHarnessPointerEvent(kMotion, kCtrlShift, nullptr, {0.5, 0.25, 0.75});
    ASSERT_TRUE(s.Host.Mouse(move));
    // The drag ends at (0.5, 0.25, 0.75), which is stored times the weight 2 as (1, 0.5, 1.5).
    const CagdCtlPtStruct *p = s.Table(17)->GetCtlPt(5);
    EXPECT_EQ(p->Coords[0], 2); // the weight kept
    EXPECT_EQ(p->Coords[1], 1.0);
    EXPECT_EQ(p->Coords[2], 0.5);
    EXPECT_EQ(p->Coords[3], 1.5);
    VrnMdlrMouseEventStruct up =
        KelmoHarnessPointerEvent(kLeftUp, kCtrlShift, nullptr, {0.5, 0.25, 0.75});
    EXPECT_TRUE(s.Host.Mouse(up));
    ASSERT_TRUE(panel->Press(VRN_MDLR_EVENT_APPLY));
    const TrivTVStruct *out = TVOf(s.Host.Result("E"));
    ASSERT_NE(out, nullptr) << AllMessages(s.Host);
    EXPECT_EQ(out->Points[1][5] / out->Points[0][5], 0.5);
    // This list was never added to the scene, so the test still owns it.
    VPFreeObject(points);
}

} // namespace
