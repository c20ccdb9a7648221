// Curve-curve intersections where the solution set is not a set of simple
// crossings: curves that coincide along stretches (one point per connected
// stretch, no bound reached) and curves built to touch at a known point.
#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "crv_test_support.h"
#include "misc_test_support.h"
#include "mv_test_support.h"

using vorn_test::Crv;
using vorn_test::MvPoints;
using vorn_test::MvPts;

namespace {

// A B-spline running along x with random wiggles (uniform open knots over
// [0, 1]); it does not cross itself for these seeds.
Crv Wandering(int Order, int Length, bool Rational, bool Spatial, unsigned Seed)
{
    // The seeded engine gives the same curve on each run. Draws are taken in a fixed order, weight
    // first if rational, then x, y and z, so adding or moving one changes the shape of every curve
    // built here.
    std::mt19937 rng(Seed);
    std::uniform_real_distribution<double> coord(-1.0, 1.0), weight(0.5, 2.0);
    const CagdPointType ptype = Spatial ? (Rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE)
                                        : (Rational ? CAGD_PT_P2_TYPE : CAGD_PT_E2_TYPE);
    Crv c(BspCrvNew(Length, Order, ptype));
    BspKnotUniformOpen(Length, Order, c->KnotVector);
    for (int i = 0; i < Length; ++i) {
        const double w = Rational ? weight(rng) : 1.0;
        if (Rational)
            c->Points[0][i] = w;
        // Coordinates are stored already multiplied by the weight, so w has to go into each of
        // them. The x steps are even, with a jitter of up to 0.3: for 12 points the step is 4/11,
        // about 0.36, so neighbouring control points can step back in x by at most about 0.24.
        c->Points[1][i] = w * (4.0 * i / (Length - 1.0) + 0.3 * coord(rng));
        c->Points[2][i] = w * coord(rng);
        if (Spatial)
            c->Points[3][i] = w * coord(rng);
    }
    return c;
}

// Distance between A at T and B at S, each at its own parameter. Evaluating both to E3 first lets
// planar, spatial and rational curves be measured by one formula.
double Gap(const CagdCrvStruct *A, double T, const CagdCrvStruct *B, double S)
{
    double p[3], q[3];
    CagdCrvEvalToE3(A, T, p);
    CagdCrvEvalToE3(B, S, q);
    return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) +
                     (p[2] - q[2]) * (p[2] - q[2]));
}

// Polyline through the points (order 2, uniform open knots).
Crv Polyline(const std::vector<std::vector<double>> &Pts)
{
    // Order 2 makes the curve pass through each control point, with straight segments between
    // them. Each entry of Pts needs at least two coordinates.
    const int n = static_cast<int>(Pts.size());
    Crv c(BspCrvNew(n, 2, CAGD_PT_E2_TYPE));
    BspKnotUniformOpen(n, 2, c->KnotVector);
    for (int i = 0; i < n; ++i) {
        c->Points[1][i] = Pts[i][0];
        c->Points[2][i] = Pts[i][1];
    }
    return c;
}

// The second curve is cut out of the first, so all of it lies on the first and the solution set is
// one connected stretch. The solver has to answer with a single point inside that stretch, both on
// whole curves and on piece pairs.
TEST(CrvCrvOverlap, APieceOfACurveGivesOneClusterOnTheOverlap)
{
    struct Case {
        const char *Name;
        int Order;
        bool Rational, Spatial, Reversed, Reshaped;
    } cases[] = {
        {"planar cubic", 4, false, false, false, false},
        {"planar cubic, reversed piece", 4, false, false, true, false},
        {"rational quintic", 6, true, false, false, false},
        {"rational quartic, reversed piece", 5, true, false, true, false},
        {"spatial cubic", 4, false, true, false, false},
        {"planar quartic, piece on another domain and raised", 5, false, false, false, true},
    };
    for (const Case &c : cases) {
        for (VornBType pairs : {FALSE, TRUE}) {
            SCOPED_TRACE(std::string(c.Name) + (pairs ? ", piece pairs" : ", whole"));
            // The seed depends on the order alone, so both passes over pairs work on the same
            // curve.
            Crv a = Wandering(c.Order, 12, c.Rational, c.Spatial, 11u + static_cast<unsigned>(c.Order));
            Crv piece(CagdCrvRegionFromCrv(a.get(), 0.23, 0.71));
            ASSERT_TRUE(piece);
            // Reversing keeps the points but runs the parameter the other way, so the matching
            // parameters fall on one curve while they rise on the other. The new curve is built
            // before reset frees the old one.
            if (c.Reversed)
                piece.reset(CagdCrvReverse(piece.get()));
            if (c.Reshaped) {
                // The same points now have other control points and another domain: 0.47, the
                // middle of the cut on the first curve, corresponds to 5 on the piece. A solver
                // that compared control points or parameter values directly would miss the
                // overlap.
                piece.reset(CagdCrvDegreeRaise(piece.get()));
                ASSERT_TRUE(piece && CagdCrvSetDomain(piece.get(), 3.0, 7.0));
            }
            vorn_test::CapturedMessages messages;
            MvPts pts(MvarCrvCrvInter(a.get(), piece.get(), 1e-6, 1e-12, pairs));
            // The streamed text is evaluated only when the check fails, so front() is not reached
            // on an empty list.
            EXPECT_TRUE(messages.Messages.empty()) << messages.Messages.front();
            const auto sols = MvPoints(pts.get());
            ASSERT_EQ(sols.size(), 1u);
            // Which point of the stretch is reported is left open. It only has to lie strictly
            // between the cut parameters and, as the gap check shows, pair up with the right
            // parameter on the piece.
            EXPECT_GT(sols[0][0], 0.23);
            EXPECT_LT(sols[0][0], 0.71);
            EXPECT_LT(Gap(a.get(), sols[0][0], piece.get(), sols[0][1]), 1e-10);
        }
    }
}

