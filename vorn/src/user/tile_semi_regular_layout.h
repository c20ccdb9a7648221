// The semi-regular tilings' translational units as plain polygons, shared
// by the primal generators and their duals.
#ifndef VORN_TILE_SEMI_REGULAR_LAYOUT_H
#define VORN_TILE_SEMI_REGULAR_LAYOUT_H

#include <cmath>
#include <vector>

#include "cagd.h"
#include "vp.h"

namespace VornSemiTile
{

struct P2 {
    double x = 0.0, y = 0.0;
};
inline P2 operator+(P2 A, P2 B) { return {A.x + B.x, A.y + B.y}; }
inline P2 operator-(P2 A, P2 B) { return {A.x - B.x, A.y - B.y}; }
inline P2 operator*(double S, P2 A) { return {S * A.x, S * A.y}; }
inline double Cross(P2 A, P2 B) { return A.x * B.y - A.y * B.x; }
inline double Len(P2 A) { return std::hypot(A.x, A.y); }
inline P2 Rot90(P2 A) { return {-A.y, A.x}; }

using Poly = std::vector<P2>; // counter-clockwise

// The faces of one translational unit and its lattice vectors (Vec1 along
// +X, Vec2 up), each face moved into the cell by its centroid.
struct Unit {
    std::vector<Poly> Faces;
    P2 Vec1, Vec2;
};

// Type 0..7: 4.8.8, 4.6.12, 3.4.6.4, 3.6.3.6, 3.12.12, 3.3.3.3.6,
// 4.4.3.3.3, 4.3.4.3.3, of edge length A.
Unit PrimalUnit(int Type, double A);
// Every face moved into the cell by its centroid, each translation class once.
Unit Canonical(const Unit &In);
P2 Centre(const Poly &A);
CagdCrvStruct *LinearCrv(const std::vector<P2> &Pts);
// The lattice attributes of a unit's list (666, 667 and 668 = +Z).
void SetLattice(VPObjectStruct *List, P2 Vec1, P2 Vec2);

} // namespace VornSemiTile

#endif
