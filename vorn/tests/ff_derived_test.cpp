// Freeforms derived from others, each checked against a second way of
// computing the same thing: normal fields against cross products of the
// derivative freeforms, integrals against derivatives, Moebius
// reparametrisations against the parameter map, volumes against additivity
// under subdivision, iso-curves of triangles against their Bernstein sum,
// cuts along curves against the composition they stand for.
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "srf_test_support.h"
#include "symb.h"
#include "trng.h"
#include "vg.h"
#include "vmdl.h"
#include "vp.h"

using namespace vorn_test;

namespace
{

// Out is written while a and b are still being read, so it must not be the same array as either
// input; callers that chain two products go through a separate temporary.
void Cross(const double a[3], const double b[3], double Out[3])
{
    Out[0] = a[1] * b[2] - a[2] * b[1];
    Out[1] = a[2] * b[0] - a[0] * b[2];
    Out[2] = a[0] * b[1] - a[1] * b[0];
}

double Norm(const double a[3])
{
    return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
}

// Parameters strictly inside each knot interval of [a, b] with the given breaks.
std::vector<double> Inside(double a, double b, int n)
{
    std::vector<double> t;
    // The interval is cut into n equal cells and each is sampled at 37% of its width, so the ends
    // are not hit. For [0, 1] and n = 7 the samples run from 0.37 / 7 = 0.053 to 6.37 / 7 = 0.91.
    for (int i = 0; i < n; ++i)
        t.push_back(a + (b - a) * (i + 0.37) / n);
    return t;
}

TEST(SymbNormals, NormalSurfaceIsTheCrossProductOfThePartials)
{
    for (bool rational : {false, true})
        for (EndCond end : {EndCond::Open, EndCond::Periodic}) {
            Srf s = RandomBspSrf(3, 4, 5, 6, rational, end, 71u + (rational ? 1u : 0u));
            ASSERT_TRUE(s);
            Srf n(SymbSrfNormalSrf(s.get()));
            Srf du(CagdSrfDerive(s.get(), CAGD_CONST_U_DIR)), dv(CagdSrfDerive(s.get(), CAGD_CONST_V_DIR));
            ASSERT_TRUE(n && du && dv);
            double u0, u1, v0, v1;
            // The domain is read from the surface because a periodic one need not span the same
            // range as an open one.
            SrfDomainOf(s.get(), u0, u1, v0, v1);
            for (double u : Inside(u0, u1, 7))
                for (double v : Inside(v0, v1, 7)) {
                    double pu[3], pv[3], expect[3], got[3];
                    ASSERT_TRUE(SrfE3(du.get(), u, v, pu) && SrfE3(dv.get(), u, v, pv));
                    ASSERT_TRUE(SrfE3(n.get(), u, v, got));
                    // The order matters: u partial times v partial fixes the sign of the normal
                    // field, and swapping them would flip the expected vector.
                    Cross(pu, pv, expect);
                    // The bound scales with the length of the normal. The small absolute term
                    // keeps the strict comparison passable where the partials are nearly parallel
                    // and the product is close to zero.
                    EXPECT_LT(Dist(got, expect), 1e-9 * Norm(expect) + 1e-12)
                        << rational << " " << u << " " << v;
                }
        }
}

// The field under test is (C' x C'') x C'. By the triple product this is |C'|^2 times the part of
// C'' perpendicular to C', so it points to the side the curve bends towards but is not of unit
// length.
TEST(SymbNormals, CurvatureNormalOfCurves)
{
    for (bool rational : {false, true})
        for (int order : {3, 4}) {
            Crv c = RandomBspCrv(order, 7, rational, EndCond::Open, 5u + order);
            ASSERT_TRUE(c);
            Crv n(SymbCrv3DCurvatureNormal(c.get()));
            Crv d1(CagdCrvDerive(c.get()));
            ASSERT_TRUE(n && d1);
            // The second derivative is derived from the first derivative curve, so d1 has to be
            // checked before it is used here.
            Crv d2(CagdCrvDerive(d1.get()));
            ASSERT_TRUE(d2);
            double a, b;
            Domain(c.get(), a, b);
            for (double t : Inside(a, b, 23)) {
                double p1[3], p2[3], x[3], expect[3], got[3];
                ASSERT_TRUE(EvalE3(d1.get(), t, p1) && EvalE3(d2.get(), t, p2));
                ASSERT_TRUE(EvalE3(n.get(), t, got));
                Cross(p1, p2, x);
                Cross(x, p1, expect);
                EXPECT_LT(Dist(got, expect), 1e-8 * Norm(expect) + 1e-10) << rational << order << t;
            }
        }
    // A circle of radius r: the field points at the centre with |C'|^4 / r.
    const double centre[3] = {1, 2, 0};
    Crv circle(BspCrvCreateCircle(centre, 3.0));
    Crv n(SymbCrv3DCurvatureNormal(circle.get()));
    Crv d1(CagdCrvDerive(circle.get()));
    ASSERT_TRUE(n && d1);
    // The parameters are given literally instead of being read with Domain, so this loop relies on
    // the circle being defined over [0, 1].
    for (double t : Inside(0, 1, 11)) {
        double p[3], v[3], f[3];
        ASSERT_TRUE(EvalE3(circle.get(), t, p) && EvalE3(d1.get(), t, v) && EvalE3(n.get(), t, f));
        // On a circle the perpendicular part of C'' has length |C'|^2 / r, and the field
        // multiplies it by another |C'|^2, hence speed^4 / 3 for r = 3. The speed is evaluated at
        // each t, so a circle traversed at uneven speed is handled too.
        const double speed = Norm(v), expected = std::pow(speed, 4) / 3.0;
        EXPECT_NEAR(Norm(f), expected, 1e-9 * expected);
        double toCentre[3] = {centre[0] - p[0], centre[1] - p[1], centre[2] - p[2]};
        // Two components are enough for the dot product, since the circle and its centre lie in
        // the plane z = 0. A cosine of 1 also settles the sign: a field pointing outwards would
        // give -1.
        const double cosine = (f[0] * toCentre[0] + f[1] * toCentre[1]) / (Norm(f) * Norm(toCentre));
        EXPECT_NEAR(cosine, 1.0, 1e-12);
    }
}

TEST(SrfIntegrate, DerivativeOfTheIntegralIsTheSurfaceAndItStartsAtZero)
{
    for (EndCond end : {EndCond::Open, EndCond::Float})
        for (CagdSrfDirType dir : {CAGD_CONST_U_DIR, CAGD_CONST_V_DIR}) {
            Srf s = RandomBspSrf(3, 4, 5, 6, false, end, 9u);
            Srf i(CagdSrfIntegrate(s.get(), dir));
            ASSERT_TRUE(i);
            Srf back(CagdSrfDerive(i.get(), dir));
            ASSERT_TRUE(back);
            // Differentiating loses the constant of integration, so this comparison alone would
            // accept an integral with a wrong offset; the check at the domain's start below
            // settles that.
            EXPECT_LT(MaxDeviation(s.get(), back.get()), 1e-12);
            double u0, u1, v0, v1, p[3];
            SrfDomainOf(i.get(), u0, u1, v0, v1);
            ASSERT_TRUE(SrfE3(i.get(), u0 + 0.3 * (u1 - u0), v0 + 0.6 * (v1 - v0), p));
            // The integrated direction is held at the start of its domain and the other at its
            // middle: (u0, mid v) for u, (mid u, v0) for v. An integral that starts there has to
            // be the zero vector.
            ASSERT_TRUE(SrfE3(i.get(), dir == CAGD_CONST_U_DIR ? u0 : 0.5 * (u0 + u1),
                              dir == CAGD_CONST_V_DIR ? v0 : 0.5 * (v0 + v1), p));
            EXPECT_LT(Norm(p), 1e-13);
        }
    // A rational surface is refused with a null result, since the integral of a rational function
    // is in general not rational: 1 / t, for one, integrates to a logarithm.
    Srf rational = RandomBspSrf(3, 3, 4, 4, true, EndCond::Open, 3u);
    EXPECT_EQ(CagdSrfIntegrate(rational.get(), CAGD_CONST_U_DIR), nullptr);
}

TEST(Moebius, SameCurveUnderTheParameterMap)
{
    Crv bzr = RandomBspCrv(4, 4, true, EndCond::Open, 17u);
    ASSERT_TRUE(bzr);
    // Order 4 with four control points and open ends is a single span, so the conversion yields
    // one Bezier curve. The check on Pnext holds that in place, as the rest of the test looks at
    // the first piece.
    Crv c(CagdCnvrtBsp2BzrCrv(bzr.get()));
    ASSERT_TRUE(c && c->Pnext == nullptr);
    for (double ratio : {2.0, 0.5}) {
        Crv m(CagdCrvMoebiusTransform(c.get(), ratio));
        ASSERT_TRUE(m);
        for (int i = 0; i <= 20; ++i) {
            // The map keeps both ends and moves the inside: at t = 0.5 a ratio of 2 gives s = 1 /
            // 1.5 = 2/3, and a ratio of 0.5 gives 0.25 / 0.75 = 1/3. For positive ratios the
            // denominator stays positive on [0, 1].
            const double t = i / 20.0, s = ratio * t / ((1 - t) + ratio * t);
            double p[3], q[3];
            ASSERT_TRUE(EvalE3(m.get(), t, p) && EvalE3(c.get(), s, q));
            EXPECT_LT(Dist(p, q), 1e-13) << ratio << " " << t;
        }
    }
    // Put into the map, a ratio of 0 would collapse the curve to its start, so it serves as a
    // request instead: choose the ratio that makes the two end weights equal. Points[0] holds the
    // weights, and index 3 is the last one of a cubic.
    Crv equal(CagdCrvMoebiusTransform(c.get(), 0.0));
    ASSERT_TRUE(equal);
    EXPECT_NEAR(equal->Points[0][0], equal->Points[0][3], 1e-14);
    EXPECT_EQ(CagdCrvMoebiusTransform(bzr.get(), 2.0), nullptr); // a B-spline of several pieces
    // A negative ratio has to be refused because the map gets a pole inside the domain: with -1
    // the denominator is 1 - 2t, which is zero at t = 0.5.
    EXPECT_EQ(CagdCrvMoebiusTransform(c.get(), -1.0), nullptr);

    Srf s = RandomBzrSrf(3, 4, false, 4u);
    Srf ms(CagdSrfMoebiusTransform(s.get(), 3.0, CAGD_CONST_V_DIR));
    ASSERT_TRUE(ms);
    for (int i = 0; i <= 6; ++i)
        for (int j = 0; j <= 6; ++j) {
            // Just v is remapped and u passes through unchanged. With ratio 3, v = 0.5 goes to 1.5
            // / 2 = 0.75.
            const double u = i / 6.0, v = j / 6.0, w = 3 * v / ((1 - v) + 3 * v);
            double p[3], q[3];
            ASSERT_TRUE(SrfE3(ms.get(), u, v, p) && SrfE3(s.get(), u, w, q));
            EXPECT_LT(Dist(p, q), 1e-13);
        }
}

TV SheareBox()
{
    // (u, v, w) -> (2u + v, 3v, u + w): Jacobian determinant 6 everywhere.
    TV tv(TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE));
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) {
                // Trilinear interpolation reproduces a linear map exactly, so setting the eight
                // corners is enough. Corner (1, 1, 1), for example, lands on (3, 3, 2).
                const int idx = TRIV_MESH_UVW(tv.get(), i, j, k);
                tv->Points[1][idx] = 2 * i + j;
                tv->Points[2][idx] = 3 * j;
                tv->Points[3][idx] = i + k;
            }
    return tv;
}

