// Grid evaluation of surfaces and trivariates agrees with point evaluation,
// partial derivatives and normals, for every kind of surface and both
// shapes of grid (few u and many v, and the other way round, which the
// evaluator sweeps along different directions); bad input is refused.
#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "cagd.h"
#include "srf_test_support.h"
#include "triv.h"

using namespace vorn_test;

namespace {

// Sorted parameters over [A, B] with both ends, random in between.
std::vector<double> Params(double A, double B, int N, unsigned Seed)
{
    std::mt19937 rng(Seed);
    std::uniform_real_distribution<double> t(A, B);
    // Both ends go in before the random values, so the list never has fewer than two entries. With
    // N = 1 it is {A, B}; a caller that passes a count of 1 along with it uses only the first
    // entry, A.
    std::vector<double> p{A, B};
    while (static_cast<int>(p.size()) < N)
        p.push_back(t(rng));
    std::sort(p.begin(), p.end());
    return p;
}

// Evaluates one grid three times with different sets of outputs, then walks its points and
// compares each with the single-point functions at the same u and v. The ASSERTs return from this
// helper only, so the calling test goes on to its next grid.
void ExpectGridMatchesPoints(const CagdSrfStruct *S, int NumU, int NumV)
{
    double u0, u1, v0, v1;
    SrfDomainOf(S, u0, u1, v0, v1);
    const std::vector<double> us = Params(u0, u1, NumU, 3), vs = Params(v0, v1, NumV, 4);
    const size_t n = static_cast<size_t>(NumU) * NumV * 3;
    std::vector<double> pts(n), du(n), dv(n), nrm(n), alone(n);
    ASSERT_TRUE(CagdSrfEvalGrid(S, us.data(), NumU, vs.data(), NumV, pts.data(), du.data(),
                                dv.data(), nrm.data()));
    // Points only (no partials computed) must give the same points.
    ASSERT_TRUE(CagdSrfEvalGrid(S, us.data(), NumU, vs.data(), NumV, alone.data(), nullptr,
                                nullptr, nullptr));
    // Partials without normals take their own path: the same bits as with them.
    std::vector<double> pts2(n), du2(n), dv2(n);
    ASSERT_TRUE(CagdSrfEvalGrid(S, us.data(), NumU, vs.data(), NumV, pts2.data(), du2.data(),
                                dv2.data(), nullptr));
    // The two runs that compute partials must agree exactly, hence the comparison without a
    // tolerance. The points-only run is held to a tolerance instead, in the loop below.
    EXPECT_EQ(pts2, pts);
    EXPECT_EQ(du2, du);
    EXPECT_EQ(dv2, dv);
    // The largest absolute coordinate makes the point tolerance relative on large surfaces, while
    // the added 1.0 keeps it from shrinking to nothing near the origin.
    double scale = 0.0;
    for (double x : pts)
        scale = std::max(scale, std::fabs(x));
    for (int j = 0; j < NumV; ++j)
        for (int i = 0; i < NumU; ++i) {
            // Points are stored with u running fastest, three doubles each. With NumU = 3, i = 1
            // and j = 2 this gives (2 * 3 + 1) * 3 = 21.
            const size_t at = (static_cast<size_t>(j) * NumU + i) * 3;
            const double u = us[static_cast<size_t>(i)], v = vs[static_cast<size_t>(j)];
            double p[3], su[3], sv[3], normal[3];
            ASSERT_TRUE(CagdSrfEvalToE3(S, u, v, p));
            // The direction names the parameter held constant: constant v moves along u, so this
            // tangent is checked against du and the next one against dv.
            ASSERT_TRUE(CagdSrfTangentToData(S, u, v, CAGD_CONST_V_DIR, FALSE, su));
            ASSERT_TRUE(CagdSrfTangentToData(S, u, v, CAGD_CONST_U_DIR, FALSE, sv));
            ASSERT_TRUE(CagdSrfNormalToData(S, u, v, TRUE, normal));
            // The distance to a zero vector is the tangent's length, so the tolerance for both
            // partials grows with the steepness of the surface at this point.
            const double tangentScale = 1.0 + Dist(su, std::array<double, 3>{}.data()) +
                                        Dist(sv, std::array<double, 3>{}.data());
            EXPECT_LT(Dist(p, &pts[at]), 1e-12 * (1.0 + scale)) << u << " " << v;
            EXPECT_LT(Dist(p, &alone[at]), 1e-12 * (1.0 + scale));
            EXPECT_LT(Dist(su, &du[at]), 1e-10 * tangentScale) << u << " " << v;
            EXPECT_LT(Dist(sv, &dv[at]), 1e-10 * tangentScale) << u << " " << v;
            EXPECT_LT(Dist(normal, &nrm[at]), 1e-8) << u << " " << v;
        }
}

TEST(SrfEvalGrid, MatchesPointEvaluationForEveryKind)
{
    std::vector<Srf> surfaces;
    for (const SrfCase &c : AllSrfCases())
        surfaces.push_back(c.Make());
    surfaces.push_back(RandomBzrSrf(4, 3, true, 5));
    // Converts the Bezier surface pushed just above, so this has to run while that one is still
    // the last entry.
    Srf power(CagdCnvrtBzr2PwrSrf(surfaces.back().get()));
    surfaces.push_back(std::move(power));
    // A planar surface with two coordinates (z missing).
    Srf planar(BspSrfNew(4, 3, 3, 2, CAGD_PT_E2_TYPE));
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 4; ++i) {
            // Index 0 of Points is left to the weight, so x and y sit at 1 and 2 even without one.
            // For i = 2, j = 1 the entry is 6, with x = 2.1 and y = 1.4.
            planar->Points[1][j * 4 + i] = i + 0.1 * j * j;
            planar->Points[2][j * 4 + i] = j + 0.2 * i;
        }
    BspKnotUniformOpen(4, 3, planar->UKnotVector);
    BspKnotUniformOpen(3, 2, planar->VKnotVector);
    surfaces.push_back(std::move(planar));
    for (const Srf &s : surfaces) {
        SCOPED_TRACE(testing::Message() << "gtype " << s->GType << " ptype " << s->PType
                                        << " orders " << s->UOrder << "x" << s->VOrder
                                        << " periodic " << s->UPeriodic);
        ExpectGridMatchesPoints(s.get(), 3, 40);
        ExpectGridMatchesPoints(s.get(), 40, 3);
        // A single point, which is the corner at the start of both domains.
        ExpectGridMatchesPoints(s.get(), 1, 1);
    }
}

