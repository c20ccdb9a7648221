// Distances on the zero solver against closed forms: point-curve and
// point-surface extremes (with and without a preparation, and a preparation
// of another curve), line distances, minimal distances (symmetric in their
// arguments) and Hausdorff distances.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "crv_test_support.h"
#include "mv_test_support.h"
#include "srf_test_support.h"
#include "symb.h"

using vorn_test::Crv;
using vorn_test::MvPts;
using vorn_test::Srf;

using vorn_test::CagdPts;
using vorn_test::CircleCrv;

namespace {



// Distance functions for curves, surfaces and lines are run on circles, spheres, segments and a
// plane, where the answer can be worked out by hand. The solvers mostly answer with parameters, so
// the two At overloads turn those into points that can be compared with the expected positions.
// Segment supplies the straight inputs. Preparations are built once, shared by several queries and
// freed by hand after the last one.
Crv Segment(const std::vector<double> &A, const std::vector<double> &B)
{
    Crv c(BzrCrvNew(2, CAGD_PT_E3_TYPE));
    // Two control points make the curve linear, so its parameter is the fraction of the way from A
    // to B and can be predicted. Row 0 is kept for weights, which this point type lacks, so
    // coordinates start at row 1. A and B need three entries each.
    for (int d = 0; d < 3; ++d) {
        c->Points[d + 1][0] = A[d];
        c->Points[d + 1][1] = B[d];
    }
    return c;
}

std::vector<double> At(const CagdCrvStruct *C, double t)
{
    double p[3];
    CagdCrvEvalToE3(C, t, p);
    return {p[0], p[1], p[2]};
}

std::vector<double> At(const CagdSrfStruct *S, double u, double v)
{
    double p[3];
    CagdSrfEvalToE3(S, u, v, p);
    return {p[0], p[1], p[2]};
}

TEST(DistPoint, CurveExtremesWithAndWithoutPreparation)
{
    // The second circle is centred 5 away, so answers drawn from its preparation would be plainly
    // wrong for the first.
    Crv circle = CircleCrv(0.0, 0.0, 1.0), other = CircleCrv(5.0, 0.0, 1.0);
    SymbDistCrvPointPrepStruct *prep = SymbDistCrvPointPrep(circle.get());
    SymbDistCrvPointPrepStruct *otherPrep = SymbDistCrvPointPrep(other.get());
    ASSERT_TRUE(prep && otherPrep);
    const double p[3] = {2.0, 1.0, 0.0};
    // For a unit circle about the origin the nearest point is p / r, about (0.894, 0.447), and the
    // farthest is its opposite.
    const double r = std::hypot(2.0, 1.0);
    // The same answers are expected with no preparation, the matching one and a foreign one. The
    // cast gives the list a single element type, which a bare nullptr would prevent.
    for (const SymbDistCrvPointPrepStruct *kept : {(SymbDistCrvPointPrepStruct *)nullptr, prep, otherPrep}) {
        const std::vector<double> nearest = At(circle.get(), SymbDistCrvPoint(circle.get(), kept, p, TRUE, 1e-3, 0));
        const std::vector<double> farthest = At(circle.get(), SymbDistCrvPoint(circle.get(), kept, p, FALSE, 1e-3, 0));
        EXPECT_NEAR(nearest[0], 2.0 / r, 1e-10);
        EXPECT_NEAR(nearest[1], 1.0 / r, 1e-10);
        EXPECT_NEAR(farthest[0], -2.0 / r, 1e-10);
        EXPECT_NEAR(farthest[1], -1.0 / r, 1e-10);
        // A closed circle has exactly these two local extrema.
        CagdPts all(SymbLclDistCrvPoint(circle.get(), kept, p, 1e-3));
        EXPECT_EQ(CagdListLength(all.get()), 2);
    }
    SymbDistCrvPointFree(prep);
    SymbDistCrvPointFree(otherPrep);
    // An open segment: its ends count as local extrema.
    Crv seg = Segment({-1.0, 1.0, 0.0}, {1.0, 1.0, 0.0});
    const double origin[3] = {0.25, 0.0, 0.0};
    CagdPts lcl(SymbLclDistCrvPoint(seg.get(), nullptr, origin, 1e-3));
    // The three are both ends and the foot of the perpendicular. The foot solves -1 + 2t = 0.25,
    // so t = 0.625, and it is read as the second entry, which relies on the list being ordered by
    // parameter.
    ASSERT_EQ(CagdListLength(lcl.get()), 3);
    EXPECT_NEAR(lcl->Pnext->Pt[0], 0.625, 1e-12);
}

TEST(DistPoint, SurfaceAndLineExtremes)
{
    const double centre[3] = {0.0, 0.0, 0.0};
    Srf sphere(CagdPrimSphereSrf(centre, 1.0, TRUE));
    MvarDistSrfPointPrepStruct *prep = MvarDistSrfPointPrep(sphere.get());
    const double p[3] = {0.3, 0.4, 2.0};
    // The nearest point of the unit sphere is p / len, with len about 2.062, and the farthest is
    // -p / len.
    const double len = std::sqrt(0.09 + 0.16 + 4.0);
    double uv[2];
    for (const MvarDistSrfPointPrepStruct *kept : {(MvarDistSrfPointPrepStruct *)nullptr, prep}) {
        ASSERT_EQ(MvarDistSrfPoint(sphere.get(), kept, p, 0, TRUE, 1e-3, 1e-10, nullptr, uv, 0), uv);
        const std::vector<double> q = At(sphere.get(), uv[0], uv[1]);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(q[c], p[c] / len, 1e-9);
        ASSERT_TRUE(MvarDistSrfPoint(sphere.get(), kept, p, 0, FALSE, 1e-3, 1e-10, nullptr, uv, 0));
        EXPECT_NEAR(At(sphere.get(), uv[0], uv[1])[2], -2.0 / len, 1e-9);
    }
    MvarDistSrfPointFree(prep);
    // The line z = 3, y = 0.5 along x: nearest at the sphere's top towards it.
    const double linePt[3] = {0.0, 0.5, 3.0}, lineDir[3] = {2.0, 0.0, 0.0};
    // The direction has length 2, so the result must not depend on a unit direction. The line
    // passes closest to the centre at (0, 0.5, 3), which gives the sphere point (0, 0.164, 0.986).
    ASSERT_TRUE(MvarDistSrfLine(sphere.get(), linePt, lineDir, TRUE, 1e-3, 1e-10, uv));
    const std::vector<double> top = At(sphere.get(), uv[0], uv[1]);
    const double l = std::hypot(0.5, 3.0);
    EXPECT_NEAR(top[1], 0.5 / l, 1e-8);
    EXPECT_NEAR(top[2], 3.0 / l, 1e-8);
    // A circle and the planar line y = 2: nearest at its top, farthest at its bottom.
    Crv circle = CircleCrv(0.0, 0.0, 1.0);
    // The three numbers are the coefficients of a*x + b*y + c = 0, so this is y - 2 = 0.
    const double line[3] = {0.0, 1.0, -2.0};
    EXPECT_NEAR(At(circle.get(), SymbDistCrvLine(circle.get(), line, TRUE))[1], 1.0, 1e-10);
    EXPECT_NEAR(At(circle.get(), SymbDistCrvLine(circle.get(), line, FALSE))[1], -1.0, 1e-10);
    CagdPts extrema(SymbLclDistCrvLine(circle.get(), line, 1e-3, TRUE, TRUE));
    // This line misses the circle, so both entries are extrema and none is a crossing.
    EXPECT_EQ(CagdListLength(extrema.get()), 2);
    // y = 0.5 crosses it twice.
    const double cut[3] = {0.0, 1.0, -0.5};
    CagdPts crossings(SymbLclDistCrvLine(circle.get(), cut, 1e-3, TRUE, FALSE));
    // With the last flag FALSE the extrema at the top and bottom are not listed, otherwise there
    // would be more than two entries.
    ASSERT_EQ(CagdListLength(crossings.get()), 2);
    EXPECT_NEAR(At(circle.get(), crossings->Pt[0])[1], 0.5, 1e-10);
}

TEST(DistMinimal, SymmetricInTheirArguments)
{
    Crv a = CircleCrv(0.0, 0.0, 1.0), b = CircleCrv(4.0, 1.0, 0.5);
    // The centres are sqrt(17), about 4.123, apart. Taking off the radii 1 and 0.5 leaves about
    // 2.623.
    const double expected = std::hypot(4.0, 1.0) - 1.5;
    double dab = 0.0, dba = 0.0;
    MvPts ab(MvarCrvCrvMinimalDist(a.get(), b.get(), &dab, TRUE, 1e-3));
    MvPts ba(MvarCrvCrvMinimalDist(b.get(), a.get(), &dba, TRUE, 1e-3));
    ASSERT_TRUE(ab && ba);
    EXPECT_NEAR(dab, expected, 1e-10);
    EXPECT_NEAR(dba, expected, 1e-10);
    // Swapping the arguments swaps the parameters too: the one on circle a is Pt[0] in the first
    // result and Pt[1] in the second. Positions get a looser tolerance than distances, because the
    // distance is flat around its minimum.
    const std::vector<double> pa = At(a.get(), ab->Pt[0]), qa = At(a.get(), ba->Pt[1]);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(pa[c], qa[c], 1e-8);
    // Crossing curves are at distance 0.
    Crv c = CircleCrv(1.0, 0.0, 1.0);
    // Starting from 1 shows that the 0 below was really written.
    double d = 1.0;
    MvPts cross(MvarCrvCrvMinimalDist(a.get(), c.get(), &d, TRUE, 1e-3));
    EXPECT_EQ(d, 0.0);
    // A segment above a sphere, and two spheres.
    const double centre[3] = {0.0, 0.0, 0.0}, far[3] = {3.0, 0.0, 0.0};
    Srf s1(CagdPrimSphereSrf(centre, 1.0, TRUE)), s2(CagdPrimSphereSrf(far, 0.5, TRUE));
    Crv seg = Segment({-2.0, 0.0, 2.5}, {2.0, 0.0, 2.5});
    MvPts cs(MvarCrvSrfMinimalDist(s1.get(), seg.get(), &d));
    ASSERT_TRUE(cs);
    EXPECT_NEAR(d, 1.5, 1e-8);
    // The surface takes the first two parameters, so the curve's own is Pt[2]. The segment runs
    // 2.5 above the centre and is nearest over the pole at x = 0, at distance 2.5 - 1.
    EXPECT_NEAR(At(seg.get(), cs->Pt[2])[0], 0.0, 1e-6);
    MvPts ss(MvarSrfSrfMinimalDist(s1.get(), s2.get(), &d));
    ASSERT_TRUE(ss);
    // The centres are 3 apart and the radii are 1 and 0.5, which leaves 1.5.
    EXPECT_NEAR(d, 1.5, 1e-8);
    double d2 = 0.0;
    MvPts ss2(MvarSrfSrfMinimalDist(s2.get(), s1.get(), &d2));
    EXPECT_NEAR(d2, d, 1e-9);
}

TEST(DistHausdorff, CurvesAndSurfaces)
{
    Crv inner = CircleCrv(0.0, 0.0, 1.0), outer = CircleCrv(0.0, 0.0, 1.5);
    MvarHFDistParamStruct p1, p2;
    EXPECT_NEAR(MvarHFDistCrvCrvC1(inner.get(), outer.get(), &p1, &p2, 1e-4), 0.5, 1e-9);
    // Every point of the circle is equally far from the other one, yet a single location is
    // reported.
    EXPECT_EQ(p1.NumOfParams, 1);
    EXPECT_EQ(p1.ManifoldDim, 1);
    EXPECT_NEAR(MvarHFDistCrvCrvC1(outer.get(), inner.get(), &p1, &p2, 1e-4), 0.5, 1e-9);
    // One-sided: the short segment lies on the long one, not the other way.
    Crv shortSeg = Segment({0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}), longSeg = Segment({0.0, 0.0, 0.0}, {2.0, 0.0, 0.0});
    EXPECT_NEAR(MvarHFDistFromCrvToCrvC1(shortSeg.get(), longSeg.get(), &p1, &p2, 1e-4), 0.0, 1e-9);
    // The far end of the long segment, x = 2, is 1 away from the short one's end at x = 1. Both
    // points are at parameter 1 of their own segment.
    EXPECT_NEAR(MvarHFDistFromCrvToCrvC1(longSeg.get(), shortSeg.get(), &p1, &p2, 1e-4), 1.0, 1e-9);
    EXPECT_NEAR(p1.T[0], 1.0, 1e-9);
    EXPECT_NEAR(p2.T[0], 1.0, 1e-9);
    // A unit circle at height 1 over the square [-2, 2]^2.
    Srf plane(CagdPrimPlaneSrf(-2.0, -2.0, 2.0, 2.0, 0.0));
    Crv raised = CircleCrv(0.0, 0.0, 1.0);
    // The circle is rational, so its stored z is height times weight. Copying the weight row gives
    // height 1 everywhere.
    for (int i = 0; i < raised->Length; ++i)
        raised->Points[3][i] = raised->Points[0][i];
    EXPECT_NEAR(MvarHFDistFromCrvToSrfC1(raised.get(), plane.get(), &p1, &p2), 1.0, 1e-9);
    // A location on a surface takes two parameters, one on a curve takes one.
    EXPECT_EQ(p2.ManifoldDim, 2);
    // A corner of the square lies sqrt(8) from the axis, so it is about 1.828 from the circle
    // sideways and 1 in height, about 2.084 in all.
    const double corner = std::sqrt(std::pow(std::sqrt(8.0) - 1.0, 2) + 1.0);
    EXPECT_NEAR(MvarHFDistSrfCrvC1(plane.get(), raised.get(), &p1, &p2), corner, 1e-6);
    // Samples: 0 for a curve against itself.
    EXPECT_EQ(SymbHausDistBySamplesCrvCrv(inner.get(), inner.get(), 50, 50), 0.0);
    // Only sampled points are compared here, hence the much coarser tolerance.
    EXPECT_NEAR(SymbHausDistBySamplesCrvCrv(inner.get(), outer.get(), 400, 400), 0.5, 1e-3);
}

} // namespace