TEST(TrivVolume, LinearMapAndAdditivityUnderSubdivision)
{
    TV box = SheareBox();
    EXPECT_NEAR(TrivTVVolume(box.get(), FALSE), 6.0, 1e-13);
    // Reversing one direction negates the Jacobian determinant, so the signed volume turns from 6
    // to -6, while passing TRUE gives the absolute value, 6 again.
    TV reversed(TrivTVReverseDir(box.get(), CAGD_CONST_W_DIR));
    ASSERT_TRUE(reversed);
    EXPECT_NEAR(TrivTVVolume(reversed.get(), FALSE), -6.0, 1e-13);
    EXPECT_NEAR(TrivTVVolume(reversed.get(), TRUE), 6.0, 1e-13);

    const int orders[3] = {3, 3, 2}, lengths[3] = {4, 5, 3};
    for (bool rational : {false, true}) {
        TV tv = RandomBspTV(orders, lengths, rational, EndCond::Open, 23u);
        ASSERT_TRUE(tv);
        double u0, u1, v0, v1, w0, w1;
        ASSERT_TRUE(TrivTVDomain(tv.get(), &u0, &u1, &v0, &v1, &w0, &w1));
        // The cut is at 70% of the u domain, which makes the two pieces unequal. They come back as
        // one list, and the second is reached through Pnext.
        TV halves(TrivTVSubdivAtParam(tv.get(), 0.3 * u0 + 0.7 * u1, CAGD_CONST_U_DIR));
        ASSERT_TRUE(halves && halves->Pnext);
        // Signed: the quadrature is exact for polynomials (its Jacobian may
        // change sign, so the absolute form is not).
        const double whole = TrivTVVolume(tv.get(), FALSE);
        const double sum = TrivTVVolume(halves.get(), FALSE) + TrivTVVolume(halves->Pnext, FALSE);
        // The tolerance is relative to the volume, and looser for the rational case, where the
        // integrand is no polynomial and the quadrature has an error of its own.
        EXPECT_NEAR(whole, sum, (rational ? 1e-9 : 1e-12) * std::fabs(whole)) << rational;
    }
}

