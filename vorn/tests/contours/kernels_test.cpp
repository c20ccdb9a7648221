// Kernels of closed curves and surfaces, polar silhouettes and the
// inflections of a surface's outline, against closed forms: an L-shaped
// polygon's kernel is its corner square, a circle's and a sphere's deepest
// point is the centre at the radius, the tangent-line field is the cross
// product it stands for.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "cagd.h"
#include "cagd_srf_extra.h"
#include "geom.h"
#include "mvar.h"
#include "mvar_kernels.h"
#include "srf_silhouette.h"
#include "triv.h"
#include "trim.h"
#include "user_march_cube.h"
#include "user_mold_relief.h"
#include "user_srf_kernel.h"
#include "vp.h"

namespace {

// The closed polygon through Pts as a linear B-spline curve.
CagdCrvStruct *ClosedPolygon(const std::vector<std::array<double, 2>> &Pts)
{
    const int n = static_cast<int>(Pts.size()) + 1;
    CagdCrvStruct *c = BspCrvNew(n, 2, CAGD_PT_E2_TYPE);
    for (int i = 0; i < n; i++) {
        c->Points[1][i] = Pts[static_cast<size_t>(i) % Pts.size()][0];
        c->Points[2][i] = Pts[static_cast<size_t>(i) % Pts.size()][1];
    }
    for (int i = 0; i < n + 2; i++)
        c->KnotVector[i] = std::clamp(i - 1, 0, n - 1);
    return c;
}

CagdCrvStruct *Ellipse(double A, double B)
{
    const double centre[3] = {0, 0, 0};
    CagdCrvStruct *c = BspCrvCreateCircle(centre, 1.0);
    VornHmgnMatType m;
    MatGenMatScale(A, B, 1, m);
    CagdCrvMatTransform(c, m);
    return c;
}

double CrossAt(const CagdCrvStruct *C, double T, const double *P, double GammaDeg)
{
    double c[3], d[3];
    CagdCrvEvalToE3(C, T, c);
    CagdCrvTangentToData(C, T, FALSE, d);
    const double g = GammaDeg * M_PI / 180;
    const double tx = std::cos(g) * d[0] - std::sin(g) * d[1],
                 ty = std::sin(g) * d[0] + std::cos(g) * d[1];
    return (c[0] - P[0]) * ty - (c[1] - P[1]) * tx;
}

TEST(CrvKernel, TrivariateIsTheTurnedTangentCross)
{
    // F(x, y, t) = (C(t) - P) x R(gamma) C'(t) times a factor of t alone
    // (the weight's cube): at one t the ratio to the cross product is one
    // positive number for every P.
    CagdCrvStruct *e = Ellipse(2, 1);
    MvarMVStruct *f = MvarCrvGammaKernel(e, 30);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->Dim, 3);
    double lo[3], hi[3];
    ASSERT_TRUE(MvarMVDomain(f, lo, hi, -1));
    EXPECT_NEAR(lo[0], -2, 1e-12);
    EXPECT_NEAR(hi[0], 2, 1e-12);
    EXPECT_NEAR(lo[1], -1, 1e-12);
    EXPECT_NEAR(hi[1], 1, 1e-12);
    for (double t : {0.1, 0.33, 0.5, 0.77, 0.95}) {
        const double tt = lo[2] + (hi[2] - lo[2]) * t;
        double ratio = 0;
        const double ps[3][2] = {{0, 0}, {1.5, -0.5}, {-1.2, 0.8}};
        for (const auto &p : ps) {
            const double params[3] = {p[0], p[1], tt};
            double v[CAGD_MAX_PT_SIZE];
            ASSERT_TRUE(MvarMVEvalToData(f, params, v));
            const double r = v[0] / CrossAt(e, tt, p, 30);
            EXPECT_GT(r, 0);
            if (ratio == 0)
                ratio = r;
            EXPECT_NEAR(r / ratio, 1, 1e-10);
        }
    }
    MvarMVFreeList(f);
    CagdCrvFree(e);
}

