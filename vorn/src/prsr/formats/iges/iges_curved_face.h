// A face of a curved analytic surface from its loops given in the surface's
// own parameters: the B-spline over the loops' extent and the loops mapped
// into its parameters, including loops that go once around the surface
// without a seam (a cylinder between two circles, a spherical cap).
#ifndef VORN_PRSR_FORMATS_IGES_IGES_CURVED_FACE_H
#define VORN_PRSR_FORMATS_IGES_IGES_CURVED_FACE_H

#include <string>
#include <vector>

#include "prsr/formats/iges/iges_analytic.h"
#include "trim.h"

namespace vorn::prsr::formats::iges {

// Loops of Surface (not a plane) as points in its own parameters, angles
// unwrapped along each loop (each next point the turn nearest to the one
// before), a loop's last point followed by its first. Loops that close in
// the parameters bound the face as they are (the first the outer one); a
// loop that goes once around the axis is a boundary between the face and
// the part of the surface beyond it: the face lies on its left seen from
// the surface's outside (above it when it runs counter-clockwise about the
// axis), up to the next such loop, a pole or an apex. Null with Why set when
// the loops bound no region.
TrimSrfStruct *CurvedFace(const AnalyticSurface &Surface,
                          std::vector<std::vector<Vec2>> Loops, std::string &Why);

// A linear uv curve (E2) through Points, knots at their indices.
CagdCrvStruct *UvPolyline(const std::vector<Vec2> &Points);
// Loops of one segment each, taking the curves (Curves are emptied).
TrimCrvStruct *OneSegmentLoops(std::vector<CagdCrvStruct *> &Curves);

} // namespace vorn::prsr::formats::iges

#endif