TEST(TrivReverse, ReversedAndExchangedDirectionsEvaluateAlike)
{
    const int orders[3] = {3, 2, 4}, lengths[3] = {4, 3, 5};
    TV tv = RandomBspTV(orders, lengths, true, EndCond::Open, 31u);
    ASSERT_TRUE(tv);
    TV rev(TrivTVReverseDir(tv.get(), CAGD_CONST_V_DIR));
    TV swapped(TrivTVReverse2Dirs(tv.get(), CAGD_CONST_U_DIR, CAGD_CONST_W_DIR));
    ASSERT_TRUE(rev && swapped);
    // Orders and lengths must travel with their direction: the new u order is the old w order, 4,
    // and the new w length is the old u length, also 4.
    EXPECT_EQ(swapped->UOrder, 4);
    EXPECT_EQ(swapped->WLength, 4);
    double lo[3], hi[3];
    ASSERT_TRUE(TrivTVDomain(tv.get(), &lo[0], &hi[0], &lo[1], &hi[1], &lo[2], &hi[2]));
    for (double u : Inside(lo[0], hi[0], 3))
        for (double v : Inside(lo[1], hi[1], 3))
            for (double w : Inside(lo[2], hi[2], 3)) {
                double a[CAGD_MAX_PT_SIZE], b[CAGD_MAX_PT_SIZE], c[CAGD_MAX_PT_SIZE];
                ASSERT_TRUE(TrivTVEvalToData(tv.get(), u, v, w, a));
                // Reversal keeps the domain, so the matching parameter is the mirror image lo + hi
                // - v; on [0, 1], v = 0.2 is compared with 0.8.
                ASSERT_TRUE(TrivTVEvalToData(rev.get(), u, lo[1] + hi[1] - v, w, b));
                ASSERT_TRUE(TrivTVEvalToData(swapped.get(), w, v, u, c));
                // The trivariate is rational, so four values are compared, the weight as well as
                // the three coordinates. This is stricter than comparing projected points.
                for (int k = 0; k < 4; ++k) {
                    EXPECT_NEAR(a[k], b[k], 1e-13);
                    EXPECT_NEAR(a[k], c[k], 1e-13);
                }
            }
    // Exchanging a direction with itself is refused instead of returning a copy.
    EXPECT_EQ(TrivTVReverse2Dirs(tv.get(), CAGD_CONST_U_DIR, CAGD_CONST_U_DIR), nullptr);
}

