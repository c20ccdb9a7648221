// Circles packed in closed curves and spheres on meshes and surfaces: no two
// overlap, all stay inside, and the packings are as full as a hexagonal
// lattice makes them.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "cagd.h"
#include "prim.h"
#include "user_packing.h"

namespace {

struct Disc {
    double X, Y, R;
};

// A circle's centre and radius from its curve: the mean of samples around it
// and the distance to one of them.
Disc Circle(const CagdCrvStruct *C)
{
    double t0, t1, p[3], sx = 0, sy = 0;
    CagdCrvDomain(C, &t0, &t1);
    const int n = 64;
    for (int i = 0; i < n; ++i) {
        CagdCrvEvalToE3(C, t0 + (t1 - t0) * i / n, p);
        sx += p[0];
        sy += p[1];
    }
    Disc d{sx / n, sy / n, 0.0};
    CagdCrvEvalToE3(C, t0, p);
    d.R = std::hypot(p[0] - d.X, p[1] - d.Y);
    return d;
}

CagdCrvStruct *Square(double Side)
{
    CagdCrvStruct *c = BspCrvNew(5, 2, CAGD_PT_E2_TYPE);
    const double x[5] = {0, Side, Side, 0, 0}, y[5] = {0, 0, Side, Side, 0};
    for (int i = 0; i < 5; ++i) {
        c->Points[1][i] = x[i];
        c->Points[2][i] = y[i];
    }
    BspKnotUniformOpen(5, 2, c->KnotVector);
    return c;
}

std::vector<Disc> Pack(const CagdCrvStruct *Crv, double R, int Trials, double Gap, double Tol)
{
    std::vector<Disc> out;
    CagdCrvStruct *circles = UserPkPackCircles(Crv, R, Trials, Gap, Tol);
    for (const CagdCrvStruct *c = circles; c != nullptr; c = c->Pnext)
        out.push_back(Circle(c));
    CagdCrvFreeList(circles);
    return out;
}

TEST(PackCircles, CirclesInsideNeverOverlapping)
{
    const double centre[3] = {0, 0, 0};
    CagdCrvStruct *disc = BspCrvCreateCircle(centre, 3.0), *square = Square(4.1), *small = Square(4.0);
    const struct {
        const CagdCrvStruct *Crv;
        double Side; // the square [0, Side]^2, or 0 for the disc of radius 3
        double R, Gap;
        size_t AtLeast;
    } cases[] = {
        // Unit circles in a square of side 4.1: a 2 x 2 grid (hexagonal rows
        // hold 2 + 1 only).
        {square, 4.1, 1.0, 0.0, 4},
        // Radius 0.25 in [0, 4]^2: centres in a square of side 3.4998, rows
        // of 7 at pitch 0.5, 8 rows 0.433 apart in any position of the
        // lattice.
        {small, 4.0, 0.25, 0.0, 56},
        // Radius 1, gap 0.2, in the disc: centres within 2 of its middle,
        // 2.2 apart; three fit in any shift of the lattice.
        {disc, 0.0, 1.0, 0.2, 3},
        // Radius 0.3, gap 0.05: pitch 0.65 over centres within 2.7 of the
        // middle, 62 lattice cells, less those cut by the rim.
        {disc, 0.0, 0.3, 0.05, 40},
    };
    for (const auto &c : cases) {
        const auto got = Pack(c.Crv, c.R, 4, c.Gap, 1e-4);
        EXPECT_GE(got.size(), c.AtLeast) << c.R;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].R, c.R, 1e-9);
            if (c.Side == 0.0) {
                EXPECT_LE(std::hypot(got[i].X, got[i].Y) + c.R, 3.0 + 1e-9);
            } else {
                EXPECT_GE(std::min(got[i].X, got[i].Y) - c.R, -1e-9);
                EXPECT_LE(std::max(got[i].X, got[i].Y) + c.R, c.Side + 1e-9);
            }
            for (size_t j = 0; j < i; ++j)
                EXPECT_GE(std::hypot(got[i].X - got[j].X, got[i].Y - got[j].Y), 2 * c.R + c.Gap - 1e-9);
        }
    }
    // Area bound: circles of radius 0.3 in the disc cover less than it.
    EXPECT_LT(Pack(disc, 0.3, 4, 0.0, 1e-4).size() * 0.09, 9.0);
    CagdCrvFreeList(disc);
    CagdCrvFreeList(square);
    CagdCrvFreeList(small);
}

