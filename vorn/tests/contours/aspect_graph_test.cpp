// The view directions where a surface's silhouette changes topology,
// against hand-worked answers: none for a sphere, the equator of the
// direction sphere for a torus (its parabolic circles look along their
// tangents), for an open paraboloid patch the points and great circles of
// its edges and corners, and for a cubic graph the one direction of its
// flecnodal line.
#include <array>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "cagd.h"
#include "srf_silhouette.h"
#include "vp.h"

namespace {

using Vec = std::array<double, 3>;

std::vector<Vec> Directions(const VPPolygonStruct *Pls)
{
    std::vector<Vec> out;
    for (const VPPolygonStruct *pl = Pls; pl != nullptr; pl = pl->Pnext)
        for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext)
            out.push_back({v->Coord[0], v->Coord[1], v->Coord[2]});
    return out;
}

double Dot(const Vec &a, const Vec &b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

TEST(SrfAspectGraph, ClosedConvexSurfaceHasNoEvents)
{
    const double centre[3] = {0.3, -0.2, 1};
    for (VornBType rational : {TRUE, FALSE}) {
        CagdSrfStruct *s = CagdPrimSphereSrf(centre, 2.0, rational);
        ASSERT_NE(s, nullptr);
        VPPolygonStruct *g = UserSrfTopoAspectGraph(s, 10);
        EXPECT_EQ(g, nullptr) << "rational " << rational;
        VPFreePolygonList(g);
        CagdSrfFree(s);
    }
}

TEST(SrfAspectGraph, TorusEventsFillTheEquatorOfDirections)
{
    // The parabolic circles are the top and bottom ones; there the flat
    // direction is the circle's own tangent, horizontal, and it turns once
    // round: the event set is the whole horizon. The seams are no edges.
    const double centre[3] = {0, 0, 0};
    CagdSrfStruct *t = CagdPrimTorusSrf(centre, 2.0, 0.5, TRUE);
    ASSERT_NE(t, nullptr);
    VPPolygonStruct *g = UserSrfTopoAspectGraph(t, 30);
    ASSERT_NE(g, nullptr);
    std::vector<bool> seen(36, false);
    for (const Vec &d : Directions(g)) {
        EXPECT_NEAR(Dot(d, d), 1.0, 1e-9);
        EXPECT_NEAR(d[2], 0.0, 1e-9);
        const double a = std::atan2(d[1], d[0]) + M_PI;
        seen[static_cast<size_t>(a / (2 * M_PI) * 36) % 36] = true;
    }
    for (size_t i = 0; i < seen.size(); i++)
        EXPECT_TRUE(seen[i]) << "no event direction near " << i * 10 << " degrees";
    VPFreePolygonList(g);
    CagdSrfFree(t);
}

TEST(SrfAspectGraph, ParaboloidPatchEdgesAndCorners)
{
    // z = x^2 + y^2 over [-1, 1]^2, biquadratic Bezier. K > 0: no
    // parabolic events. Along the edge x = 1 the normal is (-2, -2y, 1) and
    // n x dn/dy is along (1, 0, 2) whatever y (the silhouette seen from
    // there is the edge itself), so each edge gives one direction pair; each
    // corner gives the great circle orthogonal to (-+2, -+2, 1) / 3.
    CagdSrfStruct *s = BzrSrfNew(3, 3, CAGD_PT_E3_TYPE);
    ASSERT_NE(s, nullptr);
    const double lin[3] = {-1, 0, 1}, sq[3] = {1, -1, 1};
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 3; i++) {
            const int k = j * 3 + i;
            s->Points[1][k] = lin[i];
            s->Points[2][k] = lin[j];
            s->Points[3][k] = sq[i] + sq[j];
        }
    VPPolygonStruct *g = UserSrfTopoAspectGraph(s, 10);
    ASSERT_NE(g, nullptr);
    const double r5 = 1 / std::sqrt(5.0);
    const std::vector<Vec> edgeDirs = {{r5, 0, 2 * r5}, {-r5, 0, 2 * r5}, {0, r5, 2 * r5},
                                       {0, -r5, 2 * r5}};
    std::vector<Vec> cornerNormals;
    for (double x : {-1.0, 1.0})
        for (double y : {-1.0, 1.0})
            cornerNormals.push_back({-2 * x / 3, -2 * y / 3, 1.0 / 3});
    std::vector<int> edgeHits(4, 0), cornerHits(4, 0);
    for (const Vec &d : Directions(g)) {
        bool known = false;
        for (size_t e = 0; e < edgeDirs.size(); e++)
            if (std::fabs(std::fabs(Dot(d, edgeDirs[e])) - 1) < 1e-8) {
                edgeHits[e]++;
                known = true;
            }
        for (size_t c = 0; c < cornerNormals.size(); c++)
            if (std::fabs(Dot(d, cornerNormals[c])) < 1e-12) {
                cornerHits[c]++;
                known = true;
            }
        EXPECT_TRUE(known) << d[0] << " " << d[1] << " " << d[2];
    }
    for (int e = 0; e < 4; e++)
        EXPECT_GT(edgeHits[e], 0) << "edge " << e;
    for (int c = 0; c < 4; c++)
        EXPECT_GT(cornerHits[c], 8) << "corner " << c;
    VPFreePolygonList(g);
    CagdSrfFree(s);
}

TEST(SrfAspectGraph, FlecnodalLineOfACubicGraph)
{
    // z = xy + x^3 + y^3 over [-1, 1]^2: the asymptotic directions (a, b)
    // solve 6x a^2 + 2ab + 6y b^2 = 0, and a line along one meets the
    // surface to fourth order where the cubic 6 (a^3 + b^3) vanishes too:
    // b = -a, so on the line x + y = 1/3. There the tangent (1, -1, z_x -
    // z_y) has z_x - z_y = (y - x)(1 - 3 (x + y)) = 0: every swallowtail is
    // seen along (1, -1, 0) / sqrt(2). Bicubic Bezier: x, y linear; x^3
    // and y^3 have the Bernstein coefficients -1, 1, -1, 1.
    CagdSrfStruct *s = BzrSrfNew(4, 4, CAGD_PT_E3_TYPE);
    ASSERT_NE(s, nullptr);
    const double lin[4] = {-1, -1.0 / 3, 1.0 / 3, 1}, cube[4] = {-1, 1, -1, 1};
    for (int j = 0; j < 4; j++)
        for (int i = 0; i < 4; i++) {
            const int k = j * 4 + i;
            s->Points[1][k] = lin[i];
            s->Points[2][k] = lin[j];
            s->Points[3][k] = lin[i] * lin[j] + cube[i] + cube[j];
        }
    VPPolygonStruct *g = UserSrfAspectEvents(s, 30, 2);
    ASSERT_NE(g, nullptr);
    const auto dirs = Directions(g);
    EXPECT_GT(dirs.size(), 20u);
    const Vec want = {1 / std::sqrt(2.0), -1 / std::sqrt(2.0), 0};
    for (const Vec &d : dirs)
        EXPECT_NEAR(std::fabs(Dot(d, want)), 1.0, 1e-9) << d[0] << " " << d[1] << " " << d[2];
    VPFreePolygonList(g);
    CagdSrfFree(s);
}

TEST(SrfAspectGraph, NoSurfaceNoGraph) { EXPECT_EQ(UserSrfTopoAspectGraph(nullptr, 10), nullptr); }

} // namespace
