// AREPARAM retimes the animation of a copy and leaves the argument's alone.
#include <gtest/gtest.h>

#include "InterpTestFixture.h"
#include "anim.h"

namespace {

class BindAnimReparam : public InterpTest
{
};

TEST_F(BindAnimReparam, TheCopysAnimationCurvesTakeTheNewDomain)
{
    Run("c = cbezier(list(ctlpt(E2, 0, 0), ctlpt(E2, 1, 0)));\n"
        "mov = cbezier(list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 1, 2, 3)));\n");
    VPObjectStruct *c = VornDBFindObject("C");
    VPObjectStruct *mov = VornDBFindObject("MOV");
    ASSERT_TRUE(c != nullptr && mov != nullptr);
    VPObjectStruct *channel = VPCopyObject(nullptr, mov, FALSE);
    VPSetObjectName(channel, "mov");
    // The list in C's attribute holds this very channel object, not MOV, so the pointer stays good
    // for reading the original curve after AREPARAM has run.
    AttrIDSetObjectObjAttrib(c, GM_ANIM_ATTR_CURVES, VPGenLISTObject(channel), FALSE);
    Run("a = areparam(c, 2, 5);\n");
    VPObjectStruct *a = VornDBFindObject("A");
    ASSERT_NE(a, nullptr);
    double t0, t1;
    const VPObjectStruct *retimed = VPListObjectGet(AttrIDGetObjectObjAttrib(a, GM_ANIM_ATTR_CURVES), 0);
    ASSERT_NE(retimed, nullptr);
    // A Bezier curve starts on the domain 0 to 1; areparam(c, 2, 5) must carry the attached curve
    // to 2 to 5 along with C's own.
    ASSERT_TRUE(CagdCrvDomain(retimed->U.Crvs, &t0, &t1));
    EXPECT_DOUBLE_EQ(t0, 2.0);
    EXPECT_DOUBLE_EQ(t1, 5.0);
    // The curve still attached to C must keep 0 to 1; a copy that shared its attribute list with C
    // would show 2 to 5 here as well.
    ASSERT_TRUE(CagdCrvDomain(channel->U.Crvs, &t0, &t1));
    EXPECT_DOUBLE_EQ(t0, 0.0);
    EXPECT_DOUBLE_EQ(t1, 1.0);
}

} // namespace
