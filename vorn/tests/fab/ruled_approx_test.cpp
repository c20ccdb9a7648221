// Piecewise ruled approximation against the exact cylinder: strips within
// the tolerance, no fewer than the chord's sagitta allows, rulings of the
// cylinder found when they exist; parameter lines mapped onto surfaces.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "attr.h"
#include "cagd.h"
#include "mvar_dvlp_approx.h"
#include "user_ruled_approx.h"
#include "symb_map_uv.h"
#include "vp.h"

namespace ruled_approx_test
{

// Walks the Pnext links into a vector so that a list can be counted and indexed. The pointers are
// borrowed: they stay valid until the list itself is freed, and a null list gives an empty vector.
std::vector<const CagdCrvStruct *> Chain(const CagdCrvStruct *C)
{
    std::vector<const CagdCrvStruct *> v;
    for (; C != nullptr; C = C->Pnext)
        v.push_back(C);
    return v;
}

// Packs the lines in the nested form that the ruled-surface builder is given below: an outer list
// holding one inner list, with one curve object per line. The objects hold copies, so the caller
// still frees Crvs as well as the returned object.
VPObjectStruct *ListOf(const CagdCrvStruct *Crvs)
{
    VPObjectStruct *l = VPGenLISTObject(nullptr);
    for (const CagdCrvStruct *c : Chain(Crvs)) {
        CagdCrvStruct *copy = CagdCrvCopy(c);
        // Cuts the copy loose, so that its object stands for a single curve and not for a chain.
        copy->Pnext = nullptr;
        VPListObjectAppend(l, VPGenCRVObject(copy));
    }
    VPObjectStruct *outer = VPGenLISTObject(nullptr);
    VPListObjectAppend(outer, l);
    return outer;
}

// Runs the analysis twice on a cylinder of radius 1 and height 2, once where one strip is exact
// and once where the circle must be cut into chords. The lines of the second run are then built
// into surfaces and measured.
TEST(PiecewiseRuled, CylinderStripsWithinTolerance)
{
    const double centre[3] = {0, 0, 0};
    CagdSrfStruct *cyl = CagdPrimCylinderSrf(centre, 1, 2, TRUE, 0);
    ASSERT_NE(cyl, nullptr);
    double u0, u1, v0, v1;
    CagdSrfDomain(cyl, &u0, &u1, &v0, &v1);

    // Either way round the cylinder's own lines are the rulings: one strip.
    CagdCrvStruct *rulings = nullptr;
    CagdCrvStruct *best = MvarPiecewiseRuledAlgApproxLineAnalyze(cyl, 1e-3, &rulings, 0, 8, 0);
    ASSERT_NE(best, nullptr);
    // Neighbouring lines bound a strip, so n lines mean n - 1 strips and two lines mean one. The
    // rulings come back as a separate list, as many as the 8 samples asked for, and are freed
    // separately.
    EXPECT_EQ(Chain(best).size(), 2u);
    EXPECT_EQ(Chain(rulings).size(), 8u);
    EXPECT_LT(AttrGetRealAttrib(best->Attr, "error"), 1e-12);
    CagdCrvFreeList(best);
    CagdCrvFreeList(rulings);

    // Lines along the axis (constant u): chords across the circle.
    const double tol = 1e-3;
    CagdCrvStruct *lines = MvarPiecewiseRuledAlgApproxLineAnalyze(cyl, tol, nullptr, 1, 8, 0);
    ASSERT_NE(lines, nullptr);
    const auto ls = Chain(lines);
    // A chord over the angle a strays r (1 - cos(a / 2)) from the circle.
    const double widest = 2 * std::acos(1 - tol);
    // With tol = 0.001 the widest chord spans about 0.08945 radians, and 2 pi / 0.08945 is about
    // 70.2, so at least 71 strips, or 72 lines, are needed.
    EXPECT_GE(ls.size() - 1, static_cast<std::size_t>(std::ceil(2 * M_PI / widest)));
    // The first line must beat this start value too, so the check relies on a u domain that starts
    // above -1.
    double prev = -1;
    for (const CagdCrvStruct *c : ls) {
        ASSERT_EQ(c->Length, 2);
        EXPECT_EQ(c->Points[1][0], c->Points[1][1]); // constant u
        EXPECT_GT(c->Points[1][0], prev);
        prev = c->Points[1][0];
        EXPECT_LE(AttrGetRealAttrib(c->Attr, "error"), tol);
    }
    // Exact ends matter: together with the rising u they show that the strips go round the whole
    // circle without a gap.
    EXPECT_EQ(ls.front()->Points[1][0], u0);
    EXPECT_EQ(ls.back()->Points[1][0], u1);

    VPObjectStruct *arg = ListOf(lines);
    VPObjectStruct *ruled = MvarPiecewiseRuledAlgApproxBuildRuledSrfs(cyl, arg);
    ASSERT_NE(ruled, nullptr);
    ASSERT_EQ(VPListObjectLength(ruled), static_cast<int>(ls.size()) - 1);
    for (int i = 0; i < VPListObjectLength(ruled); ++i) {
        const CagdSrfStruct *r = VPListObjectGet(ruled, i)->U.Srfs;
        double a0, a1, b0, b1;
        CagdSrfDomain(r, &a0, &a1, &b0, &b1);
        for (int j = 0; j <= 12; ++j)
            for (int k = 0; k <= 12; ++k) {
                double p[3];
                CagdSrfEvalToE3(r, a0 + (a1 - a0) * j / 12, b0 + (b1 - b0) * k / 12, p);
                const double rad = std::hypot(p[0], p[1]);
                // A chord lies inside the circle, so the radius may not exceed 1 beyond rounding,
                // and at mid-chord it may drop by the tolerance, to about 0.999.
                ASSERT_LE(rad, 1 + 1e-12);
                ASSERT_GE(rad, 1 - tol * 1.0001);
                ASSERT_GE(p[2], -1e-12);
                ASSERT_LE(p[2], 2 + 1e-12);
            }
    }
    VPFreeObject(ruled);
    VPFreeObject(arg);
    // The pointers in ls point into this list, so it is freed after their last use.
    CagdCrvFreeList(lines);
    // A zero tolerance is refused with null.
    EXPECT_EQ(MvarPiecewiseRuledAlgApproxLineAnalyze(cyl, 0, nullptr, 0, 8, 0), nullptr);
    CagdSrfFree(cyl);
}

// Compares the mapped curve with direct evaluation of the surface at the same parameters, then
// checks a line that must be refused.
TEST(PiecewiseRuled, ParameterLinesMapOntoTheSurface)
{
    const double centre[3] = {0, 0, 0};
    CagdSrfStruct *cyl = CagdPrimCylinderSrf(centre, 1, 2, TRUE, 0);
    double u0, u1, v0, v1;
    CagdSrfDomain(cyl, &u0, &u1, &v0, &v1);
    const double ua = u0 + 0.3 * (u1 - u0), ub = u0 + 0.8 * (u1 - u0);
    const double vm = 0.5 * (v0 + v1);
    // Backwards along u at the middle v.
    const double a[3] = {ub, vm, 0}, b[3] = {ua, vm, 0};
    CagdCrvStruct *uv = CagdMergePtPt2(a, b);
    CagdCrvStruct *e3 = SymbMapUVCrv2E3(uv, cyl);
    ASSERT_NE(e3, nullptr);
    double t0, t1, s0, s1;
    CagdCrvDomain(uv, &t0, &t1);
    CagdCrvDomain(e3, &s0, &s1);
    // The mapped curve keeps the parameter range of the line, which lets the loop below use one t
    // for both.
    EXPECT_DOUBLE_EQ(s0, t0);
    EXPECT_DOUBLE_EQ(s1, t1);
    for (int k = 0; k <= 10; ++k) {
        const double t = t0 + (t1 - t0) * k / 10;
        double p[3], q[3];
        CagdCrvEvalToE3(e3, t, p);
        // The u runs from ub down to ua: t0 gives 80% of the domain, the middle 55% and t1 30%. A
        // result with its direction flipped would match at the middle alone.
        CagdSrfEvalToE3(cyl, ub + (ua - ub) * (t - t0) / (t1 - t0), vm, q);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(p[c], q[c], 1e-12);
    }
    // A diagonal line on a surface of several patches is refused.
    const double d[3] = {ua, v0, 0}, e[3] = {ub, v1, 0};
    CagdCrvStruct *diag = CagdMergePtPt2(d, e);
    EXPECT_EQ(SymbMapUVCrv2E3(diag, cyl), nullptr);
    CagdCrvFree(diag);
    CagdCrvFree(uv);
    CagdCrvFree(e3);
    CagdSrfFree(cyl);
}

// Gaussian curvature of a surface linear in v (a ruled one): -M^2 / |Du x Dv|^2
// with M = Duv . n, the second derivative along v being zero.
double RuledK(const CagdSrfStruct *Du, const CagdSrfStruct *Dv, const CagdSrfStruct *Duv, double U,
              double V)
{
    // The three surfaces must be derivatives of one surface, and Du and Dv must not be parallel at
    // (U, V), or nn is zero and the divisions fail. For (u, v, uv) at the origin, n = (0, 0, 1)
    // and Duv = (0, 0, 1), so m = 1 and the curvature is -1.
    double a[3], b[3], c[3];
    CagdSrfEvalToE3(Du, U, V, a);
    CagdSrfEvalToE3(Dv, U, V, b);
    CagdSrfEvalToE3(Duv, U, V, c);
    const double n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                         a[0] * b[1] - a[1] * b[0]};
    const double nn = n[0] * n[0] + n[1] * n[1] + n[2] * n[2];
    const double m = (c[0] * n[0] + c[1] * n[1] + c[2] * n[2]) / std::sqrt(nn);
    return -m * m / nn;
}

