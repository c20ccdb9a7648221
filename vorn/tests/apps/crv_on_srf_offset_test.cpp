// Offsets of curves on surfaces and spirals about a point of a surface,
// against closed forms on a plane and against their defining equations on a
// curved patch.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "cagd.h"
#include "mvar_crv_on_srf.h"

namespace crv_on_srf_offset_test {

// A bicubic Bezier patch over [-2, 2]^2 with x = 4u - 2, y = 4v - 2 and the
// heights Z(i, j) at its control points.
CagdSrfStruct *Patch(double (*Z)(int, int))
{
    CagdSrfStruct *s = BzrSrfNew(4, 4, CAGD_PT_E3_TYPE);
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            s->Points[1][j * 4 + i] = -2 + 4.0 * i / 3;
            s->Points[2][j * 4 + i] = -2 + 4.0 * j / 3;
            s->Points[3][j * 4 + i] = Z(i, j);
        }
    return s;
}

double Flat(int, int) { return 0.0; }
double Bumpy(int i, int j) { return 0.4 * std::sin(1.3 * i + 0.7 * j) + 0.1 * i * j / 3.0; }

struct Pt {
    double x, y, z;
};
Pt OnSrf(const CagdSrfStruct *S, const CagdCrvStruct *UV, double t)
{
    double uv[3], p[3];
    CagdCrvEvalToE3(UV, t, uv);
    CagdSrfEvalToE3(S, uv[0], uv[1], p);
    return {p[0], p[1], p[2]};
}
int Count(const CagdCrvStruct *C)
{
    int n = 0;
    for (; C != nullptr; C = C->Pnext)
        ++n;
    return n;
}

TEST(EucCrvOffsetOnSrf, OnAPlaneTheOffsetsOfACircleAreConcentricCircles)
{
    CagdSrfStruct *plane = Patch(Flat);
    const double centre[3] = {0.2, 0.1, 0.0};
    CagdCrvStruct *circle = BspCrvCreateCircle(centre, 1.0);
    double t0, t1;
    CagdCrvDomain(circle, &t0, &t1);
    // Sides: both, left (inside, for a counter-clockwise circle under +z),
    // right; linear and cubic fits.
    const struct {
        int Sides, Order;
        std::vector<double> Radii;
    } cases[] = {{0, 4, {0.6, 1.4}}, {1, 4, {0.6}}, {-1, 2, {1.4}}, {0, 2, {0.6, 1.4}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Sides * 10 + c.Order);
        const double tol = 1e-6;
        CagdCrvStruct *offs = MvarEucCrvOffsetOnSrf(circle, plane, 0.4, 0.05, tol, 1e-12, c.Sides, c.Order);
        ASSERT_EQ(Count(offs), static_cast<int>(c.Radii.size()));
        size_t k = 0;
        for (const CagdCrvStruct *o = offs; o != nullptr; o = o->Pnext, ++k) {
            double a, b;
            CagdCrvDomain(o, &a, &b);
            EXPECT_NEAR(a, t0, 1e-12);
            EXPECT_NEAR(b, t1, 1e-12);
            for (int i = 0; i <= 400; ++i) {
                const double t = t0 + (t1 - t0) * i / 400;
                const Pt p = OnSrf(plane, o, t);
                EXPECT_NEAR(std::hypot(p.x - 0.2, p.y - 0.1), c.Radii[k], 2 * tol);
                // The offset keeps the base's parameter: its point at t is
                // on the base's normal through C(t).
                double q[3];
                CagdCrvEvalToE3(circle, t, q);
                EXPECT_NEAR(std::hypot(p.x - q[0], p.y - q[1]), 0.4, 2 * tol);
            }
        }
        CagdCrvFreeList(offs);
    }
    CagdCrvFree(circle);
    CagdSrfFree(plane);
}

TEST(EucCrvOffsetOnSrf, OnACurvedPatchEveryPointKeepsTheDistanceAcrossTheCurve)
{
    CagdSrfStruct *bump = Patch(Bumpy);
    CagdCrvStruct *iso = CagdCrvFromSrf(bump, 0.5, CAGD_CONST_V_DIR); // S(u, 1/2)
    CagdCrvStruct *offs = MvarEucCrvOffsetOnSrf(iso, bump, 0.5, 0.05, 1e-5, 1e-12, 0, 4);
    ASSERT_EQ(Count(offs), 2);
    CagdCrvStruct *d = CagdCrvDerive(iso);
    for (const CagdCrvStruct *o = offs; o != nullptr; o = o->Pnext) {
        // The interpolated points (cubic fit: at the knots' sample
        // parameters the points are solved ones) and between them.
        double a, b;
        CagdCrvDomain(o, &a, &b);
        for (int i = 0; i <= 200; ++i) {
            const double t = a + (b - a) * i / 200;
            const Pt p = OnSrf(bump, o, t);
            double c[3], dc[3];
            CagdCrvEvalToE3(iso, t, c);
            CagdCrvEvalToE3(d, t, dc);
            const double r[3] = {p.x - c[0], p.y - c[1], p.z - c[2]};
            EXPECT_NEAR(std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]), 0.5, 1e-4);
            EXPECT_NEAR((r[0] * dc[0] + r[1] * dc[1] + r[2] * dc[2]) / std::hypot(dc[0], dc[1], dc[2]), 0.0, 1e-4);
        }
    }
    CagdCrvFree(d);
    CagdCrvFreeList(offs);
    CagdCrvFree(iso);
    CagdSrfFree(bump);
}

