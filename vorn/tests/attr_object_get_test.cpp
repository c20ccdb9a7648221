// Attributes of an object read by name (names with an id included) and its
// line width.
#include <gtest/gtest.h>

#include "attr_object_get.h"
#include "vp.h"

TEST(AttrObjectGet, ReadsByNameWhateverTheStoreAndMissesCleanly)
{
    double origin[3] = {0, 0, 0};
    VPObjectStruct *point = VPGenPtObject("P", origin, nullptr);
    AttrSetObjectIntAttrib(point, "Layer", 7);
    AttrSetObjectRealAttrib(point, "Temperature", 1.5);
    AttrSetObjectStrAttrib(point, "Part", "bolt");
    // "invisible" has a kernel id: stored under it, still found by its name.
    AttrIDSetObjectIntAttrib(point, VORN_ATTR_ID_INVISIBLE, 1);
    AttrIDSetObjectWidth(point, 3.0);

    EXPECT_EQ(AttrGetObjectIntAttrib(point, "Layer"), 7);
    EXPECT_EQ(AttrGetObjectIntAttrib(point, "invisible"), 1);
    EXPECT_DOUBLE_EQ(AttrGetObjectRealAttrib(point, "Temperature"), 1.5);
    EXPECT_DOUBLE_EQ(AttrGetObjectRealAttrib(point, "width"), 3.0);
    EXPECT_DOUBLE_EQ(AttrIDGetObjectRealAttrib(point, 285), 3.0);
    EXPECT_STREQ(AttrGetObjectStrAttrib(point, "Part"), "bolt");

    // Missing, of another type, or no object: the missing values.
    EXPECT_EQ(AttrGetObjectIntAttrib(point, "Part"), VORN_ATTR_MISSING_INT);
    EXPECT_GT(AttrGetObjectRealAttrib(point, "Layer2"), VORN_ATTR_MISSING_REAL_TEST);
    EXPECT_EQ(AttrGetObjectStrAttrib(point, "Layer"), nullptr);
    EXPECT_EQ(AttrGetObjectIntAttrib(nullptr, "Layer"), VORN_ATTR_MISSING_INT);
    EXPECT_EQ(AttrGetObjectStrAttrib(point, nullptr), nullptr);
    AttrIDSetObjectWidth(nullptr, 1.0);
    VPFreeObject(point);
}
