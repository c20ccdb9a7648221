// Turns the triangles an STL reader parses into a polygon object: each
// triangle its own polygon of three vertices. The object model has no
// shared-vertex mesh, so a triangle costs four 80-byte records; they are cut
// from the record pool a batch at a time, in the order the list is later
// freed (three vertices, then their polygon), with no allocation or lock of
// their own.
#ifndef VORN_PRSR_FORMATS_STL_STL_TRIANGLE_BUILDER_H
#define VORN_PRSR_FORMATS_STL_STL_TRIANGLE_BUILDER_H

#include <string>

#include "common/record_pool.h"
#include "prsr/formats/stl/stl_internal.h"
#include "prsr/owned.h"

namespace vorn::prsr::formats::stl {

class TriangleBuilder {
public:
    // Flip: every triangle runs the other way (and faces the other side).
    explicit TriangleBuilder(bool Flip);

    // Appends one triangle. Its plane comes from the vertices; FileNormal is
    // used only when they are (nearly) collinear. False when out of memory.
    bool Add(const Vec3 &FileNormal, const Vec3 &V0, const Vec3 &V1, const Vec3 &V2);

    long Count() const { return count_; }

    // A polygon object of the triangles so far (null Name: unnamed); the
    // builder is empty afterwards. Null when out of memory.
    VPObjectStruct *Finish(const std::string &Name);

private:
    using PolygonChain = OwnedChain<VPPolygonStruct, VPFreePolygonList>;

    bool flip_;
    bool ring_; // the vertices of each polygon closed into a ring
    long count_ = 0;
    vorn::pool::CellSupply cells_; // declared before the chain: freed after it
    PolygonChain polygons_; // grown at its tail, in the file's order
};

} // namespace vorn::prsr::formats::stl

#endif
