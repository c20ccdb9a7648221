// Implicit conics and quadrics: promotion, transformation by matrices, ellipse
// offsets and quadric surfaces, checked against the implicit equations.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "cagd_conics.h"
#include "triv_implicit.h"

namespace
{

using SrfPtr = std::unique_ptr<CagdSrfStruct, void (*)(CagdSrfStruct *)>;
using CrvPtr = std::unique_ptr<CagdCrvStruct, void (*)(CagdCrvStruct *)>;

// Checks conics and quadrics by evaluating their implicit equations: a point is on the shape when
// its coefficients and coordinates give a residual of zero, whatever common factor the
// coefficients carry. The tests obtain points from library curves and surfaces or from closed
// forms, turn homogeneous results into plain coordinates, and feed these to the two evaluators.
// Most of the coefficient routines work in place, so arrays are filled before each call and read
// after it. The last test instead compares a distance trivariate with exact distances to a
// segment.
double Conic(const double *K, double x, double y)
{
    return K[0] * x * x + K[1] * x * y + K[2] * y * y + K[3] * x + K[4] * y + K[5];
}

// The three squares come first, then xy, xz, yz, then the linear terms and the constant. A conic's
// six coefficients have xy between the squares, so the two arrays cannot be copied slot for slot.
double Quadric(const double *Q, const double *p)
{
    const double x = p[0], y = p[1], z = p[2];
    return Q[0] * x * x + Q[1] * y * y + Q[2] * z * z + Q[3] * x * y + Q[4] * x * z +
           Q[5] * y * z + Q[6] * x + Q[7] * y + Q[8] * z + Q[9];
}

// P gets all three coordinates whatever the point type. Those the type lacks become 0, so planar
// points are placed at z = 0. The weight must not be zero, since every stored coordinate is
// divided by it.
void Euclid(const double *Buf, CagdPointType PType, double P[3])
{
    // The weight comes first only when rational.
    const bool rational = CAGD_IS_RATIONAL_PT(PType);
    const double w = rational ? Buf[0] : 1.0;
    for (int c = 0; c < 3; ++c)
        P[c] = c < CAGD_NUM_OF_PT_COORD(PType) ? Buf[c + (rational ? 1 : 0)] / w : 0.0;
}

// Points of every surface of the chain on a grid of its domain.
std::vector<std::array<double, 3>> Samples(const CagdSrfStruct *Srf)
{
    std::vector<std::array<double, 3>> out;
    for (const CagdSrfStruct *s = Srf; s != nullptr; s = s->Pnext) {
        double u0, u1, v0, v1;
        // EXPECT is needed here: the ASSERT macros leave with a bare return, which does not
        // compile in a function that returns a vector.
        EXPECT_TRUE(CagdSrfDomain(s, &u0, &u1, &v0, &v1));
        for (int i = 0; i <= 8; ++i)
            for (int j = 0; j <= 8; ++j) {
                double buf[CAGD_MAX_PT_SIZE];
                // The difference is a double and is multiplied by i before the division by 8, so
                // no integer division occurs. Steps 0 to 8 include both ends of the domain, giving
                // 81 points for each surface of the chain.
                EXPECT_TRUE(CagdSrfEvalToData(s, u0 + (u1 - u0) * i / 8, v0 + (v1 - v0) * j / 8, buf));
                std::array<double, 3> p;
                Euclid(buf, s->PType, p.data());
                out.push_back(p);
            }
    }
    return out;
}

TEST(ImplicitForms, ConicPromotesToAQuadricThroughIt)
{
    // The unit circle at z = 2 becomes the unit sphere about (0, 0, 2).
    double q[10] = {1, 0, 1, 0, 0, -1, 0, 0, 0, 2};
    // The array is input and output: the conic in slots 0 to 5 and its height in slot 9. Here the
    // result expands x^2 + y^2 + (z - 2)^2 - 1, hence -4 for z and 4 - 1 = 3 for the constant.
    ASSERT_TRUE(CagdConic2Quadric(q));
    const double sphere[10] = {1, 1, 1, 0, 0, 0, 0, 0, -4, 3};
    for (int i = 0; i < 10; ++i)
        EXPECT_DOUBLE_EQ(q[i], sphere[i]) << i;
    // Any conic: its points at the height lie on the quadric.
    const double conics[][6] = {{2, 1, 3, -1, 0.5, -4},   // rotated ellipse
                                {-1, 0, 1, 0.3, 0, -1},   // hyperbola, A + C = 0
                                {0, 1, 0, 0, 0, -1},      // hyperbola xy = 1
                                {1, 0, 0, 0, -1, 0.5},    // parabola
                                {-3, 0, -1, 0, 0, 2}};    // ellipse with negative form
    for (const auto &k : conics) {
        CrvPtr crv(CagdCreateConicCurve(k[0], k[1], k[2], k[3], k[4], k[5], -1.5, TRUE),
                   CagdCrvFreeList);
        ASSERT_TRUE(crv);
        double qq[10] = {k[0], k[1], k[2], k[3], k[4], k[5], 0, 0, 0, -1.5};
        ASSERT_TRUE(CagdConic2Quadric(qq));
        double t0, t1;
        CagdCrvDomain(crv.get(), &t0, &t1);
        // Only the 19 interior parameters are used; both ends of the domain are left out.
        for (int i = 1; i < 20; ++i) {
            double buf[CAGD_MAX_PT_SIZE], p[3];
            CagdCrvEvalToData(crv.get(), t0 + (t1 - t0) * i / 20, buf);
            Euclid(buf, crv->PType, p);
            if (std::fabs(p[0]) + std::fabs(p[1]) > 1e6)
                continue; // near a pole of the hyperbola
            // Dividing by the squared size makes the residual relative. At x = 1e5 the square
            // terms are near 1e10 and rounding alone leaves about 1e-6, far above an absolute
            // limit of 1e-9.
            EXPECT_NEAR(Quadric(qq, p) / (1 + p[0] * p[0] + p[1] * p[1]), 0, 1e-9);
        }
    }
    // With no second-degree terms this is the line x + y = 0, which the promotion has to refuse.
    double line[10] = {0, 0, 0, 1, 1, 0, 0, 0, 0, 0};
    EXPECT_FALSE(CagdConic2Quadric(line));
}

TEST(ImplicitForms, TransformedFormsVanishOnTheMovedPoints)
{
    // The unit circle moved by (2, 0): zero at (3, 0) and (1, 0), not at (0, 1).
    double k[6] = {1, 0, 1, 0, 0, -1};
    // Points are row vectors multiplied from the left, so the translation sits in the last row,
    // not the last column.
    VornHmgnMatType move = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {2, 0, 0, 1}};
    ASSERT_TRUE(CagdConicMatTransform(k, move));
    EXPECT_NEAR(Conic(k, 3, 0), 0, 1e-14);
    EXPECT_NEAR(Conic(k, 1, 0), 0, 1e-14);
    EXPECT_NEAR(Conic(k, 2, 1), 0, 1e-14);
    // (0, 1) is on the circle before the move, so a form left unchanged would give 0 here. The
    // true moved circle gives 4 + 1 - 1 = 4. This also rules out an all-zero result, which would
    // pass the three checks above.
    EXPECT_GT(std::fabs(Conic(k, 0, 1)), 0.5);