TEST(SrfEvalGrid, PoleNormalsComeFromInsideTheDomain)
{
    // A cone: the whole v = 0 edge collapses into its apex.
    Srf cone(BzrSrfNew(2, 2, CAGD_PT_E3_TYPE));
    // The control points run along u first, so the first two form the v = 0 edge. As they
    // coincide, the u partial vanishes there and the cross product of the partials gives no
    // direction for a normal.
    const double pts[4][3] = {{0, 0, 1}, {0, 0, 1}, {-1, -1, 0}, {1, -1, 0}};
    for (int k = 0; k < 4; ++k)
        for (int c = 0; c < 3; ++c)
            cone->Points[c + 1][k] = pts[k][c];
    const double us[3] = {0.0, 0.5, 1.0}, vs[2] = {0.0, 0.5};
    double p[18], n[18];
    // Normals are asked for without the partials, so the evaluator has to manage without the
    // caller's buffers for them.
    ASSERT_TRUE(CagdSrfEvalGrid(cone.get(), us, 3, vs, 2, p, nullptr, nullptr, n));
    // The first three points of the output are the v = 0 row; the row at v = 0.5 is evaluated but
    // not compared.
    for (int i = 0; i < 3; ++i) {
        double want[3];
        ASSERT_TRUE(CagdSrfNormalToData(cone.get(), us[i], 0.0, TRUE, want));
        EXPECT_LT(Dist(want, &n[3 * i]), 1e-9);
        EXPECT_NEAR(std::hypot(n[3 * i], std::hypot(n[3 * i + 1], n[3 * i + 2])), 1.0, 1e-12);
    }
}

TEST(SrfEvalGrid, RefusesBadInput)
{
    Srf s = SrfCase{3, false, EndCond::Open}.Make();
    double u0, u1, v0, v1;
    SrfDomainOf(s.get(), u0, u1, v0, v1);
    const double us[2] = {u0, u1}, vs[2] = {v0, v1}, outside[2] = {v0, v1 + 1.0};
    double out[12];
    // Each call spoils one argument of an otherwise valid 2 x 2 grid: a v beyond the domain, a
    // count of zero, no output for the points, no surface.
    EXPECT_FALSE(CagdSrfEvalGrid(s.get(), us, 2, outside, 2, out, nullptr, nullptr, nullptr));
    EXPECT_FALSE(CagdSrfEvalGrid(s.get(), us, 0, vs, 2, out, nullptr, nullptr, nullptr));
    EXPECT_FALSE(CagdSrfEvalGrid(s.get(), us, 2, vs, 2, nullptr, nullptr, nullptr, nullptr));
    EXPECT_FALSE(CagdSrfEvalGrid(nullptr, us, 2, vs, 2, out, nullptr, nullptr, nullptr));
    // A weight of zero where the grid lands on it.
    Srf r(BzrSrfNew(2, 2, CAGD_PT_P3_TYPE));
    // Component 0 is the weight, zero at the first control point only. A Bezier surface takes its
    // corner control point's value at (0, 0), so the weight there is exactly zero and the division
    // by it is impossible.
    for (int k = 0; k < 4; ++k)
        for (int c = 0; c <= 3; ++c)
            r->Points[c][k] = c == 0 ? (k == 0 ? 0.0 : 1.0) : k + c;
    const double corner[1] = {0.0};
    EXPECT_FALSE(CagdSrfEvalGrid(r.get(), corner, 1, corner, 1, out, nullptr, nullptr, nullptr));
}

