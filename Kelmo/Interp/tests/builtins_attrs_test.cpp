// RMATTR with flag 2 reaches the records of an object's geometry, which a
// script cannot give attributes of their own.
#include <gtest/gtest.h>

#include "InterpTestFixture.h"

namespace {

// A polygon object P of two triangles, each polygon carrying "k" and "j".
VPObjectStruct *LinkTwoTriangles()
{
    VPPolygonStruct *polygons = nullptr;
    for (int i = 0; i < 2; ++i) {
        VPVertexStruct *v3 = VPAllocVertex2(nullptr);
        VPVertexStruct *v2 = VPAllocVertex2(v3);
        VPVertexStruct *v1 = VPAllocVertex2(v2);
        v2->Coord[0] = 1.0;
        v3->Coord[1] = 1.0;
        polygons = VPAllocPolygon(0, v1, polygons);
        AttrSetIntAttrib(&polygons->Attr, "k", i);
        AttrSetIntAttrib(&polygons->Attr, "j", i);
    }
    VPObjectStruct *obj = VPGenPOLYObject(polygons);
    VPSetObjectName(obj, "P");
    AttrSetObjectIntAttrib(obj, "k", 7);
    VornDBLinkObject(obj);
    --obj->Count; // a fresh object: the scope is its one holder
    return obj;
}

bool EveryPolygonHas(const VPObjectStruct *Obj, const char *Name)
{
    for (const VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext)
        if (AttrFindAttribute(pl->Attr, Name) == nullptr)
            return false;
    return true;
}

bool NoPolygonHas(const VPObjectStruct *Obj, const char *Name)
{
    for (const VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext)
        if (AttrFindAttribute(pl->Attr, Name) != nullptr)
            return false;
    return true;
}

TEST_F(InterpTest, RmattrFlagTwoClearsTheAttributeOnEveryPolygon)
{
    VPObjectStruct *p = LinkTwoTriangles();
    Run("rmattr(p, \"k\", 0);");
    EXPECT_EQ(AttrFindAttribute(p->Attr, "k"), nullptr);
    EXPECT_TRUE(EveryPolygonHas(p, "k")) << "flags 0 touch only the object itself";

    Run("rmattr(p, \"k\", 2);");
    EXPECT_TRUE(NoPolygonHas(p, "k"));
    EXPECT_TRUE(EveryPolygonHas(p, "j"));

    Run("rmattr(p, \"\", 2);");
    EXPECT_TRUE(NoPolygonHas(p, "j"));
}

} // namespace
