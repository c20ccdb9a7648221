// Stretches along which two Bezier curves coincide (one traces the other
// over an interval, whatever the parametrisations). There A(t) - B(s) = 0
// holds on a whole curve of (t, s), which no subdivision can isolate: the
// curve-curve intersection finds such stretches first, reports each
// connected one once and solves only the rest of the pair.
#ifndef VORN_MVAR_CRV_OVERLAP_H
#define VORN_MVAR_CRV_OVERLAP_H

#include <vector>

#include "cagd.h"

namespace vorn::mvar::inter {

// A stretch in the curves' local parameters: X over [T0, T1] (T0 < T1) is Y
// from S0 (matching T0) to S1 (matching T1); S1 < S0 when Y runs backwards.
struct Stretch {
    double T0, T1, S0, S1;
};

// Euclidean points and first derivatives of a Bezier curve (polynomial or
// rational, Count coordinates, missing ones 0) with no allocation per point.
class BezierArc {
public:
    BezierArc(const CagdCrvStruct *Crv, int Count);
    // Point (and derivative, when D is not null) at t; t may lie a little
    // outside [0, 1] (the polynomial continued).
    void Eval(double t, double *P, double *D) const;
    // Parameter in [Lo, Hi] of the point nearest to P, starting from Start
    // (Gauss-Newton, quadratic for a point on the curve); the distance.
    double Project(const double *P, double Start, double Lo, double Hi, double &T) const;
    // The same over [Lo, Hi] from the best of a few samples.
    double ProjectGlobal(const double *P, double Lo, double Hi, double &T) const;
    // Whether P lies within Tol of the box of the Euclidean control points
    // (the curve's hull lies in it).
    bool NearBox(const double *P, double Tol) const;
    int Count() const { return Coords; }
    int Order() const { return Ord; }

private:
    int Ord, Coords;
    bool Rational;
    std::vector<double> Pts; // Ord values per homogeneous coordinate, the weight first
    mutable std::vector<double> Work;
};

// The stretches of positive length along which X and Y (Bezier curves over
// [0, 1], compared in Count coordinates) are within Tol of each other.
// Every stretch ends where one of the curves ends (two algebraic curves that
// share an interval share their whole pieces), so its ends are found among
// the end points of each curve lying on the other, and the interval between
// two such ends is checked along its length.
std::vector<Stretch> CoincidentStretches(const CagdCrvStruct *X, const CagdCrvStruct *Y, int Count,
                                         double Tol);

} // namespace vorn::mvar::inter

#endif
