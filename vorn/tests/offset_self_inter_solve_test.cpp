// Offsets cut where they cross themselves. The parabola z = x^2 (x in
// [-1, 1]) offset by 0.8 toward its inside (more than its radius of
// curvature 0.5 at the apex) makes a swallowtail whose crossing lies on the
// axis: the foot x0 with 1 + 4 x0^2 = (2 * 0.8)^2 gives x0^2 = 0.39 and the
// crossing at height x0^2 + 0.8 / 1.6 = 0.89.
#include <cmath>

#include <gtest/gtest.h>

#include "crv_test_support.h"
#include "freeform_test_support.h"
#include "geom.h"
#include "mvar.h"
#include "srf_test_support.h"
#include "symb.h"
#include "vp.h"

using namespace vorn_test;

namespace
{

constexpr double kDist = 0.8, kCrossZ = 0.89;

// The parabola in the XZ plane at y = Y.
CagdCrvStruct *Parabola(double Y)
{
    CagdCrvStruct *crv = BzrCrvNew(3, CAGD_PT_E3_TYPE);
    const double xs[3] = {-1, 0, 1}, zs[3] = {1, -1, 1};
    for (int i = 0; i < 3; ++i) {
        crv->Points[1][i] = xs[i];
        crv->Points[2][i] = Y;
        crv->Points[3][i] = zs[i];
    }
    return crv;
}

double DistanceToParabola(const double P[3])
{
    double best = INFINITY;
    for (int k = 0; k <= 20000; ++k) {
        const double x = -1.0 + k / 10000.0;
        best = std::min(best, std::hypot(P[0] - x, P[2] - x * x));
    }
    return best;
}

TEST(MvarCrvTrimSelfInterLocations, SwallowtailCutAtItsCrossing)
{
    // The planar parabola y = x^2: a positive distance moves it up, inside.
    Crv planar(BzrCrvNew(3, CAGD_PT_E2_TYPE));
    const double xs[3] = {-1, 0, 1}, ys[3] = {1, -1, 1};
    for (int i = 0; i < 3; ++i) {
        planar->Points[1][i] = xs[i];
        planar->Points[2][i] = ys[i];
    }
    for (int method : {0, 1}) {
        Crv pieces(MvarCrvTrimSelfInterLocations(planar.get(), kDist, 1e-3, 1e-10, method));
        ASSERT_TRUE(pieces) << method;
        ASSERT_NE(pieces->Pnext, nullptr) << method;
        ASSERT_EQ(pieces->Pnext->Pnext, nullptr) << method; // the loop between the crossings is gone
        double t0, t1, s0, s1, end[3], start[3];
        CagdCrvDomain(pieces.get(), &t0, &t1);
        CagdCrvDomain(pieces->Pnext, &s0, &s1);
        CagdCrvEvalToE3(pieces.get(), t1, end);
        CagdCrvEvalToE3(pieces->Pnext, s0, start);
        for (const double *p : {end, start}) {
            EXPECT_NEAR(p[0], 0.0, 1e-6) << method;
            EXPECT_NEAR(p[1], kCrossZ, 1e-6) << method;
        }
        for (const CagdCrvStruct *piece = pieces.get(); piece != nullptr; piece = piece->Pnext) {
            double a, b;
            CagdCrvDomain(piece, &a, &b);
            for (int i = 0; i <= 40; ++i) {
                double p[3];
                CagdCrvEvalToE3(piece, a + (b - a) * i / 40, p);
                const double q[3] = {p[0], 0.0, p[1]};
                EXPECT_GT(DistanceToParabola(q), kDist - 1e-5) << method;
            }
        }
    }
    LibErrorRecorder errors;
    EXPECT_EQ(MvarCrvTrimSelfInterLocations(nullptr, kDist, 1e-3, 1e-10, 0), nullptr);
    EXPECT_EQ(MvarCrvTrimSelfInterLocations(planar.get(), kDist, 0.0, 1e-10, 0), nullptr);
    EXPECT_EQ(errors.Errors.size(), 2u);
}

TEST(MvarSrfFindOffsetSelfInter, ParabolicTroughCrossesAlongTheAxis)
{
    // The trough (x, y, x^2), x along u and y along v: Su x Sv is +Z at the
    // bottom, the inside.
    Crv front(Parabola(0)), back(Parabola(1));
    Srf trough(CagdRuledSrf(front.get(), back.get(), 2, 2));
    ASSERT_TRUE(trough);
    VPObjectStruct *euclid = MvarSrfFindOffsetSelfInter(trough.get(), kDist, 1e-2, 1e-9, 1);
    ASSERT_NE(euclid, nullptr);
    ASSERT_EQ(euclid->ObjType, VP_OBJ_POLY);
    double yMin = INFINITY, yMax = -INFINITY;
    for (const VPPolygonStruct *pl = euclid->U.Pl; pl != nullptr; pl = pl->Pnext)
        for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext == pl->PVertex ? nullptr : v->Pnext) {
            EXPECT_NEAR(v->Coord[0], 0.0, 1e-5);
            EXPECT_NEAR(v->Coord[2], kCrossZ, 1e-5);
            yMin = std::min(yMin, v->Coord[1]), yMax = std::max(yMax, v->Coord[1]);
        }
    EXPECT_LT(yMin, 0.05);
    EXPECT_GT(yMax, 0.95);
    VPFreeObject(euclid);

