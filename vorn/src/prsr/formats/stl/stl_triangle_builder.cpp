// One polygon per STL triangle, with its plane.
#include "prsr/formats/stl/stl_triangle_builder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace vorn::prsr::formats::stl {

namespace {

// Builds a linked list of three-vertex polygons, one per triangle, and hands it over as a single
// object. Add takes four cells from the supply, fills three vertices and a polygon, works out the
// plane with the vector helpers, and appends the polygon to the chain. Finish releases the chain
// into a new object and sets the count back to zero. The constructor settles for the builder's
// whole life whether triangles are flipped and whether vertex lists are closed into rings.
Vec3 Cross(const Vec3 &A, const Vec3 &B)
{
    return {A[1] * B[2] - A[2] * B[1], A[2] * B[0] - A[0] * B[2], A[0] * B[1] - A[1] * B[0]};
}

double Dot(const Vec3 &A, const Vec3 &B)
{
    return A[0] * B[0] + A[1] * B[1] + A[2] * B[2];
}

Vec3 Minus(const Vec3 &A, const Vec3 &B)
{
    return {A[0] - B[0], A[1] - B[1], A[2] - B[2]};
}

// The unit normal of the triangle as its vertices run, or false when they are
// collinear to within rounding (the cross product is then mostly noise).
bool TriangleNormal(const Vec3 &V0, const Vec3 &V1, const Vec3 &V2, Vec3 &Normal)
{
    const Vec3 e1 = Minus(V1, V0), e2 = Minus(V2, V0);
    const Vec3 n = Cross(e1, e2);
    const double length = std::sqrt(Dot(n, n));
    const double scale = std::max(Dot(e1, e1), Dot(e2, e2));
    // Both sides grow with the square of the edge length, so the test does not depend on the
    // model's size. Writing it negated also rejects a NaN length.
    if (!(length > 1e-14 * scale) || !std::isfinite(length))
        return false;
    Normal = {n[0] / length, n[1] / length, n[2] / length};
    return true;
}

bool UnitOf(const Vec3 &V, Vec3 &Unit)
{
    const double length = std::sqrt(Dot(V, V));
    if (!(length > 0) || !std::isfinite(length))
        return false;
    Unit = {V[0] / length, V[1] / length, V[2] / length};
    return true;
}

} // namespace

TriangleBuilder::TriangleBuilder(bool Flip) : flip_(Flip), ring_(VPGetPolyListCirc() != 0) {}

bool TriangleBuilder::Add(const Vec3 &FileNormal, const Vec3 &V0, const Vec3 &V1, const Vec3 &V2)
{
    const Vec3 *corners[3] = {&V0, &V1, &V2};
    if (flip_)
        std::swap(corners[1], corners[2]);

    void *cells[4];
    // All four cells are obtained before any is written; on failure the i cells already taken go
    // back, and the chain and count stay unchanged.
    for (int i = 0; i < 4; ++i)
        if ((cells[i] = cells_.Raw()) == nullptr) {
            vorn::pool::ReturnCells(cells, i);
            return false;
        }
    VPVertexStruct *vertices[3];
    for (int i = 0; i < 3; ++i) {
        vertices[i] = static_cast<VPVertexStruct *>(cells[i]);
        *vertices[i] = VPVertexStruct{};
        std::memcpy(vertices[i]->Coord, corners[i]->data(), sizeof(vertices[i]->Coord));
    }
    vertices[0]->Pnext = vertices[1];
    vertices[1]->Pnext = vertices[2];
    vertices[2]->Pnext = ring_ ? vertices[0] : nullptr;

    auto *polygon = static_cast<VPPolygonStruct *>(cells[3]);
    *polygon = VPPolygonStruct{};
    polygon->Tags = VP_POLY_CONVEX_TAG;
    polygon->PVertex = vertices[0];

    Vec3 normal;
    bool hasPlane = TriangleNormal(*corners[0], *corners[1], *corners[2], normal);
    // The file's normal belongs to the unflipped triangle and must be negated, while the computed
    // one already follows the swapped corners. If both fail, the polygon goes in without a plane
    // or its tag.
    if (!hasPlane && UnitOf(FileNormal, normal)) {
        hasPlane = true;
        if (flip_)
            normal = {-normal[0], -normal[1], -normal[2]};
    }
    if (hasPlane) {
        for (int k = 0; k < 3; ++k)
            polygon->Plane[k] = normal[k];
        // The plane is Ax + By + Cz + D = 0: normal (0, 0, 1) with a corner at z = 5 gives D = -5.
        polygon->Plane[3] = -Dot(normal, *corners[0]);
        polygon->Tags |= VP_POLY_PLANE_TAG;
    }

    polygons_.Append(polygon);
    ++count_;
    return true;
}

VPObjectStruct *TriangleBuilder::Finish(const std::string &Name)
{
    VPPolygonStruct *polygons = polygons_.Release();
    count_ = 0;
    VPObjectStruct *object = VPGenPolyObject(Name.empty() ? nullptr : Name.c_str(), polygons,
                                             nullptr);
    // Release gave up ownership of the list, so it must be freed here when no object took it.
    if (object == nullptr)
        VPFreePolygonList(polygons);
    return object;
}

} // namespace vorn::prsr::formats::stl
