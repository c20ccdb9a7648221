// Tolerant "==" of curves and surfaces: the same data shape, and knots and
// control points within the comparison tolerance.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "VornInptEval.h"

namespace {

// Compares pairs of freeform objects with InptEvalCompareObjects, where 0 means the same. Helpers
// fill curves and surfaces with fixed values, so two separate calls give equal operands; a test
// then edits one operand, or builds one of another shape, and compares again. Edits are sized
// against kTol, just inside or well outside it, while shape tests pass a huge tolerance instead.
// The operands are held in unique pointers that use ObjFree, so they are released when a round or
// a test ends.
struct ObjFree {
    void operator()(VPObjectStruct *Obj) const { VPFreeObject(Obj); }
};
using Obj = std::unique_ptr<VPObjectStruct, ObjFree>;

// The comparisons get this value as an argument, so they do not depend on the tolerance set in the
// evaluator.
constexpr double kTol = 1e-6;

// A cubic rational B-spline with 5 control points, distinct coordinates.
CagdCrvStruct *Cubic()
{
    CagdCrvStruct *crv = BspCrvNew(5, 4, CAGD_PT_P3_TYPE);
    for (int i = 0; i < 5; ++i) {
        // Row 0 of a rational point type holds the weights; 1 keeps them neutral until a case
        // changes one.
        crv->Points[0][i] = 1;
        // Values run from 1 (i = 0, j = 1) to 15 (i = 4, j = 3) with no repeats, so a mixed-up row
        // or index would show.
        for (int j = 1; j <= 3; ++j)
            crv->Points[j][i] = i * 3 + j;
    }
    return crv;
}

CagdSrfStruct *Patch()
{
    // 3 by 4 control points of orders 3 and 2, so U and V differ in both length and order.
    CagdSrfStruct *srf = BspSrfNew(3, 4, 3, 2, CAGD_PT_E3_TYPE);
    for (int i = 0; i < 12; ++i)
        for (int j = 1; j <= 3; ++j)
            srf->Points[j][i] = i + 0.5 * j;
    return srf;
}

// Returns the raw comparison result, 0 for equal. Change edits a second, separately built curve,
// so the left operand keeps the reference values.
int CompareCurves(const std::function<void(CagdCrvStruct *)> &Change, int *EqualityOnly)
{
    Obj left(VPGenCRVObject(Cubic()));
    CagdCrvStruct *changed = Cubic();
    Change(changed);
    Obj right(VPGenCRVObject(changed));
    return InptEvalCompareObjects(left.get(), right.get(), EqualityOnly, kTol);
}

TEST(VornInptEvalCompare, CurvesEqualWithinTheTolerance)
{
    struct Case {
        const char *What;
        std::function<void(CagdCrvStruct *)> Change;
        bool Equal;
    };
    // Differences of 0.5e-6 and 0.25e-6 must pass and 2e-6 must fail. The curve has 5 + 4 = 9
    // knots, so KnotVector[4] is the middle one, with four on either side.
    const Case cases[] = {
        {"unchanged", [](CagdCrvStruct *) {}, true},
        {"point moved by half the tolerance", [](CagdCrvStruct *C) { C->Points[2][3] += kTol / 2; },
         true},
        {"point moved by twice the tolerance", [](CagdCrvStruct *C) { C->Points[2][3] += 2 * kTol; },
         false},
        {"last point's z moved", [](CagdCrvStruct *C) { C->Points[3][4] += 1; }, false},
        {"weight changed", [](CagdCrvStruct *C) { C->Points[0][1] = 2; }, false},
        {"interior knot moved", [](CagdCrvStruct *C) { C->KnotVector[4] += 0.1; }, false},
        {"knot moved within tolerance", [](CagdCrvStruct *C) { C->KnotVector[4] += kTol / 4; },
         true},
        {"one more curve in the chain", [](CagdCrvStruct *C) { C->Pnext = Cubic(); }, false},
    };
    for (const Case &c : cases) {
        // Starts at 0 so that the 1 expected below must have been written by the comparison, for
        // unequal curves too.
        int equalityOnly = 0;
        EXPECT_EQ(CompareCurves(c.Change, &equalityOnly) == 0, c.Equal) << c.What;
        EXPECT_EQ(equalityOnly, 1) << c.What;
    }
}

TEST(VornInptEvalCompare, CurvesOfOtherShapeDiffer)
{
    Obj cubic(VPGenCRVObject(Cubic()));
    // Each of the three differs from the cubic in one property: order 3 instead of 4, no weights,
    // or 6 points instead of 5.
    CagdCrvStruct *quadratic = BspCrvNew(5, 3, CAGD_PT_P3_TYPE);
    CagdCrvStruct *euclidean = BspCrvNew(5, 4, CAGD_PT_E3_TYPE);
    CagdCrvStruct *longer = BspCrvNew(6, 4, CAGD_PT_P3_TYPE);
    for (CagdCrvStruct *other : {quadratic, euclidean, longer}) {
        Obj right(VPGenCRVObject(other));
        int equalityOnly = 0;
        // With a tolerance of 1e10 no ordinary coordinate or knot difference counts, so only the
        // shape can make the result nonzero.
        EXPECT_NE(InptEvalCompareObjects(cubic.get(), right.get(), &equalityOnly, 1e10), 0)
            << "order " << other->Order << ", length " << other->Length;
    }
}

TEST(VornInptEvalCompare, SurfacesEqualWithinTheTolerance)
{
    Obj left(VPGenSRFObject(Patch()));
    Obj same(VPGenSRFObject(Patch()));
    int equalityOnly = 0;
    EXPECT_EQ(InptEvalCompareObjects(left.get(), same.get(), &equalityOnly, kTol), 0);
    EXPECT_EQ(equalityOnly, 1);
    same->U.Srfs->Points[1][11] += kTol / 2;
    EXPECT_EQ(InptEvalCompareObjects(left.get(), same.get(), &equalityOnly, kTol), 0);
    // This adds to the earlier half step, so the point is now about 2.5 tolerances away from the
    // left surface.
    same->U.Srfs->Points[1][11] += 2 * kTol;
    EXPECT_NE(InptEvalCompareObjects(left.get(), same.get(), &equalityOnly, kTol), 0);
    // A fresh patch, because the previous one already differs in a control point and would hide
    // whether the V knots are compared.
    Obj otherV(VPGenSRFObject(Patch()));
    otherV->U.Srfs->VKnotVector[2] += 0.25;
    EXPECT_NE(InptEvalCompareObjects(left.get(), otherV.get(), &equalityOnly, kTol), 0);
    // Also 12 control points, but 4 by 3 with the orders swapped: comparing only the total count
    // would miss the difference.
    Obj transposed(VPGenSRFObject(BspSrfNew(4, 3, 2, 3, CAGD_PT_E3_TYPE)));
    EXPECT_NE(InptEvalCompareObjects(left.get(), transposed.get(), &equalityOnly, 1e10), 0);
}

TEST(VornInptEvalCompare, OtherFreeformsUseTheTolerance)
{
    TrivTVStruct *tv = TrivBspTVNew(3, 2, 2, 3, 2, 2, CAGD_PT_E3_TYPE);
    // The trivariate has 3 * 2 * 2 = 12 control points.
    for (int i = 0; i < 12; ++i)
        tv->Points[2][i] = i;
    TrngTriangSrfStruct *tri = TrngBspTriSrfNew(3, 3, CAGD_PT_E3_TYPE);
    // A triangular net of length 3 has 3 * 4 / 2 = 6 control points.
    for (int i = 0; i < 6; ++i)
        tri->Points[1][i] = i;
    const int lengths[3] = {2, 3, 2}, orders[3] = {2, 2, 2};
    MvarMVStruct *mv = MvarBspMVNew(3, lengths, orders, CAGD_PT_E2_TYPE);
    for (int i = 0; i < 12; ++i)
        mv->Points[2][i] = -i;
    // The two accessors return addresses inside the object they are given, so one loop can edit a
    // coordinate or a knot of any of these types.
    struct Case {
        const char *What;
        VPObjectStruct *Original;
        double *(*Coord)(VPObjectStruct *); // one control point coordinate
        double *(*Knot)(VPObjectStruct *);  // a knot (trimmed: a trimming curve point)
    } cases[] = {
        {"trimmed surface", VPGenTRIMSRFObject(TrimSrfNew(Patch(), nullptr, FALSE)),
         [](VPObjectStruct *O) { return &O->U.TrimSrfs->Srf->Points[3][5]; },
         [](VPObjectStruct *O) {
             // No trimming curve was passed to TrimSrfNew, so this path relies on it having
             // supplied one.
             return &O->U.TrimSrfs->TrimCrvList->TrimCrvSegList->UVCrv->Points[1][0];
         }},
        {"trivariate", VPGenTRIVARObject(tv),
         [](VPObjectStruct *O) { return &O->U.Trivars->Points[2][11]; },
         [](VPObjectStruct *O) { return &O->U.Trivars->UKnotVector[3]; }},
        {"triangular surface", VPGenTRISRFObject(tri),
         [](VPObjectStruct *O) { return &O->U.TriSrfs->Points[1][5]; },
         [](VPObjectStruct *O) { return &O->U.TriSrfs->KnotVector[2]; }},
        {"multivariate", VPGenMULTIVARObject(mv),
         [](VPObjectStruct *O) { return &O->U.MultiVars->Points[2][7]; },
         [](VPObjectStruct *O) { return &O->U.MultiVars->KnotVectors[1][2]; }},
    };
    for (const Case &c : cases) {
        Obj left(c.Original);
        // A copy, so that edits to the right operand leave the left one as the reference.
        Obj right(VPCopyObject(nullptr, left.get(), FALSE));
        int equalityOnly = 0;
        EXPECT_EQ(InptEvalCompareObjects(left.get(), right.get(), &equalityOnly, kTol), 0)
            << c.What;
        EXPECT_EQ(equalityOnly, 1) << c.What;
        *c.Coord(right.get()) += kTol / 2;
        EXPECT_EQ(InptEvalCompareObjects(left.get(), right.get(), &equalityOnly, kTol), 0)
            << c.What << ": within the tolerance";
        *c.Coord(right.get()) += 2 * kTol;
        EXPECT_NE(InptEvalCompareObjects(left.get(), right.get(), &equalityOnly, kTol), 0)
            << c.What << ": control point";
        // Copied again from the unedited left object, which makes the knot or trimming curve the
        // only difference.
        Obj other(VPCopyObject(nullptr, left.get(), FALSE));
        *c.Knot(other.get()) += 0.125;
        EXPECT_NE(InptEvalCompareObjects(left.get(), other.get(), &equalityOnly, kTol), 0)
            << c.What << ": trimming curve / knot";
    }
}

} // namespace
