// "+" merging curves with points and control points, and "*" of a vector with
// a curve or surface (the scalar freeform of their dot product).
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "InterpTestFixture.h"
#include "VornOverload.h"

namespace {

// Objects come from the VPGen functions, so they must go back through VPFreeObject and not through
// delete.
struct ObjFree {
    void operator()(VPObjectStruct *Obj) const { VPFreeObject(Obj); }
};
using Obj = std::unique_ptr<VPObjectStruct, ObjFree>;

Obj Pt(double X, double Y, double Z) { return Obj(VPGenPTObject(&X, &Y, &Z)); }
Obj Vec(double X, double Y, double Z) { return Obj(VPGenVECObject(&X, &Y, &Z)); }
// Coordinates that are not given stay 0. For a rational type the list starts with the weight and
// the coordinates are already multiplied by it: {2, 6, 0, 0} as P3 is the point (3, 0, 0). The
// list must not be longer than CAGD_MAX_PT_SIZE.
Obj CtlPt(CagdPointType Type, std::initializer_list<double> Coords)
{
    double c[CAGD_MAX_PT_SIZE] = {};
    int i = 0; // packed: the weight first only for rational types
    for (double v : Coords)
        c[i++] = v;
    return Obj(VPGenCTLPTObject(Type, c));
}

// A polyline-like E3 B-spline through the given points, order 2.
Obj Line(std::initializer_list<std::array<double, 3>> Pts)
{
    // With order 2 the curve runs straight from one control point to the next, so each given point
    // lies on it. Coordinates go to Points[1] to Points[3]; Points[0] is the weight row, which an
    // E3 curve does not use.
    CagdCrvStruct *crv = BspCrvNew(static_cast<int>(Pts.size()), 2, CAGD_PT_E3_TYPE);
    int i = 0;
    for (const auto &p : Pts) {
        for (int c = 0; c < 3; ++c)
            crv->Points[c + 1][i] = p[c];
        ++i;
    }
    return Obj(VPGenCRVObject(crv));
}

// The operands are only lent and can be used again in the next call; the result belongs to the
// caller and may be null. Code starts at -1, so a later check for 0 proves that the evaluator
// wrote it.
Obj Eval(int Op, const Obj &L, const Obj &R, int *Code)
{
    *Code = -1;
    return Obj(OverLoadEvalValues(Op, L.get(), R.get(), Code));
}

struct Ends {
    double Start[3], End[3];
};

// Evaluates at both ends of the domain instead of reading the control points, so weights are
// divided out and E2 or rational curves can be compared as plain E3 points. The checks are EXPECT
// because ASSERT cannot be used in a function that returns a value; after a failure the zeros of
// e{} are returned.
Ends EndsOf(const VPObjectStruct *Crv)
{
    Ends e{};
    double t0 = 0, t1 = 0;
    EXPECT_TRUE(CagdCrvDomain(Crv->U.Crvs, &t0, &t1));
    EXPECT_TRUE(CagdCrvEvalToE3(Crv->U.Crvs, t0, e.Start));
    EXPECT_TRUE(CagdCrvEvalToE3(Crv->U.Crvs, t1, e.End));
    return e;
}

// What names the checked end in the failure text, since one test calls this for many curves.
void ExpectPoint(const double *Got, double X, double Y, double Z, const char *What)
{
    EXPECT_NEAR(Got[0], X, 1e-12) << What;
    EXPECT_NEAR(Got[1], Y, 1e-12) << What;
    EXPECT_NEAR(Got[2], Z, 1e-12) << What;
}

// The left operand supplies the start of the result and the right one its end, so swapping the
// operands moves the new point to the other end of the curve.
TEST(VornOverloadCurves, PointsAndControlPointsMergeAtTheRightEnd)
{
    Obj crv = Line({{0, 0, 0}, {1, 0, 0}});
    int code = 0;

    // The point is joined by a segment of two control points from the old end: 2 + 2 less the
    // shared joint gives the length 3.
    Obj atEnd = Eval(kOverloadPlus, crv, Pt(1, 2, 0), &code);
    ASSERT_NE(atEnd, nullptr);
    EXPECT_EQ(code, 0);
    ASSERT_EQ(atEnd->ObjType, VP_OBJ_CURVE);
    EXPECT_EQ(atEnd->U.Crvs->Length, 3); // one joint point shared
    Ends e = EndsOf(atEnd.get());
    ExpectPoint(e.Start, 0, 0, 0, "curve + point: start");
    ExpectPoint(e.End, 1, 2, 0, "curve + point: end");
    // The old end stays on the curve: the second control point.
    ExpectPoint(std::array<double, 3>{atEnd->U.Crvs->Points[1][1], atEnd->U.Crvs->Points[2][1],
                                      atEnd->U.Crvs->Points[3][1]}
                    .data(),
                1, 0, 0, "curve + point: joint");

    Obj atStart = Eval(kOverloadPlus, Pt(-1, 0, 5), crv, &code);
    ASSERT_NE(atStart, nullptr);
    e = EndsOf(atStart.get());
    ExpectPoint(e.Start, -1, 0, 5, "point + curve: start");
    ExpectPoint(e.End, 1, 0, 0, "point + curve: end");

    // A rational control point makes the result rational; its Euclidean
    // position (3, 0, 0) with weight 2 is the new end.
    Obj rational = Eval(kOverloadPlus, crv, CtlPt(CAGD_PT_P3_TYPE, {2, 6, 0, 0}), &code);
    // The stored x is 6 with weight 2, so evaluation gives 6 / 2 = 3. An end at 6 would mean that
    // the weight was lost in the merge.
    ASSERT_NE(rational, nullptr);
    EXPECT_TRUE(CAGD_IS_RATIONAL_PT(rational->U.Crvs->PType));
    e = EndsOf(rational.get());
    ExpectPoint(e.Start, 0, 0, 0, "curve + ctlpt: start");
    ExpectPoint(e.End, 3, 0, 0, "curve + ctlpt: end");

    // The E2 point is raised to the curve's E3 type, which gives it z = 0.
    Obj planar = Eval(kOverloadPlus, CtlPt(CAGD_PT_E2_TYPE, {4, 4}), crv, &code);
    ASSERT_NE(planar, nullptr);
    e = EndsOf(planar.get());
    ExpectPoint(e.Start, 4, 4, 0, "ctlpt + curve: start");
    ExpectPoint(e.End, 1, 0, 0, "ctlpt + curve: end");

    // Without a curve on either side the two points become a segment of order 2. It takes the
    // wider of the two types, E3, and the E2 point again gets z = 0.
    Obj segment = Eval(kOverloadPlus, CtlPt(CAGD_PT_E2_TYPE, {1, 2}),
                       CtlPt(CAGD_PT_E3_TYPE, {3, 4, 5}), &code);
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->U.Crvs->PType, CAGD_PT_E3_TYPE);
    EXPECT_EQ(segment->U.Crvs->Order, 2);
    e = EndsOf(segment.get());
    ExpectPoint(e.Start, 1, 2, 0, "ctlpt + ctlpt: start");
    ExpectPoint(e.End, 3, 4, 5, "ctlpt + ctlpt: end");
}