TEST(PackCircles, BadInputAndNoRoomGiveNothing)
{
    CagdCrvStruct *square = Square(4.0);
    EXPECT_TRUE(Pack(square, 2.5, 4, 0.0, 1e-4).empty()) << "wider than the square";
    EXPECT_TRUE(Pack(square, 0.0, 4, 0.0, 1e-4).empty());
    EXPECT_TRUE(Pack(square, 1.0, 0, 0.0, 1e-4).empty());
    EXPECT_TRUE(Pack(nullptr, 1.0, 4, 0.0, 1e-4).empty());
    EXPECT_TRUE(Pack(square, 1e-4, 4, 0.0, 1e-5).empty()) << "some 4e8 circles asked for";
    // An open curve bounds nothing.
    CagdCrvStruct *open = BspCrvNew(2, 2, CAGD_PT_E2_TYPE);
    open->Points[1][1] = 10.0;
    BspKnotUniformOpen(2, 2, open->KnotVector);
    EXPECT_TRUE(Pack(open, 1.0, 4, 0.0, 1e-4).empty());
    CagdCrvFreeList(open);
    CagdCrvFreeList(square);
}

struct Ball {
    double C[3];
};

std::vector<Ball> Spheres(const VPObjectStruct *List, double R)
{
    std::vector<Ball> out;
    for (int i = 0; List != nullptr && VPListObjectGet(List, i) != nullptr; ++i) {
        const VPObjectStruct *s = VPListObjectGet(List, i);
        EXPECT_TRUE(VP_IS_SRF_OBJ(s));
        if (!VP_IS_SRF_OBJ(s))
            continue;
        // The centre from four points of the surface (the sphere through
        // them); every other sample is then R away from it.
        double u0, u1, v0, v1;
        CagdSrfDomain(s->U.Srfs, &u0, &u1, &v0, &v1);
        auto at = [&](double U, double V, double *P) {
            CagdSrfEvalToE3(s->U.Srfs, u0 + (u1 - u0) * U, v0 + (v1 - v0) * V, P);
        };
        double p[4][3];
        at(0.1, 0.3, p[0]);
        at(0.4, 0.6, p[1]);
        at(0.7, 0.4, p[2]);
        at(0.3, 0.8, p[3]);
        double m[3][3], rhs[3];
        for (int i = 0; i < 3; ++i) {
            rhs[i] = 0;
            for (int k = 0; k < 3; ++k) {
                m[i][k] = 2 * (p[i + 1][k] - p[0][k]);
                rhs[i] += p[i + 1][k] * p[i + 1][k] - p[0][k] * p[0][k];
            }
        }
        const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
        Ball ball{};
        for (int c = 0; c < 3; ++c) {
            double mc[3][3];
            for (int i = 0; i < 3; ++i)
                for (int k = 0; k < 3; ++k)
                    mc[i][k] = k == c ? rhs[i] : m[i][k];
            ball.C[c] = (mc[0][0] * (mc[1][1] * mc[2][2] - mc[1][2] * mc[2][1]) -
                         mc[0][1] * (mc[1][0] * mc[2][2] - mc[1][2] * mc[2][0]) +
                         mc[0][2] * (mc[1][0] * mc[2][1] - mc[1][1] * mc[2][0])) /
                        det;
        }
        for (int i = 0; i <= 4; ++i)
            for (int j = 0; j <= 4; ++j) {
                double q[3];
                at(i / 4.0, j / 4.0, q);
                EXPECT_NEAR(std::hypot(q[0] - ball.C[0], q[1] - ball.C[1], q[2] - ball.C[2]), R, 1e-9);
            }
        out.push_back(ball);
    }
    return out;
}

