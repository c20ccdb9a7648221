// Tangents through a point, even spreads, narrowest cones, Bezier pieces of
// multivariates, self-crossings and vertical motion until contact, each
// against a closed form, a condition checked apart or an independent
// computation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "bool_self.h"
#include "cagd.h"
#include "geom_hulls.h"
#include "misc.h"
#include "mvar.h"
#include "mvar_bzr_pieces.h"
#include "mvar_min_span.h"
#include "mvar_tri_tangents.h"
#include "symb_crv_tangents.h"
#include "symb_pt_distrib.h"
#include "user_crv_visible.h"
#include "user_z_motion.h"
#include "vp.h"

namespace
{

VPPolygonStruct *Polygon(const std::vector<std::array<double, 3>> &Pts, VPPolygonStruct *Next)
{
    VPVertexStruct *head = nullptr;
    for (auto it = Pts.rbegin(); it != Pts.rend(); ++it) {
        head = VPAllocVertex2(head);
        for (int k = 0; k < 3; k++)
            head->Coord[k] = (*it)[k];
    }
    return VPAllocPolygon(0, head, Next);
}

TEST(ElementaryQueries, TangentsThroughAPointTouchCirclesWhereTheConditionHolds)
{
    // Centre, radius, point: the tangents touch at angle acos(r / d) either
    // side of the direction to the point.
    const struct {
        double C[3], R, P[3];
    } cases[] = {{{0, 0, 0}, 1, {2, 0, 0}}, {{1, 1, 0}, 2, {1, 5, 0}}, {{-2, 3, 0}, 0.5, {0, 0, 0}}};
    for (const auto &c : cases) {
        CagdCrvStruct *circ = BspCrvCreateCircle(c.C, c.R);
        CagdPtStruct *ts = SymbCrvPtTangents(circ, c.P, 1e-3);
        int n = 0;
        const double d = std::hypot(c.P[0] - c.C[0], c.P[1] - c.C[1]);
        for (const CagdPtStruct *t = ts; t != nullptr; t = t->Pnext, n++) {
            double q[3];
            CagdCrvEvalToE3(circ, t->Pt[0], q);
            // The radius to the contact is orthogonal to the line to P.
            const double dot = (q[0] - c.C[0]) * (q[0] - c.P[0]) + (q[1] - c.C[1]) * (q[1] - c.P[1]);
            EXPECT_NEAR(dot, 0.0, 1e-10);
            const double angle = std::acos(((q[0] - c.C[0]) * (c.P[0] - c.C[0]) +
                                            (q[1] - c.C[1]) * (c.P[1] - c.C[1])) / (c.R * d));
            EXPECT_NEAR(angle, std::acos(c.R / d), 1e-9);
        }
        EXPECT_EQ(n, 2);
        CagdPtFreeList(ts);
        CagdCrvFree(circ);
    }
}

TEST(ElementaryQueries, ArcLengthSpreadOnACircleIsEvenInAngle)
{
    const double c[3] = {0, 0, 0};
    CagdCrvStruct *circ = BspCrvCreateCircle(c, 2.0);
    const int n = 8;
    double *ts = SymbUniformAprxPtOnCrvDistrib(circ, FALSE, n);
    ASSERT_NE(ts, nullptr);
    std::vector<double> angles;
    for (int i = 0; i < n; i++) {
        double q[3];
        CagdCrvEvalToE3(circ, ts[i], q);
        angles.push_back(std::atan2(q[1], q[0]));
    }
    for (int i = 1; i < n; i++) {
        double step = angles[i] - angles[i - 1];
        step += step < 0 ? 2 * M_PI : 0.0;
        EXPECT_NEAR(step, 2 * M_PI / n, 1e-9) << i;
    }
    VornFree(ts);
    CagdCrvFree(circ);
    EXPECT_EQ(SymbUniformAprxPtOnCrvDistrib(nullptr, FALSE, 3), nullptr);
}

TEST(ElementaryQueries, VisibleArcsOfACircleFromAPointAndFromADirection)
{
    // Seen from (0, 4) the unit circle shows the arc above y = 1/4 (where the
    // tangents touch); from far away along (1, 1) the half facing it.
    const double c[3] = {0, 0, 0}, pt[3] = {0, 4, 0}, dir[3] = {1, 1, 0};
    CagdCrvStruct *circ = BspCrvCreateCircle(c, 1.0);
    for (int asDir = 0; asDir < 2; asDir++) {
        CagdCrvStruct *seen = UserCrvVisibleRegions(circ, asDir ? dir : pt, asDir, 1e-3);
        ASSERT_NE(seen, nullptr);
        // Samples of every piece lie on the seen side; the pieces' ends lie
        // on the boundary line.
        double total = 0.0;
        for (const CagdCrvStruct *p = seen; p != nullptr; p = p->Pnext) {
            double a, b;
            CagdCrvDomain(p, &a, &b);
            for (int k = 0; k <= 20; k++) {
                double q[3];
                CagdCrvEvalToE3(p, a + (b - a) * k / 20, q);
                const double side = asDir ? (q[0] + q[1]) / std::sqrt(2.0) : q[1] - 0.25;
                EXPECT_GE(side, -1e-9);
                if (k == 0 || k == 20)
                    total += std::fabs(side) < 1e-9 ? 1 : 0;
            }
        }
        const int pieces = [&] {
            int n = 0;
            for (const CagdCrvStruct *p = seen; p != nullptr; p = p->Pnext)
                n++;
            return n;
        }();
        // Each piece ends on the boundary but where it meets the next at the
        // circle's seam.
        EXPECT_GE(total, 2.0);
        EXPECT_LE(pieces, 2);
        CagdCrvFreeList(seen);
    }
    CagdCrvFree(circ);
}

// The cap z = H - (x - A)^2 - (y - B)^2 over [A - 1, A + 1] x [B - 1, B + 1]
// as a biquadratic Bezier multivariate.
MvarMVStruct *Cap(double A, double B, double H)
{
    const int lengths[2] = {3, 3};
    MvarMVStruct *mv = MvarBzrMVNew(2, lengths, CAGD_PT_E3_TYPE);
    const double c[3] = {1, -1, 1};
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 3; i++) {
            mv->Points[1][i + 3 * j] = A - 1 + i;
            mv->Points[2][i + 3 * j] = B - 1 + j;
            mv->Points[3][i + 3 * j] = H - c[i] - c[j];
        }
    return mv;
}

