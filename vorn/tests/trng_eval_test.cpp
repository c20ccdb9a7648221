// Triangular surfaces evaluated, their normals and derivatives, against the
// Bernstein sum written out here and against finite differences.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "misc_test_support.h"
#include "trng.h"

namespace
{

using TriSrf = std::unique_ptr<TrngTriangSrfStruct, void (*)(TrngTriangSrfStruct *)>;

// Ties a raw triangle to its free function. The deleter is a function pointer, so a TriSrf cannot
// be default constructed and has to be given one. A null pointer is accepted, which lets tests
// check the handle after wrapping.
TriSrf Own(TrngTriangSrfStruct *T)
{
    return TriSrf(T, TrngTriSrfFreeList);
}

// Position of control point (i, j) in a triangular mesh with n points on a side, stored row by
// row: row j holds n - j points, so the rows before it hold j * n - j * (j - 1) / 2. For n = 4,
// (1, 1) is at 5 and the last point (0, 3) at 12 - 3 = 9. It requires i + j < n.
int Idx(int n, int i, int j)
{
    return j * n - j * (j - 1) / 2 + i;
}

// Uses gamma(k + 1) = k!, so Fact(0) is 1, as the corner terms of the sum need.
double Fact(int k)
{
    return std::tgamma(k + 1.0);
}

// sum n!/(i! j! k!) u^i v^j w^k P(i, j) of the homogeneous coordinates 0..3
// (weight 1 when polynomial), with Centre replacing point (1, 1) when given.
void BernsteinSum(const TrngTriangSrfStruct *T, double u, double v, double Out[4],
                  const double *Centre = nullptr)
{
    // A side of n points means degree n - 1, so a mesh with n = 1 is a constant.
    const int n = T->Length, d = n - 1;
    const bool rational = CAGD_IS_RATIONAL_PT(T->PType);
    for (int c = 0; c < 4; ++c)
        Out[c] = 0.0;
    const double w = 1.0 - u - v;
    for (int j = 0; j <= d; ++j)
        for (int i = 0; i + j <= d; ++i) {
            const int k = d - i - j;
            // std::pow(0, 0) is 1, which keeps the sum right on edges and corners: at u = 0 the
            // terms with i = 0 survive and the rest vanish.
            const double b = Fact(d) / (Fact(i) * Fact(j) * Fact(k)) * std::pow(u, i) *
                             std::pow(v, j) * std::pow(w, k);
            for (int c = 0; c < 4; ++c) {
                double p = c == 0 ? (rational ? T->Points[0][Idx(n, i, j)] : 1.0)
                                  : T->Points[c][Idx(n, i, j)];
                // The replacement ignores the stored point (1, 1). For the cubic Gregory mesh that
                // is the one interior point, whose position depends on where the surface is
                // evaluated.
                if (Centre != nullptr && i == 1 && j == 1)
                    p = Centre[c];
                Out[c] += b * p;
            }
        }
}

// Fills the first Count points with repeatable, uneven values that depend on the index alone, so
// two meshes of the same point type filled alike hold equal points. Count is not checked against
// the mesh; a Gregory triangle of length 4 takes 13, its 10 mesh points and 3 more.
void FillWavy(TrngTriangSrfStruct *T, int Count)
{
    for (int i = 0; i < Count; ++i) {
        for (int c = 1; c <= 3; ++c)
            T->Points[c][i] = std::sin(0.7 * i + 1.9 * c) + 0.2 * c * i;
        if (CAGD_IS_RATIONAL_PT(T->PType)) {
            // The weights lie between 0.7 and 1.3, so a positive combination of them cannot vanish
            // and the division in Euclid stays defined.
            T->Points[0][i] = 1.0 + 0.3 * std::cos(1.1 * i);
            // Rational points are stored premultiplied by their weight, so the weight has to be
            // set before this step.
            for (int c = 1; c <= 3; ++c)
                T->Points[c][i] *= T->Points[0][i];
        }
    }
}

// Evaluates to a Euclidean point for polynomial and rational triangles alike, deriving w so that
// the coordinates sum to one. ASSERT_TRUE needs a void function and returns from this one only:
// after a failed evaluation P is unwritten and the calling test carries on.
void Euclid(const TrngTriangSrfStruct *T, double u, double v, double P[3])
{
    double out[CAGD_MAX_PT_SIZE];
    ASSERT_TRUE(TrngTriSrfEvalToData(T, u, v, 1.0 - u - v, out));
    // The weight comes first only when rational.
    const bool rational = CAGD_IS_RATIONAL_PT(T->PType);
    const double w = rational ? out[0] : 1.0;
    for (int c = 0; c < 3; ++c)
        P[c] = out[c + (rational ? 1 : 0)] / w;
}

// Each sample keeps u, v and w at 0.05 or more, up to rounding. The difference steps of 1e-5
// therefore stay inside the triangle, and the Gregory blend does not divide by zero.
const double kSamples[][2] = {{0.2, 0.3}, {0.6, 0.1}, {0.05, 0.9}, {1.0 / 3, 1.0 / 3}, {0.45, 0.45}};

TEST(TriSrfEval, LinearTriangleIsTheBarycentricCombination)
{
    TriSrf t = Own(TrngBzrTriSrfNew(2, CAGD_PT_E3_TYPE));
    ASSERT_TRUE(t);
    // Mesh order: (i, j) = (0, 0) the w corner, (1, 0) the u corner, (0, 1) v.
    const double pw[3] = {0, 0, 1}, pu[3] = {4, 0, 0}, pv[3] = {0, 2, 0};
    for (int c = 0; c < 3; ++c) {
        t->Points[c + 1][0] = pw[c];
        t->Points[c + 1][1] = pu[c];
        t->Points[c + 1][2] = pv[c];
    }
    // With two points a side the control points are the corners themselves. The sample (0.2, 0.3)
    // has w = 0.5 and must give (0.8, 0.6, 0.5).
    for (const auto &s : kSamples) {
        double p[3];
        Euclid(t.get(), s[0], s[1], p);
        const double w = 1 - s[0] - s[1];
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(p[c], s[0] * pu[c] + s[1] * pv[c] + w * pw[c], 1e-14);
    }
}

TEST(TriSrfEval, PolynomialAndRationalTrianglesFollowTheBernsteinSum)
{
    for (CagdPointType pt : {CAGD_PT_E3_TYPE, CAGD_PT_P3_TYPE})
        for (int n : {1, 3, 5}) {
            TriSrf t = Own(TrngBzrTriSrfNew(n, pt));
            ASSERT_TRUE(t);
            FillWavy(t.get(), TrngTriSrfMeshSize(t.get()));
            for (const auto &s : kSamples) {
                double out[CAGD_MAX_PT_SIZE], want[4];
                ASSERT_TRUE(TrngTriSrfEvalToData(t.get(), s[0], s[1], 1 - s[0] - s[1], out));
                BernsteinSum(t.get(), s[0], s[1], want);
                // Rational results are compared in homogeneous form, weight included and
                // undivided. Polynomial output has no weight slot, so its x at out[0] pairs with
                // want[1].
                const int first = CAGD_IS_RATIONAL_PT(pt) ? 0 : 1;
                for (int c = first; c < 4; ++c)
                    EXPECT_NEAR(out[c - first], want[c], 1e-12) << n << " " << c;
            }
        }
}

TEST(TriSrfEval, BarycentricCoordinatesMustSumToOne)
{
    TriSrf t = Own(TrngBzrTriSrfNew(3, CAGD_PT_E3_TYPE));
    double out[CAGD_MAX_PT_SIZE];
    // A sum of 0.9 is refused, whereas the next call's excess of 5e-6 is within tolerance. A null
    // surface is reported as a failure too.
    EXPECT_FALSE(TrngTriSrfEvalToData(t.get(), 0.3, 0.3, 0.3, out));
    EXPECT_TRUE(TrngTriSrfEvalToData(t.get(), 0.2, 0.3, 0.5 + 5e-6, out));
    EXPECT_FALSE(TrngTriSrfEvalToData(nullptr, 0.2, 0.3, 0.5, out));
}

TEST(TriSrfEval, GregoryTriangleBlendsItsInteriorPoints)
{
    TriSrf g = Own(TrngGrgTriSrfNew(4, CAGD_PT_E3_TYPE));
    ASSERT_TRUE(g);
    // A side of four points is accepted for a Gregory triangle and one of three is refused.
    EXPECT_EQ(TrngGrgTriSrfNew(3, CAGD_PT_E3_TYPE), nullptr);
    FillWavy(g.get(), 13);
    // Corners are the corner points.
    const int corners[3][2] = {{0, 0}, {3, 0}, {0, 3}};
    const double at[3][2] = {{0, 0}, {1, 0}, {0, 1}};
    for (int k = 0; k < 3; ++k) {
        double p[3];
        Euclid(g.get(), at[k][0], at[k][1], p);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(p[c], g->Points[c + 1][Idx(4, corners[k][0], corners[k][1])], 1e-14);
    }
    // Inside: the cubic triangle with the centre (v w G0 + u w G1 + u v G2) / sum.
    for (const auto &s : kSamples) {
        const double u = s[0], v = s[1], w = 1 - u - v;
        double centre[4] = {1, 0, 0, 0};
        // G0, G1 and G2 are stored after the ten mesh points, at 10, 11 and 12. At (0.2, 0.3)
        // their shares are 0.15, 0.10 and 0.06 over 0.31; at the centroid they are equal. The
        // divisor is zero just at the corners, which the samples avoid.
        for (int c = 1; c < 4; ++c)
            centre[c] = (v * w * g->Points[c][10] + u * w * g->Points[c][11] +
                         u * v * g->Points[c][12]) / (v * w + u * w + u * v);
        double want[4], p[3];
        BernsteinSum(g.get(), u, v, want, centre);
        Euclid(g.get(), u, v, p);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(p[c], want[c + 1], 1e-12);
    }
    // On the edge u = 0 only G0 counts: moving G1 and G2 changes nothing there.
    double before[3], after[3];
    // With v = 0.4 and w = 0.6 the blend is 0.24 G0 / 0.24, as both other products contain u. In
    // the Bernstein sum the centre's own term has the factor u as well, so the edge point follows
    // from the mesh points with i = 0.
    Euclid(g.get(), 0.0, 0.4, before);
    for (int c = 1; c < 4; ++c)
        g->Points[c][11] += 5.0, g->Points[c][12] -= 3.0;
    Euclid(g.get(), 0.0, 0.4, after);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(before[c], after[c], 1e-14);
}

TEST(TriSrfEval, OnePieceBsplineIsItsBezierTriangle)
{
    TriSrf b = Own(TrngBspTriSrfNew(3, 3, CAGD_PT_E3_TYPE));
    TriSrf z = Own(TrngBzrTriSrfNew(3, CAGD_PT_E3_TYPE));
    ASSERT_TRUE(b && z);
    // Length 3 with order 3 is a single quadratic piece of six points. Equal fills give both
    // triangles the same control points, so the results should agree to within a few units in the
    // last place.
    FillWavy(b.get(), 6);
    FillWavy(z.get(), 6);
    for (const auto &s : kSamples) {
        double pb[3], pz[3];
        Euclid(b.get(), s[0], s[1], pb);
        Euclid(z.get(), s[0], s[1], pz);
        for (int c = 0; c < 3; ++c)
            EXPECT_DOUBLE_EQ(pb[c], pz[c]);
    }
}

// An order 2 triangle of three pieces a side over the graph z = g(u, v),
// x = u, y = v, control point (i, j) the point over (i, j) / 3; rational
// with weights 1 + 0.3 cos(i + 2 j) when Rational.
TriSrf OrderTwoGraph(bool Rational, double (*G)(double, double))
{
    // Length 4 with order 2 gives three linear pieces along each side. A failed allocation is
    // passed on as an empty handle for the caller to assert on.
    TriSrf t = Own(TrngBspTriSrfNew(4, 2, Rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE));
    if (!t)
        return t;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i + j < 4; ++i) {
            const double u = i / 3.0, v = j / 3.0, w = Rational ? 1 + 0.3 * std::cos(i + 2 * j) : 1;
            const double p[3] = {u, v, G(u, v)};
            // Stored premultiplied by the weight, so that after division control point (i, j) lies
            // on the graph whatever its weight.
            for (int c = 1; c <= 3; ++c)
                t->Points[c][Idx(4, i, j)] = w * p[c - 1];
            if (Rational)
                t->Points[0][Idx(4, i, j)] = w;
        }
    return t;
}

