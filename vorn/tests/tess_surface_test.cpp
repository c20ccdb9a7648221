// Surfaces to polygons and polylines: accuracy against closed forms, counts
// against the documented fineness rules, settings and errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <utility>

#include "freeform_test_support.h"
#include "geom.h"
#include "prim.h"
#include "tess_test_support.h"

using namespace tess_test;

namespace {

const double kCentre[3] = {1.0, -1.0, 0.5};
constexpr double kRadius = 2.0;

double RadialError(const double P[3])
{
    const double d[3] = {P[0] - kCentre[0], P[1] - kCentre[1], P[2] - kCentre[2]};
    return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) - kRadius;
}

// Restores both tessellation settings after a test changes them.
struct SettingsGuard {
    int Clip = Cagd2PolyClipPolysAtPoles(0);
    int Merge = CagdSrf2PolygonMergeCoplanar(0);
    ~SettingsGuard()
    {
        Cagd2PolyClipPolysAtPoles(Clip);
        CagdSrf2PolygonMergeCoplanar(Merge);
    }
};

} // namespace

TEST(TessSurface, SphereByToleranceStaysWithinToleranceWithOutwardNormals)
{
    SettingsGuard settings;
    Cagd2PolyClipPolysAtPoles(1);
    CagdSrfStruct *sphere = MakeSphere(kRadius, kCentre);
    int previousCount = 0;
    for (double tol : {0.05, 0.01, 0.001}) {
        SCOPED_TRACE(tol);
        VPPolygonStruct *pls = CagdSrfAdap2Polygons(sphere, tol, TRUE, FALSE, TRUE);
        ASSERT_NE(pls, nullptr);
        double worstInside = 0.0;
        for (const VPPolygonStruct *pl = pls; pl != nullptr; pl = pl->Pnext) {
            const auto v = Vertices(pl);
            ASSERT_EQ(v.size(), 3u);
            double centroid[3] = {0, 0, 0};
            for (const VPVertexStruct *vx : v) {
                EXPECT_NEAR(RadialError(vx->Coord), 0.0, 1e-9);
                ASSERT_TRUE(vx->Tags & VP_VRTX_NORMAL_TAG);
                double out[3];
                for (int k = 0; k < 3; ++k) {
                    out[k] = (vx->Coord[k] - kCentre[k]) / kRadius;
                    centroid[k] += vx->Coord[k] / 3.0;
                }
                EXPECT_GT(GMVecDotProd(vx->Normal, out), 0.999);
            }
            worstInside = std::max(worstInside, -RadialError(centroid));
            // Edge midpoints too: the chords may not cut deeper than the tolerance.
            for (size_t k = 0; k < 3; ++k) {
                double mid[3];
                for (int c = 0; c < 3; ++c)
                    mid[c] = 0.5 * (v[k]->Coord[c] + v[(k + 1) % 3]->Coord[c]);
                worstInside = std::max(worstInside, -RadialError(mid));
            }
            ASSERT_TRUE(pl->Tags & VP_POLY_PLANE_TAG);
            double out[3];
            for (int k = 0; k < 3; ++k)
                out[k] = centroid[k] - kCentre[k];
            EXPECT_GT(GMVecDotProd(pl->Plane, out), 0.0);
        }
        EXPECT_LE(worstInside, tol);
        const int count = CountPolys(pls);
        EXPECT_GT(count, previousCount);
        previousCount = count;
        VPFreePolygonList(pls);
    }
    CagdSrfFree(sphere);
}

