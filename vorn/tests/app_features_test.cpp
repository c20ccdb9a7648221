// Zeros of curve coordinates with their multiplicities, miter points and
// flecnodal curves and points of surfaces, against closed forms.
#include <cmath>
#include <functional>
#include <vector>

#include <Eigen/Dense>
#include <gtest/gtest.h>

#include "misc_test_support.h"
#include "mv_test_support.h"
#include "srf_test_support.h"

using vorn_test::CagdPts;
using vorn_test::Crv;
using vorn_test::MvPoints;
using vorn_test::MvPolys;
using vorn_test::MvPts;
using vorn_test::Srf;

namespace {

// A power-basis scalar curve of the given coefficients (of t^0, t^1 ...).
Crv PowerCurve(const std::vector<double> &Coef)
{
    Crv c(CagdCrvNew(CAGD_CPOWER_TYPE, CAGD_PT_E1_TYPE, static_cast<int>(Coef.size())));
    for (size_t i = 0; i < Coef.size(); ++i)
        c->Points[1][i] = Coef[i];
    return c;
}

TEST(CrvZeroSet, GivesEachZeroOnceWithItsMultiplicity)
{
    // (t - 0.25)(t - 0.5)^2 (t - 0.75) and (t - 0.4)^3 (t - 0.9).
    const struct {
        std::vector<double> Coef;
        std::vector<std::pair<double, int>> Zeros;
    } cases[] = {
        {{0.046875, -0.4375, 1.4375, -2.0, 1.0}, {{0.25, 1}, {0.5, 2}, {0.75, 1}}},
        {{0.0576, -0.496, 1.56, -2.1, 1.0}, {{0.4, 3}, {0.9, 1}}},
    };
    for (const auto &c : cases) {
        Crv crv = PowerCurve(c.Coef);
        CagdPts zs(CagdCrvZeroSet(crv.get(), 1, FALSE, 1e-6, 1e-12));
        std::vector<std::pair<double, int>> got;
        for (const CagdPtStruct *p = zs.get(); p != nullptr; p = p->Pnext)
            got.push_back({p->Pt[0], static_cast<int>(p->Pt[1])});
        ASSERT_EQ(got.size(), c.Zeros.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].first, c.Zeros[i].first, 1e-12);
            EXPECT_EQ(got[i].second, c.Zeros[i].second);
        }
        // Crossings only: the zeros of odd multiplicity.
        CagdPts odd(CagdCrvZeroSet(crv.get(), 1, TRUE, 1e-6, 1e-12));
        size_t want = 0;
        for (const auto &z : c.Zeros)
            want += z.second % 2;
        EXPECT_EQ(static_cast<size_t>(CagdListLength(odd.get())), want);
    }
    // The second coordinate of a planar curve; an axis it lacks is refused.
    Crv circle = vorn_test::CircleCrv(0.0, 0.0, 1.0);
    CagdPts ys(CagdCrvZeroSet(circle.get(), 2, FALSE, 1e-6, 1e-12));
    std::vector<double> ts;
    for (const CagdPtStruct *p = ys.get(); p != nullptr; p = p->Pnext) {
        double q[3];
        CagdCrvEvalToE3(circle.get(), p->Pt[0], q);
        EXPECT_NEAR(q[1], 0.0, 1e-12);
        ts.push_back(q[0]);
    }
    ASSERT_EQ(ts.size(), 3u); // the start, the far side, and the end (the same point)
    // Its z coordinate vanishes everywhere: no isolated zeros, found at once
    // and without a report of the solver's bounds.
    vorn_test::CapturedMessages messages;
    EXPECT_EQ(CagdCrvZeroSet(circle.get(), 3, FALSE, 1e-6, 1e-12), nullptr);
    EXPECT_TRUE(messages.Messages.empty());
}