// Curved in both directions, so following the linear pieces gives something different from a
// smooth evaluation of the graph.
double Bumpy(double u, double v)
{
    return std::sin(3 * u) + v * v;
}

// Linear, so linear interpolation between grid points reproduces it without error.
double Flat(double u, double v)
{
    return 2 * u - v + 0.5;
}

TEST(TriSrfEval, OrderTwoBsplineIsLinearOnEachGridTriangle)
{
    // The grid triangles of the split into nine, as corners (i, j).
    std::vector<std::array<std::array<int, 2>, 3>> cells;
    // The six upright cells come from this first push and the three inverted ones, for a + b < 2,
    // from the second. Both corner orders run counterclockwise in (u, v), so both kinds of cell
    // have a normal with positive z.
    for (int b = 0; b < 3; ++b)
        for (int a = 0; a + b < 3; ++a) {
            cells.push_back({{{a, b}, {a + 1, b}, {a, b + 1}}});
            if (a + b < 2)
                cells.push_back({{{a + 1, b + 1}, {a, b + 1}, {a + 1, b}}});
        }
    ASSERT_EQ(cells.size(), 9u);
    for (const bool rational : {false, true}) {
        SCOPED_TRACE(rational ? "rational" : "polynomial");
        TriSrf t = OrderTwoGraph(rational, Bumpy);
        ASSERT_TRUE(t);
        for (const auto &cell : cells) {
            // At its centroid the point is the average of its corners, weighted
            // by their weights when rational; the normal is that of their plane.
            double sum[3] = {0, 0, 0}, wsum = 0, corner[3][3];
            for (int k = 0; k < 3; ++k) {
                const int i = cell[k][0], j = cell[k][1];
                // The same weight formula as in OrderTwoGraph; the two must change together or the
                // rational expectations below no longer apply.
                const double u = i / 3.0, v = j / 3.0, w = rational ? 1 + 0.3 * std::cos(i + 2 * j) : 1;
                const double p[3] = {u, v, Bumpy(u, v)};
                for (int c = 0; c < 3; ++c)
                    sum[c] += w * p[c], corner[k][c] = p[c];
                wsum += w;
                double at[3];
                Euclid(t.get(), u, v, at);
                for (int c = 0; c < 3; ++c)
                    EXPECT_NEAR(at[c], p[c], 1e-14);
            }
            // The average of three corner indices, divided by 3 again to turn grid steps into
            // parameters, hence 9. The cell (0, 0), (1, 0), (0, 1) gives u = v = 1/9.
            const double u = (cell[0][0] + cell[1][0] + cell[2][0]) / 9.0,
                         v = (cell[0][1] + cell[1][1] + cell[2][1]) / 9.0;
            double at[3];
            Euclid(t.get(), u, v, at);
            // At the centroid the three corners have equal barycentric shares of 1/3, which cancel
            // between the weighted sum and the weight sum.
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(at[c], sum[c] / wsum, 1e-14);
            // Weights slide points within a linear cell but do not take them out of the plane of
            // its corners, so the rational and polynomial cases expect the same normal.
            double e1[3], e2[3];
            for (int c = 0; c < 3; ++c)
                e1[c] = corner[1][c] - corner[0][c], e2[c] = corner[2][c] - corner[0][c];
            double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                           e1[0] * e2[1] - e1[1] * e2[0]};
            // The length takes the sign of n[2], so dividing by it yields the unit normal that
            // points toward positive z.
            const double len = std::copysign(std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]), n[2]);
            double nrml[3];
            ASSERT_TRUE(TrngTriSrfNrmlToData(t.get(), u, v, nrml));
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(nrml[c], n[c] / len, 1e-12);
        }
    }
    // A linear function comes back everywhere, on the lines between grid
    // triangles and at the corners too.
    TriSrf flat = OrderTwoGraph(false, Flat);
    ASSERT_TRUE(flat);
    // The list adds places shared by cells: (1/3, 1/3) and (2/3, 0) are grid points, (0.5, 0.5) is
    // on the edge w = 0, and the three corners follow.
    for (const auto &s : {std::array<double, 2>{0.2, 0.3}, {0.6, 0.1}, {0.05, 0.9}, {1.0 / 3, 1.0 / 3},
                          {2.0 / 3, 0}, {0, 0}, {1, 0}, {0, 1}, {0.5, 0.5}}) {
        double at[3];
        Euclid(flat.get(), s[0], s[1], at);
        EXPECT_NEAR(at[0], s[0], 1e-14);
        EXPECT_NEAR(at[1], s[1], 1e-14);
        EXPECT_NEAR(at[2], Flat(s[0], s[1]), 1e-14);
    }
}

