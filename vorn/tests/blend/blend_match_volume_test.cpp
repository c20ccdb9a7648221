// Trivariate Jacobians, shape blends, blends of two surfaces, curve matching
// and marching-cube iso-surfaces, against closed forms.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cagd_blend.h"
#include "cagd_match.h"
#include "cagd_srf_extra.h"
#include "mvar_tv_jacobian.h"
#include "symb_blend.h"
#include "symb_compose_pieces.h"
#include "triv_extra.h"
#include "user_march_cube.h"

namespace {

// The trilinear Bezier trivariate T(u, v, w) = A (u, v, w) + B.
TrivTVStruct *AffineTV(const double A[3][3], const double B[3])
{
    // Order 2 in each direction leaves only the eight corner control points, which are the images
    // of the unit cube's corners. Coordinates start at Points[1], hence the c + 1 below.
    TrivTVStruct *tv = TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE);
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i)
                for (int c = 0; c < 3; ++c)
                    tv->Points[c + 1][TRIV_MESH_UVW(tv, i, j, k)] =
                        A[c][0] * i + A[c][1] * j + A[c][2] * k + B[c];
    return tv;
}

// The identity over [0, 1]^3 as an order-3 Bezier (control points at
// halves), so that it has one interior control point.
TrivTVStruct *IdentityTV3()
{
    TrivTVStruct *tv = TrivBzrTVNew(3, 3, 3, CAGD_PT_E3_TYPE);
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                const int at = TRIV_MESH_UVW(tv, i, j, k);
                // Evenly spaced control points reproduce a linear function, so 0, 1/2, 1 give x =
                // u. The divisor is a double because 1 / 2 in integers would collapse the middle
                // point to 0.
                tv->Points[1][at] = i / 2.0;
                tv->Points[2][at] = j / 2.0;
                tv->Points[3][at] = k / 2.0;
            }
    return tv;
}

// Reads a scalar multivariate at one parameter triple. A rational result holds the weight first
// and must be divided by it; a polynomial one has its value in b[0].
double MVValue(const MvarMVStruct *MV, double u, double v, double w)
{
    const double p[3] = {u, v, w};
    const double *b = MvarMVEval(MV, p);
    return CAGD_IS_RATIONAL_PT(MV->PType) ? b[1] / b[0] : b[0];
}

TEST(TVJacobian, AffineIsItsDeterminantAndSquareIsTwiceU)
{
    // The columns of the matrix are the partial derivatives in u, v and w, so the Jacobian is the
    // same everywhere and equals the determinant.
    const double a[3][3] = {{2, 1, 0}, {0, 3, 1}, {1, 0, 1}}, b[3] = {1, -2, 0.5};
    // det = 2 (3 - 0) - 1 (0 - 1) + 0 = 7.
    TrivTVStruct *tv = AffineTV(a, b);
    MvarMVStruct *jac = MvarCalculateTVJacobian(tv);
    ASSERT_NE(jac, nullptr);
    for (double u : {0.0, 0.3, 1.0})
        for (double w : {0.0, 0.6, 1.0})
            EXPECT_NEAR(MVValue(jac, u, 0.7 * u, w), 7.0, 1e-12);
    // Freed here because the pointer is reused for the second volume. The trivariate itself is
    // kept for the ratio check further down.
    MvarMVFree(jac);

    // x = u^2 (Bezier 0, 0, 1), y = v, z = w: the Jacobian is 2u.
    TrivTVStruct *sq = TrivBzrTVNew(3, 2, 2, CAGD_PT_E3_TYPE);
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 3; ++i) {
                const int at = TRIV_MESH_UVW(sq, i, j, k);
                sq->Points[1][at] = i == 2 ? 1.0 : 0.0;
                sq->Points[2][at] = j;
                sq->Points[3][at] = k;
            }
    jac = MvarCalculateTVJacobian(sq);
    ASSERT_NE(jac, nullptr);
    for (double u : {0.0, 0.25, 0.9})
        EXPECT_NEAR(MVValue(jac, u, 0.5, 0.5), 2 * u, 1e-12);
    MvarMVFree(jac);
    // A constant Jacobian is perfectly even and gives 1. The second map's Jacobian 2u drops to 0
    // on the face u = 0, which pulls its ratio to 0.
    EXPECT_NEAR(MvarTrivJacobianRatio(tv), 1.0, 1e-12);
    EXPECT_NEAR(MvarTrivJacobianRatio(sq), 0.0, 1e-12);
    TrivTVFree(tv);
    TrivTVFree(sq);

    // Two coordinates give no 3 x 3 determinant. One function reports this with a null pointer,
    // the other with the exact value -2.0.
    TrivTVStruct *flat = TrivBzrTVNew(2, 2, 2, CAGD_PT_E2_TYPE);
    EXPECT_EQ(MvarCalculateTVJacobian(flat), nullptr);
    EXPECT_EQ(MvarTrivJacobianImprove(flat, 0.5, 3), -2.0);
    TrivTVFree(flat);
}

