// Kernel-based ruled surfaces and Boolean sums: star-shaped regions are
// filled without folding (the Jacobian keeps one sign), the boundary is kept,
// the area is the region's, and regions without a kernel point are refused.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "crv_test_support.h"
#include "freeform_test_support.h"
#include "misc.h"
#include "mvar.h"
#include "srf_test_support.h"
#include "symb.h"

using namespace vorn_test;

namespace
{

// Runs the planar kernel construction on small boundaries with known answers and checks the result
// by sampling. A test packs raw curves into a record, sets the record's options, passes it to
// MvarCreatePlnrKrnlSrf, then measures area, Jacobian sign and distance from the v-min boundary
// curve. The record holds the curves from then on, so curve pointers are used only while it is
// alive. Refused input is checked through a null result and the last recorded error text.
struct RecordDeleter {
    void operator()(MvarPlnrKrnlSrfInptStruct *R) const { MvarPlnrKrnlSrfInptStructFree(R); }
};
using Record = std::unique_ptr<MvarPlnrKrnlSrfInptStruct, RecordDeleter>;

// A straight-sided open polyline through Pts (x, y pairs), order 2.
CagdCrvStruct *Polyline(const std::vector<std::pair<double, double>> &Pts)
{
    // Needs at least two points, since an order 2 curve has no fewer control points. The type is
    // not rational, so x and y go to Points[1] and Points[2] and no weight is written.
    const int n = static_cast<int>(Pts.size());
    CagdCrvStruct *c = BspCrvNew(n, 2, CAGD_PT_E2_TYPE);
    BspKnotUniformOpen(n, 2, c->KnotVector);
    for (int i = 0; i < n; ++i) {
        c->Points[1][i] = Pts[i].first;
        c->Points[2][i] = Pts[i].second;
    }
    return c;
}

// The upper and the lower half of the circle of radius R about the origin,
// both running from (R, 0) to (-R, 0).
void HalfCircles(double R, CagdCrvStruct *&Upper, CagdCrvStruct *&Lower)
{
    const double centre[3] = {0.0, 0.0, 0.0};
    Upper = CagdCrvCreateArc(centre, R, 0.0, 180.0);
    // This arc runs from (-R, 0) under the origin to (R, 0). Reversing it makes equal parameters
    // on both halves start at (R, 0); without that the rulings would cross inside the disk.
    Crv lower(CagdCrvCreateArc(centre, R, 180.0, 360.0));
    Lower = CagdCrvReverse(lower.get());
}

// Slots beyond the given curves keep what the allocation put there, which the case with two curves
// for a four-sided sum relies on.
Record NewRecord(std::vector<CagdCrvStruct *> Crvs)
{
    Record r(MvarPlnrKrnlSrfInptStructAlloc());
    for (size_t i = 0; i < Crvs.size(); ++i)
        r->Crvs[i] = Crvs[i];
    return r;
}

// The smallest and largest Jacobian (z of Su x Sv) over a fine grid.
void JacobianRange(const CagdSrfStruct *S, double &Lo, double &Hi)
{
    double u0, u1, v0, v1;
    SrfDomainOf(S, u0, u1, v0, v1);
    Lo = HUGE_VAL;
    Hi = -HUGE_VAL;
    const int n = 60;
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j) {
            double normal[3];
            // With n = 60 the fractions run from 0.005 to 0.995, so the samples stay off the
            // domain's ends, where a collapsed side makes the Jacobian vanish.
            const double u = u0 + (u1 - u0) * (0.005 + 0.99 * i / n);
            const double v = v0 + (v1 - v0) * (0.005 + 0.99 * j / n);
            // A failed assertion leaves only this helper, not the calling test; Lo and Hi then
            // hold the range of the samples taken so far.
            ASSERT_TRUE(CagdSrfNormalToData(S, u, v, FALSE, normal));
            Lo = std::min(Lo, normal[2]);
            Hi = std::max(Hi, normal[2]);
        }
}