// The tolerance-driven mesh against the closed form of its surface: every
// point of every triangle within the tolerance, yet not much closer than it
// needs (the count stays near what the curvature asks), no cracks (each edge
// shared by exactly two triangles), normals out.
TEST(TessSurface, ToleranceMeshIsTightCrackFreeAndFollowsCurvature)
{
    SettingsGuard settings;
    Cagd2PolyClipPolysAtPoles(1);
    const double origin[3] = {0, 0, 0}, up[3] = {0, 0, 1};
    const int oldRational = PrimSetSurfacePrimitiveRational(1);
    struct Case {
        const char *Name;
        CagdSrfStruct *Srf;
        std::function<double(const double *)> Distance; // signed, + outside
        double IdealTrianglesTimesTol; // equilateral triangles of the largest size
    };
    // Equilateral triangles whose circumcircles sag by tol on a sphere of
    // radius R: about 8 pi R / (3 sqrt(3) tol) of them. A torus of radii a, b
    // is taken at its tube curvature alone: 4 pi^2 a / (3 sqrt(3) tol).
    const double sphereIdeal = 8.0 * M_PI / (3.0 * std::sqrt(3.0));
    const Case cases[] = {
        {"rational sphere", MakeSphere(kRadius, kCentre), RadialError, sphereIdeal * kRadius},
        {"sphere primitive", PrimGenSPHERESrf(origin, 1.0),
         [](const double *P) { return std::sqrt(GMVecDotProd(P, P)) - 1.0; }, sphereIdeal},
        {"torus primitive", PrimGenTORUSSrf(origin, up, 2.0, 0.5),
         [](const double *P) { return std::hypot(std::hypot(P[0], P[1]) - 2.0, P[2]) - 0.5; },
         4.0 * M_PI * M_PI * 2.0 * 0.5 / (3.0 * std::sqrt(3.0) * 0.5)},
    };
    PrimSetSurfacePrimitiveRational(oldRational);
    for (const Case &c : cases) {
        ASSERT_NE(c.Srf, nullptr);
        for (double tol : {1e-2, 1e-3}) {
            SCOPED_TRACE(::testing::Message() << c.Name << " tol " << tol);
            VPPolygonStruct *pls = CagdSrfAdap2Polygons(c.Srf, tol, TRUE, FALSE, TRUE);
            ASSERT_NE(pls, nullptr);
            double worst = 0.0;
            std::map<std::pair<std::vector<long>, std::vector<long>>, int> edges;
            const auto key = [](const double *P) {
                return std::vector<long>{std::lround(P[0] * 1e8), std::lround(P[1] * 1e8),
                                         std::lround(P[2] * 1e8)};
            };
            for (const VPPolygonStruct *pl = pls; pl != nullptr; pl = pl->Pnext) {
                const auto v = Vertices(pl);
                ASSERT_EQ(v.size(), 3u);
                for (int a = 0; a <= 8; ++a)
                    for (int b = 0; a + b <= 8; ++b) {
                        double p[3];
                        for (int k = 0; k < 3; ++k)
                            p[k] = (a * v[0]->Coord[k] + b * v[1]->Coord[k] +
                                    (8 - a - b) * v[2]->Coord[k]) / 8.0;
                        worst = std::max(worst, std::fabs(c.Distance(p)));
                    }
                for (const VPVertexStruct *vx : v) {
                    double out[3];
                    for (int k = 0; k < 3; ++k)
                        out[k] = vx->Coord[k] + 1e-3 * vx->Normal[k];
                    EXPECT_GT(c.Distance(out), c.Distance(vx->Coord));
                }
                for (size_t k = 0; k < 3; ++k) {
                    auto e0 = key(v[k]->Coord), e1 = key(v[(k + 1) % 3]->Coord);
                    if (e0 == e1)
                        continue;
                    if (e1 < e0)
                        std::swap(e0, e1);
                    ++edges[{e0, e1}];
                }
            }
            EXPECT_LE(worst, tol);
            EXPECT_GE(worst, 0.5 * tol); // not refined far past the need
            int unpaired = 0;
            for (const auto &[edge, uses] : edges)
                unpaired += uses == 2 ? 0 : 1;
            EXPECT_EQ(unpaired, 0);
            const double ideal = c.IdealTrianglesTimesTol / tol;
            EXPECT_LE(CountPolys(pls), 2.5 * ideal);
            VPFreePolygonList(pls);
        }
        CagdSrfFreeList(c.Srf);
    }

    // A flat patch needs no more than its two triangles, however fine the tolerance.
    CagdSrfStruct *square = MakeUnitSquare();
    VPPolygonStruct *flat = CagdSrfAdap2Polygons(square, 1e-9, TRUE, FALSE, TRUE);
    EXPECT_EQ(CountPolys(flat), 2);
    VPFreePolygonList(flat);
    CagdSrfFree(square);
}

struct CountCase {
    const char *Name;
    bool Sphere;
    double FineNess;
    bool FourPerFlat, ClipPoles;
    int Expected;
};