// A developable strip has zero Gaussian curvature, so the test checks curvature, distance to the
// cone and height covered, and then the mode that follows a given line.
TEST(PiecewiseDevelopable, TruncatedConeIsItsOwnStrip)
{
    // Radius 1 at z = 0 to 0.5 at z = 2: radius 1 - z / 4.
    const double centre[3] = {0, 0, 0};
    CagdSrfStruct *cone = CagdPrimCone2Srf(centre, 1, 0.5, 2, TRUE, 0);
    ASSERT_NE(cone, nullptr);
    CagdSrfStruct *d = MvarPiecewiseDvlpAlgApproxLineAnalyze(cone, 1e-3, nullptr, 0, 16, 0, 0, 64);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->Pnext, nullptr); // one piece: the cone's circles carry its own rulings
    // Order 2 means linear in v, which RuledK needs in order to drop the second derivative along
    // v.
    ASSERT_EQ(d->VOrder, 2);
    EXPECT_LE(AttrGetRealAttrib(d->Attr, "error"), 1e-3);
    CagdSrfStruct *du = CagdSrfDerive(d, CAGD_CONST_U_DIR), *dv = CagdSrfDerive(d, CAGD_CONST_V_DIR);
    CagdSrfStruct *duv = CagdSrfDerive(du, CAGD_CONST_V_DIR);
    // zlo and zhi start far outside the cone's heights, so the first sample replaces both.
    double u0, u1, v0, v1, zlo = 1e9, zhi = -1e9;
    CagdSrfDomain(d, &u0, &u1, &v0, &v1);
    for (int i = 0; i <= 40; ++i)
        for (int j = 0; j <= 8; ++j) {
            const double u = u0 + (u1 - u0) * i / 40, v = v0 + (v1 - v0) * j / 8;
            EXPECT_LT(std::fabs(RuledK(du, dv, duv, u, v)), 1e-8);
            double p[3];
            CagdSrfEvalToE3(d, u, v, p);
            EXPECT_NEAR(std::hypot(p[0], p[1]), 1 - p[2] / 4, 1e-5);
            zlo = std::min(zlo, p[2]), zhi = std::max(zhi, p[2]);
        }
    // Lying on the cone is not enough, since a short strip would pass that too; the samples must
    // also reach both rims.
    EXPECT_NEAR(zlo, 0, 1e-5);
    EXPECT_NEAR(zhi, 2, 1e-5);
    for (CagdSrfStruct *s : {d, du, dv, duv})
        CagdSrfFree(s);
    // These variables held the strip's domain until now; the line below needs the cone's.
    CagdSrfDomain(cone, &u0, &u1, &v0, &v1);

    // Along a given parameter line: one strip of the given half-width.
    CagdCrvStruct *line = BzrCrvNew(2, CAGD_PT_E2_TYPE);
    line->Points[1][0] = u0 + 0.2 * (u1 - u0), line->Points[2][0] = 0.5 * (v0 + v1);
    line->Points[1][1] = u0 + 0.7 * (u1 - u0), line->Points[2][1] = 0.5 * (v0 + v1);
    // With a given line the width decides: the same call gives null for width 0 and a strip for
    // 0.1, though the tolerance is 0 in both.
    EXPECT_EQ(MvarPiecewiseDvlpAlgApproxLineAnalyze(cone, 0, line, 0, 0, 0, 0, 0), nullptr);
    CagdSrfStruct *g = MvarPiecewiseDvlpAlgApproxLineAnalyze(cone, 0, line, 0, 0, 0, 0.1, 0);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Pnext, nullptr);
    double mid[3], end[3];
    CagdSrfEvalToE3(g, 0.5, 0, mid);
    CagdSrfEvalToE3(g, 0.5, 1, end);
    EXPECT_NEAR(std::hypot(mid[0], mid[1]), 1 - mid[2] / 4, 1e-5);
    // At u = 0.5, going from v = 0 to v = 1 must cover the half-width of 0.1.
    EXPECT_NEAR(std::hypot(end[0] - mid[0], end[1] - mid[1], end[2] - mid[2]), 0.1, 1e-5);
    CagdSrfFree(g);
    CagdCrvFree(line);
    // Without a line the tolerance is needed again, so zero gives null.
    EXPECT_EQ(MvarPiecewiseDvlpAlgApproxLineAnalyze(cone, 0, nullptr, 0, 16, 0, 0, 64), nullptr);
    CagdSrfFree(cone);
}

} // namespace
