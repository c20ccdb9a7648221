// The rendering cache built from the kernel's drawing, without a GL context.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "OglRendererBase.h"
#include "RenderCacheBuild.h"
#include "RenderTestSupport.h"
#include "VrnDspOglWindowProps.h"
#include "vg.h"

namespace
{

class RenderCacheTest : public VrnDspDbTest
{
  protected:
    // Each call fills a new buffer, so a test can change a property and build again without
    // batches of the earlier build mixing in.
    gr::RenderBuildBuffer Build(VrnDspDbObjectClass *Object)
    {
        gr::RenderBuildBuffer buffer;
        VrnDspBuildRenderCache(Object, Planes, Window, buffer);
        return buffer;
    }
    // Only faces, or only the wireframe, are drawn.
    static void ShowOnly(VrnDspOglObjectPropsClass &p, bool Faces, bool Wireframe)
    {
        // Polygon drawing stays on in both modes; the solid and wireframe switches choose what
        // comes of it. Isolines, knot lines and the control mesh are turned off so that a test
        // finds only the batches it asked for.
        p.DrwPgns.Value = 1;
        p.DrwSolid.Value = Faces;
        p.DrwFFace.Value = Faces;
        p.DrwBFace.Value = Faces;
        p.DrwWrfrm.Value = Wireframe;
        p.DrwSIsos.Value = 0;
        p.DrwKnotLns.Value = 0;
        p.DrwCtMsh.Value = 0;
    }

