// Exploded views: parts pushed apart from a centre.
#include <cmath>

#include <gtest/gtest.h>

#include "freeform_test_support.h"
#include "geom.h"
#include "prim.h"

using namespace vorn_test;

namespace
{

GMBBBboxStruct BoxOf(const VPObjectStruct *Obj)
{
    GMBBBboxStruct box;
    GMBBComputeBboxObject(Obj, &box, FALSE);
    return box;
}

TEST(GMObjExplodeObject, CubeFacesMoveAwayFromTheCentre)
{
    const VornVecType origin = {0, 0, 0}, centre = {0.5, 0.5, 0.5}, up = {0, 0, 2};
    VPObjectStruct *cube = PrimGenBOXObject(origin, 1, 1, 1);
    ASSERT_NE(cube, nullptr);
    struct Case {
        const char *Name;
        int Mode;
        double Min[3], Max[3]; // the box of all moved faces
    };
    // Each face's centre is 0.5 from the cube's centre along its normal: an
    // amount of 2 moves it a further 1 along that normal (radially), or only
    // the top and bottom faces along z.
    const Case cases[] = {
        {"radial", 0, {-1, -1, -1}, {2, 2, 2}},
        {"along z", 1, {0, 0, -1}, {1, 1, 2}},
    };
    for (const Case &c : cases) {
        VPObjectStruct *parts = GMObjExplodeObject(cube, c.Mode, up, 2.0, centre, 0);
        ASSERT_NE(parts, nullptr) << c.Name;
        ASSERT_EQ(parts->ObjType, VP_OBJ_LIST_OBJ);
        int count = 0;
        while (VPListObjectGet(parts, count) != nullptr) {
            const VPObjectStruct *face = VPListObjectGet(parts, count++);
            ASSERT_EQ(face->ObjType, VP_OBJ_POLY);
            EXPECT_EQ(face->U.Pl->Pnext, nullptr); // one polygon per part
        }
        EXPECT_EQ(count, 6) << c.Name;
        const GMBBBboxStruct box = BoxOf(parts);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(box.Min[k], c.Min[k], 1e-12) << c.Name << " axis " << k;
            EXPECT_NEAR(box.Max[k], c.Max[k], 1e-12) << c.Name << " axis " << k;
        }
        VPFreeObject(parts);
    }
    VPFreeObject(cube);
}

TEST(GMObjExplodeObject, RefusesUnknownModesAndZeroDirections)
{
    const VornVecType origin = {0, 0, 0}, zero = {0, 0, 0};
    VPObjectStruct *cube = PrimGenBOXObject(origin, 1, 1, 1);
    LibErrorRecorder errors;
    EXPECT_EQ(GMObjExplodeObject(cube, 7, zero, 1.0, origin, 0), nullptr);
    EXPECT_EQ(GMObjExplodeObject(cube, 1, zero, 1.0, origin, 0), nullptr);
    EXPECT_EQ(errors.Errors.size(), 2u);
    VPFreeObject(cube);
}

} // namespace
