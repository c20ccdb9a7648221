// Trimmed surfaces: the kept region's area, isolines clipped to it, loop
// orientation not mattering.
#include <gtest/gtest.h>

#include <cmath>

#include "tess_test_support.h"

using namespace tess_test;

namespace {

// Trims a flat unit square with an outer loop and a circular hole, then checks the polygons and
// isolines made from it against exact values. The square maps uv to xy unchanged, so trim curves,
// areas and distances can all be compared in one plane. The tests build a trimmed surface,
// tessellate it, measure the list, then free the list and the surface.
constexpr double kHoleR = 0.25;
const double kHoleC[3] = {0.5, 0.5, 0.0};

// The unit square trimmed by its boundary and a circular hole.
TrimSrfStruct *SquareWithHole(bool ReverseHole)
{
    CagdCrvStruct *outer = BspCrvNew(5, 2, CAGD_PT_E2_TYPE);
    const double xy[5][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    for (int i = 0; i < 5; ++i) {
        outer->Points[1][i] = xy[i][0];
        outer->Points[2][i] = xy[i][1];
    }
    CagdCrvStruct *hole = BspCrvCreateCircle(kHoleC, kHoleR);
    // The reversed copy replaces the circle, whose original is freed here.
    if (ReverseHole) {
        CagdCrvStruct *rev = CagdCrvReverse(hole);
        CagdCrvFree(hole);
        hole = rev;
    }
    // The loops travel as one list linked by Pnext, the hole after the outer loop.
    outer->Pnext = hole;
    return TrimSrfNew2(MakeUnitSquare(), outer, TRUE);
}

// PolygonArea is unsigned, so a flipped polygon still adds and an overlap counts twice. An empty
// list gives 0.
double TotalArea(const VPPolygonStruct *Pls)
{
    double a = 0.0;
    for (; Pls != nullptr; Pls = Pls->Pnext)
        a += PolygonArea(Pls);
    return a;
}

} // namespace

TEST(TessTrim, SquareWithHoleCoversItsArea)
{
    // 1 - pi/16, about 0.8037, so the 1% margin below is about 0.008.
    const double expected = 1.0 - M_PI * kHoleR * kHoleR;
    struct Case {
        const char *Name;
        bool Reverse, Optimal;
        // A tolerance when Optimal is true, a grid fineness when it is false.
        double FineNess;
    } cases[] = {{"tolerance", false, true, 1e-3},
                 {"tolerance, hole reversed", true, true, 1e-3},
                 {"uniform", false, false, 10}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TrimSrfStruct *ts = SquareWithHole(c.Reverse);
        ASSERT_NE(ts, nullptr);
        VPPolygonStruct *pls = TrimSrf2Polygons(ts, c.FineNess, c.Optimal, TRUE, FALSE, TRUE);
        ASSERT_NE(pls, nullptr);
        EXPECT_NEAR(TotalArea(pls), expected, 0.01 * expected);
        for (const VPPolygonStruct *pl = pls; pl != nullptr; pl = pl->Pnext) {
            const auto v = Vertices(pl);
            double cx = 0, cy = 0;
            for (const VPVertexStruct *vx : v) {
                cx += vx->Coord[0] / v.size();
                cy += vx->Coord[1] / v.size();
                EXPECT_NEAR(vx->Normal[2], 1.0, 1e-12);
                const float *uv = AttrIDGetUVAttrib(vx->Attr, 660);
                ASSERT_NE(uv, nullptr);
                // The uv attribute is stored as floats, hence a looser bound than for the normal.
                EXPECT_NEAR(uv[0], vx->Coord[0], 1e-6);
            }
            // Nothing inside the hole (the loop is a polygon inscribed in it).
            EXPECT_GE(std::hypot(cx - kHoleC[0], cy - kHoleC[1]), kHoleR * 0.9);
            // The polygon's plane must face the same way as its vertex normals, towards +z.
            EXPECT_GT(pl->Plane[2], 0.0);
        }
        VPFreePolygonList(pls);
        TrimSrfFree(ts);
    }
}

TEST(TessTrim, IsolinesStopAtTheHole)
{
    TrimSrfStruct *ts = SquareWithHole(false);
    const int counts[2] = {4, 4};
    VPPolygonStruct *isos = TrimSrf2Polylines(ts, counts, 1e-3, TRUE);
    // u = 1/3 and 2/3 (and v likewise) cross the hole and come in two pieces.
    EXPECT_EQ(CountPolys(isos), 12);
    for (const VPPolygonStruct *pl = isos; pl != nullptr; pl = pl->Pnext)
        for (const VPVertexStruct *v : Vertices(pl))
            EXPECT_GE(std::hypot(v->Coord[0] - kHoleC[0], v->Coord[1] - kHoleC[1]),
                      kHoleR - 1e-3);
    VPFreePolygonList(isos);
    VPPolygonStruct *loops = TrimSrf2TrimPolylines(ts, 1e-3, TRUE);
    // One polyline for the outer boundary and one for the hole.
    EXPECT_EQ(CountPolys(loops), 2);
    VPFreePolygonList(loops);
    TrimSrfFree(ts);
}

TEST(TessTrim, HoleInsideOneCellStillCutsIt)
{
    // A hole far smaller than a grid cell of the uniform fineness.
    CagdCrvStruct *outer = BspCrvNew(5, 2, CAGD_PT_E2_TYPE);
    const double xy[5][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    for (int i = 0; i < 5; ++i) {
        outer->Points[1][i] = xy[i][0];
        outer->Points[2][i] = xy[i][1];
    }
    const double c[3] = {0.3, 0.6, 0.0};
    outer->Pnext = BspCrvCreateCircle(c, 0.05);
    TrimSrfStruct *ts = TrimSrfNew2(MakeUnitSquare(), outer, TRUE);
    VPPolygonStruct *pls = TrimSrf2Polygons(ts, 2, FALSE, TRUE, FALSE, TRUE);
    const double expected = 1.0 - M_PI * 0.05 * 0.05;
    // The hole's area is about 0.00785, so a result that missed it would be off by nearly eight
    // times the margin.
    EXPECT_NEAR(TotalArea(pls), expected, 0.001);
    VPFreePolygonList(pls);
    TrimSrfFree(ts);
}

TEST(TessTrim, NullTrimmedSurfaceIsReported)
{
    EXPECT_EQ(TrimSrf2Polygons(nullptr, 0.01, TRUE, TRUE, FALSE, TRUE), nullptr);
}
