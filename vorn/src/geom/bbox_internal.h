// Helpers shared by the bounding-box files of this folder.
#ifndef VORN_GEOM_BBOX_INTERNAL_H
#define VORN_GEOM_BBOX_INTERNAL_H

#include <cstddef>
#include <vector>

#include "geom.h"

namespace vorn::geom
{

void MakeEmptyBox(GMBBBboxStruct &Box);
// Widens Box to hold Box2.
void MergeIntoBox(GMBBBboxStruct &Box, const GMBBBboxStruct &Box2);
// Widens Box to hold a point of NumCoords coordinates (the others at 0).
void AddPointToBox(GMBBBboxStruct &Box, const double *Coords, int NumCoords);
// Widens Box to hold [Lo[k], Hi[k]] for k < NumCoords (the others at 0).
void AddRangeToBox(GMBBBboxStruct &Box, const double *Lo, const double *Hi, int NumCoords);

// The settings of GMBBSetBBoxPrecise and CagdIgnoreNonPosWeightBBox.
bool PreciseBoxes();
bool IgnoreNonPosWeights();

// Boxes of the freeform records (chains not followed), widening Box.
void AddCurveToBox(GMBBBboxStruct &Box, const CagdCrvStruct *Crv);
void AddSurfaceToBox(GMBBBboxStruct &Box, const CagdSrfStruct *Srf);
void AddTrivarToBox(GMBBBboxStruct &Box, const TrivTVStruct *TV);
void AddTriSrfToBox(GMBBBboxStruct &Box, const TrngTriangSrfStruct *TriSrf);
void AddMultiVarToBox(GMBBBboxStruct &Box, const MvarMVStruct *MV);

// A tensor-product control mesh: point i of the mesh is (Points[0][i], ...)
// in the record's layout, direction 0 fastest.
struct TensorMesh {
    double *const *Points; // CAGD_MAX_PT_SIZE entries
    CagdPointType PType;
    int Dim;                    // number of parametric directions
    const int *Lengths;         // Dim entries
    const int *Orders;          // Dim entries
    double *const *KnotVectors; // Dim entries; all null for Bezier and power meshes
    const VornBType *Periodic;  // Dim entries or null
    bool IsPower;
};

// Power-basis coefficients of one fibre (Len points, Stride doubles apart,
// Slots doubles each) replaced by the Bezier points of the same polynomial.
void PowerFibreToBezier(double *Data, int Len, size_t Stride, int Slots,
                        std::vector<double> &Scratch);

// Widens Box by the mesh's control points, divided by their weights when
// rational (see CagdIgnoreNonPosWeightBBox). Power-basis meshes are first
// turned into their Bezier control points, which do bound the geometry.
void AddTensorMeshToBox(GMBBBboxStruct &Box, const TensorMesh &Mesh);

// The box of the geometry itself (within Tol of each bound), for polynomial
// meshes and rational ones of positive weights. False when the mesh is not of
// that kind or too large to refine; Box is then untouched.
bool AddPreciseTensorMeshToBox(GMBBBboxStruct &Box, const TensorMesh &Mesh);

} // namespace vorn::geom

#endif
