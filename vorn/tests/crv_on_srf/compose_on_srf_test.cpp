// Curves on surfaces and their helpers: closedness of a surface, the box of
// a curve chain, scaling and moving a curve, the parameters where a
// coordinate takes a value, and the image of a parameter-space curve on a
// surface, composed exactly or sampled, against closed forms.
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "cagd.h"
#include "cagd_closed_srf.h"
#include "crv_test_support.h"
#include "freeform_test_support.h"
#include "symb.h"
#include "symb_const_set.h"
#include "trim.h"
#include "trim_crv_euclid.h"

using vorn_test::Crv;

namespace
{

// Lets a unique_ptr own a surface through the library's list free, so surfaces linked behind the
// held one go with it.
struct SrfDeleter {
    void operator()(CagdSrfStruct *Srf) const { CagdSrfFreeList(Srf); }
};
using Srf = std::unique_ptr<CagdSrfStruct, SrfDeleter>;

// Frees a whole chain of points from its head, the form in which SymbCrvConstSet hands back its
// parameters.
struct PtListDeleter {
    void operator()(CagdPtStruct *Pts) const { CagdPtFreeList(Pts); }
};

// The saddle S(u, v) = (u, v, u v) over [0, 1]^2, one bilinear patch.
Srf Saddle()
{
    Srf srf(BzrSrfNew(2, 2, CAGD_PT_E3_TYPE));
    // The u index runs fastest, so point (i, j) is stored at i + 2 * j. Only the corner (1, 1)
    // gets z = 1, and bilinear blending of the heights 0, 0, 0, 1 is exactly u v.
    for (int j = 0; j < 2; j++)
        for (int i = 0; i < 2; i++) {
            srf->Points[1][i + 2 * j] = i;
            srf->Points[2][i + 2 * j] = j;
            srf->Points[3][i + 2 * j] = i * j;
        }
    return srf;
}

// The line (u, v) = (t, 1 - t), t in [0, 1].
Crv AntiDiagonal()
{
    Crv crv(BzrCrvNew(2, CAGD_PT_E2_TYPE));
    crv->Points[1][0] = 0;
    crv->Points[2][0] = 1;
    crv->Points[1][1] = 1;
    crv->Points[2][1] = 0;
    return crv;
}

// The straight segment from the first point to the second, with t running over [0, 1]. Coordinates
// go to slots 1 to 3 because slot 0 is kept for the weight of rational types.
Crv Line(double X0, double Y0, double Z0, double X1, double Y1, double Z1)
{
    Crv crv(BzrCrvNew(2, CAGD_PT_E3_TYPE));
    const double ends[2][3] = {{X0, Y0, Z0}, {X1, Y1, Z1}};
    for (int i = 0; i < 2; i++)
        for (int c = 0; c < 3; c++)
            crv->Points[c + 1][i] = ends[i][c];
    return crv;
}

} // namespace

TEST(ClosedSurface, ACylinderClosesAroundItsAxisOnlyAndAPlaneNowhere)
{
    const double centre[3] = {0, 0, 0};
    Srf cylinder(CagdPrimCylinderSrf(centre, 2.0, 3.0, TRUE, 0));
    ASSERT_TRUE(cylinder);
    double u0, u1, v0, v1;
    CagdSrfDomain(cylinder.get(), &u0, &u1, &v0, &v1);
    // The direction running around the axis keeps the height.
    double a[3], b[3];
    // Which parameter runs around the axis is measured, not assumed: u moves by half its domain
    // while v stays fixed. If the height is unchanged, u goes around; otherwise it runs along the
    // axis.
    CagdSrfEvalToE3(cylinder.get(), u0, (v0 + v1) / 2, a);
    CagdSrfEvalToE3(cylinder.get(), (u0 + u1) / 2, (v0 + v1) / 2, b);
    const bool uAround = std::fabs(a[2] - b[2]) < 1e-12;
    // Comparing with FALSE turns the integer answer into a bool that can be matched with uAround.
    // The pair of checks demands that exactly one direction is closed.
    EXPECT_EQ(CagdIsClosedSrf(cylinder.get(), CAGD_CONST_U_DIR) != FALSE, uAround);
    EXPECT_EQ(CagdIsClosedSrf(cylinder.get(), CAGD_CONST_V_DIR) != FALSE, !uAround);

    Srf plane(CagdPrimPlaneSrf(0, 0, 1, 1, 0));
    EXPECT_FALSE(CagdIsClosedSrf(plane.get(), CAGD_CONST_U_DIR));
    EXPECT_FALSE(CagdIsClosedSrf(plane.get(), CAGD_CONST_V_DIR));
    // A periodic direction is closed whatever its points.
    Srf saddle = Saddle();
    // The flag is set by hand on a patch whose opposite edges do not meet, so a true answer can
    // come from the flag alone.
    saddle->UPeriodic = TRUE;
    EXPECT_TRUE(CagdIsClosedSrf(saddle.get(), CAGD_CONST_U_DIR));
    // Put back so that the patch is again as Saddle built it when it is freed.
    saddle->UPeriodic = FALSE;
    EXPECT_FALSE(CagdIsClosedSrf(cylinder.get(), 1303));
    EXPECT_FALSE(CagdIsClosedSrf(nullptr, CAGD_CONST_U_DIR));
}