// Uniform counts: FineNess segments per direction over the whole domain, at
// least one per knot span; 2 or 4 triangles per cell; the sphere's two pole
// rows (8 cells at FineNess 8) lose one zero-area triangle per cell when
// clipped.
TEST(TessSurface, UniformTriangleCountsFollowTheFineness)
{
    const CountCase cases[] = {
        {"square n1", false, 1, false, false, 2},
        {"square n4", false, 4, false, false, 32},
        {"square n3 four", false, 3, true, false, 36},
        {"sphere n8", true, 8, false, false, 128},
        {"sphere n8 clipped", true, 8, false, true, 112},
        {"sphere n8 four clipped", true, 8, true, true, 240},
        {"sphere n3: one per span at least", true, 3, false, false, 32},
    };
    SettingsGuard settings;
    const double origin[3] = {0, 0, 0};
    for (const CountCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Cagd2PolyClipPolysAtPoles(c.ClipPoles ? 1 : 0);
        CagdSrfStruct *srf = c.Sphere ? MakeSphere(1.0, origin) : MakeUnitSquare();
        VPPolygonStruct *pls = CagdSrf2Polygons(srf, c.FineNess, TRUE, c.FourPerFlat, TRUE);
        EXPECT_EQ(CountPolys(pls), c.Expected);
        if (c.ClipPoles) {
            for (const VPPolygonStruct *pl = pls; pl != nullptr; pl = pl->Pnext)
                EXPECT_GT(PolygonArea(pl), 1e-12);
        }
        VPFreePolygonList(pls);
        CagdSrfFree(srf);
    }
}

TEST(TessSurface, VerticesCarryTheirParametersOnlyWhenAsked)
{
    CagdSrfStruct *square = MakeUnitSquare();
    VPPolygonStruct *pls = CagdSrf2Polygons(square, 3, TRUE, FALSE, TRUE);
    double area = 0.0;
    for (const VPPolygonStruct *pl = pls; pl != nullptr; pl = pl->Pnext) {
        area += PolygonArea(pl);
        EXPECT_NEAR(pl->Plane[2], 1.0, 1e-12);
        for (const VPVertexStruct *v : Vertices(pl)) {
            const float *uv = AttrIDGetUVAttrib(v->Attr, 660);
            ASSERT_NE(uv, nullptr);
            // The square's parameters are its x and y.
            EXPECT_NEAR(uv[0], v->Coord[0], 1e-6);
            EXPECT_NEAR(uv[1], v->Coord[1], 1e-6);
        }
    }
    EXPECT_NEAR(area, 1.0, 1e-12);
    VPFreePolygonList(pls);
    pls = CagdSrf2Polygons(square, 3, FALSE, FALSE, FALSE);
    for (const VPPolygonStruct *pl = pls; pl != nullptr; pl = pl->Pnext)
        for (const VPVertexStruct *v : Vertices(pl)) {
            EXPECT_EQ(AttrIDGetUVAttrib(v->Attr, 660), nullptr);
            EXPECT_FALSE(v->Tags & VP_VRTX_NORMAL_TAG);
        }
    VPFreePolygonList(pls);
    CagdSrfFree(square);
}

// Every vertex of a uniform mesh carries the exact unit normal of its own
// point: on a rational sphere (poles included, where the normal is taken just
// inside) and on the polynomial saddle z = x y, whose normal is (-y, -x, 1)
// over its length. Grids of 9 to 100 points, with and without the cell
// centres, so that point counts not a multiple of the batch of normals occur.
TEST(TessSurface, UniformMeshNormalsAreThoseOfTheirPoints)
{
    SettingsGuard settings;
    CagdSrfStruct *saddle = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    const double corners[4][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1}};
    for (int k = 0; k < 4; ++k)
        for (int c = 0; c < 3; ++c)
            saddle->Points[c + 1][k] = corners[k][c];
    CagdSrfStruct *sphere = MakeSphere(kRadius, kCentre);
    const auto sphereNormal = [](const double P[3], double N[3]) {
        for (int c = 0; c < 3; ++c)
            N[c] = (P[c] - kCentre[c]) / kRadius;
    };
    const auto saddleNormal = [](const double P[3], double N[3]) {
        const double len = std::sqrt(1.0 + P[0] * P[0] + P[1] * P[1]);
        N[0] = -P[1] / len;
        N[1] = -P[0] / len;
        N[2] = 1.0 / len;
    };
    struct Case {
        const char *Name;
        const CagdSrfStruct *Srf;
        std::function<void(const double *, double *)> Exact;
        double Tol; // the poles' normals come from a step of 1e-7 inside
    };
    const Case cases[] = {{"sphere", sphere, sphereNormal, 1e-6},
                          {"saddle", saddle, saddleNormal, 1e-12}};
    for (const Case &c : cases)
        for (int fineness : {2, 3, 6, 9})
            for (int fourPerFlat : {FALSE, TRUE}) {
                SCOPED_TRACE(::testing::Message() << c.Name << " fineness " << fineness
                                                  << " four per flat " << fourPerFlat);
                VPPolygonStruct *pls = CagdSrf2Polygons(c.Srf, fineness, TRUE, fourPerFlat, FALSE);
                ASSERT_NE(pls, nullptr);
                double worst = 0.0;
                for (const VPPolygonStruct *pl = pls; pl != nullptr; pl = pl->Pnext)
                    for (const VPVertexStruct *v : Vertices(pl)) {
                        double exact[3];
                        c.Exact(v->Coord, exact);
                        for (int k = 0; k < 3; ++k)
                            worst = std::max(worst, std::fabs(v->Normal[k] - exact[k]));
                    }
                EXPECT_LT(worst, c.Tol);
                VPFreePolygonList(pls);
            }
    CagdSrfFree(sphere);
    CagdSrfFree(saddle);
}