TEST(TVJacobian, ImproveRaisesTheRatioAndKeepsTheBoundary)
{
    TrivTVStruct *tv = IdentityTV3();
    // The only control point with no index at 0 or 2, hence the only one off the boundary. The
    // index also fits the second volume below, which has the same orders.
    const int mid = TRIV_MESH_UVW(tv, 1, 1, 1);
    // Moves the interior point from (0.5, 0.5, 0.5) to (0.85, 0.2, 0.5), which makes the Jacobian
    // uneven while the boundary stays that of the unit cube.
    tv->Points[1][mid] = 0.85;
    tv->Points[2][mid] = 0.2;
    // The improvement works in place, so the comparison further down needs a copy taken
    // beforehand.
    TrivTVStruct *before = TrivTVCopy(tv);
    const double r0 = MvarTrivJacobianRatio(tv);
    // Guards the premise: if the shifted point did not spoil the ratio, a later rise would prove
    // little.
    ASSERT_LT(r0, 0.9);
    const double r1 = MvarTrivJacobianImprove(tv, 0.5, 10);
    EXPECT_GT(r1, r0);
    // The returned ratio must describe the volume as it was left, not some intermediate step.
    EXPECT_DOUBLE_EQ(r1, MvarTrivJacobianRatio(tv));
    for (int n = 0; n < 27; ++n) {
        if (n == mid)
            continue;
        // Compared exactly, without a tolerance: boundary points must not be rewritten at all, not
        // even with rounding.
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(tv->Points[c][n], before->Points[c][n]);
    }
    // Already even: nothing to gain, nothing moves.
    TrivTVStruct *even = IdentityTV3();
    EXPECT_NEAR(MvarTrivJacobianImprove(even, 0.5, 5), 1.0, 1e-12);
    EXPECT_EQ(even->Points[1][mid], 0.5);
    TrivTVFree(tv);
    TrivTVFree(before);
    TrivTVFree(even);
}

CagdCrvStruct *Line(double x0, double y0, double z0, double x1, double y1, double z1)
{
    // Order 2 makes the curve linear, from the first point at t = 0 to the second at t = 1.
    CagdCrvStruct *c = BzrCrvNew(2, CAGD_PT_E3_TYPE);
    const double p[2][3] = {{x0, y0, z0}, {x1, y1, z1}};
    for (int i = 0; i < 2; ++i)
        for (int d = 0; d < 3; ++d)
            c->Points[d + 1][i] = p[i][d];
    return c;
}

// The order equals the number of coefficients, so the list must not be empty: {1.0} is a constant
// and {1.0, 3.0} is 1 + 2t. The single coordinate goes in Points[1].
CagdCrvStruct *Scalar(std::vector<double> Coefs)
{
    CagdCrvStruct *c = BzrCrvNew(static_cast<int>(Coefs.size()), CAGD_PT_E1_TYPE);
    std::copy(Coefs.begin(), Coefs.end(), c->Points[1]);
    return c;
}

// Returns the point by value, so results of several evaluations can be held side by side.
std::array<double, 3> SrfAt(const CagdSrfStruct *S, double u, double v)
{
    std::array<double, 3> p;
    CagdSrfEvalToE3(S, u, v, p.data());
    return p;
}