TEST(TriSrfEval, BsplineTrianglesOfNoSurfaceAreRefused)
{
    double out[CAGD_MAX_PT_SIZE];
    // Several quadratic pieces; linear pieces on unequal knots.
    TriSrf quadratic = Own(TrngBspTriSrfNew(4, 3, CAGD_PT_E3_TYPE));
    TriSrf unequal = OrderTwoGraph(false, Bumpy);
    ASSERT_TRUE(quadratic && unequal);
    FillWavy(quadratic.get(), 10);
    // Six knots for length 4 and order 2. The inner ones at 0.2 and 0.7 replace even spacing at
    // 1/3 and 2/3, while the mesh itself stays valid.
    const double knots[] = {0, 0, 0.2, 0.7, 1, 1};
    std::copy(std::begin(knots), std::end(knots), unequal->KnotVector);
    for (const TrngTriangSrfStruct *t : {quadratic.get(), unequal.get()}) {
        // A new capture for each surface, so the count of three below means one message from each
        // of the three refused calls.
        vorn_test::CapturedMessages said;
        EXPECT_FALSE(TrngTriSrfEvalToData(t, 0.2, 0.3, 0.5, out));
        EXPECT_FALSE(TrngTriSrfNrmlToData(t, 0.2, 0.3, out));
        EXPECT_EQ(TrngTriSrfDerive(t, CAGD_CONST_U_DIR), nullptr);
        // Refused as a surface that cannot exist, not as work still to do.
        ASSERT_EQ(said.Messages.size(), 3u);
        for (const std::string &m : said.Messages) {
            EXPECT_NE(m.find("only with order 2 on equally spaced knots"), std::string::npos) << m;
            EXPECT_EQ(m.find("not available"), std::string::npos) << m;
        }
    }
    // Linear pieces have no derivative triangle: their partials jump.
    TriSrf linear = OrderTwoGraph(false, Bumpy);
    ASSERT_TRUE(linear);
    // Evaluation is allowed on linear pieces, unlike derivation. It runs before the capture
    // starts, so the one message counted below belongs to TrngTriSrfDerive.
    EXPECT_TRUE(TrngTriSrfEvalToData(linear.get(), 0.2, 0.3, 0.5, out));
    vorn_test::CapturedMessages said;
    EXPECT_EQ(TrngTriSrfDerive(linear.get(), CAGD_CONST_U_DIR), nullptr);
    ASSERT_EQ(said.Messages.size(), 1u);
    EXPECT_NE(said.Messages[0].find("no derivative triangle"), std::string::npos);
}

