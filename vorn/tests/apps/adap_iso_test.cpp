// Adaptive iso-curve coverage: adjacent curves are within the tolerance,
// the skew distance counts only the gap across a sheared parametrisation,
// partial curves cover only where the gap is wide, and one path joins all;
// the rectangles between the curves tile the domain, and a weight point
// crowds the curves near it.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "cagd.h"
#include "symb_adap_iso.h"
#include "vp.h"

namespace {

// The bilinear patch with corners P00, P10, P01, P11 (x, y; z = 0).
CagdSrfStruct *Quad(const double (&C)[4][2])
{
    CagdSrfStruct *srf = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    for (int k = 0; k < 4; ++k) {
        srf->Points[1][k] = C[k][0];
        srf->Points[2][k] = C[k][1];
        srf->Points[3][k] = 0;
    }
    return srf;
}

std::vector<const CagdCrvStruct *> Items(const CagdCrvStruct *Chain)
{
    std::vector<const CagdCrvStruct *> out;
    for (const CagdCrvStruct *c = Chain; c != nullptr; c = c->Pnext)
        out.push_back(c);
    return out;
}

struct Extraction {
    explicit Extraction(int MinLevel) : Ctx(SymbAdapIsoExtractInit())
    {
        SymbAdapIsoSetExtractMinLevel(Ctx, MinLevel);
    }
    ~Extraction() { SymbAdapIsoExtractFree(Ctx); }
    SymbAdapIsoExtractStruct *Ctx;
};

void Point(const CagdCrvStruct *Crv, double T, double P[3])
{
    P[0] = P[1] = P[2] = 0;
    CagdCrvEvalToE3(Crv, T, P);
}

TEST(IsoCoverage, AdjacentCurvesAreWithinTheTolerance)
{
    // A quarter of a cylinder of radius 2 and height 3, polynomial, as a
    // quadratic in u (the arc, approximately) and linear in v.
    CagdSrfStruct *srf = BzrSrfNew(3, 2, CAGD_PT_E3_TYPE);
    const double xs[3] = {2, 2, 0}, ys[3] = {0, 2, 2};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i) {
            srf->Points[1][i + 3 * j] = xs[i];
            srf->Points[2][i + 3 * j] = ys[i];
            srf->Points[3][i + 3 * j] = 3.0 * j;
        }
    for (const CagdSrfDirType dir : {CAGD_CONST_U_DIR, CAGD_CONST_V_DIR}) {
        Extraction e(2);
        CagdCrvStruct *isos = SymbAdapIsoExtract(e.Ctx, srf, nullptr, nullptr, dir, 0.1, TRUE, FALSE);
        ASSERT_NE(isos, nullptr);
        const auto items = Items(isos);
        EXPECT_GE(items.size(), 5u) << "two forced levels";
        for (size_t i = 0; i + 1 < items.size(); ++i)
            for (int k = 0; k <= 200; ++k) {
                double a[3], b[3];
                Point(items[i], k / 200.0, a);
                Point(items[i + 1], k / 200.0, b);
                EXPECT_LE(std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]), 0.1 + 1e-12);
            }
        // The first and last curves are the domain's edges.
        double first[3], last[3];
        Point(items.front(), 0.5, first);
        Point(items.back(), 0.5, last);
        double edge0[3] = {0, 0, 0}, edge1[3] = {0, 0, 0};
        CagdSrfEvalToE3(srf, dir == CAGD_CONST_U_DIR ? 0 : 0.5, dir == CAGD_CONST_U_DIR ? 0.5 : 0, edge0);
        CagdSrfEvalToE3(srf, dir == CAGD_CONST_U_DIR ? 1 : 0.5, dir == CAGD_CONST_U_DIR ? 0.5 : 1, edge1);
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(first[c], edge0[c], 1e-12);
            EXPECT_NEAR(last[c], edge1[c], 1e-12);
        }
        CagdCrvFreeList(isos);
    }
    CagdSrfFree(srf);
}

