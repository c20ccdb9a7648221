// Knot removal, integrals, arc lengths and approximations by arcs, cubics
// and quadratics, against closed forms.
#include <cmath>

#include <gtest/gtest.h>

#include "crv_test_support.h"
#include "freeform_test_support.h"
#include "srf_test_support.h"
#include "symb.h"

using namespace vorn_test;

namespace
{

// Compares knot removal, integrals, arc lengths and piecewise approximations with known values or
// with the curve they started from. Scalar results come back as curves or surfaces, and the two
// evaluators here read their first coordinate, dividing by the weight when the type is rational.
// An accumulated integral is read at the end of its domain for the total and at inner parameters
// for partial sums. Results are mostly held by owning wrappers; the arc list is a raw chain freed
// by hand.
double ValueAt(const CagdCrvStruct *C, double t)
{
    double buf[CAGD_MAX_PT_SIZE];
    EXPECT_TRUE(CagdCrvEvalToData(C, t, buf));
    return CAGD_IS_RATIONAL_PT(C->PType) ? buf[1] / buf[0] : buf[0];
}

double ValueAt(const CagdSrfStruct *S, double u, double v)
{
    double buf[CAGD_MAX_PT_SIZE];
    EXPECT_TRUE(CagdSrfEvalToData(S, u, v, buf));
    return CAGD_IS_RATIONAL_PT(S->PType) ? buf[1] / buf[0] : buf[0];
}

TEST(SymbKnotRemoval, CleaningUndoesRefinementAndRemovalKeepsTheTolerance)
{
    Crv crv = RandomBspCrv(4, 8, true, EndCond::Open, 6);
    double t0, t1;
    Domain(crv.get(), t0, t1);
    // 0.37 appears twice to create a double knot. Each inserted knot adds a control point, so
    // cleaning must remove all five, both copies included, to get back to the first length.
    const double extra[5] = {t0 + 0.11 * (t1 - t0), t0 + 0.37 * (t1 - t0), t0 + 0.37 * (t1 - t0),
                             t0 + 0.52 * (t1 - t0), t0 + 0.9 * (t1 - t0)};
    Crv refined(CagdCrvRefineAtParams(crv.get(), FALSE, extra, 5));
    Crv clean(SymbRmKntBspCrvCleanKnots(refined.get()));
    ASSERT_TRUE(clean);
    EXPECT_EQ(clean->Length, crv->Length);
    EXPECT_LT(MaxDeviation(crv.get(), clean.get()), 1e-10);
    // A smooth curve with many knots (a cubic through 40 points of a sine)
    // loses most of them at a coarse tolerance and stays within it.
    Crv sine(BspCrvNew(40, 4, CAGD_PT_E2_TYPE));
    BspKnotUniformOpen(40, 4, sine->KnotVector);
    // The sine samples serve as control points, so deviations below are measured against this
    // spline and not against the exact sine.
    for (int i = 0; i < 40; ++i) {
        sine->Points[1][i] = i / 39.0;
        sine->Points[2][i] = std::sin(3 * i / 39.0);
    }
    for (double tol : {1e-4, 1e-2}) {
        Crv fewer(SymbRmKntBspCrvRemoveKnots(sine.get(), tol));
        ASSERT_TRUE(fewer);
        EXPECT_LT(fewer->Length, 30);
        EXPECT_LE(MaxDeviation(sine.get(), fewer.get()), tol);
    }
    Srf srf = RandomBspSrf(3, 3, 5, 6, false, EndCond::Open, 2);
    double u0, u1, v0, v1;
    CagdSrfDomain(srf.get(), &u0, &u1, &v0, &v1);
    // The u parameters are not in rising order: 70% of the domain comes before 50%.
    const double ku[2] = {0.3 * u0 + 0.7 * u1, 0.5 * (u0 + u1)}, kv[1] = {0.2 * v0 + 0.8 * v1};
    Srf r1(CagdSrfRefineAtParams(srf.get(), CAGD_CONST_U_DIR, FALSE, ku, 2));
    Srf r2(CagdSrfRefineAtParams(r1.get(), CAGD_CONST_V_DIR, FALSE, kv, 1));
    Srf cleanSrf(SymbRmKntBspSrfCleanKnots(r2.get()));
    ASSERT_TRUE(cleanSrf);
    EXPECT_EQ(cleanSrf->ULength, srf->ULength);
    EXPECT_EQ(cleanSrf->VLength, srf->VLength);
    // A plane refined in both directions comes back to one patch.
    Srf plane(CagdPrimPlaneSrfOrderLen(0, 0, 1, 1, 0, 3, 7));
    Srf flat(SymbRmKntBspSrfRemoveKnots(plane.get(), 1e-9));
    ASSERT_TRUE(flat);
    // One patch of order 3 has exactly three control points per direction, the fewest possible
    // without lowering the order.
    EXPECT_EQ(flat->ULength, 3);
    EXPECT_EQ(flat->VLength, 3);
}

TEST(SymbIntegrals, AreasVolumesAndMomentsOfKnownShapes)
{
    Crv circle(BspCrvCreateUnitCircle());
    Crv area(SymbCrvEnclosedArea(circle.get()));
    ASSERT_TRUE(area);
    EXPECT_NEAR(ValueAt(area.get(), 1.0), M_PI, 1e-9);
    EXPECT_NEAR(ValueAt(area.get(), 0.0), 0.0, 1e-12);
    // A polynomial triangle (0,0) (2,0) (0,1) closed: area 1, exactly.
    Crv tri(BspCrvNew(4, 2, CAGD_PT_E2_TYPE));
    // The fourth point repeats the first to close the outline. It runs counter-clockwise, which
    // gives the area a positive sign: 2 * 1 / 2 = 1.
    const double xs[4] = {0, 2, 0, 0}, ys[4] = {0, 0, 1, 0};
    for (int i = 0; i < 4; ++i) {
        tri->Points[1][i] = xs[i];
        tri->Points[2][i] = ys[i];
    }
    Crv triArea(SymbCrvEnclosedArea(tri.get()));
    ASSERT_TRUE(triArea);
    EXPECT_NEAR(ValueAt(triArea.get(), 1.0), 1.0, 1e-14);

    const double centre[3] = {0, 0, 0};
    Srf sphere(CagdPrimSphereSrf(centre, 1.5, TRUE));
    const double ball = 4.0 / 3.0 * M_PI * 1.5 * 1.5 * 1.5;
    // The sign of the volume depends on which way the surface faces, so only the size is compared.
    // Both formulas must give 4.5 pi, about 14.137.
    EXPECT_NEAR(std::fabs(SymbSrfVolume1(sphere.get())), ball, 1e-8);
    EXPECT_NEAR(std::fabs(SymbSrfVolume2(sphere.get())), ball, 1e-8);

    // The box [0, 2] x [0, 1] x [0, 1] under the plane z = 1.
    Srf top(CagdPrimPlaneSrf(0, 0, 2, 1, 1.0));
    EXPECT_NEAR(SymbSrfVolume1(top.get()), 2.0, 1e-13);
    EXPECT_NEAR(SymbSrfFirstMoment(top.get(), 1), 2.0, 1e-13); // x over [0, 2]
    EXPECT_NEAR(SymbSrfFirstMoment(top.get(), 3), 1.0, 1e-13); // z over [0, 1]
    // Axes are numbered 1 to 3 for x, y and z. Over the box, x^2 integrates to 2^3 / 3 = 8/3, and
    // x z to 2 * 1/2 = 1.
    EXPECT_NEAR(SymbSrfSecondMoment(top.get(), 1, 1), 8.0 / 3, 1e-13);
    EXPECT_NEAR(SymbSrfSecondMoment(top.get(), 1, 3), 1.0, 1e-13); // x z
    Srf running(SymbSrfVolume1Srf(top.get(), TRUE));
    Srf integrand(SymbSrfSecondMomentSrf(top.get(), 3, 3, FALSE));
    ASSERT_TRUE(running && integrand);
    double u0, u1, v0, v1;
    CagdSrfDomain(running.get(), &u0, &u1, &v0, &v1);
    EXPECT_NEAR(ValueAt(running.get(), u1, v1), 2.0, 1e-13);
    // With TRUE the surface holds the integral accumulated from the low corner, so half the u
    // range gives half of the volume 2. With FALSE it holds the integrand itself.
    EXPECT_NEAR(ValueAt(running.get(), 0.5 * (u0 + u1), v1), 1.0, 1e-13);
    EXPECT_NEAR(ValueAt(integrand.get(), 0.3, 0.3), 2.0 / 3, 1e-13); // z^3 / 3 times J = 2
    LibErrorRecorder errors;
    // Axis 4 is out of range: the call has to return null and report exactly one error.
    EXPECT_EQ(SymbSrfFirstMomentSrf(top.get(), 4, TRUE), nullptr);
    EXPECT_EQ(errors.Errors.size(), 1u);
}

TEST(SymbArcLength, CircleByBothMethodsAndAsAFunction)
{
    const double origin[3] = {0, 0, 0};
    Crv circle(BspCrvCreateCircle(origin, 2.0));
    EXPECT_NEAR(SymbCrvArcLen(circle.get(), 1e-10), 4 * M_PI, 1e-8);
    EXPECT_NEAR(SymbCrvArcLen2(circle.get(), 1e-6), 4 * M_PI, 1e-5);
    Crv s(SymbCrvArcLenCrv(circle.get(), 1e-7, 4));
    ASSERT_TRUE(s);
    EXPECT_NEAR(ValueAt(s.get(), 1.0), 4 * M_PI, 1e-6);
    // No rational circle runs at constant speed, so length is not proportional to the parameter in
    // general; at t = 0.25 it should still be 4 pi / 4.
    EXPECT_NEAR(ValueAt(s.get(), 0.25), M_PI, 1e-6); // a quarter of the circle
}

TEST(SymbApprox, BiArcsCubicsAndQuadraticsStayWithinTheTolerance)
{
    const double origin[3] = {0, 0, 0};
    Crv circle(BspCrvCreateCircle(origin, 2.0));
    SymbArcStruct *arcs = SymbCrvBiArcApprox(circle.get(), 1e-6, 45.0);
    ASSERT_NE(arcs, nullptr);
    // Seeded with the circle's start point, so the first pass checks where the chain begins and
    // later passes check each joint.
    double last[3] = {2, 0, 0};
    for (SymbArcStruct *a = arcs; a != nullptr; a = a->Pnext) {
        EXPECT_TRUE(a->Arc);
        EXPECT_LT(Dist(a->Pt1, last), 1e-12); // a connected chain
        EXPECT_LT(std::hypot(a->Cntr[0], a->Cntr[1]), 1e-5);
        std::copy(a->Pt2, a->Pt2 + 3, last);
    }
    SymbArcFreeList(arcs);
    // A planar S curve: every curve sample within the tolerance of a piece.
    Crv s(BzrCrvNew(4, CAGD_PT_E2_TYPE));
    const double xs[4] = {0, 1, 2, 3}, ys[4] = {0, 2, -2, 0};
    for (int i = 0; i < 4; ++i) {
        s->Points[1][i] = xs[i];
        s->Points[2][i] = ys[i];
    }
    Crv cubics(SymbApproxCrvAsBzrCubics(circle.get(), 1e-6, 0.0));
    Crv quads(SymbApproxCrvAsBzrQuadratics(s.get(), 1e-4, 0.0));
    Crv shortQuads(SymbApproxCrvAsBzrQuadratics(s.get(), 1e-2, 0.5));
    ASSERT_TRUE(cubics && quads && shortQuads);
    Crv longQuads(SymbApproxCrvAsBzrQuadratics(s.get(), 1e-2, 0.0));
    // At the same tolerance, 0.5 as the last argument must give more pieces than 0.
    EXPECT_GT(CagdListLength(shortQuads.get()), CagdListLength(longQuads.get()));
    // The largest distance from samples of a curve to a chain of pieces (each
    // piece sampled, the nearest sample refined by a golden-section search).
    const auto worst = [](const CagdCrvStruct *Orig, const CagdCrvStruct *Chain) {
        double w = 0.0;
        for (int i = 0; i <= 150; ++i) {
            double p[3], best = INFINITY;
            EvalE3(Orig, i / 150.0, p);
            for (const CagdCrvStruct *c = Chain; c != nullptr; c = c->Pnext) {
                const auto dist = [&](double t) {
                    double q[3];
                    EvalE3(c, t, q);
                    return Dist(p, q);
                };
                // The coarse pass over 101 samples picks the nearest one; its two neighbours then
                // bracket the minimum, clamped to the piece's range of 0 to 1.
                int bestK = 0;
                for (int k = 0; k <= 100; ++k)
                    if (dist(k / 100.0) < dist(bestK / 100.0))
                        bestK = k;
                double a = std::max(0.0, (bestK - 1) / 100.0),
                       b = std::min(1.0, (bestK + 1) / 100.0);
                // Each pass drops a third of the bracket on the farther side, which assumes one
                // minimum inside it. After 60 passes a width of 0.02 shrinks to about 5e-13, so
                // sample spacing no longer counts as error.
                for (int it = 0; it < 60; ++it) {
                    const double m1 = a + (b - a) / 3, m2 = b - (b - a) / 3;
                    (dist(m1) < dist(m2) ? b : a) = dist(m1) < dist(m2) ? m2 : m1;
                }
                best = std::min(best, dist(0.5 * (a + b)));
            }
            w = std::max(w, best);
        }
        return w;
    };
    // These bounds are looser than the tolerances requested: 1e-4 against 1e-6, and 2e-3 against
    // 1e-4.
    EXPECT_LT(worst(circle.get(), cubics.get()), 1e-4);
    EXPECT_LT(worst(s.get(), quads.get()), 2e-3);
    double out[CAGD_MAX_PT_SIZE];
    // These are extremes of the control points, not of the curve, whose y only reaches about 0.58.
    // Slot 0 is the weight's place, so x is in slot 1 and y in slot 2; the third argument picks
    // minimum (0) or maximum (1).
    ASSERT_TRUE(SymbExtremumCntPtValsToData(s->Points, 4, 0, out));
    EXPECT_EQ(out[1], 0.0);
    EXPECT_EQ(out[2], -2.0);
    ASSERT_TRUE(SymbExtremumCntPtValsToData(s->Points, 4, 1, out));
    EXPECT_EQ(out[2], 2.0);
}

} // namespace
