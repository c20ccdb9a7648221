// Offsets: a circle offset by 0.5 stays within the requested tolerance of
// the circle of radius r + 0.5, by every method; loops and global
// self-intersections are found and trimmed; surface offsets and shells.
#include <cmath>

#include <gtest/gtest.h>

#include "crv_test_support.h"
#include "freeform_test_support.h"
#include "misc_test_support.h"
#include "srf_test_support.h"
#include "symb.h"

using namespace vorn_test;

namespace
{

// Largest |distance to the origin - R| over dense samples of every curve of
// the chain.
double RadiusDeviation(const CagdCrvStruct *Crv, double R)
{
    double worst = 0.0;
    for (const CagdCrvStruct *c = Crv; c != nullptr; c = c->Pnext) {
        double t0, t1;
        CagdCrvDomain(c, &t0, &t1);
        for (int i = 0; i <= 2000; ++i) {
            double p[3];
            CagdCrvEvalToE3(c, t0 + (t1 - t0) * i / 2000, p);
            worst = std::max(worst, std::fabs(std::hypot(p[0], p[1]) - R));
        }
    }
    return worst;
}

TEST(SymbCrvOffset, CircleOffsetByHalfIsWithinTheToleranceOfTheLargerCircle)
{
    const double origin[3] = {0, 0, 0};
    Crv circle(BspCrvCreateCircle(origin, 2.0));
    // The circle runs counter-clockwise: +90 degrees off the tangent is inward.
    for (double tol : {1e-3, 1e-6}) {
        Crv sub(SymbCrvSubdivOffset(circle.get(), -0.5, tol, FALSE));
        Crv adap(SymbCrvAdapOffset(circle.get(), -0.5, tol, nullptr, FALSE));
        Crv inner(SymbCrvAdapOffset(circle.get(), 0.5, tol, nullptr, TRUE));
        Crv match(SymbCrvMatchingOffset(circle.get(), -0.5, tol));
        ASSERT_TRUE(sub && adap && inner && match);
        EXPECT_LE(RadiusDeviation(sub.get(), 2.5), tol);
        EXPECT_LE(RadiusDeviation(adap.get(), 2.5), tol);
        EXPECT_LE(RadiusDeviation(inner.get(), 1.5), tol);
        EXPECT_LE(RadiusDeviation(match.get(), 2.5), tol);
        EXPECT_LE(AttrIDGetRealAttrib(adap->Attr, VORN_ATTR_ID_FIT_ERROR), tol);
        EXPECT_TRUE(CAGD_IS_BEZIER_CRV(inner.get()));
        // The matching offset keeps the circle's parameters.
        for (double t : {0.1, 0.35, 0.8}) {
            double p[3], q[3];
            CagdCrvEvalToE3(circle.get(), t, p);
            CagdCrvEvalToE3(match.get(), t, q);
            EXPECT_NEAR(q[0], 1.25 * p[0], tol);
            EXPECT_NEAR(q[1], 1.25 * p[1], tol);
        }
    }
    // A constant distance curve gives the constant offset; least squares
    // reports its error.
    Crv dist(BspCrvNew(2, 2, CAGD_PT_E1_TYPE));
    dist->Points[1][0] = dist->Points[1][1] = -0.5;
    Crv var(SymbCrvVarOffset(circle.get(), dist.get(), FALSE));
    ASSERT_TRUE(var);
    EXPECT_LE(RadiusDeviation(var.get(), 2.5), 1e-5);
    double err = -1;
    Crv lsq(SymbCrvLeastSquarOffset(circle.get(), -0.5, 200, 30, 4, &err));
    ASSERT_TRUE(lsq);
    EXPECT_GT(err, 0.0);
    EXPECT_NEAR(RadiusDeviation(lsq.get(), 2.5), err, 2 * err + 1e-9);
    LibErrorRecorder errors;
    EXPECT_EQ(SymbCrvAdapOffset(circle.get(), 0.5, 0.0, nullptr, FALSE), nullptr);
    EXPECT_EQ(errors.Errors.size(), 1u);
}

// A least-squares offset whose system would need a dense matrix of 10^10
// entries is refused with a message instead of throwing out of the kernel.
TEST(SymbCrvOffset, LeastSquaresTooLargeForMemoryIsRefused)
{
    const double origin[3] = {0, 0, 0};
    Crv circle(BspCrvCreateCircle(origin, 2.0));
    LibErrorRecorder errors;
    CapturedMessages warnings;
    double err = -1;
    EXPECT_EQ(SymbCrvLeastSquarOffset(circle.get(), 0.5, 100000, 100000, 4, &err), nullptr);
    EXPECT_EQ(errors.Errors.size(), 1u);
    ASSERT_EQ(warnings.Messages.size(), 1u);
    EXPECT_NE(warnings.Messages[0].find("too large"), std::string::npos);
}

// A tolerance far below what doubles can meet on the curve's size is raised
// to that size with a warning: the offset comes in a bounded number of
// pieces (instead of every span split 22 times) and is still accurate.
TEST(SymbCrvOffset, AdaptiveOffsetBoundsItsTolerancesByTheCurvesSize)
{
    const double origin[3] = {0, 0, 0};
    Crv circle(BspCrvCreateCircle(origin, 2.0));
    CapturedMessages warnings;
    Crv adap(SymbCrvAdapOffset(circle.get(), -0.5, 1e-300, nullptr, FALSE));
    ASSERT_TRUE(adap);
    ASSERT_FALSE(warnings.Messages.empty());
    EXPECT_NE(warnings.Messages[0].find("below what the curve's size allows"), std::string::npos)
        << warnings.Messages[0];
    EXPECT_LT(adap->Length, 1 << 17);
    EXPECT_LE(RadiusDeviation(adap.get(), 2.5), 1e-8);
}

TEST(SymbCrvOffset, LoopsOfAnOffsetPastTheRadiusOfCurvature)
{
    // A parabola-like arch: offset toward its centre by more than the radius
    // of curvature at the top (0.25 for y = x^2 scaled), it loops.
    Crv arch(BzrCrvNew(3, CAGD_PT_E2_TYPE));
    const double xs[3] = {-1, 0, 1}, ys[3] = {1, -1, 1};
    for (int i = 0; i < 3; ++i) {
        arch->Points[1][i] = xs[i];
        arch->Points[2][i] = ys[i];
    }
    const double d = 0.8; // inward (up) for a left-to-right arch opening up
    Crv raw(SymbCrvAdapOffset(arch.get(), d, 1e-5, nullptr, FALSE));
    ASSERT_TRUE(raw);
    CagdPtStruct *domains = nullptr;
    ASSERT_TRUE(SymbIsOffsetLclSelfInters(arch.get(), raw.get(), &domains));
    ASSERT_NE(domains, nullptr);
    ASSERT_NE(domains->Pnext, nullptr);
    EXPECT_LT(domains->Pt[0], 0.5);
    EXPECT_GT(domains->Pnext->Pt[0], 0.5);
    CagdPtFreeList(domains);
    Crv trimmed(SymbCrvAdapOffsetTrim(arch.get(), d, 1e-5, nullptr, FALSE));
    Crv glbl(SymbCrvTrimGlblOffsetSelfInter(arch.get(), raw.get(), 1e-3, 1e-3, 1e-10));
    ASSERT_TRUE(trimmed && glbl);
    // What is left keeps (about) the offset distance from the arch.
    for (const CagdCrvStruct *c : {trimmed.get(), glbl.get()})
        for (const CagdCrvStruct *piece = c; piece != nullptr; piece = piece->Pnext) {
            double t0, t1;
            CagdCrvDomain(piece, &t0, &t1);
            for (int i = 0; i <= 50; ++i) {
                double p[3], best = INFINITY;
                CagdCrvEvalToE3(piece, t0 + (t1 - t0) * i / 50, p);
                for (int k = 0; k <= 4000; ++k) {
                    double q[3];
                    CagdCrvEvalToE3(arch.get(), k / 4000.0, q);
                    best = std::min(best, Dist(p, q));
                }
                EXPECT_GT(best, d - 2e-3);
            }
        }
    LibErrorRecorder errors;
    EXPECT_FALSE(SymbIsOffsetLclSelfInters(arch.get(), nullptr, nullptr));
}

TEST(SymbSrfOffset, SphereOffsetAndShell)
{
    const double centre[3] = {0, 0, 0};
    Srf sphere(CagdPrimSphereSrf(centre, 1.0, TRUE));
    Srf out(SymbSrfSubdivOffset(sphere.get(), 0.5, 1e-4));
    ASSERT_TRUE(out);
    EXPECT_LE(AttrIDGetRealAttrib(out->Attr, VORN_ATTR_ID_FIT_ERROR), 1e-4);
    double u0, u1, v0, v1;
    CagdSrfDomain(out.get(), &u0, &u1, &v0, &v1);
    for (int i = 0; i <= 23; ++i)
        for (int j = 0; j <= 17; ++j) {
            double p[3];
            CagdSrfEvalToE3(out.get(), u0 + (u1 - u0) * i / 23, v0 + (v1 - v0) * j / 17, p);
            EXPECT_NEAR(std::hypot(std::hypot(p[0], p[1]), p[2]), 1.5, 1e-4);
        }
    Srf plane(CagdPrimPlaneSrf(0, 0, 2, 1, 0));
    Srf dist(BzrSrfNew(2, 2, CAGD_PT_E1_TYPE));
    for (int i = 0; i < 4; ++i)
        dist->Points[1][i] = 0.25;
    Srf lifted(SymbSrfVarOffset(plane.get(), dist.get()));
    ASSERT_TRUE(lifted);
    double p[3];
    CagdSrfEvalToE3(lifted.get(), 0.3, 0.6, p);
    EXPECT_NEAR(p[2], 0.25, 1e-9);
    Srf shell(SymbSrfCloseParallelSrfs2Shell(plane.get(), lifted.get()));
    ASSERT_TRUE(shell);
    EXPECT_EQ(CagdListLength(shell.get()), 6);
}

} // namespace
