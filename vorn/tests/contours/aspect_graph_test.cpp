// The view directions where a surface's silhouette changes topology,
// against hand-worked answers: none for a sphere, the equator of the
// direction sphere for a torus (its parabolic circles look along their
// tangents), for an open paraboloid patch the points and great circles of
// its edges and corners, for a cubic graph the one direction of its
// flecnodal line, the tangent crossings of a torus (its Villarceau
// planes) and of a double well, and the lines touching a vase at three
// points (the rulings of a hyperboloid it wraps).
#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <vector>

#include <Eigen/Dense>
#include <gtest/gtest.h>

#include "cagd.h"
#include "mvar.h"
#include "srf_silhouette.h"
#include "vp.h"

namespace {

using Vec = std::array<double, 3>;

std::vector<Vec> Directions(const VPPolygonStruct *Pls)
{
    std::vector<Vec> out;
    for (const VPPolygonStruct *pl = Pls; pl != nullptr; pl = pl->Pnext)
        for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext)
            out.push_back({v->Coord[0], v->Coord[1], v->Coord[2]});
    return out;
}

double Dot(const Vec &a, const Vec &b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

TEST(SrfAspectGraph, ClosedConvexSurfaceHasNoEvents)
{
    const double centre[3] = {0.3, -0.2, 1};
    for (VornBType rational : {TRUE, FALSE}) {
        CagdSrfStruct *s = CagdPrimSphereSrf(centre, 2.0, rational);
        ASSERT_NE(s, nullptr);
        VPPolygonStruct *g = UserSrfTopoAspectGraph(s, 10);
        EXPECT_EQ(g, nullptr) << "rational " << rational;
        VPFreePolygonList(g);
        CagdSrfFree(s);
    }
}

TEST(SrfAspectGraph, TorusEventsFillTheEquatorOfDirections)
{
    // The parabolic circles are the top and bottom ones; there the flat
    // direction is the circle's own tangent, horizontal, and it turns once
    // round: the event set is the whole horizon. The seams are no edges.
    const double centre[3] = {0, 0, 0};
    CagdSrfStruct *t = CagdPrimTorusSrf(centre, 2.0, 0.5, TRUE);
    ASSERT_NE(t, nullptr);
    VPPolygonStruct *g = UserSrfAspectEvents(t, 30, 7);
    ASSERT_NE(g, nullptr);
    std::vector<bool> seen(36, false);
    for (const Vec &d : Directions(g)) {
        EXPECT_NEAR(Dot(d, d), 1.0, 1e-9);
        EXPECT_NEAR(d[2], 0.0, 1e-9);
        const double a = std::atan2(d[1], d[0]) + M_PI;
        seen[static_cast<size_t>(a / (2 * M_PI) * 36) % 36] = true;
    }
    for (size_t i = 0; i < seen.size(); i++)
        EXPECT_TRUE(seen[i]) << "no event direction near " << i * 10 << " degrees";
    VPFreePolygonList(g);
    CagdSrfFree(t);
}

TEST(SrfAspectGraph, ParaboloidPatchEdgesAndCorners)
{
    // z = x^2 + y^2 over [-1, 1]^2, biquadratic Bezier. K > 0: no
    // parabolic events. Along the edge x = 1 the normal is (-2, -2y, 1) and
    // n x dn/dy is along (1, 0, 2) whatever y (the silhouette seen from
    // there is the edge itself), so each edge gives one direction pair; each
    // corner gives the great circle orthogonal to (-+2, -+2, 1) / 3.
    CagdSrfStruct *s = BzrSrfNew(3, 3, CAGD_PT_E3_TYPE);
    ASSERT_NE(s, nullptr);
    const double lin[3] = {-1, 0, 1}, sq[3] = {1, -1, 1};
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 3; i++) {
            const int k = j * 3 + i;
            s->Points[1][k] = lin[i];
            s->Points[2][k] = lin[j];
            s->Points[3][k] = sq[i] + sq[j];
        }
    VPPolygonStruct *g = UserSrfTopoAspectGraph(s, 10);
    ASSERT_NE(g, nullptr);
    const double r5 = 1 / std::sqrt(5.0);
    const std::vector<Vec> edgeDirs = {{r5, 0, 2 * r5}, {-r5, 0, 2 * r5}, {0, r5, 2 * r5},
                                       {0, -r5, 2 * r5}};
    std::vector<Vec> cornerNormals;
    for (double x : {-1.0, 1.0})
        for (double y : {-1.0, 1.0})
            cornerNormals.push_back({-2 * x / 3, -2 * y / 3, 1.0 / 3});
    std::vector<int> edgeHits(4, 0), cornerHits(4, 0);
    for (const Vec &d : Directions(g)) {
        bool known = false;
        for (size_t e = 0; e < edgeDirs.size(); e++)
            if (std::fabs(std::fabs(Dot(d, edgeDirs[e])) - 1) < 1e-8) {
                edgeHits[e]++;
                known = true;
            }
        for (size_t c = 0; c < cornerNormals.size(); c++)
            if (std::fabs(Dot(d, cornerNormals[c])) < 1e-12) {
                cornerHits[c]++;
                known = true;
            }
        EXPECT_TRUE(known) << d[0] << " " << d[1] << " " << d[2];
    }
    for (int e = 0; e < 4; e++)
        EXPECT_GT(edgeHits[e], 0) << "edge " << e;
    for (int c = 0; c < 4; c++)
        EXPECT_GT(cornerHits[c], 8) << "corner " << c;
    VPFreePolygonList(g);
    CagdSrfFree(s);
}

