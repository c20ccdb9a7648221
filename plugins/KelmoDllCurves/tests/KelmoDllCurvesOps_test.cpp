// Editing, edit operations, evaluation and symbolic operations of the curve
// plug-in on the headless harness, checked against closed forms.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <strings.h>

#include <gtest/gtest.h>

#include "KelmoDllCurves.h"
#include "CurvesTestFixture.h"
#include "VrnDspObjDependency.h"
#include "mvar.h"
#include "vg.h"

namespace
{

// Drives the curve plug-in's edit, evaluation and symbolic functions through the harness and
// compares what they leave in the scene with values worked out by hand. A typical test adds input
// curves with AddBsp or AddBzr, wraps the returned names with Ref into a coded parameter string,
// and hands that string with a function's id to Host.Run. The result is then looked up by the name
// given after G, and refusals are recognised by their status text through Said. Two tests work
// without this fixture and make their own harness: the knot dragging one and the object dependency
// one at the end.
class CurveOpsTest : public CurvesFixture
{
  protected:
    // A polynomial B-spline (E3) of the given points, order and open knots
    // over [0, 1], added to the scene; its name.
    std::string AddBsp(std::initializer_list<std::array<double, 3>> Pts, int Order)
    {
        // Needs at least Order points, since an open knot vector repeats each end knot Order
        // times. In an E3 curve Points[1] to Points[3] hold x, y and z, so the loop writes at j +
        // 1.
        CagdCrvStruct *crv = BspCrvNew(static_cast<int>(Pts.size()), Order, CAGD_PT_E3_TYPE);
        int i = 0;
        for (const auto &p : Pts) {
            for (int j = 0; j < 3; j++)
                crv->Points[j + 1][i] = p[j];
            i++;
        }
        // The vector takes Length + Order knots: 4 points of order 3 give the seven knots 0 0 0
        // 0.5 1 1 1. The first and last points are therefore the curve's ends, at parameters 0 and
        // 1.
        BspKnotUniformOpen(crv->Length, Order, crv->KnotVector);
        return Host.AddObject(VPGenCRVObject(crv));
    }
    // A Bezier's order is its number of points and its domain is [0, 1], so neither an order nor
    // knots are asked for. Three points give a quadratic, which the closed forms below rely on.
    std::string AddBzr(std::initializer_list<std::array<double, 3>> Pts)
    {
        CagdCrvStruct *crv = BzrCrvNew(static_cast<int>(Pts.size()), CAGD_PT_E3_TYPE);
        int i = 0;
        for (const auto &p : Pts) {
            for (int j = 0; j < 3; j++)
                crv->Points[j + 1][i] = p[j];
            i++;
        }
        return Host.AddObject(VPGenCRVObject(crv));
    }
    // The object parameter as the coded string spells it: a scene name AB becomes O"AB"; with the
    // semicolon that ends the parameter, so references can be joined directly.
    static std::string Ref(const std::string &Name) { return "O\"" + Name + "\";"; }
};

TEST_F(CurveOpsTest, EditCurveOfABezierForcesItsOrderAndBsplineTablesAreChecked)
{
    const std::string bzr = AddBzr({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}});
    // I3 asks for order 3, but the curve is a Bezier of five points and must stay one, so the
    // result is expected with order 5.
    ASSERT_TRUE(Host.Run("VRN_MDLR_CRV_EDIT_CRV", "G\"E5\";" + Ref(bzr) + "I3;"));
    ASSERT_NE(Curve("E5"), nullptr);
    EXPECT_EQ(Curve("E5")->Order, 5);
    EXPECT_TRUE(CAGD_IS_BEZIER_CRV(Curve("E5")));

    // A general knot table of 9 for 6 points of order 4.
    const std::string bsp =
        AddBsp({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}, {5, 1, 0}}, 4);
    // Builds the list LP6,E3 0 0 0,E3 1 1 0,E3 2 0 0 and so on: the count first, then the points
    // with their type. It is shared by the two runs below.
    std::string pts = "LP6";
    for (int i = 0; i < 6; i++)
        pts += ",E3 " + std::to_string(i) + " " + std::to_string(i % 2) + " 0";
    // With end condition E0 the given knot table is used as it is, so its size has to be points
    // plus order: 6 + 4 = 10. Nine knots bring the message with the three numbers filled in.
    Host.Run("VRN_MDLR_CRV_EDIT_CRV", "G\"E9\";" + Ref(bsp) + "I4;E0;B0;LN9,0,0,0,0,1,1,1,1,1;" +
                                          pts + ";");
    EXPECT_TRUE(Said("Knot sequence length (9) differs from Control polygon Length (6) + Order (4)."));
    // Here the table has the 10 knots that E0 would accept, but E3 asks for a periodic curve,
    // which needs a longer vector.
    Host.Run("VRN_MDLR_CRV_EDIT_CRV", "G\"EP\";" + Ref(bsp) + "I4;E3;B0;LN10,0,0,0,0,.5,1,1,1,1,1;" +
                                          pts + ";");
    // Periodic: uniform knots replace the table, 6 + 4 + 3 = 13 of them.
    ASSERT_NE(Curve("EP"), nullptr);
    EXPECT_TRUE(Curve("EP")->Periodic);
}