TEST(ElementaryQueries, TriTangentPlanesOfCapsMatchTheirClosedForm)
{
    // The plane z = p x + q y + r touches cap k at x = A - p/2, y = B - q/2
    // when r = H - p A - q B + (p^2 + q^2)/4 for all three: p and q solve
    // the differences.
    const double heights[][3] = {{0, 0.3, 0.6}, {0.2, -0.1, 0.4}, {0, 0, 0}};
    for (const auto &h : heights) {
        MvarMVStruct *c1 = Cap(0, 0, h[0]), *c2 = Cap(3, 0, h[1]), *c3 = Cap(0, 3, h[2]);
        const double p = (h[1] - h[0]) / 3, q = (h[2] - h[0]) / 3;
        MvarPtStruct *sols = MvarMVTriTangents(c1, c2, c3, 1, 1e-3, 1e-10);
        ASSERT_NE(sols, nullptr);
        EXPECT_EQ(sols->Pnext, nullptr);
        for (int k = 0; k < 3; k++) {
            EXPECT_NEAR(sols->Pt[2 * k], 0.5 - p / 4, 1e-9);
            EXPECT_NEAR(sols->Pt[2 * k + 1], 0.5 - q / 4, 1e-9);
        }
        MvarPtFreeList(sols);
        MvarMVFree(c1);
        MvarMVFree(c2);
        MvarMVFree(c3);
    }
    EXPECT_EQ(MvarMVTriTangents(nullptr, nullptr, nullptr, 0, 1e-3, 1e-10), nullptr);
}

