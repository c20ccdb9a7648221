// Compatibility, morphing, degree reduction, blossoms, point deletion and
// splitting at many parameters: shapes checked by sampling.
#include <cmath>

#include <gtest/gtest.h>

#include "crv_test_support.h"
#include "freeform_test_support.h"
#include "srf_test_support.h"
#include "symb.h"
#include "triv.h"

using namespace vorn_test;

namespace
{

TEST(CagdMakeCrvsCompatible, SameOrderLengthAndKnotsWithShapesKept)
{
    // The curves differ in order, length, rationality and end conditions, so every kind of
    // adjustment is needed.
    Crv a = RandomBspCrv(4, 7, false, EndCond::Open, 1);
    Crv b = RandomBspCrv(3, 6, true, EndCond::Float, 2);
    double t0, t1;
    Domain(a.get(), t0, t1);
    // Equal knot vectors require equal domains, so the second curve is first moved onto the domain
    // of the first.
    ASSERT_TRUE(CagdCrvSetDomain(b.get(), t0, t1));
    Crv origA(CagdCrvCopy(a.get())), origB(CagdCrvCopy(b.get()));
    // The call takes the addresses of the pointers and may put other curves in their place. The
    // handles give up ownership beforehand and afterwards adopt whatever the pointers hold.
    CagdCrvStruct *ca = a.release(), *cb = b.release();
    ASSERT_TRUE(CagdMakeCrvsCompatible(&ca, &cb, TRUE, TRUE));
    a.reset(ca);
    b.reset(cb);
    EXPECT_EQ(a->Order, 4);
    EXPECT_EQ(b->Order, 4);
    EXPECT_EQ(a->Length, b->Length);
    EXPECT_EQ(a->PType, b->PType);
    // The knots are compared exactly, not within a tolerance. A knot vector has Length + Order
    // entries.
    for (int i = 0; i < a->Length + a->Order; ++i)
        EXPECT_EQ(a->KnotVector[i], b->KnotVector[i]) << i;
    EXPECT_LT(MaxDeviation(origA.get(), a.get()), 1e-12);
    EXPECT_LT(MaxDeviation(origB.get(), b.get()), 1e-12);

    // Compatible curves morph: the ends and the control point midpoints.
    Crv half(SymbTwoCrvsMorphing(a.get(), b.get(), 0.5));
    ASSERT_TRUE(half);
    // Once order, length and knots agree, morphing is a blend of matching control points, so any
    // single coefficient can be checked directly.
    EXPECT_DOUBLE_EQ(half->Points[2][3], 0.5 * (a->Points[2][3] + b->Points[2][3]));
    Crv start(SymbTwoCrvsMorphing(a.get(), b.get(), 0.0));
    EXPECT_LT(MaxDeviation(origA.get(), start.get()), 1e-12);
    LibErrorRecorder errors;
    // The untouched originals still have orders 4 and 3, so there are no matching control points
    // to blend. The call must return null and report exactly one error.
    EXPECT_EQ(SymbTwoCrvsMorphing(origA.get(), origB.get(), 0.5), nullptr);
    EXPECT_EQ(errors.Errors, (std::vector<LibError>{{VORN_LIB_SYMB, CAGD_ERR_CRVS_INCOMPATIBLE}}));
}

TEST(CagdMakeSrfsCompatible, SameOrdersAndKnotsWithShapesKept)
{
    // Each surface has the higher order in one direction, 3 by 4 against 4 by 2, so both must be
    // raised to reach 4 by 4.
    Srf a = RandomBspSrf(3, 4, 5, 6, false, EndCond::Open, 5);
    Srf b = RandomBspSrf(4, 2, 6, 4, true, EndCond::Open, 6);
    double u0, u1, v0, v1;
    ASSERT_TRUE(CagdSrfDomain(a.get(), &u0, &u1, &v0, &v1));
    ASSERT_TRUE(CagdSrfSetDomain(b.get(), u0, u1, v0, v1));
    Srf origA(CagdSrfCopy(a.get())), origB(CagdSrfCopy(b.get()));
    // Ownership is handed over and taken back around the call as with the curves above.
    CagdSrfStruct *sa = a.release(), *sb = b.release();
    ASSERT_TRUE(CagdMakeSrfsCompatible(&sa, &sb, TRUE, TRUE, TRUE, TRUE));
    a.reset(sa);
    b.reset(sb);
    EXPECT_EQ(a->UOrder, 4);
    EXPECT_EQ(a->VOrder, 4);
    EXPECT_EQ(a->ULength, b->ULength);
    EXPECT_EQ(a->VLength, b->VLength);
    for (int i = 0; i < a->VLength + a->VOrder; ++i)
        EXPECT_EQ(a->VKnotVector[i], b->VKnotVector[i]);
    // Both surfaces were altered, so each is compared with its own copy on an 11 by 11 grid that
    // includes the borders.
    for (const auto &[orig, now] :
         {std::pair{origA.get(), a.get()}, std::pair{origB.get(), b.get()}})
        for (int i = 0; i <= 10; ++i)
            for (int j = 0; j <= 10; ++j) {
                const double u = u0 + (u1 - u0) * i / 10, v = v0 + (v1 - v0) * j / 10;
                double p[3], q[3];
                ASSERT_TRUE(CagdSrfEvalToE3(orig, u, v, p) && CagdSrfEvalToE3(now, u, v, q));
                EXPECT_LT(Dist(p, q), 1e-12);
            }
    Srf mid(SymbTwoSrfsMorphing(a.get(), b.get(), 0.25));
    ASSERT_TRUE(mid);
    // A parameter of 0.25 leaves three quarters of the first surface. The second index runs
    // through the control mesh as one flat array.
    EXPECT_DOUBLE_EQ(mid->Points[1][7], 0.75 * a->Points[1][7] + 0.25 * b->Points[1][7]);
}

TEST(TrivMakeTVsCompatible, SameShapeAfterwardsAndMorphable)
{
    // The higher order comes from different volumes, 3 from the second in u and 4 from the first
    // in w, so neither one can serve as the pattern for the other.
    const int oa[3] = {2, 3, 4}, la[3] = {3, 4, 5}, ob[3] = {3, 2, 2}, lb[3] = {4, 3, 3};
    TV a = RandomBspTV(oa, la, false, EndCond::Open, 1),
       b = RandomBspTV(ob, lb, false, EndCond::Open, 2);
    TV origA(TrivTVCopy(a.get()));
    TrivTVStruct *ta = a.release(), *tb = b.release();
    ASSERT_TRUE(TrivMakeTVsCompatible(&ta, &tb, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE));
    a.reset(ta);
    b.reset(tb);
    EXPECT_EQ(a->UOrder, 3);
    EXPECT_EQ(a->WOrder, 4);
    EXPECT_EQ(a->ULength, b->ULength);
    EXPECT_EQ(a->WLength, b->WLength);
    double d[6];
    ASSERT_TRUE(TrivTVDomain(origA.get(), d, d + 1, d + 2, d + 3, d + 4, d + 5));
    for (int i = 0; i <= 4; ++i) {
        // Here w runs from its maximum down while u and v run up. The samples thus follow a
        // slanted diagonal from one corner of the domain to the opposite one.
        const double u = d[0] + (d[1] - d[0]) * i / 4, v = d[2] + (d[3] - d[2]) * i / 4,
                     w = d[4] + (d[5] - d[4]) * (4 - i) / 4;
        double p[CAGD_MAX_PT_SIZE], q[CAGD_MAX_PT_SIZE];
        ASSERT_TRUE(TrivTVEvalToData(origA.get(), u, v, w, p) &&
                    TrivTVEvalToData(a.get(), u, v, w, q));
        // The volumes are not rational, so slots 0 to 2 are already x, y and z.
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(p[c], q[c], 1e-12);
    }
    TV mid(TrivTwoTVsMorphing(a.get(), b.get(), 0.5));
    ASSERT_TRUE(mid);
    EXPECT_DOUBLE_EQ(mid->Points[3][5], 0.5 * (a->Points[3][5] + b->Points[3][5]));
}

TEST(CagdCrvDegreeReduce, UndoesDegreeRaisingAndKeepsEnds)
{
    for (bool rational : {false, true}) {
        Crv crv = RandomBspCrv(4, 9, rational, EndCond::Open, 12);
        // Raising from order 4 to 6 adds no new shape, so two reductions should lose nothing and
        // bring back both the order and the number of control points.
        Crv raised(CagdCrvDegreeRaiseN(crv.get(), 6));
        ASSERT_TRUE(raised);
        Crv once(CagdCrvDegreeReduce(raised.get()));
        ASSERT_TRUE(once);
        Crv twice(CagdCrvDegreeReduce(once.get()));
        ASSERT_TRUE(twice);
        EXPECT_EQ(twice->Order, 4);
        EXPECT_EQ(twice->Length, crv->Length);
        // The bound is looser than the 1e-12 used elsewhere, leaving room for rounding in one
        // raise and two reductions.
        EXPECT_LT(MaxDeviation(crv.get(), twice.get()), 1e-10);
    }
    // A genuine cubic loses precision but keeps its end points.
    Crv cubic(BzrCrvNew(4, CAGD_PT_E2_TYPE));
    // The third difference of these values is 0.5 + 3 + 3 - 0 = 6.5. It is not zero, so no
    // quadratic can match the curve exactly.
    const double ys[4] = {0.0, 1.0, -1.0, 0.5};
    for (int i = 0; i < 4; ++i) {
        cubic->Points[1][i] = i;
        cubic->Points[2][i] = ys[i];
    }
    Crv quad(CagdCrvDegreeReduce(cubic.get()));
    ASSERT_TRUE(quad);
    EXPECT_TRUE(CAGD_IS_BEZIER_CRV(quad.get()));
    EXPECT_EQ(quad->Order, 3);
    // Index 2 is the last of the three control points, and its y must still be the cubic's end
    // value.
    EXPECT_DOUBLE_EQ(quad->Points[2][2], 0.5);
    // A lower bound on the error confirms that the cubic really was of full degree and the
    // reduction only approximates it.
    EXPECT_GT(MaxDeviation(cubic.get(), quad.get()), 1e-3);
}

TEST(CagdBlossom, DiagonalIsThePointAndKnotsGiveControlPoints)
{
    Crv crv = RandomBspCrv(4, 7, true, EndCond::Open, 4);
    double buf[CAGD_MAX_PT_SIZE], ref[CAGD_MAX_PT_SIZE];
    // With order 4 the domain starts at knot 3, so this is the middle of its second span, away
    // from any knot.
    const double t = 0.5 * (crv->KnotVector[4] + crv->KnotVector[5]);
    const double diag[3] = {t, t, t};
    ASSERT_TRUE(CagdCrvBlossomEvalToData(crv.get(), diag, 3, buf, TRUE));
    ASSERT_TRUE(CagdCrvEvalToData(crv.get(), t, ref));
    // All four homogeneous coordinates are compared, with the weight in slot 0.
    for (int c = 0; c <= 3; ++c)
        EXPECT_NEAR(buf[c], ref[c], 1e-13);
    // One value stands for all three.
    ASSERT_TRUE(CagdCrvBlossomEvalToData(crv.get(), &t, 1, buf, FALSE));
    EXPECT_NEAR(buf[1], ref[1], 1e-13);
    // P_i = b(t_{i+1}, t_{i+2}, t_{i+3}) for a point of the span used.
    const double *kv = crv->KnotVector;
    // The three values passed are knots 3, 4 and 5. With i + 1 = 3 that gives i = 2, the control
    // point read below.
    ASSERT_TRUE(CagdCrvBlossomEvalToData(crv.get(), kv + 3, 3, buf, TRUE));
    for (int c = 0; c <= 3; ++c)
        EXPECT_NEAR(buf[c], crv->Points[c][2], 1e-12);
    LibErrorRecorder errors;
    const double four[4] = {t, t, t, t};
    // A cubic's blossom takes three values, or one that stands for all. Four and two are both
    // refused, with one error each.
    EXPECT_FALSE(CagdCrvBlossomEvalToData(crv.get(), four, 4, buf, FALSE));
    EXPECT_FALSE(CagdCrvBlossomEvalToData(crv.get(), diag, 2, buf, TRUE));
    EXPECT_EQ(errors.Errors.size(), 2u);

    Srf srf = RandomBspSrf(3, 4, 5, 6, false, EndCond::Open, 8);
    double u0, u1, v0, v1;
    CagdSrfDomain(srf.get(), &u0, &u1, &v0, &v1);
    const double u = 0.3 * u0 + 0.7 * u1, v = 0.6 * v0 + 0.4 * v1;
    // Each direction needs one value less than its order: two for order 3 in u and three for order
    // 4 in v.
    const double us[2] = {u, u}, vs[3] = {v, v, v};
    ASSERT_TRUE(CagdSrfBlossomEvalToData(srf.get(), us, 2, vs, 3, buf, TRUE));
    ASSERT_TRUE(CagdSrfEvalToData(srf.get(), u, v, ref));
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(buf[c], ref[c], 1e-13);
}

TEST(CagdCrvEdits, DeletePointAndSplitAtParameters)
{
    Crv crv = RandomBspCrv(3, 7, false, EndCond::Open, 2);
    Crv less(CagdCrvDeletePoint(crv.get(), 3));
    ASSERT_TRUE(less);
    EXPECT_EQ(less->Length, 6);
    EXPECT_EQ(less->Order, 3);
    // Removing point 3 moves the later points down by one, so slot 3 now holds the former point 4.
    EXPECT_EQ(less->Points[1][3], crv->Points[1][4]);
    EXPECT_EQ(BspKnotVerifyKVValidity(less->KnotVector, 3, 6, 0.0), 1);
    Crv bzr(BzrCrvNew(4, CAGD_PT_E3_TYPE));
    Crv bzrLess(CagdCrvDeletePoint(bzr.get(), 0));
    ASSERT_TRUE(bzrLess);
    // A Bezier curve has as many control points as its order, so deleting one must also lower the
    // order from 4 to 3.
    EXPECT_EQ(bzrLess->Order, 3);

    double t0, t1;
    Domain(crv.get(), t0, t1);
    const double len = t1 - t0;
    CagdPtStruct *params = nullptr;
    // The fractions are unsorted, 0.2 and 0.2000001 are closer than the 1e-3 tolerance, and 0.0 is
    // the start of the domain. Only 0.2, 0.5 and 0.7 remain as cuts, which makes four pieces.
    for (double f : {0.7, 0.2, 0.2000001, 0.0, 0.5}) {
        CagdPtStruct *p = CagdPtNew();
        p->Pt[0] = t0 + f * len;
        p->Pnext = params;
        params = p;
    }
    int count = 0;
    Crv pieces(CagdCrvSubdivAtParams(crv.get(), params, 1e-3 * len, TRUE, &count));
    // The parameter list still belongs to the caller after the call and is freed here.
    CagdPtFreeList(params);
    // Stopping on a wrong count also protects the loop below, which reads expect[i + 1] and has
    // five entries for four pieces.
    ASSERT_EQ(count, 4);
    const double expect[5] = {0.0, 0.2, 0.5, 0.7, 1.0};
    int i = 0;
    for (CagdCrvStruct *p = pieces.get(); p != nullptr; p = p->Pnext, ++i) {
        double a, b;
        Domain(p, a, b);
        EXPECT_NEAR(a, t0 + expect[i] * len, 1e-12);
        EXPECT_NEAR(b, t0 + expect[i + 1] * len, 1e-12);
        // The pieces keep the parameters of the parent curve, so the mapping between the two is
        // the identity.
        EXPECT_LT(MaxDeviation(
                      p, crv.get(), [](double t) { return t; }, 50),
                  1e-12);
    }
}

} // namespace
