// Contacts of moving freeforms, antipodal points and sameness up to a planar
// similarity, against closed forms.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "crv_test_support.h"
#include "mv_test_support.h"
#include "srf_test_support.h"

using vorn_test::Crv;
using vorn_test::MvPts;
using vorn_test::Srf;

using vorn_test::MvPoints;
using vorn_test::CircleCrv;

namespace {



// Solves for contacts, antipodal pairs and planar similarities on shapes whose answers are known
// in closed form. The solver tests turn each solution's parameters back into points and compare
// distances, because the parameters themselves depend on how the shape is parametrized. The
// similarity test builds a moved copy and expects the motion back, then breaks the match and
// expects a refusal.
TEST(Contact, AMovingCircleTouchesAFixedOneTwice)
{
    Crv moving = CircleCrv(0.0, 0.0, 0.5), fixed = CircleCrv(0.0, 0.8, 0.5);
    // Translated from x = -2 to x = 2 over t in [0, 1].
    Crv path(BzrCrvNew(2, CAGD_PT_E2_TYPE));
    path->Points[1][0] = -2.0;
    path->Points[1][1] = 2.0;
    MvPts pts(MvarCrvCrvContact(moving.get(), fixed.get(), path.get(), nullptr, 1e-3, 1e-10, 0));
    const auto sols = MvPoints(pts.get());
    ASSERT_EQ(sols.size(), 2u);
    // The centres are 1 apart at x = -0.6 and x = 0.6.
    EXPECT_NEAR(sols[0][2] + sols[1][2], 1.0, 1e-8);
    // Radii of 0.5 touch when the centres are 1 apart; with 0.8 between them in y, x is 0.6 either
    // way. From x = -2 + 4t that gives t = 0.35 and 0.65, hence the sum 1 and difference 0.3, in
    // whichever order they arrive.
    EXPECT_NEAR(std::fabs(sols[0][2] - sols[1][2]), 0.3, 1e-8);
    for (const auto &s : sols) {
        double p[3];
        // A solution holds the moving curve's parameter, the fixed curve's parameter and the
        // path's parameter, in that order.
        CagdCrvEvalToE3(fixed.get(), s[1], p);
        const double x = -2.0 + 4.0 * s[2];
        EXPECT_NEAR(std::hypot(p[0] - x, p[1]), 0.5, 1e-8); // on the moved circle too
    }
}

TEST(Antipodal, AnEllipseHasItsTwoAxes)
{
    Crv ellipse = CircleCrv(0.0, 0.0, 1.0);
    // Rational control points store x times the weight, so scaling that product stretches the
    // shape in x and leaves the weights alone.
    for (int i = 0; i < ellipse->Length; ++i)
        ellipse->Points[1][i] *= 2.0;
    MvPts pts(MvarCrvAntipodalPoints(ellipse.get(), 1e-3, 1e-10));
    const auto sols = MvPoints(pts.get());
    ASSERT_EQ(sols.size(), 2u);
    std::vector<double> lengths;
    for (const auto &s : sols) {
        // Ordered parameters mean a pair is reported once and not again with its ends swapped.
        EXPECT_LT(s[0], s[1]);
        double a[3], b[3];
        CagdCrvEvalToE3(ellipse.get(), s[0], a);
        CagdCrvEvalToE3(ellipse.get(), s[1], b);
        lengths.push_back(std::hypot(a[0] - b[0], a[1] - b[1]));
    }
    std::sort(lengths.begin(), lengths.end());
    EXPECT_NEAR(lengths[0], 2.0, 1e-9);
    EXPECT_NEAR(lengths[1], 4.0, 1e-9);
}

TEST(Antipodal, AnEllipsoidHasItsThreeAxes)
{
    const double centre[3] = {0.0, 0.0, 0.0};
    Srf ellipsoid(CagdPrimSphereSrf(centre, 1.0, TRUE));
    const int n = ellipsoid->ULength * ellipsoid->VLength;
    for (int i = 0; i < n; ++i) {
        ellipsoid->Points[1][i] *= 3.0;
        ellipsoid->Points[2][i] *= 2.0;
    }
    MvPts pts(MvarSrfAntipodalPoints(ellipsoid.get(), 1e-3, 1e-10));
    std::vector<double> lengths;
    for (const auto &s : MvPoints(pts.get())) {
        double a[3], b[3];
        CagdSrfEvalToE3(ellipsoid.get(), s[0], s[1], a);
        CagdSrfEvalToE3(ellipsoid.get(), s[2], s[3], b);
        lengths.push_back(std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                                    (a[2] - b[2]) * (a[2] - b[2])));
    }
    std::sort(lengths.begin(), lengths.end());
    // One axis may be found at several parameter pairs, since a pole of the sphere is a single
    // point reached from many parameters. Sorting must come first: unique compares neighbours
    // only, and b - a needs no absolute value in rising order.
    lengths.erase(std::unique(lengths.begin(), lengths.end(), [](double a, double b) { return b - a < 1e-6; }),
                  lengths.end());
    ASSERT_EQ(lengths.size(), 3u);
    EXPECT_NEAR(lengths[0], 2.0, 1e-8);
    EXPECT_NEAR(lengths[1], 4.0, 1e-8);
    EXPECT_NEAR(lengths[2], 6.0, 1e-8);
}

