// Curves decomposed into a curve of a curve: recomposing gives the curve
// back, and curves that are no composition are refused.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "cagd.h"
#include "symb.h"
#include "symb_compose_pieces.h"

namespace {

CagdCrvStruct *Bezier(CagdPointType PType, const std::vector<std::vector<double>> &Pts)
{
    CagdCrvStruct *c = BzrCrvNew(static_cast<int>(Pts.size()), PType);
    for (size_t i = 0; i < Pts.size(); ++i)
        for (size_t j = 0; j < Pts[i].size(); ++j)
            c->Points[j + 1][i] = Pts[i][j];
    return c;
}

TEST(DecomposeCrv, RecomposesToTheCurve)
{
    // A quadratic of a cubic (degree 6) and a cubic of a quadratic: found
    // with the smallest inner degree there is, A(B(t)) = C(t) at samples.
    struct Case {
        std::vector<std::vector<double>> A;
        std::vector<double> B;
        int AOrder, BOrder;
    };
    for (const Case &k : {Case{{{0, 0, 0}, {2, 3, 1}, {4, -1, 2}}, {0.1, 0.9, 0.2, 0.8}, 3, 4},
                          Case{{{1, 0, 0}, {0, 2, 1}, {3, 1, -1}, {2, 2, 2}}, {0.0, 0.9, 0.3}, 4, 3}}) {
        CagdCrvStruct *a = Bezier(CAGD_PT_E3_TYPE, k.A);
        CagdCrvStruct *b = BzrCrvNew(static_cast<int>(k.B.size()), CAGD_PT_E1_TYPE);
        for (size_t i = 0; i < k.B.size(); ++i)
            b->Points[1][i] = k.B[i];
        CagdCrvStruct *c = SymbComposeCrvCrv(a, b);
        ASSERT_NE(c, nullptr);
        ASSERT_EQ(c->Order, (k.AOrder - 1) * (k.BOrder - 1) + 1);
        CagdCrvStruct *parts = SymbDecomposeCrvCrv(c);
        ASSERT_NE(parts, nullptr);
        ASSERT_NE(parts->Pnext, nullptr);
        EXPECT_EQ(parts->Order, k.AOrder);
        EXPECT_EQ(parts->Pnext->Order, k.BOrder);
        for (int i = 0; i <= 30; ++i) {
            const double t = i / 30.0;
            double x[3], got[3], want[3];
            CagdCrvEvalToE3(parts->Pnext, t, x);
            EXPECT_GE(x[0], -1e-12);
            EXPECT_LE(x[0], 1 + 1e-12);
            CagdCrvEvalToE3(parts, x[0], got);
            CagdCrvEvalToE3(c, t, want);
            for (int j = 0; j < 3; ++j)
                EXPECT_NEAR(got[j], want[j], 1e-9);
        }
        CagdCrvFreeList(parts);
        CagdCrvFree(a);
        CagdCrvFree(b);
        CagdCrvFree(c);
    }
}

TEST(DecomposeCrv, RefusesCurvesThatAreNoComposition)
{
    // A cubic (prime degree) and a quartic whose x and y need different
    // inner quadratics.
    CagdCrvStruct *cubic = Bezier(CAGD_PT_E2_TYPE, {{0, 0}, {1, 2}, {2, -1}, {3, 0}});
    CagdCrvStruct *quartic = Bezier(CAGD_PT_E2_TYPE, {{0, 0}, {1, 3}, {0.5, -1}, {2, 2}, {3, 0.5}});
    EXPECT_EQ(SymbDecomposeCrvCrv(cubic), nullptr);
    EXPECT_EQ(SymbDecomposeCrvCrv(quartic), nullptr);
    CagdCrvStruct *rational = BzrCrvNew(3, CAGD_PT_P2_TYPE);
    for (int i = 0; i < 3; ++i) {
        rational->Points[0][i] = 1.0;
        rational->Points[1][i] = i;
        rational->Points[2][i] = i * i;
    }
    EXPECT_EQ(SymbDecomposeCrvCrv(rational), nullptr);
    CagdCrvFree(cubic);
    CagdCrvFree(quartic);
    CagdCrvFree(rational);
}

} // namespace
