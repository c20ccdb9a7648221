// A mesh turned into triangles in place: the shape kept (area), only
// triangles, edges within the asked length, and objects that are not
// polygons left alone.
#include <array>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "VrnMdlrPolyTriangles.h"

namespace
{

using Point = std::array<double, 2>;

// A closed ring of vertices in the XY plane.
VPPolygonStruct *Ring(const std::vector<Point> &Points)
{
    VPVertexStruct *first = nullptr;
    for (auto p = Points.rbegin(); p != Points.rend(); ++p) {
        first = VPAllocVertex2(first);
        first->Coord[0] = (*p)[0];
        first->Coord[1] = (*p)[1];
        first->Coord[2] = 0;
    }
    VPGetLastVrtx(first)->Pnext = first;
    return VPAllocPolygon(0, first, nullptr);
}

std::vector<const VPVertexStruct *> Vertices(const VPPolygonStruct *Pl)
{
    std::vector<const VPVertexStruct *> out;
    const VPVertexStruct *v = Pl->PVertex;
    do {
        out.push_back(v);
        v = v->Pnext;
    } while (v != nullptr && v != Pl->PVertex);
    return out;
}

// The absolute area of a planar XY polygon by the shoelace formula.
double Area(const VPPolygonStruct *Pl)
{
    const auto v = Vertices(Pl);
    double twice = 0;
    for (size_t i = 0; i < v.size(); i++) {
        const double *a = v[i]->Coord, *b = v[(i + 1) % v.size()]->Coord;
        twice += a[0] * b[1] - a[1] * b[0];
    }
    return std::fabs(twice) / 2;
}

// An L of area 3: a 2 x 2 square less its upper right unit square.
const std::vector<Point> kL = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};

TEST(KitPolyTriangles, NonConvexPolygonBecomesTrianglesOfTheSameAreaAndEdgeLimit)
{
    for (double maxEdge : {0.0, 0.4}) {
        SCOPED_TRACE(maxEdge);
        VPObjectStruct *obj = VPGenPOLYObject(Ring(kL));
        ASSERT_TRUE(VrnMdlrTriangulatePolys(obj, maxEdge));
        double area = 0;
        int count = 0;
        for (const VPPolygonStruct *pl = obj->U.Pl; pl != nullptr; pl = pl->Pnext, count++) {
            const auto v = Vertices(pl);
            ASSERT_EQ(v.size(), 3u);
            area += Area(pl);
            for (size_t i = 0; maxEdge > 0 && i < 3; i++) {
                const double *a = v[i]->Coord, *b = v[(i + 1) % 3]->Coord;
                EXPECT_LE(std::hypot(a[0] - b[0], a[1] - b[1]), maxEdge + 1e-12);
            }
        }
        EXPECT_NEAR(area, 3.0, 1e-12);
        // Four triangles at least; an edge limit of 0.4 on sides of length 1
        // and 2 asks for many more.
        EXPECT_GE(count, maxEdge > 0 ? 20 : 4);
        VPFreeObject(obj);
    }
}

TEST(KitPolyTriangles, ObjectsThatAreNotPolygonsAreLeftAlone)
{
    EXPECT_FALSE(VrnMdlrTriangulatePolys(nullptr));
    VPObjectStruct *line = VPGenPOLYLINEObject(Ring(kL));
    const VPPolygonStruct *before = line->U.Pl;
    EXPECT_FALSE(VrnMdlrTriangulatePolys(line, 0.4));
    EXPECT_EQ(line->U.Pl, before);
    EXPECT_EQ(Vertices(line->U.Pl).size(), kL.size());
    VPFreeObject(line);
}

} // namespace