double Dist(const Ball &A, const Ball &B)
{
    return std::hypot(A.C[0] - B.C[0], A.C[1] - B.C[1], A.C[2] - B.C[2]);
}

TEST(PackSpheres, OnASquareInsideAndApart)
{
    // The square [0, 4]^2 in z = 0 as two triangles: the border is its four
    // sides, the diagonal inside.
    const double corners[4][3] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}};
    VPPolygonStruct *t1 = PrimGenPolygon3Vrtx(corners[0], corners[1], corners[2], nullptr, nullptr, nullptr);
    VPPolygonStruct *t2 = PrimGenPolygon3Vrtx(corners[0], corners[2], corners[3], nullptr, nullptr, t1);
    VPObjectStruct *square = VPGenPOLYObject(t2);
    const double r = 0.3;
    UserSpkBorderStruct *border = UserSpkPolyObjBorderNew(square, 2.1 * r, r);
    ASSERT_NE(border, nullptr);
    VPObjectStruct *list = UserSpkSolveForBorder(border, r, 7, 20);
    const auto balls = Spheres(list, r);
    // A hexagonal packing of centres in [0.3, 3.7]^2 holds 36 and more;
    // random throwing fills at least half as densely as that.
    EXPECT_GE(balls.size(), 18u);
    for (size_t i = 0; i < balls.size(); ++i) {
        EXPECT_NEAR(balls[i].C[2], 0.0, 1e-9);
        for (int k = 0; k < 2; ++k) {
            EXPECT_GE(balls[i].C[k], r - 1e-9);
            EXPECT_LE(balls[i].C[k], 4 - r + 1e-9);
        }
        for (size_t j = 0; j < i; ++j)
            EXPECT_GE(Dist(balls[i], balls[j]), 2 * r - 1e-9);
    }
    // The same seed, the same packing.
    VPObjectStruct *again = UserSpkSolveForBorder(border, r, 7, 20);
    const auto balls2 = Spheres(again, r);
    ASSERT_EQ(balls2.size(), balls.size());
    for (size_t i = 0; i < balls.size(); ++i)
        EXPECT_EQ(Dist(balls[i], balls2[i]), 0.0);
    VPFreeObject(again);
    VPFreeObject(list);
    EXPECT_EQ(UserSpkSolveForBorder(border, -1, 7, 20), nullptr);
    UserSpkPolyObjBorderDelete(border);
    EXPECT_EQ(UserSpkPolyObjBorderNew(square, r, r), nullptr) << "a cell below two radii";
    VPFreeObject(square);
}

TEST(PackSpheres, OnASphereSurfaceCentresOnItAndApart)
{
    const VornVecType centre = {1, 2, 3};
    VPObjectStruct *sphere = VPGenSRFObject(PrimGenSPHERESrf(centre, 2.0));
    UserSpkBorderStruct *border = UserSpkSurfObjBorderNew(sphere, 0.001, 1e-8);
    ASSERT_NE(border, nullptr);
    const double r = 0.4;
    VPObjectStruct *list = UserSpkSolveForBorder(border, r, 3, 10);
    const auto balls = Spheres(list, r);
    // Caps of angular radius asin(0.2) each: at most area / cap area, and a
    // random packing fills more than a quarter of the sphere's area 16 pi.
    EXPECT_GE(balls.size() * M_PI * r * r, 0.25 * 16 * M_PI);
    for (size_t i = 0; i < balls.size(); ++i) {
        EXPECT_NEAR(std::hypot(balls[i].C[0] - 1, balls[i].C[1] - 2, balls[i].C[2] - 3), 2.0, 1e-9);
        for (size_t j = 0; j < i; ++j)
            EXPECT_GE(Dist(balls[i], balls[j]), 2 * r - 1e-9);
    }
    VPFreeObject(list);
    UserSpkSurfObjBorderDelete(border);
    VPFreeObject(sphere);
}

} // namespace