TEST(VornOverloadCurves, MergedCubicKeepsItsShape)
{
    // Merging raises the segment to the curve's order; the curve part must be
    // unchanged, the joint C0.
    CagdCrvStruct *cubic = BspCrvNew(4, 4, CAGD_PT_E3_TYPE);
    // The heights swing up and down so that any change of shape shows in the value at 0.5.
    const double ys[4] = {0, 2, -1, 1};
    for (int i = 0; i < 4; ++i) {
        cubic->Points[1][i] = i;
        cubic->Points[2][i] = ys[i];
    }
    Obj crv(VPGenCRVObject(cubic));
    double mid[3];
    // Taken before the merge as the reference. The same parameter is used again afterwards, so the
    // test also requires that the curve's part keeps its parameter range.
    ASSERT_TRUE(CagdCrvEvalToE3(cubic, 0.5, mid));
    int code = 0;
    Obj merged = Eval(kOverloadPlus, crv, Pt(5, 1, 0), &code);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->U.Crvs->Order, 4);
    double t0, t1, got[3];
    ASSERT_TRUE(CagdCrvDomain(merged->U.Crvs, &t0, &t1));
    ASSERT_TRUE(CagdCrvEvalToE3(merged->U.Crvs, 0.5, got));
    ExpectPoint(got, mid[0], mid[1], mid[2], "cubic part");
    // The new end is read at the merged curve's own t1, because appending the segment may lengthen
    // the domain.
    ASSERT_TRUE(CagdCrvEvalToE3(merged->U.Crvs, t1, got));
    ExpectPoint(got, 5, 1, 0, "new end");
}

