// The closed boundary of a solid (trivariate, model, volumetric model, or a
// list of them) as triangles, for the voxeliser and the slicer.
#ifndef VORN_VMDL_SOLID_BOUNDARY_H
#define VORN_VMDL_SOLID_BOUNDARY_H

#include <array>
#include <vector>

#include "vp.h"

namespace vorn::vmdl
{

struct Triangle {
    std::array<double, 3> P[3];
};

// Appends the triangles of Obj's boundary, approximated within Tol (> 0);
// list objects are walked, nested ones too, and kinds other than those
// above are skipped. False when nothing was added.
bool SolidBoundaryTriangles(const VPObjectStruct *Obj, double Tol, std::vector<Triangle> &Out);

// The box of the triangles; false for none.
bool TrianglesBox(const std::vector<Triangle> &Tris, double Lo[3], double Hi[3]);

} // namespace vorn::vmdl

#endif
