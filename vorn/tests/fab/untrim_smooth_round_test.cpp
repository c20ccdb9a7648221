// Untrimming of trimmed surfaces and volumetric models, the patch weights,
// smoothing of polygonal meshes and the rounding of the edge two meshes
// share, against closed forms.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cagd.h"
#include "geom_poly_smooth.h"
#include "../misc_test_support.h"
#include "trim_untrim.h"
#include "triv.h"
#include "user_poly_round.h"
#include "vmdl_untrim.h"
#include "vp.h"

namespace
{

using Pt = std::array<double, 3>;

// The bilinear patch over the rectangle [0, X] x [0, Y] in the plane z = 0.
CagdSrfStruct *Rect(double X, double Y)
{
    CagdSrfStruct *s = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            const int n = i + 2 * j;
            s->Points[1][n] = X * i, s->Points[2][n] = Y * j, s->Points[3][n] = 0;
        }
    return s;
}

// The unit square (domain [0, 1]^2) with a circular hole of radius R at
// (0.5, 0.5), the outer loop the domain's boundary.
TrimSrfStruct *SquareWithHole(double R)
{
    CagdCrvStruct *outer = BspCrvNew(5, 2, CAGD_PT_E2_TYPE);
    const double corners[5][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    for (int i = 0; i < 5; ++i)
        outer->Points[1][i] = corners[i][0], outer->Points[2][i] = corners[i][1];
    BspKnotUniformOpen(5, 2, outer->KnotVector);
    const double centre[3] = {0.5, 0.5, 0};
    CagdCrvStruct *hole = BspCrvCreateCircle(centre, R);
    outer->Pnext = hole;
    return TrimSrfNew2(Rect(1, 1), outer, TRUE);
}

double Area(const TrimUntrimResultStruct *R)
{
    double a = 0;
    for (; R != nullptr; R = R->Pnext)
        a += CagdSrfArea(R->Srf, 1e-8);
    return a;
}

TEST(Untrimming, ASquareWithAHoleGivesPatchesOfItsAreaEdgedByTheLoops)
{
    const double r = 0.3;
    TrimSrfStruct *ts = SquareWithHole(r);
    ASSERT_NE(ts, nullptr);
    const CagdQuadSrfWeightFuncType weights[] = {nullptr, CagdQuadSrfJacobianWeight,
                                                 CagdQuadSrfConformWeight,
                                                 CagdQuadSrfRegularPolyWeight,
                                                 CagdQuadSrfCombinedWeight};
    for (CagdQuadSrfWeightFuncType w : weights) {
        TrimUntrimResultStruct *res = TrimUntrimTrimSrf(ts, w, 4, 0);
        ASSERT_NE(res, nullptr);
        EXPECT_NEAR(Area(res), 1 - M_PI * r * r, 1e-6);
        // Every patch's boundary lies on the square's sides, the circle or
        // an iso-line of a strip: each side either on the circle (distance
        // r from the centre), on the square's boundary, or straight across.
        int onCircle = 0;
        for (const TrimUntrimResultStruct *p = res; p != nullptr; p = p->Pnext) {
            double d[4];
            CagdSrfDomain(p->Srf, &d[0], &d[1], &d[2], &d[3]);
            for (double v : {d[2], d[3]}) {
                // The sides along the strip are pieces of the loops.
                bool circle = true, square = true;
                for (int k = 0; k <= 8; ++k) {
                    double e[3];
                    CagdSrfEvalToE3(p->Srf, d[0] + (d[1] - d[0]) * k / 8, v, e);
                    const double rr = std::hypot(e[0] - 0.5, e[1] - 0.5);
                    circle = circle && std::fabs(rr - r) < 1e-9;
                    square = square && (std::fabs(e[0]) < 1e-9 || std::fabs(e[0] - 1) < 1e-9 ||
                                        std::fabs(e[1]) < 1e-9 || std::fabs(e[1] - 1) < 1e-9);
                }
                EXPECT_TRUE(circle || square);
                onCircle += circle;
            }
        }
        EXPECT_GE(onCircle, 2);
        TrimUntrimmingResultFreeList(res);
    }
    TrimSrfFree(ts);
}

TEST(Untrimming, AnUntrimmedSurfaceIsOnePatchAndTheResultAList)
{
    TrimSrfStruct *ts = TrimSrfNew(Rect(2, 3), nullptr, TRUE);
    TrimUntrimResultStruct *res = TrimUntrimTrimSrf(ts, nullptr, 2, 0);
    ASSERT_NE(res, nullptr);
    EXPECT_EQ(res->Pnext, nullptr);
    EXPECT_NEAR(CagdSrfArea(res->Srf, 1e-8), 6, 1e-9);
    VPObjectStruct *obj = TrimUntrimmingResultToObj(res);
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(VPListObjectLength(obj), 1);
    VPFreeObject(obj);
    TrimUntrimmingResultFreeList(res);
    VPObjectStruct *empty = TrimUntrimmingResultToObj(nullptr);
    EXPECT_EQ(VPListObjectLength(empty), 0);
    VPFreeObject(empty);
    TrimSrfFree(ts);
}

TEST(QuadWeights, MeasureHowFarAPatchIsFromASquare)
{
    // A square is perfect for every weight; a 2 x 1 rectangle is not
    // conformal ((4 - 1)^2 / (4 + 1)^2) and not regular (its sides).
    CagdSrfStruct *sq = Rect(1, 1), *rect = Rect(2, 1);
    EXPECT_NEAR(CagdQuadSrfJacobianWeight(sq, 4), 0, 1e-9);
    EXPECT_NEAR(CagdQuadSrfConformWeight(sq, 4), 0, 1e-9);
    EXPECT_NEAR(CagdQuadSrfRegularPolyWeight(sq, 4), 0, 1e-12);
    EXPECT_NEAR(CagdQuadSrfConformWeight(rect, 4), 9.0 / 25, 1e-6);
    // Sides 2, 1, 2, 1 about their mean 1.5: 4 (1/3)^2; equal diagonals.
    EXPECT_NEAR(CagdQuadSrfRegularPolyWeight(rect, 4), 4.0 / 9, 1e-12);
    double j, c, r;
    CagdQuadGetQuadSrfCombinedWeightFactors(&j, &c, &r);
    CagdQuadSetQuadSrfCombinedWeightFactors(0, 2, 3);
    EXPECT_NEAR(CagdQuadSrfCombinedWeight(rect, 4), 2 * 9.0 / 25 + 3 * 4.0 / 9, 1e-6);
    CagdQuadSetQuadSrfCombinedWeightFactors(j, c, r);
    CagdSrfFree(sq);
    CagdSrfFree(rect);
}

TEST(Untrimming, AVolumetricModelGivesItsTrivariatesCutOnRequest)
{
    TrivTVStruct *tv = TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE);
    for (int n = 0; n < 8; ++n)
        tv->Points[1][n] = n % 2, tv->Points[2][n] = (n / 2) % 2, tv->Points[3][n] = n / 4;
    VMdlVModelStruct *vm = VMdlVModelFromTV(tv);
    ASSERT_NE(vm, nullptr);
    for (int splits : {0, 1, 2, 3}) {
        TrivTVStruct *tvs = VMdlUntrimVModel(nullptr, vm, nullptr, nullptr, 1, splits, 0);
        ASSERT_NE(tvs, nullptr);
        const int expected = splits > 1 ? splits * splits * splits : 1;
        double volume = 0;
        int count = 0;
        for (const TrivTVStruct *t = tvs; t != nullptr; t = t->Pnext, ++count)
            volume += TrivTVVolume(t, FALSE);
        EXPECT_EQ(count, expected);
        EXPECT_NEAR(volume, 1, 1e-9);
        TrivTVFreeList(tvs);
    }
    EXPECT_EQ(VMdlUntrimVModel(nullptr, vm, nullptr, nullptr, 1, 65, 0), nullptr);
    VMdlVModelFree(vm);
}

