// Art-gallery guards: a circle needs one; a U needs two, and every point of
// the U is seen from one of them (checked against the U's notch directly).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "cagd.h"
#include "mvar_art_gallery.h"
#include "vp.h"

namespace
{

using P2 = std::array<double, 2>;

CagdCrvStruct *ClosedPolyline(const std::vector<P2> &Pts)
{
    const int n = static_cast<int>(Pts.size());
    CagdCrvStruct *crv = BspCrvNew(n, 2, CAGD_PT_E2_TYPE);
    BspKnotUniformOpen(n, 2, crv->KnotVector);
    for (int i = 0; i < n; i++) {
        crv->Points[1][i] = Pts[i][0];
        crv->Points[2][i] = Pts[i][1];
    }
    return crv;
}

std::vector<P2> Guards(const VPObjectStruct *List)
{
    std::vector<P2> out;
    for (int i = 0; const VPObjectStruct *g = VPListObjectGet(List, i); i++) {
        EXPECT_EQ(g->ObjType, VP_OBJ_POINT);
        out.push_back({g->U.Pt[0], g->U.Pt[1]});
    }
    return out;
}

// Whether segment A-B meets the open box (x0, x1) x (y0, y1) (clipping).
bool MeetsBox(const P2 &A, const P2 &B, double X0, double X1, double Y0, double Y1)
{
    double t0 = 0.0, t1 = 1.0;
    const double d[2] = {B[0] - A[0], B[1] - A[1]};
    const double lo[2] = {X0, Y0}, hi[2] = {X1, Y1};
    for (int k = 0; k < 2; k++) {
        if (d[k] == 0.0) {
            if (!(A[k] > lo[k] && A[k] < hi[k]))
                return false;
            continue;
        }
        double a = (lo[k] - A[k]) / d[k], b = (hi[k] - A[k]) / d[k];
        if (a > b)
            std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
    }
    return t0 < t1;
}

TEST(ArtGallery, ConvexCurveNeedsOneGuard)
{
    const double centre[3] = {1, 2, 0};
    CagdCrvStruct *circle = BspCrvCreateCircle(centre, 2.0);
    VPObjectStruct *g = MvarCrvArtGalleryPoint(circle, 1e-3, 0, 12);
    ASSERT_NE(g, nullptr);
    const std::vector<P2> guards = Guards(g);
    ASSERT_EQ(guards.size(), 1u);
    EXPECT_LT(std::hypot(guards[0][0] - 1, guards[0][1] - 2), 2.0);
    VPFreeObject(g);
    CagdCrvFree(circle);
}

// [0, 3]^2 without the notch (1, 2) x (1, 3]: the tops of the two arms see
// no common point, so two guards, and every inside point sees one of them.
TEST(ArtGallery, AUNeedsTwoGuardsThatSeeAllOfIt)
{
    CagdCrvStruct *u = ClosedPolyline(
        {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}, {0, 0}});
    VPObjectStruct *g = MvarCrvArtGalleryPoint(u, 1e-6, 0, 12);
    ASSERT_NE(g, nullptr);
    const std::vector<P2> guards = Guards(g);
    EXPECT_EQ(guards.size(), 2u);
    auto inside = [](const P2 &P) {
        return P[0] > 0 && P[0] < 3 && P[1] > 0 && P[1] < 3 && !(P[0] > 1 && P[0] < 2 && P[1] > 1);
    };
    for (const P2 &q : guards)
        EXPECT_TRUE(inside(q)) << q[0] << " " << q[1];
    int unseen = 0;
    for (int i = 1; i < 60; i++)
        for (int j = 1; j < 60; j++) {
            const P2 p = {3.0 * i / 60, 3.0 * j / 60};
            if (!inside(p))
                continue;
            bool seen = false;
            for (const P2 &q : guards)
                seen = seen || !MeetsBox(q, p, 1, 2, 1, 3.5);
            unseen += !seen;
        }
    EXPECT_EQ(unseen, 0);
    VPFreeObject(g);
    // At most one guard asked for: one.
    g = MvarCrvArtGalleryPoint(u, 1e-6, 1, 12);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(Guards(g).size(), 1u);
    VPFreeObject(g);
    CagdCrvFree(u);

    CagdCrvStruct *open = ClosedPolyline({{0, 0}, {3, 0}, {3, 3}});
    EXPECT_EQ(MvarCrvArtGalleryPoint(open, 1e-6, 0, 12), nullptr);
    CagdCrvFree(open);
}

} // namespace
