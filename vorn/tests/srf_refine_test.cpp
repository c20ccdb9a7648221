// Surface refinement with many knots at once: every row (u) or column (v) of
// the refined mesh equals that line refined on its own as a curve, and the
// refined surface evaluates like the original.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "srf_test_support.h"

using namespace vorn_test;

namespace {

// Indexed by d, 0 for u and 1 for v; kDirs[1 - d] is then the other direction.
const CagdSrfDirType kDirs[2] = {CAGD_CONST_U_DIR, CAGD_CONST_V_DIR};

// One surface shape and the number of knots to add to it in each direction.
struct RefineCase {
    int UOrder, VOrder, ULength, VLength;
    bool Rational;
    EndCond End;
    int NumKnots;
};

// Random knots inside [Min, Max]: fresh values, repeats of one another, the
// existing knots of the direction and both domain ends.
std::vector<double> MixedKnots(const double *KV, int KVLen, double Min, double Max, int Count,
                               std::mt19937 &Rng)
{
    // Both generators draw from the caller's engine, so the knots are repeatable for a fixed seed
    // and differ from one call to the next.
    std::uniform_real_distribution<double> inside(Min, Max);
    std::uniform_int_distribution<int> existing(0, KVLen - 1);
    std::vector<double> knots;
    while (static_cast<int>(knots.size()) < Count) {
        // The current size picks the kind of the next knot, so each group of five holds two fresh
        // values, a repeat, an existing knot and a domain end. The repeat can read back() because
        // it is first reached with two knots stored.
        switch (knots.size() % 5) {
        case 0:
        case 1:
            knots.push_back(inside(Rng));
            break;
        case 2:
            knots.push_back(knots.back()); // a repeat
            break;
        case 3:
            // Floating and periodic knot vectors extend beyond the domain, so an existing knot may
            // lie outside it and is moved to the nearer end.
            knots.push_back(std::clamp(KV[existing(Rng)], Min, Max));
            break;
        default:
            // This branch is reached at sizes 4, 9, 14 and so on, whose parity alternates: 4 adds
            // Max, 9 adds Min. At least ten knots are needed to get both ends.
            knots.push_back(knots.size() % 2 ? Min : Max);
        }
    }
    // Refinement thus receives its knots out of order and with the repeats apart from each other.
    std::shuffle(knots.begin(), knots.end(), Rng);
    return knots;
}

class SrfRefine : public testing::TestWithParam<RefineCase>
{
};

TEST_P(SrfRefine, EveryLineEqualsTheLineRefinedAsACurve)
{
    const RefineCase &c = GetParam();
    Srf srf = RandomBspSrf(c.UOrder, c.VOrder, c.ULength, c.VLength, c.Rational, c.End, 11);
    ASSERT_TRUE(srf);
    double dom[2][2];
    SrfDomainOf(srf.get(), dom[0][0], dom[0][1], dom[1][0], dom[1][1]);
    // One engine with a fixed seed serves both directions, so v gets other knots than u while each
    // run stays the same.
    std::mt19937 rng(5);
    for (int d = 0; d < 2; ++d) {
        SCOPED_TRACE(d);
        const double *kv = d == 0 ? srf->UKnotVector : srf->VKnotVector;
        const int kvLen = d == 0 ? CAGD_SRF_UKV_LEN(srf.get()) : CAGD_SRF_VKV_LEN(srf.get());
        const std::vector<double> knots =
            MixedKnots(kv, kvLen, dom[d][0], dom[d][1], c.NumKnots, rng);
        Srf refined(CagdSrfRefineAtParams(srf.get(), kDirs[d], FALSE, knots.data(),
                                          static_cast<int>(knots.size())));
        ASSERT_TRUE(refined);
        // A line along d is the curve that the mesh gives at a fixed index of
        // the other direction.
        const CagdSrfDirType across = kDirs[1 - d];
        // Lines along u are the rows of the mesh, one for each v index, and the reverse holds for
        // v. Refining along d leaves this count alone, so index l names the same line before and
        // after.
        const int lines = d == 0 ? srf->VLength : srf->ULength;
        for (int l = 0; l < lines; ++l) {
            Crv line(CagdCrvFromMesh(srf.get(), l, across));
            ASSERT_TRUE(line);
            // Curve refinement acts as the reference: the line is taken out first and refined
            // alone, then compared with the same line taken from the refined surface.
            Crv expected(CagdCrvRefineAtParams(line.get(), FALSE, knots.data(),
                                               static_cast<int>(knots.size())));
            Crv got(CagdCrvFromMesh(refined.get(), l, across));
            ASSERT_TRUE(expected);
            ASSERT_TRUE(got);
            ASSERT_EQ(got->Length, expected->Length);
            // Knots are only merged, never computed, so they must match exactly. The control
            // points below come from arithmetic and get a tolerance.
            for (int i = 0; i < got->Length + got->Order; ++i)
                ASSERT_EQ(got->KnotVector[i], expected->KnotVector[i]) << "knot " << i;
            // Points[0] holds the weights and exists only for rational surfaces.
            for (int k = c.Rational ? 0 : 1; k <= 3; ++k)
                for (int i = 0; i < got->Length; ++i)
                    ASSERT_NEAR(got->Points[k][i], expected->Points[k][i], 1e-12)
                        << "line " << l << " coordinate " << k << " point " << i;
        }
    }
}

TEST_P(SrfRefine, RefinedSurfaceEvaluatesLikeTheOriginal)
{
    const RefineCase &c = GetParam();
    Srf srf = RandomBspSrf(c.UOrder, c.VOrder, c.ULength, c.VLength, c.Rational, c.End, 23);
    ASSERT_TRUE(srf);
    double dom[2][2];
    SrfDomainOf(srf.get(), dom[0][0], dom[0][1], dom[1][0], dom[1][1]);
    std::mt19937 rng(9);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int d = 0; d < 2; ++d) {
        SCOPED_TRACE(d);
        const double *kv = d == 0 ? srf->UKnotVector : srf->VKnotVector;
        const int kvLen = d == 0 ? CAGD_SRF_UKV_LEN(srf.get()) : CAGD_SRF_VKV_LEN(srf.get());
        const std::vector<double> knots =
            MixedKnots(kv, kvLen, dom[d][0], dom[d][1], c.NumKnots, rng);
        Srf refined(CagdSrfRefineAtParams(srf.get(), kDirs[d], FALSE, knots.data(),
                                          static_cast<int>(knots.size())));
        ASSERT_TRUE(refined);
        // Random parameters over the whole domain also test points between the mesh lines, in both
        // directions at once. The limit is wider than the one for control points, as evaluation
        // adds its own rounding.
        for (int k = 0; k < 200; ++k) {
            const double u = dom[0][0] + (dom[0][1] - dom[0][0]) * unit(rng);
            const double v = dom[1][0] + (dom[1][1] - dom[1][0]) * unit(rng);
            double p[3], q[3];
            ASSERT_TRUE(SrfE3(srf.get(), u, v, p));
            ASSERT_TRUE(SrfE3(refined.get(), u, v, q));
            ASSERT_LT(Dist(p, q), 1e-11) << "at (" << u << ", " << v << ")";
        }
    }
}

// The cases include far more knots than control points (300 on a 12 by 8 mesh) and order 1 in u,
// where the surface is constant between knots and jumps at them.
INSTANTIATE_TEST_SUITE_P(
    ManyKnots, SrfRefine,
    testing::Values(RefineCase{4, 3, 9, 7, true, EndCond::Open, 60},
                    RefineCase{2, 5, 6, 11, false, EndCond::Float, 45},
                    RefineCase{6, 4, 12, 8, true, EndCond::Float, 300},
                    RefineCase{3, 3, 5, 5, false, EndCond::Periodic, 40},
                    RefineCase{1, 4, 5, 6, false, EndCond::Open, 20}));

} // namespace