// Gauss-Legendre nodes and weights of order 8 on [-1, 1].
const double kX[8] = {-0.9602898564975363, -0.7966664774136267, -0.5255324099163290,
                      -0.1834346424956498, 0.1834346424956498,  0.5255324099163290,
                      0.7966664774136267,  0.9602898564975363};
const double kW[8] = {0.1012285362903763, 0.2223810344533745, 0.3137066458778873,
                      0.3626837833783620, 0.3626837833783620, 0.3137066458778873,
                      0.2223810344533745, 0.1012285362903763};

// The breaks of a knot vector within [A, B], both ends included.
std::vector<double> Breaks(const double *KV, int Len, int Order, bool BSpline, double A, double B)
{
    std::vector<double> br = {A};
    for (int i = Order; BSpline && i < Len; ++i)
        if (KV[i] > br.back() && KV[i] < B)
            br.push_back(KV[i]);
    br.push_back(B);
    return br;
}

// Gauss nodes and weights: 8 points on each of Parts equal parts of every
// span between Br.
void Nodes(const std::vector<double> &Br, std::vector<double> &X, std::vector<double> &W,
           int Parts = 4)
{
    for (size_t k = 0; k + 1 < Br.size(); ++k)
        for (int part = 0; part < Parts; ++part) {
            const double h = (Br[k + 1] - Br[k]) / (2 * Parts), lo = Br[k] + 2 * h * part;
            for (int g = 0; g < 8; ++g) {
                X.push_back(lo + h + h * kX[g]);
                W.push_back(h * kW[g]);
            }
        }
}

