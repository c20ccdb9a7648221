// Plane contours, boundaries, silhouettes and isoclines of meshes and
// surfaces, against closed forms on spheres, squares and cubes.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "cagd.h"
#include "contours.h"
#include "geom.h"
#include "prim.h"
#include "srf_silhouette.h"
#include "user_ruled_fit.h"
#include "vp.h"

namespace {

std::vector<std::array<double, 3>> Vertices(const VPPolygonStruct *Pls)
{
    std::vector<std::array<double, 3>> out;
    for (const VPPolygonStruct *pl = Pls; pl != nullptr; pl = pl->Pnext)
        for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext)
            out.push_back({v->Coord[0], v->Coord[1], v->Coord[2]});
    return out;
}

int Count(const VPPolygonStruct *Pls)
{
    int n = 0;
    for (; Pls != nullptr; Pls = Pls->Pnext)
        n++;
    return n;
}

TEST(SrfContours, SphereCutByPlaneLiesOnTheCircle)
{
    // z = 0.5 on the unit sphere: the circle of radius sqrt(3) / 2, to
    // double precision (each point refined on the surface), closed.
    const double centre[3] = {0, 0, 0}, plane[4] = {0, 0, 1, -0.5};
    CagdSrfStruct *s = CagdPrimSphereSrf(centre, 1.0, TRUE);
    ASSERT_NE(s, nullptr);
    VPPolygonStruct *c = UserCntrSrfWithPlane(s, plane, 20, FALSE, FALSE);
    ASSERT_NE(c, nullptr);
    const auto pts = Vertices(c);
    ASSERT_GT(pts.size(), 40u);
    for (const auto &p : pts) {
        EXPECT_NEAR(p[2], 0.5, 1e-12);
        EXPECT_NEAR(std::hypot(p[0], p[1]), std::sqrt(3.0) / 2, 1e-9);
    }
    VPFreePolygonList(c);
    CagdSrfFree(s);
}

TEST(SrfContours, ScalarSurfaceGivesParameters)
{
    // f(u, v) = u on [0, 1]^2 (a bilinear scalar patch): the contour
    // f = 0.25 is the segment u = 0.25, vertices (f, u, v).
    CagdSrfStruct *s = BzrSrfNew(2, 2, CAGD_PT_E1_TYPE);
    s->Points[1][0] = 0;
    s->Points[1][1] = 1;
    s->Points[1][2] = 0;
    s->Points[1][3] = 1;
    const double plane[4] = {1, 0, 0, -0.25};
    VPPolygonStruct *c = UserCntrSrfWithPlane(s, plane, 5, FALSE, FALSE);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Count(c), 1);
    double vmin = 1, vmax = 0;
    for (const auto &p : Vertices(c)) {
        EXPECT_NEAR(p[0], 0.25, 1e-12);
        EXPECT_NEAR(p[1], 0.25, 1e-12);
        vmin = std::min(vmin, p[2]);
        vmax = std::max(vmax, p[2]);
    }
    EXPECT_NEAR(vmin, 0, 1e-12);
    EXPECT_NEAR(vmax, 1, 1e-12);
    // Placed on a surface: the unit sphere's points at those (u, v).
    const double centre[3] = {0, 0, 0};
    CagdSrfStruct *sphere = CagdPrimSphereSrf(centre, 1.0, TRUE);
    VPPolygonStruct *on = UserCntrEvalToE3(sphere, c, nullptr);
    ASSERT_NE(on, nullptr);
    for (const auto &p : Vertices(on))
        EXPECT_NEAR(std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]), 1.0, 1e-12);
    VPFreePolygonList(on);
    CagdSrfFree(sphere);
    CagdSrfFree(s);
}

TEST(MeshContours, PolygonalSphereSection)
{
    // The section of a polygonal unit sphere by z = 0.5 lies in the plane
    // exactly and inside the circle by no more than the chord error.
    const double centre[3] = {0, 0, 0}, plane[4] = {0, 0, 1, -0.5};
    VPObjectStruct *sphere = PrimGenSPHEREObject(centre, 1.0);
    ASSERT_NE(sphere, nullptr);
    VPObjectStruct *c = BooleanCONTOUR(sphere, plane, 0, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Count(c->U.Pl), 1);
    const auto pts = Vertices(c->U.Pl);
    ASSERT_GT(pts.size(), 8u);
    for (const auto &p : pts) {
        EXPECT_NEAR(p[2], 0.5, 1e-12);
        const double r = std::hypot(p[0], p[1]);
        EXPECT_LE(r, std::sqrt(3.0) / 2 + 1e-12);
        EXPECT_GT(r, std::sqrt(3.0) / 2 - 0.05);
    }
    // Closed: the chain comes back to its start.
    EXPECT_NEAR(pts.front()[0], pts.back()[0], 1e-15);
    EXPECT_NEAR(pts.front()[1], pts.back()[1], 1e-15);
    const double miss[4] = {0, 0, 1, -2};
    EXPECT_EQ(BooleanCONTOUR(sphere, miss, 0, nullptr), nullptr);
    VPFreeObject(c);
    VPFreeObject(sphere);
}

