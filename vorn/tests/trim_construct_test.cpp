// Trimmed surfaces from contours, trimming curves back, polylines of curves,
// object collection, and trivariate arrangements made conforming.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "crv_test_support.h"
#include "freeform_test_support.h"
#include "srf_test_support.h"
#include "trim.h"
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