TEST_F(CurveOpsTest, EditCurveAcceptsAThousandPointsAndRefusesOneMore)
{
    // This four-point curve only serves as the object to edit; the point list in the coding
    // replaces its points, so the result's size depends on n alone.
    const std::string bsp = AddBsp({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}}, 4);
    for (const int n : {1000, 1001}) { // each run its own result name
        std::string pts = "LP" + std::to_string(n);
        for (int i = 0; i < n; i++)
            pts += ",E3 " + std::to_string(i) + " 0 0";
        const std::string name = "T" + std::to_string(n);
        // LN0 hands over an empty knot table. The run with 1000 points still gives a curve, so
        // under E1 the knots do not have to come from the table.
        Host.Run("VRN_MDLR_CRV_EDIT_CRV", "G\"" + name + "\";" + Ref(bsp) + "I4;E1;B0;LN0;" + pts + ";");
        if (n == 1000)
            EXPECT_NE(Curve(name), nullptr);
        else
            EXPECT_TRUE(Said("Incorrect number of control points (1001)."));
    }
}

// Calls the knot functions directly, without a panel or a scene. The harness is still created
// first and outlives both tables.
TEST(CurveEditKnotTest, ADraggedKnotSnapsToANeighbourAndTheTableStaysSorted)
{
    KelmoPluginHarness host;
    KelmoMdlrDllListValsClass knots(VRN_MDLR_NUMERIC_TABLE_EXPR, 0);
    const double kv[] = {0, 0, 0, 0, 0.3, 0.6, 1, 1, 1, 1};
    // The table is sized before its numbers are set. Ten knots of order 4 belong to six control
    // points, and the domain runs from knot 3 (0) to knot 6 (1), which leaves knots 4 and 5 as the
    // inner ones.
    knots.Reset(10, VRN_MDLR_NO_EXPR);
    for (int i = 0; i < 10; i++)
        knots.SetNumber(i, kv[i]);
    // Knot 4 (0.3) dragged to 0.59: within 0.02 of 0.6, it becomes 0.6.
    ASSERT_TRUE(VrnMdlrCrvEditDragKnot(&knots, 4, 4, 0.59, 0.02));
    // Compared exactly: 0.59 is 0.01 from its neighbour, and snapping must copy the neighbour's
    // value rather than come near it, so that the two knots form a true double knot.
    EXPECT_EQ(knots.GetNumber(4), 0.6);
    EXPECT_EQ(knots.GetNumber(5), 0.6);
    // Dragged past its neighbour: the table is sorted again.
    ASSERT_TRUE(VrnMdlrCrvEditDragKnot(&knots, 4, 4, 0.9, 0.02));
    for (int i = 1; i < 10; i++)
        EXPECT_LE(knots.GetNumber(i - 1), knots.GetNumber(i));
    // A degenerate domain offers no drag.
    KelmoMdlrDllListValsClass flat(VRN_MDLR_NUMERIC_TABLE_EXPR, 0);
    // With eight knots of order 4 the domain runs from knot 3 to knot 4. The values are left as
    // Reset leaves them, so the domain has no length and a position along it cannot be turned into
    // a parameter.
    flat.Reset(8, VRN_MDLR_NO_EXPR);
    EXPECT_FALSE(VrnMdlrCrvEditDragKnot(&flat, 4, 4, 0.5, 0.02));
    const double start[3] = {0, 0, 0}, end[3] = {1, 0, 0}, at[3] = {0.5, 0, 0};
    // The position tested is the midpoint of the segment from start to end, so -1, the answer for
    // no knot, cannot come from pointing too far away.
    EXPECT_EQ(VrnMdlrCrvEditPickKnot(&flat, 4, start, end, at), -1);
}

TEST_F(CurveOpsTest, PowerBasisCurvesAreRefusedOnTheStatusLine)
{
    CagdCrvStruct *pwr = PwrCrvNew(3, CAGD_PT_E3_TYPE);
    // Sets the linear coefficient of x to 1, which makes x(t) = t. The shape is of no importance
    // here; only the power basis is, because VrnMdlrCrvIsEditable accepts just Bezier and B-spline
    // curves.
    pwr->Points[1][1] = 1;
    const std::string name = Host.AddObject(VPGenCRVObject(pwr));
    Host.Run("VRN_MDLR_CRV_REPARAM", "G\"P\";" + Ref(name) + "R0;R2;");
    EXPECT_TRUE(Said("Only Bezier or B-spline curves."));
    // The refusal must also stop the function: a status text together with an inserted curve would
    // not do.
    EXPECT_EQ(Obj("P"), nullptr);
}

