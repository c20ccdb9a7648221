// Joining uv pieces whose ends meet, alone (no host).
#include <gtest/gtest.h>

#include <cmath>

#include "KelmoDllSrfSketch.h"

namespace
{

CagdCrvStruct *Seg(double U0, double V0, double U1, double V1)
{
    CagdCrvStruct *crv = BspCrvNew(2, 2, CAGD_PT_E2_TYPE);
    BspKnotUniformOpen(2, 2, crv->KnotVector);
    crv->Points[1][0] = U0;
    crv->Points[2][0] = V0;
    crv->Points[1][1] = U1;
    crv->Points[2][1] = V1;
    return crv;
}

void EndPoint(const CagdCrvStruct *Crv, bool Start, double P[2])
{
    double t0, t1, buf[CAGD_MAX_PT_SIZE];
    CagdCrvDomain(Crv, &t0, &t1);
    CagdCrvEvalToData(Crv, Start ? t0 : t1, buf);
    P[0] = buf[0];
    P[1] = buf[1];
}

TEST(MergeUVCurvesTest, EachEndPairingJoinsIntoOneCurve)
{
    // C runs (0, 0) -> (1, 0); D touches one of its ends with one of its own.
    struct Case {
        const char *What;
        double D[4];
    } const cases[] = {
        {"start meets start", {0, 0, 0, 1}},
        {"start meets end", {0, 1, 0, 0}},
        {"end meets start", {1, 0, 1, 1}},
        {"end meets end", {1, 1, 1, 0}},
    };
    for (const Case &c : cases) {
        CagdCrvStruct *list = Seg(0, 0, 1, 0);
        list->Pnext = Seg(c.D[0], c.D[1], c.D[2], c.D[3]);
        CagdCrvStruct *merged = MergeUVCurves(list, 1e-5);
        ASSERT_NE(merged, nullptr) << c.What;
        EXPECT_EQ(merged->Pnext, nullptr) << c.What;
        // The joined curve runs from one free end to the other, through (0,0)-(1,0).
        double a[2], b[2];
        EndPoint(merged, true, a);
        EndPoint(merged, false, b);
        // D is upright at u = D[0]: its free end is at v = 1, C's at the other u.
        const double freeEnd[2] = {c.D[0], 1.0};
        const double other[2] = {1.0 - c.D[0], 0.0};
        const bool forward = std::hypot(a[0] - freeEnd[0], a[1] - freeEnd[1]) < 1e-9 &&
                             std::hypot(b[0] - other[0], b[1] - other[1]) < 1e-9;
        const bool backward = std::hypot(b[0] - freeEnd[0], b[1] - freeEnd[1]) < 1e-9 &&
                              std::hypot(a[0] - other[0], a[1] - other[1]) < 1e-9;
        EXPECT_TRUE(forward || backward) << c.What << ": (" << a[0] << "," << a[1] << ") (" << b[0]
                                         << "," << b[1] << ")";
        CagdCrvFreeList(merged);
    }
}

TEST(MergeUVCurvesTest, PiecesApartStaySeparate)
{
    CagdCrvStruct *list = Seg(0, 0, 1, 0);
    list->Pnext = Seg(1, 1e-4, 2, 0); // 1e-4 apart: beyond the tolerance
    CagdCrvStruct *merged = MergeUVCurves(list, 1e-5);
    ASSERT_NE(merged, nullptr);
    ASSERT_NE(merged->Pnext, nullptr);
    EXPECT_EQ(merged->Pnext->Pnext, nullptr);
    CagdCrvFreeList(merged);
}

} // namespace
