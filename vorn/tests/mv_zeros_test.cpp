// The zero solver on systems whose solutions are known in closed form or by
// an independent computation: isolated points (simple, tangential and
// constrained), curves (closed loops and branches through the boundary) and
// surfaces, and the report when a bound stops the search.
#include <cmath>
#include <complex>
#include <vector>

#include <Eigen/Dense>
#include <gtest/gtest.h>

#include "misc_test_support.h"
#include "mv_test_support.h"

using vorn_test::MV;
using vorn_test::MvPolys;
using vorn_test::MvPts;
using vorn_test::PolyOverBox;

using vorn_test::MvPoints;

namespace {


std::vector<std::vector<double>> Solve(std::vector<MvarMVStruct *> MVs,
                                       const MvarConstraintType *Constraints = nullptr,
                                       double SubdivTol = 1e-3, double NumericTol = 1e-10)
{
    MvPts pts(MvarMVsZeros(MVs.data(), Constraints, static_cast<int>(MVs.size()), SubdivTol, NumericTol));
    return MvPoints(pts.get());
}

// x^2 + y^2 - R^2 (with centre (Cx, Cy)) over [-1, 1]^2.
MV Circle(double Cx, double Cy, double R)
{
    const int orders[2] = {3, 3};
    std::vector<double> c(9, 0.0);
    c[0] = Cx * Cx + Cy * Cy - R * R;
    c[1] = -2.0 * Cx;
    c[2] = 1.0;
    c[3] = -2.0 * Cy;
    c[6] = 1.0;
    return PolyOverBox(2, orders, c, -1.0, 1.0);
}

// a x + b y + c over [-1, 1]^2.
MV Line(double A, double B, double C)
{
    const int orders[2] = {2, 2};
    return PolyOverBox(2, orders, {C, A, B, 0.0}, -1.0, 1.0);
}

TEST(MvZeros, CircleAndLineMeetAtTheirClosedForm)
{
    MV circle = Circle(0.0, 0.0, 1.0), line = Line(1.0, -1.0, 0.0);
    const auto sols = Solve({circle.get(), line.get()});
    ASSERT_EQ(sols.size(), 2u);
    const double h = std::sqrt(2.0) / 2.0;
    EXPECT_NEAR(sols[0][0], -h, 1e-12);
    EXPECT_NEAR(sols[0][1], -h, 1e-12);
    EXPECT_NEAR(sols[1][0], h, 1e-12);
    EXPECT_NEAR(sols[1][1], h, 1e-12);
    // With x >= 0 as a constraint only the second one stays.
    MV x = Line(1.0, 0.0, 0.0);
    const MvarConstraintType kinds[3] = {MVAR_CNSTRNT_ZERO, MVAR_CNSTRNT_ZERO, MVAR_CNSTRNT_POSITIVE};
    const auto positive = Solve({circle.get(), line.get(), x.get()}, kinds);
    ASSERT_EQ(positive.size(), 1u);
    EXPECT_NEAR(positive[0][0], h, 1e-12);
}

// y = f(x) and x = g(y) with cubic f and g: nine crossings, compared with the
// real roots of the degree-9 polynomial y - f(g(y)) found as eigenvalues of
// its companion matrix.
TEST(MvZeros, TwoCubicsCrossNineTimes)
{
    // f(x) = 0.5 + 40 (x - 0.2)(x - 0.5)(x - 0.8) = -2.7 + 26.4 x - 60 x^2 + 40 x^3,
    // which swings from below 0.1 to above 0.9 three times inside [0, 1].
    const std::vector<double> f = {-2.7, 26.4, -60.0, 40.0};
    const int orders[2] = {4, 4};
    std::vector<double> e1(16, 0.0), e2(16, 0.0);
    for (int i = 0; i < 4; ++i) {
        e1[i] = -f[i];   // y - f(x): x^i terms
        e2[4 * i] = -f[i]; // x - g(y): y^i terms
    }
    e1[4] += 1.0; // y
    e2[1] += 1.0; // x
    MV m1 = PolyOverBox(2, orders, e1, 0.0, 1.0), m2 = PolyOverBox(2, orders, e2, 0.0, 1.0);
    const auto sols = Solve({m1.get(), m2.get()}, nullptr, 1e-4);

    // y - f(g(y)) in power form by polynomial arithmetic.
    auto mul = [](const std::vector<double> &a, const std::vector<double> &b) {
        std::vector<double> r(a.size() + b.size() - 1, 0.0);
        for (size_t i = 0; i < a.size(); ++i)
            for (size_t j = 0; j < b.size(); ++j)
                r[i + j] += a[i] * b[j];
        return r;
    };
    std::vector<double> comp(10, 0.0), power = {1.0};
    for (int i = 0; i < 4; ++i) {
        for (size_t j = 0; j < power.size(); ++j)
            comp[j] -= f[i] * power[j];
        power = mul(power, f);
    }
    comp[1] += 1.0;
    Eigen::MatrixXd companion = Eigen::MatrixXd::Zero(9, 9);
    for (int i = 0; i < 9; ++i) {
        companion(0, i) = -comp[8 - i] / comp[9];
        if (i > 0)
            companion(i, i - 1) = 1.0;
    }
    std::vector<double> ys;
    for (const std::complex<double> &z : companion.eigenvalues())
        if (std::fabs(z.imag()) < 1e-9 && z.real() > 0.0 && z.real() < 1.0)
            ys.push_back(z.real());
    std::sort(ys.begin(), ys.end());
    ASSERT_EQ(ys.size(), 9u);
    ASSERT_EQ(sols.size(), 9u);
    std::vector<double> solved;
    for (const auto &s : sols) {
        const double x = s[0], y = s[1];
        EXPECT_NEAR(y, f[0] + x * (f[1] + x * (f[2] + x * f[3])), 1e-10);
        EXPECT_NEAR(x, f[0] + y * (f[1] + y * (f[2] + y * f[3])), 1e-10);
        solved.push_back(y);
    }
    std::sort(solved.begin(), solved.end());
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(solved[i], ys[i], 1e-9);
}

// Tangential and nearly tangential pairs: each meets once.
TEST(MvZeros, TangentialContactsAreFoundOnce)
{
    struct Case {
        const char *Name;
        MV A, B;
        double X, Y; // where they touch
    };
    std::vector<Case> cases;
    cases.push_back({"circles touching outside", Circle(-0.5, 0.0, 0.5), Circle(0.5, 0.0, 0.5), 0.0, 0.0});
    cases.push_back({"circles touching inside", Circle(0.0, 0.0, 0.8), Circle(0.3, 0.0, 0.5), 0.8, 0.0});
    cases.push_back({"line tangent to a circle", Circle(0.1, 0.2, 0.5), Line(0.0, 1.0, -0.7), 0.1, 0.7});
    cases.push_back({"circles overlapping by 1e-12", Circle(-0.5, 0.0, 0.5 + 5e-13),
                     Circle(0.5, 0.0, 0.5 + 5e-13), 0.0, 0.0});
    cases.push_back({"circles apart by 1e-12", Circle(-0.5, 0.0, 0.5 - 5e-13),
                     Circle(0.5, 0.0, 0.5 - 5e-13), 0.0, 0.0});
    {
        // y - x^3 = 0 and y = 0: a triple contact at the origin.
        const int orders[2] = {4, 2};
        std::vector<double> c(8, 0.0);
        c[3] = -1.0;
        c[4] = 1.0;
        cases.push_back({"inflection on a line", PolyOverBox(2, orders, c, -1.0, 1.0),
                         Line(0.0, 1.0, 0.0), 0.0, 0.0});
    }
    for (Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const auto sols = Solve({c.A.get(), c.B.get()});
        ASSERT_EQ(sols.size(), 1u);
        EXPECT_NEAR(sols[0][0], c.X, 1e-4);
        EXPECT_NEAR(sols[0][1], c.Y, 1e-4);
    }
    // Apart by more than the numeric tolerance: no contact.
    MV a = Circle(-0.5, 0.0, 0.499), b = Circle(0.5, 0.0, 0.499);
    EXPECT_TRUE(Solve({a.get(), b.get()}).empty());
}

TEST(MvZeros, BoundsStopTheSearchWithAReport)
{
    MV circle = Circle(0.0, 0.0, 1.0), line = Line(1.0, -1.0, 0.0);
    const int saved = MvarMVsZerosMaxSubdivisions(3);
    vorn_test::CapturedMessages messages;
    const auto sols = Solve({circle.get(), line.get()});
    MvarMVsZerosMaxSubdivisions(saved);
    EXPECT_LT(sols.size(), 2u);
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_NE(messages.Messages[0].find("bound"), std::string::npos);
}

std::vector<MvarPolylineStruct *> Curves(std::vector<MvarMVStruct *> MVs, MvPolys &Holder,
                                         double Step = 0.01)
{
    MVs.push_back(nullptr);
    MvarZeroPrblmSpecStruct problem{};
    problem.MVs = MVs.data();
    problem.NumOfMVs = 1;
    problem.SubdivTol = 1e-3;
    problem.NumericTol = 1e-10;
    problem.StepTol = Step;
    Holder.reset(MvarMVsZeros1D(&problem));
    std::vector<MvarPolylineStruct *> out;
    for (MvarPolylineStruct *p = Holder.get(); p != nullptr; p = p->Pnext)
        out.push_back(p);
    return out;
}

TEST(MvZeros, CurvesAreTracedWholeAndOnTheSolutionSet)
{
    // Two circles (two closed loops) as one equation.
    const int orders[2] = {5, 5};
    // ((x - 0.5)^2 + y^2 - 0.09)((x + 0.5)^2 + y^2 - 0.09), expanded by the
    // multivariate product instead of by hand.
    MV c1 = Circle(0.5, 0.0, 0.3), c2 = Circle(-0.5, 0.0, 0.3);
    MV both(MvarMVMult(c1.get(), c2.get()));
    ASSERT_TRUE(both);
    (void)orders;
    MvPolys holder;
    const auto loops = Curves({both.get()}, holder);
    ASSERT_EQ(loops.size(), 2u);
    for (const MvarPolylineStruct *loop : loops) {
        const MvarPtStruct *first = loop->Pl;
        const MvarPtStruct *last = static_cast<const MvarPtStruct *>(CagdListLast(loop->Pl));
        EXPECT_EQ(first->Pt[0], last->Pt[0]);
        EXPECT_EQ(first->Pt[1], last->Pt[1]);
        const double cx = first->Pt[0] > 0.0 ? 0.5 : -0.5;
        double turned = 0.0, prev = std::atan2(first->Pt[1], first->Pt[0] - cx);
        for (const MvarPtStruct *p = first; p != nullptr; p = p->Pnext) {
            EXPECT_NEAR(std::hypot(p->Pt[0] - cx, p->Pt[1]), 0.3, 1e-10);
            const double a = std::atan2(p->Pt[1], p->Pt[0] - cx);
            turned += std::remainder(a - prev, 2.0 * M_PI);
            prev = a;
        }
        EXPECT_NEAR(std::fabs(turned), 2.0 * M_PI, 1e-9);
    }
    // A branch crossing the domain from side to side.
    MV diagonal = Line(1.0, -0.5, 0.1);
    const auto branch = Curves({diagonal.get()}, holder);
    ASSERT_EQ(branch.size(), 1u);
    const MvarPtStruct *a = branch[0]->Pl;
    const MvarPtStruct *b = static_cast<const MvarPtStruct *>(CagdListLast(a));
    EXPECT_NEAR(std::fabs(a->Pt[1]), 1.0, 1e-12);
    EXPECT_NEAR(std::fabs(b->Pt[1]), 1.0, 1e-12);
    EXPECT_NEAR(a->Pt[0] + b->Pt[0], -0.2, 1e-12);
}

// Where a curve crosses itself the Jacobian loses rank and no box around the
// crossing can be proved to hold one turning point: the loops through it
// must still be found whole, and an isolated singular zero (a curve shrunk to
// a point, which no traced branch passes) must still be reported once.
TEST(MvZeros, CurvesThroughSingularPointsStayWhole)
{
    // (x^2 + y^2)^2 - 0.64 (x^2 - y^2): a figure eight through the origin,
    // two closed lobes that meet nowhere near the boundary.
    std::vector<double> eight(25, 0.0);
    eight[4] = 1.0;     // x^4
    eight[12] = 2.0;    // x^2 y^2
    eight[20] = 1.0;    // y^4
    eight[2] = -0.64;   // x^2
    eight[10] = 0.64;   // y^2
    const int orders[2] = {5, 5};
    MV lemniscate = PolyOverBox(2, orders, eight, -1.0, 1.0);
    MvPolys holder;
    const auto lines = Curves({lemniscate.get()}, holder);
    ASSERT_FALSE(lines.empty());
    auto nearest = [&](double X, double Y) {
        double best = HUGE_VAL;
        for (const MvarPolylineStruct *line : lines)
            for (const MvarPtStruct *p = line->Pl; p != nullptr; p = p->Pnext)
                best = std::min(best, std::hypot(p->Pt[0] - X, p->Pt[1] - Y));
        return best;
    };
    for (const MvarPolylineStruct *line : lines)
        for (const MvarPtStruct *p = line->Pl; p != nullptr; p = p->Pnext) {
            const double x = p->Pt[0], y = p->Pt[1], r2 = x * x + y * y;
            EXPECT_NEAR(r2 * r2 - 0.64 * (x * x - y * y), 0.0, 1e-9);
        }
    // Both lobes all the way round (r^2 = 0.64 cos 2t), the crossing too.
    for (int k = 0; k <= 200; ++k) {
        const double t = -M_PI / 4.0 + k * (M_PI / 2.0) / 200.0;
        const double r = 0.8 * std::sqrt(std::max(0.0, std::cos(2.0 * t)));
        EXPECT_LT(nearest(r * std::cos(t), r * std::sin(t)), 0.02) << "right lobe at " << t;
        EXPECT_LT(nearest(-r * std::cos(t), r * std::sin(t)), 0.02) << "left lobe at " << t;
    }

    // x^2 + y^2: the curve shrinks to one point, which no branch passes.
    std::vector<double> dot(9, 0.0);
    dot[2] = 1.0;
    dot[6] = 1.0;
    const int quadratic[2] = {3, 3};
    MV point = PolyOverBox(2, quadratic, dot, -1.0, 1.0);
    const auto single = Curves({point.get()}, holder);
    ASSERT_EQ(single.size(), 1u);
    ASSERT_NE(single[0]->Pl, nullptr);
    EXPECT_EQ(single[0]->Pl->Pnext, nullptr);
    EXPECT_NEAR(single[0]->Pl->Pt[0], 0.0, 1e-6);
    EXPECT_NEAR(single[0]->Pl->Pt[1], 0.0, 1e-6);
}

TEST(MvZeros, SurfacesAreMeshedOnTheSolutionSet)
{
    // x^2 + y^2 + z^2 - 0.36 over [-1, 1]^3.
    const int orders[3] = {3, 3, 3};
    std::vector<double> c(27, 0.0);
    c[0] = -0.36;
    c[2] = c[6] = c[18] = 1.0;
    MV sphere = PolyOverBox(3, orders, c, -1.0, 1.0);
    MvarMVStruct *mvs[2] = {sphere.get(), nullptr};
    MvarZeroPrblmSpecStruct problem{};
    problem.MVs = mvs;
    problem.NumOfMVs = 1;
    problem.SubdivTol = 0.05;
    problem.NumericTol = 1e-10;
    const int saved = MvarMVsZeros2DPolylines(0);
    MvarZeroSolutionStruct *sol = MvarMVsZeros2D(&problem);
    MvarMVsZeros2DPolylines(saved);
    ASSERT_NE(sol, nullptr);
    ASSERT_EQ(sol->ActiveRepresentation, MVAR_ZER_SLVR_SOLUTION_TR_LIST);
    double area = 0.0;
    int count = 0;
    for (const MvarTriangleStruct *t = sol->Tris; t != nullptr; t = t->Pnext, ++count) {
        Eigen::Vector3d v[3];
        for (int i = 0; i < 3; ++i) {
            v[i] = Eigen::Vector3d(t->Vrtcs[i][0], t->Vrtcs[i][1], t->Vrtcs[i][2]);
            EXPECT_NEAR(v[i].norm(), 0.6, 1e-10);
        }
        area += 0.5 * (v[1] - v[0]).cross(v[2] - v[0]).norm();
    }
    EXPECT_GT(count, 100);
    EXPECT_NEAR(area, 4.0 * M_PI * 0.36, 0.02 * 4.0 * M_PI * 0.36);
    MvarZeroSolverSolutionFree(sol, TRUE);
}

} // namespace