TEST(CrvCrvOverlap, EachConnectedStretchIsOneClusterAndCrossingsStayPoints)
{
    // A wiggly curve and one that follows it over [0.1, 0.3] and [0.6, 0.85],
    // leaving it far above in between.
    Crv a = Wandering(4, 12, false, false, 3u);
    // These two points of the first curve are where the detour has to start and end so that the
    // three parts join without a gap.
    double p0[3], p1[3];
    CagdCrvEvalToE3(a.get(), 0.3, p0);
    CagdCrvEvalToE3(a.get(), 0.6, p1);
    Crv first(CagdCrvRegionFromCrv(a.get(), 0.1, 0.3)), last(CagdCrvRegionFromCrv(a.get(), 0.6, 0.85));
    Crv detour(BzrCrvNew(4, CAGD_PT_E2_TYPE));
    // The end lifts are zero to keep the joints in place. The inner ones add 18 t (1 - t) to the
    // height, which is 4.5 at the middle, while the first curve stays within -1 and 1 in y.
    const double lift[4] = {0.0, 6.0, 6.0, 0.0};
    for (int i = 0; i < 4; ++i) {
        const double f = i / 3.0;
        detour->Points[1][i] = p0[0] + f * (p1[0] - p0[0]);
        detour->Points[2][i] = p0[1] + f * (p1[1] - p0[1]) + lift[i];
    }
    Crv detourBsp(CagdCnvrtBzr2BspCrv(detour.get()));
    // The parts are chained in the order they are travelled, since the merge joins neighbours in
    // the list. Each release hands the part over to the list headed by first.
    first->Pnext = detourBsp.release();
    first->Pnext->Pnext = last.release();
    Crv b(CagdMergeCrvList(first.get(), FALSE));
    ASSERT_TRUE(b);
    double b0, b1;
    CagdCrvDomain(b.get(), &b0, &b1);
    // The x-axis as a cubic of uneven speed, and a polyline that runs along it
    // over x in [1, 2], climbs and crosses it again at x = 2.75.
    Crv axis(BzrCrvNew(4, CAGD_PT_E2_TYPE));
    // Uneven spacing makes x a true cubic in the parameter: at 0.5 it is 1.8125, not 2. Parameters
    // on the axis and on the polyline are therefore not related linearly along the shared stretch.
    const double xs[4] = {0.0, 0.5, 3.0, 4.0};
    for (int i = 0; i < 4; ++i) {
        axis->Points[1][i] = xs[i];
        axis->Points[2][i] = 0.0;
    }
    Crv path = Polyline({{1.0, 0.0}, {2.0, 0.0}, {2.5, 1.0}, {3.0, -1.0}});
    for (VornBType pairs : {FALSE, TRUE}) {
        SCOPED_TRACE(pairs ? "piece pairs" : "whole");
        vorn_test::CapturedMessages messages;
        MvPts twice(MvarCrvCrvInter(a.get(), b.get(), 1e-6, 1e-12, pairs));
        const auto sols = MvPoints(twice.get());
        // The checks below take the solutions in rising order of the first curve's parameter, so
        // index 0 belongs to the earlier stretch.
        ASSERT_EQ(sols.size(), 2u);
        EXPECT_GT(sols[0][0], 0.1);
        EXPECT_LT(sols[0][0], 0.3);
        EXPECT_GT(sols[1][0], 0.6);
        EXPECT_LT(sols[1][0], 0.85);
        for (const auto &s : sols)
            EXPECT_LT(Gap(a.get(), s[0], b.get(), s[1]), 1e-10);

        MvPts alongAxis(MvarCrvCrvInter(axis.get(), path.get(), 1e-6, 1e-12, pairs));
        const auto axisSols = MvPoints(alongAxis.get());
        ASSERT_EQ(axisSols.size(), 2u);
        double at[2][3];
        for (int i = 0; i < 2; ++i) {
            CagdCrvEvalToE3(axis.get(), axisSols[i][0], at[i]);
            EXPECT_LT(Gap(axis.get(), axisSols[i][0], path.get(), axisSols[i][1]), 1e-10);
        }
        // The first solution stands for the shared stretch and may lie anywhere inside it, while
        // the second is a plain crossing with one exact place, hence the tight tolerance there.
        EXPECT_GT(at[0][0], 1.0);
        EXPECT_LT(at[0][0], 2.0);
        EXPECT_NEAR(at[1][0], 2.75, 1e-12);
        EXPECT_TRUE(messages.Messages.empty());
    }
}

