// The shared vertices of a mesh against meshes whose corners are known: two
// triangles on a common edge, a cube, an empty mesh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

#include "prim.h"
#include "vp_poly_vrtx.h"

namespace
{

// The conversion turns a polygon mesh into a numbered table of vertices, each with a linked list
// of the polygons around it. The tests look a vertex up by position with Find and pass its index
// to Around, which gathers the polygons. The lists point at the polygons of the mesh itself, so
// the mesh has to stay alive as long as its array is being read.
struct ArrayFree {
    void operator()(VPPolyVrtxArrayStruct *A) const { VPPolyVrtxArrayFree(A); }
};
using ArrayPtr = std::unique_ptr<VPPolyVrtxArrayStruct, ArrayFree>;
struct ObjFree {
    void operator()(VPObjectStruct *O) const { VPFreeObject(O); }
};
using ObjPtr = std::unique_ptr<VPObjectStruct, ObjFree>;

// Keeps the order of the linked list, so comparing with {first, second} checks the order as well
// as the members.
std::vector<VPPolygonStruct *> Around(const VPPolyVrtxArrayStruct &A, int I)
{
    std::vector<VPPolygonStruct *> out;
    for (const VPPolyVrtxPlListStruct *n = A.PlsOfVrtx[I]; n != nullptr; n = n->Pnext)
        out.push_back(n->Pl);
    return out;
}

// Exact comparison is enough because the test meshes use small whole coordinates. -1 means not
// found and is no index for Around.
int Find(const VPPolyVrtxArrayStruct &A, double X, double Y, double Z)
{
    for (int i = 0; i < A.NumVrtcs; i++) {
        const double *p = A.Vertices[i].Coord;
        if (p[0] == X && p[1] == Y && p[2] == Z)
            return i;
    }
    return -1;
}

// (0,0) (1,0) (0,1) and (1,0) (1,1) (0,1): the edge from (1,0) to (0,1) is shared.
ObjPtr TwoTriangles()
{
    const double a[3] = {0, 0, 0}, b[3] = {1, 0, 0}, c[3] = {0, 1, 0}, d[3] = {1, 1, 0};
    // The last argument is the polygon that follows, so the second triangle has to exist before
    // the first.
    VPPolygonStruct *second = PrimGenPolygon3Vrtx(b, d, c, nullptr, nullptr, nullptr);
    VPPolygonStruct *first = PrimGenPolygon3Vrtx(a, b, c, nullptr, nullptr, second);
    return ObjPtr(VPGenPOLYObject(first));
}

TEST(PolyVrtxArray, TwoTrianglesOnAnEdgeShareTwoOfFourVertices)
{
    ObjPtr mesh = TwoTriangles();
    ASSERT_NE(mesh, nullptr);
    VPPolygonStruct *first = mesh->U.Pl, *second = first->Pnext;
    ASSERT_NE(second, nullptr);
    // The two triangles have 6 corners; merging equal positions folds the two ends of the common
    // edge together and leaves 4 vertices.
    ArrayPtr a(VPCnvrtVornPolyToPolyVrtxArray(mesh.get(), 1, 0));
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->NumVrtcs, 4);
    // The table has one entry beyond the last vertex, and it is null.
    EXPECT_EQ(a->PlsOfVrtx[4], nullptr);
    const std::vector<VPPolygonStruct *> both = {first, second};
    EXPECT_EQ(Around(*a, Find(*a, 1, 0, 0)), both);
    EXPECT_EQ(Around(*a, Find(*a, 0, 1, 0)), both);
    EXPECT_EQ(Around(*a, Find(*a, 0, 0, 0)), std::vector<VPPolygonStruct *>{first});
    EXPECT_EQ(Around(*a, Find(*a, 1, 1, 0)), std::vector<VPPolygonStruct *>{second});
    // The first polygon's corners come first.
    EXPECT_EQ(Around(*a, 0).front(), first);

    // Without sharing by position every corner stands alone.
    ArrayPtr apart(VPCnvrtVornPolyToPolyVrtxArray(mesh.get(), 0, 0));
    ASSERT_NE(apart, nullptr);
    EXPECT_EQ(apart->NumVrtcs, 6);
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(Around(*apart, i).size(), 1u);
}

TEST(PolyVrtxArray, ACubeHasEightCornersOfThreeFacesEach)
{
    const double corner[3] = {-1, -1, -1};
    // A side of 2 starting at -1 puts each corner coordinate at exactly -1 or 1, as checked below.
    ObjPtr cube(PrimGenBOXObject(corner, 2, 2, 2));
    ASSERT_NE(cube, nullptr);
    ArrayPtr a(VPCnvrtVornPolyToPolyVrtxArray(cube.get(), 1, 0));
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->NumVrtcs, 8);
    for (int i = 0; i < 8; i++) {
        const std::vector<VPPolygonStruct *> faces = Around(*a, i);
        EXPECT_EQ(faces.size(), 3u) << i;
        // A set drops duplicates, so equal sizes mean no face is listed twice at a corner.
        EXPECT_EQ(std::set<VPPolygonStruct *>(faces.begin(), faces.end()).size(), faces.size());
        for (int k = 0; k < 3; k++)
            EXPECT_EQ(std::abs(a->Vertices[i].Coord[k]), 1.0);
    }
}

TEST(PolyVrtxArray, AnEmptyMeshGivesAnEmptyArray)
{
    ObjPtr empty(VPGenPOLYObject(nullptr));
    // An object without polygons and a null object must both give a valid array with no vertices.
    for (const VPObjectStruct *o : {static_cast<const VPObjectStruct *>(empty.get()),
                                    static_cast<const VPObjectStruct *>(nullptr)}) {
        ArrayPtr a(VPCnvrtVornPolyToPolyVrtxArray(o, 1, 0));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->NumVrtcs, 0);
        // The closing null entry is there even when the array has no vertices.
        ASSERT_NE(a->PlsOfVrtx, nullptr);
        EXPECT_EQ(a->PlsOfVrtx[0], nullptr);
    }
    VPPolyVrtxArrayFree(nullptr);
}

} // namespace
