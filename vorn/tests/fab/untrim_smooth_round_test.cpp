// Untrimming of trimmed surfaces and volumetric models, the patch weights,
// smoothing of polygonal meshes and the rounding of the edge two meshes
// share, against closed forms.
#include <array>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "cagd.h"
#include "geom_poly_smooth.h"
#include "trim_untrim.h"
#include "user_poly_round.h"
#include "vmdl_untrim.h"
#include "vp.h"

namespace
{

using Pt = std::array<double, 3>;

// The bilinear patch over the rectangle [0, X] x [0, Y] in the plane z = 0.
CagdSrfStruct *Rect(double X, double Y)
{
    CagdSrfStruct *s = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            const int n = i + 2 * j;
            s->Points[1][n] = X * i, s->Points[2][n] = Y * j, s->Points[3][n] = 0;
        }
    return s;
}

// The unit square (domain [0, 1]^2) with a circular hole of radius R at
// (0.5, 0.5), the outer loop the domain's boundary.
TrimSrfStruct *SquareWithHole(double R)
{
    CagdCrvStruct *outer = BspCrvNew(5, 2, CAGD_PT_E2_TYPE);
    const double corners[5][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    for (int i = 0; i < 5; ++i)
        outer->Points[1][i] = corners[i][0], outer->Points[2][i] = corners[i][1];
    BspKnotUniformOpen(5, 2, outer->KnotVector);
    const double centre[3] = {0.5, 0.5, 0};
    CagdCrvStruct *hole = BspCrvCreateCircle(centre, R);
    outer->Pnext = hole;
    return TrimSrfNew2(Rect(1, 1), outer, TRUE);
}

double Area(const TrimUntrimResultStruct *R)
{
    double a = 0;
    for (; R != nullptr; R = R->Pnext)
        a += CagdSrfArea(R->Srf, 1e-8);
    return a;
}

TEST(Untrimming, ASquareWithAHoleGivesPatchesOfItsAreaEdgedByTheLoops)
{
    const double r = 0.3;
    TrimSrfStruct *ts = SquareWithHole(r);
    ASSERT_NE(ts, nullptr);
    const CagdQuadSrfWeightFuncType weights[] = {nullptr, CagdQuadSrfJacobianWeight,
                                                 CagdQuadSrfConformWeight,
                                                 CagdQuadSrfRegularPolyWeight,
                                                 CagdQuadSrfCombinedWeight};
    for (CagdQuadSrfWeightFuncType w : weights) {
        TrimUntrimResultStruct *res = TrimUntrimTrimSrf(ts, w, 4, 0);
        ASSERT_NE(res, nullptr);
        EXPECT_NEAR(Area(res), 1 - M_PI * r * r, 1e-6);
        // Every patch's boundary lies on the square's sides, the circle or
        // an iso-line of a strip: each side either on the circle (distance
        // r from the centre), on the square's boundary, or straight across.
        int onCircle = 0;
        for (const TrimUntrimResultStruct *p = res; p != nullptr; p = p->Pnext) {
            double d[4];
            CagdSrfDomain(p->Srf, &d[0], &d[1], &d[2], &d[3]);
            for (double v : {d[2], d[3]}) {
                // The sides along the strip are pieces of the loops.
                bool circle = true, square = true;
                for (int k = 0; k <= 8; ++k) {
                    double e[3];
                    CagdSrfEvalToE3(p->Srf, d[0] + (d[1] - d[0]) * k / 8, v, e);
                    const double rr = std::hypot(e[0] - 0.5, e[1] - 0.5);
                    circle = circle && std::fabs(rr - r) < 1e-9;
                    square = square && (std::fabs(e[0]) < 1e-9 || std::fabs(e[0] - 1) < 1e-9 ||
                                        std::fabs(e[1]) < 1e-9 || std::fabs(e[1] - 1) < 1e-9);
                }
                EXPECT_TRUE(circle || square);
                onCircle += circle;
            }
        }
        EXPECT_GE(onCircle, 2);
        TrimUntrimmingResultFreeList(res);
    }
    TrimSrfFree(ts);
}

TEST(Untrimming, AnUntrimmedSurfaceIsOnePatchAndTheResultAList)
{
    TrimSrfStruct *ts = TrimSrfNew(Rect(2, 3), nullptr, TRUE);
    TrimUntrimResultStruct *res = TrimUntrimTrimSrf(ts, nullptr, 2, 0);
    ASSERT_NE(res, nullptr);
    EXPECT_EQ(res->Pnext, nullptr);
    EXPECT_NEAR(CagdSrfArea(res->Srf, 1e-8), 6, 1e-9);
    VPObjectStruct *obj = TrimUntrimmingResultToObj(res);
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(VPListObjectLength(obj), 1);
    VPFreeObject(obj);
    TrimUntrimmingResultFreeList(res);
    VPObjectStruct *empty = TrimUntrimmingResultToObj(nullptr);
    EXPECT_EQ(VPListObjectLength(empty), 0);
    VPFreeObject(empty);
    TrimSrfFree(ts);
}

TEST(QuadWeights, MeasureHowFarAPatchIsFromASquare)
{
    // A square is perfect for every weight; a 2 x 1 rectangle is not
    // conformal ((4 - 1)^2 / (4 + 1)^2) and not regular (its sides).
    CagdSrfStruct *sq = Rect(1, 1), *rect = Rect(2, 1);
    EXPECT_NEAR(CagdQuadSrfJacobianWeight(sq, 4), 0, 1e-9);
    EXPECT_NEAR(CagdQuadSrfConformWeight(sq, 4), 0, 1e-9);
    EXPECT_NEAR(CagdQuadSrfRegularPolyWeight(sq, 4), 0, 1e-12);
    EXPECT_NEAR(CagdQuadSrfConformWeight(rect, 4), 9.0 / 25, 1e-6);
    // Sides 2, 1, 2, 1 about their mean 1.5: 4 (1/3)^2; equal diagonals.
    EXPECT_NEAR(CagdQuadSrfRegularPolyWeight(rect, 4), 4.0 / 9, 1e-12);
    double j, c, r;
    CagdQuadGetQuadSrfCombinedWeightFactors(&j, &c, &r);
    CagdQuadSetQuadSrfCombinedWeightFactors(0, 2, 3);
    EXPECT_NEAR(CagdQuadSrfCombinedWeight(rect, 4), 2 * 9.0 / 25 + 3 * 4.0 / 9, 1e-6);
    CagdQuadSetQuadSrfCombinedWeightFactors(j, c, r);
    CagdSrfFree(sq);
    CagdSrfFree(rect);
}

TEST(Untrimming, AVolumetricModelGivesItsTrivariatesCutOnRequest)
{
    TrivTVStruct *tv = TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE);
    for (int n = 0; n < 8; ++n)
        tv->Points[1][n] = n % 2, tv->Points[2][n] = (n / 2) % 2, tv->Points[3][n] = n / 4;
    VMdlVModelStruct *vm = VMdlVModelFromTV(tv);
    ASSERT_NE(vm, nullptr);
    for (int splits : {0, 1, 2, 3}) {
        TrivTVStruct *tvs = VMdlUntrimVModel(nullptr, vm, nullptr, nullptr, 1, splits, 0);
        ASSERT_NE(tvs, nullptr);
        const int expected = splits > 1 ? splits * splits * splits : 1;
        double volume = 0;
        int count = 0;
        for (const TrivTVStruct *t = tvs; t != nullptr; t = t->Pnext, ++count)
            volume += TrivTVVolume(t, FALSE);
        EXPECT_EQ(count, expected);
        EXPECT_NEAR(volume, 1, 1e-9);
        TrivTVFreeList(tvs);
    }
    EXPECT_EQ(VMdlUntrimVModel(nullptr, vm, nullptr, nullptr, 1, 65, 0), nullptr);
    VMdlVModelFree(vm);
}