TEST_F(CurveOpsTest, DivideChecksABsplinesDomainAndABezierDividesIntoTwo)
{
    const std::string bsp = AddBsp({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}}, 3);
    // Open knots give the B-spline the domain [0, 1], and R0 is its very start, where one of the
    // two pieces would have no length. Nothing may be inserted.
    Host.Run("VRN_MDLR_CRV_DIVIDE", "G\"D1\";" + Ref(bsp) + "R0;");
    EXPECT_EQ(Obj("D1"), nullptr);
    const std::string bzr = AddBzr({{0, 0, 0}, {1, 2, 0}, {2, 0, 0}});
    // For these points x(t) = 2t and y(t) = 4t(1 - t), so t = 0.25 gives x = 0.5 and y = 4 * 0.25
    // * 0.75 = 0.75.
    ASSERT_TRUE(Host.Run("VRN_MDLR_CRV_DIVIDE", "G\"D2\";" + Ref(bzr) + "R0.25;"));
    const VPObjectStruct *list = Obj("D2");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(VPListObjectLength(list), 2);
    // The halves meet at the quadratic's point at 0.25: (0.5, 0.75).
    double end[3], start[3];
    // The result is a list object whose members each hold a curve, in the order of travel: the
    // piece before the parameter comes first.
    const CagdCrvStruct *first = VPListObjectGet(list, 0)->U.Crvs;
    const CagdCrvStruct *second = VPListObjectGet(list, 1)->U.Crvs;
    double a, b;
    // The end parameters are asked for instead of assumed, so the check holds whatever domains the
    // two pieces are given.
    CagdCrvDomain(first, &a, &b);
    CagdCrvEvalToE3(first, b, end);
    CagdCrvDomain(second, &a, &b);
    CagdCrvEvalToE3(second, a, start);
    EXPECT_NEAR(end[0], 0.5, 1e-12);
    EXPECT_NEAR(end[1], 0.75, 1e-12);
    EXPECT_NEAR(start[1], 0.75, 1e-12);
}

// The curve has order 4 and I3 asks for less, so one run covers both effects: the message appears,
// and the curve is nevertheless raised by one, to order 5.
TEST_F(CurveOpsTest, RaiseBelowTheOrderReportsAndRaisesByOneKeepingTheShape)
{
    const std::string bsp = AddBsp({{0, 0, 0}, {1, 3, 0}, {2, -1, 1}, {3, 1, 0}, {4, 0, 2}}, 4);
    Host.Run("VRN_MDLR_CRV_RAISE", "G\"R\";" + Ref(bsp) + "I3;");
    EXPECT_TRUE(Said("Requested order is lower/equal to curve's order."));
    const CagdCrvStruct *raised = Curve("R");
    ASSERT_NE(raised, nullptr);
    EXPECT_EQ(raised->Order, 5);
    // Compares the two curves at the same 51 parameters of [0, 1]. This is stricter than comparing
    // shapes: raising the order must leave the parametrization alone as well.
    for (int s = 0; s <= 50; s++) {
        double p[3], q[3];
        CagdCrvEvalToE3(Curve(bsp), s / 50.0, p);
        CagdCrvEvalToE3(raised, s / 50.0, q);
        for (int j = 0; j < 3; j++)
            EXPECT_NEAR(p[j], q[j], 1e-12);
    }
}

TEST_F(CurveOpsTest, ReparamSwapsItsEndsAndRefusesAZeroDomain)
{
    const std::string bsp = AddBsp({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, 3);
    // The bounds are given in falling order, 2 then 1, and must be exchanged to give the domain
    // [1, 2] instead of being refused.
    ASSERT_TRUE(Host.Run("VRN_MDLR_CRV_REPARAM", "G\"RP\";" + Ref(bsp) + "R2;R1;"));
    double a, b;
    ASSERT_NE(Curve("RP"), nullptr);
    CagdCrvDomain(Curve("RP"), &a, &b);
    EXPECT_EQ(a, 1.0);
    EXPECT_EQ(b, 2.0);
    // Equal bounds cannot be put right by exchanging them: an interval of no length has no usable
    // mapping onto the curve, so the function reports it.
    Host.Run("VRN_MDLR_CRV_REPARAM", "G\"RZ\";" + Ref(bsp) + "R1;R1;");
    EXPECT_TRUE(Said("Zero size domain selected."));
}

TEST_F(CurveOpsTest, RefineAllTwiceDoublesTheSpansTwice)
{
    // Six points of order 3 have 6 - 3 + 1 = 4 spans. Turned round, a curve of n spans has n + 2
    // points, which is how the expected length is reached.
    const std::string bsp =
        AddBsp({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}, {5, 1, 0}}, 3);
    // 4 spans -> 8 -> 16: 16 + 2 = 18 control points.
    ASSERT_TRUE(Host.Run("VRN_MDLR_CRV_REFINE", "G\"RF\";" + Ref(bsp) + "R0;B1;I2;"));
    ASSERT_NE(Curve("RF"), nullptr);
    // One pass alone would stop at 8 + 2 = 10 points, so 18 shows that the second pass worked on
    // the result of the first.
    EXPECT_EQ(Curve("RF")->Length, 18);
}