// The area of Srf by Gauss quadrature of |Su x Sv| span by span.
double FaceArea(const CagdSrfStruct *Srf)
{
    double d[4];
    CagdSrfDomain(Srf, &d[0], &d[1], &d[2], &d[3]);
    const bool bsp = CAGD_IS_BSPLINE_SRF(Srf);
    std::vector<double> xu, wu, xv, wv;
    Nodes(Breaks(Srf->UKnotVector, Srf->ULength, Srf->UOrder, bsp, d[0], d[1]), xu, wu, 2);
    Nodes(Breaks(Srf->VKnotVector, Srf->VLength, Srf->VOrder, bsp, d[2], d[3]), xv, wv, 2);
    double area = 0;
    for (size_t i = 0; i < xu.size(); ++i)
        for (size_t j = 0; j < xv.size(); ++j) {
            const double u = xu[i], v = xv[j];
            // Central differences: a collapsed side has no normal to ask for.
            const double eu = 1e-6 * (d[1] - d[0]), ev = 1e-6 * (d[3] - d[2]);
            double a[3], b[3], c[3], e[3], su[3], sv[3];
            CagdSrfEvalToE3(Srf, u + eu, v, a);
            CagdSrfEvalToE3(Srf, u - eu, v, b);
            CagdSrfEvalToE3(Srf, u, v + ev, c);
            CagdSrfEvalToE3(Srf, u, v - ev, e);
            for (int k = 0; k < 3; ++k)
                su[k] = (a[k] - b[k]) / (2 * eu), sv[k] = (c[k] - e[k]) / (2 * ev);
            const double n[3] = {su[1] * sv[2] - su[2] * sv[1], su[2] * sv[0] - su[0] * sv[2],
                                 su[0] * sv[1] - su[1] * sv[0]};
            area += wu[i] * wv[j] * std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        }
    return area;
}