TEST(CurveChainBox, CoversEveryCurveOfTheChainAndLeavesTheBoxOfAnEmptyOne)
{
    Crv first = Line(0, 0, 0, 1, 2, 0);
    Crv second = Line(-1, 0, 3, 0, 0.5, 0);
    // release() gives up the second owner; from here the curve is reached through the first one's
    // link, and two smart pointers never hold it at once.
    first->Pnext = second.release();
    CagdBBoxStruct box;
    ASSERT_TRUE(CagdCrvListBBox(first.get(), &box));
    // Neither curve has this box alone: x = 1 and y = 2 come from the first, x = -1 and z = 3 from
    // the second.
    const double min[3] = {-1, 0, 0}, max[3] = {1, 2, 3};
    for (int c = 0; c < 3; c++) {
        EXPECT_DOUBLE_EQ(box.Min[c], min[c]) << c;
        EXPECT_DOUBLE_EQ(box.Max[c], max[c]) << c;
    }
    // Recognisable values that no computation on an empty chain would produce, so the checks below
    // can tell that the box was not written.
    CagdBBoxStruct untouched = {{7, 7, 7}, {8, 8, 8}};
    EXPECT_FALSE(CagdCrvListBBox(nullptr, &untouched));
    EXPECT_EQ(untouched.Min[0], 7);
    EXPECT_EQ(untouched.Max[2], 8);
}

TEST(CurveTransform, MapsEveryPointOfARationalCurveToScaleTimesItPlusTheMove)
{
    // The rational quarter of the unit circle.
    Crv arc(BzrCrvNew(3, CAGD_PT_P3_TYPE));
    const double w = std::sqrt(0.5);
    // Each row is weight, then x, y and z already multiplied by it. The middle row (w, w, w, 0)
    // with w = cos 45 degrees stands for the point (1, 1, 0).
    const double pts[3][4] = {{1, 1, 0, 0}, {w, w, w, 0}, {1, 0, 1, 0}};
    for (int i = 0; i < 3; i++)
        for (int c = 0; c < 4; c++)
            arc->Points[c][i] = pts[i][c];
    const double move[3] = {1, 2, 3};
    Crv moved(CagdCrvCopy(arc.get()));
    // Scaling comes first and the move second. As stored coordinates carry the weight, the move
    // has to be multiplied by it too: the middle x goes from w to 2 w + 1 w = 3 w, which is 3 = 2
    // * 1 + 1 after division. Adding the bare move would bend the arc.
    CagdCrvTransform(moved.get(), move, 2.0);
    Crv scaled(CagdCrvCopy(arc.get()));
    // Different factors per axis, one of them negative, so a mix-up of axes or a lost sign shows.
    const double scale[3] = {2, -1, 5};
    CagdCrvScale(scaled.get(), scale);
    for (int k = 0; k <= 10; k++) {
        const double t = k / 10.0;
        double p[3], m[3], s[3];
        CagdCrvEvalToE3(arc.get(), t, p);
        CagdCrvEvalToE3(moved.get(), t, m);
        CagdCrvEvalToE3(scaled.get(), t, s);
        // Checks the reference arc itself, so that the comparisons below rest on a true circle.
        EXPECT_NEAR(std::hypot(p[0], p[1]), 1.0, 1e-12);
        for (int c = 0; c < 3; c++) {
            EXPECT_NEAR(m[c], 2 * p[c] + move[c], 1e-12) << "t " << t;
            EXPECT_NEAR(s[c], scale[c] * p[c], 1e-12) << "t " << t;
        }
    }
}