TEST_F(CurveOpsTest, FromMeshAtTheMeshSizeReports)
{
    // The mesh is 3 by 4, with different sizes so that a mix-up of the two directions shows: index
    // 3 would be valid along the longer one.
    CagdSrfStruct *srf = BspSrfNew(3, 4, 2, 2, CAGD_PT_E3_TYPE);
    const std::string name = Host.AddObject(VPGenSRFObject(srf));
    Host.Run("VRN_MDLR_CRV_FROM_MESH", "G\"FM\";" + Ref(name) + "I3;S1301;");
    EXPECT_TRUE(Said("Index (3) outside mesh size [0, 3]."));
    // Index 2 is the last of the three, counted from zero, and is accepted under the same
    // direction code that refused 3.
    ASSERT_TRUE(Host.Run("VRN_MDLR_CRV_FROM_MESH", "G\"FM\";" + Ref(name) + "I2;S1301;"));
    EXPECT_NE(Curve("FM"), nullptr);
}

TEST_F(CurveOpsTest, MergeOfTwoEqualPointsFails)
{
    // Both inputs are the point (1, 1, 0), so there is no distance for a joining curve to span.
    Host.Run("VRN_MDLR_CRV_MERGE", "G\"M\";s0;O\"\";B0;V1 1 0;s0;O\"\";B0;V1 1 0;s0;R0.1;");
    EXPECT_TRUE(Said("Failed to compute merged curve."));
    // Differs from the failing run only in the result's name and the first point, now (0, 0, 0),
    // so the failure above comes from the points being equal and not from the coding.
    ASSERT_TRUE(Host.Run("VRN_MDLR_CRV_MERGE", "G\"M2\";s0;O\"\";B0;V0 0 0;s0;O\"\";B0;V1 1 0;s0;R0.1;"));
    EXPECT_NE(Curve("M2"), nullptr);
}

TEST_F(CurveOpsTest, OffsetGoesToTheLeftOfTheDirectionOfTravel)
{
    // The kernel's rule: a positive distance moves along the tangent turned
    // +90 degrees about Z, to the left of the travel. A counter-clockwise
    // unit circle shrinks, a clockwise one grows; a negative distance the
    // opposite.
    const double centre[3] = {0, 0, 0};
    CagdCrvStruct *ccw = BspCrvCreateCircle(centre, 1);
    // The reversed circle has the same points in the opposite order of travel, so any difference
    // between the two offsets comes from direction alone.
    CagdCrvStruct *cw = CagdCrvReverse(ccw);
    // The shoelace sum over the sampled polygon: positive for a counter-clockwise path, negative
    // for a clockwise one. The circle's first and last samples coincide, so no closing term is
    // needed.
    const auto signedArea = [](const CagdCrvStruct *C) {
        const auto points = CurvePoints(C, 200);
        double area = 0;
        for (size_t s = 0; s + 1 < points.size(); s++) {
            const auto &p = points[s], &q = points[s + 1];
            area += (p[0] * q[1] - q[0] * p[1]) / 2;
        }
        return area;
    };
    // Checks the premise of the cases below. A polygon inscribed in the unit circle has an area a
    // little under pi, so 3.0 leaves room for sampling while a wrong direction is off by about 6.
    // If this fails, the expected radii mean nothing.
    ASSERT_GT(signedArea(ccw), 3.0);
    ASSERT_LT(signedArea(cw), -3.0);
    const std::string names[2] = {Host.AddObject(VPGenCRVObject(ccw)),
                                  Host.AddObject(VPGenCRVObject(cw))};
    struct Case {
        int Circle; // 0 counter-clockwise, 1 clockwise
        const char *Distance;
        double Radius;
    };
    // Traced for the first row: travelling counter-clockwise the centre is on the left, so +0.1
    // moves inwards and gives 1 - 0.1 = 0.9. Changing either the direction or the sign turns it
    // into 1.1.
    const Case cases[] = {{0, "0.1", 0.9}, {0, "-0.1", 1.1}, {1, "0.1", 1.1}, {1, "-0.1", 0.9}};
    int n = 0;
    for (const Case &c : cases) {
        const std::string result = "Of" + std::to_string(n++);
        SCOPED_TRACE(result);
        ASSERT_TRUE(Host.Run("VRN_MDLR_CRV_OFFSET", "G\"" + result + "\";" + Ref(names[c.Circle]) +
                                                         "R" + c.Distance + ";R0.01;B1;B1;"));
        const CagdCrvStruct *off = Curve(result);
        ASSERT_NE(off, nullptr);
        // An offset to the wrong side would miss the radius by 0.2, twenty times the allowance of
        // 0.01, so approximation error cannot hide it.
        for (const auto &p : CurvePoints(off, 100))
            EXPECT_NEAR(std::hypot(p[0], p[1]), c.Radius, 0.01);
    }
}