TEST(TriSrfIso, IsoCurvesFollowTheBernsteinSum)
{
    // n counts the control points along an edge and d is the degree, so the cubic here has 4 + 3 +
    // 2 + 1 = 10 control points.
    const int n = 4, d = n - 1;
    std::unique_ptr<TrngTriangSrfStruct, void (*)(TrngTriangSrfStruct *)> t(
        TrngTriSrfNew(TRNG_TRISRF_BEZIER_TYPE, CAGD_PT_E3_TYPE, n), TrngTriSrfFreeList);
    ASSERT_TRUE(t);
    const int size = TrngTriSrfMeshSize(t.get());
    for (int i = 0; i < size; ++i)
        for (int c = 1; c <= 3; ++c)
            t->Points[c][i] = std::sin(1.3 * i + c) + 0.1 * c * i;
    // T(u, v, w) = sum n!/(i! j! k!) u^i v^j w^k P(i, j), k = d - i - j.
    auto eval = [&](double u, double v, double w, double Out[3]) {
        for (int c = 0; c < 3; ++c)
            Out[c] = 0;
        for (int j = 0; j <= d; ++j)
            for (int i = 0; i + j <= d; ++i) {
                const int k = d - i - j;
                // tgamma(m) is (m - 1)!, so tgamma(n) is the factorial of the degree: 3! = 6 here.
                // For i = j = k = 1 the coefficient is 6 / (1 * 1 * 1) = 6.
                const double b = std::tgamma(n) / (std::tgamma(i + 1) * std::tgamma(j + 1) *
                                                  std::tgamma(k + 1)) *
                                 std::pow(u, i) * std::pow(v, j) * std::pow(w, k);
                // The rows shrink by one point as j grows, so row j starts after n + (n - 1) + ...
                // points. For n = 4 row 2 starts at 8 - 1 = 7, and the last point (j = 3, i = 0)
                // is at 12 - 3 = 9.
                const int idx = j * n - j * (j - 1) / 2 + i;
                for (int c = 0; c < 3; ++c)
                    Out[c] += b * t->Points[c + 1][idx];
            }
    };
    const double fixed = 0.3;
    for (CagdSrfDirType dir : {CAGD_CONST_U_DIR, CAGD_CONST_V_DIR, CAGD_CONST_W_DIR}) {
        Crv iso(TrngCrvFromTriSrf(t.get(), fixed, dir));
        ASSERT_TRUE(iso);
        for (double s : Inside(0, 1, 9)) {
            // The three parameters must sum to 1, so the two free ones share 1 - fixed = 0.7. The
            // curve's parameter s grows with the first free one in the order u, v, w; following
            // the other would trace the curve backwards.
            const double a = (1 - fixed) * s, b = (1 - fixed) * (1 - s);
            double p[3], q[3];
            if (dir == CAGD_CONST_U_DIR)
                eval(fixed, a, b, q);
            else if (dir == CAGD_CONST_V_DIR)
                eval(a, fixed, b, q);
            else
                eval(a, b, fixed, q);
            ASSERT_TRUE(EvalE3(iso.get(), s, p));
            EXPECT_LT(Dist(p, q), 1e-13) << dir << " " << s;
        }
    }
    std::unique_ptr<VPPolygonStruct, void (*)(VPPolygonStruct *)> mesh(
        TrngTriSrf2CtrlMesh(t.get()), VPFreePolygonList);
    ASSERT_TRUE(mesh);
}