// The volume of TV by Gauss quadrature of its Jacobian determinant, and of
// its absolute value: 8 points on each half of every knot span, per
// direction.
std::array<double, 2> JacobianVolumes(const TrivTVStruct *TV)
{
    double d[6];
    TrivTVDomain(TV, &d[0], &d[1], &d[2], &d[3], &d[4], &d[5]);
    std::vector<double> nodes[3], weights[3];
    const double *kvs[3] = {TV->UKnotVector, TV->VKnotVector, TV->WKnotVector};
    const int lens[3] = {TV->ULength, TV->VLength, TV->WLength},
              ords[3] = {TV->UOrder, TV->VOrder, TV->WOrder};
    for (int a = 0; a < 3; ++a)
        Nodes(Breaks(kvs[a], lens[a], ords[a], TV->GType == TRIV_TVBSPLINE_TYPE, d[2 * a],
                     d[2 * a + 1]),
              nodes[a], weights[a], 2);
    const size_t nu = nodes[0].size(), nv = nodes[1].size(), nw = nodes[2].size();
    std::vector<double> p(3 * nu * nv * nw), du(p.size()), dv(p.size()), dw(p.size());
    if (!TrivTVEvalGrid(TV, nodes[0].data(), static_cast<int>(nu), nodes[1].data(),
                        static_cast<int>(nv), nodes[2].data(), static_cast<int>(nw), p.data(),
                        du.data(), dv.data(), dw.data()))
        return {NAN, NAN};
    std::array<double, 2> vol = {0, 0};
    for (size_t k = 0; k < nw; ++k)
        for (size_t j = 0; j < nv; ++j)
            for (size_t i = 0; i < nu; ++i) {
                const size_t at = 3 * ((k * nv + j) * nu + i);
                const double *a = &du[at], *b = &dv[at], *c = &dw[at];
                const double det = a[0] * (b[1] * c[2] - b[2] * c[1]) -
                                   a[1] * (b[0] * c[2] - b[2] * c[0]) +
                                   a[2] * (b[0] * c[1] - b[1] * c[0]);
                const double wt = weights[0][i] * weights[1][j] * weights[2][k];
                vol[0] += wt * det;
                vol[1] += wt * std::fabs(det);
            }
    return vol;
}

// The summed volumes of a chain of trivariates, each taken whole (a
// trivariate turned inside out counts as much as one turned out). Each
// must keep one orientation: a fold would cover some volume twice.
double ChainVolume(const TrivTVStruct *TVs, int *Count)
{
    double vol = 0;
    *Count = 0;
    for (; TVs != nullptr; TVs = TVs->Pnext, ++*Count) {
        const std::array<double, 2> v = JacobianVolumes(TVs);
        EXPECT_NEAR(std::fabs(v[0]), v[1], 1e-9) << "trivariate " << *Count << " folds";
        vol += std::fabs(v[0]);
    }
    return vol;
}

// The signed and the unsigned area of a patch in the plane z = 0, by
// quadrature of the z component of Su x Sv: they differ where it folds.
std::array<double, 2> PlaneAreas(const CagdSrfStruct *Srf)
{
    double d[4];
    CagdSrfDomain(Srf, &d[0], &d[1], &d[2], &d[3]);
    const bool bsp = CAGD_IS_BSPLINE_SRF(Srf);
    std::vector<double> xu, wu, xv, wv;
    Nodes(Breaks(Srf->UKnotVector, Srf->ULength, Srf->UOrder, bsp, d[0], d[1]), xu, wu);
    Nodes(Breaks(Srf->VKnotVector, Srf->VLength, Srf->VOrder, bsp, d[2], d[3]), xv, wv);
    std::array<double, 2> out = {0, 0};
    for (size_t i = 0; i < xu.size(); ++i)
        for (size_t j = 0; j < xv.size(); ++j) {
            double su[3], sv[3];
            CagdSrfTangentToData(Srf, xu[i], xv[j], CAGD_CONST_V_DIR, FALSE, su);
            CagdSrfTangentToData(Srf, xu[i], xv[j], CAGD_CONST_U_DIR, FALSE, sv);
            const double n = su[0] * sv[1] - su[1] * sv[0];
            out[0] += wu[i] * wv[j] * n;
            out[1] += wu[i] * wv[j] * std::fabs(n);
        }
    return out;
}