TEST(ShapeBlend, InterpolatesThePositionsAndShapesTheTangents)
{
    // The curves d1 and d2 carry tangent vectors rather than positions: d1(u) = (0, 0, 1 + u) and
    // d2(u) = (0, 2 - u, 0).
    CagdCrvStruct *p1 = Line(0, 0, 0, 1, 0, 0), *p2 = Line(0, 1, 0, 1, 1, 1),
                  *d1 = Line(0, 0, 1, 0, 0, 2), *d2 = Line(0, 2, 0, 0, 1, 0);
    CagdCrvStruct *one = Scalar({1.0}), *ramp = Scalar({1.0, 3.0}), *bump = Scalar({2.0, 0.0, 2.0});
    // Shapes of 1: the plain cubic Hermite surface.
    CagdSrfStruct *plain = SymbShapeBlendSrf(p1, p2, d1, d2, one, one);
    CagdSrfStruct *herm = CagdCubicHermiteSrf(p1, p2, d1, d2);
    ASSERT_NE(plain, nullptr);
    for (double u : {0.0, 0.4, 1.0})
        for (double v : {0.0, 0.3, 0.5, 1.0}) {
            const auto a = SrfAt(plain, u, v), b = SrfAt(herm, u, v);
            for (int d = 0; d < 3; ++d)
                EXPECT_NEAR(a[d], b[d], 1e-12);
        }
    // Shaped: s1(v) = 1 + 2v, s2(v) = 2 (1 - v)^2 + 2 v^2; at v = 1/2
    // h00 = h01 = 1/2, h10 = 1/8, h11 = -1/8, s1 = 2, s2 = 1.
    CagdSrfStruct *shaped = SymbShapeBlendSrf(p1, p2, d1, d2, ramp, bump);
    ASSERT_NE(shaped, nullptr);
    for (double u : {0.0, 0.25, 1.0}) {
        double a[3], b[3], t1[3], t2[3];
        CagdCrvEvalToE3(p1, u, a);
        CagdCrvEvalToE3(p2, u, b);
        CagdCrvEvalToE3(d1, u, t1);
        CagdCrvEvalToE3(d2, u, t2);
        // At v = 0 and v = 1 the tangent weights h10 and h11 vanish, so the shape functions must
        // not affect the end curves, whatever their values there.
        const auto s0 = SrfAt(shaped, u, 0.0), s1 = SrfAt(shaped, u, 1.0),
                   sm = SrfAt(shaped, u, 0.5);
        for (int d = 0; d < 3; ++d) {
            EXPECT_NEAR(s0[d], a[d], 1e-12);
            EXPECT_NEAR(s1[d], b[d], 1e-12);
            // At u = 0 the two positions are (0, 0, 0) and (0, 1, 0) and the tangents (0, 0, 1)
            // and (0, 2, 0), so the expected midpoint is (0, 0.5 - 0.25, 0.25) = (0, 0.25, 0.25).
            EXPECT_NEAR(sm[d], 0.5 * a[d] + 0.5 * b[d] + 0.125 * 2 * t1[d] - 0.125 * t2[d], 1e-12);
        }
    }
    // The same constant with a weight added: a rational shape function is refused even though its
    // value is unchanged.
    CagdCrvStruct *rational = CagdCoerceCrvTo(one, CAGD_PT_P1_TYPE, FALSE);
    EXPECT_EQ(SymbShapeBlendSrf(p1, p2, d1, d2, rational, one), nullptr);
    EXPECT_EQ(SymbShapeBlendSrf(p1, nullptr, d1, d2, one, one), nullptr);
    for (CagdCrvStruct *c : {p1, p2, d1, d2, one, ramp, bump, rational})
        CagdCrvFree(c);
    for (CagdSrfStruct *s : {plain, herm, shaped})
        CagdSrfFree(s);
}

// The bilinear patch over [x0, x1] x [y0, y1] at height z = Slope y.
CagdSrfStruct *Patch(double x0, double x1, double y0, double y1, double Slope)
{
    // The first parameter runs along x and the second along y, with control point (i, j) stored at
    // j * 2 + i. The blend test relies on this, as it joins edges of constant v.
    CagdSrfStruct *s = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            const double y = j ? y1 : y0;
            s->Points[1][j * 2 + i] = i ? x1 : x0;
            s->Points[2][j * 2 + i] = y;
            s->Points[3][j * 2 + i] = Slope * y;
        }
    return s;
}