TEST_F(CurveOpsTest, RoundOfAnLGivesAnArcOfTheRadiusTangentToBoth)
{
    // (0, 1) -> (0, 0) -> (1, 0): a corner at the origin.
    CagdCrvStruct *l = BspCrvNew(3, 2, CAGD_PT_E3_TYPE);
    // Only the two coordinates that are 1 are written; the others count on being zero in the new
    // curve.
    l->Points[2][0] = 1;
    l->Points[1][2] = 1;
    // Order 2 makes the curve a polyline with the knots 0 0 0.5 1 1, so the middle point is a
    // sharp corner that the curve passes through.
    BspKnotUniformOpen(3, 2, l->KnotVector);
    const std::string name = Host.AddObject(VPGenCRVObject(l));
    ASSERT_TRUE(Host.Run("VRN_MDLR_CRV_ROUND_CHAMFER", "G\"Rd\";" + Ref(name) + "s0;R0.2;"));
    const CagdCrvStruct *rounded = Curve("Rd");
    ASSERT_NE(rounded, nullptr);
    // Every point near the corner lies on the circle about (0.2, 0.2) of
    // radius 0.2; the rest on the two legs.
    int onArc = 0;
    for (const auto &p : CurvePoints(rounded, 400)) {
        // The arc touches the legs at (0.2, 0) and (0, 0.2). The margin of 1e-9 sends samples at
        // those two points to the leg branch, where one coordinate has to be zero.
        if (p[0] < 0.2 - 1e-9 && p[1] < 0.2 - 1e-9) {
            EXPECT_NEAR(std::hypot(p[0] - 0.2, p[1] - 0.2), 0.2, 1e-9);
            onArc++;
        } else {
            EXPECT_NEAR(std::min(std::fabs(p[0]), std::fabs(p[1])), 0.0, 1e-9);
        }
    }
    // Without this count the test could pass with no sample in the corner region, and the arc
    // would never have been checked.
    EXPECT_GT(onArc, 5);
}

TEST_F(CurveOpsTest, DomainGivesItsMessageAndATaggedList)
{
    const std::string bsp = AddBsp({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, 3);
    ASSERT_TRUE(Host.Run("VRN_MDLR_CRV_DOMAIN", "G\"Dm\";" + Ref(bsp)));
    EXPECT_TRUE(Said("Evaluated domain [0.000000  1.000000]"));
    const VPObjectStruct *list = Obj("Dm");
    ASSERT_NE(list, nullptr);
    // The two members are plain numbers, so a reader of the list tells them apart by order and by
    // the string attribute checked next.
    ASSERT_EQ(VPListObjectLength(list), 2);
    EXPECT_STREQ(AttrIDGetObjectStrAttrib(VPListObjectGet(list, 0), 565), "TMin");
    EXPECT_STREQ(AttrIDGetObjectStrAttrib(VPListObjectGet(list, 1), 565), "TMax");
    EXPECT_EQ(VPListObjectGet(list, 1)->U.R, 1.0);
}

TEST_F(CurveOpsTest, EvaluatedPositionIsThePointLoggedAndInserted)
{
    // A polynomial line and a rational circle: the point object holds the
    // curve's point and the message shows the same coordinates.
    const std::string line = AddBsp({{0, 0, 0}, {4, 3, 1}}, 2);
    const double centre[3] = {1, -1, 0};
    const std::string circle = Host.AddObject(VPGenCRVObject(BspCrvCreateCircle(centre, 2)));
    struct Case {
        std::string Curve, Result;
        double T;
        std::array<double, 3> Expected;
        const char *Message;
    };
    // The line at 0.5 is halfway to (4, 3, 1), so (2, 1.5, 0.5). The circle's row has no message;
    // that null selects the other check below, and its Expected is not read.
    const Case cases[] = {
        {line, "Pl", 0.5, {2, 1.5, 0.5}, "Evaluated position [ 2.000000 1.500000 0.500000]"},
        {circle, "Pc", 0.25, {0, 0, 0}, nullptr},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.Result);
        ASSERT_TRUE(Host.Run("VRN_MDLR_CRV_EVAL", "G\"" + k.Result + "\";" + Ref(k.Curve) + "R" +
                                                      std::to_string(k.T) + ";"));
        const VPObjectStruct *pt = Obj(k.Result);
        ASSERT_NE(pt, nullptr);
        ASSERT_EQ(pt->ObjType, VP_OBJ_CTLPT);
        const CagdCtlPtStruct &cp = pt->U.CtlPt;
        // A rational point stores its weight in slot 0 and x, y, z multiplied by it, so the
        // Euclidean point needs the division. In a polynomial point slot 0 carries no weight and
        // must not be used.
        const bool rational = CAGD_IS_RATIONAL_PT(cp.PtType);
        std::array<double, 3> got;
        for (int j = 0; j < 3; j++)
            got[j] = rational ? cp.Coords[j + 1] / cp.Coords[0] : cp.Coords[j + 1];
        if (k.Message != nullptr) {
            for (int j = 0; j < 3; j++)
                EXPECT_NEAR(got[j], k.Expected[j], 1e-12) << j;
            EXPECT_TRUE(Said(k.Message));
        } else {
            // On the circle, and the message's homogeneous point is the object's.
            EXPECT_NEAR(std::hypot(got[0] - centre[0], got[1] - centre[1]), 2.0, 1e-12);
            EXPECT_NEAR(got[2], 0.0, 1e-12);
            // The expected text is built from the inserted object's own four stored numbers,
            // undivided, so the message and the object have to come from the same evaluation.
            char text[160];
            std::snprintf(text, sizeof text, "Evaluated position [%f %f %f %f]", cp.Coords[0],
                          cp.Coords[1], cp.Coords[2], cp.Coords[3]);
            EXPECT_TRUE(Said(text)) << text;
        }
    }
}

