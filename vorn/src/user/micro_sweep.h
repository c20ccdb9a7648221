// The one shape every micro tile is made of: a planar section (a bilinear
// rectangle or a rational quadratic piece of an ellipse) swept along a
// coordinate axis through stations that move and scale it in its plane.
// Sections stay perpendicular to the axis and the axis coordinate grows
// with w, so the Jacobian keeps the section's sign everywhere.
#ifndef VORN_USER_MICRO_SWEEP_H
#define VORN_USER_MICRO_SWEEP_H

#include <array>
#include <vector>

#include "triv.h"
#include "vp.h"

namespace micro
{

// Control points (x, y, weight) in the section plane, u fastest; the
// section's (u, v) is positively oriented in its plane.
struct Section {
    int ULen = 2, VLen = 2, UOrder = 2, VOrder = 2;
    bool Rational = false;
    std::vector<double> X, Y, W;
    // Points already in plane coordinates that the stations leave in place
    // (the fixed wall of a gap around a moving section); empty for none.
    std::vector<bool> Fixed;
};

// Where the section sits along the axis, moved in its plane and scaled
// about its origin.
struct Station {
    double Axis;
    double Off[2];
    double Scale;
};

Section Rect(double HalfA, double HalfB);
Section RectAt(double X0, double X1, double Y0, double Y1);
// The elliptic disc of semi-axes (A, B) as five pieces (a centre square and
// four rings to the boundary arcs), or the ring between two ellipses as four
// when Inner > 0 (the inner ellipse scaled by Inner / A).
std::vector<Section> Ellipse(double A, double B, double Inner);

// Axis 0, 1, 2: the section's plane axes are (1, 2), (2, 0), (0, 1), so
// (u, v, w) is right-handed. Centre: the section origin's plane coordinates.
TrivTVStruct *Sweep(const Section &S, int Axis, const double Centre[2],
                    const std::vector<Station> &Stations, int AxisOrder);
// A box [Lo, Hi] as a trilinear trivariate.
TrivTVStruct *Box(const double Lo[3], const double Hi[3]);
// A rectangular rod along Axis from plane coordinates C0 at A0 to C1 at A1
// (A0 < A1), its section half sizes (HalfA, HalfB).
TrivTVStruct *Rod(int Axis, double A0, double A1, const double C0[2], const double C1[2],
                  double HalfA, double HalfB);

// The rod split along its axis at the fractions Clip and 1 - Clip: the
// middle into Rigid, the two ends into Flexible (Clip <= 0 keeps it whole,
// rigid).
void SplitRod(TrivTVStruct *TV, double Clip, std::vector<TrivTVStruct *> &Rigid,
              std::vector<TrivTVStruct *> &Flexible);

// A list object of the trivariates (taken over), or of their boundary
// surfaces when AsSurfaces.
VPObjectStruct *ListOf(std::vector<TrivTVStruct *> &TVs, bool AsSurfaces = false);
void FreeAll(std::vector<TrivTVStruct *> &TVs);
// Whether every (Euclidean) control point lies in the unit cube: with
// positive weights the trivariates then do too.
bool InUnitCube(const std::vector<TrivTVStruct *> &TVs);

} // namespace micro

#endif