TEST(CrvKernel, ClockwiseCurvesGiveTheSameSign)
{
    // A clockwise square: still non-negative at its centre for every t.
    CagdCrvStruct *sq = ClosedPolygon({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    MvarMVStruct *f = MvarCrvGammaKernel(sq, 0);
    ASSERT_NE(f, nullptr);
    for (double t = 0.05; t < 4; t += 0.1) {
        const double params[3] = {0.5, 0.5, t};
        double v[CAGD_MAX_PT_SIZE];
        ASSERT_TRUE(MvarMVEvalToData(f, params, v));
        EXPECT_GT(v[0], 0) << t;
    }
    MvarMVFreeList(f);
    CagdCrvFree(sq);
}

TEST(CrvKernel, SilhouetteOfAnEllipseIsTheEllipse)
{
    // Convex, gamma 0: the tangent lines' envelope is the curve itself,
    // every point (x, y, t) with (x, y) = C(t).
    CagdCrvStruct *e = Ellipse(2, 1);
    MvarPolylineStruct *pls = MvarCrvKernelSilhouette(e, 0, 0.01, 1e-10);
    ASSERT_NE(pls, nullptr);
    int count = 0;
    for (const MvarPolylineStruct *pl = pls; pl != nullptr; pl = pl->Pnext)
        for (const MvarPtStruct *p = pl->Pl; p != nullptr; p = p->Pnext) {
            double c[3];
            CagdCrvEvalToE3(e, p->Pt[2], c);
            EXPECT_NEAR(p->Pt[0], c[0], 1e-6);
            EXPECT_NEAR(p->Pt[1], c[1], 1e-6);
            count++;
        }
    EXPECT_GT(count, 20);
    MvarPolylineFreeList(pls);
    CagdCrvFree(e);
}

TEST(CrvKernel, DeepestPoints)
{
    // The L of corners (0,0) (2,0) (2,1) (1,1) (1,2) (0,2): its kernel is
    // the square [0,1]^2, deepest at its centre, depth 0.5.
    CagdCrvStruct *l = ClosedPolygon({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    MvarPtStruct *p = MvarCrvKernelPoint(l, 1e-3, 16, 1e-12, 0, 20, 1);
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->Pt[0], 0.5, 1e-9);
    EXPECT_NEAR(p->Pt[1], 0.5, 1e-9);
    EXPECT_NEAR(p->Pt[2], 0.5, 1e-9);
    MvarPtFree(p);
    CagdCrvFree(l);

    // A circle of radius 2 about (1, -1): the centre, at depth 2.
    const double centre[3] = {1, -1, 0};
    CagdCrvStruct *c = BspCrvCreateCircle(centre, 2);
    p = MvarCrvKernelPoint(c, 1e-3, 16, 1e-12, 0, 20, 1);
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->Pt[0], 1, 1e-6);
    EXPECT_NEAR(p->Pt[1], -1, 1e-6);
    EXPECT_NEAR(p->Pt[2], 2, 1e-6);
    MvarPtFree(p);
    CagdCrvFree(c);

    // Two squares joined by a thin corridor at mid height, a slot too
    // narrow to see both rooms from one point: no kernel, so nothing
    // when validated, a point of negative depth otherwise.
    CagdCrvStruct *h = ClosedPolygon({{0, 0}, {1, 0}, {1, 0.45}, {3, 0.45}, {3, 0},
                                      {4, 0}, {4, 1}, {3, 1}, {3, 0.55}, {1, 0.55},
                                      {1, 1}, {0, 1}});
    EXPECT_EQ(MvarCrvKernelPoint(h, 1e-3, 16, 1e-12, 0, 20, 1), nullptr);
    p = MvarCrvKernelPoint(h, 1e-3, 16, 1e-12, 0, 20, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_LT(p->Pt[2], 0);
    MvarPtFree(p);
    CagdCrvFree(h);
}

TEST(TrivarZeros, VerticesFromTheDomainCorner)
{
    // F = u - 2.45 over u in [2, 3] (v, w in [0, 1]): the plane u = 2.45,
    // given at u - u0 = 0.45; linear, so exact on the grid.
    TrivTVStruct *tv = TrivBspTVNew(2, 2, 2, 2, 2, 2, CAGD_PT_E1_TYPE);
    ASSERT_NE(tv, nullptr);
    const double ku[4] = {2, 2, 3, 3};
    std::copy(ku, ku + 4, tv->UKnotVector);
    for (int i = 0; i < 8; i++)
        tv->Points[1][i] = (i % 2 == 0) ? -0.45 : 0.55;
    const double fineness[3] = {0.1, 0.25, 0.25};
    VPObjectStruct *z = UserTrivarZeros(tv, tv, 1, fineness);
    ASSERT_NE(z, nullptr);
    int count = 0;
    for (const VPPolygonStruct *pl = z->U.Pl; pl != nullptr; pl = pl->Pnext) {
        const VPVertexStruct *v = pl->PVertex;
        do {
            EXPECT_NEAR(v->Coord[0], 0.45, 1e-12);
            EXPECT_GE(v->Coord[1], -1e-12);
            EXPECT_LE(v->Coord[1], 1 + 1e-12);
            // The normal of a field growing with u points to lower u.
            EXPECT_NEAR(v->Normal[0], -1, 1e-9);
            count++;
            v = v->Pnext;
        } while (v != nullptr && v != pl->PVertex);
    }
    EXPECT_GT(count, 0);
    VPFreeObject(z);
    TrivTVFree(tv);
}

TEST(SrfKernel, SpherePointAndPolyhedron)
{
    const double centre[3] = {1, 2, 3};
    CagdSrfStruct *s = CagdPrimSphereSrf(centre, 2, TRUE);
    ASSERT_NE(s, nullptr);
    MvarPtStruct *p = MvarSrfKernelPointIneql(s, 0.01, 1e-12, 0, 0, 12, 10);
    ASSERT_NE(p, nullptr);
    for (int k = 0; k < 3; k++)
        EXPECT_NEAR(p->Pt[k], centre[k], 1e-6);
    EXPECT_NEAR(p->Pt[3], 2, 1e-6);
    MvarPtFree(p);
    // Every face of the kernel's polyhedron lies on a tangent plane (distance
    // 2 from the centre, facing away from it; the planes of nearby samples
    // leave slivers whose plane, fitted to rounded vertices, is good to
    // 1e-6), and no vertex comes inside the sphere.
    VPObjectStruct *k = UserSrfKernel(s, 0.01, 12);
    ASSERT_NE(k, nullptr);
    int faces = 0;
    for (const VPPolygonStruct *pl = k->U.Pl; pl != nullptr; pl = pl->Pnext, faces++) {
        const double *n = pl->Plane;
        EXPECT_NEAR(n[0] * centre[0] + n[1] * centre[1] + n[2] * centre[2] + n[3], -2, 1e-6);
        const VPVertexStruct *v = pl->PVertex;
        do {
            EXPECT_GE(std::hypot(v->Coord[0] - 1, v->Coord[1] - 2, v->Coord[2] - 3), 2 - 1e-12);
            v = v->Pnext;
        } while (v != nullptr && v != pl->PVertex);
    }
    EXPECT_GT(faces, 20);
    VPFreeObject(k);
    CagdSrfFree(s);
}

TEST(PolarSilhouette, SphereOffTheAxis)
{
    // A sphere about (2, 0, 0) turned about the z axis: its outline is
    // traced by the great circle in the plane y = 0.
    const double centre[3] = {2, 0, 0}, axis[3] = {0, 0, 1};
    CagdSrfStruct *s = CagdPrimSphereSrf(centre, 1, TRUE);
    VPPolygonStruct *pl = SymbSrfPolarSilhouette(s, axis, 20, TRUE);
    ASSERT_NE(pl, nullptr);
    int count = 0;
    for (const VPPolygonStruct *q = pl; q != nullptr; q = q->Pnext)
        for (const VPVertexStruct *v = q->PVertex; v != nullptr; v = v->Pnext, count++) {
            EXPECT_NEAR(v->Coord[1], 0, 1e-9);
            EXPECT_NEAR(std::hypot(v->Coord[0] - 2, v->Coord[2]), 1, 1e-9);
        }
    EXPECT_GT(count, 20);
    VPFreePolygonList(pl);
    CagdSrfFree(s);
}

TEST(SilhInflections, ParabolicPointOfTheOutline)
{
    // S(u, v) = (u, v, (u - 1/2)^3 + v^2): parabolic where u = 1/2; its
    // normal (-3 (u - 1/2)^2, -2 v, 1) is orthogonal to (0, 1, 1) where
    // v = 1/2: the one inflection of the outline is (1/2, 1/2).
    CagdSrfStruct *s = BzrSrfNew(4, 3, CAGD_PT_E3_TYPE);
    const double bu[4] = {-0.125, 0.125, -0.125, 0.125}, bv[3] = {0, 0, 1};
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 4; i++) {
            s->Points[1][j * 4 + i] = i / 3.0;
            s->Points[2][j * 4 + i] = j / 2.0;
            s->Points[3][j * 4 + i] = bu[i] + bv[j];
        }
    const double view[3] = {0, 1, 1};
    MvarPtStruct *p = MvarSrfSilhInflections(s, view, 1e-3, 1e-12);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Pnext, nullptr);
    EXPECT_NEAR(p->Pt[0], 0.5, 1e-7);
    EXPECT_NEAR(p->Pt[1], 0.5, 1e-7);
    MvarPtFreeList(p);
    CagdSrfFree(s);
}

} // namespace

