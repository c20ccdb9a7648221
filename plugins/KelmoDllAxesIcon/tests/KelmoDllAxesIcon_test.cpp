// The orientation icon: its corner matrix alone, and the function on the
// headless harness (the variants read from the shipped axes file, the type
// replacing the object, Cancel, a missing file or variant).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KelmoDllAxesIconCorner.h"
#include "KelmoPluginHarness.h"
#include "geom.h"

namespace
{

constexpr const char *kStrId = "VRN_MDLR_AXES_ICON";
const std::string kShippedObjects = std::string(KELMO_PLUGIN_TEST_DATA) + "/../../../KelmoData/Objects";

TEST(AxesIconCorner, TranslationPutsTheOriginSizeInsideEachCorner)
{
    double a = 0, b = 0;
    AxesIconWindowShares(800, 600, &a, &b);
    EXPECT_DOUBLE_EQ(a, 1.0);
    EXPECT_DOUBLE_EQ(b, 0.75);
    // Size 0.1 inside shares 1 and 0.75 gives 1 - 0.1 = 0.9 across and 0.75 - 0.1 = 0.65 up.
    // Location 7 is out of range and has to fall back to top left.
    const struct {
        int Location;
        double X, Y;
    } cases[] = {{0, -0.9, 0.65}, {1, 0.9, 0.65}, {2, -0.9, -0.65}, {3, 0.9, -0.65}, {7, -0.9, 0.65}};
    for (const auto &c : cases) {
        double corner[3], t[3];
        AxesIconCornerVec(c.Location, corner);
        AxesIconTranslation(a, b, 0.1, corner, t);
        EXPECT_NEAR(t[0], c.X, 1e-12) << c.Location;
        EXPECT_NEAR(t[1], c.Y, 1e-12) << c.Location;
        EXPECT_EQ(t[2], 0.0);
    }
    AxesIconWindowShares(0, 0, &a, &b);
    EXPECT_EQ(a, 1.0) << "a window of no size counts as square";
    EXPECT_EQ(b, 1.0);
}

TEST(AxesIconCorner, ScaleMakesTheLargerExtentTheSize)
{
    // 0.1 / 1 = 0.1 against 0.1 / 0.5 = 0.2, then 0.1 / 0.5 = 0.2 against 0.1 / 2 = 0.05: the
    // smaller quotient wins, so the longer side ends up at Size and the other stays within it.
    EXPECT_DOUBLE_EQ(AxesIconScale(0.1, 1.0, 0.5), 0.1);
    EXPECT_DOUBLE_EQ(AxesIconScale(0.1, 0.5, 2.0), 0.05);
    EXPECT_EQ(AxesIconScale(0.0, 1.0, 1.0), 0.0) << "size 0 collapses the axes";
    EXPECT_EQ(AxesIconScale(0.1, 0.0, 1.0), 1.0) << "a flat variant is not scaled";
}

// Seen through the view (object matrix, then view matrix), an orthographic
// icon sits at the corner and its axes turn as the view turns the scene.
TEST(AxesIconCorner, OrthographicIconSitsAtTheCornerTurnedLikeTheScene)
{
    AxesIconView view;
    AxesIconWindowShares(800, 600, &view.A, &view.B);
    VornHmgnMatType turn, shift;
    // The view both turns and shifts. The shift must leave no trace in the icon's place, since
    // only the rotation is taken over and the inverse view undoes the rest.
    MatGenMatRotZ1(0.5, turn);
    MatGenMatTrans(3, -2, -10, shift);
    MatMultTwo4by4(view.ViewMat, turn, shift);
    view.Distance = 12;
    double corner[3];
    AxesIconCornerVec(1, corner);
    VornHmgnMatType m, seen;
    ASSERT_TRUE(AxesIconMatrix(view, 0.1, 0.1, corner, m));
    MatMultTwo4by4(seen, m, view.ViewMat);

    // Screen units per view unit: the views span 1/2.4 of the distance on
    // either side, stretched by the aspect ratio across.
    const double q = 12 / 1.2 * (4.0 / 3.0) / 2;
    // With q about 6.67 the icon's origin is expected near (6, 4.33, 0) in view units.
    const double origin[3] = {0, 0, 0}, unitX[3] = {1, 0, 0};
    double o[3], x[3], expected[3];
    MatMultPtby4by4(o, origin, seen);
    MatMultPtby4by4(x, unitX, seen);
    EXPECT_NEAR(o[0], 0.9 * q, 1e-9);
    EXPECT_NEAR(o[1], 0.65 * q, 1e-9);
    EXPECT_NEAR(o[2], 0.0, 1e-9);
    // The image of a point includes the translation, so o is subtracted below to leave the axis
    // alone: 0.1 * q, about 0.67 long, along the turned X axis.
    MatMultVecby4by4(expected, unitX, turn);
    for (int i = 0; i < 3; i++)
        EXPECT_NEAR(x[i] - o[i], 0.1 * q * expected[i], 1e-9) << i;
}

// Runs the function through the plug-in host. SetUp loads the plug-in; a test then calls OpenWith
// before its first Call, because the first run is the one that reads the data folder.
class AxesIconTest : public ::testing::Test
{
  protected:
    void SetUp() override { ASSERT_TRUE(Host.Load(KELMO_PLUGIN_FILE)); }
    void OpenWith(const std::string &ObjectsDir, int Type)
    {
        ASSERT_TRUE(Host.Open(kStrId, ""));
        // ObjectsDir is only a pointer to characters, so the string it points into has to live in
        // the fixture and be set first.
        Objects = ObjectsDir;
        KelmoMdlrDllGetKelmoSystemProps(Host.Record())->ObjectsDir = Objects.c_str();
        // Parameter 1 is "Axes Type"; parameter 0 is the name.
        static_cast<VrnMdlrOptionsParamStruct *>(Host.Record()->_LclData->ParamPtr[1])
            ->SetIndex(Type);
    }
    // The scene's objects named "AxesIcon" (the scene adds its "_@<id>").
    std::vector<std::string> Icons() const
    {
        std::vector<std::string> icons;
        // The prefix includes the separator, so an object whose name merely begins with AxesIcon
        // is not counted.
        for (const std::string &name : Host.SceneNames())
            if (name.rfind("AxesIcon_@", 0) == 0)
                icons.push_back(name);
        return icons;
    }
    int CountIcons() const { return static_cast<int>(Icons().size()); }
    // The name of the icon's first member, which tells the variants apart.
    std::string FirstMember() const
    {
        // Gives an empty name unless the scene holds exactly one icon, so a match also proves that
        // the old icon is gone.
        const std::vector<std::string> icons = Icons();
        VPObjectStruct *icon = icons.size() == 1 ? Host.SceneObject(icons[0]) : nullptr;
        VPObjectStruct *first = icon != nullptr ? VPListObjectGet(icon, 0) : nullptr;
        const std::string name = first != nullptr && first->ObjName != nullptr ? first->ObjName : "";
        return name.substr(0, name.find("_@"));
    }