TEST(CrvMoments, CentreAndAxisOfACircleAndASegment)
{
    const double centre[3] = {1, 2, 0};
    Crv circle(BspCrvCreateCircle(centre, 3.0));
    double p[3], v[3];
    // Just the centre is compared for the circle: by symmetry no direction in its plane is
    // preferred, so the axis in v has no definite expected value.
    ASSERT_TRUE(CagdCrvFirstMoments(circle.get(), 1000, p, v));
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(p[c], centre[c], 1e-9);
    Crv seg(BzrCrvNew(2, CAGD_PT_E3_TYPE));
    const double ends[2][3] = {{0, 0, 0}, {2, 4, 4}};
    for (int i = 0; i < 2; ++i)
        for (int c = 0; c < 3; ++c)
            seg->Points[c + 1][i] = ends[i][c];
    ASSERT_TRUE(CagdCrvFirstMoments(seg.get(), 1000, p, v));
    // The segment (2, 4, 4) has length 6, which gives the unit axis (1/3, 2/3, 2/3) and the
    // midpoint (1, 2, 2). The axis is compared with its sign, so it has to run from the start to
    // the end.
    const double mid[3] = {1, 2, 2}, axis[3] = {1.0 / 3, 2.0 / 3, 2.0 / 3};
    EXPECT_LT(Dist(p, mid), 1e-12);
    EXPECT_LT(Dist(v, axis), 1e-12);
}