namespace {

TEST(SrfSubdivAtPoles, PiecesKeepOneWeightSignAndCoverAllButTheBand)
{
    // Weights -1 at u = 0 and 1 at u = 1 (linear in u): the pole is the
    // line u = 1/2. Every piece has weights of one sign (made positive)
    // and the same points as the surface; together they cover the domain
    // but a band of at most 2 Tol around u = 1/2.
    CagdSrfStruct *s = BspSrfNew(2, 2, 2, 2, CAGD_PT_P3_TYPE);
    const double w[4] = {-1, 1, -1, 1};
    for (int k = 0; k < 4; k++) {
        s->Points[0][k] = w[k];
        s->Points[1][k] = w[k] * (k % 2);
        s->Points[2][k] = w[k] * (k / 2);
        s->Points[3][k] = w[k] * 0.5;
    }
    const double tol = 1.0 / 64;
    CagdSrfStruct *pieces = CagdSrfSubdivAtPoles(s, tol);
    ASSERT_NE(pieces, nullptr);
    double area = 0;
    for (const CagdSrfStruct *p = pieces; p != nullptr; p = p->Pnext) {
        for (int k = 0; k < p->ULength * p->VLength; k++)
            EXPECT_GT(p->Points[0][k], 0);
        double u0, u1, v0, v1;
        ASSERT_TRUE(CagdSrfDomain(p, &u0, &u1, &v0, &v1));
        EXPECT_TRUE(u1 <= 0.5 || u0 >= 0.5);
        area += (u1 - u0) * (v1 - v0);
        double a[3], b[3];
        const double u = 0.5 * (u0 + u1), v = 0.5 * (v0 + v1);
        CagdSrfEvalToE3(p, u, v, a);
        CagdSrfEvalToE3(s, u, v, b);
        for (int k = 0; k < 3; k++)
            EXPECT_NEAR(a[k], b[k], 1e-12);
    }
    EXPECT_GE(area, 1 - 2 * tol - 1e-12);
    EXPECT_LT(area, 1);
    CagdSrfFreeList(pieces);
    CagdSrfFree(s);
}

} // namespace

