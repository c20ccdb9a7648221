// Splitting polygon edges at T junctions, so that neighbouring triangles
// share whole edges.
#ifndef VORN_PRSR_FORMATS_STL_STL_T_JUNCTIONS_H
#define VORN_PRSR_FORMATS_STL_STL_T_JUNCTIONS_H

#include "prsr/owned.h"

namespace vorn::prsr::formats::stl {

using OwnedPolygons = Owned<VPPolygonStruct, VPFreePolygonList>;

// A copy of the polygon list in which every vertex of the list that lies
// inside an edge (not at its ends) is inserted into that edge, in order along
// it. "Lies on" allows a distance of a small fraction of the list's size.
// Null only when out of memory.
OwnedPolygons SplitAtTJunctions(const VPPolygonStruct *Polygons);

} // namespace vorn::prsr::formats::stl

#endif