TEST(ElementaryQueries, NarrowestConeAgreesWithThePlanarCaseAndIsLocallyOptimal)
{
    std::mt19937 gen(7);
    std::normal_distribution<double> g(0.0, 1.0);
    for (int dim : {3, 5}) {
        for (int trial = 0; trial < 20; trial++) {
            const int n = 3 + trial % 7;
            MvarVecStruct *vecs = MvarVecArrayNew(n, dim);
            std::vector<VornVecType> v3(n);
            for (int i = 0; i < n; i++) {
                for (int k = 0; k < dim; k++)
                    vecs[i].Vec[k] = g(gen) * 0.5 + (k == 0 ? 2.0 : 0.0); // around +x
                if (dim == 3)
                    for (int k = 0; k < 3; k++)
                        v3[i][k] = vecs[i].Vec[k];
            }
            MvarNormalConeStruct *cone = MvarNormalConeNew(dim);
            ASSERT_TRUE(MvarMinSpanCone(vecs, FALSE, n, cone));
            const double *a = cone->ConeAxis->Vec;
            auto widest = [&](const double *Axis) {
                double len = 0.0, worst = 1.0;
                for (int k = 0; k < dim; k++)
                    len += Axis[k] * Axis[k];
                for (int i = 0; i < n; i++) {
                    double dot = 0.0, vl = 0.0;
                    for (int k = 0; k < dim; k++) {
                        dot += Axis[k] * vecs[i].Vec[k];
                        vl += vecs[i].Vec[k] * vecs[i].Vec[k];
                    }
                    worst = std::min(worst, dot / std::sqrt(len * vl));
                }
                return worst;
            };
            EXPECT_NEAR(widest(a), cone->ConeAngleCosine, 1e-12);
            // No nearby axis holds the vectors in a narrower cone.
            for (int probe = 0; probe < 50; probe++) {
                std::vector<double> b(a, a + dim);
                for (double &x : b)
                    x += 1e-4 * g(gen);
                EXPECT_LE(widest(b.data()), cone->ConeAngleCosine + 1e-12);
            }
            if (dim == 3) {
                VornVecType axis;
                double angle;
                ASSERT_TRUE(GMMinSpanCone(v3.data(), n, axis, &angle));
                EXPECT_NEAR(std::acos(cone->ConeAngleCosine), angle, 1e-7);
            }
            MvarNormalConeFree(cone);
            MvarVecArrayFree(vecs, n);
        }
    }
    // Opposite directions fit no cone narrower than a half-space.
    MvarVecStruct *opp = MvarVecArrayNew(2, 2);
    opp[0].Vec[0] = 1.0;
    opp[1].Vec[0] = -1.0;
    MvarNormalConeStruct *cone = MvarNormalConeNew(2);
    EXPECT_FALSE(MvarMinSpanCone(opp, FALSE, 2, cone));
    MvarNormalConeFree(cone);
    MvarVecArrayFree(opp, 2);
}

TEST(ElementaryQueries, BezierPiecesOfAMultivariateEvaluateAsTheWhole)
{
    // Cubic by quadratic, three spans by two.
    const int lengths[2] = {6, 4}, orders[2] = {4, 3};
    MvarMVStruct *mv = MvarBspMVNew(2, lengths, orders, CAGD_PT_E1_TYPE);
    const double kv0[] = {0, 0, 0, 0, 0.3, 0.7, 1, 1, 1, 1}, kv1[] = {0, 0, 0, 0.4, 1, 1, 1};
    std::copy(std::begin(kv0), std::end(kv0), mv->KnotVectors[0]);
    std::copy(std::begin(kv1), std::end(kv1), mv->KnotVectors[1]);
    for (int i = 0; i < 24; i++)
        mv->Points[1][i] = std::sin(1.7 * i) + 0.1 * i;
    MvarMVStruct *pieces = MvarCnvrtBsp2BzrMV(mv);
    const double b0[] = {0, 0.3, 0.7, 1}, b1[] = {0, 0.4, 1};
    int k = 0;
    for (const MvarMVStruct *p = pieces; p != nullptr; p = p->Pnext, k++) {
        ASSERT_EQ(p->GType, MVAR_BEZIER_TYPE);
        const int i = k % 3, j = k / 3;
        for (double s : {0.0, 0.25, 0.6, 1.0})
            for (double t : {0.0, 0.5, 0.9}) {
                const double local[2] = {s, t};
                const double global[2] = {b0[i] + s * (b0[i + 1] - b0[i]), b1[j] + t * (b1[j + 1] - b1[j])};
                const double x = MvarMVEval(p, local)[1];
                EXPECT_NEAR(x, MvarMVEval(mv, global)[1], 1e-12) << k;
            }
    }
    EXPECT_EQ(k, 6);
    MvarMVFreeList(pieces);
    MvarMVFree(mv);
}