// Central differences of the Euclidean surface along (1, 0, -1) and (0, 1, -1).
void Partials(const TrngTriangSrfStruct *T, double u, double v, double Su[3], double Sv[3])
{
    // Small enough for a truncation error of order h squared, large enough to keep rounding in the
    // quotient low. As Euclid derives w, raising u by h lowers w by h. The caller must stay at
    // least h away from the edges.
    const double h = 1e-5;
    double a[3], b[3], c[3], d[3];
    Euclid(T, u + h, v, a);
    Euclid(T, u - h, v, b);
    Euclid(T, u, v + h, c);
    Euclid(T, u, v - h, d);
    for (int k = 0; k < 3; ++k) {
        Su[k] = (a[k] - b[k]) / (2 * h);
        Sv[k] = (c[k] - d[k]) / (2 * h);
    }
}

TEST(TriSrfNormal, PlanarTriangleHasThePlaneNormal)
{
    // A quadratic patch in the plane x + 2y + 2z = 3, its points spread unevenly.
    TriSrf t = Own(TrngBzrTriSrfNew(3, CAGD_PT_E3_TYPE));
    const double xy[6][2] = {{0, 0}, {1.5, 0.2}, {3, 0}, {0.1, 1.2}, {1.4, 1.6}, {0.3, 2.5}};
    for (int i = 0; i < 6; ++i) {
        t->Points[1][i] = xy[i][0];
        t->Points[2][i] = xy[i][1];
        // Solves the plane for z, so (1.5, 0.2) gets z = 0.55. With every control point in the
        // plane, the whole patch lies in it, however unevenly the points are spread.
        t->Points[3][i] = (3 - xy[i][0] - 2 * xy[i][1]) / 2;
    }
    for (const auto &s : kSamples) {
        double n[3];
        ASSERT_TRUE(TrngTriSrfNrmlToData(t.get(), s[0], s[1], n));
        // The plane's (1, 2, 2) has length 3. The corners run counterclockwise seen from above,
        // which selects the sign with positive z.
        EXPECT_NEAR(n[0], 1.0 / 3, 1e-12);
        EXPECT_NEAR(n[1], 2.0 / 3, 1e-12);
        EXPECT_NEAR(n[2], 2.0 / 3, 1e-12);
    }
}