TEST(RigidSimilarity, FindsTheMotionOrRefuses)
{
    Crv a = vorn_test::RandomBspCrv(4, 7, true, vorn_test::EndCond::Open, 3);
    Crv b(CagdCrvCopy(a.get()));
    const double angle = 0.7, scale = 1.8, tx = 0.3, ty = -1.2;
    for (int i = 0; i < b->Length; ++i) {
        const double w = b->Points[0][i], x = b->Points[1][i], y = b->Points[2][i];
        // Coordinates are stored multiplied by the weight, so the shift must be too. With w = 2
        // and stored x = 6, adding 0.3 * 2 gives 6.6 / 2 = 3.3, a move of exactly 0.3.
        b->Points[1][i] = scale * (std::cos(angle) * x - std::sin(angle) * y) + tx * w;
        b->Points[2][i] = scale * (std::sin(angle) * x + std::cos(angle) * y) + ty * w;
    }
    double trans[3], rot = 0.0, s = 0.0;
    ASSERT_TRUE(CagdCrvsSameUptoRigidScl2D(a.get(), b.get(), trans, &rot, &s, 1e-9));
    EXPECT_NEAR(rot, angle, 1e-12);
    EXPECT_NEAR(s, scale, 1e-12);
    EXPECT_NEAR(trans[0], tx, 1e-12);
    EXPECT_NEAR(trans[1], ty, 1e-12);
    Crv reversed(CagdCrvReverse(b.get()));
    EXPECT_TRUE(CagdCrvsSameUptoRigidScl2D(a.get(), reversed.get(), trans, &rot, &s, 1e-9));
    // The reversed copy was taken before this nudge. A change of 1e-6 in one coordinate is far
    // above the tolerance of 1e-9.
    b->Points[1][3] += 1e-6;
    EXPECT_FALSE(CagdCrvsSameUptoRigidScl2D(a.get(), b.get(), trans, &rot, &s, 1e-9));
    Srf sa = vorn_test::RandomBspSrf(3, 3, 4, 5, false, vorn_test::EndCond::Open, 4);
    Srf sb(CagdSrfCopy(sa.get()));
    for (int i = 0; i < sb->ULength * sb->VLength; ++i) {
        const double x = sb->Points[1][i], y = sb->Points[2][i];
        // This surface is not rational, so the shift is added without a weight. Mapping (x, y) to
        // (-y, x) is a quarter turn at scale 1.
        sb->Points[1][i] = -y + 2.0;
        sb->Points[2][i] = x;
    }
    ASSERT_TRUE(CagdSrfsSameUptoRigidScl2D(sa.get(), sb.get(), trans, &rot, &s, 1e-9));
    EXPECT_NEAR(rot, M_PI / 2.0, 1e-12);
    EXPECT_NEAR(s, 1.0, 1e-12);
    // Even a surface compared with itself is refused when the tolerance is negative.
    EXPECT_FALSE(CagdSrfsSameUptoRigidScl2D(sa.get(), sa.get(), nullptr, nullptr, nullptr, -1.0));
}

} // namespace