TEST(SrfAspectGraph, FlecnodalLineOfACubicGraph)
{
    // z = xy + x^3 + y^3 over [-1, 1]^2: the asymptotic directions (a, b)
    // solve 6x a^2 + 2ab + 6y b^2 = 0, and a line along one meets the
    // surface to fourth order where the cubic 6 (a^3 + b^3) vanishes too:
    // b = -a, so on the line x + y = 1/3. There the tangent (1, -1, z_x -
    // z_y) has z_x - z_y = (y - x)(1 - 3 (x + y)) = 0: every swallowtail is
    // seen along (1, -1, 0) / sqrt(2). Bicubic Bezier: x, y linear; x^3
    // and y^3 have the Bernstein coefficients -1, 1, -1, 1.
    CagdSrfStruct *s = BzrSrfNew(4, 4, CAGD_PT_E3_TYPE);
    ASSERT_NE(s, nullptr);
    const double lin[4] = {-1, -1.0 / 3, 1.0 / 3, 1}, cube[4] = {-1, 1, -1, 1};
    for (int j = 0; j < 4; j++)
        for (int i = 0; i < 4; i++) {
            const int k = j * 4 + i;
            s->Points[1][k] = lin[i];
            s->Points[2][k] = lin[j];
            s->Points[3][k] = lin[i] * lin[j] + cube[i] + cube[j];
        }
    VPPolygonStruct *g = UserSrfAspectEvents(s, 30, 2);
    ASSERT_NE(g, nullptr);
    const auto dirs = Directions(g);
    EXPECT_GT(dirs.size(), 20u);
    const Vec want = {1 / std::sqrt(2.0), -1 / std::sqrt(2.0), 0};
    for (const Vec &d : dirs)
        EXPECT_NEAR(std::fabs(Dot(d, want)), 1.0, 1e-9) << d[0] << " " << d[1] << " " << d[2];
    VPFreePolygonList(g);
    CagdSrfFree(s);
}

