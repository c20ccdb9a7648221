// Curves on models: the orthogonal projection of a curve onto a model and
// the intersection curves of two models, against the planes they lie on.
#include <cmath>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "cagd.h"
#include "mdl_cnvrt.h"
#include "mdl_test_support.h"
#include "mvar_crv_proj.h"

namespace
{

using vorn_test::JoinModels;

MdlModelStruct *PlaneModel(double X0, double Y0, double X1, double Y1, double Z)
{
    CagdSrfStruct *plane = CagdPrimPlaneSrf(X0, Y0, X1, Y1, Z);
    MdlModelStruct *model = MdlCnvrtSrf2Mdl(plane, FALSE);
    CagdSrfFree(plane);
    return model;
}

// The vertical sheet y = Y over [X0, X1] x [-1, 1] (u along x, v along z).
MdlModelStruct *SheetModel(double X0, double X1, double Y)
{
    CagdSrfStruct *s = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    for (int j = 0; j < 2; j++)
        for (int i = 0; i < 2; i++) {
            s->Points[1][i + 2 * j] = i == 0 ? X0 : X1;
            s->Points[2][i + 2 * j] = Y;
            s->Points[3][i + 2 * j] = j == 0 ? -1 : 1;
        }
    MdlModelStruct *model = MdlCnvrtSrf2Mdl(s, FALSE);
    CagdSrfFree(s);
    return model;
}

CagdCrvStruct *Segment(const double A[3], const double B[3])
{
    CagdCrvStruct *c = BspCrvNew(2, 2, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(2, 2, c->KnotVector);
    for (int k = 0; k < 3; k++)
        c->Points[k + 1][0] = A[k], c->Points[k + 1][1] = B[k];
    return c;
}

CagdCrvStruct *UVSegment(double Au, double Av, double Bu, double Bv)
{
    CagdCrvStruct *c = BspCrvNew(2, 2, CAGD_PT_E2_TYPE);
    BspKnotUniformOpen(2, 2, c->KnotVector);
    c->Points[1][0] = Au, c->Points[2][0] = Av, c->Points[1][1] = Bu, c->Points[2][1] = Bv;
    return c;
}

struct P3 {
    double X, Y, Z;
};

P3 At(const CagdSrfStruct *Srf, double u, double v)
{
    double p[3] = {0, 0, 0};
    CagdSrfEvalToE3(Srf, u, v, p);
    return {p[0], p[1], p[2]};
}

P3 At(const CagdCrvStruct *Crv, double t)
{
    double p[3] = {0, 0, 0};
    CagdCrvEvalToE3(Crv, t, p);
    return {p[0], p[1], p[2]};
}

int Index(const TrimSrfStruct *List, const void *Face)
{
    int i = 0;
    for (; List != nullptr; List = List->Pnext, i++)
        if (List == Face)
            return i;
    return -1;
}

// A segment at height 1 over two faces side by side: each face gets the part
// above it, every point the foot of the perpendicular from its curve point.
TEST(MvarCrvProjOnModel, EachFaceGetsThePartAboveIt)
{
    MdlModelStruct *model = JoinModels(PlaneModel(0, 0, 1, 1, 0), PlaneModel(1, 0, 2, 1, 0));
    const double a[3] = {0.2, 0.5, 1}, b[3] = {1.8, 0.5, 1};
    CagdCrvStruct *crv = Segment(a, b);
    TrimSrfStruct *base = nullptr;
    MvarPolylineStruct *polys = MvarMVOrthoCrvProjOnModel(crv, model, 0.01, &base);
    ASSERT_NE(polys, nullptr);
    ASSERT_NE(base, nullptr);
    double lo[2] = {1e30, 1e30}, hi[2] = {-1e30, -1e30};
    for (const MvarPolylineStruct *poly = polys; poly != nullptr; poly = poly->Pnext) {
        const auto *face = static_cast<const TrimSrfStruct *>(AttrIDGetRefPtrAttrib(poly->Attr, 623));
        const int f = Index(base, face);
        ASSERT_TRUE(f == 0 || f == 1) << f;
        for (const MvarPtStruct *pt = poly->Pl; pt != nullptr; pt = pt->Pnext) {
            const P3 s = At(face->Srf, pt->Pt[0], pt->Pt[1]), c = At(crv, pt->Pt[2]);
            EXPECT_NEAR(s.X, c.X, 1e-6);
            EXPECT_NEAR(s.Y, 0.5, 1e-6);
            EXPECT_NEAR(s.Z, 0, 1e-12);
            lo[f] = std::fmin(lo[f], s.X);
            hi[f] = std::fmax(hi[f], s.X);
        }
    }
    // Cut at the shared edge (within a sampling step), nothing past the ends.
    EXPECT_NEAR(lo[0], 0.2, 1e-6);
    EXPECT_NEAR(hi[0], 1.0, 0.02);
    EXPECT_NEAR(lo[1], 1.0, 0.02);
    EXPECT_NEAR(hi[1], 1.8, 1e-6);
    MvarPolylineFreeList(polys);
    TrimSrfFreeList(base);
    CagdCrvFree(crv);
    MdlModelFree(model);
}

// Two faces one above the other: a curve above both reaches only the nearer
// one (the lower face's surface point below is farther).
TEST(MvarCrvProjOnModel, OnlyTheNearestFaceIsKept)
{
    MdlModelStruct *model = JoinModels(PlaneModel(0, 0, 1, 1, 0), PlaneModel(0, 0, 1, 1, 1));
    const double a[3] = {0.1, 0.3, 2}, b[3] = {0.9, 0.7, 2};
    CagdCrvStruct *crv = Segment(a, b);
    TrimSrfStruct *base = nullptr;
    MvarPolylineStruct *polys = MvarMVOrthoCrvProjOnModel(crv, model, 0.01, &base);
    ASSERT_NE(polys, nullptr);
    int points = 0;
    for (const MvarPolylineStruct *poly = polys; poly != nullptr; poly = poly->Pnext) {
        EXPECT_EQ(Index(base, AttrIDGetRefPtrAttrib(poly->Attr, 623)), 1);
        for (const MvarPtStruct *pt = poly->Pl; pt != nullptr; pt = pt->Pnext, points++)
            EXPECT_NEAR(At(base->Pnext->Srf, pt->Pt[0], pt->Pt[1]).Z, 1, 1e-12);
    }
    EXPECT_GT(points, 10);
    MvarPolylineFreeList(polys);
    TrimSrfFreeList(base);

    // Missing input or a non-positive tolerance: null, and no faces handed out.
    base = reinterpret_cast<TrimSrfStruct *>(1);
    EXPECT_EQ(MvarMVOrthoCrvProjOnModel(crv, model, 0, &base), nullptr);
    EXPECT_EQ(base, nullptr);
    EXPECT_EQ(MvarMVOrthoCrvProjOnModel(nullptr, model, 0.01, &base), nullptr);
    EXPECT_EQ(MvarMVOrthoCrvProjOnModel(crv, nullptr, 0.01, &base), nullptr);
    // A curve beyond every face has no foot on any: its nearest points,
    // clamped to the faces' edges, are no projection.
    const double c[3] = {3, 3, 1}, d[3] = {4, 3, 1};
    CagdCrvStruct *far = Segment(c, d);
    EXPECT_EQ(MvarMVOrthoCrvProjOnModel(far, model, 0.01, &base), nullptr);
    EXPECT_EQ(base, nullptr);
    CagdCrvFree(far);
    CagdCrvFree(crv);
    MdlModelFree(model);
}

// The face references survive the change between polylines and linear curves.
TEST(MvarCrvProjOnModel, FaceReferencesSurviveTheConversions)
{
    int face = 0;
    MvarPtStruct *p = MvarPtNew(3), *q = MvarPtNew(3);
    q->Pt[0] = 1;
    p->Pnext = q;
    MvarPolylineStruct *poly = MvarPolylineNew(p);
    AttrIDSetRefPtrAttrib(&poly->Attr, 623, &face);
    AttrIDSetIntAttrib(&poly->Attr, 7, 3);
    CagdCrvStruct *crv = MvarCnvrtMVPolysToVornCrvs(poly, 2);
    ASSERT_NE(crv, nullptr);
    EXPECT_EQ(AttrIDGetRefPtrAttrib(crv->Attr, 623), &face);
    EXPECT_EQ(AttrIDGetIntAttrib(crv->Attr, 7), 3);
    MvarPolylineStruct *back = MvarCnvrtVornLinCrvsToMVPolys(crv);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(AttrIDGetRefPtrAttrib(back->Attr, 623), &face);
    MvarPolylineFreeList(back);
    CagdCrvFree(crv);
    MvarPolylineFreeList(poly);
}

// Model 1: a unit face with a round hole (centre (0.5, 0.5), radius 0.2) and
// a plain face beside it; model 2: the sheet y = 0.5 over x in [0.1, 1.5].
// The curves lie on both, inside both trimmed domains, and name their face
// of model 1.
TEST(MdlBooleanInterCrv, CurvesLieOnBothModelsInsideBothDomains)
{
    CagdSrfStruct *plane = CagdPrimPlaneSrf(0, 0, 1, 1, 0);
    const double centre[3] = {0.5, 0.5, 0};
    // The domain's boundary and the hole, each a loop of its own.
    TrimCrvStruct *loops = TrimCrvNew(TrimCrvSegNew(UVSegment(0, 0, 1, 0), nullptr));
    loops->TrimCrvSegList->Pnext = TrimCrvSegNew(UVSegment(1, 0, 1, 1), nullptr);
    loops->TrimCrvSegList->Pnext->Pnext = TrimCrvSegNew(UVSegment(1, 1, 0, 1), nullptr);
    loops->TrimCrvSegList->Pnext->Pnext->Pnext = TrimCrvSegNew(UVSegment(0, 1, 0, 0), nullptr);
    loops->Pnext = TrimCrvNew(TrimCrvSegNew(BspCrvCreateCircle(centre, 0.2), nullptr));
    TrimSrfStruct *holed = TrimSrfNew(plane, loops, TRUE);
    MdlModelStruct *model1 = JoinModels(MdlCnvrtTrimmedSrf2Mdl(holed, FALSE), PlaneModel(1, 0, 2, 1, 0));
    TrimSrfFree(holed);
    MdlModelStruct *model2 = SheetModel(0.1, 1.5, 0.5);
    const CagdSrfStruct *sheet = model2->TrimSrfList->Srf;

    MdlModelStruct *inter = reinterpret_cast<MdlModelStruct *>(1);
    CagdCrvStruct *crvs = MdlBooleanInterCrv(model1, model2, 1, &inter, 0);
    EXPECT_EQ(inter, nullptr);
    ASSERT_NE(crvs, nullptr);
    std::vector<double> xs;
    std::set<const void *> faces;
    for (const CagdCrvStruct *c = crvs; c != nullptr; c = c->Pnext) {
        EXPECT_EQ(c->Order, 2);
        ASSERT_EQ(c->PType, CAGD_PT_E4_TYPE);
        const auto *face = static_cast<const MdlTrimSrfStruct *>(AttrIDGetRefPtrAttrib(c->Attr, 623));
        ASSERT_TRUE(face == model1->TrimSrfList || face == model1->TrimSrfList->Pnext);
        faces.insert(face);
        for (int i = 0; i < c->Length; i++) {
            const P3 a = At(face->Srf, c->Points[1][i], c->Points[2][i]),
                     b = At(sheet, c->Points[3][i], c->Points[4][i]);
            EXPECT_NEAR(a.X, b.X, 1e-6);
            EXPECT_NEAR(a.Y, 0.5, 1e-6);
            EXPECT_NEAR(b.Z, 0, 1e-6);
            // On the holed face only outside the hole.
            if (face == model1->TrimSrfList) {
                EXPECT_TRUE(a.X <= 0.3 + 1e-6 || a.X >= 0.7 - 1e-6) << a.X;
            }
            xs.push_back(a.X);
        }
    }
    EXPECT_EQ(faces.size(), 2u);
    // The pieces reach the clipping boundaries to within a tracing step.
    auto nearest = [&](double x) {
        double best = 1e30;
        for (double v : xs)
            best = std::fmin(best, std::fabs(v - x));
        return best;
    };
    for (double x : {0.1, 0.3, 0.7, 1.0, 1.5})
        EXPECT_LT(nearest(x), 0.03) << x;
    for (double x : xs) {
        EXPECT_GE(x, 0.1 - 1e-6);
        EXPECT_LE(x, 1.5 + 1e-6);
    }
    CagdCrvFreeList(crvs);

    // Models that do not meet, and a missing model.
    MdlModelStruct *apart = SheetModel(5, 6, 0.5);
    EXPECT_EQ(MdlBooleanInterCrv(model1, apart, 1, nullptr, 0), nullptr);
    EXPECT_EQ(MdlBooleanInterCrv(nullptr, model2, 1, nullptr, 0), nullptr);
    MdlModelFree(apart);
    MdlModelFree(model1);
    MdlModelFree(model2);
}

} // namespace
