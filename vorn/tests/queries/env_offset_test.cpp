// The envelope of cones along a curve against closed forms: a circle, whose
// sheets are cones about its axis, and a segment, whose sheets are planes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "cagd.h"
#include "misc.h"
#include "symb_env_offset.h"

namespace
{

int Count(const CagdSrfStruct *S)
{
    int n = 0;
    for (; S != nullptr; S = S->Pnext)
        n++;
    return n;
}

// Every sample of a sheet: F(x, y, z) within Tol of 0, and z in [ZLo, ZHi].
template <typename F>
void CheckSheet(const CagdSrfStruct *S, F Residual, double ZLo, double ZHi, double Tol)
{
    double u0, u1, v0, v1;
    CagdSrfDomain(S, &u0, &u1, &v0, &v1);
    double zmin = 1e9, zmax = -1e9;
    for (int i = 0; i <= 16; i++)
        for (int j = 0; j <= 8; j++) {
            double p[3];
            CagdSrfEvalToE3(S, u0 + (u1 - u0) * i / 16.0, v0 + (v1 - v0) * j / 8.0, p);
            EXPECT_NEAR(Residual(p), 0.0, Tol) << p[0] << " " << p[1] << " " << p[2];
            zmin = std::min(zmin, p[2]);
            zmax = std::max(zmax, p[2]);
        }
    EXPECT_NEAR(zmin, ZLo, 1e-12);
    EXPECT_NEAR(zmax, ZHi, 1e-12);
}

TEST(EnvelopeOffset, CirclesSheetsAreConesAboutItsAxis)
{
    // The circle runs counter-clockwise: the normal points in, so a positive
    // distance d shrinks the radius to 2 - d at height d.
    const double c[3] = {1, -1, 0};
    CagdCrvStruct *circ = BspCrvCreateCircle(c, 2);
    auto radius = [&](const double *p) { return std::hypot(p[0] - c[0], p[1] - c[1]); };

    CagdSrfStruct *one = SymbEnvOffsetFromCrv(circ, 0.7, 0.2);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(Count(one), 1);
    CheckSheet(one, [&](const double *p) { return radius(p) + p[2] - 2; }, 0.2, 0.7, 1e-5);
    CagdSrfFreeList(one);

    CagdSrfStruct *two = SymbEnvOffsetFromCrv(circ, -0.5, 1.5);
    ASSERT_NE(two, nullptr);
    ASSERT_EQ(Count(two), 2);
    CheckSheet(two, [&](const double *p) { return radius(p) - p[2] - 2; }, 0, 0.5, 1e-5);
    CheckSheet(two->Pnext, [&](const double *p) { return radius(p) + p[2] - 2; }, 0, 1.5, 1e-5);
    CagdSrfFreeList(two);
    CagdCrvFree(circ);
}

TEST(EnvelopeOffset, SegmentsSheetsArePlanesAtFortyFiveDegrees)
{
    CagdCrvStruct *seg = BspCrvNew(2, 2, CAGD_PT_E2_TYPE);
    const double pts[2][2] = {{0, 0}, {3, 4}}, knots[4] = {0, 0, 1, 1};
    for (int i = 0; i < 2; i++) {
        seg->Points[1][i] = pts[i][0];
        seg->Points[2][i] = pts[i][1];
    }
    std::copy(knots, knots + 4, seg->KnotVector);
    // Left of the direction (3, 4) / 5 is (-4, 3) / 5: the signed distance
    // of (x, y) from the line is (3 y - 4 x) / 5 and the height its size.
    CagdSrfStruct *two = SymbEnvOffsetFromCrv(seg, -1, 2);
    ASSERT_EQ(Count(two), 2);
    CheckSheet(two, [](const double *p) { return (3 * p[1] - 4 * p[0]) / 5 + p[2]; }, 0, 1, 1e-12);
    CheckSheet(two->Pnext, [](const double *p) { return (3 * p[1] - 4 * p[0]) / 5 - p[2]; }, 0, 2, 1e-12);
    CagdSrfFreeList(two);
    EXPECT_EQ(SymbEnvOffsetFromCrv(seg, 1, 1), nullptr);
    EXPECT_EQ(SymbEnvOffsetFromCrv(nullptr, 0, 1), nullptr);
    CagdCrvFree(seg);
}

} // namespace
