// Edit Surface on the headless host: loading a surface into its tables,
// the refusals, the knot display on intermediate updates only, and control
// points and knots dragged by mouse events under Ctrl+Shift.
#include <cmath>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "KelmoDllSurfacesTestSupport.h"
#include "KelmoHarnessEvents.h"
#include "VrnMdlrHostWords.h"
#include "attr.h"

namespace
{

constexpr int kCtrlShift = 2 | 4;

// A B-spline surface of ULength x VLength points of order 3 x 3 (U periodic
// when asked), points on the grid z = x y / 10.
CagdSrfStruct *Grid(int ULength, int VLength, bool UPeriodic, int UOrder = 3, int VOrder = 3,
                    bool Rational = false)
{
    CagdSrfStruct *srf = BspPeriodicSrfNew(ULength, VLength, UOrder, VOrder, UPeriodic, FALSE,
                                           Rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE);
    if (UPeriodic)
        BspKnotUniformPeriodic(ULength + UOrder - 1, UOrder, srf->UKnotVector);
    else
        BspKnotUniformOpen(ULength, UOrder, srf->UKnotVector);
    BspKnotUniformOpen(VLength, VOrder, srf->VKnotVector);
    for (int j = 0; j < VLength; j++)
        for (int i = 0; i < ULength; i++) {
            const int k = j * ULength + i;
            const double w = Rational ? 2.0 : 1.0;
            if (Rational)
                srf->Points[0][k] = w;
            srf->Points[1][k] = i * w;
            srf->Points[2][k] = j * w;
            srf->Points[3][k] = i * j / 10.0 * w;
        }
    return srf;
}

class EditSurfaceTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(Host.Load(KELMO_PLUGIN_FILE)) << AllMessages(Host);
        Host.UseFixedView(true);
    }
    // Opens Edit Surface on Srf (added to the scene) and loads it, as a pick
    // of the surface in the panel does.
    void OpenOn(CagdSrfStruct *Srf)
    {
        const std::string name = Host.AddObject(WithName(VPGenSRFObject(Srf), "SRC"));
        ASSERT_TRUE(Host.Open("VRN_MDLR_SRF_EDIT_SRF", "G\"ES\";O\"" + name + "\";"));
        Record()->IntermediateWidgetMajor = 1;
        ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_APPLY)) << AllMessages(Host);
        Record()->IntermediateWidgetMajor = -1;
    }
    // A call as the panel makes one after a change of parameter Changed.
    void CallAfter(int Changed, int Event = VRN_MDLR_EVENT_APPLY)
    {
        Record()->IntermediateWidgetMajor = Changed;
        Host.Call(Event);
        Record()->IntermediateWidgetMajor = -1;
    }
    VrnMdlrFuncInfoStruct *Record() { return Host.Record(); }
    int &Int(int Param) { return *static_cast<int *>(Record()->_LclData->ParamPtr[Param]); }
    KelmoMdlrDllListValsClass &Table(int Param)
    {
        return *static_cast<KelmoMdlrDllListValsClass *>(Record()->_LclData->ParamPtr[Param]);
    }
    // The latest result (without a panel each call inserts a new one).
    const CagdSrfStruct *Result() const
    {
        const VPObjectStruct *obj = nullptr;
        for (const std::string &name : Host.SceneNames())
            if (name.rfind("ES_@", 0) == 0)
                obj = Host.SceneObject(name);
        return obj != nullptr && VP_IS_SRF_OBJ(obj) ? obj->U.Srfs : nullptr;
    }
    bool Logged(const std::string &Text) const
    {
        return AllMessages(Host).find(Text) != std::string::npos;
    }
    // A shown object, or a member of a shown list, named Name (members get
    // the scene's unique suffix "_@NNNNNN").
    const VPObjectStruct *Shown(const std::string &Name) const
    {
        const auto named = [&Name](const VPObjectStruct *Obj) {
            const std::string n = Obj->ObjName != nullptr ? Obj->ObjName : "";
            return n == Name || n.rfind(Name + "_@", 0) == 0;
        };
        for (const VPObjectStruct *obj : Host.TempDisplayObjects()) {
            if (named(obj))
                return obj;
            if (VP_IS_OLST_OBJ(obj))
                for (int i = 0; const VPObjectStruct *m = VPListObjectGet(obj, i); i++)
                    if (named(m))
                        return m;
        }
        return nullptr;
    }
    KelmoPluginHarness Host;
};

