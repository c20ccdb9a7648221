// Kernel polygon objects turned into meshes and their index lists.
#include <gtest/gtest.h>

#include <cmath>

#include "PolygonMesh.h"
#include "RenderTestSupport.h"

namespace
{

// Held through this deleter, an object is also freed when a failed ASSERT leaves the test early.
struct ObjectDeleter {
    void operator()(VPObjectStruct *Object) const { VPFreeObject(Object); }
};
using Object = std::unique_ptr<VPObjectStruct, ObjectDeleter>;

// A strip object of one strip through Count vertices of a zig-zag.
Object MakeStrip(int Count)
{
    VPVertexStruct *chain = nullptr;
    // Built from the tail, because each vertex takes its successor as an argument. A Count of 4
    // gives (0,0), (0,1), (1,0), (1,1) in list order.
    for (int i = Count - 1; i >= 0; i--)
        chain = MakeVertex(i / 2, i % 2, 0, false, chain);
    VPObjectStruct *object = VPGenPolyObject("Strip", VPAllocPolygon(0, chain, nullptr), nullptr);
    // Only the type bits under the mask are replaced; the object's other tags stay.
    object->Tags = (object->Tags & ~VP_POLY_TAG_MASK) | VP_POLYSTRIP_OBJ;
    return Object(object);
}

TEST(PolygonMesh, StripsBecomeTrianglesOfAlternatingWinding)
{
    struct Case {
        int Vertices;
        size_t Triangles;
    };
    // A strip of n vertices holds n - 2 triangles. With one or two vertices the build still
    // succeeds but yields none.
    for (const Case &c : {Case{4, 2}, Case{5, 3}, Case{2, 0}, Case{1, 0}}) {
        const Object strip = MakeStrip(c.Vertices);
        gr::PolygonMesh mesh;
        ASSERT_TRUE(gr::BuildPolygonMesh(strip.get(), {}, mesh));
        ASSERT_EQ(mesh.Polygons.size(), c.Triangles) << c.Vertices << " vertices";
        for (size_t j = 0; j < mesh.Polygons.size(); j++) {
            // Triangle j starts at vertex j, so neighbours share two vertices, and the odd ones
            // are marked as reversed.
            EXPECT_EQ(mesh.Polygons[j].FirstVertex, static_cast<int32_t>(j));
            EXPECT_EQ(mesh.Polygons[j].Reversed, j % 2);
            // Alternate winding makes every triangle face the same way.
            EXPECT_GT(std::fabs(mesh.Polygons[j].Normal[2]), 0.99f);
            // Compared with the first triangle, so the test asks for one common side without
            // fixing which.
            EXPECT_EQ(mesh.Polygons[j].Normal[2] > 0, mesh.Polygons[0].Normal[2] > 0);
        }
        std::vector<int32_t> fan;
        gr::MakeFanIndices(mesh, fan);
        EXPECT_EQ(fan.size(), 3 * c.Triangles);
    }
}

TEST(PolygonMesh, FlatShadingAndReversedNormals)
{
    // Two triangles of a square sharing no vertex records but carrying
    // different vertex normals, as a smooth tessellation would.
    VPVertexStruct *a = MakeVertex(0, 0, 0, false, MakeVertex(1, 0, 0, false, MakeVertex(1, 1, 0, false, nullptr)));
    // The normal has unit length (0.36 + 0.64 = 1) but leans away from the triangle's own +Z, so
    // the result shows which of the two the mesh took.
    for (VPVertexStruct *v = a; v != nullptr; v = v->Pnext) {
        v->Tags |= VP_VRTX_NORMAL_TAG;
        v->Normal[0] = 0.6, v->Normal[2] = 0.8;
    }
    const Object object(VPGenPolyObject("Tri", VPAllocPolygon(0, a, nullptr), nullptr));
    struct Case {
        bool Flat, Reverse;
        float NormalX, NormalZ;
    };
    // Flat shading puts the triangle's plane normal in place of the vertex normals; reversal then
    // negates whichever was taken.
    for (const Case &c : {Case{false, false, 0.6f, 0.8f}, Case{true, false, 0.0f, 1.0f},
                          Case{true, true, 0.0f, -1.0f}, Case{false, true, -0.6f, -0.8f}}) {
        gr::MeshOptions options;
        options.FlatShading = c.Flat;
        options.ReverseNormals = c.Reverse;
        gr::PolygonMesh mesh;
        ASSERT_TRUE(gr::BuildPolygonMesh(object.get(), options, mesh));
        ASSERT_EQ(mesh.Vertices.size(), 3u);
        for (const gr::Vertex &v : mesh.Vertices) {
            EXPECT_NEAR(v.Normal[0], c.NormalX, 1e-6) << c.Flat << c.Reverse;
            EXPECT_NEAR(v.Normal[2], c.NormalZ, 1e-6) << c.Flat << c.Reverse;
        }
        // The polygon's own normal follows the reversal alone and is the same with flat shading on
        // or off.
        EXPECT_NEAR(mesh.Polygons[0].Normal[2], c.Reverse ? -1.0f : 1.0f, 1e-6);
    }
}

TEST(PolygonMesh, PointListsBecomeCrossesOfTheGivenSize)
{
    VPVertexStruct *points = MakeVertex(1, 2, 3, false, MakeVertex(-1, 0, 0, false, nullptr));
    VPObjectStruct *list = VPGenPointListObject("Points", VPAllocPolygon(0, points, nullptr), nullptr);
    const Object object(list);
    gr::MeshOptions options;
    options.CrossSize = 0.5;
    gr::PolygonMesh mesh;
    ASSERT_TRUE(gr::BuildPolygonMesh(object.get(), options, mesh));
    // Each point becomes eight vertices, the ends of four segments, so two points give 16.
    ASSERT_EQ(mesh.Vertices.size(), 16u);
    // The first segment runs from p - s(-1, -1, 1) to p + s(-1, -1, 1).
    EXPECT_FLOAT_EQ(mesh.Vertices[0].Position[0], 1.5f);
    // For p = (1, 2, 3) and s = 0.5, x runs from 1 + 0.5 to 1 - 0.5 while z runs from 3 - 0.5 to 3
    // + 0.5.
    EXPECT_FLOAT_EQ(mesh.Vertices[1].Position[0], 0.5f);
    EXPECT_FLOAT_EQ(mesh.Vertices[0].Position[2], 2.5f);
    EXPECT_FLOAT_EQ(mesh.Vertices[1].Position[2], 3.5f);
}

} // namespace