// The uv values a tessellation hangs on its vertices are ordinary attribute
// records: the same as AttrIDSetUVAttrib makes, editable, copied and freed
// with the rest (under the sanitizer a leak or double free here fails).
TEST(TessSurface, VertexUVValuesAreOrdinaryAttributes)
{
    CagdSrfStruct *square = MakeUnitSquare();
    VPPolygonStruct *pls = CagdSrf2Polygons(square, 4, TRUE, FALSE, TRUE);
    ASSERT_NE(pls, nullptr);
    for (const VPVertexStruct *v : Vertices(pls)) {
        VornAttribStruct *made = nullptr;
        AttrIDSetUVAttrib(&made, VORN_ATTR_ID_VERTEX_UV, v->Coord[0], v->Coord[1]);
        ASSERT_NE(v->Attr, nullptr);
        EXPECT_EQ(v->Attr->Pnext, nullptr);
        EXPECT_EQ(v->Attr->ID, made->ID);
        EXPECT_EQ(v->Attr->Type, made->Type);
        EXPECT_EQ(v->Attr->Name, nullptr);
        // The square's parameters are its x and y.
        EXPECT_NEAR(v->Attr->U.UV[0], made->U.UV[0], 1e-6);
        EXPECT_NEAR(v->Attr->U.UV[1], made->U.UV[1], 1e-6);
        AttrFreeAttributes(&made);
    }
    // A second attribute beside the uv value, a uv value replaced in place,
    // one removed, and one named by string on the next polygon.
    VPVertexStruct *a = pls->PVertex, *b = a->Pnext, *c = b->Pnext;
    AttrIDSetIntAttrib(&a->Attr, 7001, 42);
    AttrIDSetUVAttrib(&b->Attr, VORN_ATTR_ID_VERTEX_UV, 0.5, 0.25);
    AttrIDFreeOneAttribute(&c->Attr, VORN_ATTR_ID_VERTEX_UV);
    EXPECT_EQ(c->Attr, nullptr);
    AttrSetStrAttrib(&pls->Pnext->PVertex->Attr, "Label", "corner");
    VPPolygonStruct *copy = VPCopyPolygonList(pls);
    VPFreePolygonList(pls);
    ASSERT_NE(copy, nullptr);
    a = copy->PVertex;
    b = a->Pnext;
    EXPECT_EQ(AttrIDGetIntAttrib(a->Attr, 7001), 42);
    ASSERT_NE(AttrIDGetUVAttrib(a->Attr, VORN_ATTR_ID_VERTEX_UV), nullptr);
    EXPECT_EQ(AttrIDGetUVAttrib(b->Attr, VORN_ATTR_ID_VERTEX_UV)[0], 0.5f);
    EXPECT_EQ(AttrIDGetUVAttrib(b->Attr, VORN_ATTR_ID_VERTEX_UV)[1], 0.25f);
    EXPECT_STREQ(AttrGetStrAttrib(copy->Pnext->PVertex->Attr, "Label"), "corner");
    VPFreePolygonList(copy);
    CagdSrfFree(square);
}

