// The cone of a surface's normals and the even cover of the unit hemisphere,
// against closed forms and their defining properties.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cagd.h"
#include "geom_point_cover.h"
#include "symb_normal_cone.h"
#include "vp.h"

namespace normal_cone_cover_test
{

// z = x^2 + y^2 over [-1, 1]^2 as a biquadratic Bezier patch: the Bernstein
// coefficients of (2u - 1)^2 are 1, -1, 1.
CagdSrfStruct *Paraboloid()
{
    CagdSrfStruct *srf = BzrSrfNew(3, 3, CAGD_PT_E3_TYPE);
    const double square[3] = {1.0, -1.0, 1.0};
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 3; i++) {
            const int at = i + 3 * j;
            srf->Points[1][at] = -1.0 + i;
            srf->Points[2][at] = -1.0 + j;
            srf->Points[3][at] = square[i] + square[j];
        }
    return srf;
}

// Whether every normal (-2x, -2y, 1) over a grid of the square lies in the cone.
bool HoldsSampledNormals(const SymbNormalConeStruct &Cone)
{
    for (int a = 0; a <= 20; a++)
        for (int b = 0; b <= 20; b++) {
            const double x = -1.0 + a / 10.0, y = -1.0 + b / 10.0;
            const double n[3] = {-2 * x, -2 * y, 1.0};
            const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            const double cosine =
                (n[0] * Cone.ConeAxis[0] + n[1] * Cone.ConeAxis[1] + n[2] * Cone.ConeAxis[2]) / len;
            if (cosine < std::cos(Cone.ConeAngle) - 1e-12)
                return false;
        }
    return true;
}

TEST(SrfNormalCone, HoldsEveryNormalAndNoLessThanTheirSpread)
{
    CagdSrfStruct *plane = CagdPrimPlaneSrf(0, 0, 1, 1, 0);
    SymbNormalConeStruct cone;
    ASSERT_TRUE(SymbNormalConeForSrfToData(plane, &cone));
    EXPECT_NEAR(std::fabs(cone.ConeAxis[2]), 1.0, 1e-12);
    EXPECT_NEAR(cone.ConeAngle, 0.0, 1e-9);
    CagdSrfFree(plane);

    // The corner normals lean atan(2 sqrt 2) from +z; the cone of the control
    // vectors holds them, so it is no narrower; symmetry puts its axis on z.
    CagdSrfStruct *bowl = Paraboloid();
    const double spread = std::atan(2.0 * std::sqrt(2.0));
    for (int optimal = 0; optimal <= 1; optimal++) {
        const int before = SymbNormalConeForSrfDoOptimal(optimal);
        ASSERT_TRUE(SymbNormalConeForSrfToData(bowl, &cone)) << "optimal " << optimal;
        SymbNormalConeForSrfDoOptimal(before);
        EXPECT_NEAR(cone.ConeAxis[2], 1.0, 1e-9) << "optimal " << optimal;
        EXPECT_GE(cone.ConeAngle, spread - 1e-9) << "optimal " << optimal;
        EXPECT_LT(cone.ConeAngle, 0.5 * std::acos(-1.0)) << "optimal " << optimal;
        EXPECT_TRUE(HoldsSampledNormals(cone)) << "optimal " << optimal;
    }
    CagdSrfFree(bowl);
}

TEST(SrfNormalCone, NormalsAllRoundGiveNoCone)
{
    const double centre[3] = {0, 0, 0};
    CagdSrfStruct *sphere = CagdPrimSphereSrf(centre, 1.0, TRUE);
    SymbNormalConeStruct cone{{7, 7, 7}, 7};
    for (int optimal = 0; optimal <= 1; optimal++) {
        const int before = SymbNormalConeForSrfDoOptimal(optimal);
        EXPECT_FALSE(SymbNormalConeForSrfToData(sphere, &cone)) << "optimal " << optimal;
        SymbNormalConeForSrfDoOptimal(before);
    }
    EXPECT_EQ(cone.ConeAngle, 7.0) << "a failure leaves the cone as it was";
    CagdSrfFree(sphere);
    EXPECT_FALSE(SymbNormalConeForSrfToData(nullptr, &cone));
}

TEST(HemiSphereCover, UnitPointsAboveTheEquatorSpreadByArea)
{
    EXPECT_EQ(GMPointCoverOfUnitHemiSphere(0), nullptr);
    constexpr int n = 50;
    VPObjectStruct *cover = GMPointCoverOfUnitHemiSphere(n);
    ASSERT_NE(cover, nullptr);
    std::vector<const double *> pts;
    for (const VPVertexStruct *v = cover->U.Pl->PVertex; v != nullptr; v = v->Pnext)
        pts.push_back(v->Coord);
    ASSERT_EQ(static_cast<int>(pts.size()), n);
    int aboveHalfHeight = 0;
    double nearest = 10.0;
    for (std::size_t i = 0; i < pts.size(); i++) {
        const double *p = pts[i];
        EXPECT_NEAR(std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]), 1.0, 1e-12);
        EXPECT_GT(p[2], 0.0);
        aboveHalfHeight += p[2] > 0.5;
        for (std::size_t j = 0; j < i; j++)
            nearest = std::min(nearest, std::hypot(p[0] - pts[j][0], p[1] - pts[j][1], p[2] - pts[j][2]));
    }
    // The cap above z = 1/2 is half the hemisphere's area: half the points.
    EXPECT_EQ(aboveHalfHeight, n / 2);
    // Each point owns about 2 pi / n of area: none crowds another.
    EXPECT_GT(nearest, 0.5 * std::sqrt(2.0 * std::acos(-1.0) / n));
    VPFreeObject(cover);
}

} // namespace normal_cone_cover_test