namespace {

// The Euclidean points of the uv loops' control points of every trimmed
// surface of a chain.
std::vector<std::array<double, 3>> LoopPoints(const TrimSrfStruct *T)
{
    std::vector<std::array<double, 3>> out;
    for (; T != nullptr; T = T->Pnext) {
        CagdCrvStruct *uv = TrimGetTrimmingCurves(T, TRUE, FALSE);
        for (const CagdCrvStruct *c = uv; c != nullptr; c = c->Pnext)
            for (int i = 0; i < c->Length; i++) {
                double q[3], p[3];
                CagdCoerceToE3(q, c->Points, i, c->PType);
                CagdSrfEvalToE3(T->Srf, q[0], q[1], p);
                out.push_back({p[0], p[1], p[2]});
            }
        CagdCrvFreeList(uv);
    }
    return out;
}

TEST(MoldRelief, SphereSplitAtItsIsoclineAndTheReliefAbove)
{
    // The unit sphere pulled along z: the draft is 30 degrees where
    // n_z = 1/2, on the circle z = 1/2. The part with at least that draft
    // is the cap z >= 1/2, the rest z <= 1/2: every point of their loops
    // lies there (the isocline to double precision). The relief rulings
    // start on that circle, leave at 30 degrees off z and end at z = 1.
    const double centre[3] = {0, 0, 0}, up[3] = {0, 0, 2};
    CagdSrfStruct *s = CagdPrimSphereSrf(centre, 1, TRUE);
    TrimSrfStruct *cap = UserMoldReliefAngle2Srf(s, up, 30, 1, 20);
    TrimSrfStruct *rest = UserMoldReliefAngle2Srf(s, up, 30, 0, 20);
    ASSERT_NE(cap, nullptr);
    ASSERT_NE(rest, nullptr);
    int onCircle = 0;
    for (const auto &p : LoopPoints(cap)) {
        EXPECT_GE(p[2], 0.5 - 1e-9);
        onCircle += std::fabs(p[2] - 0.5) < 1e-9;
    }
    EXPECT_GT(onCircle, 20);
    for (const auto &p : LoopPoints(rest))
        EXPECT_LE(p[2], 0.5 + 1e-9);
    TrimSrfFreeList(cap);
    TrimSrfFreeList(rest);

    CagdSrfStruct *relief = UserMoldRuledRelief2Srf(s, up, 30, 20);
    ASSERT_NE(relief, nullptr);
    int rulings = 0;
    for (const CagdSrfStruct *r = relief; r != nullptr; r = r->Pnext) {
        double u0, u1, v0, v1;
        CagdSrfDomain(r, &u0, &u1, &v0, &v1);
        for (double f : {0.0, 0.3, 0.7, 1.0}) {
            const double u = u0 + f * (u1 - u0);
            double a[3], b[3];
            CagdSrfEvalToE3(r, u, v0, a);
            CagdSrfEvalToE3(r, u, v1, b);
            EXPECT_NEAR(a[2], 0.5, 1e-9);
            EXPECT_NEAR(std::hypot(a[0], a[1]), std::sqrt(0.75), 1e-6);
            EXPECT_NEAR(b[2], 1, 1e-9);
            const double len = std::hypot(b[0] - a[0], b[1] - a[1], b[2] - a[2]);
            EXPECT_NEAR((b[2] - a[2]) / len, std::cos(M_PI / 6), 1e-9);
            rulings++;
        }
    }
    EXPECT_GT(rulings, 0);
    CagdSrfFreeList(relief);
    CagdSrfFree(s);
}

} // namespace

