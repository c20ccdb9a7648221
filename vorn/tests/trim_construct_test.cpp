// Trimmed surfaces from contours, trimming curves back, polylines of curves,
// object collection, and trivariate arrangements made conforming.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "crv_test_support.h"
#include "freeform_test_support.h"
#include "srf_test_support.h"
#include "trim.h"
#include "trim_uv_extra.h"
#include "triv.h"
#include "vp.h"

using namespace vorn_test;

namespace
{

VPPolygonStruct *Square(double Lo, double Hi, VPPolygonStruct *Next)
{
    const double xs[4] = {Lo, Hi, Hi, Lo}, ys[4] = {Lo, Lo, Hi, Hi};
    VPVertexStruct *v = nullptr;
    for (int i = 3; i >= 0; --i) {
        v = VPAllocVertex2(v);
        v->Coord[0] = xs[i];
        v->Coord[1] = ys[i];
    }
    return VPAllocPolygon(0, v, Next);
}

int Loops(const TrimSrfStruct *T)
{
    int n = 0;
    for (const TrimCrvStruct *l = T->TrimCrvList; l != nullptr; l = l->Pnext)
        ++n;
    return n;
}

TEST(TrimSrfsFromContours, NestedContoursGiveNestedRegions)
{
    Srf plane(CagdPrimPlaneSrf(0, 0, 1, 1, 0));
    VPPolygonStruct *contours = Square(0.25, 0.75, Square(0.4, 0.6, nullptr));
    TrimSrfStruct *regions = TrimSrfsFromContours(plane.get(), contours);
    ASSERT_NE(regions, nullptr);
    std::vector<int> loops;
    for (TrimSrfStruct *t = regions; t != nullptr; t = t->Pnext)
        loops.push_back(Loops(t));
    EXPECT_EQ(loops, (std::vector<int>{2, 2, 1}));
    // The uv trimming curves back, and their images on the plane (z = 0).
    CagdCrvStruct *uv = TrimGetTrimmingCurves(regions, TRUE, TRUE);
    CagdCrvStruct *euc = TrimGetTrimmingCurves(regions, FALSE, TRUE);
    ASSERT_NE(uv, nullptr);
    ASSERT_NE(euc, nullptr);
    EXPECT_EQ(CagdListLength(uv), 2);
    EXPECT_EQ(CagdListLength(euc), 2);
    double t0, t1;
    CagdCrvDomain(uv->Pnext, &t0, &t1);
    for (int i = 0; i <= 10; ++i) {
        const double t = t0 + (t1 - t0) * i / 10;
        double a[3], b[3];
        EvalE3(uv->Pnext, t, a);
        EvalE3(euc->Pnext, t, b);
        EXPECT_NEAR(a[0], b[0], 1e-6);
        EXPECT_NEAR(a[1], b[1], 1e-6);
        EXPECT_NEAR(b[2], 0.0, 1e-9);
    }
    CagdCrvFreeList(uv);
    CagdCrvFreeList(euc);
    EXPECT_EQ(TrimGetTrimmingCurves(regions, FALSE, FALSE), nullptr); // no Euclidean curves kept
    TrimSrfFreeList(regions);
    VPFreePolygonList(contours);
    // A contour that encloses nothing cuts nothing: one trimmed surface.
    VPPolygonStruct *flat = Square(0.5, 0.5, nullptr);
    TrimSrfStruct *one = TrimSrfsFromContours(plane.get(), flat);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->Pnext, nullptr);
    EXPECT_EQ(Loops(one), 1);
    TrimSrfFreeList(one);
    VPFreePolygonList(flat);
}

// A linear uv curve through the circle's points from angle A to B.
CagdCrvStruct *Arc(double Cu, double Cv, double R, double A, double B, double ShiftU = 0)
{
    constexpr int kN = 64;
    CagdCrvStruct *c = BspCrvNew(kN + 1, 2, CAGD_PT_E2_TYPE);
    BspKnotUniformOpen(kN + 1, 2, c->KnotVector);
    for (int i = 0; i <= kN; ++i) {
        const double t = A + (B - A) * i / kN;
        c->Points[1][i] = Cu + R * std::cos(t) + ShiftU;
        c->Points[2][i] = Cv + R * std::sin(t);
    }
    return c;
}

CagdCrvStruct *Chain(std::vector<CagdCrvStruct *> Crvs)
{
    for (size_t i = 0; i + 1 < Crvs.size(); ++i)
        Crvs[i]->Pnext = Crvs[i + 1];
    return Crvs.front();
}