TEST(ConstSet, FindsWhereACoordinateTakesAValueOnPolynomialAndRationalCurves)
{
    // y(t) = (2t - 1)^2: the value 1/4 at t = 1/4 and 3/4, 2 nowhere.
    Crv parabola(BzrCrvNew(3, CAGD_PT_E2_TYPE));
    // Bernstein coefficients of (2t - 1)^2: (1 - t)^2 - 2t(1 - t) + t^2. With x control values 0,
    // 0.5 and 1, x equals t.
    const double ys[3] = {1, -1, 1};
    for (int i = 0; i < 3; i++) {
        parabola->Points[1][i] = i / 2.0;
        parabola->Points[2][i] = ys[i];
    }
    std::unique_ptr<CagdPtStruct, PtListDeleter> quarter(
        SymbCrvConstSet(parabola.get(), 2, 1e-10, 0.25));
    std::vector<double> found;
    // Each list node carries a curve parameter in Pt[0], not a point of the curve.
    for (const CagdPtStruct *p = quarter.get(); p != nullptr; p = p->Pnext)
        found.push_back(p->Pt[0]);
    // Must stop the test on a wrong count, since the next lines index the vector; they also expect
    // the parameters in ascending order.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_NEAR(found[0], 0.25, 1e-8);
    EXPECT_NEAR(found[1], 0.75, 1e-8);
    // The parabola's greatest value on [0, 1] is 1, so the set is empty and comes back as a null
    // list.
    EXPECT_EQ(SymbCrvConstSet(parabola.get(), 2, 1e-10, 2.0), nullptr);

    // On the rational quarter circle x = 0.6 where y = 0.8.
    Crv arc(BzrCrvNew(3, CAGD_PT_P2_TYPE));
    const double w = std::sqrt(0.5);
    const double pts[3][3] = {{1, 1, 0}, {w, w, w}, {1, 0, 1}};
    for (int i = 0; i < 3; i++)
        for (int c = 0; c < 3; c++)
            arc->Points[c][i] = pts[i][c];
    // Coordinate 1 is x and 2 is y. Along this arc x falls steadily from 1 to 0, so 0.6 is taken
    // once and the list has a single node.
    std::unique_ptr<CagdPtStruct, PtListDeleter> at(SymbCrvConstSet(arc.get(), 1, 1e-10, 0.6));
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(at->Pnext, nullptr);
    double p[3];
    // The parameter of a rational arc is not proportional to its angle, so the root is checked by
    // evaluating the curve there.
    CagdCrvEvalToE3(arc.get(), at->Pt[0], p);
    EXPECT_NEAR(p[0], 0.6, 1e-8);
    EXPECT_NEAR(p[1], 0.8, 1e-8);

    // A planar curve has no coordinate 3. Both refusals return null just as an empty set does, so
    // only the recorded error tells them apart; the list follows the order of the two calls.
    vorn_test::LibErrorRecorder errors;
    EXPECT_EQ(SymbCrvConstSet(parabola.get(), 3, 1e-10, 0.0), nullptr);
    EXPECT_EQ(SymbCrvConstSet(nullptr, 1, 1e-10, 0.0), nullptr);
    EXPECT_EQ(errors.Errors, (std::vector<vorn_test::LibError>{
                                 {VORN_LIB_CAGD, CAGD_ERR_WRONG_INDEX},
                                 {VORN_LIB_CAGD, CAGD_ERR_UNDEF_CRV}}));
}