TEST(BlendTwoSurfaces, MeetsBothEdgesWithTheirTangents)
{
    // S1 rises with slope 1 up to y = 1 (z = 1); S2 is flat at z = 0 from y = 3.
    CagdSrfStruct *s1 = Patch(0, 2, 0, 1, 1.0), *s2 = Patch(0, 2, 3, 4, 0.0);
    struct Case {
        int Order;
        double Factor;
    };
    // The four cases cover the plain ruling, an order that gets raised, the cubic with longer
    // tangents, and a higher order with shorter ones.
    for (const Case c : {Case{2, 1.0}, Case{3, 1.0}, Case{4, 2.0}, Case{6, 0.5}}) {
        CagdSrfStruct *b = CagdBlendTwoSurfaces(s1, s2, c.Order, c.Factor);
        ASSERT_NE(b, nullptr) << c.Order;
        // Matching two positions and two tangents takes at least a cubic, so order 3 becomes 4.
        // Orders 2, 4 and 6 stay as they are.
        EXPECT_EQ(b->VOrder, std::max(c.Order == 2 ? 2 : 4, c.Order));
        for (double u : {0.0, 0.5, 1.0}) {
            const auto a = SrfAt(b, u, 0.0), e = SrfAt(b, u, 1.0);
            // The patches span x from 0 to 2 over the unit parameter, so the blend must keep the
            // same u on the shared edge.
            EXPECT_NEAR(a[0], 2 * u, 1e-12);
            EXPECT_NEAR(a[1], 1.0, 1e-12);
            EXPECT_NEAR(a[2], 1.0, 1e-12);
            EXPECT_NEAR(e[1], 3.0, 1e-12);
            EXPECT_NEAR(e[2], 0.0, 1e-12);
            double t0[3], t1[3];
            // Holding u constant gives the derivative in v, across the blend. The FALSE leaves its
            // length intact, which the checks need: the ruling expects (2, -1) in y and z, not a
            // unit vector.
            CagdSrfTangentToData(b, u, 0.0, CAGD_CONST_U_DIR, FALSE, t0);
            CagdSrfTangentToData(b, u, 1.0, CAGD_CONST_U_DIR, FALSE, t1);
            if (c.Order == 2) {
                // The ruling from (2u, 1, 1) to (2u, 3, 0).
                EXPECT_NEAR(t0[1], 2.0, 1e-12);
                EXPECT_NEAR(t0[2], -1.0, 1e-12);
            } else {
                // Factor times S1's dS/dv = (0, 1, 1) and S2's (0, 1, 0).
                EXPECT_NEAR(t0[1], c.Factor, 1e-12);
                EXPECT_NEAR(t0[2], c.Factor, 1e-12);
                EXPECT_NEAR(t1[1], c.Factor, 1e-12);
                EXPECT_NEAR(t1[2], 0.0, 1e-12);
            }
        }
        CagdSrfFree(b);
    }
    // Order 1 is too low to join two edges, since a constant in v cannot reach both.
    EXPECT_EQ(CagdBlendTwoSurfaces(s1, s2, 1, 1.0), nullptr);
    EXPECT_EQ(CagdBlendTwoSurfaces(s1, nullptr, 4, 1.0), nullptr);
    CagdSrfFree(s1);
    CagdSrfFree(s2);
}