TEST(IsoCoverage, SkewDistanceCountsOnlyTheGapAcrossTheCurves)
{
    // The parallelogram (0,0) (1,0) (3,1) (4,1): the curves u = const are
    // slanted lines whose gap across them is du / sqrt(10), while points of
    // equal v are du apart. Tolerance 0.1: du = 1/16 by plain distance (17
    // curves), du = 1/4 across (5 curves).
    CagdSrfStruct *srf = Quad({{0, 0}, {1, 0}, {3, 1}, {4, 1}});
    Extraction plain(0), skew(0);
    CagdCrvStruct *a = SymbAdapIsoExtract(plain.Ctx, srf, nullptr, nullptr, CAGD_CONST_U_DIR, 0.1, TRUE, FALSE);
    CagdCrvStruct *b =
        SymbAdapIsoExtract(skew.Ctx, srf, nullptr, SymbAdapIsoSkewDistSqr, CAGD_CONST_U_DIR, 0.1, TRUE, FALSE);
    EXPECT_EQ(Items(a).size(), 17u);
    EXPECT_EQ(Items(b).size(), 5u);
    CagdCrvFreeList(a);
    CagdCrvFreeList(b);

    const double p1[3] = {0, 0, 0}, p2[3] = {3, 4, 0}, along[3] = {1, 0, 0};
    EXPECT_NEAR(SymbAdapIsoSkewDistSqr(p1, p2, along, along, nullptr), 16.0, 1e-12);
    CagdSrfFree(srf);
}

TEST(IsoCoverage, PartialCurvesCoverOnlyWhereTheGapIsWideAndOnePathJoinsAll)
{
    // A fan: x = u (1 + 9 v), y = v. Curves u = const spread ten times wider
    // at v = 1 than at v = 0.
    CagdSrfStruct *fan = Quad({{0, 0}, {1, 0}, {0, 1}, {10, 1}});
    const double tol = 0.5;
    Extraction full(0), part(0);
    CagdCrvStruct *whole = SymbAdapIsoExtract(full.Ctx, fan, nullptr, nullptr, CAGD_CONST_U_DIR, tol, TRUE, FALSE);
    CagdCrvStruct *some = SymbAdapIsoExtract(part.Ctx, fan, nullptr, nullptr, CAGD_CONST_U_DIR, tol, FALSE, FALSE);
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(some, nullptr);
    const auto pieces = Items(some);
    bool shorter = false;
    // At each height, the curves reaching it, ordered across, are within tol.
    for (int k = 0; k <= 100; ++k) {
        const double v = k / 100.0;
        std::vector<double> xs;
        for (const CagdCrvStruct *c : pieces) {
            double t0, t1;
            CagdCrvDomain(c, &t0, &t1);
            shorter |= t1 - t0 < 1 - 1e-9;
            if (v < t0 - 1e-12 || v > t1 + 1e-12)
                continue;
            double p[3];
            Point(c, v, p);
            xs.push_back(p[0]);
        }
        std::sort(xs.begin(), xs.end());
        ASSERT_GE(xs.size(), 2u);
        EXPECT_NEAR(xs.front(), 0, 1e-12);
        EXPECT_NEAR(xs.back(), 1 + 9 * v, 1e-12);
        for (size_t i = 0; i + 1 < xs.size(); ++i)
            EXPECT_LE(xs[i + 1] - xs[i], tol + 1e-12) << v;
    }
    EXPECT_TRUE(shorter);
    // Gaps of 1/16 in u suffice below v = 3/4 (at most 10/16 wide, the
    // halves 0.34 and 0.48): the 16 curves between them span v = 3/4 .. 1.
    double span = 0;
    for (const CagdCrvStruct *c : pieces) {
        double t0, t1;
        CagdCrvDomain(c, &t0, &t1);
        span += t1 - t0;
    }
    EXPECT_NEAR(span, 17 + 16 * 0.25, 1e-12);
    EXPECT_EQ(Items(whole).size(), 33u) << "10 du <= 0.5 everywhere";

    // One path: through every full curve, reversed every other, along the
    // domain's edges between them.
    CagdCrvStruct *path = SymbAdapIsoExtract(full.Ctx, fan, nullptr, nullptr, CAGD_CONST_U_DIR, tol, TRUE, TRUE);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->Pnext, nullptr);
    double t0, t1, s[3], e[3];
    CagdCrvDomain(path, &t0, &t1);
    Point(path, t0, s);
    Point(path, t1, e);
    EXPECT_NEAR(std::hypot(s[0], s[1]), 0, 1e-12);
    const size_t n = Items(whole).size();
    // n curves: the last runs up when n is odd, else down.
    EXPECT_NEAR(e[0], n % 2 == 1 ? 10 : 1, 1e-12);
    EXPECT_NEAR(e[1], n % 2 == 1 ? 1 : 0, 1e-12);
    CagdCrvFreeList(path);
    CagdCrvFreeList(whole);
    CagdCrvFreeList(some);
    CagdSrfFree(fan);
}

