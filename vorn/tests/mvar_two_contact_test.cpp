// Two-contact motions against closed forms: an ellipse between two parallel
// lines touches both exactly at the four turns where its width across them
// is their distance; a circle of radius 2 touching two unit circles 5 apart
// stays at the two places 3 from both centres while it turns all the way
// round.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "attr.h"
#include "mvar_two_contact.h"

namespace
{

CagdCrvStruct *Segment(double X0, double Y0, double X1, double Y1)
{
    CagdCrvStruct *crv = BzrCrvNew(2, CAGD_PT_E2_TYPE);
    crv->Points[1][0] = X0;
    crv->Points[2][0] = Y0;
    crv->Points[1][1] = X1;
    crv->Points[2][1] = Y1;
    return crv;
}

CagdCrvStruct *Circle(double X, double Y, double R)
{
    const double centre[3] = {X, Y, 0.0};
    return BspCrvCreateCircle(centre, R);
}

struct Config {
    double X, Y, Th;
};

// The translation of a point: A(s) - Rot(th) C(t).
Config ConfigOf(const CagdCrvStruct *C, const CagdCrvStruct *A, const double *P)
{
    double c[3], a[3];
    CagdCrvEvalToE3(C, P[0], c);
    CagdCrvEvalToE3(A, P[1], a);
    const double co = std::cos(P[4]), si = std::sin(P[4]);
    return {a[0] - (co * c[0] - si * c[1]), a[1] - (si * c[0] + co * c[1]), P[4]};
}

std::vector<MvarPolylineStruct *> Polylines(MvarPolylineStruct *List)
{
    std::vector<MvarPolylineStruct *> out;
    for (MvarPolylineStruct *p = List; p != nullptr; p = p->Pnext)
        out.push_back(p);
    return out;
}

TEST(Mvar2CntctMotion, AnEllipseBetweenParallelLinesTouchesBothWhereItsWidthIsTheirDistance)
{
    const double a = 1.0, b = 0.5, d = 1.5;
    CagdCrvStruct *ellipse = Circle(0, 0, 1.0);
    for (int i = 0; i < ellipse->Length; i++)
        ellipse->Points[2][i] *= b;
    CagdCrvStruct *lower = Segment(-5, 0, 5, 0), *upper = Segment(-5, d, 5, d);
    lower->Pnext = upper;
    MvarPolylineStruct *motions = Mvar2CntctCompute2CntctMotion(ellipse, lower, 0.01, 0.001, 1e-10);
    ASSERT_NE(motions, nullptr);

    // Width across the lines of the ellipse turned by th.
    auto width = [&](double Th) {
        return 2.0 * std::sqrt(a * a * std::sin(Th) * std::sin(Th) + b * b * std::cos(Th) * std::cos(Th));
    };
    const double th0 = std::asin(std::sqrt((d * d / 4 - b * b) / (a * a - b * b)));
    std::vector<double> expected{th0, M_PI - th0, M_PI + th0, 2 * M_PI - th0};
    std::vector<bool> found(4, false);
    int points = 0;
    for (MvarPolylineStruct *poly : Polylines(motions)) {
        EXPECT_EQ(AttrIDGetIntAttrib(poly->Attr, MVAR_2CNTCT_ATTR_OBSTACLE1), 0);
        EXPECT_EQ(AttrIDGetIntAttrib(poly->Attr, MVAR_2CNTCT_ATTR_OBSTACLE2), 1);
        for (MvarPtStruct *p = poly->Pl; p != nullptr; p = p->Pnext, points++) {
            ASSERT_EQ(p->Dim, 5);
            const double th = p->Pt[4];
            EXPECT_NEAR(width(th), d, 1e-6) << th;
            // The second contact: the ellipse's point u, placed, is on the upper line.
            const Config c = ConfigOf(ellipse, lower, p->Pt);
            double e[3], q[3];
            CagdCrvEvalToE3(ellipse, p->Pt[2], e);
            CagdCrvEvalToE3(upper, p->Pt[3], q);
            EXPECT_NEAR(c.X + std::cos(th) * e[0] - std::sin(th) * e[1], q[0], 1e-6);
            EXPECT_NEAR(c.Y + std::sin(th) * e[0] + std::cos(th) * e[1], d, 1e-6);
            for (int k = 0; k < 4; k++)
                found[k] = found[k] || std::fabs(th - expected[k]) < 1e-6;
        }
    }
    EXPECT_GT(points, 10);
    for (int k = 0; k < 4; k++)
        EXPECT_TRUE(found[k]) << expected[k];
    MvarPolylineFreeList(motions);
    CagdCrvFreeList(lower);
    CagdCrvFree(ellipse);
}

TEST(Mvar2CntctMotion, ACircleBetweenTwoCirclesTurnsAllTheWayRoundMeetingItselfAtTheWholeTurn)
{
    CagdCrvStruct *moving = Circle(0, 0, 2.0);
    CagdCrvStruct *left = Circle(-2.5, 0, 1.0), *right = Circle(2.5, 0, 1.0);
    left->Pnext = right;
    MvarPolylineStruct *motions = Mvar2CntctCompute2CntctMotion(moving, left, 0.02, 0.001, 1e-10);
    ASSERT_NE(motions, nullptr);
    const auto polys = Polylines(motions);
    // Two motions: the circle turning in place above and below the gap.
    ASSERT_EQ(polys.size(), 2u);
    const double height = std::sqrt(9.0 - 2.5 * 2.5);
    double sides = 0.0;
    for (MvarPolylineStruct *poly : polys) {
        int wraps = 0;
        double turned = 0.0;
        const MvarPtStruct *prev = nullptr;
        const double side = ConfigOf(moving, left, poly->Pl->Pt).Y > 0 ? 1.0 : -1.0;
        sides += side;
        for (MvarPtStruct *p = poly->Pl; p != nullptr; prev = p, p = p->Pnext) {
            const Config c = ConfigOf(moving, left, p->Pt);
            EXPECT_NEAR(c.X, 0.0, 1e-6);
            EXPECT_NEAR(c.Y, side * height, 1e-6);
            EXPECT_GE(p->Pt[4], 0.0);
            EXPECT_LE(p->Pt[4], 2 * M_PI);
            if (prev == nullptr)
                continue;
            const double step = std::fabs(p->Pt[4] - prev->Pt[4]);
            if (step > M_PI) {
                // The jump joins the same place at 2 pi and at 0.
                wraps++;
                EXPECT_NEAR(step, 2 * M_PI, 1e-12);
                EXPECT_NEAR(p->Pt[0], prev->Pt[0], 1e-9);
            }
            else {
                EXPECT_LE(step, 0.02 * 1.5);
                turned += step;
            }
        }
        EXPECT_EQ(wraps, 1);
        EXPECT_NEAR(turned, 2 * M_PI, 0.05);
    }
    EXPECT_EQ(sides, 0.0); // one above, one below
    MvarPolylineFreeList(motions);
    CagdCrvFreeList(left);
    CagdCrvFree(moving);
}

TEST(Mvar2CntctMotion, NeedsACurveTwoObstaclesAndPositiveTolerances)
{
    CagdCrvStruct *moving = Circle(0, 0, 1.0), *one = Segment(-5, 0, 5, 0);
    EXPECT_EQ(Mvar2CntctCompute2CntctMotion(nullptr, one, 0.01, 0.001, 1e-8), nullptr);
    EXPECT_EQ(Mvar2CntctCompute2CntctMotion(moving, nullptr, 0.01, 0.001, 1e-8), nullptr);
    EXPECT_EQ(Mvar2CntctCompute2CntctMotion(moving, one, 0.01, 0.001, 1e-8), nullptr);
    one->Pnext = Segment(-5, 2, 5, 2);
    EXPECT_EQ(Mvar2CntctCompute2CntctMotion(moving, one, 0.0, 0.001, 1e-8), nullptr);
    CagdCrvFreeList(one);
    CagdCrvFree(moving);
}

} // namespace