// How far S's v-min side strays from the curve VMin.
double BoundaryDeviation(const CagdSrfStruct *S, const CagdCrvStruct *VMin)
{
    double u0, u1, v0, v1, t0, t1;
    SrfDomainOf(S, u0, u1, v0, v1);
    Domain(VMin, t0, t1);
    double worst = 0.0;
    for (int i = 0; i <= 40; ++i) {
        // Both sides are read at the same fraction of their own domains, so a side of the right
        // shape but with a different parametrization also counts as a deviation.
        const double s = i / 40.0;
        double a[3], b[3];
        SrfE3(S, u0 + s * (u1 - u0), v0, a);
        EvalE3(VMin, t0 + s * (t1 - t0), b);
        worst = std::max(worst, Dist(a, b));
    }
    return worst;
}

std::vector<std::string> &InfoTexts()
{
    // Static storage lets the message callback, a lambda without captures, reach the list. Texts
    // outlive a test, so the list is cleared before messages are collected.
    static std::vector<std::string> texts;
    return texts;
}

TEST(KernelRuledSurface, FillsADiskFromItsCentreByEitherRefinement)
{
    const double r = 2.0;
    for (int method : {0, 1}) {
        SCOPED_TRACE(method);
        CagdCrvStruct *upper, *lower;
        HalfCircles(r, upper, lower);
        Record rec = NewRecord({upper, lower});
        rec->Method = method;
        Srf s(MvarCreatePlnrKrnlSrf(rec.get(), 3, FALSE));
        ASSERT_TRUE(s);
        EXPECT_NEAR(CagdSrfArea(s.get(), 1e-6), M_PI * r * r, 1e-4);
        double lo, hi;
        JacobianRange(s.get(), lo, hi);
        EXPECT_TRUE(lo >= -1e-9 || hi <= 1e-9) << lo << " " << hi;
        // Rejects a surface squeezed flat, whose near-zero Jacobian would pass the sign check
        // above.
        EXPECT_GT(std::max(std::fabs(lo), std::fabs(hi)), 0.1);
        EXPECT_LT(BoundaryDeviation(s.get(), upper), 1e-9);
        // The inner control points sit on the centre (distance ratio 1).
        double mid[3];
        // Row 0 is the v-min boundary and column 0 a collapsed side, so ULength + 1 is the first
        // point inside: with a ULength of 5, index 6 is row 1, column 1.
        CagdCoerceToE3(mid, s->Points, s->ULength + 1, s->PType);
        EXPECT_NEAR(std::hypot(mid[0], mid[1]), 0.0, 1e-9);
    }
}

// An L-shaped region whose kernel is the unit square at the inner corner,
// bounded by four curves; the top one turns around the reflex corner.
TEST(KernelRuledSurface, BooleanSumOfAnLShapeDoesNotFold)
{
    // The order is bottom, top, left, right, with opposite curves running the same way and ends
    // meeting at the corners. The lambda builds new curves per call, so the two records share
    // none.
    auto lShape = [] {
        return NewRecord({Polyline({{0, 0}, {2, 0}}), Polyline({{0, 2}, {1, 2}, {1, 1}, {2, 1}}),
                          Polyline({{0, 0}, {0, 2}}), Polyline({{2, 0}, {2, 1}})});
    };
    Record plainInput = lShape();
    Srf plain(CagdBoolSumSrf2(plainInput->Crvs[0], plainInput->Crvs[1], plainInput->Crvs[2],
                              plainInput->Crvs[3]));
    ASSERT_TRUE(plain);
    double lo, hi;
    JacobianRange(plain.get(), lo, hi);
    EXPECT_LT(lo, 0.0) << "the plain Boolean sum folds over the reflex corner";

    InfoTexts().clear();
    VornPrintFuncType old =
        VornSetInfoMsgFunc([](const char *Msg) { InfoTexts().emplace_back(Msg); });
    Record rec = lShape();
    rec->Singular = 0;    // every coefficient of the Jacobian strictly positive
    rec->DistRatio = 0.5; // all inner points on one point would flatten the middle
    Srf s(MvarCreatePlnrKrnlSrf(rec.get(), 1, TRUE));
    // Restored before the first assertion that can leave the test, so a failure does not keep the
    // collecting callback installed.
    VornSetInfoMsgFunc(old);
    ASSERT_TRUE(s);
    JacobianRange(s.get(), lo, hi);
    EXPECT_GT(lo, 0.0);
    // The L is a 2 by 1 rectangle with a unit square on top: 2 + 1 = 3.
    EXPECT_NEAR(CagdSrfArea(s.get(), 1e-6), 3.0, 1e-4);
    EXPECT_LT(BoundaryDeviation(s.get(), rec->Crvs[0]), 1e-9);
    ASSERT_FALSE(InfoTexts().empty());
    double k[3];
    ASSERT_EQ(std::sscanf(InfoTexts()[0].c_str(),
                          "MvarCreatePlnrKrnlSrf: kernel point (%lf, %lf, %lf)", &k[0], &k[1],
                          &k[2]),
              3)
        << InfoTexts()[0];
    EXPECT_GT(k[0], 0.0);
    EXPECT_LT(k[0], 1.0);
    EXPECT_GT(k[1], 0.0);
    EXPECT_LT(k[1], 1.0);
}

