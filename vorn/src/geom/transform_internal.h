// Helpers shared by the transform files of this folder.
#ifndef VORN_GEOM_TRANSFORM_INTERNAL_H
#define VORN_GEOM_TRANSFORM_INTERNAL_H

#include "geom.h"

namespace vorn::geom {

// What carries normals and planes along with points transformed by a matrix M,
// computed once per transform. Adjugates rather than inverses, so that a
// singular M (a flattening) still maps what it can: the adjugate is the
// inverse times the determinant, and the determinant's sign is put back so
// that orientations follow the points.
struct CoTransform {
    double PlaneMat[4][4];  // sign(det M) adj(M): plane' = PlaneMat * (A, B, C, D) as a column
    double NormalMat[3][3]; // sign(det R) adj(R), R the 3x3 part: normal' = NormalMat * normal
};

void MakeCoTransform(VornHmgnMatType Mat, CoTransform &Co);

// The plane (A, B, C, D) after the transform, its normal keeping the length it
// had. False when the plane has no image (it collapses under a singular matrix).
bool TransformPlane(const CoTransform &Co, const double Plane[4], double Out[4]);

// The direction of a surface normal after the transform (not normalised; zero
// when the surface collapses).
void TransformNormal(const CoTransform &Co, const double Normal[3], double Out[3]);

// Vertices, vertex normals and planes of a polygon list, in place.
void TransformPolygonList(VPPolygonStruct *PolyList, VornHmgnMatType Mat);

// The box [Min, Max] becomes the axis-aligned box of its transformed corners.
void VoxelVModelMatTransform(VMdlVoxelVModelStruct *Vxl, VornHmgnMatType Mat);

// Reports a null record or object handed to FuncName.
void ReportNullInput(const char *FuncName);

} // namespace vorn::geom

#endif