// Zeros of multiplicity three and four: each comes once, exact, and the
// solver does not claim it gave up (no bound warning), at the fine and at
// the default tolerances.
TEST(CrvZeroSet, HighMultiplicityZeroComesOnceWithoutABoundWarning)
{
    // (t - 0.5)^3, (t - 0.25)^3 (t - 0.875), (t - 0.5)^4 (t - 0.75): roots
    // and coefficients exact in binary, so the multiple zeros stay multiple;
    // (t - 0.4)^3 (t - 0.9) rounded, a cluster of zeros within rounding.
    const struct {
        std::vector<double> Coef;
        std::vector<std::pair<double, int>> Zeros;
    } cases[] = {
        {{-0.125, 0.75, -1.5, 1.0}, {{0.5, 3}}},
        {{0.013671875, -0.1796875, 0.84375, -1.625, 1.0}, {{0.25, 3}, {0.875, 1}}},
        {{-0.046875, 0.4375, -1.625, 3.0, -2.75, 1.0}, {{0.5, 4}, {0.75, 1}}},
        {{0.0576, -0.496, 1.56, -2.1, 1.0}, {{0.4, 3}, {0.9, 1}}},
    };
    for (const auto &c : cases) {
        for (double subdivTol : {1e-6, 0.0}) {
            Crv crv = PowerCurve(c.Coef);
            vorn_test::CapturedMessages messages;
            CagdPts zs(CagdCrvZeroSet(crv.get(), 1, FALSE, subdivTol, 1e-12));
            std::vector<std::pair<double, int>> got;
            for (const CagdPtStruct *p = zs.get(); p != nullptr; p = p->Pnext)
                got.push_back({p->Pt[0], static_cast<int>(p->Pt[1])});
            ASSERT_EQ(got.size(), c.Zeros.size()) << c.Coef.size() << " " << subdivTol;
            for (size_t i = 0; i < got.size(); ++i) {
                EXPECT_NEAR(got[i].first, c.Zeros[i].first, 1e-9);
                EXPECT_EQ(got[i].second, c.Zeros[i].second);
            }
            EXPECT_TRUE(messages.Messages.empty())
                << c.Coef.size() << " " << subdivTol << ": " << messages.Messages.front();
        }
    }
}

// A Bezier surface of orders (Ku, Kv) with the E3 values of F at a grid of
// parameters interpolated (collocation on the Bernstein basis).
Srf Interpolated(int Ku, int Kv, const std::function<void(double, double, double *)> &F)
{
    const int n = Ku * Kv;
    auto bern = [](int K, int i, double t) {
        double c = 1.0;
        for (int j = 1; j <= i; ++j)
            c = c * (K - 1 - i + j) / j;
        return c * std::pow(t, i) * std::pow(1.0 - t, K - 1 - i);
    };
    Eigen::MatrixXd a(n, n);
    Eigen::MatrixXd rhs(n, 3);
    for (int j = 0; j < Kv; ++j)
        for (int i = 0; i < Ku; ++i) {
            const double u = (i + 0.5) / Ku, v = (j + 0.5) / Kv;
            double p[3];
            F(u, v, p);
            const int row = i + Ku * j;
            rhs.row(row) << p[0], p[1], p[2];
            for (int l = 0; l < Kv; ++l)
                for (int k = 0; k < Ku; ++k)
                    a(row, k + Ku * l) = bern(Ku, k, u) * bern(Kv, l, v);
        }
    const Eigen::MatrixXd x = a.fullPivLu().solve(rhs);
    Srf s(BzrSrfNew(Ku, Kv, CAGD_PT_E3_TYPE));
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < 3; ++c)
            s->Points[c + 1][i] = x(i, c);
    return s;
}

TEST(MiterPoints, TheCrossCapHasOneAndARegularSurfaceNone)
{
    // The Whitney umbrella (x y, x, y^2) about (0.5, 0.5): x = u - 0.5, y = v - 0.5.
    Srf umbrella = Interpolated(2, 3, [](double u, double v, double *p) {
        const double x = u - 0.5, y = v - 0.5;
        p[0] = x * y;
        p[1] = x;
        p[2] = y * y;
    });
    MvPts uv(MvarFindSrfMiterPoints(umbrella.get(), 0, 1e-6, 1e-12, FALSE));
    const auto sols = MvPoints(uv.get());
    ASSERT_EQ(sols.size(), 1u);
    EXPECT_NEAR(sols[0][0], 0.5, 1e-10);
    EXPECT_NEAR(sols[0][1], 0.5, 1e-10);
    MvPts xyz(MvarFindSrfMiterPoints(umbrella.get(), 0, 1e-6, 1e-12, TRUE));
    ASSERT_NE(xyz, nullptr);
    ASSERT_EQ(xyz->Dim, 3);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(xyz->Pt[c], 0.0, 1e-10);
    Srf bowl = Interpolated(3, 3, [](double u, double v, double *p) {
        p[0] = u;
        p[1] = v;
        p[2] = u * u + v * v;
    });
    EXPECT_EQ(MvarFindSrfMiterPoints(bowl.get(), 0, 1e-6, 1e-12, FALSE), nullptr);
}