// Every pair checked against its definition with the surface's own
// evaluation: distinct points, parallel unit normals, q - p in the tangent
// plane. Returns the pairs.
std::vector<std::array<double, 4>> CheckedPairs(const CagdSrfStruct *S, double Tolerance)
{
    std::vector<std::array<double, 4>> out;
    MvarPolylineStruct *pls = UserSrfTangentCrossingPairs(S, Tolerance);
    for (const MvarPolylineStruct *pl = pls; pl != nullptr; pl = pl->Pnext)
        for (const MvarPtStruct *pt = pl->Pl; pt != nullptr; pt = pt->Pnext) {
            EXPECT_EQ(pt->Dim, 4);
            const double *x = pt->Pt;
            Vec p, q, np, nq;
            CagdSrfEvalToE3(S, x[0], x[1], p.data());
            CagdSrfEvalToE3(S, x[2], x[3], q.data());
            EXPECT_TRUE(CagdSrfNormalToData(S, x[0], x[1], TRUE, np.data()));
            EXPECT_TRUE(CagdSrfNormalToData(S, x[2], x[3], TRUE, nq.data()));
            const Vec d = {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
            const double len = std::sqrt(Dot(d, d));
            EXPECT_GT(len, 1e-3);
            EXPECT_NEAR(std::fabs(Dot(np, nq)), 1.0, 1e-12) << x[0] << " " << x[1];
            EXPECT_NEAR(Dot(np, d) / len, 0.0, 1e-9) << x[0] << " " << x[1];
            out.push_back({x[0], x[1], x[2], x[3]});
        }
    MvarPolylineFreeList(pls);
    return out;
}

TEST(SrfAspectGraph, TangentCrossingsOfATorusAreItsVillarceauPlanes)
{
    // Torus of radii R = 2, r = 0.5 about z. A plane touching it twice
    // either is z = +-r (touching along a whole circle, V horizontal) or
    // passes through the centre tilted by asin(r / R): it touches at p and
    // -p, p = c - r n with c on the core circle, n . c = r. Then |p|^2 =
    // R^2 - r^2 and V = -p / |p| has V_z = +-r / R = +-0.25, at every
    // azimuth.
    const double centre[3] = {0, 0, 0};
    CagdSrfStruct *t = CagdPrimTorusSrf(centre, 2.0, 0.5, TRUE);
    ASSERT_NE(t, nullptr);
    EXPECT_GT(CheckedPairs(t, 10).size(), 40u);
    VPPolygonStruct *g = UserSrfAspectEvents(t, 10, 8);
    ASSERT_NE(g, nullptr);
    std::vector<bool> up(24, false), down(24, false);
    for (const Vec &d : Directions(g)) {
        EXPECT_NEAR(Dot(d, d), 1.0, 1e-12);
        const double z = d[2];
        EXPECT_TRUE(std::fabs(z) < 1e-9 || std::fabs(std::fabs(z) - 0.25) < 1e-9) << z;
        const size_t bin = static_cast<size_t>((std::atan2(d[1], d[0]) + M_PI) / (2 * M_PI) * 24) % 24;
        if (std::fabs(z - 0.25) < 1e-9)
            up[bin] = true;
        if (std::fabs(z + 0.25) < 1e-9)
            down[bin] = true;
    }
    for (size_t i = 0; i < up.size(); i++) {
        EXPECT_TRUE(up[i]) << "no crossing at V_z = 0.25 near " << i * 15 << " degrees";
        EXPECT_TRUE(down[i]) << "no crossing at V_z = -0.25 near " << i * 15 << " degrees";
    }
    VPFreePolygonList(g);
    CagdSrfFree(t);
}

TEST(SrfAspectGraph, TangentCrossingsOfADoubleWell)
{
    // z = (x^2 - 1)^2 + y^2 over [-1.5, 1.5] x [-1, 1]. Equal gradients
    // need y1 = y2 and g'(x1) = g'(x2) for g = (x^2 - 1)^2, a common plane
    // g(x2) - g(x1) = g'(x1) (x2 - x1): the double tangent z = 0 of g, so
    // the pairs are (-1, y), (1, y) both ways and V = +-(1, 0, 0).
    // Bezier of orders 5 x 3 on s, t in [0, 1]: x = -1.5 + 3 s, y = -1 + 2 t.
    double pw[5] = {}; // g(x(s)) in powers of s
    {
        const double a = -1.5, b = 3; // x^2 - 1 = (a^2 - 1) + 2ab s + b^2 s^2
        const double q[3] = {a * a - 1, 2 * a * b, b * b};
        for (int i = 0; i < 3; i++)
            for (int j = 0; j < 3; j++)
                pw[i + j] += q[i] * q[j];
    }
    double bz[5]; // Bernstein: b_i = sum_{j <= i} C(i, j) / C(4, j) a_j
    const double c4[5] = {1, 4, 6, 4, 1};
    for (int i = 0; i < 5; i++) {
        bz[i] = 0;
        double cij = 1;
        for (int j = 0; j <= i; j++) {
            bz[i] += cij / c4[j] * pw[j];
            cij = cij * (i - j) / (j + 1);
        }
    }
    CagdSrfStruct *s = BzrSrfNew(5, 3, CAGD_PT_E3_TYPE);
    ASSERT_NE(s, nullptr);
    const double ysq[3] = {1, -1, 1};
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 5; i++) {
            const int k = j * 5 + i;
            s->Points[1][k] = -1.5 + 3.0 * i / 4;
            s->Points[2][k] = -1.0 + j;
            s->Points[3][k] = bz[i] + ysq[j];
        }
    Vec mid;
    CagdSrfEvalToE3(s, 0.5, 0.5, mid.data());
    ASSERT_NEAR(mid[2], 1.0, 1e-14); // the fixture: z(0, 0) = 1
    const auto pairs = CheckedPairs(s, 10);
    std::vector<bool> seen(20, false);
    for (const auto &pq : pairs) {
        const double x1 = -1.5 + 3 * pq[0], x2 = -1.5 + 3 * pq[2];
        EXPECT_NEAR(std::fabs(x1), 1.0, 1e-9);
        EXPECT_NEAR(x1 + x2, 0.0, 1e-9);
        EXPECT_NEAR(pq[1], pq[3], 1e-9);
        seen[std::min<size_t>(19, static_cast<size_t>(pq[1] * 20))] = true;
    }
    for (size_t i = 1; i + 1 < seen.size(); i++)
        EXPECT_TRUE(seen[i]) << "no pair near y = " << -1 + 0.1 * static_cast<double>(i);
    VPPolygonStruct *g = UserSrfAspectEvents(s, 10, 8);
    ASSERT_NE(g, nullptr);
    for (const Vec &d : Directions(g))
        EXPECT_NEAR(std::fabs(d[0]), 1.0, 1e-12) << d[0] << " " << d[1] << " " << d[2];
    VPFreePolygonList(g);
    CagdSrfFree(s);
}