TEST(EucCrvOffsetOnSrf, BadInputIsRefused)
{
    CagdSrfStruct *plane = Patch(Flat);
    const double centre[3] = {0, 0, 0};
    CagdCrvStruct *circle = BspCrvCreateCircle(centre, 1.0);
    EXPECT_EQ(MvarEucCrvOffsetOnSrf(nullptr, plane, 0.4, 0.05, 1e-6, 1e-12, 0, 4), nullptr);
    EXPECT_EQ(MvarEucCrvOffsetOnSrf(circle, plane, 0.0, 0.05, 1e-6, 1e-12, 0, 4), nullptr);
    EXPECT_EQ(MvarEucCrvOffsetOnSrf(circle, plane, 0.4, 0.0, 1e-6, 1e-12, 0, 4), nullptr);
    // Offsets that leave the domain everywhere: none.
    EXPECT_EQ(MvarEucCrvOffsetOnSrf(circle, plane, 5.0, 0.05, 1e-6, 1e-12, -1, 4), nullptr);
    CagdCrvFree(circle);
    CagdSrfFree(plane);
}

// Every point q of a spiral about p lies at distance Spacing (a + 2 pi k) /
// (2 pi) from p, a the angle of q's tangent-plane direction from e1.
void ExpectOnSpiral(const CagdCrvStruct *Crvs, const double P[3], const double E1[3], const double E2[3],
                    double Spacing, double Tol)
{
    for (const CagdCrvStruct *c = Crvs; c != nullptr; c = c->Pnext)
        for (int i = 0; i < c->Length; ++i) {
            const double d[3] = {c->Points[1][i] - P[0], c->Points[2][i] - P[1], c->Points[3][i] - P[2]};
            const double r = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
            if (r < 1e-12)
                continue; // the centre itself
            double a = std::atan2(d[0] * E2[0] + d[1] * E2[1] + d[2] * E2[2], d[0] * E1[0] + d[1] * E1[1] + d[2] * E1[2]);
            if (a < 0)
                a += 2 * M_PI;
            const double turns = r / Spacing - a / (2 * M_PI);
            EXPECT_NEAR(turns, std::round(turns), Tol / Spacing) << "point " << i;
        }
}

TEST(SpiralCrvOnSrf, OnAPlaneItIsTheArchimedeanSpiral)
{
    CagdSrfStruct *plane = Patch(Flat);
    const double p[3] = {0, 0, 0}, e1[3] = {1, 0, 0}, e2[3] = {0, 1, 0};
    CagdCrvStruct *s = MvarSpiralCrvOnSrf(plane, 3, 0.2, 0.5, 0.5, 0.01, 0);
    ASSERT_EQ(Count(s), 1);
    ExpectOnSpiral(s, p, e1, e2, 0.2, 1e-9);
    // It starts at the centre, ends three turns out (radius 0.6 on +x) and
    // its points are at most Step apart.
    EXPECT_NEAR(s->Points[1][0], 0.0, 1e-12);
    EXPECT_NEAR(s->Points[1][s->Length - 1], 0.6, 1e-9);
    EXPECT_NEAR(s->Points[2][s->Length - 1], 0.0, 1e-9);
    for (int i = 1; i < s->Length; ++i)
        EXPECT_LE(std::hypot(s->Points[1][i] - s->Points[1][i - 1], s->Points[2][i] - s->Points[2][i - 1]), 0.0101);
    // In the parameter space: the same points through x = 4u - 2.
    CagdCrvStruct *uv = MvarSpiralCrvOnSrf(plane, 3, 0.2, 0.5, 0.5, 0.01, 1);
    ASSERT_NE(uv, nullptr);
    ASSERT_EQ(uv->Length, s->Length);
    for (int i = 0; i < s->Length; ++i)
        EXPECT_NEAR(4 * uv->Points[1][i] - 2, s->Points[1][i], 1e-12);
    CagdCrvFreeList(uv);
    CagdCrvFreeList(s);
    // Past the domain's edge the spiral is cut into pieces, all inside.
    CagdCrvStruct *wide = MvarSpiralCrvOnSrf(plane, 6, 0.45, 0.5, 0.5, 0.02, 1);
    EXPECT_GT(Count(wide), 1);
    for (const CagdCrvStruct *c = wide; c != nullptr; c = c->Pnext)
        for (int i = 0; i < c->Length; ++i) {
            EXPECT_GE(c->Points[1][i], 0.0);
            EXPECT_LE(c->Points[1][i], 1.0);
        }
    CagdCrvFreeList(wide);
    EXPECT_EQ(MvarSpiralCrvOnSrf(plane, 0, 0.2, 0.5, 0.5, 0.01, 0), nullptr);
    EXPECT_EQ(MvarSpiralCrvOnSrf(plane, 2, 0.2, 1.5, 0.5, 0.01, 0), nullptr);
    CagdSrfFree(plane);
}

TEST(SpiralCrvOnSrf, OnACurvedPatchTurnsAreSpacingApartFromTheCentre)
{
    CagdSrfStruct *bump = Patch(Bumpy);
    double p[3], su[3], n[3];
    CagdSrfEvalToE3(bump, 0.4, 0.55, p);
    CagdSrfTangentToData(bump, 0.4, 0.55, CAGD_CONST_V_DIR, TRUE, su);
    CagdSrfNormalToData(bump, 0.4, 0.55, TRUE, n);
    const double e2[3] = {n[1] * su[2] - n[2] * su[1], n[2] * su[0] - n[0] * su[2], n[0] * su[1] - n[1] * su[0]};
    CagdCrvStruct *s = MvarSpiralCrvOnSrf(bump, 2, 0.3, 0.4, 0.55, 0.02, 0);
    ASSERT_NE(s, nullptr);
    ExpectOnSpiral(s, p, su, e2, 0.3, 1e-9);
    CagdCrvFreeList(s);
    CagdSrfFree(bump);
}

} // namespace crv_on_srf_offset_test