TEST(TriSrfNormal, CurvedTrianglesMatchDifferences)
{
    TriSrf rational = Own(TrngBzrTriSrfNew(4, CAGD_PT_P3_TYPE));
    TriSrf gregory = Own(TrngGrgTriSrfNew(4, CAGD_PT_E3_TYPE));
    FillWavy(rational.get(), 10);
    FillWavy(gregory.get(), 13);
    for (const TrngTriangSrfStruct *t : {rational.get(), gregory.get()})
        for (const auto &s : kSamples) {
            double su[3], sv[3], n[3];
            Partials(t, s[0], s[1], su, sv);
            // The cross product Su x Sv fixes the expected orientation as well as the direction.
            // Since Partials differentiates the projected points, the weights are already
            // accounted for in the rational case.
            double want[3] = {su[1] * sv[2] - su[2] * sv[1], su[2] * sv[0] - su[0] * sv[2],
                              su[0] * sv[1] - su[1] * sv[0]};
            const double len = std::sqrt(want[0] * want[0] + want[1] * want[1] + want[2] * want[2]);
            ASSERT_TRUE(TrngTriSrfNrmlToData(t, s[0], s[1], n));
            // The looser tolerance makes room for the error of the differences, not for error in
            // the normal.
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(n[c], want[c] / len, 1e-7) << t->GType;
        }
}

