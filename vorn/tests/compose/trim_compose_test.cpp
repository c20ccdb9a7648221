// A trivariate composed with a surface that leaves its domain, trimmed to the
// part inside.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "mvar_trim_compose.h"
#include "trim_uv_extra.h"
#include "triv.h"

namespace {

// T(u, v, w) = (2 u, 3 v, w + u v) over the unit cube: trilinear.
MvarMVStruct *Trivariate()
{
    TrivTVStruct *tv = TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE);
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) {
                const int at = TRIV_MESH_UVW(tv, i, j, k);
                tv->Points[1][at] = 2.0 * i;
                tv->Points[2][at] = 3.0 * j;
                tv->Points[3][at] = k + i * j;
            }
    MvarMVStruct *mv = MvarCnvrtTVToMV(tv);
    TrivTVFree(tv);
    return mv;
}

// The plane z = Z over [X0, X1] x [Y0, Y1]: S(u, v) = (X0 + (X1 - X0) u, ...).
CagdSrfStruct *Plane(double X0, double X1, double Y0, double Y1, double Z)
{
    CagdSrfStruct *srf = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            srf->Points[1][i + 2 * j] = i == 0 ? X0 : X1;
            srf->Points[2][i + 2 * j] = j == 0 ? Y0 : Y1;
            srf->Points[3][i + 2 * j] = Z;
        }
    return srf;
}

void ExpectComposition(const CagdSrfStruct *Composed, const CagdSrfStruct *Srf, double U, double V)
{
    double s[3] = {0, 0, 0}, c[3] = {0, 0, 0};
    CagdSrfEvalToE3(Srf, U, V, s);
    CagdSrfEvalToE3(Composed, U, V, c);
    EXPECT_NEAR(c[0], 2 * s[0], 1e-12);
    EXPECT_NEAR(c[1], 3 * s[1], 1e-12);
    EXPECT_NEAR(c[2], s[2] + s[0] * s[1], 1e-12);
}

TEST(TrimCompose, InsideWholeAcrossTrimmedOutsideNone)
{
    MvarMVStruct *tv = Trivariate();
    ASSERT_NE(tv, nullptr);
    // Wholly inside: one untrimmed piece, T(S) exactly.
    CagdSrfStruct *inside = Plane(0.1, 0.9, 0.2, 0.7, 0.5);
    MvarComposedSrfStruct *whole = MvarTrimComposeMVSrf(tv, inside);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->Pnext, nullptr);
    ASSERT_FALSE(whole->IsTrimmed);
    for (const double u : {0.0, 0.3, 1.0})
        for (const double v : {0.0, 0.6, 1.0})
            ExpectComposition(whole->Srf, inside, u, v);
    MvarComposedSrfFreeList(whole);

    // Across the faces x = 0, x = 1 and y = 1: S(u, v) = (-0.5 + 2 u, 0.25 +
    // v, 0.5) is inside for u in [0.25, 0.75] and v up to 0.75.
    CagdSrfStruct *across = Plane(-0.5, 1.5, 0.25, 1.25, 0.5);
    MvarComposedSrfStruct *cut = MvarTrimComposeMVSrf(tv, across);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->Pnext, nullptr);
    ASSERT_TRUE(cut->IsTrimmed);
    const TrimSrfStruct *t = cut->TrimSrf;
    int in = 0, wrong = 0;
    const int n = 80;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const double uv[2] = {(i + 0.5) / n, (j + 0.5) / n};
            const bool want = uv[0] > 0.25 && uv[0] < 0.75 && uv[1] < 0.75;
            const bool got = TrimIsPointInsideTrimSrfUV(t, uv);
            in += got;
            // Cells the boundary passes through may go either way.
            const bool nearEdge = std::fabs(uv[0] - 0.25) < 0.02 || std::fabs(uv[0] - 0.75) < 0.02 ||
                                  std::fabs(uv[1] - 0.75) < 0.02;
            wrong += got != want && !nearEdge;
            if (got)
                ExpectComposition(t->Srf, across, uv[0], uv[1]);
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_NEAR(static_cast<double>(in) / (n * n), 0.5 * 0.75, 0.02);
    MvarComposedSrfFreeList(cut);

    CagdSrfStruct *outside = Plane(2, 3, 0, 1, 0.5);
    EXPECT_EQ(MvarTrimComposeMVSrf(tv, outside), nullptr);
    EXPECT_EQ(MvarTrimComposeMVSrf(nullptr, outside), nullptr);
    CagdSrfFree(inside);
    CagdSrfFree(across);
    CagdSrfFree(outside);
    MvarMVFree(tv);
}

} // namespace