TEST(IsoCoverage, BadInputIsRefused)
{
    CagdSrfStruct *srf = Quad({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    Extraction e(2);
    EXPECT_EQ(SymbAdapIsoExtract(e.Ctx, srf, nullptr, nullptr, CAGD_CONST_U_DIR, 0, TRUE, FALSE), nullptr);
    EXPECT_EQ(SymbAdapIsoExtract(e.Ctx, nullptr, nullptr, nullptr, CAGD_CONST_U_DIR, 0.1, TRUE, FALSE), nullptr);
    EXPECT_EQ(SymbAdapIsoExtract(nullptr, srf, nullptr, nullptr, CAGD_CONST_U_DIR, 0.1, TRUE, FALSE), nullptr);
    EXPECT_EQ(SymbAdapIsoSetExtractMinLevel(e.Ctx, 99), 2);
    CagdSrfFree(srf);
}

// P(u, v) = (u (1 + 3 v), v, 0): curves u = const spread as v grows.
CagdSrfStruct *Fan()
{
    CagdSrfStruct *srf = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    const double xs[4] = {0, 1, 0, 4}, ys[4] = {0, 0, 1, 1};
    for (int k = 0; k < 4; ++k) {
        srf->Points[1][k] = xs[k];
        srf->Points[2][k] = ys[k];
        srf->Points[3][k] = 0;
    }
    return srf;
}

double Gap(const CagdSrfStruct *Srf, double P0, double P1, double S0, double S1)
{
    double worst = 0;
    for (int k = 0; k <= 50; ++k) {
        const double s = S0 + (S1 - S0) * k / 50;
        double a[3] = {0, 0, 0}, b[3] = {0, 0, 0};
        CagdSrfEvalToE3(Srf, P0, s, a);
        CagdSrfEvalToE3(Srf, P1, s, b);
        worst = std::max(worst, std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]));
    }
    return worst;
}