// A vase about z whose profile (rho(s), z(s)), s in [-1.2, 1.2], keeps
// rho^2 - z^2 = d^2 + g(s)^2 with g = c (s^3 - s): it lies outside the
// hyperboloid x^2 + y^2 - z^2 = d^2 and touches it along the circles s = -1,
// 0, 1. Write d^2 + g^2 = A B, A = c |s - a|^2 and B = c |s - b1|^2
// |s - b2|^2 over the roots a, b1, b2 of s^3 - s - i d / c (g = i d), and
// rho = (A + B) / 2, z = (B - A) / 2: polynomial, of degree 4.
CagdSrfStruct *TriplyTangentVase(double c, double d)
{
    Eigen::Matrix3cd companion = Eigen::Matrix3cd::Zero();
    companion(1, 0) = companion(2, 1) = 1;
    companion(0, 2) = std::complex<double>(0, d / c); // s^3 = s + i d / c
    companion(1, 2) = 1;
    Eigen::ComplexEigenSolver<Eigen::Matrix3cd> roots(companion);
    std::vector<std::complex<double>> r(roots.eigenvalues().data(), roots.eigenvalues().data() + 3);
    std::sort(r.begin(), r.end(), [](auto x, auto y) { return x.real() > y.real(); });
    const auto A = [&](double s) { return c * std::norm(s - r[0]); };
    const auto B = [&](double s) { return c * std::norm(s - r[1]) * std::norm(s - r[2]); };
    // The Bezier profile through five samples (degree 4: exact).
    Eigen::Matrix<double, 5, 5> bern;
    Eigen::Matrix<double, 5, 2> rhs;
    const double binom[5] = {1, 4, 6, 4, 1};
    for (int i = 0; i < 5; i++) {
        const double t = i / 4.0, s = -1.2 + 2.4 * t;
        for (int k = 0; k < 5; k++)
            bern(i, k) = binom[k] * std::pow(t, k) * std::pow(1 - t, 4 - k);
        rhs(i, 0) = (A(s) + B(s)) / 2;
        rhs(i, 1) = (B(s) - A(s)) / 2;
    }
    const Eigen::Matrix<double, 5, 2> ctl = bern.fullPivLu().solve(rhs);
    CagdCrvStruct *profile = BzrCrvNew(5, CAGD_PT_E3_TYPE);
    if (profile == nullptr)
        return nullptr;
    for (int k = 0; k < 5; k++) {
        profile->Points[1][k] = ctl(k, 0);
        profile->Points[2][k] = 0;
        profile->Points[3][k] = ctl(k, 1);
    }
    CagdSrfStruct *vase = CagdSurfaceRev(profile);
    CagdCrvFree(profile);
    return vase;
}

