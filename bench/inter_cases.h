// The inputs of the intersection benchmarks, shared by the solver's own
// timing and the side-by-side comparison with the reference kernel.
#pragma once

#include <cmath>
#include <random>

#include "cagd.h"

namespace inter_cases {

// The cubic graph (t, f(t)) or (f(t), t), f(t) = 0.5 + 40 (t - .2)(t - .5)(t - .8):
// the two cross nine times.
inline CagdCrvStruct *Cubic(bool Swap)
{
    const double f[4] = {-2.7, 26.4, -60.0, 40.0};
    const double b[4] = {f[0], f[0] + f[1] / 3.0, f[0] + 2.0 * f[1] / 3.0 + f[2] / 3.0,
                         f[0] + f[1] + f[2] + f[3]};
    CagdCrvStruct *c = BzrCrvNew(4, CAGD_PT_E2_TYPE);
    for (int i = 0; i < 4; ++i) {
        c->Points[Swap ? 2 : 1][i] = i / 3.0;
        c->Points[Swap ? 1 : 2][i] = b[i];
    }
    return c;
}

// A cubic B-spline of 60 points running along x with a sine of five
// periods in y; the second is phase shifted and mirrored, so the two cross
// about 20 times.
inline CagdCrvStruct *Wave(bool Second)
{
    constexpr int length = 60;
    const double phase = Second ? 1.5 : 0.0, sign = Second ? -1.0 : 1.0;
    CagdCrvStruct *c = BspCrvNew(length, 4, CAGD_PT_E2_TYPE);
    for (int i = 0; i < length; ++i) {
        const double x = i / (length - 1.0);
        c->Points[1][i] = x;
        c->Points[2][i] = sign * std::sin(2.0 * M_PI * 5.0 * x + phase);
    }
    return c;
}

// A unit sphere (rational) centred at the origin.
inline CagdSrfStruct *Sphere()
{
    const double centre[3] = {0.0, 0.0, 0.0};
    return CagdPrimSphereSrf(centre, 1.0, TRUE);
}

// A bilinear square of side 4 through the origin, tilted by 0.4 radians.
inline CagdSrfStruct *TiltedPlane()
{
    CagdSrfStruct *plane = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    const double c = std::cos(0.4), s = std::sin(0.4);
    const double corners[4][2] = {{-2, -2}, {2, -2}, {-2, 2}, {2, 2}};
    for (int i = 0; i < 4; ++i) {
        plane->Points[1][i] = corners[i][0];
        plane->Points[2][i] = c * corners[i][1];
        plane->Points[3][i] = s * corners[i][1];
    }
    return plane;
}

// A bicubic B-spline patch of 8 x 8 points over the unit square, wavy in z;
// two with phases 0 and 1 cross along several curves.
// The same wave over the unit square as 8 x 8 points of any order, uniform
// open knots; rational forms weigh the points between 0.5 and 1.5 (the
// point-surface distance on each kind of surface).
inline CagdSrfStruct *WavyPatchOf(int Order, bool Rational)
{
    CagdSrfStruct *s = BspSrfNew(8, 8, Order, Order, Rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(8, Order, s->UKnotVector);
    BspKnotUniformOpen(8, Order, s->VKnotVector);
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 8; ++i) {
            const double x = i / 7.0, y = j / 7.0;
            const double w = Rational ? 1.0 + 0.5 * std::sin(0.9 * i + 0.4 * j) : 1.0;
            const int k = j * 8 + i;
            if (Rational)
                s->Points[0][k] = w;
            s->Points[1][k] = w * x;
            s->Points[2][k] = w * y;
            s->Points[3][k] = w * 0.2 * std::sin(6.0 * x) * std::cos(5.0 * y);
        }
    return s;
}

inline CagdSrfStruct *WavyPatch(double Phase)
{
    CagdSrfStruct *s = BspSrfNew(8, 8, 4, 4, CAGD_PT_E3_TYPE);
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 8; ++i) {
            const double x = i / 7.0, y = j / 7.0;
            s->Points[1][j * 8 + i] = x;
            s->Points[2][j * 8 + i] = y;
            s->Points[3][j * 8 + i] = 0.2 * std::sin(6.0 * x + Phase) * std::cos(5.0 * y);
        }
    return s;
}

// A B-spline of Length points running along x with random wiggles
// (uniform open knots over [0, 1], weights in [0.5, 2] when rational),
// planar or spatial, moved by (Dx, Dy, Dz).
inline CagdCrvStruct *Wandering(int Order, int Length, bool Rational, bool Spatial, unsigned Seed,
                                double Dx = 0.0, double Dy = 0.0, double Dz = 0.0)
{
    std::mt19937 rng(Seed);
    std::uniform_real_distribution<double> coord(-1.0, 1.0), weight(0.5, 2.0);
    const CagdPointType ptype = Spatial ? (Rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE)
                                        : (Rational ? CAGD_PT_P2_TYPE : CAGD_PT_E2_TYPE);
    CagdCrvStruct *c = BspCrvNew(Length, Order, ptype);
    BspKnotUniformOpen(Length, Order, c->KnotVector);
    for (int i = 0; i < Length; ++i) {
        const double w = Rational ? weight(rng) : 1.0;
        if (Rational)
            c->Points[0][i] = w;
        c->Points[1][i] = w * (Dx + 4.0 * i / (Length - 1.0) + 0.3 * coord(rng));
        c->Points[2][i] = w * (Dy + coord(rng));
        if (Spatial)
            c->Points[3][i] = w * (Dz + coord(rng));
    }
    return c;
}

// The planar curve A mirrored in its tangent line at A(T): the two touch
// there, curving away from each other.
inline CagdCrvStruct *MirroredAtTangent(const CagdCrvStruct *A, double T)
{
    double p[3], tan[3];
    CagdCrvEvalToE3(A, T, p);
    CagdCrvTangentToData(A, T, TRUE, tan);
    const double n[2] = {-tan[1], tan[0]};
    CagdCrvStruct *b = CagdCrvCopy(A);
    const bool rational = CAGD_IS_RATIONAL_PT(A->PType);
    for (int i = 0; i < b->Length; ++i) {
        const double w = rational ? b->Points[0][i] : 1.0;
        const double x = b->Points[1][i] / w - p[0], y = b->Points[2][i] / w - p[1];
        const double across = x * n[0] + y * n[1];
        b->Points[1][i] = w * (p[0] + x - 2.0 * across * n[0]);
        b->Points[2][i] = w * (p[1] + y - 2.0 * across * n[1]);
    }
    return b;
}

} // namespace inter_cases