TEST(VornOverloadCurves, VectorTimesFreeformIsTheirDotProduct)
{
    Obj crv = Line({{1, 2, 3}, {4, 5, 6}});
    int code = 0;
    // Both operand orders must give the same scalar curve.
    for (bool vectorFirst : {true, false}) {
        Obj dot = vectorFirst ? Eval(kOverloadMult, Vec(1, 0, 2), crv, &code)
                              : Eval(kOverloadMult, crv, Vec(1, 0, 2), &code);
        ASSERT_NE(dot, nullptr) << vectorFirst;
        EXPECT_EQ(code, 0);
        ASSERT_EQ(dot->ObjType, VP_OBJ_CURVE);
        EXPECT_EQ(dot->U.Crvs->PType, CAGD_PT_E1_TYPE);
        // (1, 2, 3) with (1, 0, 2) gives 1 + 0 + 6 = 7, and (4, 5, 6) gives 4 + 0 + 12 = 16.
        EXPECT_DOUBLE_EQ(dot->U.Crvs->Points[1][0], 7);
        EXPECT_DOUBLE_EQ(dot->U.Crvs->Points[1][1], 16);
    }

    // Rational: the weights stay, the value at a point is the dot product of
    // the Euclidean point.
    CagdCrvStruct *rational = BspCrvNew(2, 2, CAGD_PT_P3_TYPE);
    // x holds Euclidean values, while the loop stores them multiplied by the weight: the first
    // point has weight 2, stored x 6 and stored y 20.
    const double w[2] = {2, 0.5}, x[2] = {3, -1};
    for (int i = 0; i < 2; ++i) {
        rational->Points[0][i] = w[i];
        rational->Points[1][i] = w[i] * x[i];
        rational->Points[2][i] = w[i] * 10;
    }
    Obj rcrv(VPGenCRVObject(rational));
    Obj rdot = Eval(kOverloadMult, rcrv, Vec(2, 1, 7), &code);
    ASSERT_NE(rdot, nullptr);
    EXPECT_EQ(rdot->U.Crvs->PType, CAGD_PT_P1_TYPE);
    // The parameter 0.3 is the telling one: between the ends the unequal weights 2 and 0.5 bend
    // the parametrisation, so a result that dropped or mixed up the weights would differ there.
    for (double t : {0.0, 0.3, 1.0}) {
        double p[3], d[3];
        ASSERT_TRUE(CagdCrvEvalToE3(rational, t, p));
        ASSERT_TRUE(CagdCrvEvalToE3(rdot->U.Crvs, t, d));
        // Evaluating a scalar curve to E3 puts its value in the x coordinate, hence d[0].
        EXPECT_NEAR(d[0], 2 * p[0] + p[1] + 7 * p[2], 1e-12) << t;
    }

    // The 2 by 2 control mesh lies in one flat row of four entries per coordinate, so a single
    // index reaches every point.
    CagdSrfStruct *srf = BspSrfNew(2, 2, 2, 2, CAGD_PT_E3_TYPE);
    for (int i = 0; i < 4; ++i)
        for (int c = 1; c <= 3; ++c)
            srf->Points[c][i] = i + c;
    Obj sobj(VPGenSRFObject(srf));
    Obj sdot = Eval(kOverloadMult, Vec(0, 1, -1), sobj, &code);
    ASSERT_NE(sdot, nullptr);
    ASSERT_EQ(sdot->ObjType, VP_OBJ_SURFACE);
    EXPECT_EQ(sdot->U.Srfs->PType, CAGD_PT_E1_TYPE);
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(sdot->U.Srfs->Points[1][i], -1) << i; // (i+2) - (i+3)
}

// The same merges through the interpreter: the first statement makes an E2 segment of two points,
// and adding the E3 point raises it to E3 and to three control points. The start must still be the
// origin after that change of type.
TEST_F(InterpTest, ControlPointsMergeIntoCurvesInScripts)
{
    Run("c = ctlpt(E2, 0, 0) + ctlpt(E2, 1, 0);\nd = c + ctlpt(E3, 1, 1, 1);\n");
    VPObjectStruct *d = VornDBFindObject("D");
    ASSERT_NE(d, nullptr) << Output();
    ASSERT_EQ(d->ObjType, VP_OBJ_CURVE);
    EXPECT_EQ(d->U.Crvs->PType, CAGD_PT_E3_TYPE);
    EXPECT_EQ(d->U.Crvs->Length, 3);
    Ends e = EndsOf(d);
    ExpectPoint(e.Start, 0, 0, 0, "script merge start");
    ExpectPoint(e.End, 1, 1, 1, "script merge end");
}

} // namespace