TEST(KernelRuledSurface, RefusesBadInputWithAClearMessage)
{
    struct Case {
        const char *What;
        // Builds the record inside the loop, so a case owns its own curves and option changes do
        // not reach the next one.
        std::function<Record()> Make;
        int Kind;
        std::string Message;
    };
    auto disk = [] {
        CagdCrvStruct *upper, *lower;
        HalfCircles(1.0, upper, lower);
        return NewRecord({upper, lower});
    };
    const std::vector<Case> cases = {
        {"a U shape sees no single point",
         [] {
             // The notch walls exclude each other: seeing the edge at x = 1 needs x <= 1, seeing
             // the one at x = 2 needs x >= 2.
             return NewRecord({Polyline({{0, 0}, {3, 0}}),
                               Polyline({{0, 3}, {1, 3}, {1, 1}, {2, 1}, {2, 3}, {3, 3}}),
                               Polyline({{0, 0}, {0, 3}}), Polyline({{3, 0}, {3, 3}})});
         },
         1, "MvarCreatePlnrKrnlSrf: no kernel point\n"},
        {"no record", [] { return Record(); }, 3, "MvarCreatePlnrKrnlSrf: no input record\n"},
        {"unknown kind", disk, 7,
         "MvarCreatePlnrKrnlSrf: unknown kind 7 (1 four-sided Boolean sum, 2 two-sided Boolean "
         "sum, 3 ruling)\n"},
        {"four curves asked, two given", disk, 1,
         "MvarCreatePlnrKrnlSrf: boundary curve 3 is missing\n"},
        {"distance ratio above one",
         [&] {
             Record r = disk();
             r->DistRatio = 1.5;
             return r;
         },
         3, "MvarCreatePlnrKrnlSrf: the distance ratio must lie in [0, 1]\n"},
        {"zero subdivision epsilon",
         [&] {
             Record r = disk();
             r->SubEps = 0.0;
             return r;
         },
         3, "MvarCreatePlnrKrnlSrf: the subdivision epsilon must lie in (0, 1]\n"},
        {"a tilted boundary",
         [] {
             Crv flat(Polyline({{0, 1}, {1, 1}}));
             CagdCrvStruct *tilted = CagdCoerceCrvTo(flat.get(), CAGD_PT_E3_TYPE, FALSE);
             // Lifts one end to z = 0.5 while the other stays at 0, so no plane of constant z
             // holds the curve.
             tilted->Points[3][1] = 0.5;
             return NewRecord({Polyline({{0, 0}, {1, 0}}), tilted});
         },
         3, "MvarCreatePlnrKrnlSrf: the boundary must lie in a plane z = constant\n"},
        {"collapsed sides when a regular surface is asked",
         [&] {
             // The half circles meet at both ends, so two sides have no length and the Jacobian is
             // zero there however often the surface is refined. Limit appears as the step count in
             // the message.
             Record r = disk();
             r->Singular = 0;
             r->Limit = 2;
             return r;
         },
         3, "MvarCreatePlnrKrnlSrf: no surface of one Jacobian sign after 2 refinement steps\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        Record rec = c.Make();
        // Created after the record, so it collects only what the call under test reports.
        LibErrorRecorder errors;
        EXPECT_EQ(MvarCreatePlnrKrnlSrf(rec.get(), c.Kind, FALSE), nullptr);
        // Calling back() on an empty list is undefined, hence an assertion that stops here.
        ASSERT_FALSE(errors.Texts.empty());
        EXPECT_EQ(errors.Texts.back(), c.Message);
    }
}

} // namespace
