// GPOLYGON's polygon counts follow the tessellation rules of the settings
// (a bilinear patch at RESOLUTION 10 is a 20 x 20 grid: 2 triangles a cell,
// 4 with FLAT4PLY, a row of coplanar cells merged into one polygon), and
// the polygon cache answers later calls unchanged.
#include <gtest/gtest.h>

#include <cmath>

#include "InterpTestFixture.h"
#include "VornBindPolygons.h"

namespace {

const char *const kPlanar =
    "s = sbezier(list(list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 2, 0, 0)), "
    "list(ctlpt(E3, 0, 1, 0), ctlpt(E3, 2, 1, 0))));\n";
const char *const kSaddle =
    "s = sbezier(list(list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 1, 0, 0)), "
    "list(ctlpt(E3, 0, 1, 0), ctlpt(E3, 1, 1, 1))));\n";

class BindPolygons : public InterpTest
{
  protected:
    int Polygons(const char *Name)
    {
        const VPObjectStruct *obj = VornDBFindObject(Name);
        EXPECT_TRUE(obj != nullptr && obj->ObjType == VP_OBJ_POLY) << Name;
        return obj != nullptr && obj->ObjType == VP_OBJ_POLY ? VPPolyListLen(obj->U.Pl) : -1;
    }
};

TEST_F(BindPolygons, CountsOfABilinearPatchAtResolutionTen)
{
    const struct {
        const char *Surface, *Settings;
        int Count;
    } Cases[] = {
        {kPlanar, "", 20},                          // coplanar rows merged (the default)
        {kPlanar, "poly_merge_coplanar = 0;\n", 800}, // 2 x 20 x 20 triangles
        {kPlanar, "poly_approx_tri = 1;\n", 800},   // triangles only: nothing merged
        {kSaddle, "", 800},                         // no two cells coplanar
        {kSaddle, "flat4ply = 1;\n", 1600},         // 4 triangles about each cell's centre
    };
    for (const auto &c : Cases) {
        SetUp();
        Run(std::string("resolution = 10;\n") + c.Settings + c.Surface + "p = gpolygon(s, 0);\n");
        EXPECT_EQ(Polygons("P"), c.Count) << c.Surface << c.Settings;
        // Every polygon has at least three vertices.
        for (const VPPolygonStruct *pl = VornDBFindObject("P")->U.Pl; pl; pl = pl->Pnext)
            EXPECT_GE(VPVrtxListLen(pl->PVertex), 3);
    }
}

TEST_F(BindPolygons, TheCacheKeepsTheFirstConversion)
{
    Run(std::string("resolution = 10;\n") + kSaddle + "p = gpolygon(s, 0);\n");
    VPObjectStruct *s = VornDBFindObject("S");
    ASSERT_NE(s, nullptr);
    const VPObjectStruct *cached = AttrIDGetObjectObjAttrib(s, kVornAttrPolygonCache);
    ASSERT_NE(cached, nullptr);
    Run("resolution = 2;\nq = gpolygon(s, 5);\n");
    EXPECT_EQ(AttrIDGetObjectObjAttrib(s, kVornAttrPolygonCache), cached);
    EXPECT_EQ(GetObjectPolygonsCached(s), cached);
    EXPECT_EQ(Polygons("Q"), 800);

    // Nothing converts: nothing is cached, and the next call walks again.
    Run("n = list(1, 2);\nnone = gpolygon(n, 0);\n");
    VPObjectStruct *n = VornDBFindObject("N");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(GetObjectPolygonsCached(n), nullptr);
    EXPECT_EQ(AttrIDGetObjectObjAttrib(n, kVornAttrPolygonCache), nullptr);
}

TEST_F(BindPolygons, CoverPointsLieOnTheFacingPolygons)
{
    Run(std::string("resolution = 4;\n") + kPlanar + "p = gpolygon(s, 0);\n"
        "c = coverpt(p, 25, vector(0, 0, 1));\nback = coverpt(p, 25, vector(0, 0, -1));\n");
    const VPObjectStruct *c = VornDBFindObject("C");
    ASSERT_TRUE(c != nullptr && c->ObjType == VP_OBJ_POLY && VP_IS_POINTLIST_OBJ(c));
    EXPECT_EQ(VPVrtxListLen(c->U.Pl->PVertex), 25);
    for (const VPVertexStruct *v = c->U.Pl->PVertex; v != nullptr; v = v->Pnext) {
        EXPECT_GE(v->Coord[0], 0.0);
        EXPECT_LE(v->Coord[0], 2.0);
        EXPECT_GE(v->Coord[1], 0.0);
        EXPECT_LE(v->Coord[1], 1.0);
        EXPECT_EQ(v->Coord[2], 0.0);
    }
    EXPECT_EQ(VornDBFindObject("BACK"), nullptr);
}

TEST_F(BindPolygons, PlaneClipOfPolylinesGivesPolylines)
{
    Run("c = cbezier(list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 2, 0, 0)));\n"
        "l = gpolyline(c, 0);\nk = planeclip(l, plane(1, 0, 0, -1));\n");
    const VPObjectStruct *k = VornDBFindObject("K");
    ASSERT_TRUE(k != nullptr && k->ObjType == VP_OBJ_LIST_OBJ);
    const VPObjectStruct *pos = VPListObjectGet(k, 0), *in = VPListObjectGet(k, 1),
                         *neg = VPListObjectGet(k, 2);
    ASSERT_TRUE(pos && in && neg);
    EXPECT_TRUE(pos->ObjType == VP_OBJ_POLY && VP_IS_POLYLINE_OBJ(pos));
    EXPECT_TRUE(neg->ObjType == VP_OBJ_POLY && VP_IS_POLYLINE_OBJ(neg));
    EXPECT_EQ(in->ObjType, VP_OBJ_NUMERIC);
    EXPECT_DOUBLE_EQ(pos->U.Pl->PVertex->Coord[0], 1.0);
    EXPECT_DOUBLE_EQ(VPGetLastVrtx(pos->U.Pl->PVertex)->Coord[0], 2.0);
    EXPECT_DOUBLE_EQ(VPGetLastVrtx(neg->U.Pl->PVertex)->Coord[0], 1.0);
}

} // namespace