TEST(ElementaryQueries, SelfCrossingsOfOutlinesAndOfPolygonsApart)
{
    // A closed bow tie crosses at (1.2, 1.2); a square does not cross.
    VPObjectStruct *tie = VPGenPOLYObject(Polygon({{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 3, 0}}, nullptr));
    VPObjectStruct *x = BooleanSELF(tie);
    ASSERT_NE(x, nullptr);
    ASSERT_TRUE(VP_IS_POINTLIST_OBJ(x));
    EXPECT_NEAR(x->U.Pl->PVertex->Coord[0], 1.2, 1e-12);
    EXPECT_NEAR(x->U.Pl->PVertex->Coord[1], 1.2, 1e-12);
    EXPECT_EQ(x->U.Pl->PVertex->Pnext, nullptr);
    VPFreeObject(x);
    VPFreeObject(tie);
    VPObjectStruct *sq = VPGenPOLYObject(Polygon({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, nullptr));
    EXPECT_EQ(BooleanSELF(sq), nullptr);
    VPFreeObject(sq);
    // A triangle piercing another: they meet along x = 0.5 from y = 0 to
    // where the piercing one ends; triangles sharing a corner do not count.
    VPPolygonStruct *pls = Polygon({{0, -1, 0}, {2, -1, 0}, {0, 1, 0}}, nullptr);
    pls = Polygon({{0.5, 0, -1}, {0.5, 0, 1}, {0.5, 0.3, 1}}, pls);
    pls = Polygon({{0, -1, 0}, {-1, -2, 0}, {-1, -1, 1}}, pls);
    VPObjectStruct *mesh = VPGenPOLYObject(pls);
    VPObjectStruct *segs = BooleanSELF(mesh);
    ASSERT_NE(segs, nullptr);
    ASSERT_TRUE(VP_IS_POLYLINE_OBJ(segs));
    EXPECT_EQ(VPPolyListLen(segs->U.Pl), 1);
    const VPVertexStruct *a = segs->U.Pl->PVertex, *b = a->Pnext;
    EXPECT_NEAR(a->Coord[0], 0.5, 1e-12);
    EXPECT_NEAR(b->Coord[0], 0.5, 1e-12);
    EXPECT_NEAR(std::fabs(a->Coord[1] - b->Coord[1]), 0.15, 1e-12);
    EXPECT_NEAR(std::min(a->Coord[1], b->Coord[1]), 0.0, 1e-12);
    VPFreeObject(segs);
    VPFreeObject(mesh);
}

TEST(ElementaryQueries, VerticalMotionMatchesDenseSamplingOfTheGap)
{
    std::mt19937 gen(11);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int trial = 0; trial < 10; trial++) {
        std::vector<std::array<double, 3>> lo(3), hi(3);
        for (int i = 0; i < 3; i++) {
            lo[i] = {2 * u(gen), 2 * u(gen), u(gen)};
            hi[i] = {2 * u(gen), 2 * u(gen), 2 + u(gen)};
        }
        VPObjectStruct *a = VPGenPOLYObject(Polygon(lo, nullptr));
        VPObjectStruct *b = VPGenPOLYObject(Polygon(hi, nullptr));
        const double d = UserTwoObjMaxZRelMotion(a, b, 10, 1);
        // The gap sampled where both triangles lie over (x, y).
        auto height = [](const std::vector<std::array<double, 3>> &T, double x, double y, double &z) {
            const double det = (T[1][0] - T[0][0]) * (T[2][1] - T[0][1]) - (T[2][0] - T[0][0]) * (T[1][1] - T[0][1]);
            const double l1 = ((x - T[0][0]) * (T[2][1] - T[0][1]) - (T[2][0] - T[0][0]) * (y - T[0][1])) / det;
            const double l2 = ((T[1][0] - T[0][0]) * (y - T[0][1]) - (x - T[0][0]) * (T[1][1] - T[0][1])) / det;
            if (l1 < 0 || l2 < 0 || l1 + l2 > 1)
                return false;
            z = T[0][2] + l1 * (T[1][2] - T[0][2]) + l2 * (T[2][2] - T[0][2]);
            return true;
        };
        double sampled = VORN_INFINITY;
        const int m = 400;
        for (int i = 0; i <= m; i++)
            for (int j = 0; j <= m; j++) {
                double z1, z2;
                const double x = 2.0 * i / m, y = 2.0 * j / m;
                if (height(lo, x, y, z1) && height(hi, x, y, z2))
                    sampled = std::min(sampled, z2 - z1);
            }
        if (sampled >= VORN_INFINITY) {
            EXPECT_GE(d, 0.0);
        } else {
            // Samples never go below the exact minimum and come close to it.
            EXPECT_LE(d, sampled + 1e-12);
            EXPECT_NEAR(d, sampled, 0.05);
        }
        EXPECT_DOUBLE_EQ(UserTwoObjMaxZRelMotion(b, a, 10, -1), d);
        VPFreeObject(a);
        VPFreeObject(b);
    }
}

} // namespace