TEST_F(EditSurfaceTest, LoadsASurfaceIntoItsTablesAndRebuildsItFromThem)
{
    OpenOn(Grid(4, 5, true));
    EXPECT_EQ(Int(6), 3); // U periodic
    EXPECT_EQ(Int(9), 1); // V open
    EXPECT_EQ(Table(8).GetLength(), 4 + 2 * 3 - 1);
    EXPECT_EQ(Table(11).GetLength(), 5 + 3);
    EXPECT_EQ(Table(12).GetLength(), 20);
    const CagdSrfStruct *srf = Result();
    ASSERT_NE(srf, nullptr) << AllMessages(Host);
    EXPECT_TRUE(srf->UPeriodic);
    CagdSrfStruct *source = Grid(4, 5, true);
    for (double u : {0.1, 0.5, 0.9})
        for (double v : {0.0, 0.4, 1.0})
            EXPECT_LT(Dist(At(srf, u, v), At(source, u, v)), 1e-12);
    CagdSrfFree(source);

    // Open end conditions in U: the table becomes the uniform open knots.
    Int(6) = 1;
    CallAfter(6);
    double open[7];
    BspKnotUniformOpen(4, 3, open);
    ASSERT_EQ(Table(8).GetLength(), 7);
    for (int i = 0; i < 7; i++)
        EXPECT_EQ(Table(8).GetNumber(i), open[i]);
    ASSERT_NE(Result(), nullptr);
    EXPECT_FALSE(Result()->UPeriodic);

    // General: the user's table, whose length must fit.
    Int(6) = 0;
    Table(8).Delete(6);
    CallAfter(8);
    EXPECT_TRUE(Logged("U Knot sequence length (6) differs from control mesh Length (4) + order (3)."))
        << AllMessages(Host);
}

TEST_F(EditSurfaceTest, RefusesMeshesThatDoNotFit)
{
    OpenOn(Grid(4, 4, false));
    Table(12).Reset(0, VRN_MDLR_NO_EXPR);
    CallAfter(12);
    EXPECT_TRUE(Logged("Incorrect number of control points (0).")) << AllMessages(Host);
    Table(12).Reset(100001, VRN_MDLR_NO_EXPR);
    CallAfter(12);
    EXPECT_TRUE(Logged("Incorrect number of control points (100001).")) << AllMessages(Host);

    // A Bezier mesh is orders x orders: lengths 4 with orders 3 do not fit it.
    KelmoPluginHarness &host = Host;
    host.Close();
    std::string table = "LP16";
    for (int i = 0; i < 16; i++)
        table += ",E3 " + std::to_string(i % 4) + " " + std::to_string(i / 4) + " 0";
    ASSERT_TRUE(host.Open("VRN_MDLR_SRF_EDIT_SRF",
                          "G\"BZ\";O\"NONE\";I3;I3;I4;I4;E1;B0;LN0;E1;B0;LN0;" + table + ";"));
    host.Call(VRN_MDLR_EVENT_APPLY);
    EXPECT_TRUE(Logged("Control mesh length (16) not equal to set sizes (4 x 4).")) << AllMessages(Host);
    EXPECT_EQ(Named(Host, "BZ"), nullptr);
}

TEST_F(EditSurfaceTest, OneShowBasisBoxAtATimeAndTheKnotsShownOnIntermediateUpdatesOnly)
{
    OpenOn(Grid(5, 4, false));
    Int(7) = 1;
    Int(10) = 1;
    CallAfter(10); // V just ticked: U goes off
    EXPECT_EQ(Int(7), 0);
    EXPECT_EQ(Int(10), 1);
    EXPECT_TRUE(Logged("Cannot display and edit both the U and the V basis functions/knot sequence "
                       "simultaneously."));
    Int(7) = 1;
    CallAfter(7); // U just ticked: V goes off
    EXPECT_EQ(Int(7), 1);
    EXPECT_EQ(Int(10), 0);

    EXPECT_EQ(Shown("KnotAxis"), nullptr); // Apply shows no knots
    CallAfter(-1, VRN_MDLR_EVENT_INTERMEDIATE);
    ASSERT_NE(Shown("KnotAxis"), nullptr);
    ASSERT_NE(Shown("KnotSeq"), nullptr);
    // Five U points: basis functions 2 to 6, coloured by the bits of 1 to 5.
    const int rgb[5][3] = {{255, 128, 128}, {128, 255, 128}, {255, 255, 128}, {128, 128, 255},
                           {255, 128, 255}};
    for (int j = 0; j < 5; j++) {
        const std::string name = "BasisFunc" + std::to_string(j + 2);
        const VPObjectStruct *f = Shown(name);
        ASSERT_NE(f, nullptr) << name;
        int r = 0, g = 0, b = 0;
        ASSERT_TRUE(AttrIDGetObjectRGBColor(f, &r, &g, &b));
        EXPECT_EQ(r, rgb[j][0]) << name;
        EXPECT_EQ(g, rgb[j][1]) << name;
        EXPECT_EQ(b, rgb[j][2]) << name;
    }
    EXPECT_EQ(Shown("BasisFunc7"), nullptr);

}

