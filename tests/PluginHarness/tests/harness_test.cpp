// The harness on the fixture plug-ins: the Box function run by coding string
// and by script line, a group with a bad row refused with a message naming
// the plug-in and the row, a throwing function reported while the host
// goes on, and the input a call kept open receives: a mouse event of the
// fixed-camera view host through the handler stack, and a worker thread's
// generic event once pumped.
#include <string>

#include <gtest/gtest.h>

#include "KelmoPluginHarness.h"
#include "attr.h"

namespace
{

bool Contains(const std::vector<std::string> &Texts, const std::string &Part)
{
    for (const std::string &text : Texts)
        if (text.find(Part) != std::string::npos)
            return true;
    return false;
}

TEST(PluginHarnessTest, BoxByCodingStringAndScriptLineMakesOnePointWithItsCoding)
{
    KelmoPluginHarness host;
    ASSERT_TRUE(host.Load(KELMO_FIXTURE_PLUGIN));
    ASSERT_NE(host.Row("VRN_MDLR_FIXTURE_BOX"), nullptr) << [&] {
        std::string all;
        for (int level = 0; level < 4; level++)
            for (const std::string &text : host.Messages(level))
                all += text;
        return all;
    }();

    ASSERT_TRUE(host.Run("VRN_MDLR_FIXTURE_BOX", "G\"Crate\";R2;V1 2 3;"));
    ASSERT_EQ(host.SceneNames().size(), 1u);
    const VPObjectStruct *point = host.SceneObject(host.SceneNames()[0]);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->ObjType, VP_OBJ_POINT);
    EXPECT_DOUBLE_EQ(point->U.Pt[2], 6.0);
    const char *coding = AttrIDGetObjectStrAttrib(point, VORN_ATTR_ID_PARAMS);
    ASSERT_NE(coding, nullptr);
    EXPECT_EQ(std::string(coding).rfind("FVRN_MDLR_FIXTURE_BOX;G\"Crate\";R2;V1 2 3;", 0), 0u)
        << coding;

    const double size = 3, cx = 1, cy = 0, cz = 0;
    VPObjectStruct *sizeValue = VPGenNUMValObject(size);
    VPObjectStruct *corner = VPGenPTObject(&cx, &cy, &cz);
    VPObjectStruct *made = host.CallScript("KELMO_BOX", {sizeValue, corner});
    ASSERT_NE(made, nullptr) << ::testing::PrintToString(host.Messages(2));
    EXPECT_DOUBLE_EQ(made->U.Pt[0], 3.0);
    EXPECT_NE(AttrIDGetObjectStrAttrib(made, VORN_ATTR_ID_PARAMS), nullptr);
    EXPECT_EQ(host.SceneNames().size(), 1u); // a script call's result is the caller's
    VPFreeObject(made);
    VPFreeObject(sizeValue);
    VPFreeObject(corner);
}

TEST(PluginHarnessTest, BadRowRefusesItsGroupAndAThrowingFunctionIsReported)
{
    KelmoPluginHarness host;
    ASSERT_TRUE(host.Load(KELMO_BAD_ROW_PLUGIN));
    EXPECT_EQ(host.Row("VRN_MDLR_BAD_FIRST"), nullptr);
    EXPECT_TRUE(Contains(host.Messages(2), "Plug-in \"KelmoDllBadRowFixture_64.so\", group \"Bad "
                                           "Rows\": row 1 (VRN_MDLR_BAD_SECOND): parameter count "
                                           "41 outside 0 to 40"))
        << ::testing::PrintToString(host.Messages(2));

    ASSERT_NE(host.Row("VRN_MDLR_THROWING"), nullptr);
    EXPECT_FALSE(host.Run("VRN_MDLR_THROWING", "", {VRN_MDLR_EVENT_APPLY, VRN_MDLR_EVENT_OK}));
    EXPECT_TRUE(Contains(host.Messages(2), "Plug-in \"KelmoDllBadRowFixture_64.so\": function "
                                           "\"Throwing\" failed with an exception (fixture "
                                           "failure)"))
        << ::testing::PrintToString(host.Messages(2));
}

TEST(PluginHarnessTest, AnOpenCallGetsMouseEventsAndAWorkersEventThroughThePump)
{
    KelmoPluginHarness host;
    ASSERT_TRUE(host.Load(KELMO_FIXTURE_PLUGIN));

    // Nothing listens before the call is open; once open, the left button
    // down at (0.5, -0.25) reaches the handler over that point of z = 0,
    // a middle button (not in its mask) does not.
    EXPECT_FALSE(host.Mouse(1, 0.5, -0.25));
    ASSERT_TRUE(host.Open("VRN_MDLR_FIXTURE_MOUSE", "", {VRN_MDLR_EVENT_OK}));
    EXPECT_TRUE(host.Mouse(1, 0.5, -0.25));
    EXPECT_TRUE(Contains(host.Messages(0), "mouse 1 at 0.5 -0.25 0"))
        << ::testing::PrintToString(host.Messages(0));
    EXPECT_FALSE(host.Mouse(4, 0.5, -0.25));
    host.Close();
    EXPECT_FALSE(host.Mouse(1, 0.5, -0.25)); // the closed call's handler is gone

    // The worker's event waits for the pump, then reaches the open call's handler.
    ASSERT_TRUE(host.Open("VRN_MDLR_FIXTURE_WORKER", "", {VRN_MDLR_EVENT_OK}));
    EXPECT_FALSE(Contains(host.Messages(0), "generic 7"));
    EXPECT_EQ(host.Pump(), 1);
    EXPECT_TRUE(Contains(host.Messages(0), "generic 7 from another thread"))
        << ::testing::PrintToString(host.Messages(0));
    EXPECT_EQ(host.Pump(), 0);
    host.Close();
}

} // namespace
