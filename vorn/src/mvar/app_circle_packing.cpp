// Circles packed in a triangle. Three circles, each tangent to the two lines through its
// vertex and to the other two circles. Circle i's centre runs along a ray of
// one of the two bisectors of its vertex's lines, c = V + s b (b a unit
// direction, s >= 0), with radius s k (k the sine of the half angle between
// b and the lines); external tangency of circles i and j is |ci - cj|^2 =
// (ri + rj)^2, three quadratics in (s0, s1, s2), solved for every choice of
// the four rays per vertex. Six circles: three at the vertices on the inner
// bisectors and three touching the sides, each side circle touching its two
// vertex circles and the next side circle: nine quadratics in nine unknowns.
#include <algorithm>
#include <cmath>

#include "attr.h"
#include "mvar/app_algebra.h"
#include "mvar/inter_common.h"
#include "common/exception_guard.h"

using namespace vorn::mvar;
using namespace vorn::mvar::inter;
using namespace vorn::mvar::app;
using zeros::Point;

namespace {

constexpr int kAttrInsideTriangle = 365;

// A + B x_Dir over the box Lo[d] <= x_d <= Hi[d], d < Dim, one cell.
Grid Affine(int Dim, int Dir, double A, double B, const double *Lo, const double *Hi)
{
    Grid g;
    g.Dim = Dim;
    g.PType = CAGD_PT_E1_TYPE;
    g.Bezier = true;
    for (int d = 0; d < Dim; ++d) {
        g.Orders[d] = d == Dir ? 2 : 1;
        g.Breaks[d] = {Lo[d], Hi[d]};
        g.Discont[d].assign(2, 0);
    }
    g.Data = {A + B * Lo[Dir], A + B * Hi[Dir]};
    return g;
}

// |P - Q|^2 - (R + S)^2: circles (P, R) and (Q, S) touching from outside.
Grid Touching(const Grid *P, const Grid &R, const Grid *Q, const Grid &S)
{
    const Grid dx = AddScalars(P[0], Q[0], -1.0), dy = AddScalars(P[1], Q[1], -1.0), sr = AddScalars(R, S, 1.0);
    return AddScalars(AddScalars(MultScalars(dx, dx), MultScalars(dy, dy), 1.0), MultScalars(sr, sr), -1.0);
}

// The triangle's three vertices (x, y of Pts[0 .. 8]), false (reported)
// when it is degenerate; Diameter its longest side.
bool Triangle(const double *Pts, const double **V, double &Diameter)
{
    if (Pts == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_GEOM);
        return false;
    }
    for (int i = 0; i < 3; ++i)
        V[i] = Pts + 3 * i;
    Diameter = 0.0;
    for (int i = 0; i < 3; ++i)
        Diameter = std::max(Diameter, std::hypot(V[(i + 1) % 3][0] - V[i][0], V[(i + 1) % 3][1] - V[i][1]));
    const double area2 = (V[1][0] - V[0][0]) * (V[2][1] - V[0][1]) - (V[1][1] - V[0][1]) * (V[2][0] - V[0][0]);
    if (!(std::fabs(area2) > 1e-12 * Diameter * Diameter)) {
        VornMvarFatalError(CAGD_ERR_WRONG_DOMAIN);
        return false;
    }
    return true;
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
try {
    const double *v[3];
    double diameter;
    if (!Triangle(Pts, v, diameter))
        return nullptr;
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
        Grid centre[3][2], rad[3];
        const double lo[3] = {0.0, 0.0, 0.0}, hi[3] = {reach, reach, reach};
        for (int i = 0; i < 3; ++i) {
            for (int k = 0; k < 2; ++k)
                centre[i][k] = Affine(3, i, v[i][k], r[i]->Dir[k], lo, hi);
            rad[i] = Affine(3, i, 0.0, r[i]->K, lo, hi);
        }
        zeros::System s = NewSystem(sub, num);
        bool ok = true;
        for (int i = 0; i < 3 && ok; ++i) {
            const int j = (i + 1) % 3;
            ok = zeros::AddGrid(s, Touching(centre[i], rad[i], centre[j], rad[j]), zeros::Kind::Equal);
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
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarPtStruct *Mvar6CircsInTriangles(const double *Pts, double SubdivTol, double NumericTol)
try {
    const double *v[3];
    double diameter;
    if (!Triangle(Pts, v, diameter))
        return nullptr;
    // Vertex circle i: centre V_i + s_i b_i on the inner bisector, radius
    // s_i sin(half angle), s_i up to the incentre. Side circle j (on the
    // side V_j V_j+1): centre V_j + p_j e_j + r_j n_j (e_j along the side, n_j
    // its inward normal), radius r_j up to the inradius.
    double len[3], e[3][2], n[3][2];
    for (int j = 0; j < 3; ++j) {
        const double *a = v[j], *b = v[(j + 1) % 3], *c = v[(j + 2) % 3];
        len[j] = std::hypot(b[0] - a[0], b[1] - a[1]);
        e[j][0] = (b[0] - a[0]) / len[j];
        e[j][1] = (b[1] - a[1]) / len[j];
        const double side = e[j][0] * (c[1] - a[1]) - e[j][1] * (c[0] - a[0]) >= 0.0 ? 1.0 : -1.0;
        n[j][0] = -side * e[j][1];
        n[j][1] = side * e[j][0];
    }
    const double perimeter = len[0] + len[1] + len[2];
    double area2 = std::fabs((v[1][0] - v[0][0]) * (v[2][1] - v[0][1]) - (v[1][1] - v[0][1]) * (v[2][0] - v[0][0]));
    const double inradius = area2 / perimeter;
    double incentre[2] = {0.0, 0.0};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 2; ++k)
            incentre[k] += len[(i + 1) % 3] * v[i][k] / perimeter;
    double lo[9], hi[9], bis[3][2], sine[3];
    for (int i = 0; i < 3; ++i) {
        const double dx = incentre[0] - v[i][0], dy = incentre[1] - v[i][1], d = std::hypot(dx, dy);
        bis[i][0] = dx / d;
        bis[i][1] = dy / d;
        sine[i] = inradius / d;
        lo[i] = 0.0;
        hi[i] = d;
        lo[3 + 2 * i] = 0.0;
        hi[3 + 2 * i] = len[i];
        lo[4 + 2 * i] = 0.0;
        hi[4 + 2 * i] = inradius;
    }
    Grid vc[3][2], vr[3], sc[3][2], sr[3];
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < 2; ++k) {
            vc[i][k] = Affine(9, i, v[i][k], bis[i][k], lo, hi);
            sc[i][k] = AddScalars(Affine(9, 3 + 2 * i, v[i][k], e[i][k], lo, hi),
                                  Affine(9, 4 + 2 * i, 0.0, n[i][k], lo, hi), 1.0);
        }
        vr[i] = Affine(9, i, 0.0, sine[i], lo, hi);
        sr[i] = Affine(9, 4 + 2 * i, 0.0, 1.0, lo, hi);
    }
    zeros::System s = NewSystem(SubdivTolOf(SubdivTol), NumericTolOf(std::fabs(NumericTol)));
    for (int j = 0; j < 3; ++j) {
        const int k = (j + 1) % 3;
        if (!zeros::AddGrid(s, Touching(sc[j], sr[j], vc[j], vr[j]), zeros::Kind::Equal) ||
            !zeros::AddGrid(s, Touching(sc[j], sr[j], vc[k], vr[k]), zeros::Kind::Equal) ||
            !zeros::AddGrid(s, Touching(sc[j], sr[j], sc[k], sr[k]), zeros::Kind::Equal))
            return nullptr;
    }
    std::vector<Point> sols;
    for (const Point &x : zeros::SolvePoints(s)) {
        Point circles(18);
        bool inside = true;
        for (int i = 0; i < 3; ++i) {
            double *vcirc = &circles[3 * i], *scirc = &circles[9 + 3 * i];
            vcirc[0] = v[i][0] + x[i] * bis[i][0];
            vcirc[1] = v[i][1] + x[i] * bis[i][1];
            vcirc[2] = x[i] * sine[i];
            for (int k = 0; k < 2; ++k)
                scirc[k] = v[i][k] + x[3 + 2 * i] * e[i][k] + x[4 + 2 * i] * n[i][k];
            scirc[2] = x[4 + 2 * i];
            inside = inside && vcirc[2] > 1e-9 * diameter && scirc[2] > 1e-9 * diameter;
        }
        // Every circle inside the triangle: at least its radius from each side.
        for (int c = 0; c < 6 && inside; ++c)
            for (int j = 0; j < 3 && inside; ++j) {
                const double *a = v[j], *p = &circles[3 * c];
                inside = (p[0] - a[0]) * n[j][0] + (p[1] - a[1]) * n[j][1] >= p[2] - 1e-9 * diameter;
            }
        if (inside)
            sols.push_back(std::move(circles));
    }
    MvarPtStruct *head = ToMvarPoints(sols);
    for (MvarPtStruct *p = head; p != nullptr; p = p->Pnext)
        AttrIDSetIntAttrib(&p->Attr, kAttrInsideTriangle, 1);
    return head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
