// Models to and from surfaces and trimmed surfaces.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "cagd.h"
#include "mdl_cnvrt.h"

namespace
{

std::vector<double> At(const CagdCrvStruct *Crv, bool End)
{
    double t0, t1, p[3] = {0, 0, 0};
    CagdCrvDomain(Crv, &t0, &t1);
    CagdCrvEvalToE3(Crv, End ? t1 : t0, p);
    return {p[0], p[1]};
}

// A linear uv segment from A to B.
CagdCrvStruct *Seg(double Au, double Av, double Bu, double Bv)
{
    CagdCrvStruct *c = BspCrvNew(2, 2, CAGD_PT_E2_TYPE);
    BspKnotUniformOpen(2, 2, c->KnotVector);
    c->Points[1][0] = Au, c->Points[2][0] = Av, c->Points[1][1] = Bu, c->Points[2][1] = Bv;
    return c;
}

int Count(const TrimCrvSegStruct *S)
{
    int n = 0;
    for (; S != nullptr; S = S->Pnext)
        n++;
    return n;
}

TEST(MdlCnvrt, SurfacesAndTrimmedSurfacesRoundTripThroughModels)
{
    // A surface: one face bounded by its four edges, which close into one loop.
    CagdSrfStruct *plane = CagdPrimPlaneSrf(0, 0, 1, 1, 0);
    AttrIDSetIntAttrib(&plane->Attr, 583, 7);
    MdlModelStruct *model = MdlCnvrtSrf2Mdl(plane, TRUE);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->TrimSrfList->Pnext, nullptr);
    EXPECT_EQ(AttrIDGetIntAttrib(model->TrimSrfList->Attr, 583), 7);
    TrimSrfStruct *back = MdlCnvrtMdl2TrimmedSrfs(model, TRUE);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Pnext, nullptr);
    EXPECT_TRUE(CagdSrfsSame(back->Srf, plane, 1e-12));
    EXPECT_EQ(AttrIDGetIntAttrib(back->Attr, 583), 7);
    ASSERT_NE(back->TrimCrvList, nullptr);
    EXPECT_EQ(back->TrimCrvList->Pnext, nullptr);
    const TrimCrvSegStruct *segs = back->TrimCrvList->TrimCrvSegList;
    ASSERT_EQ(Count(segs), 4);
    double area = 0;
    for (const TrimCrvSegStruct *s = segs; s != nullptr; s = s->Pnext) {
        const TrimCrvSegStruct *next = s->Pnext != nullptr ? s->Pnext : segs;
        const auto a = At(s->UVCrv, false), b = At(s->UVCrv, true);
        EXPECT_NEAR(b[0], At(next->UVCrv, false)[0], 1e-12);
        EXPECT_NEAR(b[1], At(next->UVCrv, false)[1], 1e-12);
        area += a[0] * b[1] - b[0] * a[1];
    }
    EXPECT_NEAR(std::fabs(area) / 2, 1.0, 1e-12); // the whole domain
    TrimSrfFreeList(back);
    MdlModelFree(model);

    // A trimmed surface with a hole: the same loops and curves come back.
    TrimCrvStruct *outer = TrimCrvNew(TrimCrvSegNew(Seg(0, 0, 1, 0), nullptr));
    outer->TrimCrvSegList->Pnext = TrimCrvSegNew(Seg(1, 0, 1, 1), nullptr);
    outer->TrimCrvSegList->Pnext->Pnext = TrimCrvSegNew(Seg(1, 1, 0, 0), Seg(1, 1, 0, 0));
    const double centre[3] = {0.6, 0.3, 0};
    outer->Pnext = TrimCrvNew(TrimCrvSegNew(BspCrvCreateCircle(centre, 0.1), nullptr));
    TrimSrfStruct *holed = TrimSrfNew(CagdSrfCopy(plane), outer, TRUE);
    model = MdlCnvrtTrimmedSrf2Mdl(holed, FALSE);
    ASSERT_NE(model, nullptr);
    back = MdlCnvrtMdl2TrimmedSrfs(model, FALSE);
    ASSERT_NE(back, nullptr);
    const TrimCrvStruct *a = holed->TrimCrvList, *b = back->TrimCrvList;
    for (; a != nullptr && b != nullptr; a = a->Pnext, b = b->Pnext) {
        const TrimCrvSegStruct *sa = a->TrimCrvSegList, *sb = b->TrimCrvSegList;
        for (; sa != nullptr && sb != nullptr; sa = sa->Pnext, sb = sb->Pnext) {
            EXPECT_TRUE(CagdCrvsSame(sa->UVCrv, sb->UVCrv, 1e-12));
            EXPECT_EQ(sa->EucCrv != nullptr, sb->EucCrv != nullptr);
        }
        EXPECT_EQ(sa, sb); // both at their ends
    }
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(b, nullptr);
    TrimSrfFreeList(back);
    MdlModelFree(model);
    TrimSrfFree(holed);
    CagdSrfFree(plane);

    EXPECT_EQ(MdlCnvrtSrf2Mdl(nullptr, FALSE), nullptr);
    EXPECT_EQ(MdlCnvrtTrimmedSrf2Mdl(nullptr, FALSE), nullptr);
    EXPECT_EQ(MdlCnvrtMdl2TrimmedSrfs(nullptr, FALSE), nullptr);
}

// A segment shared by two faces gives each face its own uv curve, reversed
// where that face's reference says so.
TEST(MdlCnvrt, ASharedSegmentGivesEachFaceItsOwnCurve)
{
    MdlTrimSrfStruct *left = MdlTrimSrfNew(CagdPrimPlaneSrf(0, 0, 1, 1, 0), nullptr);
    MdlTrimSrfStruct *right = MdlTrimSrfNew(CagdPrimPlaneSrf(1, 0, 2, 1, 0), nullptr);
    // The edge x = 1: u = 1 on the left face, u = 0 on the right one.
    MdlTrimSegStruct *shared = MdlTrimSegNew(Seg(1, 0, 1, 1), Seg(0, 0, 0, 1), nullptr, left, right);
    left->LoopList = MdlLoopNew(MdlTrimSegRefNew(shared, FALSE));
    right->LoopList = MdlLoopNew(MdlTrimSegRefNew(shared, TRUE));
    left->Pnext = right;
    MdlModelStruct *model = MdlModelNew(left, shared);
    TrimSrfStruct *faces = MdlCnvrtMdl2TrimmedSrfs(model, FALSE);
    ASSERT_NE(faces, nullptr);
    ASSERT_NE(faces->Pnext, nullptr);
    const CagdCrvStruct *onLeft = faces->TrimCrvList->TrimCrvSegList->UVCrv;
    const CagdCrvStruct *onRight = faces->Pnext->TrimCrvList->TrimCrvSegList->UVCrv;
    EXPECT_EQ(At(onLeft, false), (std::vector<double>{1, 0}));
    EXPECT_EQ(At(onLeft, true), (std::vector<double>{1, 1}));
    EXPECT_EQ(At(onRight, false), (std::vector<double>{0, 1})); // reversed
    EXPECT_EQ(At(onRight, true), (std::vector<double>{0, 0}));
    TrimSrfFreeList(faces);
    // A reference to a segment that does not border its face is refused.
    shared->SrfSecond = nullptr;
    EXPECT_EQ(MdlCnvrtMdl2TrimmedSrfs(model, FALSE), nullptr);
    MdlModelFree(model);
}

} // namespace