TEST(MatchCurves, RecoversTheReparametrisation)
{
    // A planar cubic and the same curve through phi(t) = (t + t^2) / 2.
    CagdCrvStruct *c1 = BzrCrvNew(4, CAGD_PT_E3_TYPE);
    const double pts[4][3] = {{0, 0, 0}, {1, 2, 0}, {3, -1, 0}, {4, 1, 0}};
    for (int i = 0; i < 4; ++i)
        for (int d = 0; d < 3; ++d)
            c1->Points[d + 1][i] = pts[i][d];
    // The coefficients expand to 2t(1 - t) / 4 + t^2 = (t + t^2) / 2, which rises from 0 to 1 and
    // so keeps the curve's ends.
    CagdCrvStruct *phi = Scalar({0.0, 0.25, 1.0});
    // This gives c2(t) = c1(phi(t)): the same trace at another speed, so the exact answer is known
    // and any mismatch comes from the matching.
    CagdCrvStruct *c2 = SymbComposePeriodicCrvCrv(c1, phi, 0.0);
    ASSERT_NE(c2, nullptr);
    CagdCrvStruct *r = CagdMatchingTwoCurves(c1, c2, 2, 100, 4, FALSE, FALSE, FALSE, 0, nullptr);
    ASSERT_NE(r, nullptr);
    double worst = 0.0;
    // Compares points at equal parameters, not just the traces, so an unmatched c2 would fail. The
    // z coordinate is left out because the control points all have z = 0.
    for (int i = 0; i <= 50; ++i) {
        double a[3], b[3];
        CagdCrvEvalToE3(c1, i / 50.0, a);
        CagdCrvEvalToE3(r, i / 50.0, b);
        worst = std::max(worst, std::hypot(a[0] - b[0], a[1] - b[1]));
    }
    EXPECT_LT(worst, 1e-3);
    // The map itself: s(t) inverts phi, (-1 + sqrt(1 + 8t)) / 2.
    CagdCrvStruct *s = CagdMatchingTwoCurves(c1, c2, 2, 100, 4, FALSE, FALSE, TRUE, 0, nullptr);
    ASSERT_NE(s, nullptr);
    for (double t : {0.1, 0.5, 0.9}) {
        // Solving s + s^2 = 2t gives the expected formula. At t = 0.5 it is 0.618, and phi(0.618)
        // = (0.618 + 0.382) / 2 = 0.5.
        EXPECT_NEAR(CagdCrvEval(s, t)[0], (-1 + std::sqrt(1 + 8 * t)) / 2, 1e-3);
    }
    // Backward: c2 reversed matched backward gives c1 again.
    CagdCrvStruct *back = CagdCrvReverse(c2);
    CagdCrvStruct *rb = CagdMatchingTwoCurves(c1, back, 2, 100, 4, FALSE, TRUE, FALSE, 0, nullptr);
    ASSERT_NE(rb, nullptr);
    double mid[3], want[3];
    CagdCrvEvalToE3(rb, 0.3, mid);
    CagdCrvEvalToE3(c1, 0.3, want);
    EXPECT_LT(std::hypot(mid[0] - want[0], mid[1] - want[1]), 1e-3);
    // The only change from the first call is the fourth argument, 2 in place of 100, which is
    // refused with a null pointer.
    EXPECT_EQ(CagdMatchingTwoCurves(c1, c2, 2, 2, 4, FALSE, FALSE, FALSE, 0, nullptr), nullptr);
    for (CagdCrvStruct *c : {c1, phi, c2, r, s, back, rb})
        CagdCrvFree(c);
}

