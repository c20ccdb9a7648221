// The pointing transformation: one and two hands, the axis and grid
// constraints, snapping steps of 0, and each selected object moving from
// its own matrix.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "SpatialUITransform.h"

namespace
{

constexpr double kPi = 3.14159265358979323846;

// An event with pointing hands at world points (slot 1 absent when null).
VrnMdlrSpatialMMouseEventStruct Pointing(const double *P0, const double *P1 = nullptr)
{
    VrnMdlrSpatialMMouseEventStruct e;
    std::memset(&e, 0, sizeof(e));
    e.NumOfEvents = 10;
    for (int32_t &c : e.EventCode)
        c = VRN_MDLR_SPATIAL_CODE_EMPTY;
    if (P0 != nullptr) {
        e.EventCode[0] = VRN_MDLR_SPATIAL_CODE_POINT;
        VrnMdlrSpatialSetWorld(e, 0, P0);
    }
    if (P1 != nullptr) {
        e.EventCode[1] = VRN_MDLR_SPATIAL_CODE_POINT;
        VrnMdlrSpatialSetWorld(e, 1, P1);
    }
    return e;
}

// Two hands on the unit circle's diameter at angle A (degrees), R from
// the centre C.
void Pair(double A, double R, const double C[3], double P0[3], double P1[3])
{
    const double c = std::cos(A * kPi / 180), s = std::sin(A * kPi / 180);
    const double p0[3] = {C[0] + R * c, C[1] + R * s, C[2]};
    const double p1[3] = {C[0] - R * c, C[1] - R * s, C[2]};
    std::memcpy(P0, p0, sizeof(p0));
    std::memcpy(P1, p1, sizeof(p1));
}

// The point P moved by M (row vector).
void Apply(VornHmgnMatType M, const double P[3], double Out[3])
{
    for (int k = 0; k < 3; k++)
        Out[k] = P[0] * M[0][k] + P[1] * M[1][k] + P[2] * M[2][k] + M[3][k];
}

const SpatialUITransformer::RecomputeFunc kSameView = [](VrnMdlrSpatialMMouseEventStruct &) {};
const SpatialUITransformer::CentreFunc kNoSelection = [](double[3]) { return false; };

} // namespace

