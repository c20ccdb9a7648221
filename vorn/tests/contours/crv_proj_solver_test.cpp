// Curves projected onto surfaces on the zero solver and by point inversion,
// against closed forms on a plane and a cylinder.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "cagd.h"
#include "mvar.h"
#include "mvar_crv_proj.h"

namespace {

// The plane z = 0 over [-2, 2]^2, (u, v) -> (4u - 2, 4v - 2, 0).
CagdSrfStruct *ProjPlane()
{
    CagdSrfStruct *s = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    const double xy[4][2] = {{-2, -2}, {2, -2}, {-2, 2}, {2, 2}};
    for (int k = 0; k < 4; k++) {
        s->Points[1][k] = xy[k][0];
        s->Points[2][k] = xy[k][1];
    }
    return s;
}

CagdCrvStruct *ProjSegment(const double A[3], const double B[3])
{
    CagdCrvStruct *c = BzrCrvNew(2, CAGD_PT_E3_TYPE);
    for (int k = 0; k < 3; k++) {
        c->Points[k + 1][0] = A[k];
        c->Points[k + 1][1] = B[k];
    }
    return c;
}

std::vector<const MvarPtStruct *> ProjPoints(const MvarPolylineStruct *Pls)
{
    std::vector<const MvarPtStruct *> out;
    for (; Pls != nullptr; Pls = Pls->Pnext)
        for (const MvarPtStruct *p = Pls->Pl; p != nullptr; p = p->Pnext)
            out.push_back(p);
    return out;
}

TEST(CrvProjSolver, OntoAPlaneEveryMethodGivesTheShadow)
{
    // The segment (-1, -1, 1) .. (1, 1, 2): its shadow on z = 0 is the
    // diagonal, C(t) = (2t - 1, 2t - 1), so (u, v) = ((2t + 1) / 4, same).
    CagdSrfStruct *s = ProjPlane();
    const double a[3] = {-1, -1, 1}, b[3] = {1, 1, 2};
    CagdCrvStruct *c = ProjSegment(a, b);
    MvarPolylineStruct *feet = MvarProjCrvOnSrf2(c, s, 0.003, 0.01, 1e-12);
    MvarPolylineStruct *alongZ = MvarProjCrvOnSrf1(c, s, 12, 0.003, 0.01, 1e-12);
    MvarInverseCrvOnSrfProjPrepStruct *prep = MvarInverseCrvOnSrfProjPrep(s);
    MvarPolylineStruct *inverse = MvarInverseCrvOnSrfProj(c, s, prep, 0.05, 0, 0, 0);
    for (const MvarPolylineStruct *pls : {feet, alongZ, inverse}) {
        ASSERT_NE(pls, nullptr);
        const auto pts = ProjPoints(pls);
        EXPECT_GT(pts.size(), 10u);
        double tmin = 1, tmax = 0;
        for (const MvarPtStruct *p : pts) {
            EXPECT_NEAR(p->Pt[0], (2 * p->Pt[2] + 1) / 4, 1e-9);
            EXPECT_NEAR(p->Pt[1], p->Pt[0], 1e-9);
            tmin = std::fmin(tmin, p->Pt[2]);
            tmax = std::fmax(tmax, p->Pt[2]);
        }
        // The whole curve, end to end.
        EXPECT_NEAR(tmin, 0, 1e-9);
        EXPECT_NEAR(tmax, 1, 1e-9);
    }
    MvarPolylineStruct *onSrf = MvarInverseCrvOnSrfProj(c, s, prep, 0.05, 0, 0, 1);
    ASSERT_NE(onSrf, nullptr);
    for (const MvarPtStruct *p : ProjPoints(onSrf)) {
        EXPECT_NEAR(p->Pt[2], 0, 1e-12);
        EXPECT_NEAR(p->Pt[0], p->Pt[1], 1e-9);
    }
    MvarInverseCrvOnSrfProjFree(prep);
    for (MvarPolylineStruct *pls : {feet, alongZ, inverse, onSrf})
        MvarPolylineFreeList(pls);
    CagdCrvFree(c);
    CagdSrfFree(s);
}

TEST(CrvProjSolver, AlongAnAxisOntoACylinderAndWhereACurveMeetsIt)
{
    // The cylinder x^2 + y^2 = 1, z in [0, 3]; the segment x = 3, y from
    // -0.5 to 0.5, z from 0.5 to 2.5 projected along x (23: y and z
    // shared) lands on both sides, x = +-sqrt(1 - y^2), with y and z the
    // curve's at t.
    const double centre[3] = {0, 0, 0};
    CagdSrfStruct *cyl = CagdPrimCylinderSrf(centre, 1, 3, TRUE, 0);
    ASSERT_NE(cyl, nullptr);
    const double a[3] = {3, -0.5, 0.5}, b[3] = {3, 0.5, 2.5};
    CagdCrvStruct *c = ProjSegment(a, b);
    MvarPolylineStruct *pls = MvarProjCrvOnSrf1(c, cyl, 23, 0.003, 0.01, 1e-12);
    ASSERT_NE(pls, nullptr);
    int plus = 0, minus = 0;
    for (const MvarPtStruct *p : ProjPoints(pls)) {
        double q[3];
        CagdSrfEvalToE3(cyl, p->Pt[0], p->Pt[1], q);
        const double t = p->Pt[2];
        EXPECT_NEAR(q[1], -0.5 + t, 1e-9);
        EXPECT_NEAR(q[2], 0.5 + 2 * t, 1e-9);
        EXPECT_NEAR(std::hypot(q[0], q[1]), 1, 1e-9);
        (q[0] > 0 ? plus : minus)++;
    }
    EXPECT_GT(plus, 5);
    EXPECT_GT(minus, 5);
    MvarPolylineFreeList(pls);

    // The segment through the axis from (-2, 0, 1) to (2, 0, 2) meets the
    // cylinder at x = -1 and x = 1, t = 1/4 and 3/4, z = 1.25 and 1.75.
    const double e[3] = {-2, 0, 1}, f[3] = {2, 0, 2};
    CagdCrvStruct *d = ProjSegment(e, f);
    MvarPolylineStruct *hits = MvarProjCrvOnSrf1(d, cyl, 123, 0, 1e-3, 1e-12);
    ASSERT_NE(hits, nullptr);
    const auto pts = ProjPoints(hits);
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_NEAR(pts[0]->Pt[2], 0.25, 1e-9);
    EXPECT_NEAR(pts[1]->Pt[2], 0.75, 1e-9);
    for (const MvarPtStruct *p : pts) {
        double q[3];
        CagdSrfEvalToE3(cyl, p->Pt[0], p->Pt[1], q);
        EXPECT_NEAR(q[2], 1 + p->Pt[2], 1e-9);
    }
    MvarPolylineFreeList(hits);
    EXPECT_EQ(MvarProjCrvOnSrf1(d, cyl, 21, 0, 1e-3, 1e-12), nullptr);
    CagdCrvFree(c);
    CagdCrvFree(d);
    CagdSrfFree(cyl);
}

} // namespace