// Every triple checked against its definition with the surface's own
// evaluation: three points far apart on one line, tangent to the surface at
// each. Returns the unit line directions, one list per curve.
std::vector<std::vector<Vec>> CheckedTriples(const CagdSrfStruct *S, double Tolerance,
                                            std::vector<std::array<double, 6>> *Params = nullptr)
{
    std::vector<std::vector<Vec>> out;
    MvarPolylineStruct *pls = UserSrfTriplePointLines(S, Tolerance);
    for (const MvarPolylineStruct *pl = pls; pl != nullptr; pl = pl->Pnext) {
        out.emplace_back();
        for (const MvarPtStruct *pt = pl->Pl; pt != nullptr; pt = pt->Pnext) {
            EXPECT_EQ(pt->Dim, 6);
            const double *x = pt->Pt;
            Vec p[3], n[3];
            for (int i = 0; i < 3; i++) {
                CagdSrfEvalToE3(S, x[2 * i], x[2 * i + 1], p[i].data());
                EXPECT_TRUE(CagdSrfNormalToData(S, x[2 * i], x[2 * i + 1], TRUE, n[i].data()));
            }
            Vec d = {p[1][0] - p[0][0], p[1][1] - p[0][1], p[1][2] - p[0][2]};
            const Vec e = {p[2][0] - p[0][0], p[2][1] - p[0][1], p[2][2] - p[0][2]};
            const Vec f = {p[2][0] - p[1][0], p[2][1] - p[1][1], p[2][2] - p[1][2]};
            const double ld = std::sqrt(Dot(d, d)), le = std::sqrt(Dot(e, e));
            EXPECT_GT(std::min({ld, le, std::sqrt(Dot(f, f))}), 1e-3);
            d = {d[0] / ld, d[1] / ld, d[2] / ld};
            const Vec off = {d[1] * e[2] - d[2] * e[1], d[2] * e[0] - d[0] * e[2],
                             d[0] * e[1] - d[1] * e[0]};
            EXPECT_LT(std::sqrt(Dot(off, off)) / le, 1e-9);
            for (const Vec &ni : n)
                EXPECT_NEAR(Dot(ni, d), 0.0, 1e-9);
            out.back().push_back(d);
            if (Params != nullptr)
                Params->push_back({x[0], x[1], x[2], x[3], x[4], x[5]});
        }
    }
    MvarPolylineFreeList(pls);
    return out;
}