TEST(TriSrfDerive, DerivativesMatchDifferences)
{
    TriSrf t = Own(TrngBzrTriSrfNew(4, CAGD_PT_E3_TYPE));
    FillWavy(t.get(), 10);
    TriSrf du = Own(TrngTriSrfDerive(t.get(), CAGD_CONST_U_DIR));
    TriSrf dv = Own(TrngTriSrfDerive(t.get(), CAGD_CONST_V_DIR));
    TriSrf dw = Own(TrngTriSrfDerive(t.get(), CAGD_CONST_W_DIR));
    ASSERT_TRUE(du && dv && dw);
    // Deriving lowers the degree from 3 to 2, leaving three points a side.
    EXPECT_EQ(du->Length, 3);
    for (const auto &s : kSamples) {
        const double u = s[0], v = s[1], h = 1e-5;
        double su[3], sv[3], a[3], b[3], pu[3], pv[3], pw[3];
        Partials(t.get(), u, v, su, sv);
        // d/dw with u = 1 - v - w: v fixed, w up and u down.
        Euclid(t.get(), u - h, v, a);
        Euclid(t.get(), u + h, v, b);
        Euclid(du.get(), u, v, pu);
        Euclid(dv.get(), u, v, pv);
        Euclid(dw.get(), u, v, pw);
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(pu[c], su[c], 1e-6);
            EXPECT_NEAR(pv[c], sv[c], 1e-6);
            EXPECT_NEAR(pw[c], (a[c] - b[c]) / (2 * h), 1e-6);
        }
    }
    // A constant triangle derives to zero; a direction that is none is refused.
    TriSrf k = Own(TrngBzrTriSrfNew(1, CAGD_PT_E2_TYPE));
    k->Points[1][0] = 3;
    k->Points[2][0] = 4;
    TriSrf dk = Own(TrngTriSrfDerive(k.get(), CAGD_CONST_U_DIR));
    ASSERT_TRUE(dk);
    EXPECT_EQ(dk->Points[1][0], 0.0);
    EXPECT_EQ(TrngTriSrfDerive(t.get(), static_cast<CagdSrfDirType>(7)), nullptr);
}