    KelmoPluginHarness Host;
    std::string Objects;
};

TEST_F(AxesIconTest, ChangingTheTypeReplacesTheIconAndCancelRemovesIt)
{
    OpenWith(kShippedObjects, 0);
    Host.Call(VRN_MDLR_EVENT_INTERMEDIATE);
    ASSERT_EQ(CountIcons(), 1);
    EXPECT_EQ(FirstMember(), "AXIS_X");

    // The record still holds type 0, so this call deletes the icon and inserts variant 1 from the
    // list that the first call loaded.
    static_cast<VrnMdlrOptionsParamStruct *>(Host.Record()->_LclData->ParamPtr[1])->SetIndex(1);
    Host.Call(VRN_MDLR_EVENT_INTERMEDIATE);
    ASSERT_EQ(CountIcons(), 1);
    EXPECT_EQ(FirstMember(), "PLAIN_X");
    static_cast<VrnMdlrOptionsParamStruct *>(Host.Record()->_LclData->ParamPtr[1])->SetIndex(2);
    Host.Call(VRN_MDLR_EVENT_INTERMEDIATE);
    EXPECT_EQ(FirstMember(), "WIRE_X");

    Host.Call(VRN_MDLR_EVENT_CANCEL);
    EXPECT_EQ(CountIcons(), 0);
}

TEST_F(AxesIconTest, CancelRemovesAnIconAnEarlierPanelPlaced)
{
    OpenWith(kShippedObjects, 0);
    // OK leaves the icon in the scene after the panel closes. The second panel has loaded nothing
    // when Cancel comes, so the icon has to be found by its name.
    Host.Call(VRN_MDLR_EVENT_OK);
    Host.Close();
    ASSERT_EQ(CountIcons(), 1);
    OpenWith(kShippedObjects, 0);
    Host.Call(VRN_MDLR_EVENT_CANCEL);
    EXPECT_EQ(CountIcons(), 0);
}

TEST_F(AxesIconTest, AMissingFileOrVariantMakesNoIcon)
{
    OpenWith(std::string(KELMO_PLUGIN_TEST_DATA) + "/no-such-folder", 0);
    Host.Call(VRN_MDLR_EVENT_INTERMEDIATE);
    // The first run failed and left no axes record, so this call has to return before it loads or
    // reports again.
    Host.Call(VRN_MDLR_EVENT_APPLY);
    EXPECT_EQ(CountIcons(), 0);
    const std::vector<std::string> errors = Host.Messages(2);
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string &Text) {
                                return Text.find("Unable to find axes file.") != std::string::npos;
                            }),
              1)
        << "later calls do nothing";

    // This folder's file loads but has no item 2, so the failure comes from the variant lookup,
    // which has its own message.
    OpenWith(std::string(KELMO_PLUGIN_TEST_DATA) + "/Data/OneVariant", 2);
    Host.Call(VRN_MDLR_EVENT_INTERMEDIATE);
    EXPECT_EQ(CountIcons(), 0);
    bool reported = false;
    for (const std::string &text : Host.Messages(2))
        reported = reported || text.find("Axes variant 2 not found in \"") != std::string::npos;
    EXPECT_TRUE(reported);
}

} // namespace
