// The split of a surface into its elliptic and hyperbolic regions along its
// parabolic lines, checked by the areas of the regions in (u, v).
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "freeform_test_support.h"
#include "srf_test_support.h"
#include "trim.h"
#include "user.h"
#include "vp.h"

using namespace vorn_test;

namespace
{

// The area a trimmed surface covers in (u, v): its first loop less the
// others (the loops are linear).
double RegionArea(const TrimSrfStruct *T)
{
    double area = 0.0;
    bool first = true;
    for (const TrimCrvStruct *loop = T->TrimCrvList; loop != nullptr; loop = loop->Pnext) {
        double twice = 0.0;
        for (const TrimCrvSegStruct *seg = loop->TrimCrvSegList; seg != nullptr; seg = seg->Pnext) {
            const CagdCrvStruct *c = seg->UVCrv;
            for (int i = 0; i + 1 < c->Length; ++i)
                twice += c->Points[1][i] * c->Points[2][i + 1] - c->Points[1][i + 1] * c->Points[2][i];
        }
        area += (first ? 0.5 : -0.5) * std::fabs(twice);
        first = false;
    }
    return area;
}

std::vector<double> RegionAreas(const VPObjectStruct *List)
{
    std::vector<double> areas;
    for (int i = 0; VPListObjectGet(List, i) != nullptr; ++i) {
        const VPObjectStruct *r = VPListObjectGet(List, i);
        EXPECT_EQ(r->ObjType, VP_OBJ_TRIMSRF);
        areas.push_back(RegionArea(r->U.TrimSrfs));
    }
    std::sort(areas.begin(), areas.end());
    return areas;
}

TEST(UserSrfParabolicLines, CubicCylinderSplitsAlongItsIsoline)
{
    // (u, v, u^3 - 1.2 u^2 + v^2): the parabolic line u = 0.4 cuts [0, 1]^2
    // into areas 0.4 and 0.6.
    Srf srf = CubicCylinderSrf();
    VPObjectStruct *regions = UserSrfParabolicLines(srf.get(), 0.01, 1e-3, 1e-10, FALSE, TRUE);
    ASSERT_NE(regions, nullptr);
    const std::vector<double> areas = RegionAreas(regions);
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_NEAR(areas[0], 0.4, 1e-8);
    EXPECT_NEAR(areas[1], 0.6, 1e-8);
    VPFreeObject(regions);
}

TEST(UserSrfParabolicLines, BumpSplitsIntoItsCapAndFourCorners)
{
    // z = (1 - x^2 - y^2)^2 with x = u - 1/2, y = v - 1/2: a surface of
    // revolution whose profile inflects at r = 1/sqrt(3). That circle leaves
    // the unit square across every edge: the cap (elliptic) is the square
    // within the circle, pi / 3 less four segments R^2 acos(h / R) -
    // h sqrt(R^2 - h^2) (h = 1/2), and the four corners (hyperbolic) the rest.
    // With p(t) = 1/4 + t - t^2 and p^2 = 1/16 + t/2 + t^2/2 - 2 t^3 + t^4,
    // z = p(u)^2 + 2 p(u) p(v) + p(v)^2.
    Srf pwr(PwrSrfNew(5, 5, CAGD_PT_E3_TYPE));
    for (int c = 1; c <= 3; ++c)
        std::fill(pwr->Points[c], pwr->Points[c] + 25, 0.0);
    const double p[3] = {0.25, 1.0, -1.0}, p2[5] = {1.0 / 16, 0.5, 0.5, -2.0, 1.0};
    pwr->Points[1][0] = pwr->Points[2][0] = -0.5;
    pwr->Points[1][1] = 1.0; // x = u - 1/2
    pwr->Points[2][5] = 1.0; // y = v - 1/2
    for (int i = 0; i < 5; ++i) {
        pwr->Points[3][i] += p2[i];
        pwr->Points[3][i * 5] += p2[i];
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            pwr->Points[3][j * 5 + i] += 2.0 * p[i] * p[j];
    Srf srf(CagdCnvrtPwr2BzrSrf(pwr.get()));
    VPObjectStruct *regions = UserSrfParabolicLines(srf.get(), 0.005, 1e-3, 1e-10, FALSE, TRUE);
    ASSERT_NE(regions, nullptr);
    const std::vector<double> areas = RegionAreas(regions);
    ASSERT_EQ(areas.size(), 5u);
    const double r2 = 1.0 / 3.0, h = 0.5;
    const double cap = M_PI * r2 - 4.0 * (r2 * std::acos(h / std::sqrt(r2)) - h * std::sqrt(r2 - h * h));
    EXPECT_NEAR(areas[4], cap, 1e-4);
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(areas[static_cast<size_t>(k)], (1.0 - cap) / 4.0, 1e-4);
    VPFreeObject(regions);
}

} // namespace