TEST(SpatialUITransform, ConstrainedStepsTable)
{
    struct Case {
        const char *Name;
        bool Axis, Grid;
        SpatialUISnaps Snaps;
        // Start and end of both hands (second hand absent when Two is false).
        bool Two;
        double A0, R0, A1, R1; // two hands: angle and half distance, start and end
        double Move[3];        // one hand: its move
        // Expected: where (1, 0, 0) and the origin go, relative to the gesture's centre.
        double Scale, TurnDeg, Shift[3];
    };
    const double snapScale = std::pow(2.0, 0.1);
    const Case cases[] = {
        {"axis keeps x of a move", true, false, {}, false, 0, 0, 0, 0, {0.3, 0.1, 0}, 1, 0, {0.3, 0, 0}},
        {"grid 0.2 of 0.5", false, true, {0.2, 10, snapScale}, false, 0, 0, 0, 0, {0.5, 0, 0}, 1, 0, {0.4, 0, 0}},
        {"grid 0.2 of -0.5", false, true, {0.2, 10, snapScale}, false, 0, 0, 0, 0, {-0.5, 0, 0}, 1, 0, {-0.4, 0, 0}},
        {"grid turn 27 -> 20", false, true, {0.2, 10, snapScale}, true, 0, 1, 27, 1, {}, 1, 20, {0, 0, 0}},
        {"grid scale 1.5 -> 2^0.6", false, true, {0.2, 10, snapScale}, true, 0, 1, 0, 1.5, {}, std::pow(2.0, 0.6), 0, {0, 0, 0}},
        {"axis: 25 deg and 10% turns", true, false, {}, true, 0, 1, 25, 1.1, {}, 1, 25, {0, 0, 0}},
        {"axis: 5 deg and double scales", true, false, {}, true, 0, 1, 5, 2, {}, 2, 0, {0, 0, 0}},
        {"steps of 0: no snapping", false, true, {0, 0, 0}, true, 0, 1, 27, 1.5, {}, 1.5, 27, {0, 0, 0}},
        {"steps of 0, one hand", false, true, {0, 0, 1}, false, 0, 0, 0, 0, {0.33, -0.2, 0}, 1, 0, {0.33, -0.2, 0}},
    };
    const double centre[3] = {1, 2, 0};
    for (const Case &c : cases) {
        SpatialUITransformer t;
        t.TransPrimed = true;
        VrnMdlrSpatialMMouseEventStruct first, second;
        if (c.Two) {
            double a0[3], a1[3], b0[3], b1[3];
            Pair(c.A0, c.R0, centre, a0, a1);
            Pair(c.A1, c.R1, centre, b0, b1);
            first = Pointing(a0, a1);
            second = Pointing(b0, b1);
        } else {
            const double to[3] = {centre[0] + c.Move[0], centre[1] + c.Move[1], centre[2] + c.Move[2]};
            first = Pointing(centre);
            second = Pointing(to);
        }
        VornHmgnMatType m;
        ASSERT_TRUE(t.Step(first, c.Axis, c.Grid, c.Snaps, kNoSelection, kSameView, m)) << c.Name;
        ASSERT_TRUE(t.Step(second, c.Axis, c.Grid, c.Snaps, kNoSelection, kSameView, m)) << c.Name;
        // The centre moves by Shift; a point one unit right of it goes to
        // the centre plus the turned and scaled unit vector.
        const double one[3] = {centre[0] + 1, centre[1], centre[2]};
        double at[3], atOne[3];
        Apply(m, centre, at);
        Apply(m, one, atOne);
        for (int k = 0; k < 3; k++) {
            EXPECT_TRUE(std::isfinite(at[k]) && std::isfinite(atOne[k])) << c.Name;
            EXPECT_NEAR(at[k], centre[k] + c.Shift[k], 1e-9) << c.Name << " k " << k;
        }
        const double turn = c.TurnDeg * kPi / 180;
        EXPECT_NEAR(atOne[0] - at[0], c.Scale * std::cos(turn), 1e-9) << c.Name;
        EXPECT_NEAR(atOne[1] - at[1], c.Scale * std::sin(turn), 1e-9) << c.Name;
        EXPECT_NEAR(atOne[2] - at[2], 0, 1e-9) << c.Name;
    }
}

TEST(SpatialUITransform, UnconstrainedMotionNeedsTwoEventsOfOneMode)
{
    SpatialUITransformer t;
    const double a[3] = {0, 0, 0}, b[3] = {0.5, 0, 0}, c[3] = {1, 0, 0}, d[3] = {1, 1, 0};
    VornHmgnMatType m;
    EXPECT_FALSE(t.Step(Pointing(a), false, false, {}, kNoSelection, kSameView, m)); // mode just began
    ASSERT_TRUE(t.Step(Pointing(b), false, false, {}, kNoSelection, kSameView, m));
    double p[3];
    Apply(m, a, p);
    EXPECT_NEAR(p[0], 0.5, 1e-12); // event to event
    // A second hand joins: that event moves nothing.
    ASSERT_TRUE(t.Step(Pointing(c, d), false, false, {}, kNoSelection, kSameView, m));
    Apply(m, a, p);
    EXPECT_NEAR(p[0], 0, 1e-12);
    EXPECT_NEAR(p[1], 0, 1e-12);
    const double e[3] = {1, 0, 0}, f[3] = {1, 2, 0}; // the hands move apart: scale 2
    ASSERT_TRUE(t.Step(Pointing(e, f), false, false, {}, kNoSelection, kSameView, m));
    const double mid[3] = {1, 0.5, 0}, above[3] = {1, 1.5, 0};
    double q0[3], q1[3];
    Apply(m, mid, q0);
    Apply(m, above, q1);
    EXPECT_NEAR(q0[1], 1.0, 1e-12); // the old mid-point onto the new one
    EXPECT_NEAR(q1[1] - q0[1], 2.0, 1e-12);
    // Two hands whose distance is 0 at the reference: no scale, no turn.
    SpatialUITransformer z;
    z.TransPrimed = true;
    ASSERT_TRUE(z.Step(Pointing(a, a), true, false, {}, kNoSelection, kSameView, m));
    ASSERT_TRUE(z.Step(Pointing(a, c), true, false, {}, kNoSelection, kSameView, m));
    double p0[3], p1[3];
    Apply(m, a, p0);
    Apply(m, c, p1);
    EXPECT_NEAR(p1[0] - p0[0], 1, 1e-12);
    EXPECT_NEAR(p1[1] - p0[1], 0, 1e-12);
}