TEST(SrfSubdivAtCurve, PiecesAreTheSurfaceOverEachSide)
{
    Srf s = RandomBzrSrf(4, 3, true, 8u);
    ASSERT_TRUE(s);
    // A cubic uv curve from the edge v = 0 to v = 1, and one from u = 1 to u = 0.
    const double across[2][4] = {{0.3, 0.6, 0.2, 0.5}, {0.0, 0.2, 0.7, 1.0}};
    const double along[2][4] = {{1.0, 0.6, 0.3, 0.0}, {0.4, 0.7, 0.5, 0.6}};
    for (int kind = 0; kind < 2; ++kind) {
        Crv uv(BzrCrvNew(4, CAGD_PT_E2_TYPE));
        for (int i = 0; i < 4; ++i) {
            uv->Points[1][i] = kind == 0 ? across[0][i] : along[0][i];
            uv->Points[2][i] = kind == 0 ? across[1][i] : along[1][i];
        }
        Srf pieces(BzrSrfSubdivAtCurve(s.get(), uv.get()));
        ASSERT_TRUE(pieces && pieces->Pnext);
        for (double r : Inside(0, 1, 5))
            for (double q : Inside(0, 1, 5)) {
                double c[3];
                // The second curve runs from u = 1 to u = 0: the pieces follow it reversed.
                ASSERT_TRUE(EvalE3(uv.get(), kind == 0 ? r : 1 - r, c));
                for (int side = 0; side < 2; ++side) {
                    const CagdSrfStruct *piece = side == 0 ? pieces.get() : pieces->Pnext;
                    // The cut is the coordinate in which the curve separates the two sides: u for
                    // the curve running across v, v for the one running along u.
                    const double cut = kind == 0 ? c[0] : c[1];
                    // q runs over the part of the domain on its own side, [0, cut] for the first
                    // piece and [cut, 1] for the second. With cut = 0.4 and q = 0.5 that gives x =
                    // 0.2 and x = 0.7. The list must therefore start with the lower side.
                    const double x = side == 0 ? q * cut : cut + q * (1 - cut);
                    double got[3], expect[3];
                    if (kind == 0) {
                        ASSERT_TRUE(SrfE3(piece, q, r, got));
                        // A piece's second parameter is the curve's parameter, not the surface's
                        // v, so the expected point takes its v from the curve, c[1]. In the other
                        // case below the roles of u and v are swapped.
                        ASSERT_TRUE(SrfE3(s.get(), x, c[1], expect));
                    } else {
                        ASSERT_TRUE(SrfE3(piece, r, q, got));
                        ASSERT_TRUE(SrfE3(s.get(), c[0], x, expect));
                    }
                    EXPECT_LT(Dist(got, expect), 1e-12) << kind << side << r << q;
                }
            }
    }
    // This line from (0.2, 0.2) to (0.6, 0.6) starts and ends inside the domain, so it does not
    // divide the surface and the call has to return null.
    Crv inner(BzrCrvNew(2, CAGD_PT_E2_TYPE));
    inner->Points[1][0] = inner->Points[2][0] = 0.2;
    inner->Points[1][1] = inner->Points[2][1] = 0.6;
    EXPECT_EQ(BzrSrfSubdivAtCurve(s.get(), inner.get()), nullptr);
}