// The control points of Srf as a point list, as the view shows them.
VPObjectStruct *PointList(const CagdSrfStruct *Srf)
{
    VPVertexStruct *head = nullptr;
    for (int k = Srf->ULength * Srf->VLength - 1; k >= 0; k--) {
        VPVertexStruct *v = VPAllocVertex2(head);
        const double w = CAGD_IS_RATIONAL_PT(Srf->PType) ? Srf->Points[0][k] : 1.0;
        for (int c = 0; c < 3; c++)
            v->Coord[c] = Srf->Points[c + 1][k] / w;
        head = v;
    }
    return VPGenPOINTLISTObject(VPAllocPolygon(0, head, nullptr));
}

TEST_F(EditSurfaceTest, ControlPointsFollowACtrlShiftDrag)
{
    for (const bool rational : {false, true}) {
        SCOPED_TRACE(rational ? "rational" : "polynomial");
        OpenOn(Grid(4, 4, false, 3, 3, rational));
        const int geomBefore = KelmoMdlrDllPickGeomObjTypeMask(Record(), 0x20000000);
        VPObjectStruct *points = PointList(Result());
        // Point 5 is (1, 1, 0.1).
        VrnMdlrMouseEventStruct plain =
            KelmoHarnessPointerEvent(VRN_MDLR_MOUSE_LEFT_DOWN, 0, points, {1, 1, 0.1});
        EXPECT_FALSE(Host.Mouse(plain));
        VrnMdlrMouseEventStruct down =
            KelmoHarnessPointerEvent(VRN_MDLR_MOUSE_LEFT_DOWN, kCtrlShift, points, {1.005, 1, 0.1});
        ASSERT_TRUE(Host.Mouse(down));
        VrnMdlrMouseEventStruct move =
            KelmoHarnessPointerEvent(VRN_MDLR_MOUSE_OTHER, kCtrlShift, nullptr, {1.5, 0.5, 2});
        ASSERT_TRUE(Host.Mouse(move));
        const CagdCtlPtStruct *p = Table(12).GetCtlPt(5);
        const double w = rational ? 2.0 : 1.0;
        EXPECT_EQ(p->Coords[1], 1.5 * w);
        EXPECT_EQ(p->Coords[2], 0.5 * w);
        EXPECT_EQ(p->Coords[3], 2 * w);
        EXPECT_EQ(p->Coords[0], rational ? 2.0 : 0.0); // the weight stays
        Host.Call(VRN_MDLR_EVENT_APPLY);
        const CagdSrfStruct *srf = Result();
        ASSERT_NE(srf, nullptr);
        EXPECT_EQ(srf->Points[1][5] / (rational ? srf->Points[0][5] : 1.0), 1.5);
        VrnMdlrMouseEventStruct up =
            KelmoHarnessPointerEvent(VRN_MDLR_MOUSE_LEFT_UP, kCtrlShift, nullptr, {1.5, 0.5, 2});
        EXPECT_TRUE(Host.Mouse(up));
        EXPECT_EQ(KelmoMdlrDllPickGeomObjTypeMask(Record(), 0x20000000), geomBefore);
        // Far from every point: nothing to drag.
        VrnMdlrMouseEventStruct far =
            KelmoHarnessPointerEvent(VRN_MDLR_MOUSE_LEFT_DOWN, kCtrlShift, points, {9, 9, 9});
        EXPECT_FALSE(Host.Mouse(far));
        VPFreeObject(points);
        Host.Close();
    }
}

// The point of the knot axis at knot value T (the domain [T0, T1]).
std::array<double, 3> OnAxis(const VPObjectStruct *Axis, double T, double T0, double T1)
{
    const CagdCrvStruct *line = Axis->U.Crvs;
    std::array<double, 3> p{};
    for (int c = 0; c < 3; c++) {
        const double s = line->Points[c + 1][0], e = line->Points[c + 1][1];
        p[static_cast<size_t>(c)] = s + (T - T0) / (T1 - T0) * (e - s);
    }
    return p;
}

