// Strokes over an iso-surface: the sphere r = 0.3 about the middle of the
// unit cube, as the zero set of a quadratic scalar trivariate.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "triv_cover_iso.h"

namespace {

// f = r2 - |(u, v, w) - (1/2, 1/2, 1/2)|^2: the Bezier points of (t - 1/2)^2
// are 1/4, -1/4, 1/4.
TrivTVStruct *BallField(double R2)
{
    const double a[3] = {0.25, -0.25, 0.25};
    TrivTVStruct *tv = TrivBzrTVNew(3, 3, 3, CAGD_PT_E1_TYPE);
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                tv->Points[1][TRIV_MESH_UVW(tv, i, j, k)] = R2 - a[i] - a[j] - a[k];
    return tv;
}

using P3 = std::array<double, 3>;

std::vector<std::vector<P3>> Strokes(const CagdCrvStruct *Crvs)
{
    std::vector<std::vector<P3>> out;
    for (const CagdCrvStruct *c = Crvs; c != nullptr; c = c->Pnext) {
        EXPECT_EQ(c->Order, 2);
        std::vector<P3> s;
        for (int i = 0; i < c->Length; ++i)
            s.push_back({c->Points[1][i] - 0.5, c->Points[2][i] - 0.5, c->Points[3][i] - 0.5});
        out.push_back(s);
    }
    return out;
}

TEST(CoverIso, StrokesLieOnTheSurfaceAlongTheDirectionAndSpreadOverIt)
{
    TrivTVStruct *tv = BallField(0.09);
    const double lengths[3] = {0.2, 0.4, 0}, up[3] = {0, 0, 1};
    const double tol = 1e-5;
    CagdCrvStruct *crvs = TrivCoverIsoSurfaceUsingStrokes(tv, 12, 9, lengths, 0.0, tol, up);
    ASSERT_NE(crvs, nullptr);
    const auto strokes = Strokes(crvs);
    ASSERT_EQ(strokes.size(), 12u);
    double minStart = 1e300;
    for (std::size_t s = 0; s < strokes.size(); ++s) {
        const auto &pts = strokes[s];
        ASSERT_EQ(pts.size(), 9u); // the sphere stays inside the domain
        const double step = (0.2 + 0.2 * s / 11.0) / 8;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const P3 &p = pts[i];
            EXPECT_NEAR(std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]), 0.3, tol);
            // Along up projected on the sphere: a meridian, in the plane of
            // the axis and the first point.
            const P3 &q = pts[0];
            EXPECT_NEAR(p[0] * q[1] - p[1] * q[0], 0.0, 1e-6);
            if (i > 0) {
                const P3 &b = pts[i - 1];
                const double chord =
                    std::sqrt((p[0] - b[0]) * (p[0] - b[0]) + (p[1] - b[1]) * (p[1] - b[1]) +
                              (p[2] - b[2]) * (p[2] - b[2]));
                EXPECT_NEAR(chord, step, 0.05 * step);
            }
        }
        for (std::size_t t = 0; t < s; ++t) {
            const P3 &a = strokes[s][0], &b = strokes[t][0];
            minStart = std::min(minStart, std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]));
        }
    }
    // Twelve starts spread over a sphere of radius 0.3 (area 1.13): taken by
    // farthest choice, none is near another.
    EXPECT_GT(minStart, 0.1);
    CagdCrvFreeList(crvs);
    TrivTVFree(tv);
}

TEST(CoverIso, BadInputAndAMissingSurfaceAreReported)
{
    TrivTVStruct *tv = BallField(0.09);
    TrivTVStruct *vec = TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE);
    const double lengths[3] = {0.2, 0.2, 0}, up[3] = {0, 0, 1};
    EXPECT_EQ(TrivCoverIsoSurfaceUsingStrokes(vec, 4, 5, lengths, 0.0, 0, up), nullptr);
    EXPECT_EQ(TrivCoverIsoSurfaceUsingStrokes(tv, 4, 1, lengths, 0.0, 0, up), nullptr);
    EXPECT_EQ(TrivCoverIsoSurfaceUsingStrokes(tv, 0, 5, lengths, 0.0, 0, up), nullptr);
    // f never reaches 10 (its largest value is 0.09).
    EXPECT_EQ(TrivCoverIsoSurfaceUsingStrokes(tv, 4, 5, lengths, 10.0, 0, up), nullptr);
    TrivTVFree(vec);
    TrivTVFree(tv);
}

} // namespace