TEST(VModelSubdiv, ElementsAreCutOrGoWholeToTheirSide)
{
    const int orders[3] = {2, 3, 2}, lengths[3] = {3, 3, 2};
    TV a = RandomBspTV(orders, lengths, false, EndCond::Open, 41u);
    TV b = RandomBspTV(orders, lengths, false, EndCond::Open, 42u);
    double lo[3], hi[3];
    ASSERT_TRUE(TrivTVDomain(a.get(), &lo[0], &hi[0], &lo[1], &hi[1], &lo[2], &hi[2]));
    // b lies wholly above the cut along w.
    const double cut = 0.5 * (lo[2] + hi[2]);
    // Adding one offset to every knot moves the domain without changing the shape. b then starts
    // at the w where a ends, provided both began with the same w domain; for [0, 1] the cut is at
    // 0.5 and b covers [1, 2].
    for (int i = 0; i < b->WLength + b->WOrder; ++i)
        b->WKnotVector[i] += hi[2] - lo[2];
    // The smart pointers give up their trivariates here, so a and b must not be used afterwards.
    // The elements are linked before the model is built from the first, and the model's deleter
    // then frees the whole chain.
    VMdlVolumeElementStruct *ea = VMdlVolumeElementNew(a.release(), nullptr);
    VMdlVolumeElementStruct *eb = VMdlVolumeElementNew(b.release(), nullptr);
    ea->Pnext = eb;
    std::unique_ptr<VMdlVModelStruct, void (*)(VMdlVModelStruct *)> model(VMdlVModelNew(ea),
                                                                        VMdlVModelFreeList);
    std::unique_ptr<VMdlVModelStruct, void (*)(VMdlVModelStruct *)> pieces(
        VMdlSubdivideVModel(nullptr, model.get(), CAGD_CONST_W_DIR, cut), VMdlVModelFreeList);
    ASSERT_TRUE(pieces && pieces->Pnext);
    auto count = [](const VMdlVModelStruct *M) {
        int n = 0;
        for (const VMdlVolumeElementStruct *e = M->VolElements; e != nullptr; e = e->Pnext)
            ++n;
        return n;
    };
    // The lower model comes first and holds the lower half of a. The upper one holds the other
    // half of a and the whole of b, which makes two elements.
    EXPECT_EQ(count(pieces.get()), 1);
    EXPECT_EQ(count(pieces->Pnext), 2);
    double l2[3], h2[3];
    ASSERT_TRUE(TrivTVDomain(pieces->VolElements->TV, &l2[0], &h2[0], &l2[1], &h2[1], &l2[2],
                             &h2[2]));
    EXPECT_DOUBLE_EQ(h2[2], cut);
    // A cut below both elements leaves nothing on one side, so the result is null. The model is
    // used again here, so the earlier subdivision must have left it intact.
    EXPECT_EQ(VMdlSubdivideVModel(nullptr, model.get(), CAGD_CONST_W_DIR, lo[2] - 1.0), nullptr);
}

TEST(TrivCtlMesh, LinesAlongEveryDirection)
{
    const int orders[3] = {2, 2, 2}, lengths[3] = {3, 2, 2};
    TV tv = RandomBspTV(orders, lengths, false, EndCond::Open, 2u);
    std::unique_ptr<VPPolygonStruct, void (*)(VPPolygonStruct *)> mesh(TrivTV2CtrlMesh(tv.get()),
                                                                      VPFreePolygonList);
    ASSERT_TRUE(mesh);
    // 2 x 2 lines along u, 3 x 2 along v, 3 x 2 along w.
    EXPECT_EQ(VPPolyListLen(mesh.get()), 16);
    // The list has to begin with a line along u, which has three points while those along v and w
    // have two, and that line has to start at the first control point.
    EXPECT_EQ(VPVrtxListLen(mesh->PVertex), 3);
    for (int c = 0; c < 3; ++c)
        EXPECT_DOUBLE_EQ(mesh->PVertex->Coord[c], tv->Points[c + 1][0]);
}

} // namespace