TEST(MatchCurves, NormsVanishOnTheirIdealPairs)
{
    const double o[3] = {0, 0, 0}, x[3] = {1, 0, 0}, y[3] = {0, 1, 0}, z[3] = {0, 0, 1};
    const double p2[3] = {0, 2, 0}, q2[3] = {2, 2, 0}, r2[3] = {1, 1, 0};
    struct Case {
        CagdMatchNormFuncType Norm;
        const double *P2, *T2; // the second point and tangent; the first is o, x
        double Want;
    };
    // The distance rows give the squared chord, 2^2 + 2^2 = 8 for q2, and 0 for coincident points
    // despite perpendicular tangents. The morph rows share the chord q2 and differ only in
    // tangent: 0 when parallel, 1 when perpendicular.
    const Case cases[] = {
        {CagdMatchDistNorm, q2, x, 8.0},
        {CagdMatchDistNorm, o, y, 0.0},
        {CagdMatchRuledNorm, p2, x, 0.0},   // coplanar: developable ruling
        {CagdMatchRuledNorm, z, y, 1.0},    // d = z, x cross y = z
        {CagdMatchMorphNorm, q2, x, 0.0},
        {CagdMatchMorphNorm, q2, y, 1.0},
        {CagdMatchBisectorNorm, p2, x, 0.0}, // chord y square to both
        {CagdMatchBisectorNorm, r2, y, 4.0}, // chord (1, 1, 0) . (x + y) = 2
        {CagdMatchRuled2Norm, p2, x, 0.0},
        {CagdMatchRuled2Norm, q2, x, 1.0},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(c.Norm(o, x, c.P2, c.T2), c.Want, 1e-12);
}

// Vertices merged by exact position: V - E + F, and whether every edge
// borders exactly two triangles.
struct MeshTopology {
    int Euler = 0;
    // Starts false, so a count that is abandoned early reads as an open mesh.
    bool Closed = false;
    int Triangles = 0;
    // Positive when the triangles wind counterclockwise seen from outside, so it checks
    // orientation as well as size.
    double SignedVolume = 0.0;
};

MeshTopology Topology(const VPObjectStruct *Obj)
{
    // Merging by exact coordinates requires neighbouring cubes to compute a shared vertex to the
    // same bits. A difference in the last digit would give two ids and make the mesh look open.
    std::map<std::array<double, 3>, int> ids;
    std::map<std::pair<int, int>, int> edges;
    MeshTopology t;
    for (const VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext) {
        int v[3], n = 0;
        double c[3][3];
        for (const VPVertexStruct *vx = pl->PVertex; vx != nullptr && n < 3; vx = vx->Pnext, ++n) {
            const std::array<double, 3> key = {vx->Coord[0], vx->Coord[1], vx->Coord[2]};
            // A known position keeps its old id, since emplace does not overwrite. A new one gets
            // the current map size, so ids run 0, 1, 2 and so on.
            v[n] = ids.emplace(key, static_cast<int>(ids.size())).first->second;
            std::copy(vx->Coord, vx->Coord + 3, c[n]);
        }
        // A polygon with fewer than three vertices stops the count while Closed is still false, so
        // a test that expects a closed mesh fails.
        if (n != 3)
            return t;
        ++t.Triangles;
        // The smaller id goes first in the key, so the two triangles that run along an edge in
        // opposite directions add to the same count.
        for (int e = 0; e < 3; ++e)
            ++edges[{std::min(v[e], v[(e + 1) % 3]), std::max(v[e], v[(e + 1) % 3])}];
        // Signed volume of the tetrahedron from the origin to the triangle. Summed over a closed,
        // consistently wound mesh the parts outside cancel, so the origin need not lie inside.
        t.SignedVolume += (c[0][0] * (c[1][1] * c[2][2] - c[1][2] * c[2][1]) -
                           c[0][1] * (c[1][0] * c[2][2] - c[1][2] * c[2][0]) +
                           c[0][2] * (c[1][0] * c[2][1] - c[1][1] * c[2][0])) /
                          6.0;
    }
    // The test for emptiness is needed because all_of is true on an empty range, which would call
    // a mesh without triangles closed.
    t.Closed = !edges.empty() &&
               std::all_of(edges.begin(), edges.end(), [](const auto &e) { return e.second == 2; });
    t.Euler = static_cast<int>(ids.size()) - static_cast<int>(edges.size()) + t.Triangles;
    return t;
}

// f = R^2 - |(u, v, w) - (1/2, 1/2, 1/2)|^2 as a quadratic Bezier scalar:
// the Bezier points of (t - 1/2)^2 are 1/4, -1/4, 1/4.
TrivTVStruct *SphereField(double R)
{
    // The field is positive inside the sphere, zero on it and negative outside, with its maximum
    // R^2 at the centre. The iso value 0 is therefore the sphere itself.
    TrivTVStruct *tv = TrivBzrTVNew(3, 3, 3, CAGD_PT_E1_TYPE);
    const double a[3] = {0.25, -0.25, 0.25};
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                tv->Points[1][TRIV_MESH_UVW(tv, i, j, k)] = R * R - a[i] - a[j] - a[k];
    return tv;
}

// Looks at vertices only, not at triangle interiors. An empty mesh gives 0, so this check means
// something only beside one that proves there are triangles.
double WorstRadiusError(const VPObjectStruct *Obj, const double *Center, double R)
{
    double worst = 0.0;
    for (const VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext)
        for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext)
            worst = std::max(worst, std::fabs(std::hypot(v->Coord[0] - Center[0],
                                                         v->Coord[1] - Center[1],
                                                         v->Coord[2] - Center[2]) - R));
    return worst;
}