TEST(Untrimming, PatchesDoNotFoldAtKnotLinesOrPolygonCorners)
{
    // The square with a hole, its surface cut at knots crossing the circle:
    // strips end at the knots, and the square's sides (a polygon loop) must
    // not hang off the strips' borders.
    const double r = 0.3;
    TrimSrfStruct *ts = SquareWithHole(r);
    CagdSrfStruct *bsp = CagdCnvrtBzr2BspSrf(ts->Srf);
    const double at[2] = {0.4, 0.55};
    CagdSrfStruct *u = CagdSrfRefineAtParams(bsp, CAGD_CONST_U_DIR, FALSE, at, 2);
    CagdSrfFree(ts->Srf);
    ts->Srf = CagdSrfRefineAtParams(u, CAGD_CONST_V_DIR, FALSE, at, 2);
    CagdSrfFree(bsp);
    CagdSrfFree(u);
    for (CagdQuadSrfWeightFuncType w : {CagdQuadSrfWeightFuncType(nullptr),
                                        CagdQuadSrfWeightFuncType(CagdQuadSrfConformWeight)}) {
        TrimUntrimResultStruct *res = TrimUntrimTrimSrf(ts, w, 4, 0);
        ASSERT_NE(res, nullptr);
        double total = 0;
        for (const TrimUntrimResultStruct *p = res; p != nullptr; p = p->Pnext) {
            const std::array<double, 2> a = PlaneAreas(p->Srf);
            EXPECT_NEAR(std::fabs(a[0]), a[1], 1e-12);
            total += a[1];
        }
        EXPECT_NEAR(total, 1 - M_PI * r * r, 1e-9);
        TrimUntrimmingResultFreeList(res);
    }
    TrimSrfFree(ts);
}