    // A rotation, scaling and shear, with a translation: the image of each
    // point of the ellipse is on the new conic; the same in space.
    const double c = std::cos(0.7), s = std::sin(0.7);
    // The conic check uses only the x and y rows and columns plus the translation, so the z
    // entries matter to the quadric alone. The x-y part has determinant 2 - 0.6 sin 0.7, about
    // 1.61, so it can be inverted.
    VornHmgnMatType m = {{2 * c, 2 * s, 0, 0}, {-s + 0.3, c, 0.1, 0}, {0, 0.2, 1.5, 0},
                         {-1, 4, 0.5, 1}};
    const double e[6] = {1, 0, 4, 0, 0, -4}; // x = 2 cos t, y = sin t
    double ek[6] = {e[0], e[1], e[2], e[3], e[4], e[5]};
    ASSERT_TRUE(CagdConicMatTransform(ek, m));
    double sq[10] = {1, 4, 9, 0, 0, 0, 0, 0, 0, -36}; // x = 6 .., y = 3 .., z = 2 ..
    double moved[10];
    for (int i = 0; i < 10; ++i)
        moved[i] = sq[i];
    ASSERT_TRUE(CagdQuadricMatTransform(moved, m));
    // Twelve steps of 0.5 reach t = 5.5, most of a full turn. The space point uses 1 + t as its
    // second angle, and 36 (cos^2 t + sin^2 t) sin^2 + 36 cos^2 = 36 puts it on the ellipsoid.
    for (int i = 0; i < 12; ++i) {
        const double t = 0.5 * i;
        const double x = 2 * std::cos(t), y = std::sin(t);
        EXPECT_NEAR(Conic(ek, x * m[0][0] + y * m[1][0] + m[3][0], x * m[0][1] + y * m[1][1] + m[3][1]), 0,
                    1e-12);
        const double p[3] = {6 * std::cos(t) * std::sin(1.0 + t), 3 * std::sin(t) * std::sin(1.0 + t),
                             2 * std::cos(1.0 + t)};
        const double q[3] = {p[0] * m[0][0] + p[1] * m[1][0] + p[2] * m[2][0] + m[3][0],
                             p[0] * m[0][1] + p[1] * m[1][1] + p[2] * m[2][1] + m[3][1],
                             p[0] * m[0][2] + p[1] * m[1][2] + p[2] * m[2][2] + m[3][2]};
        EXPECT_NEAR(Quadric(moved, q), 0, 1e-10);
    }
    // This sends (x, y) to (x + 2y, 0), flattening the plane onto a line. A moved form needs the
    // inverse map to take new points back to old ones, and none exists here.
    VornHmgnMatType flat = {{1, 0, 0, 0}, {2, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    double k2[6] = {1, 0, 1, 0, 0, -1};
    EXPECT_FALSE(CagdConicMatTransform(k2, flat));
}

TEST(ImplicitForms, QuadricSurfacesLieOnTheirQuadric)
{
    // Surfaces is the expected length of the Pnext chain: shapes with two separate sheets need
    // two. Some rows hide their shape: the cone is x^2 + y^2 - 4 (z - 1)^2 with its apex at (0, 0,
    // 1), and the parabolic cylinder is (y - z)^2 + x.
    const struct {
        const char *Name;
        double Q[10];
        int Surfaces;
    } cases[] = {
        {"sphere", {1, 1, 1, 0, 0, 0, -2, 0, 0, -3}, 1},
        {"rotated ellipsoid", {2, 3, 4, 1, -0.5, 0.7, 1, -2, 0.5, -5}, 1},
        {"hyperboloid of one sheet", {1, 1, -1, 0, 0, 0, 0, 0, 0, -1}, 1},
        {"hyperboloid of two sheets", {1, -2, 1, 0.4, 0, 0, 0, 0, 0, 1}, 2},
        {"cone", {1, 1, -4, 0, 0, 0, 0, 0, 8, -4}, 1},
        {"elliptic cylinder", {1, 4, 0, 0, 0, 0, 0, 0, 0, -4}, 1},
        {"hyperbolic cylinder", {1, 0, -1, 0, 0, 0, 0, 0, 0, -1}, 2},
        {"elliptic paraboloid", {1, 2, 0, 0, 0, 0, 0, 0, -1, 0.5}, 1},
        {"hyperbolic paraboloid", {1, -1, 0, 0, 0, 0, 0, 0, -1, 0}, 1},
        {"parabolic cylinder", {0, 1, 1, 0, 0, -2, 1, 0, 0, 0}, 1},
    };
    for (const auto &c : cases) {
        const double *q = c.Q;
        SrfPtr srf(CagdCreateQuadricSrf(q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7], q[8], q[9]),
                   CagdSrfFreeList);
        ASSERT_TRUE(srf) << c.Name;
        int count = 0;
        for (const CagdSrfStruct *s = srf.get(); s != nullptr; s = s->Pnext)
            ++count;
        EXPECT_EQ(count, c.Surfaces) << c.Name;
        double spread = 0;
        for (const auto &p : Samples(srf.get())) {
            EXPECT_NEAR(Quadric(q, p.data()) / (1 + p[0] * p[0] + p[1] * p[1] + p[2] * p[2]), 0,
                        1e-10)
                << c.Name;
            spread = std::fmax(spread, std::fabs(p[0]) + std::fabs(p[1]) + std::fabs(p[2]));
        }
        EXPECT_GT(spread, 0.5) << c.Name; // not collapsed to a point
    }
    // The sphere is whole: its samples reach both poles and all around.
    SrfPtr sphere(CagdCreateQuadricSrf(1, 1, 1, 0, 0, 0, 0, 0, 0, -4), CagdSrfFreeList);
    // The bounds start outside the sphere's range of -2 to 2, so the first sample replaces them.
    // At 1e-12 a sample merely close to an extreme fails, so the grid has to hit the sphere's
    // extreme along each axis.
    double lo[3] = {9, 9, 9}, hi[3] = {-9, -9, -9};
    for (const auto &p : Samples(sphere.get()))
        for (int k = 0; k < 3; ++k)
            lo[k] = std::fmin(lo[k], p[k]), hi[k] = std::fmax(hi[k], p[k]);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(lo[k], -2, 1e-12);
        EXPECT_NEAR(hi[k], 2, 1e-12);
    }
    // Degenerate or empty quadrics give nothing.
    const double none[][10] = {{1, 1, 1, 0, 0, 0, 0, 0, 0, 1},  // no real points
                               {1, 1, 1, 0, 0, 0, 0, 0, 0, 0},  // a point
                               {1, 0, 0, 0, 0, 0, 0, 0, 0, -1}, // two planes
                               {0, 0, 0, 0, 0, 0, 1, 0, 0, 0}}; // a plane
    for (const auto &q : none)
        EXPECT_EQ(CagdCreateQuadricSrf(q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7], q[8], q[9]),
                  nullptr);
}