TEST(SrfAspectGraph, TriplePointsOfAVaseAreTheRulingsOfTheHyperboloidItWraps)
{
    // Each ruling of x^2 + y^2 - z^2 = d^2 touches the vase on its three
    // circles, at the profile parameters 1/12, 1/2, 11/12 of [0, 1], and
    // runs at 45 degrees to the axis: |V_z| = 1 / sqrt(2) at every azimuth.
    // Any other curve of such lines turns about the axis too, at a height
    // |V_z| of its own. A linear map M keeps lines, contacts and parameters:
    // the vase mapped by M has the lines M V, and no symmetry left to help.
    const Eigen::Matrix3d maps[] = {
        Eigen::Matrix3d::Identity(),
        (Eigen::Matrix3d() << 1.3, 0.4, -0.2, 0.1, 0.8, 0.3, 0.25, -0.1, 1.1).finished()};
    for (const Eigen::Matrix3d &M : maps) {
        SCOPED_TRACE(M(0, 1));
        CagdSrfStruct *vase = TriplyTangentVase(0.5, 0.5);
        ASSERT_NE(vase, nullptr);
        // Rational: the homogeneous coordinates map alike.
        for (int k = 0; k < vase->ULength * vase->VLength; k++) {
            const Eigen::Vector3d p(vase->Points[1][k], vase->Points[2][k], vase->Points[3][k]);
            const Eigen::Vector3d q = M * p;
            for (int c = 0; c < 3; c++)
                vase->Points[c + 1][k] = q[c];
        }
        const Eigen::Matrix3d back = M.inverse();
        const auto unmapped = [&back](const Vec &v) {
            const Eigen::Vector3d w = (back * Eigen::Vector3d(v[0], v[1], v[2])).normalized();
            return Vec{w[0], w[1], w[2]};
        };
        std::vector<std::array<double, 6>> params;
        const auto curves = CheckedTriples(vase, 10, &params);
        ASSERT_FALSE(curves.empty());
        std::vector<bool> seen(24, false);
        size_t k = 0;
        for (const auto &dirs : curves)
            for (const Vec &d : dirs) {
                const Vec v = unmapped(d);
                EXPECT_NEAR(std::fabs(v[2]), std::fabs(unmapped(dirs[0])[2]), 1e-9);
                const auto &x = params[k++];
                if (std::fabs(std::fabs(v[2]) - 1 / std::sqrt(2.0)) > 1e-9)
                    continue;
                std::array<double, 3> vs = {x[1], x[3], x[5]};
                std::sort(vs.begin(), vs.end());
                EXPECT_NEAR(vs[0], 1.0 / 12, 1e-9);
                EXPECT_NEAR(vs[1], 0.5, 1e-9);
                EXPECT_NEAR(vs[2], 11.0 / 12, 1e-9);
                seen[static_cast<size_t>((std::atan2(v[1], v[0]) + M_PI) / (2 * M_PI) * 24) % 24] = true;
            }
        for (size_t i = 0; i < seen.size(); i++)
            EXPECT_TRUE(seen[i]) << "no ruling seen near azimuth " << i * 15;
        // The aspect graph gives the same directions, the pieces that the
        // seams cut joined again: each family of rulings is one closed
        // loop of directions, and its antipode another.
        VPPolygonStruct *g = UserSrfAspectEvents(vase, 10, 16);
        ASSERT_NE(g, nullptr);
        for (const Vec &d : Directions(g))
            EXPECT_TRUE(std::any_of(curves.begin(), curves.end(), [&](const std::vector<Vec> &c) {
                return std::any_of(c.begin(), c.end(), [&](const Vec &v) {
                    return std::fabs(std::fabs(Dot(v, d)) - 1) < 1e-12;
                });
            }));
        int loops = 0;
        for (const VPPolygonStruct *pl = g; pl != nullptr; pl = pl->Pnext, loops++) {
            const VPVertexStruct *last = pl->PVertex;
            while (last->Pnext != nullptr)
                last = last->Pnext;
            for (int c = 0; c < 3; c++)
                EXPECT_NEAR(pl->PVertex->Coord[c], last->Coord[c], 1e-9);
        }
        EXPECT_EQ(loops, 4);
        VPFreePolygonList(g);
        CagdSrfFree(vase);
    }
}

TEST(SrfAspectGraph, NoLineTouchesATorusThreeTimes)
{
    // A line meets a quartic in four points at most, counted with
    // multiplicity: three tangencies would take six. The seams (points of
    // one place at two parameters) must not pass for distinct points.
    const double centre[3] = {0, 0, 0};
    CagdSrfStruct *t = CagdPrimTorusSrf(centre, 2.0, 0.5, TRUE);
    ASSERT_NE(t, nullptr);
    MvarPolylineStruct *pls = UserSrfTriplePointLines(t, 10);
    EXPECT_EQ(pls, nullptr);
    MvarPolylineFreeList(pls);
    CagdSrfFree(t);
}

TEST(SrfAspectGraph, NoSurfaceNoGraph)
{
    EXPECT_EQ(UserSrfTopoAspectGraph(nullptr, 10), nullptr);
    EXPECT_EQ(UserSrfTangentCrossingPairs(nullptr, 10), nullptr);
    EXPECT_EQ(UserSrfTriplePointLines(nullptr, 10), nullptr);
}

} // namespace