TEST(Untrimming, ABoxWithAHoleThroughItIsFilledByTrivariatesBoundedByItsFaces)
{
    // The unit square with a hole of radius r raised by h: the box less the
    // cylinder, h (1 - pi r^2). Also with the square cut at knots, so the
    // trivariate has several pieces across and the patches follow them.
    const double r = 0.3, h = 0.7;
    for (bool knots : {false, true}) {
        SCOPED_TRACE(knots ? "knots inside" : "one piece");
        TrimSrfStruct *ts = SquareWithHole(r);
        if (knots) {
            CagdSrfStruct *bsp = CagdCnvrtBzr2BspSrf(ts->Srf);
            const double at[2] = {0.4, 0.55};
            CagdSrfStruct *u = CagdSrfRefineAtParams(bsp, CAGD_CONST_U_DIR, FALSE, at, 2);
            CagdSrfStruct *uv = CagdSrfRefineAtParams(u, CAGD_CONST_V_DIR, FALSE, at, 1);
            CagdSrfFree(bsp);
            CagdSrfFree(u);
            CagdSrfFree(ts->Srf);
            ts->Srf = uv;
        }
        const double up[3] = {0, 0, h};
        VMdlVModelStruct *vm = VMdlExtrudeTrimSrf(ts, up, 0);
        TrimSrfFree(ts);
        ASSERT_NE(vm, nullptr);
        ASSERT_NE(vm->VolElements->BndrySrfs, nullptr);
        TrivTVStruct *tvs = VMdlUntrimVModel(nullptr, vm, nullptr, nullptr, 0, 0, 0);
        ASSERT_NE(tvs, nullptr);
        int count = 0;
        EXPECT_NEAR(ChainVolume(tvs, &count), h * (1 - M_PI * r * r), 1e-6);
        // Every face of every trivariate lies on the box's sides, its bottom
        // or top, the cylinder, or inside (shared by two trivariates); the
        // faces on each cover it.
        double cylinder = 0, bottom = 0, top = 0, sides = 0;
        for (const TrivTVStruct *t = tvs; t != nullptr; t = t->Pnext) {
            CagdSrfStruct *faces[6];
            ASSERT_TRUE(TrivBndrySrfsFromTV(t, faces));
            for (CagdSrfStruct *f : faces) {
                double d[4];
                CagdSrfDomain(f, &d[0], &d[1], &d[2], &d[3]);
                bool onCyl = true, onBottom = true, onTop = true, onSide = true;
                for (int j = 0; j <= 6; ++j)
                    for (int i = 0; i <= 6; ++i) {
                        double e[3];
                        CagdSrfEvalToE3(f, d[0] + (d[1] - d[0]) * i / 6,
                                        d[2] + (d[3] - d[2]) * j / 6, e);
                        onCyl = onCyl && std::fabs(std::hypot(e[0] - 0.5, e[1] - 0.5) - r) < 1e-9;
                        onBottom = onBottom && std::fabs(e[2]) < 1e-9;
                        onTop = onTop && std::fabs(e[2] - h) < 1e-9;
                        onSide = onSide && (std::fabs(e[0]) < 1e-9 || std::fabs(e[0] - 1) < 1e-9 ||
                                            std::fabs(e[1]) < 1e-9 || std::fabs(e[1] - 1) < 1e-9);
                    }
                const double area = FaceArea(f);
                cylinder += onCyl ? area : 0;
                bottom += onBottom ? area : 0;
                top += onTop ? area : 0;
                sides += onSide && !onCyl ? area : 0;
                CagdSrfFree(f);
            }
        }
        EXPECT_NEAR(cylinder, 2 * M_PI * r * h, 1e-6);
        EXPECT_NEAR(bottom, 1 - M_PI * r * r, 1e-6);
        EXPECT_NEAR(top, 1 - M_PI * r * r, 1e-6);
        EXPECT_NEAR(sides, 4 * h, 1e-6);
        // Cut on request, the pieces still fill it.
        TrivTVStruct *cut = VMdlUntrimVModel(nullptr, vm, nullptr, nullptr, 1, 2, 0);
        int cutCount = 0;
        EXPECT_NEAR(ChainVolume(cut, &cutCount), h * (1 - M_PI * r * r), 1e-6);
        EXPECT_EQ(cutCount, 8 * count);
        TrivTVFreeList(cut);
        TrivTVFreeList(tvs);
        VMdlVModelFree(vm);
    }
}

TEST(Untrimming, ARevolvedSquareWithAHoleIsFilledByRationalTrivariates)
{
    // A quarter turn about the line x = -1 (along y): Pappus gives the
    // region's area times the path of its centroid, at distance 1.5.
    const double r = 0.25;
    TrimSrfStruct *ts = SquareWithHole(r);
    const double at[3] = {-1, 0, 0}, yAxis[3] = {0, 1, 0};
    VMdlVModelStruct *vm = VMdlOfRevAxisTrimSrf(ts, at, yAxis, 0, 90, TRUE);
    TrimSrfFree(ts);
    ASSERT_NE(vm, nullptr);
    TrivTVStruct *tvs = VMdlUntrimVModel(nullptr, vm, nullptr, nullptr, 0, 0, 0);
    ASSERT_NE(tvs, nullptr);
    int count = 0;
    EXPECT_NEAR(ChainVolume(tvs, &count), M_PI / 2 * 1.5 * (1 - M_PI * r * r), 1e-6);
    TrivTVFreeList(tvs);
    VMdlVModelFree(vm);
}