TEST(SpatialUITransform, EachObjectMovesFromItsOwnMatrix)
{
    SpatialUITransformer t;
    t.TransPrimed = true;
    const double s[3] = {0, 0, 0}, e1[3] = {0.25, 0, 0}, e2[3] = {0.5, 0, 0};
    VornHmgnMatType final, out;
    double matA[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 0, 0, 1};  // at x 5
    double matB[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 7, 0, 1};  // scaled, at y 7
    const int a = 0, b = 0;
    // A constrained gesture: references taken at its start, each its own.
    ASSERT_TRUE(t.Step(Pointing(s), false, true, {0.25, 0, 0}, kNoSelection, kSameView, final));
    t.ObjectMatrix(&a, matA, final, out);
    t.ObjectMatrix(&b, matB, final, out);
    ASSERT_TRUE(t.Step(Pointing(e1), false, true, {0.25, 0, 0}, kNoSelection, kSameView, final));
    ASSERT_FALSE(t.TransRefReset);
    t.ObjectMatrix(&a, matA, final, out);
    std::memcpy(matA, &out[0][0], sizeof(matA));
    t.ObjectMatrix(&b, matB, final, out);
    std::memcpy(matB, &out[0][0], sizeof(matB));
    ASSERT_TRUE(t.Step(Pointing(e2), false, true, {0.25, 0, 0}, kNoSelection, kSameView, final));
    t.ObjectMatrix(&a, matA, final, out);
    EXPECT_NEAR(out[3][0], 5.5, 1e-9); // from x 5 by the whole gesture
    EXPECT_NEAR(out[0][0], 1, 1e-12);
    t.ObjectMatrix(&b, matB, final, out);
    EXPECT_NEAR(out[3][0], 0.5, 1e-9);
    EXPECT_NEAR(out[3][1], 7, 1e-9);
    EXPECT_NEAR(out[0][0], 2, 1e-12);
}

TEST(SpatialUITransform, HelpersTable)
{
    struct Dom {
        double V[3];
        int Index;
    };
    const Dom doms[] = {{{3, 2, 1}, 0}, {{2, 2, 1}, 1}, {{1, 2, -3}, 2}, {{0, 2, -2}, 2}, {{0, 0, 0}, 2}};
    for (const Dom &d : doms)
        EXPECT_EQ(SpatialUIDominant(d.V), d.Index) << d.V[0] << " " << d.V[1] << " " << d.V[2];
    const double step = std::pow(2.0, 0.1);
    EXPECT_NEAR(SpatialUISnapScale(1.5, step), std::pow(2.0, 0.6), 1e-12);
    EXPECT_NEAR(SpatialUISnapScale(1.0, step), 1.0, 1e-12);
    // 0.7 * 2^0.5 < 1 <= 0.7 * 2^0.6
    EXPECT_NEAR(SpatialUISnapScale(0.7, step), std::pow(2.0, -0.6), 1e-12);
    EXPECT_EQ(SpatialUISnapScale(1.5, 1.0), 1.5);                          // a factor of 1: off
    // An unchanged distance off by rounding stays 1, an exact power stays put.
    EXPECT_NEAR(SpatialUISnapScale(1 - 1e-13, step), 1.0, 1e-12);
    EXPECT_NEAR(SpatialUISnapScale(std::pow(2.0, 0.3), step), std::pow(2.0, 0.3), 1e-12);
}
