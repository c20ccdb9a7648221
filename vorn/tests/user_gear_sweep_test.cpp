// Gears designed by sweeping, checked against closed forms: a straight rack
// flank cuts the involute of the base circle (its polar equation), a whole
// gear is the flank and its mirror image turned tooth by tooth, and the steps
// that cannot run say so.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "cagd.h"
#include "user_gear_sweep.h"

namespace
{

CagdCrvStruct *Segment(double X0, double Y0, double X1, double Y1)
{
    const VornPointType a = {X0, Y0, 0.0}, b = {X1, Y1, 0.0};
    return CagdMergePtPt2(a, b);
}

double InvoluteFn(double Alpha)
{
    return std::tan(Alpha) - Alpha;
}

TEST(GearSweep, StraightRackFlankCutsTheInvoluteOfTheBaseCircle)
{
    struct Case {
        double R, PressureDeg;
    } cases[] = {{2.0, 20.0}, {5.0, 14.5}, {1.0, 25.0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.R);
        const double a = c.PressureDeg * M_PI / 180.0, rb = c.R * std::cos(a);
        // The flank through the pitch point (0, R), leaning by a from the
        // rack's normal, reaching well above the pitch line and below it to
        // just short of R sin^2 a, where the involute meets the base circle
        // and the rack would start to undercut.
        const double up = 0.3 * c.R, down = 0.9 * c.R * std::sin(a) * std::sin(a) / std::cos(a);
        UserGr2DSwpStruct s{};
        s.Operation = 1;
        s.X1 = c.R;
        s.Obj1 = VPGenCRVObject(Segment(-up * std::sin(a), c.R + up * std::cos(a), down * std::sin(a),
                                        c.R - down * std::cos(a)));
        ASSERT_TRUE(UserGr2DSwpMain(&s));
        ASSERT_NE(s.Obj2, nullptr);
        ASSERT_EQ(VPListObjectLength(s.Obj2), 1);
        const CagdCrvStruct *env = VPListObjectGet(s.Obj2, 0)->U.Crvs;
        double t0, t1;
        ASSERT_TRUE(CagdCrvDomain(env, &t0, &t1));
        // In polar form an involute of the circle rb is
        // theta + sign * inv(acos(rb / r)) = constant; through the pitch
        // point (0, R) the constant is pi / 2 + sign * inv(a).
        double worst[2] = {0.0, 0.0}, rMin = 1e30, rMax = 0.0;
        for (int i = 0; i <= 400; i++) {
            double p[3];
            ASSERT_TRUE(CagdCrvEvalToE3(env, t0 + (t1 - t0) * i / 400, p));
            const double r = std::hypot(p[0], p[1]);
            rMin = std::min(rMin, r);
            rMax = std::max(rMax, r);
            ASSERT_GE(r, rb - 1e-6);
            const double alpha = std::acos(std::min(1.0, rb / r)), theta = std::atan2(p[1], p[0]);
            for (int k = 0; k < 2; k++) {
                const double sign = k == 0 ? 1.0 : -1.0;
                const double err = theta + sign * InvoluteFn(alpha) - (M_PI / 2 + sign * InvoluteFn(a));
                worst[k] = std::max(worst[k], std::fabs(err));
            }
        }
        EXPECT_LT(std::min(worst[0], worst[1]), 1e-6 / c.R);
        // The profile spans the pitch circle.
        EXPECT_LT(rMin, c.R);
        EXPECT_GT(rMax, c.R);
        VPFreeObject(s.Obj1);
        VPFreeObject(s.Obj2);
    }
}

TEST(GearSweep, WholeGearTurnsTheToothAndItsMirrorImage)
{
    const int n = 4;
    UserGr2DSwpStruct s{};
    s.Operation = 2;
    s.Obj2 = VPGenCRVObject(Segment(1.0, 0.1, 1.2, 0.05));
    s.X2 = 0.0; // the tooth is symmetric about the X axis
    s.I1 = n;
    ASSERT_TRUE(UserGr2DSwpMain(&s));
    ASSERT_EQ(VPListObjectLength(s.Obj3), 2 * n);
    for (int k = 0; k < n; k++) {
        const double c = std::cos(M_PI / 2 * k), sn = std::sin(M_PI / 2 * k);
        for (int m = 0; m < 2; m++) {
            const double y = m == 0 ? 1.0 : -1.0; // the mirror image flips y
            const CagdCrvStruct *crv = VPListObjectGet(s.Obj3, 2 * k + m)->U.Crvs;
            const double ends[2][2] = {{1.0, 0.1 * y}, {1.2, 0.05 * y}};
            double t0, t1;
            ASSERT_TRUE(CagdCrvDomain(crv, &t0, &t1));
            for (int e = 0; e < 2; e++) {
                double p[3];
                ASSERT_TRUE(CagdCrvEvalToE3(crv, e == 0 ? t0 : t1, p));
                EXPECT_NEAR(p[0], c * ends[e][0] - sn * ends[e][1], 1e-12) << k << " " << m;
                EXPECT_NEAR(p[1], sn * ends[e][0] + c * ends[e][1], 1e-12) << k << " " << m;
            }
        }
    }
    VPFreeObject(s.Obj2);
    VPFreeObject(s.Obj3);
}

TEST(GearSweep, StepsThatCannotRunGiveNothing)
{
    struct Case {
        int Operation;
        double R;
        bool Vertical;
    } cases[] = {
        {1, 0.0, false},  // no pitch circle
        {1, 2.0, true},   // a flank normal to the pitch line cuts nothing
        {2, 2.0, false},  // no tooth given
        {3, 2.0, false},  // not built in this kernel
        {9, 2.0, false},  // no such step
    };
    for (const Case &c : cases) {
        UserGr2DSwpStruct s{};
        s.Operation = c.Operation;
        s.X1 = c.R;
        s.Obj1 = VPGenCRVObject(c.Vertical ? Segment(0.5, 1.0, 0.5, 3.0) : Segment(0.0, 1.0, 0.5, 3.0));
        EXPECT_FALSE(UserGr2DSwpMain(&s)) << c.Operation;
        EXPECT_EQ(s.Obj2, nullptr);
        EXPECT_EQ(s.Obj3, nullptr);
        VPFreeObject(s.Obj1);
    }
    UserGr2DSwpStruct s{};
    s.Operation = 7;
    EXPECT_TRUE(UserGr2DSwpMain(&s));
}

} // namespace