// The derivative of the Euclidean surface along (DU, DV, -DU - DV) at (u, v):
// central differences inside, second-order one-sided ones on the edge the
// step would cross.
void Difference(const TrngTriangSrfStruct *T, double u, double v, int DU, int DV, double Out[3])
{
    const double h = 1e-5;
    double a[3], b[3], c[3];
    // Only a step that changes a coordinate already at zero would leave the triangle. At (0, 0.4)
    // the u direction is one-sided, while the v direction runs along the edge and stays central.
    // The edge w = 0 is not covered, so callers must keep w well above 2h.
    if ((DU != 0 && u == 0) || (DV != 0 && v == 0)) {
        Euclid(T, u, v, a);
        Euclid(T, u + DU * h, v + DV * h, b);
        Euclid(T, u + 2 * DU * h, v + 2 * DV * h, c);
        // Exact for quadratics, so the error is of order h squared like that of the central form.
        // For f = x * x at 0 it gives 4h * h - 4h * h = 0, the true slope.
        for (int k = 0; k < 3; ++k)
            Out[k] = (-3 * a[k] + 4 * b[k] - c[k]) / (2 * h);
        return;
    }
    Euclid(T, u + DU * h, v + DV * h, a);
    Euclid(T, u - DU * h, v - DV * h, b);
    for (int k = 0; k < 3; ++k)
        Out[k] = (a[k] - b[k]) / (2 * h);
}

