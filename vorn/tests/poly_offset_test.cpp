// Offsets of planar polygons and polylines in their plane.
#include <array>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "freeform_test_support.h"
#include "geom.h"

using namespace vorn_test;

namespace
{

using Pt = std::array<double, 3>;

VPPolygonStruct *Poly(const std::vector<Pt> &Pts)
{
    VPVertexStruct *head = nullptr;
    for (auto it = Pts.rbegin(); it != Pts.rend(); ++it) {
        head = VPAllocVertex2(head);
        for (int c = 0; c < 3; ++c)
            head->Coord[c] = (*it)[static_cast<size_t>(c)];
    }
    return VPAllocPolygon(0, head, nullptr);
}

std::vector<Pt> PointsOf(const VPPolygonStruct *P)
{
    std::vector<Pt> out;
    for (const VPVertexStruct *v = P->PVertex; v != nullptr; v = v->Pnext == P->PVertex ? nullptr : v->Pnext)
        out.push_back({v->Coord[0], v->Coord[1], v->Coord[2]});
    return out;
}

TEST(GMPolyOffset, EdgesMoveByTheDistanceAndCornersMeet)
{
    struct Case {
        const char *Name;
        std::vector<Pt> In;
        VornBType Closed;
        double Ofst;
        std::vector<Pt> Want;
    };
    const std::vector<Case> cases = {
        // A counter-clockwise square grows outward.
        {"square", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, TRUE, 0.5,
         {{-0.5, -0.5, 0}, {1.5, -0.5, 0}, {1.5, 1.5, 0}, {-0.5, 1.5, 0}}},
        // ... and shrinks for a negative distance; a closing repeat is dropped.
        {"square in", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}}, TRUE, -0.25,
         {{0.25, 0.25, 0}, {0.75, 0.25, 0}, {0.75, 0.75, 0}, {0.25, 0.75, 0}}},
        // An L-shaped polyline at z = 2 moves to its right (seen from +Z);
        // the ends move square to their edges, the collinear middle vertex
        // along.
        {"polyline", {{0, 0, 2}, {1, 0, 2}, {2, 0, 2}, {2, 1, 2}}, FALSE, 0.1,
         {{0, -0.1, 2}, {1, -0.1, 2}, {2.1, -0.1, 2}, {2.1, 1, 2}}},
        // A polygon in the XZ plane, offset in that plane.
        {"vertical", {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}}, TRUE, 1.0,
         {{-1, 0, -1}, {-1, 0, 2}, {2, 0, 2}, {2, 0, -1}}},
    };
    for (const Case &c : cases) {
        VPPolygonStruct *in = Poly(c.In);
        VPPolygonStruct *out = GMPolyOffset(in, c.Closed, c.Ofst, nullptr);
        ASSERT_NE(out, nullptr) << c.Name;
        const std::vector<Pt> got = PointsOf(out);
        ASSERT_EQ(got.size(), c.Want.size()) << c.Name;
        for (size_t i = 0; i < got.size(); ++i)
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(got[i][static_cast<size_t>(k)], c.Want[i][static_cast<size_t>(k)], 1e-12)
                    << c.Name << " vertex " << i;
        VPFreePolygonList(out);
        VPFreePolygonList(in);
    }
}

TEST(GMPolyOffset, TooFewVerticesAndPendingMeshOffsetAreReported)
{
    VPPolygonStruct *one = Poly({{0, 0, 0}});
    VPPolygonStruct *two = Poly({{0, 0, 0}, {1, 0, 0}});
    LibErrorRecorder errors;
    EXPECT_EQ(GMPolyOffset(one, FALSE, 1.0, nullptr), nullptr);
    EXPECT_EQ(GMPolyOffset(two, TRUE, 1.0, nullptr), nullptr); // a polygon needs three
    EXPECT_EQ(errors.Errors.size(), 2u);
    EXPECT_EQ(GMPolyOffset3D(two, 1.0, 0, 0.0, nullptr), nullptr);
    ASSERT_EQ(errors.Texts.size(), 1u);
    EXPECT_EQ(errors.Texts[0], "GMPolyOffset3D: not available\n");
    VPFreePolygonList(one);
    VPFreePolygonList(two);
}

} // namespace