    // Zeroed here because the tests pass it to the build without filling it in.
    gr::GridPlanesRecord Planes{};
    VrnDspOglWindowPropsClass Window;
};

TEST_F(RenderCacheTest, SurfaceFrontAndBackFacesShareOneVertexArray)
{
    VPObjectStruct *plane = VPGenSrfObject("Plane", CagdPrimPlaneSrf(0, 0, 1, 1, 0), nullptr);
    VrnDspDbObjectClass *object = AddGeometry(Geometry(), plane);
    ShowOnly(object->OglProps.Edit(), true, false);

    const gr::RenderBuildBuffer buffer = Build(object);
    const auto front = BatchesOfKind(buffer, gr::kElementFrontFaces);
    const auto back = BatchesOfKind(buffer, gr::kElementBackFaces);
    ASSERT_EQ(front.size(), 1u);
    ASSERT_EQ(back.size(), 1u);
    // The mode names the side that is thrown away: front faces are drawn by culling the back, and
    // back faces by culling the front.
    EXPECT_EQ(front[0]->Info.CullMode, gr::kGlBack);
    EXPECT_EQ(back[0]->Info.CullMode, gr::kGlFront);
    EXPECT_TRUE(front[0]->Info.Culling && back[0]->Info.Culling);
    // With this flag set, the batch's indices point into the buffer's SharedVertices and its own
    // vertex list stays empty. Both sides use the same index list, so only the cull mode and the
    // element kind tell them apart here.
    EXPECT_TRUE(front[0]->UsesSharedVertices && back[0]->UsesSharedVertices);
    EXPECT_TRUE(front[0]->Vertices.empty() && back[0]->Vertices.empty());
    EXPECT_EQ(front[0]->Indices, back[0]->Indices);
    ASSERT_FALSE(front[0]->Indices.empty());
    EXPECT_EQ(front[0]->Indices.size() % 3, 0u);
    // ASSERT stops the test at a bad index, before the loop below reads the shared array with it.
    for (int32_t index : front[0]->Indices)
        ASSERT_LT(static_cast<size_t>(index), buffer.SharedVertices.size());

    // Each triangle winds counter-clockwise about its vertex normals (+Z
    // here), which is what the renderer takes as the front.
    const std::vector<int32_t> &t = front[0]->Indices;
    for (size_t i = 0; i < t.size(); i += 3) {
        const float *a = buffer.SharedVertices[t[i]].Position;
        const float *b = buffer.SharedVertices[t[i + 1]].Position;
        const float *c = buffer.SharedVertices[t[i + 2]].Position;
        // The Z part of (b - a) x (c - a), twice the signed area of the triangle: positive when a,
        // b, c run counter-clockwise seen from +Z.
        const float z = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
        EXPECT_GT(z, 0.0f) << "triangle " << i / 3;
        EXPECT_GT(buffer.SharedVertices[t[i]].Normal[2], 0.9f);
    }
    // The list holds t.size() / 3 triangles and is counted twice, once for the front and once for
    // the back batch.
    EXPECT_EQ(buffer.PrimitiveCount, static_cast<int64_t>(2 * t.size() / 3));
}

TEST_F(RenderCacheTest, WireframeListsInternalEdgesOnlyWhenAsked)
{
    // A unit square as two triangles whose shared diagonal is tagged internal
    // in both.
    VPVertexStruct *first = MakeVertex(0, 0, 0, false,
                                       MakeVertex(1, 0, 0, false, MakeVertex(1, 1, 0, true, nullptr)));
    // A vertex's tag belongs to the edge that leaves it. In the first triangle the diagonal is the
    // closing edge from (1,1) to (0,0), so the last vertex is tagged; here it is the edge from
    // (0,0) to (1,1), so the first one is.
    VPVertexStruct *second = MakeVertex(0, 0, 0, true,
                                        MakeVertex(1, 1, 0, false, MakeVertex(0, 1, 0, false, nullptr)));
    VPPolygonStruct *polygons = VPAllocPolygon(0, first, VPAllocPolygon(0, second, nullptr));
    VrnDspDbObjectClass *object = AddGeometry(Geometry(), VPGenPolyObject("Quad", polygons, nullptr));
    ShowOnly(object->OglProps.Edit(), false, true);

    struct Case {
        bool InternalEdges;
        size_t Segments;
    };
    // Two triangles have six edges, two of which are the same diagonal. Without it four remain;
    // with it the set holds five, as the diagonal counts once.
    for (const Case &c : {Case{false, 4}, Case{true, 5}}) {
        object->OglProps.Edit().DrwIEdge.Value = c.InternalEdges;
        const gr::RenderBuildBuffer buffer = Build(object);
        const auto wire = BatchesOfKind(buffer, gr::kElementWireframe);
        ASSERT_EQ(wire.size(), 1u);
        EXPECT_EQ(wire[0]->Mode, gr::kGlLines);
        const auto segments = SegmentSet(buffer, *wire[0]);
        EXPECT_EQ(segments.size(), c.Segments) << "internal edges " << c.InternalEdges;
        // The two ends of the diagonal as the segment set stores them, with a coordinate of 1
        // appearing as 1000.
        const std::vector<int> diagonal = {0, 0, 0, 1000, 1000, 0};
        EXPECT_EQ(segments.count(diagonal), c.InternalEdges ? 1u : 0u);
        EXPECT_TRUE(BatchesOfKind(buffer, gr::kElementFrontFaces).empty());
    }
}

TEST_F(RenderCacheTest, BoundingBoxAndNormalsBecomeTheirOwnElements)
{
    VPObjectStruct *plane = VPGenSrfObject("Plane", CagdPrimPlaneSrf(0, 0, 2, 1, 0.5), nullptr);
    VrnDspDbObjectClass *object = AddGeometry(Geometry(), plane);
    VrnDspOglObjectPropsClass &p = object->OglProps.Edit();
    ShowOnly(p, true, false);
    p.DrwBFace.Value = 0;
    p.DrwBBox.Value = 1;
    p.DrwBBWrfrm.Value = 1;
    p.DrwBBSolid.Value = 1;
    p.DrwVNrml.Value = 1;
    p.NrmlLen.Value = 0.25;

    const gr::RenderBuildBuffer buffer = Build(object);
    const auto box = BatchesOfKind(buffer, gr::kElementBoundingBox);
    // The wire box comes first, with 12 edges of two indices (24), then the solid one, with 6
    // sides of two triangles (36). The surface is flat, at z = 0.5, yet the box keeps all eight
    // corners.
    ASSERT_EQ(box.size(), 2u);
    EXPECT_EQ(box[0]->Indices.size(), 24u);
    EXPECT_EQ(box[1]->Indices.size(), 36u);
    ASSERT_EQ(box[0]->Vertices.size(), 8u);
    EXPECT_FLOAT_EQ(box[0]->Vertices[0].Position[2], 0.5f);
    EXPECT_FLOAT_EQ(box[0]->Vertices[2].Position[0], 2.0f);

    // Every normal line leaves its vertex along the (outward) normal.
    const auto normals = BatchesOfKind(buffer, gr::kElementVertexNormals);
    ASSERT_EQ(normals.size(), 1u);
    const std::vector<gr::Vertex> &lines = normals[0]->Vertices;
    ASSERT_FALSE(lines.empty());
    // Lines are stored as vertex pairs, base then tip. The plane's normals point to +Z, so the tip
    // lies NrmlLen, 0.25, above the base.
    for (size_t i = 0; i + 1 < lines.size(); i += 2)
        EXPECT_NEAR(lines[i + 1].Position[2] - lines[i].Position[2], 0.25f, 1e-5f);
}

TEST_F(RenderCacheTest, HatchingTransformFollowsRotationScaleAndTranslation)
{
    VrnDspDbObjectClass *object =
        AddGeometry(Geometry(), VPGenSrfObject("Plane", CagdPrimPlaneSrf(0, 0, 1, 1, 0), nullptr));
    VrnDspOglObjectPropsClass &p = object->OglProps.Edit();
    ShowOnly(p, true, false);
    p.HtchngRt.Value = 90.0;
    p.HtchngScl.Value = 1.0;
    p.HtchngTrnsX.Value = 1.0;
    p.HtchngTrnsY.Value = 0.0;
    const gr::RenderBuildBuffer buffer = Build(object);
    const auto front = BatchesOfKind(buffer, gr::kElementFrontFaces);
    ASSERT_EQ(front.size(), 1u);
    // Two rows of four. At 90 degrees the cosine is 0 and the sine 1, so the rows begin (0, -1)
    // and (1, 0). The translation (1, 0) is turned as well, into (0, 1), and stands in entries 2
    // and 6.
    const float expected[8] = {0, -1, 0, 0, 1, 0, 1, 0};
    for (int i = 0; i < 8; i++)
        EXPECT_NEAR(front[0]->Info.HatchTransform[i], expected[i], 1e-6f) << "entry " << i;
}

TEST_F(RenderCacheTest, BuildLeavesKernelStateAndCallbackAsTheyWere)
{
    VGGraphicsStateStruct before;
    VGGraphicsStateGet(&before);
    VrnDspDbObjectClass *object =
        AddGeometry(Geometry(), VPGenSrfObject("Plane", CagdPrimPlaneSrf(0, 0, 1, 1, 0), nullptr));
    // Isolines are switched on so that the comparison also covers a build that draws curves
    // besides the faces.
    object->OglProps.Edit().DrwSIsos.Value = 1;
    object->OglProps.Edit().NumIsosU.Value = 3;
    Build(object);
    VGGraphicsStateStruct after;
    VGGraphicsStateGet(&after);
    EXPECT_EQ(std::memcmp(&before, &after, sizeof(before)), 0);
    // The setter returns the callback it replaces, so null here means the build left none
    // installed.
    EXPECT_EQ(VGDSetDrawPolyFunc(nullptr), nullptr) << "the callback is taken out again";
}

TEST(ShadowMatrix, ProjectsAPointFromTheLightOntoThePlane)
{
    const double light[3] = {1.0, 2.0, 5.0};
    float m[16];
    gr::OglRendererBaseClass::ShadowMatrix(light, gr::kPlaneXY, 1.0, 0.5, m);
    const double p[4] = {0.5, 0.5, 1.5, 1.0};
    double q[4];
    // The matrix is read row by row, and the result is homogeneous: the checks below divide by
    // q[3] before comparing.
    for (int r = 0; r < 4; r++)
        q[r] = m[r * 4] * p[0] + m[r * 4 + 1] * p[1] + m[r * 4 + 2] * p[2] + m[r * 4 + 3] * p[3];
    // The line from the light through p meets z = 0.5 at t = 4.5 / 3.5.
    const double t = 4.5 / 3.5;
    // Points on the line are light + t * (p - light). With t = 1.286 this gives x = 0.357 and y =
    // 0.071.
    EXPECT_NEAR(q[0] / q[3], 1.0 + t * (0.5 - 1.0), 1e-6);
    EXPECT_NEAR(q[1] / q[3], 2.0 + t * (0.5 - 2.0), 1e-6);
    EXPECT_NEAR(q[2] / q[3], 0.5, 1e-6);
}

TEST(AntiAliasingSlots, SampleCountsChooseTheirSlot)
{
    // Only the listed counts 2, 4, 8, 12 and 16 get a slot of their own; the others tried, such as
    // 3 and 32, fall back to slot 0 and are not rounded to a neighbour.
    const std::pair<int, int> table[] = {{0, 0}, {1, 0}, {2, 1}, {3, 0}, {4, 2},
                                         {8, 3}, {12, 4}, {16, 5}, {32, 0}};
    for (const auto &[samples, slot] : table)
        EXPECT_EQ(gr::OglRendererBaseClass::SelectAntiAliasing(samples), slot) << samples;
}

TEST(MovieTexture, TheAnimationTimeChoosesTheFrame)
{
    struct Case {
        double Now, Start, End;
        int Count;
        bool Loop;
        int Frame;
    };
    // The frame is the whole part of (Now - Start) / (End - Start) * Count: 0.5 / 2 * 4 = 1, and
    // 1.99 gives 3.98, so 3. Without looping, a time outside the range on either side gives the
    // last frame. With looping only the fraction counts: 2.5 / 2 = 1.25 becomes 0.25, so frame 1.
    // A range of 2e308 overflows a double, and the result is frame 0, as it is for a Count of 0.
    const Case cases[] = {
        {0.5, 0.0, 2.0, 4, false, 1},  {1.99, 0.0, 2.0, 4, false, 3},
        {2.5, 0.0, 2.0, 4, false, 3},  {2.5, 0.0, 2.0, 4, true, 1}, // wraps when looping
        {-0.5, 0.0, 2.0, 4, false, 3}, {-1e9, 0.0, 2.0, 4, true, 0},
        {1.0, 2.0, 2.0, 4, true, 0},   {1.0, 3.0, 2.0, 4, true, 0}, // no range: the first
        {1e308, -1e308, 1e308, 4, true, 0}, // the normalised time is not finite
        {0.5, 0.0, 1.0, 0, true, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(gr::OglRendererBaseClass::MovieFrameIndex(c.Now, c.Start, c.End, c.Count, c.Loop),
                  c.Frame)
            << c.Now << " in [" << c.Start << ", " << c.End << "), " << c.Count << " frames";
}

} // namespace