// Curvature is 1 / radius = 1 / 2 at any parameter, although a rational circle is not traversed at
// constant speed. Three unrelated parameters show that the speed has been divided out.
TEST_F(CurveOpsTest, CurvatureOfARadiusTwoCircleIsAHalf)
{
    const double centre[3] = {1, -1, 0};
    const std::string circle = Host.AddObject(VPGenCRVObject(BspCrvCreateCircle(centre, 2)));
    for (const double t : {0.1, 0.37, 0.8}) {
        // The parameter only serves to keep the three result names apart: K10, K37 and K80.
        const std::string name = "K" + std::to_string(static_cast<int>(t * 100));
        ASSERT_TRUE(Host.Run("VRN_MDLR_CRV_EVAL_CRVTR", "G\"" + name + "\";" + Ref(circle) + "R" +
                                                           std::to_string(t) + ";"));
        ASSERT_NE(Obj(name), nullptr);
        EXPECT_NEAR(Obj(name)->U.R, 0.5, 1e-6);
    }
}

TEST_F(CurveOpsTest, CrossingLinesMeetAtTheirPointAndDisjointCurvesDoNot)
{
    const std::string l1 = AddBsp({{0, 0, 0}, {2, 1, 0}}, 2);
    const std::string l2 = AddBsp({{0, 1, 0}, {1, 0, 0}}, 2);
    ASSERT_TRUE(Host.Run("VRN_MDLR_CRV_EVAL_INTER", "G\"X\";" + Ref(l1) + Ref(l2) + "R1e-9;B1;"));
    const VPObjectStruct *hits = Obj("X");
    ASSERT_NE(hits, nullptr);
    // Exactly one hit is required, so a crossing reported twice fails here before its position is
    // looked at.
    ASSERT_EQ(VPListObjectLength(hits), 1);
    // y = x / 2 and y = 1 - x meet at (2/3, 1/3).
    EXPECT_NEAR(VPListObjectGet(hits, 0)->U.Pt[0], 2.0 / 3, 1e-6);
    EXPECT_NEAR(VPListObjectGet(hits, 0)->U.Pt[1], 1.0 / 3, 1e-6);
    // A segment at y = 5, while the first line reaches no higher than y = 1, so there is no common
    // point to find.
    const std::string far = AddBsp({{5, 5, 0}, {6, 5, 0}}, 2);
    Host.Run("VRN_MDLR_CRV_EVAL_INTER", "G\"Y\";" + Ref(l1) + Ref(far) + "R1e-9;B1;");
    EXPECT_TRUE(Said("Curves do not intersect."));
}