TEST(MarchingCubes, SphereOfATrivariateIsClosedAndNearTheSphere)
{
    TrivTVStruct *tv = SphereField(0.3);
    // 30 samples per direction, one cube 1/29: the nodes sit at the parameters.
    const double cube[3] = {1 / 29.0, 1 / 29.0, 1 / 29.0}, centre[3] = {0.5, 0.5, 0.5};
    VPObjectStruct *mesh = MCExtractIsoSurface2(tv, 1, TRUE, cube, 1, 10.0, 0.0, FALSE);
    ASSERT_NE(mesh, nullptr);
    const MeshTopology t = Topology(mesh);
    EXPECT_TRUE(t.Closed);
    // V - E + F = 2 is the value for one closed surface without handles; two separate spheres
    // would give 4.
    EXPECT_EQ(t.Euler, 2);
    // The bound is one cube diagonal, about 0.06: each vertex lies in a cube that the sphere
    // passes through.
    EXPECT_LT(WorstRadiusError(mesh, centre, 0.3), std::sqrt(3.0) / 29);
    // Facing the lower values (outward): a positive enclosed volume, near 4/3 pi r^3.
    EXPECT_NEAR(t.SignedVolume, 4.0 / 3.0 * M_PI * 0.027, 0.01);
    // The normals point away from the centre.
    const VPVertexStruct *v = mesh->U.Pl->PVertex;
    double dot = 0.0;
    for (int d = 0; d < 3; ++d)
        dot += v->Normal[d] * (v->Coord[d] - centre[d]);
    EXPECT_GT(dot, 0.0);
    // Every second sample: cubes twice as large, still closed.
    VPObjectStruct *coarse = MCExtractIsoSurface2(tv, 1, FALSE, cube, 2, 10.0, 0.0, FALSE);
    ASSERT_NE(coarse, nullptr);
    EXPECT_EQ(Topology(coarse).Euler, 2);
    EXPECT_LT(Topology(coarse).Triangles, t.Triangles);
    // The field has one scalar coordinate, so asking for the second is refused.
    EXPECT_EQ(MCExtractIsoSurface2(tv, 2, FALSE, cube, 1, 10.0, 0.0, FALSE), nullptr);
    VPFreeObject(mesh);
    VPFreeObject(coarse);
    TrivTVFree(tv);
}

TEST(MarchingCubes, ClosedCapsASurfaceTheGridCuts)
{
    // A sphere larger than the box: open without the layer, closed with it.
    TrivTVStruct *tv = SphereField(0.6);
    const double cube[3] = {0.1, 0.1, 0.1};
    VPObjectStruct *open = MCExtractIsoSurface2(tv, 1, FALSE, cube, 1, 4.0, 0.0, FALSE);
    VPObjectStruct *capped = MCExtractIsoSurface2(tv, 1, FALSE, cube, 1, 4.0, 0.0, TRUE);
    ASSERT_NE(open, nullptr);
    ASSERT_NE(capped, nullptr);
    EXPECT_FALSE(Topology(open).Closed);
    EXPECT_TRUE(Topology(capped).Closed);
    // Capping must fill each hole and leave a single sphere-like surface, without handles or loose
    // pieces.
    EXPECT_EQ(Topology(capped).Euler, 2);
    VPFreeObject(open);
    VPFreeObject(capped);
    TrivTVFree(tv);
}