TEST(ComposeOnSurface, ALineOnTheSaddleIsTheParabolaAndACylinderLineStaysAtItsRadius)
{
    Srf saddle = Saddle();
    Crv line = AntiDiagonal();
    // Putting u = t and v = 1 - t into the saddle gives (t, 1 - t, t(1 - t)), a quadratic the
    // composition can represent exactly.
    Crv onSaddle(SymbComposeSrfCrv(saddle.get(), line.get(), 0, 0));
    ASSERT_TRUE(onSaddle);
    for (int k = 0; k <= 20; k++) {
        const double t = k / 20.0;
        double p[3];
        CagdCrvEvalToE3(onSaddle.get(), t, p);
        EXPECT_NEAR(p[0], t, 1e-12);
        EXPECT_NEAR(p[1], 1 - t, 1e-12);
        EXPECT_NEAR(p[2], t * (1 - t), 1e-12);
    }

    // A diagonal across the whole domain of a rational cylinder of several
    // patches: every point at radius 2, the ends where the surface puts them.
    const double centre[3] = {0, 0, 0};
    Srf cylinder(CagdPrimCylinderSrf(centre, 2.0, 3.0, TRUE, 0));
    double u0, u1, v0, v1;
    CagdSrfDomain(cylinder.get(), &u0, &u1, &v0, &v1);
    Crv diagonal(BzrCrvNew(2, CAGD_PT_E2_TYPE));
    diagonal->Points[1][0] = u0;
    diagonal->Points[2][0] = v0;
    diagonal->Points[1][1] = u1;
    diagonal->Points[2][1] = v1;
    Crv around(SymbComposeSrfCrv(cylinder.get(), diagonal.get(), 0, 0));
    ASSERT_TRUE(around);
    double t0, t1;
    // The result's domain is asked for, so the sampling below does not depend on how the composed
    // pieces are parametrised.
    CagdCrvDomain(around.get(), &t0, &t1);
    for (int k = 0; k <= 64; k++) {
        double p[3];
        CagdCrvEvalToE3(around.get(), t0 + (t1 - t0) * k / 64, p);
        EXPECT_NEAR(std::hypot(p[0], p[1]), 2.0, 1e-9) << k;
    }
    double start[3], end[3], srfStart[3], srfEnd[3];
    CagdCrvEvalToE3(around.get(), t0, start);
    CagdCrvEvalToE3(around.get(), t1, end);
    // The diagonal's ends are the corners (u0, v0) and (u1, v1) of the domain. Comparing with them
    // catches a curve that keeps the radius but starts, ends or runs the wrong way.
    CagdSrfEvalToE3(cylinder.get(), u0, v0, srfStart);
    CagdSrfEvalToE3(cylinder.get(), u1, v1, srfEnd);
    for (int c = 0; c < 3; c++) {
        EXPECT_NEAR(start[c], srfStart[c], 1e-9);
        EXPECT_NEAR(end[c], srfEnd[c], 1e-9);
    }
}

TEST(TrimCurveToEuclid, ComposesExactlyOrSamplesOntoTheSurfaceAsTheSettingsSay)
{
    Srf saddle = Saddle();
    Crv line = AntiDiagonal();
    // The setters return the previous value, kept here because these settings outlive the test.
    const int oldComposed = TrimSetEuclidComposedFromUV(1);
    const int oldSamples = TrimSetTrimCrvLinearApprox(8, 1);
    Crv exact(TrimEvalTrimCrvToEuclid2(saddle.get(), line.get()));
    TrimSetEuclidComposedFromUV(0);
    Crv sampled(TrimEvalTrimCrvToEuclid2(saddle.get(), line.get()));
    // Restored before the first ASSERT: a failed one leaves the test at once, and later tests in
    // the same process would then run with the changed settings.
    TrimSetEuclidComposedFromUV(oldComposed);
    TrimSetTrimCrvLinearApprox(oldSamples, 1);

    ASSERT_TRUE(exact);
    // An order above 2 means a true curve: a polyline could not follow t(1 - t) to 1e-12 at all 21
    // samples.
    EXPECT_GT(exact->Order, 2);
    for (int k = 0; k <= 20; k++) {
        const double t = k / 20.0;
        double p[3];
        CagdCrvEvalToE3(exact.get(), t, p);
        EXPECT_NEAR(p[2], t * (1 - t), 1e-12) << t;
    }
    // The polyline's corners lie on the saddle over the line u + v = 1.
    ASSERT_TRUE(sampled);
    // With order 2 the control points are the polyline's corners, so the loop can read them
    // directly without evaluating.
    EXPECT_EQ(sampled->Order, 2);
    EXPECT_GE(sampled->Length, 8);
    for (int i = 0; i < sampled->Length; i++) {
        const double x = sampled->Points[1][i], y = sampled->Points[2][i];
        EXPECT_NEAR(x + y, 1.0, 1e-12) << i;
        EXPECT_NEAR(sampled->Points[3][i], x * y, 1e-12) << i;
    }

    // Leaves out the surface in the first round and the curve in the second.
    for (int missing = 0; missing < 2; missing++) {
        vorn_test::LibErrorRecorder errors;
        EXPECT_EQ(TrimEvalTrimCrvToEuclid2(missing == 0 ? nullptr : saddle.get(),
                                           missing == 1 ? nullptr : line.get()),
                  nullptr);
        // The report may come as an error code or as a text; the sum demands exactly one of either
        // kind.
        EXPECT_EQ(errors.Errors.size() + errors.Texts.size(), 1u) << missing;
    }
}
