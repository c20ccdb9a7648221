// What the volume-visualisation functions share: the trivariates of the
// geometry and property paired, property samples at a geometry's
// parameters, and coloured triangles made into a polygon object.
#ifndef VORN_USER_VOL_VIS_COMMON_H
#define VORN_USER_VOL_VIS_COMMON_H

#include <array>
#include <vector>

#include "user_vol_vis.h"

namespace vorn_vol_vis
{

struct Pair {
    const TrivTVStruct *Geom;
    const TrivTVStruct *Prop;
};

// The paired trivariates, or false with the reason in ErrStr.
bool PairUp(const VPObjectStruct *Geom, const VPObjectStruct *Prop, std::vector<Pair> &Out,
            char *ErrStr);

void SetError(char *ErrStr, const char *Format, ...) __attribute__((format(printf, 2, 3)));

// TV's domain as {min u, max u, min v, max v, min w, max w}.
std::array<double, 6> Domain(const TrivTVStruct *TV);

// TV's Euclidean point (x, y, z and the further coordinates, from index 0) at
// UVW clamped to its domain; the number of coordinates.
int EvalEuclid(const TrivTVStruct *TV, const double UVW[3], double Out[CAGD_MAX_PT_SIZE]);

struct Vertex {
    double P[3];
    double N[3];
    bool HasN;
    double UV[2];                    // on the extracted surface patch
    double Prop[CAGD_MAX_PT_SIZE];   // the property's coordinates, from index 1
};
using Tri = std::array<Vertex, 3>;

// The property at the geometry's parameters UVW (same relative place).
void SampleProperty(const Pair &P, const double UVW[3], Vertex &V);

// Triangles coloured by the property (see the header) into one polygon
// object; null with a reason for a bad coordinate or no triangle.
VPObjectStruct *ColouredPolygons(const std::vector<Tri> &Tris, int PropCoord, int PropDim,
                                 UserVolVisColorFuncType ColorFunc, void *ColorData, double Min,
                                 double Max, char *ErrStr);

// The fewest coordinates of the pairs' properties.
int PropertyDim(const std::vector<Pair> &Pairs);

// Cells per direction of a sampling grid over a trivariate whose bounding box
// has diagonal Size: fixed when MaxEdgeLen is not positive.
int GridCells(double Size, double MaxEdgeLen, int Default, int Max);

// The length of the diagonal of TV's control-point box.
double Extent(const TrivTVStruct *TV);

} // namespace vorn_vol_vis

#endif
