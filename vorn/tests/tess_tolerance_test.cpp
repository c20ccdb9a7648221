// Tolerance-driven tessellation keeps its tolerance: the centroid and the
// edge midpoints of every triangle lie within it of the exact surface, the
// distance measured to the closest surface point (found by Newton steps from
// the triangle's interpolated uv), on a table of surfaces with curvature in
// both directions, across knot spans, at a fold, nearly flat, and trimmed.
// No zero-area triangle is made at a pole.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "attr.h"
#include "tess_test_support.h"
#include "trim.h"
#include "vg.h"

using namespace tess_test;

namespace {

// 16 x 16 points over the integer grid, uniform open knots; z = Amplitude
// sin(0.7 i) cos(0.5 j).
CagdSrfStruct *Wavy(double Amplitude)
{
    constexpr int n = 16;
    CagdSrfStruct *s = BspSrfNew(n, n, 4, 4, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(n, 4, s->UKnotVector);
    BspKnotUniformOpen(n, 4, s->VKnotVector);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const int k = j * n + i;
            s->Points[1][k] = i;
            s->Points[2][k] = j;
            s->Points[3][k] = Amplitude * std::sin(0.7 * i) * std::cos(0.5 * j);
        }
    return s;
}

// A bicubic folded along u = 0.5 (a triple knot: only C0 there).
CagdSrfStruct *Folded()
{
    CagdSrfStruct *s = BspSrfNew(9, 4, 4, 4, CAGD_PT_E3_TYPE);
    const double ukv[13] = {0, 0, 0, 0, 0.25, 0.5, 0.5, 0.5, 0.75, 1, 1, 1, 1};
    std::copy(ukv, ukv + 13, s->UKnotVector);
    BspKnotUniformOpen(4, 4, s->VKnotVector);
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 9; ++i) {
            const int k = j * 9 + i;
            const double x = i / 8.0;
            s->Points[1][k] = x;
            s->Points[2][k] = j / 3.0;
            s->Points[3][k] = 0.6 * (0.5 - std::fabs(x - 0.5)) + 0.05 * j * j;
        }
    return s;
}

struct Surface {
    std::string Name;
    CagdSrfStruct *Srf;      // owned unless Trimmed holds it
    TrimSrfStruct *Trimmed;  // null for a plain surface
};

// The wavy bicubic with a round hole in the middle of its domain.
TrimSrfStruct *WavyWithHole()
{
    CagdCrvStruct *outer = BspCrvNew(5, 2, CAGD_PT_E2_TYPE);
    const double loop[5][2] = {{0, 0}, {13, 0}, {13, 13}, {0, 13}, {0, 0}};
    for (int i = 0; i < 5; ++i) {
        outer->Points[1][i] = loop[i][0];
        outer->Points[2][i] = loop[i][1];
    }
    BspKnotUniformOpen(5, 2, outer->KnotVector);
    const double centre[3] = {6.3, 6.8, 0.0};
    outer->Pnext = BspCrvCreateCircle(centre, 3.1);
    return TrimSrfNew2(Wavy(0.3), outer, TRUE);
}

std::vector<Surface> Table()
{
    const double origin[3] = {0, 0, 0};
    return {{"sphere", CagdPrimSphereSrf(origin, 1.0, TRUE), nullptr},
            {"torus", CagdPrimTorusSrf(origin, 1.0, 0.3, TRUE), nullptr},
            {"wavy bicubic", Wavy(0.3), nullptr},
            {"fold", Folded(), nullptr},
            {"nearly flat", Wavy(1e-4), nullptr},
            {"trimmed", nullptr, WavyWithHole()}};
}

double Dist3(const double A[3], const double B[3])
{
    return std::sqrt((A[0] - B[0]) * (A[0] - B[0]) + (A[1] - B[1]) * (A[1] - B[1]) +
                     (A[2] - B[2]) * (A[2] - B[2]));
}

// Distance from Q to the surface: Gauss-Newton steps on the foot point from
// (U, V), kept inside the domain, the smallest distance met.
double DistanceToSurface(const CagdSrfStruct *S, const double Q[3], double U, double V)
{
    double u0, u1, v0, v1;
    CagdSrfDomain(S, &u0, &u1, &v0, &v1);
    double best = INFINITY;
    for (int iter = 0; iter < 12; ++iter) {
        double p[3], su[3], sv[3];
        if (!CagdSrfEvalToE3(S, U, V, p) ||
            !CagdSrfTangentToData(S, U, V, CAGD_CONST_V_DIR, FALSE, su) ||
            !CagdSrfTangentToData(S, U, V, CAGD_CONST_U_DIR, FALSE, sv))
            return INFINITY;
        best = std::min(best, Dist3(p, Q));
        const double r[3] = {Q[0] - p[0], Q[1] - p[1], Q[2] - p[2]};
        const double a = su[0] * su[0] + su[1] * su[1] + su[2] * su[2];
        const double b = su[0] * sv[0] + su[1] * sv[1] + su[2] * sv[2];
        const double c = sv[0] * sv[0] + sv[1] * sv[1] + sv[2] * sv[2];
        const double ru = r[0] * su[0] + r[1] * su[1] + r[2] * su[2];
        const double rv = r[0] * sv[0] + r[1] * sv[1] + r[2] * sv[2];
        const double det = a * c - b * b;
        if (!(std::fabs(det) > 1e-300))
            break;
        const double du = (c * ru - b * rv) / det, dv = (a * rv - b * ru) / det;
        U = std::clamp(U + du, u0, u1);
        V = std::clamp(V + dv, v0, v1);
        if (std::fabs(du) + std::fabs(dv) < 1e-15 * (1.0 + std::fabs(U) + std::fabs(V)))
            break;
    }
    return best;
}