struct ContourInfo {
    double Area, MinU, MaxU;
    bool Closed;
};

std::vector<ContourInfo> Contours(const CagdCrvStruct *UVCrvs, const CagdSrfStruct *S)
{
    VPPolygonStruct *polys = TrimUVCrvsToContours(UVCrvs, S, 1e-4);
    std::vector<ContourInfo> out;
    for (const VPPolygonStruct *p = polys; p != nullptr; p = p->Pnext) {
        ContourInfo info = {0, INFINITY, -INFINITY, false};
        const VPVertexStruct *v = p->PVertex, *last = v;
        for (; v->Pnext != nullptr; v = v->Pnext) {
            info.Area += v->Coord[0] * v->Pnext->Coord[1] - v->Pnext->Coord[0] * v->Coord[1];
            info.MinU = std::min(info.MinU, v->Coord[0]);
            info.MaxU = std::max(info.MaxU, v->Coord[0]);
            last = v->Pnext;
        }
        info.Area = std::fabs(info.Area) / 2;
        info.Closed =
            last->Coord[0] == p->PVertex->Coord[0] && last->Coord[1] == p->PVertex->Coord[1];
        out.push_back(info);
    }
    VPFreePolygonList(polys);
    return out;
}

// The pieces of a stroke join into the loops they bound together; each
// piece closed on its own bounds only a sliver.
TEST(TrimUVCrvsToContours, StrokePiecesJoinIntoLoopsAcrossASeam)
{
    const double pi = M_PI;
    Srf plane(CagdPrimPlaneSrf(0, 0, 1, 1, 0));
    const double r = 0.25, disc = pi * r * r;
    // A circle in three arcs, and two separate circles.
    CagdCrvStruct *thirds =
        Chain({Arc(0.5, 0.5, r, 0, 2 * pi / 3), Arc(0.5, 0.5, r, 2 * pi / 3, 4 * pi / 3),
               Arc(0.5, 0.5, r, 4 * pi / 3, 2 * pi)});
    auto one = Contours(thirds, plane.get());
    ASSERT_EQ(one.size(), 1u);
    EXPECT_NEAR(one[0].Area, disc, 1e-3);
    EXPECT_TRUE(one[0].Closed);
    CagdCrvFreeList(thirds);
    CagdCrvStruct *two = Chain({Arc(0.3, 0.3, 0.1, 0, 2 * pi), Arc(0.7, 0.7, 0.2, 0, 2 * pi)});
    auto separate = Contours(two, plane.get());
    ASSERT_EQ(separate.size(), 2u);
    EXPECT_NEAR(separate[0].Area, pi * 0.01, 1e-3);
    EXPECT_NEAR(separate[1].Area, pi * 0.04, 1e-3);
    CagdCrvFreeList(two);

    // A circle about a point of the cylinder's seam u = u1, started on the
    // u1 side: [half of the left side, the right side moved to u0, the rest
    // of the left side]. Two contours, each half the disc, one at each end
    // of the domain.
    const double origin[3] = {0, 0, 0};
    Srf cyl(CagdPrimCylinderSrf(origin, 1, 1, TRUE, 0));
    double u0, u1, v0, v1;
    CagdSrfDomain(cyl.get(), &u0, &u1, &v0, &v1);
    const double cr = 0.1 * std::min(u1 - u0, v1 - v0), cv = (v0 + v1) / 2;
    CagdCrvStruct *across =
        Chain({Arc(u1, cv, cr, pi, 1.5 * pi), Arc(u1, cv, cr, -0.5 * pi, 0.5 * pi, u0 - u1),
               Arc(u1, cv, cr, 0.5 * pi, pi)});
    auto halves = Contours(across, cyl.get());
    ASSERT_EQ(halves.size(), 2u);
    for (const ContourInfo &h : halves) {
        EXPECT_NEAR(h.Area, pi * cr * cr / 2, 1e-3 * cr);
        EXPECT_TRUE(h.Closed);
    }
    EXPECT_NEAR(halves[0].MaxU, u0 + cr, 1e-9); // the right side, at u0
    EXPECT_NEAR(halves[0].MinU, u0, 1e-9);
    EXPECT_NEAR(halves[1].MinU, u1 - cr, 1e-9); // the left side joined, at u1
    EXPECT_NEAR(halves[1].MaxU, u1, 1e-9);
    CagdCrvFreeList(across);
    EXPECT_EQ(TrimUVCrvsToContours(nullptr, plane.get(), 0), nullptr);
}

