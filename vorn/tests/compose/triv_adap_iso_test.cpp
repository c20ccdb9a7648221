// Adaptive iso-surfaces of trivariates: adjacent surfaces within the
// tolerance, the halvings a box needs, and iso-curves covering them.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "triv_adap_iso.h"

namespace {

// x = XScale u^XPower (XPower 1 or 2), y = v, z = w over the unit cube.
TrivTVStruct *Box(double XScale, int XPower)
{
    const int ul = XPower + 1;
    TrivTVStruct *tv = TrivBzrTVNew(ul, 2, 2, CAGD_PT_E3_TYPE);
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < ul; ++i) {
                const int at = TRIV_MESH_UVW(tv, i, j, k);
                tv->Points[1][at] = i == ul - 1 ? XScale : 0.0; // x^2's Bezier points 0, 0, 1
                if (XPower == 1)
                    tv->Points[1][at] = XScale * i;
                tv->Points[2][at] = j;
                tv->Points[3][at] = k;
            }
    return tv;
}

std::vector<TrimSrfStruct *> Items(TrimSrfStruct *Chain)
{
    std::vector<TrimSrfStruct *> out;
    for (; Chain != nullptr; Chain = Chain->Pnext)
        out.push_back(Chain);
    return out;
}

int Count(const CagdCrvStruct *Chain)
{
    int n = 0;
    for (; Chain != nullptr; Chain = Chain->Pnext)
        ++n;
    return n;
}

double SrfX(const TrimSrfStruct *S)
{
    double p[3];
    CagdSrfEvalToE3(S->Srf, 0.3, 0.6, p);
    return p[0];
}

TEST(TrivAdapIso, BoxSurfacesHalveToTheTolerance)
{
    // x = 2u: a gap du is 2 du wide, so 0.3 halves it to 1/8 (9 surfaces at
    // x = k / 4); across w (1 wide) to 1/4 (5 surfaces at z = k / 4); a
    // minimum level of 4 forces 17 however loose the tolerance.
    TrivTVStruct *tv = Box(2.0, 1);
    struct Case {
        CagdSrfDirType Dir;
        double Tol;
        int MinLevel;
        size_t Count;
    };
    for (const Case &c : {Case{CAGD_CONST_U_DIR, 0.3, 0, 9}, Case{CAGD_CONST_W_DIR, 0.3, 0, 5},
                          Case{CAGD_CONST_U_DIR, 10.0, 4, 17}}) {
        TrimSrfStruct *srfs = TrivAdapIsoExtractSrfs(tv, c.Dir, c.Tol, c.MinLevel, 4);
        const std::vector<TrimSrfStruct *> items = Items(srfs);
        ASSERT_EQ(items.size(), c.Count);
        for (size_t i = 0; i < items.size(); ++i) {
            double p[3];
            CagdSrfEvalToE3(items[i]->Srf, 0.3, 0.6, p);
            const double across = c.Dir == CAGD_CONST_U_DIR ? p[0] / 2 : p[2];
            EXPECT_NEAR(across, static_cast<double>(i) / (c.Count - 1), 1e-12);
            for (int k = 0; k < 3; ++k) {
                EXPECT_GE(p[k], -1e-12);
                EXPECT_LE(p[k], (k == 0 ? 2.0 : 1.0) + 1e-12);
            }
        }
        TrimSrfFreeList(srfs);
    }
    EXPECT_EQ(TrivAdapIsoExtractSrfs(tv, CAGD_CONST_U_DIR, 0.0, 0, 4), nullptr);
    TrivTVFree(tv);
}

TEST(TrivAdapIso, CurvedSurfacesStayWithinTheTolerance)
{
    // x = 3u^2: every adjacent pair is within 0.2, some gap is more than
    // half of it (no needless halving), and the parameter gaps shrink toward
    // u = 1 where x changes faster.
    TrivTVStruct *tv = Box(3.0, 2);
    TrimSrfStruct *srfs = TrivAdapIsoExtractSrfs(tv, CAGD_CONST_U_DIR, 0.2, 0, 4);
    const std::vector<TrimSrfStruct *> items = Items(srfs);
    ASSERT_GT(items.size(), 3u);
    double widest = 0;
    for (size_t i = 1; i < items.size(); ++i) {
        const double gap = SrfX(items[i]) - SrfX(items[i - 1]);
        EXPECT_GT(gap, 0);
        EXPECT_LE(gap, 0.2 + 1e-12);
        widest = std::max(widest, gap);
    }
    EXPECT_GT(widest, 0.1);
    // In parameter (u = sqrt(x / 3)) the first gap is wider than the last.
    const auto u = [](const TrimSrfStruct *S) { return std::sqrt(SrfX(S) / 3); };
    EXPECT_GT(u(items[1]) - u(items[0]), u(items.back()) - u(items[items.size() - 2]));
    TrimSrfFreeList(srfs);
    TrivTVFree(tv);
}

TEST(TrivAdapIso, CurvesCoverEachSurface)
{
    // 9 surfaces across x (as above), each a unit square: curves no farther
    // apart than 0.6 are halved to 1/2, 3 per direction.
    TrivTVStruct *tv = Box(2.0, 1);
    CagdCrvStruct *one = TrivAdapIsoExtractCrvs(tv, CAGD_CONST_U_DIR, 0.3, 0, CAGD_CONST_U_DIR, 0.6);
    CagdCrvStruct *both = TrivAdapIsoExtractCrvs(tv, CAGD_CONST_U_DIR, 0.3, 0, CAGD_CONST_W_DIR, 0.6);
    EXPECT_EQ(Count(one), 27);
    EXPECT_EQ(Count(both), 54);
    // The first curves lie on the surface x = 0.
    double p[3], t0, t1;
    CagdCrvDomain(one, &t0, &t1);
    CagdCrvEvalToE3(one, (t0 + t1) / 2, p);
    EXPECT_NEAR(p[0], 0.0, 1e-12);
    CagdCrvFreeList(one);
    CagdCrvFreeList(both);
    EXPECT_EQ(TrivAdapIsoExtractCrvs(tv, CAGD_CONST_U_DIR, 0.3, 0, static_cast<CagdSrfDirType>(7), 0.6),
              nullptr);
    TrivTVFree(tv);
}

} // namespace
