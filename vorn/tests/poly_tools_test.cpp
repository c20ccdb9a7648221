// Triangulation, edge-length refinement and interval covers, checked against
// areas, volumes and edge pairing computed here.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "geom.h"
#include "poly_test_support.h"
#include "prim.h"

namespace {

using poly_test::Area;
using poly_test::AreaVector;
using poly_test::CountEdges;
using poly_test::EnclosedVolume;
using poly_test::Vertices;

// Each test builds its input, runs one kernel routine and measures the output with the poly_test
// helpers, so the kernel is not judged by its own arithmetic. Objects are released through ObjPtr,
// while the star, the triangle list, the interval set and its tags are freed by hand.
struct ObjDeleter {
    void operator()(VPObjectStruct *Obj) const { VPFreeObject(Obj); }
};
using ObjPtr = std::unique_ptr<VPObjectStruct, ObjDeleter>;

// A star of Points tips in the XY plane, counter-clockwise.
VPPolygonStruct *Star(int Points)
{
    VPVertexStruct *first = nullptr;
    // Counting down lets each new vertex take the chain made so far as its tail, so the corners
    // end up in rising order of i. Even i are tips, odd i notches.
    for (int i = 2 * Points - 1; i >= 0; --i) {
        first = VPAllocVertex2(first);
        const double r = i % 2 == 0 ? 2.0 : 0.7, a = M_PI * i / Points;
        first->Coord[0] = r * std::cos(a);
        first->Coord[1] = r * std::sin(a);
    }
    VPGetLastVrtx(first)->Pnext = first;
    return VPAllocPolygon(0, first, nullptr);
}

TEST(PolyTools, EarClippingCoversANonConvexPolygonOnce)
{
    for (int points : {3, 5, 9}) {
        VPPolygonStruct *star = Star(points);
        // The fan from one tip still gives the true area of this non-convex ring, because cross
        // products are summed as vectors and parts outside the star cancel.
        const double area = Area(star);
        VPPolygonStruct *triangles = GMTriangulatePolygonList(star);
        double sum = 0.0;
        int count = 0;
        for (const VPPolygonStruct *t = triangles; t != nullptr; t = t->Pnext, ++count) {
            ASSERT_EQ(Vertices(t).size(), 3u);
            EXPECT_GT(AreaVector(t)[2], 0.0) << "every triangle turns as the star does";
            sum += Area(t);
        }
        // A ring of n corners cuts into n - 2 triangles: 3 tips make 6 corners and 4 triangles.
        EXPECT_EQ(count, 2 * points - 2);
        EXPECT_NEAR(sum, area, 1e-12);
        VPFreePolygonList(triangles);
        VPFreePolygon(star);
    }
}

TEST(PolyTools, EdgeLimitKeepsTheSolidClosedAndEveryEdgeShort)
{
    const double corner[3] = {0, 0, 0};
    ObjPtr box(PrimGenBOXObject(corner, 1.0, 2.0, 0.5));
    for (double maxLen : {0.9, 0.3}) {
        ObjPtr fine(VPGenPOLYObject(GMLimitTrianglesEdgeLen(box->U.Pl, maxLen)));
        EXPECT_NEAR(EnclosedVolume(fine.get()), 1.0, 1e-12);
        const poly_test::EdgeCount edges = CountEdges(fine.get());
        // Edges pair by exact coordinates, so both faces at a shared edge must split it at
        // identical points.
        EXPECT_EQ(edges.Unpaired, 0);
        EXPECT_EQ(edges.Repeated, 0);
        for (const VPPolygonStruct *t = fine->U.Pl; t != nullptr; t = t->Pnext) {
            const auto v = Vertices(t);
            for (size_t i = 0; i < v.size(); ++i) {
                const auto d = poly_test::Sub(v[i]->Coord, v[(i + 1) % v.size()]->Coord);
                EXPECT_LE(poly_test::Norm(d), maxLen + 1e-12);
            }
        }
    }
}

TEST(PolyTools, CoverOfACyclicDomainUsesAWrappedInterval)
{
    VornRLStruct *set = VornRLNew();
    VornRLAdd(set, 0.0, 0.6, 0);
    VornRLAdd(set, 0.5, 1.0, 1);
    VornRLAdd(set, 0.8, 0.3, 2); // wraps through the end to the start
    VornRLAdd(set, 0.2, 0.9, 3);
    int *tags = VornRLFindCyclicCover(set, 1e-9);
    ASSERT_NE(tags, nullptr);
    // [0.2, 0.9] and the wrapped [0.8, 0.3] together cover [0, 1].
    EXPECT_EQ(tags[0], 3);
    EXPECT_EQ(tags[1], 2);
    // -1 ends the list after two tags. Tags 0 and 1 would cover [0, 1] too, so the checks fix
    // which pair is chosen and in what order.
    EXPECT_EQ(tags[2], -1);
    VornFree(tags);
    VornRLFree(set);
}

} // namespace
