// Closest points between the line P + t D (every real t) and points or
// segments: the small geometry the picking distances are built from.
#ifndef VORN_USER_LINE_GEOMETRY_H
#define VORN_USER_LINE_GEOMETRY_H

#include <cmath>

#include "misc.h"

namespace vorn::user {

inline double Dot(const double A[3], const double B[3])
{
    return A[0] * B[0] + A[1] * B[1] + A[2] * B[2];
}

inline void Sub(double Out[3], const double A[3], const double B[3])
{
    for (int i = 0; i < 3; ++i)
        Out[i] = A[i] - B[i];
}

// Where the line comes nearest to something: the distance, the line parameter
// of the line's nearest point, and the nearest point on the thing (with SegS,
// its parameter along a segment, 0 at the start and 1 at the end).
struct Approach {
    double Dist = VORN_INFINITY;
    double LineT = VORN_INFINITY;
    double SegS = 0.0;
    double Point[3] = {0.0, 0.0, 0.0};
};

// The line parameter of the line's point nearest to X (0 for a zero D).
inline double LineParamOf(const double P[3], const double D[3], const double X[3])
{
    const double dd = Dot(D, D);
    if (dd == 0.0)
        return 0.0;
    double w[3];
    Sub(w, X, P);
    return Dot(w, D) / dd;
}

inline double DistToLineAt(const double P[3], const double D[3], double T, const double X[3])
{
    double d[3];
    for (int i = 0; i < 3; ++i)
        d[i] = P[i] + T * D[i] - X[i];
    return std::sqrt(Dot(d, d));
}

inline Approach PointApproach(const double P[3], const double D[3], const double X[3])
{
    Approach a;
    a.LineT = LineParamOf(P, D, X);
    a.Dist = DistToLineAt(P, D, a.LineT, X);
    for (int i = 0; i < 3; ++i)
        a.Point[i] = X[i];
    return a;
}

// The segment from A to B. Minimising |P + t D - A - s E| (E = B - A): t
// follows s, which leaves a quadratic in s clamped to [0, 1].
inline Approach SegmentApproach(const double P[3], const double D[3], const double A[3],
                                const double B[3])
{
    double e[3], w[3];
    Sub(e, B, A);
    Sub(w, A, P);
    const double dd = Dot(D, D), de = Dot(D, e), ee = Dot(e, e), dw = Dot(D, w), ew = Dot(e, w);
    double s = 0.0;
    if (dd == 0.0) {
        if (ee > 0.0)
            s = -ew / ee;
    } else {
        const double denom = dd * ee - de * de;
        // Parallel (or a point-like segment): every s is as near; take the start.
        if (denom > 1e-14 * dd * ee)
            s = (de * dw - dd * ew) / denom;
    }
    s = s < 0.0 ? 0.0 : (s > 1.0 ? 1.0 : s);
    Approach a;
    a.SegS = s;
    for (int i = 0; i < 3; ++i)
        a.Point[i] = A[i] + s * e[i];
    a.LineT = LineParamOf(P, D, a.Point);
    a.Dist = DistToLineAt(P, D, a.LineT, a.Point);
    return a;
}

} // namespace vorn::user

#endif
