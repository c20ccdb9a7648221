// Ruled polygonal strips between two polylines.
#include <cmath>

#include <gtest/gtest.h>

#include "freeform_test_support.h"
#include "prim.h"
#include "vp.h"

using namespace vorn_test;

namespace
{

// Walks Pts from the back, handing each new vertex the one made before it, so the finished chain
// runs in the order given.
VPObjectStruct *Polyline(std::initializer_list<std::array<double, 3>> Pts)
{
    VPVertexStruct *head = nullptr;
    for (auto it = std::rbegin(Pts); it != std::rend(Pts); ++it) {
        head = VPAllocVertex2(head);
        for (int c = 0; c < 3; ++c)
            head->Coord[c] = (*it)[static_cast<size_t>(c)];
    }
    VPObjectStruct *obj = VPGenPOLYObject(VPAllocPolygon(0, head, nullptr));
    VP_SET_POLYLINE_OBJ(obj);
    return obj;
}

double Area(const VPPolygonStruct *P)
{
    // Only the first three vertices are used, so P has to be a triangle. The area is half the
    // length of the cross product of the two edges leaving a.
    const VPVertexStruct *a = P->PVertex, *b = a->Pnext, *c = b->Pnext;
    const double e1[3] = {b->Coord[0] - a->Coord[0], b->Coord[1] - a->Coord[1], b->Coord[2] - a->Coord[2]};
    const double e2[3] = {c->Coord[0] - a->Coord[0], c->Coord[1] - a->Coord[1], c->Coord[2] - a->Coord[2]};
    return 0.5 * std::hypot(std::hypot(e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2]),
                            e1[0] * e2[1] - e1[1] * e2[0]);
}

TEST(PrimGenRULEDObject, StripBetweenPolylinesOfDifferentCountsCoversTheRectangle)
{
    // Two parallel segments of length 4 at distance 1, one in 2 pieces and one
    // in 4: the resampled strip is the rectangle, of area 4.
    VPObjectStruct *a = Polyline({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}});
    VPObjectStruct *b = Polyline({{0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {4, 1, 0}});
    VPObjectStruct *strip = PrimGenRULEDObject(a, b);
    ASSERT_NE(strip, nullptr);
    double area = 0.0;
    int triangles = 0;
    for (const VPPolygonStruct *p = strip->U.Pl; p != nullptr; p = p->Pnext) {
        ++triangles;
        area += Area(p);
        for (const VPVertexStruct *v = p->PVertex; v != nullptr && v->Pnext != p->PVertex; v = v->Pnext)
            EXPECT_TRUE(v->Coord[1] == 0.0 || v->Coord[1] == 1.0);
    }
    // Four pieces along the strip, as in the finer polyline, with two triangles each give 8; each
    // triangle covers half of a 1 by 1 cell, so the areas add up to 8 * 0.5 = 4.
    EXPECT_EQ(triangles, 8);
    EXPECT_NEAR(area, 4.0, 1e-12);
    VPFreeObject(strip);

    // Created after the valid call, so the one text expected below belongs to the one-point
    // polyline, which has no segment to rule from.
    LibErrorRecorder errors;
    VPObjectStruct *single = Polyline({{0, 0, 0}});
    EXPECT_EQ(PrimGenRULEDObject(a, single), nullptr);
    EXPECT_EQ(errors.Texts.size(), 1u);
    VPFreeObject(single);
    // The inputs stay with the caller: a served two calls and is freed apart from the strip.
    VPFreeObject(a);
    VPFreeObject(b);
}

} // namespace
