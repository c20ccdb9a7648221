// Polygon objects as elements: triangles, convex quads and larger polygons
// triangulated, triangle strips; polylines as lines; point lists as point
// elements.
#include <array>
#include <vector>

#include "prsr/formats/fem/mesh_builder.h"
#include "prsr/formats/format_support.h"

namespace vorn::prsr::formats::fem
{

namespace
{

using Point = std::array<double, 3>;

// A quad whose corners all turn the same way about its normal: a usable
// element as it stands.
bool IsConvexQuad(const std::vector<const VPVertexStruct *> &V, const Point &Normal)
{
    for (size_t k = 0; k < 4; ++k) {
        const double *a = V[k]->Coord, *b = V[(k + 1) % 4]->Coord, *c = V[(k + 2) % 4]->Coord;
        const Point e1 = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const Point e2 = {c[0] - b[0], c[1] - b[1], c[2] - b[2]};
        const Point turn = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                            e1[0] * e2[1] - e1[1] * e2[0]};
        if (turn[0] * Normal[0] + turn[1] * Normal[1] + turn[2] * Normal[2] <= 0.0)
            return false;
    }
    return true;
}

} // namespace

void MeshBuilder::AddPolyObject(const VPObjectStruct *Obj)
{
    for (const VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext) {
        if (VP_IS_POLYLINE_OBJ(Obj)) {
            AddPolyline(pl);
        } else if ((Obj->Tags & VP_POLY_TAG_MASK) == VP_POLYSTRIP_OBJ) {
            AddStrip(pl);
        } else if (VP_IS_POINTLIST_OBJ(Obj)) {
            for (const VPVertexStruct *v : PolygonVertices(pl))
                AddPoint(Node({v->Coord[0], v->Coord[1], v->Coord[2]}));
        } else {
            AddPolygon(pl);
        }
    }
}

void MeshBuilder::AddPolygon(const VPPolygonStruct *Pl)
{
    const std::vector<const VPVertexStruct *> vertices = PolygonVertices(Pl);
    if (vertices.size() < 3)
        return;
    std::vector<int> ids;
    ids.reserve(vertices.size());
    for (const VPVertexStruct *v : vertices)
        ids.push_back(Node({v->Coord[0], v->Coord[1], v->Coord[2]}));
    if (ids.size() == 3) {
        AddTriangle(ids[0], ids[1], ids[2]);
        return;
    }
    if (ids.size() == 4 && IsConvexQuad(vertices, PolygonNormal(Pl))) {
        AddQuad(ids[0], ids[1], ids[2], ids[3]);
        return;
    }
    for (const std::array<int, 3> &t : TriangulatePolygon(Pl))
        AddTriangle(ids[static_cast<size_t>(t[0])], ids[static_cast<size_t>(t[1])],
                    ids[static_cast<size_t>(t[2])]);
}

void MeshBuilder::AddStrip(const VPPolygonStruct *Pl)
{
    const std::vector<const VPVertexStruct *> vertices = PolygonVertices(Pl);
    std::vector<int> ids;
    ids.reserve(vertices.size());
    for (const VPVertexStruct *v : vertices)
        ids.push_back(Node({v->Coord[0], v->Coord[1], v->Coord[2]}));
    // Every other triangle of a strip runs backwards; swapping its first two
    // corners keeps them all facing one way.
    for (size_t k = 0; k + 2 < ids.size(); ++k) {
        const bool even = k % 2 == 0;
        AddTriangle(ids[even ? k : k + 1], ids[even ? k + 1 : k], ids[k + 2]);
    }
}

void MeshBuilder::AddPolyline(const VPPolygonStruct *Pl)
{
    const std::vector<const VPVertexStruct *> vertices = PolygonVertices(Pl);
    std::vector<int> ids;
    ids.reserve(vertices.size());
    for (const VPVertexStruct *v : vertices)
        ids.push_back(Node({v->Coord[0], v->Coord[1], v->Coord[2]}));
    for (size_t k = 1; k < ids.size(); ++k)
        AddLine(ids[k - 1], ids[k]);
    // A ring of vertices is a closed polyline.
    if (vertices.size() > 2 && vertices.back()->Pnext == vertices.front())
        AddLine(ids.back(), ids.front());
}

bool MeshBuilder::AddConverted(const VPObjectStruct *Obj)
{
    for (const OwnedObject &poly : CollectPolyObjects(Obj, nullptr))
        if (poly->ObjType == VP_OBJ_POLY)
            AddPolyObject(poly.get());
    return true;
}

} // namespace vorn::prsr::formats::fem