TEST(MeshEdges, BoundaryAndSilhouette)
{
    // A square of two triangles: its boundary is one closed loop of four
    // edges; a closed box has none.
    VPVertexStruct *t1 = nullptr, *t2 = nullptr;
    const double sq[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    for (int i : {2, 1, 0})
        t1 = VPAllocVertex2(t1), std::copy(sq[i], sq[i] + 3, t1->Coord);
    for (int i : {3, 2, 0})
        t2 = VPAllocVertex2(t2), std::copy(sq[i], sq[i] + 3, t2->Coord);
    VPObjectStruct *square = VPGenPOLYObject(VPAllocPolygon(0, t1, VPAllocPolygon(0, t2, nullptr)));
    VPObjectStruct *b = GMSilExtractBndry(square);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Count(b->U.Pl), 1);
    const auto pts = Vertices(b->U.Pl);
    ASSERT_EQ(pts.size(), 5u);
    for (const auto &p : pts)
        EXPECT_TRUE((p[0] == 0 || p[0] == 1) && (p[1] == 0 || p[1] == 1));
    VPFreeObject(b);
    VPFreeObject(square);
    const double corner[3] = {0, 0, 0};
    VPObjectStruct *box = PrimGenBOXObject(corner, 1, 1, 1);
    EXPECT_EQ(GMSilExtractBndry(box), nullptr);
    // Seen along z the side faces are edge-on (normal z 0) and meet the top
    // (+) and the bottom (-) faces along silhouette edges.
    VornHmgnMatType unit;
    MatGenUnitMat(unit);
    VPObjectStruct *sil = GMSilExtractSilDirect(box, unit);
    ASSERT_NE(sil, nullptr);
    int edges = 0;
    for (const VPPolygonStruct *pl = sil->U.Pl; pl != nullptr; pl = pl->Pnext)
        for (const VPVertexStruct *v = pl->PVertex; v->Pnext != nullptr; v = v->Pnext)
            edges++;
    EXPECT_EQ(edges, 8); // the top and bottom squares' edges
    VPFreeObject(sil);
    VPFreeObject(box);
}

TEST(MeshEdges, PolygonalSphereSilhouetteIsNearTheEquator)
{
    const double centre[3] = {0, 0, 0};
    VPObjectStruct *sphere = PrimGenSPHEREObject(centre, 1.0);
    VornHmgnMatType unit;
    MatGenUnitMat(unit);
    VPObjectStruct *sil = GMSilExtractSilDirect(sphere, unit);
    ASSERT_NE(sil, nullptr);
    for (const auto &p : Vertices(sil->U.Pl))
        EXPECT_LT(std::fabs(p[2]), 0.2);
    VPFreeObject(sil);
    VPFreeObject(sphere);
}

TEST(SrfIsoclines, SphereLatitudes)
{
    // On the unit sphere the normal is the point: n . z = sin(a) is the
    // latitude z = sin(a); a = 0 the equator (the silhouette).
    const double centre[3] = {0, 0, 0}, z[3] = {0, 0, 2};
    CagdSrfStruct *s = CagdPrimSphereSrf(centre, 1.0, TRUE);
    // Whether the sphere's normals face out: compare with a point's
    // position.
    double u0, u1, v0, v1, p[3], n[3];
    CagdSrfDomain(s, &u0, &u1, &v0, &v1);
    CagdSrfEvalToE3(s, (u0 + u1) / 3, (v0 + v1) / 3, p);
    CagdSrfNormalToData(s, (u0 + u1) / 3, (v0 + v1) / 3, TRUE, n);
    const double out = p[0] * n[0] + p[1] * n[1] + p[2] * n[2] > 0 ? 1 : -1;
    for (double a : {0.0, 30.0, -45.0}) {
        VPPolygonStruct *c = SymbSrfIsocline(s, z, a, 20, TRUE);
        ASSERT_NE(c, nullptr) << a;
        for (const auto &p : Vertices(c))
            EXPECT_NEAR(p[2], out * std::sin(a * M_PI / 180), 1e-9) << a;
        VPFreePolygonList(c);
    }
    CagdSrfFree(s);
}

TEST(RuledFit, HyperbolicParaboloidIsRuledASphereIsNot)
{
    // z = x y over [-1, 1]^2, a bilinear patch: ruled both ways, so the fit
    // is exact in either direction; a hemisphere is far from ruled.
    CagdSrfStruct *h = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    const double xy[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (int k = 0; k < 4; k++) {
        h->Points[1][k] = xy[k][0];
        h->Points[2][k] = xy[k][1];
        h->Points[3][k] = xy[k][0] * xy[k][1];
    }
    for (int dir : {0, 1}) {
        double err = -1, mean = -1;
        CagdSrfStruct *r = UserRuledSrfFit(h, dir, 0, 6, &err, &mean);
        ASSERT_NE(r, nullptr);
        EXPECT_LT(err, 1e-12);
        EXPECT_LE(mean, err);
        // Its points lie on z = x y.
        for (double u : {0.1, 0.5, 0.9})
            for (double v : {0.2, 0.7}) {
                double p[3];
                CagdSrfEvalToE3(r, u, v, p);
                EXPECT_NEAR(p[2], p[0] * p[1], 1e-12);
            }
        CagdSrfFree(r);
    }
    const double centre[3] = {0, 0, 0};
    CagdSrfStruct *s = CagdPrimSphereSrf(centre, 1.0, TRUE);
    double err = 0, mean = 0;
    CagdSrfStruct *r = UserRuledSrfFit(s, 0, 0, 6, &err, &mean);
    ASSERT_NE(r, nullptr);
    EXPECT_GT(err, 0.1);
    EXPECT_EQ(UserRuledSrfFit(s, 0, 0, 1, &err, &mean), nullptr);
    CagdSrfFree(r);
    CagdSrfFree(s);
    CagdSrfFree(h);
}

} // namespace