TEST(Untrimming, AnElementThatIsNoSweptRegionIsRefusedWithTheReason)
{
    const double up[3] = {0, 0, 1};
    TrimSrfStruct *ts = SquareWithHole(0.3);
    VMdlVModelStruct *vm = VMdlExtrudeTrimSrf(ts, up, 0);
    TrimSrfFree(ts);
    ASSERT_NE(vm, nullptr);
    TrimSrfStruct *bndry = vm->VolElements->BndrySrfs;
    ASSERT_NE(bndry->Pnext, nullptr);
    struct Case {
        const char *Name;
        void (*Spoil)(TrimSrfStruct *Bndry);
        const char *Reason;
    };
    const Case cases[] = {
        // A top with a smaller hole: a blind step, not a hole through.
        {"ends trimmed apart",
         [](TrimSrfStruct *B) {
             CagdCrvStruct *c = B->Pnext->TrimCrvList->Pnext->TrimCrvSegList->UVCrv;
             for (int i = 0; i < c->Length; ++i) {
                 const double w = CAGD_IS_RATIONAL_PT(c->PType) ? c->Points[0][i] : 1.0;
                 for (int k = 1; k <= 2; ++k)
                     c->Points[k][i] = 0.5 * w + 0.5 * (c->Points[k][i] - 0.5 * w);
             }
         },
         "trimmed differently"},
        // A side wall pushed out: a pocket the sweep does not make.
        {"wall off the sweep",
         [](TrimSrfStruct *B) {
             CagdSrfStruct *w = B->Pnext->Pnext->Srf;
             for (int i = 0; i < w->ULength * w->VLength; ++i)
                 w->Points[1][i] += 0.1, w->Points[2][i] += 0.1;
         },
         "leaves the walls"},
        // No end caps at all.
        {"no caps",
         [](TrimSrfStruct *B) {
             for (TrimSrfStruct *f : {B, B->Pnext})
                 for (int i = 0; i < f->Srf->ULength * f->Srf->VLength; ++i)
                     f->Srf->Points[3][i] += 0.25;
         },
         "no two of its boundary surfaces"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        VMdlVModelStruct *spoilt = VMdlVModelCopy(vm);
        c.Spoil(spoilt->VolElements->BndrySrfs);
        vorn_test::CapturedMessages messages;
        EXPECT_EQ(VMdlUntrimVModel(nullptr, spoilt, nullptr, nullptr, 0, 0, 0), nullptr);
        ASSERT_EQ(messages.Messages.size(), 1u);
        EXPECT_NE(messages.Messages[0].find(c.Reason), std::string::npos) << messages.Messages[0];
        EXPECT_EQ(messages.Messages[0].find("not available"), std::string::npos);
        VMdlVModelFree(spoilt);
    }
    VMdlVModelFree(vm);
}

// A grid mesh of N x N quads over [0, 1]^2 through Lift(x, y) (the height).
template <class F> VPObjectStruct *Grid(int N, F Lift)
{
    VPPolygonStruct *pls = nullptr;
    for (int j = 0; j < N; ++j)
        for (int i = 0; i < N; ++i) {
            const double xs[4] = {0, 1, 1, 0}, ys[4] = {0, 0, 1, 1};
            VPVertexStruct *v = nullptr;
            for (int k = 3; k >= 0; --k) {
                v = VPAllocVertex2(v);
                const double x = (i + xs[k]) / N, y = (j + ys[k]) / N;
                const Pt p = Lift(x, y);
                for (int c = 0; c < 3; ++c)
                    v->Coord[c] = p[static_cast<size_t>(c)];
            }
            pls = VPAllocPolygon(0, v, pls);
        }
    return VPGenPOLYObject(pls);
}

TEST(PolyMeshSmoothing, AFlatMeshStaysFlatItsBoundaryStaysAndBumpsFlatten)
{
    // A tilted plane with its inner vertices jittered within the plane.
    auto tilted = [](double x, double y) {
        const double jx = (x > 0 && x < 1 && y > 0 && y < 1) ? 0.03 * std::sin(17 * x + 5 * y) : 0;
        const double X = x + jx, Y = y;
        return Pt{X, Y, 0.3 * X - 0.2 * Y + 1};
    };
    VPObjectStruct *mesh = Grid(6, tilted);
    ASSERT_TRUE(GMPolyMeshSmoothing(mesh, nullptr, 20, 0.5, 1, -0.53, 0));
    for (const VPPolygonStruct *pl = mesh->U.Pl; pl != nullptr; pl = pl->Pnext)
        for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext) {
            EXPECT_NEAR(v->Coord[2], 0.3 * v->Coord[0] - 0.2 * v->Coord[1] + 1, 1e-12);
            // The boundary did not move.
            if (std::fabs(v->Coord[1]) < 1e-12) {
                EXPECT_NEAR(std::fmod(v->Coord[0] * 6 + 1e-9, 1.0), 0, 1e-6);
            }
        }
    VPFreeObject(mesh);
    // A single raised vertex in the middle comes down towards its ring.
    auto bump = [](double x, double y) {
        return Pt{x, y, std::fabs(x - 0.5) < 1e-9 && std::fabs(y - 0.5) < 1e-9 ? 1.0 : 0.0};
    };
    VPObjectStruct *b = Grid(4, bump);
    ASSERT_TRUE(GMPolyMeshSmoothing(b, nullptr, 1, 1, 0, 0, 0));
    double top = 0;
    for (const VPPolygonStruct *pl = b->U.Pl; pl != nullptr; pl = pl->Pnext)
        for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext)
            top = std::max(top, v->Coord[2]);
    // Lambda 1: the centre goes to its four neighbours' mean (0), and they
    // each to a mean holding the centre once among four.
    EXPECT_NEAR(top, 0.25, 1e-12);
    EXPECT_FALSE(GMPolyMeshSmoothing(b, nullptr, 1, 0, 0, 0, 0));
    VPFreeObject(b);
}