TEST(ImplicitForms, EllipseOffsetKeepsCentreAndAxes)
{
    // A circle of radius 2 about (1, -1) moved out by 0.5: radius 2.5.
    double k[6] = {1, 0, 1, -2, 2, -2};
    // The form is (x - 1)^2 + (y + 1)^2 - 4 multiplied out, with constant 1 + 1 - 4 = -2. A
    // positive distance grows the ellipse.
    ASSERT_TRUE(CagdEllipseOffset(k, 0.5));
    for (int i = 0; i < 8; ++i) {
        const double t = 0.8 * i;
        EXPECT_NEAR(Conic(k, 1 + 2.5 * std::cos(t), -1 + 2.5 * std::sin(t)), 0, 1e-12);
    }
    // The rotated ellipse x'^2 / 9 + y'^2 / 4 = 1 (x' along (1, 1) / sqrt 2)
    // moved in by 1: its vertices at 2 and 1 from the centre.
    const double r = std::sqrt(0.5);
    // With x' = (x + y) r and y' = (y - x) r, both squares get (1/9 + 1/4) / 2 and the xy term
    // gets 1/9 - 1/4. The negative xy term is what stretches the ellipse along (1, 1).
    double e[6] = {1.0 / 9 / 2 + 1.0 / 4 / 2, 2 * (1.0 / 9 / 2 - 1.0 / 4 / 2), 1.0 / 9 / 2 + 1.0 / 4 / 2,
                   0, 0, -1};
    ASSERT_TRUE(CagdEllipseOffset(e, -1));
    EXPECT_NEAR(Conic(e, 2 * r, 2 * r), 0, 1e-12);
    EXPECT_NEAR(Conic(e, -2 * r, -2 * r), 0, 1e-12);
    EXPECT_NEAR(Conic(e, -r, r), 0, 1e-12);
    // This is the vertex before the offset, at distance 3; it must no longer satisfy the equation.
    EXPECT_GT(std::fabs(Conic(e, 3 * r, 3 * r)), 0.1);
    // A semi-axis of 1 moved in by 1.5 would be -0.5, so no ellipse remains.
    double small[6] = {1, 0, 1, 0, 0, -1};
    EXPECT_FALSE(CagdEllipseOffset(small, -1.5));
    double hyper[6] = {1, 0, -1, 0, 0, -1};
    EXPECT_FALSE(CagdEllipseOffset(hyper, 0.5));
}