// A grid mesh of N x N quads over [0, 1]^2 through Lift(x, y) (the height).
template <class F> VPObjectStruct *Grid(int N, F Lift)
{
    VPPolygonStruct *pls = nullptr;
    for (int j = 0; j < N; ++j)
        for (int i = 0; i < N; ++i) {
            const double xs[4] = {0, 1, 1, 0}, ys[4] = {0, 0, 1, 1};
            VPVertexStruct *v = nullptr;
            for (int k = 3; k >= 0; --k) {
                v = VPAllocVertex2(v);
                const double x = (i + xs[k]) / N, y = (j + ys[k]) / N;
                const Pt p = Lift(x, y);
                for (int c = 0; c < 3; ++c)
                    v->Coord[c] = p[static_cast<size_t>(c)];
            }
            pls = VPAllocPolygon(0, v, pls);
        }
    return VPGenPOLYObject(pls);
}

TEST(PolyMeshSmoothing, AFlatMeshStaysFlatItsBoundaryStaysAndBumpsFlatten)
{
    // A tilted plane with its inner vertices jittered within the plane.
    auto tilted = [](double x, double y) {
        const double jx = (x > 0 && x < 1 && y > 0 && y < 1) ? 0.03 * std::sin(17 * x + 5 * y) : 0;
        const double X = x + jx, Y = y;
        return Pt{X, Y, 0.3 * X - 0.2 * Y + 1};
    };
    VPObjectStruct *mesh = Grid(6, tilted);
    ASSERT_TRUE(GMPolyMeshSmoothing(mesh, nullptr, 20, 0.5, 1, -0.53, 0));
    for (const VPPolygonStruct *pl = mesh->U.Pl; pl != nullptr; pl = pl->Pnext)
        for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext) {
            EXPECT_NEAR(v->Coord[2], 0.3 * v->Coord[0] - 0.2 * v->Coord[1] + 1, 1e-12);
            // The boundary did not move.
            if (std::fabs(v->Coord[1]) < 1e-12) {
                EXPECT_NEAR(std::fmod(v->Coord[0] * 6 + 1e-9, 1.0), 0, 1e-6);
            }
        }
    VPFreeObject(mesh);
    // A single raised vertex in the middle comes down towards its ring.
    auto bump = [](double x, double y) {
        return Pt{x, y, std::fabs(x - 0.5) < 1e-9 && std::fabs(y - 0.5) < 1e-9 ? 1.0 : 0.0};
    };
    VPObjectStruct *b = Grid(4, bump);
    ASSERT_TRUE(GMPolyMeshSmoothing(b, nullptr, 1, 1, 0, 0, 0));
    double top = 0;
    for (const VPPolygonStruct *pl = b->U.Pl; pl != nullptr; pl = pl->Pnext)
        for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext)
            top = std::max(top, v->Coord[2]);
    // Lambda 1: the centre goes to its four neighbours' mean (0), and they
    // each to a mean holding the centre once among four.
    EXPECT_NEAR(top, 0.25, 1e-12);
    EXPECT_FALSE(GMPolyMeshSmoothing(b, nullptr, 1, 0, 0, 0, 0));
    VPFreeObject(b);
}