TEST(MarchingCubes, SphereOfAVolumeFileAndInlineVolume)
{
    const std::string path = ::testing::TempDir() + "mc_sphere.txt";
    const int n = 16;
    // The centre lies midway between nodes 7 and 8 of 0 to 15. The sphere spans 2.3 to 12.7, well
    // inside the grid, so it closes without caps.
    const double r = 5.2, c = 7.5;
    {
        FILE *f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        // Values are written with i running fastest, then j, then k. Seventeen significant digits
        // let each double be read back exactly.
        for (int k = 0; k < n; ++k)
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i)
                    std::fprintf(f, "%.17g\n", r - std::hypot(i - c, j - c, k - c));
        // Must come before the extraction: until the file is closed, part of the values may still
        // sit in the stream's buffer.
        std::fclose(f);
    }
    const double cube[3] = {1, 1, 1}, centre[3] = {c, c, c};
    VPObjectStruct *mesh = MCExtractIsoSurface(path.c_str(), 1, cube, n, n, n, 1, 0.0);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(Topology(mesh).Euler, 2);
    EXPECT_TRUE(Topology(mesh).Closed);
    // The cubes have unit sides here, so one cube diagonal is sqrt(3).
    EXPECT_LT(WorstRadiusError(mesh, centre, r), std::sqrt(3.0));
    // Asks for 16 x 16 x 17 = 4352 values where the file holds 4096, so the short read must be
    // reported.
    EXPECT_EQ(MCExtractIsoSurface(path.c_str(), 1, cube, n, n, n + 1, 1, 0.0), nullptr);
    EXPECT_EQ(MCExtractIsoSurface(path.c_str(), 1, cube, n, n, n, 0, 0.0), nullptr);
    VPFreeObject(mesh);
    // Removed only after the refused calls above, which are given the same path.
    std::remove(path.c_str());

    // 3 x 3 x 3 with one inside node: a closed octahedral cap around it.
    VPObjectStruct *slices = VPGenLISTObject(nullptr);
    for (int k = 0; k < 3; ++k) {
        VPObjectStruct *rows = VPGenLISTObject(nullptr);
        for (int j = 0; j < 3; ++j) {
            VPObjectStruct *row = VPGenLISTObject(nullptr);
            for (int i = 0; i < 3; ++i)
                VPListObjectInsert(row, i, VPGenNUMValObject(i == 1 && j == 1 && k == 1 ? 1 : 0));
            // A null entry at index 3 ends the row; the lists of rows and of slices are ended the
            // same way.
            VPListObjectInsert(row, 3, nullptr);
            VPListObjectInsert(rows, j, row);
        }
        VPListObjectInsert(rows, 3, nullptr);
        VPListObjectInsert(slices, k, rows);
    }
    VPListObjectInsert(slices, 3, nullptr);
    // The threshold 0.5 is halfway between the centre's 1 and its neighbours' 0, so the surface
    // cuts the six grid edges at the centre node. Six vertices, twelve edges and eight triangles
    // give 6 - 12 + 8 = 2.
    VPObjectStruct *cap = MCExtractIsoSurface3(slices, cube, 1, 0.5);
    ASSERT_NE(cap, nullptr);
    EXPECT_TRUE(Topology(cap).Closed);
    EXPECT_EQ(Topology(cap).Euler, 2);
    // The inside node holds the higher value, so a positive volume shows that the triangles face
    // the lower values.
    EXPECT_GT(Topology(cap).SignedVolume, 0.0);
    VPFreeObject(cap);
    VPFreeObject(slices);
}

TEST(AlgebraicProduct, IsTheCoordinateWiseProduct)
{
    CagdCrvStruct *c = Line(1, 2, 3, 3, 0, -1);
    CagdSrfStruct *s = Patch(0, 2, 1, 3, 0.5);
    // The first parameter of the product follows the curve, the other two the surface.
    TrivTVStruct *tv = TrivAlgebraicProdTV(c, s);
    ASSERT_NE(tv, nullptr);
    for (double u : {0.0, 0.4})
        for (double v : {0.2, 1.0}) {
            double a[3], b[3], p[4];
            CagdCrvEvalToE3(c, u, a);
            CagdSrfEvalToE3(s, v, 0.7, b);
            // At u = 0, v = 0.2 the curve gives (1, 2, 3) and the patch (0.4, 2.4, 1.2), so the
            // volume must give (0.4, 4.8, 3.6).
            TrivTVEvalToData(tv, u, v, 0.7, p);
            for (int d = 0; d < 3; ++d)
                EXPECT_NEAR(p[d], a[d] * b[d], 1e-12);
        }
    TrivTVFree(tv);
    CagdCrvFree(c);
    CagdSrfFree(s);
}

} // namespace
