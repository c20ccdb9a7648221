/*
 * Turns a kernel polygon object into flat vertex, edge-flag and polygon arrays, and derives from
 * them the index lists for triangles and line segments. BuildPolygonMesh counts first, then
 * copies, then finishes by kind: point lists become crosses, polylines stay as copied, strips are
 * cut into triangles, and the faces then get recomputed normals. A polygon is a range, FirstVertex
 * and VertexCount, in the vertex array, and the edge flags run parallel to the vertices, so a step
 * that rewrites one array must keep the others in line. The index makers read a finished mesh and
 * clear their output first.
 */
#include "PolygonMesh.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "VrnDspLog.h"
#include "vp.h"

namespace gr
{

namespace
{

// Vertex texture coordinates (u, v) on a kernel vertex.
constexpr int kAttrVertexUV = 660;

// Kernel vertex lists may end in null or close into a ring; the walk stops at either, so each
// vertex is visited once and an empty list visits none.
template <typename Fn> void ForEachVertex(const VPPolygonStruct *Polygon, Fn &&Visit)
{
    const VPVertexStruct *first = Polygon->PVertex;
    const VPVertexStruct *v = first;
    while (v != nullptr) {
        Visit(v);
        v = v->Pnext;
        if (v == first)
            break;
    }
}

// Out is left untouched when there is no colour, so the caller has to fill in a fallback on false.
bool ColourOf(const VornAttribStruct *Attrs, float Out[4])
{
    int r, g, b;
    if (Attrs == nullptr || !AttrIDGetRGBColor(Attrs, &r, &g, &b))
        return false;
    Out[0] = r / 255.0f, Out[1] = g / 255.0f, Out[2] = b / 255.0f, Out[3] = 1.0f;
    return true;
}

void Sub(const float A[3], const float B[3], double Out[3])
{
    for (int i = 0; i < 3; i++)
        Out[i] = static_cast<double>(A[i]) - B[i];
}

// The unit normal of a, b, c in the kernel's counter-clockwise orientation;
// false for three points on a line.
bool TriangleNormal(const Vertex &A, const Vertex &B, const Vertex &C, float Out[3])
{
    double u[3], v[3];
    Sub(B.Position, A.Position, u);
    Sub(C.Position, A.Position, v);
    const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                         u[0] * v[1] - u[1] * v[0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // Written as a negation so that a NaN length is rejected along with zero.
    if (!(length > 0.0))
        return false;
    for (int i = 0; i < 3; i++)
        Out[i] = static_cast<float>(n[i] / length);
    return true;
}

// Takes the normal from the first three vertices and gives it the side of the normal already
// stored. With n = (0, 0, 1) and a stored (0, 0, -1), the dot product is -1, the sign flips and
// (0, 0, -1) is kept. A stored zero normal, from a polygon without a plane, leaves the choice to
// Reversed.
void RecomputeNormals(PolygonMesh &Mesh)
{
    for (PolygonRecord &polygon : Mesh.Polygons) {
        if (polygon.VertexCount <= 2)
            continue;
        const Vertex *v = &Mesh.Vertices[polygon.FirstVertex];
        float n[3];
        if (!TriangleNormal(v[0], v[1], v[2], n))
            continue;
        float sign = polygon.Reversed ? -1.0f : 1.0f;
        const float previous =
            n[0] * polygon.Normal[0] + n[1] * polygon.Normal[1] + n[2] * polygon.Normal[2];
        if (sign * previous < 0.0f)
            sign = -sign;
        for (int i = 0; i < 3; i++)
            polygon.Normal[i] = sign * n[i];
    }
}

// A strip of n vertices yields n - 2 triangles over the same vertices: five vertices at 10 become
// ranges starting at 10, 11 and 12. Every second triangle winds the other way, which Reversed
// records for MakeFanIndices. The ranges overlap, so neighbouring triangles share vertices until
// UnshareVertices copies them.
void SplitStrips(PolygonMesh &Mesh)
{
    std::vector<PolygonRecord> strips;
    strips.swap(Mesh.Polygons);
    for (const PolygonRecord &strip : strips) {
        for (int j = 0; j + 2 < strip.VertexCount; j++) {
            PolygonRecord triangle = strip;
            triangle.FirstVertex = strip.FirstVertex + j;
            triangle.VertexCount = 3;
            triangle.Reversed = (j % 2) ? 1 : 0;
            Mesh.Polygons.push_back(triangle);
        }
    }
}

// Gives each polygon a private copy of its vertices carrying the polygon normal, so
// RecomputeNormals has to run before it.
void UnshareVertices(PolygonMesh &Mesh)
{
    std::vector<Vertex> vertices;
    std::vector<uint8_t> flags;
    size_t total = 0;
    for (const PolygonRecord &polygon : Mesh.Polygons)
        total += static_cast<size_t>(polygon.VertexCount);
    vertices.reserve(total);
    flags.reserve(total);
    for (PolygonRecord &polygon : Mesh.Polygons) {
        const int32_t first = static_cast<int32_t>(vertices.size());
        for (int32_t i = 0; i < polygon.VertexCount; i++) {
            Vertex v = Mesh.Vertices[polygon.FirstVertex + i];
            std::memcpy(v.Normal, polygon.Normal, sizeof(v.Normal));
            vertices.push_back(v);
            flags.push_back(Mesh.EdgeFlags[polygon.FirstVertex + i]);
        }
        // Changed after the inner loop, which still reads the old array through the old offset.
        polygon.FirstVertex = first;
    }
    Mesh.Vertices.swap(vertices);
    Mesh.EdgeFlags.swap(flags);
}

} // namespace

bool BuildPolygonMesh(const VPObjectStruct *PolyObj, const MeshOptions &Options, PolygonMesh &Mesh)
{
    Mesh.Clear();
    if (PolyObj == nullptr || PolyObj->ObjType != VP_OBJ_POLY)
        return false;
    // Counted in 64 bits so that the count cannot wrap before it is compared with the limit; the
    // mesh stores 32-bit offsets.
    int64_t vertexCount = 0, polygonCount = 0;
    for (const VPPolygonStruct *p = PolyObj->U.Pl; p != nullptr; p = p->Pnext) {
        polygonCount++;
        ForEachVertex(p, [&](const VPVertexStruct *) { vertexCount++; });
    }
    constexpr int64_t kLimit = std::numeric_limits<int32_t>::max();
    if (vertexCount > kLimit || polygonCount > kLimit) {
        KelmoLogErrPrintf("Cannot render %lld vertices in %lld polygons: at most %lld of each.\n",
                          static_cast<long long>(vertexCount),
                          static_cast<long long>(polygonCount), static_cast<long long>(kLimit));
        return false;
    }
    Mesh.Vertices.reserve(static_cast<size_t>(vertexCount));
    Mesh.EdgeFlags.reserve(static_cast<size_t>(vertexCount));
    Mesh.Polygons.reserve(static_cast<size_t>(polygonCount));

    for (const VPPolygonStruct *p = PolyObj->U.Pl; p != nullptr; p = p->Pnext) {
        PolygonRecord polygon{};
        if (ColourOf(p->Attr, polygon.Colour))
            Mesh.HasColours = true;
        else
            polygon.Colour[0] = polygon.Colour[1] = polygon.Colour[2] = polygon.Colour[3] = 1.0f;
        if (p->Tags & VP_POLY_PLANE_TAG)
            for (int i = 0; i < 3; i++)
                polygon.Normal[i] = static_cast<float>(p->Plane[i]);
        polygon.FirstVertex = static_cast<int32_t>(Mesh.Vertices.size());
        // A vertex without its own normal or colour takes the polygon's, which is why both are
        // settled before this walk.
        ForEachVertex(p, [&](const VPVertexStruct *kv) {
            Vertex v{};
            for (int i = 0; i < 3; i++) {
                v.Position[i] = static_cast<float>(kv->Coord[i]);
                v.Normal[i] = (kv->Tags & VP_VRTX_NORMAL_TAG) ? static_cast<float>(kv->Normal[i])
                                                              : polygon.Normal[i];
            }
            const float *uv = kv->Attr != nullptr ? AttrIDGetUVAttrib(kv->Attr, kAttrVertexUV) : nullptr;
            if (uv != nullptr) {
                v.TexCoord[0] = uv[0];
                v.TexCoord[1] = uv[1];
            }
            if (kv->Attr != nullptr && ColourOf(kv->Attr, v.Colour))
                Mesh.HasColours = true;
            else
                std::memcpy(v.Colour, polygon.Colour, sizeof(v.Colour));
            Mesh.Vertices.push_back(v);
            Mesh.EdgeFlags.push_back((kv->Tags & VP_VRTX_INTERNAL_TAG) ? 1 : 0);
        });
        polygon.VertexCount = static_cast<int32_t>(Mesh.Vertices.size()) - polygon.FirstVertex;
        Mesh.Polygons.push_back(polygon);
    }

    // Point lists and polylines return here, so normal recomputation, flat shading and reversal do
    // not touch them.
    switch (PolyObj->Tags & VP_POLY_TAG_MASK) {
    case VP_POINTLIST_OBJ:
        MakePointCrosses(Mesh, Options.CrossSize);
        return true;
    case VP_POLYLINE_OBJ:
        return true;
    case VP_POLYSTRIP_OBJ:
        SplitStrips(Mesh);
        break;
    default:
        break;
    }
    RecomputeNormals(Mesh);
    if (Options.FlatShading)
        UnshareVertices(Mesh);
    // Reversal comes last so that it also covers recomputed normals and the copies in unshared
    // vertices; winding and Reversed stay as they are.
    if (Options.ReverseNormals) {
        for (Vertex &v : Mesh.Vertices)
            for (float &c : v.Normal)
                c = -c;
        for (PolygonRecord &polygon : Mesh.Polygons)
            for (float &c : polygon.Normal)
                c = -c;
    }
    return true;
}

// A quad at 4 gives (4, 5, 6) and (4, 6, 7). The fan is sure to cover the outline correctly if the
// polygon is convex; fewer than three vertices give nothing.
void MakeFanIndices(const PolygonMesh &Mesh, std::vector<int32_t> &Indices)
{
    Indices.clear();
    for (const PolygonRecord &polygon : Mesh.Polygons) {
        const int32_t f = polygon.FirstVertex;
        for (int32_t k = 1; k + 1 < polygon.VertexCount; k++) {
            Indices.push_back(f);
            if (polygon.Reversed) {
                Indices.push_back(f + k + 1);
                Indices.push_back(f + k);
            } else {
                Indices.push_back(f + k);
                Indices.push_back(f + k + 1);
            }
        }
    }
}

// The flag of a vertex belongs to the edge that leaves it. For a closed quad at 0 with flag 1 on
// vertex 1, the result without AllEdges is (0, 1), (2, 3), (3, 0).
void MakeEdgeIndices(const PolygonMesh &Mesh, bool AllEdges, bool Closed,
                     std::vector<int32_t> &Indices)
{
    Indices.clear();
    for (const PolygonRecord &polygon : Mesh.Polygons) {
        const int32_t f = polygon.FirstVertex, n = polygon.VertexCount;
        if (n < 2)
            continue;
        for (int32_t m = 0; m + 1 < n; m++) {
            if (AllEdges || Mesh.EdgeFlags[f + m] == 0) {
                Indices.push_back(f + m);
                Indices.push_back(f + m + 1);
            }
        }
        if (Closed && (AllEdges || Mesh.EdgeFlags[f + n - 1] == 0)) {
            Indices.push_back(f + n - 1);
            Indices.push_back(f);
        }
    }
}

// The end points of each segment are neighbours in the array, so crosses can be drawn as lines
// without indices. Size is measured along each axis: 0.03 at the origin gives a first segment from
// (0.03, 0.03, -0.03) to (-0.03, -0.03, 0.03).
void MakePointCrosses(PolygonMesh &Mesh, double Size)
{
    static constexpr float kDiagonals[4][3] = {{-1, -1, 1}, {1, -1, 1}, {-1, 1, 1}, {1, 1, 1}};
    const float s = static_cast<float>(Size);
    std::vector<Vertex> vertices;
    vertices.reserve(Mesh.Vertices.size() * 8);
    for (PolygonRecord &polygon : Mesh.Polygons) {
        const int32_t first = static_cast<int32_t>(vertices.size());
        for (int32_t i = 0; i < polygon.VertexCount; i++) {
            const Vertex &p = Mesh.Vertices[polygon.FirstVertex + i];
            for (const auto &d : kDiagonals) {
                Vertex a = p, b = p;
                for (int c = 0; c < 3; c++) {
                    a.Position[c] = p.Position[c] - s * d[c];
                    b.Position[c] = p.Position[c] + s * d[c];
                }
                vertices.push_back(a);
                vertices.push_back(b);
            }
        }
        polygon.FirstVertex = first;
        polygon.VertexCount = static_cast<int32_t>(vertices.size()) - first;
        polygon.Reversed = 0;
    }
    Mesh.Vertices.swap(vertices);
    Mesh.EdgeFlags.assign(Mesh.Vertices.size(), 0);
}

} // namespace gr