TEST_F(CurveOpsTest, BlendEndsReproduceTheInputs)
{
    const std::string c1 = AddBsp({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, 3);
    // Four points against the first curve's three, both of order 3, so the inputs have different
    // knot vectors. The blend can only combine them point by point after bringing them to common
    // knots.
    const std::string c2 = AddBsp({{0, 2, 0}, {1, 3, 1}, {2, 2, 0}, {3, 2, 0}}, 3);
    for (const double f : {0.0, 1.0}) {
        const std::string name = f == 0 ? "BlA" : "BlB";
        ASSERT_TRUE(Host.Run("VRN_MDLR_CRV_EVAL_BLEND", "G\"" + name + "\";" + Ref(c1) + Ref(c2) +
                                                           "R" + std::to_string(f) + ";"));
        const CagdCrvStruct *blend = Curve(name);
        ASSERT_NE(blend, nullptr);
        for (int s = 0; s <= 20; s++) {
            double p[3], q[3];
            CagdCrvEvalToE3(blend, s / 20.0, p);
            // Factor 0 must give the first curve and factor 1 the second, at equal parameters.
            // This also shows that making the knots agree did not alter either shape.
            CagdCrvEvalToE3(Curve(f == 0 ? c1 : c2), s / 20.0, q);
            for (int j = 0; j < 3; j++)
                EXPECT_NEAR(p[j], q[j], 1e-12);
        }
    }
}

TEST_F(CurveOpsTest, SymbolicResultsMatchClosedForms)
{
    // C1(t) = (t, t^2, 0) and C2(t) = (1, t, t) as quadratic Beziers.
    const std::string c1 = AddBzr({{0, 0, 0}, {0.5, 0, 0}, {1, 1, 0}});
    const std::string c2 = AddBzr({{1, 0, 0}, {1, 0.5, 0.5}, {1, 1, 1}});
    struct Case {
        const char *StrId;
        bool Binary;
        // The closed form of component j at t. A plain function pointer is enough because the
        // lambdas in the table capture nothing.
        double (*F)(double t, int j);
    };
    const Case cases[] = {
        {"VRN_MDLR_CRV_DERIVE", false, [](double t, int j) { return j == 0 ? 1 : j == 1 ? 2 * t : 0; }},
        {"VRN_MDLR_CRV_INTEGRATE", false,
         [](double t, int j) { return j == 0 ? t * t / 2 : j == 1 ? t * t * t / 3 : 0; }},
        {"VRN_MDLR_CRV_ADD", true, [](double t, int j) { return j == 0 ? t + 1 : j == 1 ? t * t + t : t; }},
        {"VRN_MDLR_CRV_SUB", true, [](double t, int j) { return j == 0 ? t - 1 : j == 1 ? t * t - t : -t; }},
        {"VRN_MDLR_CRV_MULT", true, [](double t, int j) { return j == 0 ? t : j == 1 ? t * t * t : 0; }},
        {"VRN_MDLR_CRV_DOT_PROD", true, [](double t, int j) { return j == 0 ? t + t * t * t : 0; }},
        // (t, t^2, 0) x (1, t, t) = (t^3, -t^2, t^2 - t^2) = (t^3, -t^2, 0).
        {"VRN_MDLR_CRV_CROSS_PROD", true,
         [](double t, int j) { return j == 0 ? t * t * t : j == 1 ? -t * t : 0; }},
    };
    for (const Case &c : cases) {
        // Skips the 13 characters of VRN_MDLR_CRV_, so the results are named SyDERIVE, SyADD and
        // so on. An id with another prefix would need another offset.
        const std::string name = std::string("Sy") + (c.StrId + 13);
        const std::string coding = "G\"" + name + "\";" + Ref(c1) + (c.Binary ? Ref(c2) : "");
        ASSERT_TRUE(Host.Run(c.StrId, coding)) << c.StrId;
        const CagdCrvStruct *result = Curve(name);
        ASSERT_NE(result, nullptr) << c.StrId;
        // The dot product is a scalar curve with one coordinate, so only component 0 is compared
        // for it; the vector results are compared in up to three.
        const int coords = CAGD_NUM_OF_PT_COORD(result->PType);
        for (int s = 0; s <= 10; s++) {
            const double t = s / 10.0;
            double p[3];
            CagdCrvEvalToE3(result, t, p);
            for (int j = 0; j < std::min(coords, 3); j++)
                EXPECT_NEAR(p[j], c.F(t, j), 1e-12) << c.StrId << " t=" << t << " j=" << j;
        }
    }
}

TEST_F(CurveOpsTest, CurveCompositionMatchesTheClosedForm)
{
    // C1(s) = (s, s^2, 0) on [0, 1], C2(t) = t^2 (scalar): C1(C2(t)) = (t^2, t^4, 0).
    const std::string outer = AddBzr({{0, 0, 0}, {0.5, 0, 0}, {1, 1, 0}});
    CagdCrvStruct *inner = BzrCrvNew(3, CAGD_PT_E1_TYPE);
    // The Bezier coefficients 0, 0, 1 give t^2. Its values stay within [0, 1], the outer curve's
    // domain, as the composition requires.
    inner->Points[1][0] = 0, inner->Points[1][1] = 0, inner->Points[1][2] = 1;
    const std::string in = Host.AddObject(VPGenCRVObject(inner));
    ASSERT_TRUE(Host.Run("VRN_MDLR_CRV_CRV_COMPOSE", "G\"Co\";" + Ref(outer) + Ref(in)));
    const CagdCrvStruct *composed = Curve("Co");
    ASSERT_NE(composed, nullptr);
    for (int s = 0; s <= 10; s++) {
        const double t = s / 10.0;
        double p[3];
        CagdCrvEvalToE3(composed, t, p);
        EXPECT_NEAR(p[0], t * t, 1e-12);
        EXPECT_NEAR(p[1], t * t * t * t, 1e-12);
    }
}

TEST_F(CurveOpsTest, SurfaceCompositionOfAChainSkipsTheFailingMemberInOrder)
{
    // S(u, v) = (u, v, u v) on [0, 1]^2; the chain's middle curve leaves the domain.
    CagdSrfStruct *srf = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    // The first index runs fastest: the points are (0,0), (1,0), (0,1) and (1,1) in u and v. With
    // z = 1 only at the last, bilinear interpolation gives z = u v.
    const double xs[] = {0, 1, 0, 1}, ys[] = {0, 0, 1, 1}, zs[] = {0, 0, 0, 1};
    for (int i = 0; i < 4; i++)
        srf->Points[1][i] = xs[i], srf->Points[2][i] = ys[i], srf->Points[3][i] = zs[i];
    const std::string s = Host.AddObject(VPGenSRFObject(srf));
    // A straight segment in the surface's parameter plane, so its two coordinates are u and v
    // rather than a position in space.
    auto line = [](double u0, double v0, double u1, double v1) {
        CagdCrvStruct *c = BzrCrvNew(2, CAGD_PT_E2_TYPE);
        c->Points[1][0] = u0, c->Points[2][0] = v0, c->Points[1][1] = u1, c->Points[2][1] = v1;
        return c;
    };
    CagdCrvStruct *chain = line(0, 0.5, 1, 0.5);
    // From (3, 3) to (4, 4), wholly outside [0, 1]^2. It sits in the middle so that a stop at the
    // failure would lose the third curve.
    chain->Pnext = line(3, 3, 4, 4);
    chain->Pnext->Pnext = line(0.25, 0, 0.25, 1);
    const std::string c = Host.AddObject(VPGenCRVObject(chain));
    ASSERT_TRUE(Host.Run("VRN_MDLR_CRV_SRF_COMPOSE", "G\"SC\";" + Ref(c) + Ref(s) + "B0;"));
    const CagdCrvStruct *first = Curve("SC");
    ASSERT_NE(first, nullptr);
    // Three curves go in and two results must come out: the chain has a second member and ends
    // there, with no empty place for the skipped one.
    ASSERT_NE(first->Pnext, nullptr);
    EXPECT_EQ(first->Pnext->Pnext, nullptr);
    double p[3];
    CagdCrvEvalToE3(first, 1, p); // (1, 0.5, 0.5)
    EXPECT_NEAR(p[2], 0.5, 1e-12);
    CagdCrvEvalToE3(first->Pnext, 1, p); // (0.25, 1, 0.25)
    EXPECT_NEAR(p[0], 0.25, 1e-12);
    EXPECT_NEAR(p[2], 0.25, 1e-12);
}

TEST_F(CurveOpsTest, CurvatureFieldLeavesTheProductMethodAsItWas)
{
    // The setting is global to the kernel, and the call returns the previous value while storing
    // the new one, so reading it also changes it.
    BspMultComputationMethod(1);
    const std::string line = AddBsp({{0, 0, 0}, {1, 0, 0}}, 2);
    Host.Run("VRN_MDLR_CRV_CURVATURE", "G\"CF\";" + Ref(line));
    // Reads back the 1 set above and stores 2 for the next run. The run on the line is not
    // required to succeed, only to leave the setting alone.
    EXPECT_EQ(BspMultComputationMethod(2), 1);
    const std::string bzr = AddBzr({{0, 0, 0}, {1, 2, 0}, {2, 0, 0}});
    ASSERT_TRUE(Host.Run("VRN_MDLR_CRV_CURVATURE", "G\"CF2\";" + Ref(bzr)));
    // The value differs from the first run's, so a function that reset the setting to a fixed 1
    // instead of restoring it would fail here.
    EXPECT_EQ(BspMultComputationMethod(2), 2);
    EXPECT_NE(Curve("CF2"), nullptr);
}

} // namespace