struct Outcome {
    double Worst = 0.0;   // largest distance, relative to the tolerance
    int ZeroArea = 0;     // triangles without area
    int Triangles = 0;
};

void Measure(const CagdSrfStruct *S, const VPPolygonStruct *Pls, double Tol, Outcome &o)
{
    for (const VPPolygonStruct *pl = Pls; pl != nullptr; pl = pl->Pnext) {
        const auto v = Vertices(pl);
        EXPECT_EQ(v.size(), 3u);
        if (v.size() != 3)
            continue;
        ++o.Triangles;
        double uv[3][2];
        for (int k = 0; k < 3; ++k) {
            const float *a = AttrIDGetUVAttrib(v[static_cast<size_t>(k)]->Attr,
                                               VORN_ATTR_ID_VERTEX_UV);
            EXPECT_NE(a, nullptr);
            if (a == nullptr)
                return;
            uv[k][0] = a[0];
            uv[k][1] = a[1];
        }
        double e1[3], e2[3];
        for (int c = 0; c < 3; ++c) {
            e1[c] = v[1]->Coord[c] - v[0]->Coord[c];
            e2[c] = v[2]->Coord[c] - v[0]->Coord[c];
        }
        const double cross[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                                 e1[0] * e2[1] - e1[1] * e2[0]};
        if (std::sqrt(cross[0] * cross[0] + cross[1] * cross[1] + cross[2] * cross[2]) <=
            1e-14 * (e1[0] * e1[0] + e1[1] * e1[1] + e1[2] * e1[2] + e2[0] * e2[0] +
                     e2[1] * e2[1] + e2[2] * e2[2]))
            ++o.ZeroArea;
        // Barycentric weights of the centroid and the three edge midpoints.
        const double weights[4][3] = {
            {1.0 / 3, 1.0 / 3, 1.0 / 3}, {0.5, 0.5, 0}, {0, 0.5, 0.5}, {0.5, 0, 0.5}};
        for (const auto &w : weights) {
            double q[3], u = 0.0, vv = 0.0;
            for (int c = 0; c < 3; ++c)
                q[c] = w[0] * v[0]->Coord[c] + w[1] * v[1]->Coord[c] + w[2] * v[2]->Coord[c];
            for (int k = 0; k < 3; ++k) {
                u += w[k] * uv[k][0];
                vv += w[k] * uv[k][1];
            }
            // The point at the interpolated uv bounds the distance from
            // above; only beyond the tolerance is the closest point sought.
            double p[3];
            ASSERT_TRUE(CagdSrfEvalToE3(S, u, vv, p));
            double d = Dist3(p, q);
            if (d > Tol)
                d = DistanceToSurface(S, q, u, vv);
            o.Worst = std::max(o.Worst, d / Tol);
        }
    }
}

TEST(TessTolerance, EveryTriangleWithinToleranceOfTheSurface)
{
    for (Surface &s : Table()) {
        const CagdSrfStruct *srf = s.Trimmed != nullptr ? s.Trimmed->Srf : s.Srf;
        ASSERT_NE(srf, nullptr) << s.Name;
        for (double tol : {1e-2, 1e-3, 1e-4}) {
            SCOPED_TRACE(testing::Message() << s.Name << " tolerance " << tol);
            VPPolygonStruct *pls = s.Trimmed != nullptr
                                       ? TrimSrf2Polygons(s.Trimmed, tol, TRUE, TRUE, FALSE, TRUE)
                                       : CagdSrfAdap2Polygons(s.Srf, tol, TRUE, FALSE, TRUE);
            ASSERT_NE(pls, nullptr);
            Outcome o;
            Measure(srf, pls, tol, o);
            EXPECT_LE(o.Worst, 1.0) << o.Triangles << " triangles";
            EXPECT_EQ(o.ZeroArea, 0);
            VPFreePolygonList(pls);
        }
        if (s.Trimmed != nullptr)
            TrimSrfFree(s.Trimmed);
        else
            CagdSrfFree(s.Srf);
    }
}

} // namespace