// Rational Bezier, rational one-piece B-spline and cubic Gregory triangles
// (polynomial and rational) derive to rational triangles that match central
// differences of the surface itself.
TEST(TriSrfDerive, RationalAndGregoryMatchDifferences)
{
    TriSrf rational = Own(TrngBzrTriSrfNew(4, CAGD_PT_P3_TYPE));
    TriSrf bsp = Own(TrngBspTriSrfNew(3, 3, CAGD_PT_P3_TYPE));
    TriSrf gregory = Own(TrngGrgTriSrfNew(4, CAGD_PT_E3_TYPE));
    TriSrf ratGregory = Own(TrngGrgTriSrfNew(4, CAGD_PT_P3_TYPE));
    ASSERT_TRUE(rational && bsp && gregory && ratGregory);
    FillWavy(rational.get(), 10);
    FillWavy(bsp.get(), 6);
    FillWavy(gregory.get(), 13);
    FillWavy(ratGregory.get(), 13);
    // The last two samples lie on the edges u = 0 and v = 0, where Difference switches to its
    // one-sided form.
    const double samples[][2] = {{0.2, 0.3}, {0.6, 0.1}, {0.05, 0.9}, {1.0 / 3, 1.0 / 3},
                                 {0.0, 0.4}, {0.5, 0.0}};
    for (const TrngTriangSrfStruct *t : {rational.get(), bsp.get(), gregory.get(), ratGregory.get()}) {
        TriSrf du = Own(TrngTriSrfDerive(t, CAGD_CONST_U_DIR));
        TriSrf dv = Own(TrngTriSrfDerive(t, CAGD_CONST_V_DIR));
        TriSrf dw = Own(TrngTriSrfDerive(t, CAGD_CONST_W_DIR));
        ASSERT_TRUE(du && dv && dw) << t->GType;
        // This holds for the polynomial Gregory triangle too: its interior point is a quotient in
        // u, v and w, and so is its derivative.
        EXPECT_TRUE(CAGD_IS_RATIONAL_PT(du->PType));
        // A B-spline keeps its type, but a Gregory triangle becomes a Bezier one, because its
        // blend is absorbed into rational control points.
        EXPECT_EQ(du->GType, t->GType == TRNG_TRISRF_BSPLINE_TYPE ? TRNG_TRISRF_BSPLINE_TYPE
                                                                  : TRNG_TRISRF_BEZIER_TYPE);
        for (const auto &s : samples) {
            const double u = s[0], v = s[1];
            double pu[3], pv[3], pw[3], su[3], sv[3];
            Difference(t, u, v, 1, 0, su);
            Difference(t, u, v, 0, 1, sv);
            Euclid(du.get(), u, v, pu);
            Euclid(dv.get(), u, v, pv);
            Euclid(dw.get(), u, v, pw);
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(pu[k], su[k], 1e-6) << t->GType << " " << u << " " << v;
                EXPECT_NEAR(pv[k], sv[k], 1e-6) << t->GType << " " << u << " " << v;
                // d/dw with u = 1 - v - w is -d/du with w = 1 - u - v.
                EXPECT_NEAR(pw[k], -pu[k], 1e-9);
            }
        }
    }
    // The Gregory derivative's weight vanishes at the corners: no value there.
    TriSrf dg = Own(TrngTriSrfDerive(gregory.get(), CAGD_CONST_U_DIR));
    double out[CAGD_MAX_PT_SIZE];
    EXPECT_FALSE(TrngTriSrfEvalToData(dg.get(), 1.0, 0.0, 0.0, out));
    // Just off the corner the blend's divisor vw + uw + uv is about 0.0197 instead of 0, and
    // evaluation succeeds again.
    EXPECT_TRUE(TrngTriSrfEvalToData(dg.get(), 0.98, 0.01, 0.01, out));
}

} // namespace