TEST(PolyMeshRoundEdge, TwoPerpendicularMeshesMeetOnAQuarterArc)
{
    // The floor z = 0 (x from 0 to 1) and the wall x = 0 (z from 0 to 1),
    // meeting along the y axis; radius 0.3: the arc's centre at x = z = 0.3.
    const int n = 10;
    VPObjectStruct *floor = Grid(n, [](double x, double y) { return Pt{x, y, 0}; });
    VPObjectStruct *wall = Grid(n, [](double x, double y) { return Pt{0, y, x}; });
    VPVertexStruct *e1 = VPAllocVertex2(nullptr);
    e1->Coord[0] = 0, e1->Coord[1] = 1, e1->Coord[2] = 0;
    VPVertexStruct *e0 = VPAllocVertex2(e1);
    e0->Coord[0] = e0->Coord[1] = e0->Coord[2] = 0;
    VPPolygonStruct *edge = VPAllocPolygon(0, e0, nullptr);
    const double r = 0.3;
    ASSERT_TRUE(User2PolyMeshRoundEdge(floor->U.Pl, wall->U.Pl, edge, r, 1e-9));
    int onArc = 0;
    for (VPObjectStruct *m : {floor, wall})
        for (const VPPolygonStruct *pl = m->U.Pl; pl != nullptr; pl = pl->Pnext)
            for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext) {
                const double x = v->Coord[0], z = v->Coord[2];
                if (x < r - 1e-9 && z < r - 1e-9) {
                    EXPECT_NEAR(std::hypot(x - r, z - r), r, 1e-12);
                    onArc++;
                } else {
                    EXPECT_TRUE(std::fabs(x) < 1e-12 || std::fabs(z) < 1e-12);
                }
            }
    EXPECT_GT(onArc, 0);
    // The edge lands on the arc's middle.
    const double mid = r - r / std::sqrt(2.0);
    bool found = false;
    for (const VPPolygonStruct *pl = floor->U.Pl; pl != nullptr; pl = pl->Pnext)
        for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext)
            found = found || (std::fabs(v->Coord[0] - mid) < 1e-12 && std::fabs(v->Coord[2] - mid) < 1e-12);
    EXPECT_TRUE(found);
    EXPECT_FALSE(User2PolyMeshRoundEdge(floor->U.Pl, wall->U.Pl, edge, 0, 1e-9));
    VPFreePolygonList(edge);
    VPFreeObject(floor);
    VPFreeObject(wall);
}

} // namespace