TEST(AdapIsoRegions, RectanglesTileTheDomainWithinTolerance)
{
    CagdSrfStruct *fan = Fan();
    const double tol = 0.2;
    for (const int full : {0, 1}) {
        SymbAdapIsoExtractStruct *ctx = SymbAdapIsoExtractInit();
        VPObjectStruct *rects = SymbAdapIsoExtractRectRgns(ctx, fan, CAGD_CONST_U_DIR, tol, 0, full);
        VPObjectStruct *pieces = SymbAdapIsoExtractRectRgns(ctx, fan, CAGD_CONST_U_DIR, tol, 1, full);
        ASSERT_TRUE(rects != nullptr && pieces != nullptr);
        double area = 0;
        int count = 0;
        bool narrow = false;
        for (int i = 0; VPListObjectGet(rects, i) != nullptr; ++i, ++count) {
            const VPObjectStruct *r = VPListObjectGet(rects, i);
            ASSERT_TRUE(VP_IS_POLY_OBJ(r));
            double lo[2] = {1e30, 1e30}, hi[2] = {-1e30, -1e30};
            const VPVertexStruct *first = r->U.Pl->PVertex;
            for (const VPVertexStruct *v = first; v != nullptr; v = v->Pnext == first ? nullptr : v->Pnext)
                for (int c = 0; c < 2; ++c) {
                    lo[c] = std::min(lo[c], v->Coord[c]);
                    hi[c] = std::max(hi[c], v->Coord[c]);
                }
            area += (hi[0] - lo[0]) * (hi[1] - lo[1]);
            EXPECT_LE(Gap(fan, lo[0], hi[0], lo[1], hi[1]), tol + 1e-12);
            narrow = narrow || hi[1] - lo[1] < 0.99;
            // The matching surface piece is the fan over the same rectangle.
            const VPObjectStruct *p = VPListObjectGet(pieces, i);
            ASSERT_TRUE(p != nullptr && VP_IS_SRF_OBJ(p));
            double u0, u1, v0, v1;
            CagdSrfDomain(p->U.Srfs, &u0, &u1, &v0, &v1);
            EXPECT_NEAR(u0, lo[0], 1e-12);
            EXPECT_NEAR(v1, hi[1], 1e-12);
            double a[3] = {0, 0, 0}, b[3] = {0, 0, 0};
            CagdSrfEvalToE3(p->U.Srfs, 0.5 * (u0 + u1), 0.5 * (v0 + v1), a);
            CagdSrfEvalToE3(fan, 0.5 * (u0 + u1), 0.5 * (v0 + v1), b);
            EXPECT_NEAR(a[0], b[0], 1e-12);
        }
        EXPECT_NEAR(area, 1.0, 1e-12) << full;
        // Partial curves leave rectangles short of the whole v range.
        EXPECT_EQ(narrow, full == 0);
        EXPECT_GT(count, 4);
        VPFreeObject(rects);
        VPFreeObject(pieces);
        SymbAdapIsoExtractFree(ctx);
    }
    CagdSrfFree(fan);
}

TEST(AdapIsoRegions, WeightPointCrowdsTheCurvesNearIt)
{
    // The unit square x = u, y = v; curves u = const at x = their u.
    CagdSrfStruct *sq = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    for (int k = 0; k < 4; ++k) {
        sq->Points[1][k] = k % 2;
        sq->Points[2][k] = k / 2;
        sq->Points[3][k] = 0;
    }
    const auto positions = [&](SymbAdapIsoExtractStruct *Ctx) {
        std::vector<double> xs;
        CagdCrvStruct *crvs = SymbAdapIsoExtract(Ctx, sq, nullptr, nullptr, CAGD_CONST_U_DIR, 0.3, 1, 0);
        for (const CagdCrvStruct *c = crvs; c != nullptr; c = c->Pnext) {
            double t0, t1, p[3] = {0, 0, 0};
            CagdCrvDomain(c, &t0, &t1);
            CagdCrvEvalToE3(c, t0, p);
            xs.push_back(p[0]);
        }
        CagdCrvFreeList(crvs);
        return xs;
    };
    SymbAdapIsoExtractStruct *plain = SymbAdapIsoExtractInit();
    EXPECT_EQ(positions(plain).size(), 5u) << "gaps of 1/4";
    SymbAdapIsoExtractStruct *weighted = SymbAdapIsoExtractInit();
    const double pt[3] = {0, 0.5, 0};
    ASSERT_TRUE(SymbAdapIsoSetWeightPt(weighted, pt, 3.0, 0.1));
    const std::vector<double> xs = positions(weighted);
    ASSERT_GT(xs.size(), 5u);
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        const double g = xs[i + 1] - xs[i], mid = 0.5 * (xs[i] + xs[i + 1]);
        // The nearest midpoint to the weight point is (mid, 0.5, 0).
        EXPECT_LE(g * (1 + 3 * std::exp(-mid * mid / 0.01)), 0.3 + 1e-12) << i;
        // Far from the point the spacing stays that of the plain square.
        if (mid > 0.5) {
            EXPECT_NEAR(g, 0.25, 1e-12);
        }
    }
    EXPECT_LT(xs[1] - xs[0], 0.1);
    EXPECT_FALSE(SymbAdapIsoSetWeightPt(weighted, pt, 3.0, 0.0));
    EXPECT_FALSE(SymbAdapIsoSetWeightPt(weighted, pt, -1.0, 0.1));
    SymbAdapIsoExtractFree(plain);
    SymbAdapIsoExtractFree(weighted);
    CagdSrfFree(sq);
}

} // namespace
