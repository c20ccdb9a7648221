// The STL writer's steps: the triangles of a polygon object, then bytes.
#ifndef VORN_PRSR_FORMATS_STL_STL_WRITER_H
#define VORN_PRSR_FORMATS_STL_STL_WRITER_H

#include <string>
#include <vector>

#include "prsr/formats/stl/stl_internal.h"

namespace vorn::prsr::formats::stl {

struct Triangle {
    Vec3 Normal; // unit, facing the side the corners run counter-clockwise about
    Vec3 Corner[3];
};

struct SolidTriangles {
    std::string Name;
    std::vector<Triangle> Triangles;
};

// The triangles of the polygons of the polygon object Leaf: each polygon
// triangulated (split at T junctions first when SplitTJunctions), every
// triangle reversed when Reverse. Triangles of no area (at a surface's pole,
// from collinear corners) are left out and counted in Dropped.
std::vector<Triangle> PolygonObjectTriangles(const VPObjectStruct *Leaf, bool Reverse,
                                             bool SplitTJunctions, long &Dropped);

// "solid <name> ... endsolid <name>" for each solid, reals printed with the
// checked format RealFormat.
std::string EncodeText(const std::vector<SolidTriangles> &Solids, const std::string &RealFormat);

// One binary file of all the solids' triangles; float32, little-endian unless
// BigEndian. False when there are more triangles than the count can hold.
bool EncodeBinary(const std::vector<SolidTriangles> &Solids, bool BigEndian, std::string &Bytes);

} // namespace vorn::prsr::formats::stl

#endif