namespace
{

TEST(ObjDependencyTest, EntriesAppendQuotedReplaceAsItIsAndNeverTheObjectItself)
{
    KelmoPluginHarness host; // the kernel's handlers installed
    VPObjectStruct *obj = VPGenNUMValObject(1);
    VPSetObjectName(obj, "CBSpline_@000012");
    // An object without dependencies answers null, not an empty string, so callers have to test
    // for it.
    EXPECT_EQ(VrnDspGetObjDependency(obj), nullptr);
    struct Step {
        const char *Name;
        bool Replace;
        const char *After;
    };
    // The steps build on each other, so their order matters. A name added twice is kept twice, and
    // replacing drops the whole list and stores the text without quotes.
    const Step steps[] = {
        {"C", false, "\"C\""},
        {"D", false, "\"C\";\"D\""},
        {"C", false, "\"C\";\"D\";\"C\""},
        {"X", true, "X"},
        // The object's own name, in any case, changes nothing.
        {"cbspline_@000012", false, "X"},
        {"CBSpline_@000012", true, "X"},
    };
    for (const Step &s : steps) {
        VrnDspAddObjDependency(obj, s.Name, s.Replace);
        EXPECT_STREQ(VrnDspGetObjDependency(obj), s.After) << s.Name;
    }
    // The object was never added to the scene, so the test frees it itself.
    VPFreeObject(obj);
}

} // namespace