namespace {

TEST(SrfSplitPoleParams, PartsBetweenThePolesWithinTheBound)
{
    // Weights -1 at u = 0 and 1 at u = 1, x = u / (2u - 1), y = v: |x| <= 10
    // for u <= 10/21 and for u >= 10/19. Two trimmed parts, their loops on
    // those lines and the domain's edges.
    CagdSrfStruct *s = BspSrfNew(2, 2, 2, 2, CAGD_PT_P3_TYPE);
    const double w[4] = {-1, 1, -1, 1};
    for (int k = 0; k < 4; k++) {
        s->Points[0][k] = w[k];
        s->Points[1][k] = w[k] * (k % 2);
        s->Points[2][k] = w[k] * (k / 2);
        s->Points[3][k] = w[k] * 0.5;
    }
    TrimSrfStruct *parts = MvarSrfSplitPoleParams(s, 1.0 / 64, 1e-10, 10);
    ASSERT_NE(parts, nullptr);
    int count = 0, onLeft = 0, onRight = 0;
    for (const TrimSrfStruct *t = parts; t != nullptr; t = t->Pnext, count++) {
        CagdCrvStruct *uv = TrimGetTrimmingCurves(t, TRUE, FALSE);
        for (const CagdCrvStruct *c = uv; c != nullptr; c = c->Pnext)
            for (int i = 0; i < c->Length; i++) {
                double q[3];
                CagdCoerceToE3(q, c->Points, i, c->PType);
                EXPECT_TRUE(q[0] <= 10.0 / 21 + 1e-9 || q[0] >= 10.0 / 19 - 1e-9) << q[0];
                onLeft += std::fabs(q[0] - 10.0 / 21) < 1e-9;
                onRight += std::fabs(q[0] - 10.0 / 19) < 1e-9;
            }
        CagdCrvFreeList(uv);
    }
    EXPECT_EQ(count, 2);
    EXPECT_GE(onLeft, 2);
    EXPECT_GE(onRight, 2);
    TrimSrfFreeList(parts);
    CagdSrfFree(s);
}

} // namespace
