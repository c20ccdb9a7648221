// Turns the triangles an STL reader parses into a polygon object: each
// triangle its own polygon of three vertices.
#ifndef VORN_PRSR_FORMATS_STL_STL_TRIANGLE_BUILDER_H
#define VORN_PRSR_FORMATS_STL_STL_TRIANGLE_BUILDER_H

#include <string>

#include "prsr/formats/stl/stl_internal.h"
#include "prsr/owned.h"

namespace vorn::prsr::formats::stl {

class TriangleBuilder {
public:
    // Flip: every triangle runs the other way (and faces the other side).
    explicit TriangleBuilder(bool Flip) : flip_(Flip) {}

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
    long count_ = 0;
    PolygonChain polygons_; // grown at its tail, in the file's order
};

} // namespace vorn::prsr::formats::stl

#endif