TEST_F(EditSurfaceTest, AKnotDraggedPastItsNeighbourKeepsBothAndSnapsNearOne)
{
    // Six points of order 4: knots 0 0 0 0 1 2.2 3 3 3 3, domain [0, 3].
    CagdSrfStruct *srf = Grid(6, 4, false, 4, 3);
    const double knots[10] = {0, 0, 0, 0, 1, 2.2, 3, 3, 3, 3};
    std::memcpy(srf->UKnotVector, knots, sizeof(knots));
    OpenOn(srf);
    EXPECT_EQ(Int(6), 0); // not uniform: general
    Int(7) = 1;
    CallAfter(7, VRN_MDLR_EVENT_INTERMEDIATE);
    const VPObjectStruct *axis = Shown("KnotAxis");
    const VPObjectStruct *marks = Shown("KnotSeq");
    ASSERT_NE(axis, nullptr);
    ASSERT_NE(marks, nullptr);
    ASSERT_TRUE(VP_IS_POLY_OBJ(marks)); // marks are picked as polylines

    VrnMdlrMouseEventStruct down = KelmoHarnessPointerEvent(VRN_MDLR_MOUSE_LEFT_DOWN, kCtrlShift,
                                                            marks, OnAxis(axis, 1, 0, 3));
    ASSERT_TRUE(Host.Mouse(down));
    VrnMdlrMouseEventStruct past = KelmoHarnessPointerEvent(VRN_MDLR_MOUSE_OTHER, kCtrlShift,
                                                            nullptr, OnAxis(axis, 2.5, 0, 3));
    ASSERT_TRUE(Host.Mouse(past));
    // The table against the values wanted (the drag computes them from
    // positions on the axis: equal within rounding).
    const auto values = [this](const std::vector<double> &Want) {
        std::string diff;
        if (Table(8).GetLength() != static_cast<int>(Want.size()))
            return std::string("length ") + std::to_string(Table(8).GetLength());
        for (int i = 0; i < Table(8).GetLength(); i++)
            if (std::fabs(Table(8).GetNumber(i) - Want[static_cast<size_t>(i)]) > 1e-9)
                diff += std::to_string(i) + ": " + std::to_string(Table(8).GetNumber(i)) + " ";
        return diff;
    };
    std::vector<double> want = {0, 0, 0, 0, 2.2, 2.5, 3, 3, 3, 3};
    EXPECT_EQ(values(want), "");
    // The dragged knot, not its old neighbour, moves on.
    VrnMdlrMouseEventStruct back = KelmoHarnessPointerEvent(VRN_MDLR_MOUSE_OTHER, kCtrlShift,
                                                            nullptr, OnAxis(axis, 1.5, 0, 3));
    ASSERT_TRUE(Host.Mouse(back));
    want = {0, 0, 0, 0, 1.5, 2.2, 3, 3, 3, 3};
    EXPECT_EQ(values(want), "");
    // Within the pick distance of 2.2 it snaps onto it.
    VrnMdlrMouseEventStruct near = KelmoHarnessPointerEvent(VRN_MDLR_MOUSE_OTHER, kCtrlShift,
                                                            nullptr, OnAxis(axis, 2.21, 0, 3));
    ASSERT_TRUE(Host.Mouse(near));
    want = {0, 0, 0, 0, 2.2, 2.2, 3, 3, 3, 3};
    EXPECT_EQ(values(want), "");
    VrnMdlrMouseEventStruct up = KelmoHarnessPointerEvent(VRN_MDLR_MOUSE_LEFT_UP, kCtrlShift,
                                                          nullptr, OnAxis(axis, 2.01, 0, 3));
    EXPECT_TRUE(Host.Mouse(up));
}

TEST_F(EditSurfaceTest, KnotMarksOfABezierSurfaceAreNotDragged)
{
    CagdSrfStruct *bezier = BzrSrfNew(3, 3, CAGD_PT_E3_TYPE);
    for (int k = 0; k < 9; k++) {
        bezier->Points[1][k] = k % 3;
        bezier->Points[2][k] = k / 3;
    }
    OpenOn(bezier);
    Int(6) = 0;
    Int(7) = 1;
    CallAfter(7, VRN_MDLR_EVENT_INTERMEDIATE);
    const VPObjectStruct *marks = Shown("KnotSeq");
    const VPObjectStruct *axis = Shown("KnotAxis");
    ASSERT_NE(marks, nullptr);
    ASSERT_NE(axis, nullptr);
    VrnMdlrMouseEventStruct down = KelmoHarnessPointerEvent(VRN_MDLR_MOUSE_LEFT_DOWN, kCtrlShift,
                                                            marks, OnAxis(axis, 0.5, 0, 1));
    EXPECT_FALSE(Host.Mouse(down));
}

} // namespace
