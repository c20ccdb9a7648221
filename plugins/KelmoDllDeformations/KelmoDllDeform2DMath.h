// The arithmetic of the planar deformation, apart from the host: the handle
// a press grabs, where a dragged handle goes, and the map of a point to the
// parameters of the corner quadrilateral and back.
#ifndef KELMO_DLL_DEFORM_2D_MATH_H
#define KELMO_DLL_DEFORM_2D_MATH_H

#include <vector>

#include "cagd.h"

// The drag modes: free in the plane, along the view's horizontal, along its vertical.
inline constexpr int kDeform2DModeQuad = 1;
inline constexpr int kDeform2DModeXY = 2;
inline constexpr int kDeform2DModeX = 4;
inline constexpr int kDeform2DModeY = 8;

// The index of the handle nearest Pt (the first of equally near ones), -1
// for none: a press anywhere grabs one.
int KelmoDeform2DClosestHandle(const double Pt[3], const std::vector<const double *> &Handles);

// Where a dragged handle goes for the cursor's plane point P: P itself in
// the free mode; along the view's horizontal (Up x ProjDir) or vertical (Up)
// through Press in the constrained modes. False for a zero direction.
bool KelmoDeform2DDragTarget(int Mode, const double Press[3], const double P[3],
                             const double Up[3], const double ProjDir[3], double Result[3]);

// The corner quadrilateral in the plane frame and the surfaces a point maps
// through; Plane is (a, b, c, d) with (a, b, c) unit.
struct KelmoDeform2DMapStruct {
    double Pt00[3], Pt10[3], Pt01[3], Pt11[3];
    double Plane[4];
    const CagdSrfStruct *Bilinear = nullptr; // world coordinates
    const CagdSrfStruct *Deform = nullptr;   // world coordinates
    bool InteriorOnly = false;
    bool InverseFailed = false, Outside = false; // set by KelmoDeform2DPtToParam
};

// P, in the plane frame (the plane z = -d), becomes (u, v, h): its
// parameters in the quadrilateral and its height above the plane. A point
// the inverse misses gets (0, 0).
void KelmoDeform2DPtToParam(KelmoDeform2DMapStruct &Map, double P[3]);
// (u, v, h) becomes the deformation surface's point at (u, v), lifted by h
// along the plane normal (world coordinates); with InteriorOnly a point
// outside the quadrilateral goes through the bilinear surface instead, so it
// comes back exactly where it was.
void KelmoDeform2DParamToPt(const KelmoDeform2DMapStruct &Map, double P[3]);

#endif
