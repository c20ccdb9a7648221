// Polygon clean-up: duplicates found from any start and either way round,
// vertex normals made to agree with their polygons, degenerate ones removed.
#include <memory>

#include <gtest/gtest.h>

#include "geom.h"
#include "vp.h"

namespace
{

// Builds one polygon in front of Next, so nested calls make a list in reading order. The vertices
// are allocated from last to first because each new one is linked ahead of those before it.
VPPolygonStruct *Polygon(std::initializer_list<std::array<double, 3>> Pts, VPPolygonStruct *Next)
{
    VPVertexStruct *first = nullptr;
    for (auto it = std::rbegin(Pts); it != std::rend(Pts); ++it) {
        first = VPAllocVertex2(first);
        std::copy(it->begin(), it->end(), first->Coord);
    }
    return VPAllocPolygon(0, first, Next);
}

using Polys = std::unique_ptr<VPPolygonStruct, void (*)(VPPolygonStruct *)>;

TEST(PolyCleanUp, DuplicatesFromAnyStartEitherWayAreRemoved)
{
    // The second triangle is the first reversed; the third starts one vertex later and is off by
    // 1e-12, within the 1e-9 tolerance. The fourth shares two vertices but not the third, so it
    // must stay.
    VPPolygonStruct *pls = Polygon({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}},
                                   Polygon({{1, 1, 0}, {1, 0, 0}, {0, 0, 0}},
                                           Polygon({{1, 0, 0}, {1, 1, 0}, {0, 0, 1e-12}},
                                                   Polygon({{0, 0, 0}, {1, 0, 0}, {2, 2, 0}},
                                                           nullptr))));
    GMCleanUpDupPolys(&pls, 1e-9);
    // Ownership is taken after the clean-up, which gets the address of pls and may change the head
    // of the list.
    Polys kept(pls, VPFreePolygonList);
    EXPECT_EQ(VPPolyListLen(kept.get()), 2);
    // The x of 2 shows that the second survivor is the distinct triangle, not a duplicate.
    EXPECT_DOUBLE_EQ(kept->Pnext->PVertex->Pnext->Pnext->Coord[0], 2.0);
}

TEST(PolyCleanUp, CloseVerticesAndFlatPolygonsGo)
{
    // With tolerance 1e-5, (1, 1e-6, 0) merges with (1, 0, 0), and the last vertex with the first
    // across the closing edge, leaving 5 - 2 = 3.
    VPPolygonStruct *pls = Polygon({{0, 0, 0}, {1, 0, 0}, {1, 1e-6, 0}, {1, 1, 0}, {0, 0, 1e-7}},
                                   Polygon({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, nullptr));
    GMCleanUpPolygonList(&pls, 1e-5);
    Polys kept(pls, VPFreePolygonList);
    ASSERT_EQ(VPPolyListLen(kept.get()), 1); // the collinear one has no area
    EXPECT_EQ(VPVrtxListLen(kept->PVertex), 3);
}

TEST(PolyCleanUp, NormalsAgreeWithTheirPolygons)
{
    VPPolygonStruct *pl = Polygon({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, nullptr);
    // The triangle runs counter-clockwise, so its plane faces +z. One vertex is tagged with the
    // opposite normal and the other two carry no tag, which gives mode 0 one normal to turn and
    // others to fill in.
    pl->PVertex->Normal[2] = -1;
    pl->PVertex->Tags |= VP_VRTX_NORMAL_TAG;
    std::unique_ptr<VPObjectStruct, void (*)(VPObjectStruct *)> obj(VPGenPOLYObject(pl),
                                                                   VPFreeObject);
    GMFixPolyNormals(obj.get(), 0);
    EXPECT_DOUBLE_EQ(pl->PVertex->Normal[2], 1.0);
    EXPECT_DOUBLE_EQ(pl->PVertex->Pnext->Normal[2], 1.0); // taken from the plane
    // Mode 1: the normals decide, so the polygon turns round.
    for (VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext == pl->PVertex ? nullptr : v->Pnext)
        v->Normal[2] = -1;
    GMFixPolyNormals(obj.get(), 1);
    // Read afresh from PVertex, since turning round may change the links. The cross product starts
    // at +1 for this triangle, and its sign does not depend on which vertex comes first.
    const VPVertexStruct *a = pl->PVertex, *b = a->Pnext, *c = b->Pnext;
    const double turn = (b->Coord[0] - a->Coord[0]) * (c->Coord[1] - a->Coord[1]) -
                        (b->Coord[1] - a->Coord[1]) * (c->Coord[0] - a->Coord[0]);
    EXPECT_LT(turn, 0.0); // clockwise seen from +z: facing -z now
}

} // namespace