TEST(TessSurface, MergeCoplanarJoinsFlatRowsIntoConvexPolygons)
{
    SettingsGuard settings;
    CagdSrf2PolygonMergeCoplanar(1);
    CagdSrfStruct *square = MakeUnitSquare();
    VPPolygonStruct *pls = CagdSrf2Polygons(square, 4, TRUE, FALSE, TRUE);
    // One polygon per grid row, its grid vertices kept: 5 along each long side.
    ASSERT_EQ(CountPolys(pls), 4);
    double area = 0.0;
    for (const VPPolygonStruct *pl = pls; pl != nullptr; pl = pl->Pnext) {
        EXPECT_EQ(Vertices(pl).size(), 10u);
        area += PolygonArea(pl);
    }
    EXPECT_NEAR(area, 1.0, 1e-12);
    VPFreePolygonList(pls);
    // The sphere's cells are planar (isosceles trapezoids, triangles at the
    // poles): one polygon each, no cell merged with its differently turned
    // neighbour.
    const double origin[3] = {0, 0, 0};
    CagdSrfStruct *sphere = MakeSphere(1.0, origin);
    pls = CagdSrf2Polygons(sphere, 8, TRUE, FALSE, TRUE);
    EXPECT_EQ(CountPolys(pls), 64);
    VPFreePolygonList(pls);
    CagdSrfFree(sphere);
    // A saddle has no planar cell.
    CagdSrfStruct *saddle = MakeUnitSquare();
    saddle->Points[3][3] = 1.0;
    pls = CagdSrf2Polygons(saddle, 4, TRUE, FALSE, TRUE);
    EXPECT_EQ(CountPolys(pls), 32);
    VPFreePolygonList(pls);
    CagdSrfFree(saddle);
    CagdSrfFree(square);
}

TEST(TessSurface, IsolinesAndControlMeshLieWhereExpected)
{
    CagdSrfStruct *sphere = MakeSphere(kRadius, kCentre);
    const int counts[2] = {4, 3};
    const double tol = 1e-3;
    VPPolygonStruct *isos = CagdSrf2Polylines(sphere, counts, tol, TRUE);
    EXPECT_EQ(CountPolys(isos), 7);
    for (const VPPolygonStruct *pl = isos; pl != nullptr; pl = pl->Pnext) {
        const auto v = Vertices(pl);
        ASSERT_GE(v.size(), 2u);
        for (size_t k = 0; k < v.size(); ++k) {
            EXPECT_NEAR(RadialError(v[k]->Coord), 0.0, 1e-9);
            if (k + 1 < v.size()) {
                double mid[3];
                for (int c = 0; c < 3; ++c)
                    mid[c] = 0.5 * (v[k]->Coord[c] + v[k + 1]->Coord[c]);
                EXPECT_LE(-RadialError(mid), tol);
            }
        }
    }
    VPFreePolygonList(isos);
    // Rows (5 of 9 points) and columns (9 of 5).
    VPPolygonStruct *mesh = CagdSrf2CtlMesh(sphere);
    EXPECT_EQ(CountPolys(mesh), 14);
    int rows = 0;
    for (const VPPolygonStruct *pl = mesh; pl != nullptr; pl = pl->Pnext)
        rows += Vertices(pl).size() == 9 ? 1 : 0;
    EXPECT_EQ(rows, 5);
    VPFreePolygonList(mesh);
    CagdSrfFree(sphere);
}

TEST(TessSurface, BadInputIsReportedAndGivesNothing)
{
    vorn_test::LibErrorRecorder rec;
    EXPECT_EQ(CagdSrf2Polygons(nullptr, 4, TRUE, FALSE, TRUE), nullptr);
    CagdSrfStruct *square = MakeUnitSquare();
    EXPECT_EQ(CagdSrfAdap2Polygons(square, 0.0, TRUE, FALSE, TRUE), nullptr);
    const int counts[2] = {2, 2};
    EXPECT_EQ(CagdSrf2Polylines(nullptr, counts, 10, FALSE), nullptr);
    CagdSrfStruct *bad = BspSrfNew(3, 3, 3, 3, CAGD_PT_E3_TYPE);
    bad->UOrder = 5; // order above the length
    EXPECT_EQ(CagdSrf2Polygons(bad, 4, TRUE, FALSE, TRUE), nullptr);
    bad->UOrder = 3;
    bad->UKnotVector[2] = 5.0; // knots out of order
    EXPECT_EQ(CagdSrf2Polygons(bad, 4, TRUE, FALSE, TRUE), nullptr);
    EXPECT_EQ(rec.Errors.size(), 5u);
    for (const vorn_test::LibError &e : rec.Errors)
        EXPECT_EQ(e.Lib, VORN_LIB_CAGD);
    CagdSrfFree(bad);
    CagdSrfFree(square);
}