TEST(ImplicitForms, DistanceTrivariateApproximatesTheDistance)
{
    // The segment (0, 0, 0) - (2, 0, 0).
    CrvPtr seg(BzrCrvNew(2, CAGD_PT_E3_TYPE), CagdCrvFreeList);
    for (int c = 1; c <= 3; ++c)
        seg->Points[c][0] = seg->Points[c][1] = 0;
    seg->Points[1][1] = 2;
    std::unique_ptr<TrivTVStruct, void (*)(TrivTVStruct *)> tv(
        TrivImplicitTVFromDistCrvs(16, 3, seg.get(), 1.0, nullptr), TrivTVFreeList);
    ASSERT_TRUE(tv);
    double u0, u1, v0, v1, w0, w1;
    ASSERT_TRUE(TrivTVDomain(tv.get(), &u0, &u1, &v0, &v1, &w0, &w1));
    // The domain is the segment's bounding box grown by the margin 1.0 on every side: x from 0 - 1
    // to 2 + 1, y and z from -1 to 1.
    EXPECT_DOUBLE_EQ(u0, -1);
    EXPECT_DOUBLE_EQ(u1, 3);
    EXPECT_DOUBLE_EQ(v0, -1);
    EXPECT_DOUBLE_EQ(w1, 1);
    const double pts[][3] = {{1, 0.6, 0}, {0.5, 0, -0.7}, {2.6, 0, 0}, {-0.5, 0.4, 0.3}};
    for (const auto &p : pts) {
        // The nearest point of the segment is its start for x < 0, its end for x > 2, and
        // otherwise the foot of the perpendicular. So (2.6, 0, 0) gives 0.6, and (-0.5, 0.4, 0.3)
        // gives sqrt 0.5, about 0.707.
        const double want = p[0] < 0   ? std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2])
                            : p[0] > 2 ? std::sqrt((p[0] - 2) * (p[0] - 2) + p[1] * p[1] + p[2] * p[2])
                                       : std::sqrt(p[1] * p[1] + p[2] * p[2]);
        double buf[CAGD_MAX_PT_SIZE];
        ASSERT_TRUE(TrivTVEvalToData(tv.get(), p[0], p[1], p[2], buf));
        EXPECT_NEAR(buf[0], want, 0.05) << p[0] << " " << p[1] << " " << p[2];
    }
    // Held into [0, 0.3]: the far corner reads 0.3.
    const double range[2] = {0, 0.3};
    std::unique_ptr<TrivTVStruct, void (*)(TrivTVStruct *)> held(
        TrivImplicitTVFromDistCrvs(8, 2, seg.get(), 1.0, range), TrivTVFreeList);
    ASSERT_TRUE(held);
    double buf[CAGD_MAX_PT_SIZE];
    // The true distance at this corner is sqrt 3, about 1.73, well past the upper bound.
    ASSERT_TRUE(TrivTVEvalToData(held.get(), 3, 1, 1, buf));
    EXPECT_DOUBLE_EQ(buf[0], 0.3);
    EXPECT_EQ(TrivImplicitTVFromDistCrvs(2, 3, seg.get(), 1.0, nullptr), nullptr);
    EXPECT_EQ(TrivImplicitTVFromDistCrvs(8, 3, nullptr, 1.0, nullptr), nullptr);
}

} // namespace