TEST(VPPolyLists, PolylinesAppendingAndCollecting)
{
    Crv line(BspCrvNew(2, 2, CAGD_PT_E3_TYPE));
    line->Points[1][1] = 1.0;
    VPPolygonStruct *pl = VPCurve2Polylines(line.get(), 5, FALSE);
    ASSERT_NE(pl, nullptr);
    EXPECT_GE(VPVrtxListLen(pl->PVertex), 2);
    VPPolygonStruct *both = VPAppendPolyLists(pl, Square(0, 1, nullptr));
    EXPECT_EQ(VPPolyListLen(both), 2);
    EXPECT_EQ(VPAppendPolyLists(nullptr, both), both);
    VPFreePolygonList(both);

    // Two trivariates, one nested a level deeper, and a curve in between.
    const int o[3] = {2, 2, 2}, l[3] = {2, 2, 2};
    VPObjectStruct *tv1 = VPGenTRIVARObject(RandomBspTV(o, l, false, EndCond::Open, 1).release());
    VPObjectStruct *tv2 = VPGenTRIVARObject(RandomBspTV(o, l, false, EndCond::Open, 2).release());
    VPObjectStruct *crv = VPGenCRVObject(RandomBspCrv(2, 3, false, EndCond::Open, 3).release());
    VPObjectStruct *inner = VPGenLISTObject(nullptr);
    VPListObjectAppend(inner, tv2);
    VPObjectStruct *outer = VPGenLISTObject(nullptr);
    VPListObjectAppend(outer, tv1);
    VPListObjectAppend(outer, crv);
    VPListObjectAppend(outer, inner);
    int count = 0;
    VPObjectStruct **found = VPHierarchyObjToVector(outer, VP_OBJ_TRIVAR, &count);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(found[0], tv1);
    EXPECT_EQ(found[1], tv2);
    EXPECT_EQ(found[2], nullptr);
    VornFree(found);
    VPFreeObject(outer);
}

bool TVPoint(const TrivTVStruct *TV, double u, double v, double w, double Out[3])
{
    double buf[CAGD_MAX_PT_SIZE];
    if (!TrivTVEvalToData(TV, u, v, w, buf))
        return false;
    for (int c = 0; c < 3; ++c)
        Out[c] = buf[c];
    return true;
}

TEST(TrivMakeTVArrngmntCompatible, SharedFacesGetTheSameKnots)
{
    // Two unit boxes side by side along x, sharing the face x = 1; each
    // refined differently across that face.
    double a[8][3], b[8][3];
    for (int k = 0; k < 8; ++k) {
        const double x = (k == 1 || k == 2 || k == 5 || k == 6) ? 1.0 : 0.0;
        const double y = (k == 2 || k == 3 || k == 6 || k == 7) ? 1.0 : 0.0;
        const double z = k >= 4 ? 1.0 : 0.0;
        a[k][0] = x, a[k][1] = y, a[k][2] = z;
        b[k][0] = x + 1.0, b[k][1] = y, b[k][2] = z;
    }
    TV boxA(TrivNSPrimGenBox(a)), boxB(TrivNSPrimGenBox(b));
    const double kv = 0.3, kw = 0.6;
    TV refA(TrivTVRefineAtParams(boxA.get(), CAGD_CONST_V_DIR, FALSE, &kv, 1));
    TV refB(TrivTVRefineAtParams(boxB.get(), CAGD_CONST_W_DIR, FALSE, &kw, 1));
    ASSERT_TRUE(refA && refB);
    refA->Pnext = refB.get();
    TV both(TrivMakeTVArrngmntCompatible(refA.get(), 0.0));
    refA->Pnext = nullptr;
    ASSERT_TRUE(both);
    const TrivTVStruct *na = both.get(), *nb = both->Pnext;
    ASSERT_NE(nb, nullptr);
    EXPECT_EQ(na->VLength, nb->VLength);
    EXPECT_EQ(na->WLength, nb->WLength);
    EXPECT_EQ(na->ULength, 2); // across the face nothing changes
    for (int i = 0; i < na->VLength + na->VOrder; ++i)
        EXPECT_DOUBLE_EQ(na->VKnotVector[i], nb->VKnotVector[i]);
    for (double f : {0.1, 0.5, 0.9}) {
        double p[3] = {0, 0, 0}, q[3] = {1, 1, 1};
        ASSERT_TRUE(TVPoint(refA.get(), f, 1 - f, f, p));
        ASSERT_TRUE(TVPoint(na, f, 1 - f, f, q));
        EXPECT_LT(Dist(p, q), 1e-12);
    }
}

} // namespace