    // Given the offset (here the planar offset ruled along y: a trough's
    // offset is one), the validated crossings keep the distance; in (u, v)
    // they lie at the feet x0 = +-sqrt(0.39), u = (1 + x0) / 2.
    Crv planar(BzrCrvNew(3, CAGD_PT_E2_TYPE));
    const double xs[3] = {-1, 0, 1}, ys[3] = {1, -1, 1};
    for (int i = 0; i < 3; ++i) {
        planar->Points[1][i] = xs[i];
        planar->Points[2][i] = ys[i];
    }
    Crv planarOffset(SymbCrvAdapOffset(planar.get(), kDist, 1e-7, nullptr, FALSE));
    ASSERT_TRUE(planarOffset);
    Crv offsetFront(CagdCoerceCrvTo(planarOffset.get(), CAGD_PT_E3_TYPE, FALSE));
    VornHmgnMatType upright; // (x, y, 0) -> (x, 0, y)
    MatGenUnitMat(upright);
    upright[1][1] = upright[2][2] = 0.0;
    upright[1][2] = 1.0;
    CagdCrvMatTransform(offsetFront.get(), upright);
    Crv offsetBack(CagdCrvCopy(offsetFront.get()));
    VornHmgnMatType along;
    MatGenMatTrans(0, 1, 0, along);
    CagdCrvMatTransform(offsetBack.get(), along);
    Srf offset(CagdRuledSrf(offsetFront.get(), offsetBack.get(), 2, 2));
    ASSERT_TRUE(offset);
    VPObjectStruct *uv = MvarSrfTrimGlblOffsetSelfInter(trough.get(), offset.get(), 1e-3, 1, 0, 1e-2, 1e-9, FALSE);
    ASSERT_NE(uv, nullptr);
    const double x0 = std::sqrt(0.39);
    int count = 0;
    for (const VPPolygonStruct *pl = uv->U.Pl; pl != nullptr; pl = pl->Pnext)
        for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext == pl->PVertex ? nullptr : v->Pnext) {
            // The offset curve keeps the parabola's parameter up to the
            // fit: its crossing parameters are the feet's.
            const double u = v->Coord[0];
            EXPECT_LT(std::min(std::fabs(u - 0.5 * (1 + x0)), std::fabs(u - 0.5 * (1 - x0))), 1e-5);
            ++count;
            EXPECT_EQ(v->Coord[2], 0.0);
        }
    EXPECT_GT(count, 2);
    VPFreeObject(uv);
    LibErrorRecorder errors;
    EXPECT_EQ(MvarSrfFindOffsetSelfInter(nullptr, kDist, 1e-2, 1e-9, 1), nullptr);
    EXPECT_EQ(MvarSrfTrimGlblOffsetSelfInter(trough.get(), nullptr, 0, 0, 0, 1e-2, 1e-9, FALSE), nullptr);
    EXPECT_EQ(errors.Errors.size(), 2u);
}

} // namespace
