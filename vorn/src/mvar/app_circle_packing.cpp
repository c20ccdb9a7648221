// Three circles in a triangle, each tangent to the two lines through its
// vertex and to the other two circles. Circle i's centre runs along a ray of
// one of the two bisectors of its vertex's lines, c = V + s b (b a unit
// direction, s >= 0), with radius s k (k the sine of the half angle between
// b and the lines); external tangency of circles i and j is |ci - cj|^2 =
// (ri + rj)^2, three quadratics in (s0, s1, s2), solved for every choice of
// the four rays per vertex.
#include <algorithm>
#include <cmath>

#include "attr.h"
#include "mvar/app_algebra.h"
#include "mvar/inter_common.h"

using namespace vorn::mvar;
using namespace vorn::mvar::inter;
using namespace vorn::mvar::app;
using zeros::Point;

namespace {

constexpr int kAttrInsideTriangle = 365;

// A + B s_Dir over the box [0, Len]^3, one cell.
Grid Affine(int Dir, double A, double B, double Len)
{
    Grid g;
    g.Dim = 3;
    g.PType = CAGD_PT_E1_TYPE;
    g.Bezier = true;
    for (int d = 0; d < 3; ++d) {
        g.Orders[d] = d == Dir ? 2 : 1;
        g.Breaks[d] = {0.0, Len};
        g.Discont[d].assign(2, 0);
    }
    g.Data = {A, A + B * Len};
    return g;
}

struct Ray {
    double Dir[2];
    double K; // radius per unit of s
};

// Distance from P to the line through A and B (positive on C's side).
double SideDistance(const double *A, const double *B, const double *C, const double *P)
{
    const double ex = B[0] - A[0], ey = B[1] - A[1], len = std::hypot(ex, ey);
    const double side = ex * (C[1] - A[1]) - ey * (C[0] - A[0]) >= 0.0 ? 1.0 : -1.0;
    return side * (ex * (P[1] - A[1]) - ey * (P[0] - A[0])) / len;
}

} // namespace

extern "C" {

MvarPtStruct *Mvar3CircsInTriangles(const double *Pts, double SubdivTol, double NumericTol)
{
    if (Pts == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    const double *v[3] = {Pts, Pts + 3, Pts + 6};
    double diameter = 0.0;
    for (int i = 0; i < 3; ++i)
        diameter = std::max(diameter, std::hypot(v[(i + 1) % 3][0] - v[i][0], v[(i + 1) % 3][1] - v[i][1]));
    const double area2 = (v[1][0] - v[0][0]) * (v[2][1] - v[0][1]) - (v[1][1] - v[0][1]) * (v[2][0] - v[0][0]);
    if (!(std::fabs(area2) > 1e-12 * diameter * diameter)) {
        VornMvarFatalError(CAGD_ERR_WRONG_DOMAIN);
        return nullptr;
    }
    // The four rays of each vertex: both ways along the inner bisector
    // (k = sin(half angle)) and the outer one (k = cos(half angle)).
    Ray rays[3][4];
    for (int i = 0; i < 3; ++i) {
        double e[2][2];
        for (int s = 0; s < 2; ++s) {
            const double *w = v[(i + 1 + s) % 3];
            const double len = std::hypot(w[0] - v[i][0], w[1] - v[i][1]);
            e[s][0] = (w[0] - v[i][0]) / len;
            e[s][1] = (w[1] - v[i][1]) / len;
        }
        double in[2] = {e[0][0] + e[1][0], e[0][1] + e[1][1]};
        double out[2] = {e[0][0] - e[1][0], e[0][1] - e[1][1]};
        const double lin = std::hypot(in[0], in[1]), lout = std::hypot(out[0], out[1]);
        const double half = std::acos(std::clamp(e[0][0] * e[1][0] + e[0][1] * e[1][1], -1.0, 1.0)) / 2.0;
        for (int sign = 0; sign < 2; ++sign) {
            const double f = sign == 0 ? 1.0 : -1.0;
            rays[i][sign] = {{f * in[0] / lin, f * in[1] / lin}, std::sin(half)};
            rays[i][2 + sign] = {{f * out[0] / lout, f * out[1] / lout}, std::cos(half)};
        }
    }
    // Centres farther than this from their vertex make circles far larger
    // than the triangle.
    const double reach = 4.0 * diameter;
    const double sub = SubdivTolOf(SubdivTol), num = NumericTolOf(std::fabs(NumericTol));
    std::vector<Point> sols;
    std::vector<int> inside;
    for (int choice = 0; choice < 64; ++choice) {
        const Ray *r[3] = {&rays[0][choice % 4], &rays[1][(choice / 4) % 4], &rays[2][choice / 16]};
        Grid cx[3], cy[3], rad[3];
        for (int i = 0; i < 3; ++i) {
            cx[i] = Affine(i, v[i][0], r[i]->Dir[0], reach);
            cy[i] = Affine(i, v[i][1], r[i]->Dir[1], reach);
            rad[i] = Affine(i, 0.0, r[i]->K, reach);
        }
        zeros::System s = NewSystem(sub, num);
        bool ok = true;
        for (int i = 0; i < 3 && ok; ++i) {
            const int j = (i + 1) % 3;
            const Grid dx = AddScalars(cx[i], cx[j], -1.0), dy = AddScalars(cy[i], cy[j], -1.0);
            const Grid sr = AddScalars(rad[i], rad[j], 1.0);
            const Grid eq = AddScalars(AddScalars(MultScalars(dx, dx), MultScalars(dy, dy), 1.0), MultScalars(sr, sr), -1.0);
            ok = zeros::AddGrid(s, eq, zeros::Kind::Equal);
        }
        if (!ok)
            return nullptr;
        for (const Point &x : zeros::SolvePoints(s)) {
            Point circles(9);
            bool real = true, in = choice % 4 == 0 && (choice / 4) % 4 == 0 && choice / 16 == 0;
            for (int i = 0; i < 3; ++i) {
                circles[3 * i] = v[i][0] + x[i] * r[i]->Dir[0];
                circles[3 * i + 1] = v[i][1] + x[i] * r[i]->Dir[1];
                circles[3 * i + 2] = x[i] * r[i]->K;
                real = real && circles[3 * i + 2] > 1e-9 * diameter;
                // Inside: the centre on the inner side of the opposite line
                // by at least the radius.
                const double *a = v[(i + 1) % 3], *b = v[(i + 2) % 3];
                in = in && SideDistance(a, b, v[i], &circles[3 * i]) >= circles[3 * i + 2] - 1e-9 * diameter;
            }
            if (!real)
                continue;
            sols.push_back(std::move(circles));
            inside.push_back(in ? 1 : 0);
        }
    }
    MvarPtStruct *head = ToMvarPoints(sols);
    int k = 0;
    for (MvarPtStruct *p = head; p != nullptr; p = p->Pnext, ++k)
        AttrIDSetIntAttrib(&p->Attr, kAttrInsideTriangle, inside[k]);
    return head;
}

} // extern "C"