// The graph z = f(u, v) with a = u - 1/2, b = v - 1/2, f = a b + a^3 b + a
// b^3: its second and third derivatives in closed form.
struct Graph {
    static double A(double u) { return u - 0.5; }
    static void Second(double u, double v, double &fuu, double &fuv, double &fvv)
    {
        const double a = A(u), b = A(v);
        fuu = 6.0 * a * b;
        fuv = 1.0 + 3.0 * a * a + 3.0 * b * b;
        fvv = 6.0 * a * b;
    }
    static double Third(double u, double v, double da, double db)
    {
        const double a = A(u), b = A(v);
        return 6.0 * b * da * da * da + 18.0 * a * da * da * db + 18.0 * b * da * db * db + 6.0 * a * db * db * db;
    }
    // The asymptotic directions (unit) at (u, v): where the second derivative vanishes.
    static std::vector<std::pair<double, double>> Asymptotic(double u, double v)
    {
        double fuu, fuv, fvv;
        Second(u, v, fuu, fuv, fvv);
        std::vector<std::pair<double, double>> out;
        const double disc = fuv * fuv - fuu * fvv;
        if (disc < 0.0)
            return out;
        // fuu x^2 + 2 fuv x y + fvv y^2 = 0 for (x, y) = (cos t, sin t).
        for (double sign : {-1.0, 1.0}) {
            double x = -fuv + sign * std::sqrt(disc), y = fuu; // direction (x, y) with fuu != 0
            if (std::fabs(fuu) < 1e-14) {
                x = sign < 0 ? 1.0 : -fvv;
                y = sign < 0 ? 0.0 : 2.0 * fuv;
            }
            const double len = std::hypot(x, y);
            out.push_back({x / len, y / len});
        }
        return out;
    }
};

Srf GraphSurface()
{
    return Interpolated(4, 4, [](double u, double v, double *p) {
        const double a = u - 0.5, b = v - 0.5;
        p[0] = u;
        p[1] = v;
        p[2] = a * b + a * a * a * b + a * b * b * b;
    });
}

TEST(Flecnodal, CurvePointsHaveAnAsymptoticLineOfFourPointContact)
{
    Srf s = GraphSurface();
    MvPolys polys(MvarSrfFlecnodalCrvs(s.get(), 0.01, 1e-3, 1e-10));
    int points = 0;
    for (const MvarPolylineStruct *pl = polys.get(); pl != nullptr; pl = pl->Pnext)
        for (const MvarPtStruct *p = pl->Pl; p != nullptr; p = p->Pnext) {
            ASSERT_EQ(p->Dim, 2);
            // For a graph the line's contact is that of f along d: f_dd = 0
            // and f_ddd = 0 for one asymptotic direction d.
            double best = HUGE_VAL;
            for (const auto &d : Graph::Asymptotic(p->Pt[0], p->Pt[1]))
                best = std::min(best, std::fabs(Graph::Third(p->Pt[0], p->Pt[1], d.first, d.second)));
            EXPECT_LT(best, 1e-6) << p->Pt[0] << " " << p->Pt[1];
            ++points;
        }
    // Through the centre, where both directions are flecnodal, pass two curves.
    EXPECT_GT(points, 50);
}

TEST(Flecnodal, PointsHaveBothAsymptoticLinesOfFourPointContact)
{
    Srf s = GraphSurface();
    MvPts pts(MvarSrfFlecnodalPts(s.get(), 1e-3, 1e-10));
    bool centre = false;
    for (const auto &p : MvPoints(pts.get())) {
        const auto dirs = Graph::Asymptotic(p[0], p[1]);
        ASSERT_EQ(dirs.size(), 2u);
        for (const auto &d : dirs)
            EXPECT_LT(std::fabs(Graph::Third(p[0], p[1], d.first, d.second)), 1e-6) << p[0] << " " << p[1];
        centre = centre || (std::fabs(p[0] - 0.5) < 1e-9 && std::fabs(p[1] - 0.5) < 1e-9);
    }
    EXPECT_TRUE(centre);
}

} // namespace