// A copy of A touching it at A(T). Outside: A mirrored in the tangent line
// (in space, in a plane through the tangent line), so the two curve away
// from each other. Inside (planar): A mirrored in the normal line and
// scaled by Scale about the contact, so the copy curves the same way,
// 1 / Scale times as much.
Crv TouchingCopy(const CagdCrvStruct *A, double T, bool Inside, double Scale, bool Spatial, double *Contact)
{
    // The mirror formulas below need tan and n to be of unit length and at right angles to each
    // other. Contact is an output that the caller uses to recognise the touching point.
    double tan[3];
    CagdCrvEvalToE3(A, T, Contact);
    CagdCrvTangentToData(A, T, TRUE, tan);
    // In the plane the normal is the tangent turned a quarter counterclockwise: (1, 0) gives (0,
    // 1).
    double n[3] = {-tan[1], tan[0], 0.0};
    if (Spatial) {
        // A fixed direction made orthogonal to the tangent.
        const double e[3] = {0.3, -0.5, 0.8};
        const double d = e[0] * tan[0] + e[1] * tan[1] + e[2] * tan[2];
        double len = 0.0;
        for (int c = 0; c < 3; ++c) {
            // Taking away the part along the tangent leaves a direction across it. The fixed
            // direction must not be parallel to the tangent, or nothing is left to normalize; len
            // holds the squared length until the division.
            n[c] = e[c] - d * tan[c];
            len += n[c] * n[c];
        }
        for (double &v : n)
            v /= std::sqrt(len);
    }
    Crv b(CagdCrvCopy(A));
    const bool rational = CAGD_IS_RATIONAL_PT(A->PType);
    const int coords = Spatial ? 3 : 2;
    for (int i = 0; i < b->Length; ++i) {
        const double w = rational ? b->Points[0][i] : 1.0;
        double x[3], along = 0.0, across = 0.0;
        for (int c = 0; c < coords; ++c) {
            // Mirroring and scaling are affine, so applying them to the control points applies
            // them to the curve. The weight is divided out first and multiplied back in when the
            // point is stored.
            x[c] = b->Points[c + 1][i] / w - Contact[c];
            along += x[c] * tan[c];
            across += x[c] * n[c];
        }
        for (int c = 0; c < coords; ++c) {
            // With tangent (1, 0) and normal (0, 1), an offset (0.3, 0.2) becomes (0.3, -0.2)
            // outside, and (-0.21, 0.14) inside at scale 0.7, still on the same side of the
            // tangent. A zero offset stays zero, so both curves pass through the contact at T.
            const double v = Inside ? Scale * (x[c] - 2.0 * along * tan[c]) : x[c] - 2.0 * across * n[c];
            b->Points[c + 1][i] = w * (Contact[c] + v);
        }
    }
    return b;
}

// The curves may also meet away from the contact, so the total number of solutions is not checked.
// Each one must lie on both curves, and exactly one must be at the contact.
TEST(CrvCrvContact, ACurveAndACopyTouchingItGiveTheContactOnce)
{
    struct Case {
        const char *Name;
        bool Rational, Spatial, Inside;
    } cases[] = {
        {"planar, outside", false, false, false},
        {"planar rational, outside", true, false, false},
        {"planar, inside", false, false, true},
        {"planar rational, inside", true, false, true},
        {"spatial, outside", false, true, false},
    };
    for (const Case &c : cases)
        for (unsigned seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(testing::Message() << c.Name << ", seed " << seed);
            // Seeds 1 to 6 give orders 5, 6, 4, 5, 6, 4 and lengths 9 to 14, so the length stays
            // above the order.
            const int order = 4 + static_cast<int>(seed % 3);
            Crv a = Wandering(order, 8 + static_cast<int>(seed), c.Rational, c.Spatial, 40u + seed);
            double contact[3] = {0.0, 0.0, 0.0};
            Crv b = TouchingCopy(a.get(), 0.37, c.Inside, 0.7, c.Spatial, contact);
            vorn_test::CapturedMessages messages;
            MvPts pts(MvarCrvCrvInter(a.get(), b.get(), 1e-6, 1e-12, FALSE));
            EXPECT_TRUE(messages.Messages.empty());
            int near = 0;
            for (const auto &s : MvPoints(pts.get())) {
                double p[3];
                CagdCrvEvalToE3(a.get(), s[0], p);
                EXPECT_LT(Gap(a.get(), s[0], b.get(), s[1]), 1e-10);
                const double d = std::sqrt((p[0] - contact[0]) * (p[0] - contact[0]) +
                                           (p[1] - contact[1]) * (p[1] - contact[1]) +
                                           (p[2] - contact[2]) * (p[2] - contact[2]));
                // The wide window gathers whatever was found around the contact, and the inner
                // check then demands accuracy. A contact reported twice would make the count 2,
                // and a missed one 0.
                if (d < 1e-4) {
                    ++near;
                    EXPECT_LT(d, 1e-8);
                }
            }
            EXPECT_EQ(near, 1);
        }
}

} // namespace