TEST(PolyMeshRoundEdge, TwoPerpendicularMeshesMeetOnAQuarterArc)
{
    // The floor z = 0 (x from 0 to 1) and the wall x = 0 (z from 0 to 1),
    // meeting along the y axis; radius 0.3: the arc's centre at x = z = 0.3.
    const int n = 10;
    VPObjectStruct *floor = Grid(n, [](double x, double y) { return Pt{x, y, 0}; });
    VPObjectStruct *wall = Grid(n, [](double x, double y) { return Pt{0, y, x}; });
    VPVertexStruct *e1 = VPAllocVertex2(nullptr);
    e1->Coord[0] = 0, e1->Coord[1] = 1, e1->Coord[2] = 0;
    VPVertexStruct *e0 = VPAllocVertex2(e1);
    e0->Coord[0] = e0->Coord[1] = e0->Coord[2] = 0;
    VPPolygonStruct *edge = VPAllocPolygon(0, e0, nullptr);
    const double r = 0.3;
    ASSERT_TRUE(User2PolyMeshRoundEdge(floor->U.Pl, wall->U.Pl, edge, r, 1e-9));
    int onArc = 0;
    for (VPObjectStruct *m : {floor, wall})
        for (const VPPolygonStruct *pl = m->U.Pl; pl != nullptr; pl = pl->Pnext)
            for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext) {
                const double x = v->Coord[0], z = v->Coord[2];
                if (x < r - 1e-9 && z < r - 1e-9) {
                    EXPECT_NEAR(std::hypot(x - r, z - r), r, 1e-12);
                    onArc++;
                } else {
                    EXPECT_TRUE(std::fabs(x) < 1e-12 || std::fabs(z) < 1e-12);
                }
            }
    EXPECT_GT(onArc, 0);
    // The edge lands on the arc's middle.
    const double mid = r - r / std::sqrt(2.0);
    bool found = false;
    for (const VPPolygonStruct *pl = floor->U.Pl; pl != nullptr; pl = pl->Pnext)
        for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext)
            found = found || (std::fabs(v->Coord[0] - mid) < 1e-12 && std::fabs(v->Coord[2] - mid) < 1e-12);
    EXPECT_TRUE(found);
    EXPECT_FALSE(User2PolyMeshRoundEdge(floor->U.Pl, wall->U.Pl, edge, 0, 1e-9));
    VPFreePolygonList(edge);
    VPFreeObject(floor);
    VPFreeObject(wall);
}

} // namespace