TEST(TrivEvalGrid, MatchesPointEvaluationAndDerivatives)
{
    // Orders, lengths and the grid counts below differ between the directions, so a mix-up of two
    // axes shows up as wrong values.
    const int orders[3] = {3, 4, 2}, lengths[3] = {5, 6, 4};
    for (EndCond end : {EndCond::Open, EndCond::Periodic})
        for (bool rational : {false, true}) {
            SCOPED_TRACE(testing::Message() << "rational " << rational << " end "
                                            << EndCondName(end));
            TV tv = RandomBspTV(orders, lengths, rational, end, 21);
            ASSERT_TRUE(tv);
            double lo[3], hi[3];
            ASSERT_TRUE(TrivTVDomain(tv.get(), &lo[0], &hi[0], &lo[1], &hi[1], &lo[2], &hi[2]));
            const std::vector<double> us = Params(lo[0], hi[0], 7, 1),
                                      vs = Params(lo[1], hi[1], 5, 2),
                                      ws = Params(lo[2], hi[2], 4, 3);
            const size_t n = us.size() * vs.size() * ws.size() * 3;
            std::vector<double> pts(n), d[3] = {std::vector<double>(n), std::vector<double>(n),
                                                std::vector<double>(n)};
            ASSERT_TRUE(TrivTVEvalGrid(tv.get(), us.data(), 7, vs.data(), 5, ws.data(), 4,
                                       pts.data(), d[0].data(), d[1].data(), d[2].data()));
            const CagdSrfDirType dirs[3] = {CAGD_CONST_U_DIR, CAGD_CONST_V_DIR, CAGD_CONST_W_DIR};
            TV derived[3];
            for (int k = 0; k < 3; ++k) {
                // Here the constant names the direction of differentiation itself:
                // CAGD_CONST_U_DIR pairs with the first derivative array, unlike the surface
                // tangents above, where it pairs with dv.
                derived[k].reset(TrivTVDerive(tv.get(), dirs[k]));
                ASSERT_TRUE(derived[k]);
            }
            // Brings an evaluated point to plain coordinates. A rational one has its weight first,
            // so {2, 4, 6, 8} becomes (2, 3, 4); otherwise the coordinates start at index 0. The
            // result goes through Out because ASSERT_TRUE needs a function returning void.
            const auto euclid = [](const TrivTVStruct *T, double u, double v, double w,
                                   double Out[3]) {
                const double *h = TrivTVEval(T, u, v, w);
                ASSERT_TRUE(h);
                const bool rat = CAGD_IS_RATIONAL_PT(T->PType);
                for (int c = 0; c < 3; ++c)
                    Out[c] = rat ? h[c + 1] / h[0] : h[c];
            };
            for (size_t k = 0; k < ws.size(); ++k)
                for (size_t j = 0; j < vs.size(); ++j)
                    for (size_t i = 0; i < us.size(); ++i) {
                        // u runs fastest, then v, then w. With 7 u and 5 v values, i = 3, j = 2, k
                        // = 1 gives ((1 * 5 + 2) * 7 + 3) * 3 = 156.
                        const size_t at = ((k * vs.size() + j) * us.size() + i) * 3;
                        double want[3];
                        euclid(tv.get(), us[i], vs[j], ws[k], want);
                        EXPECT_LT(Dist(want, &pts[at]), 1e-12);
                        for (int dir = 0; dir < 3; ++dir) {
                            euclid(derived[dir].get(), us[i], vs[j], ws[k], want);
                            EXPECT_LT(Dist(want, &d[dir][at]), 1e-9) << "direction " << dir;
                        }
                    }
            // Only w leaves the domain, by 1.0, while u and v stay valid, so the refusal must come
            // from checking the third direction.
            const double outside[1] = {hi[2] + 1.0};
            EXPECT_FALSE(TrivTVEvalGrid(tv.get(), us.data(), 7, vs.data(), 5, outside, 1,
                                        pts.data(), nullptr, nullptr, nullptr));
        }
}

} // namespace
