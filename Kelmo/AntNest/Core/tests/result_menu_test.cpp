// The popup's "OGL Obj Properties" entries: offered for a function whose
// inputs are all wired and that has made its object, and each one changing
// that object's display (or showing its attributes) through the editor's
// questions, answered here from the test queue.
#include "AntNestFunctionFixture.h"
#include "BaseTestSupport.h"
#include "VrnDspDbAttributes.h"
#include "VrnDspTestMode.h"
#include "attr.h"

namespace
{

using Items = std::vector<std::pair<int, std::string>>;

class ResultMenuTest : public AntNestFunctionTest
{
  protected:
    Items SubmenuOf(VrnDspANComponentClass *Component)
    {
        Scene.Selection = {Component};
        Items found;
        for (const VrnDspANMenuItem &item : Scene.PopupItems(-1000, -1000))
            if (!item.Submenu.empty())
                found.push_back({item.Id, item.Submenu + " > " + item.Label});
        return found;
    }
    bool Run(int Id) { return Scene.RunMenuItem(Id, -1000, -1000, false); }
};

std::string StrAttr(const VrnDspDbObjectClass *Object, int Id)
{
    const char *text = AttrIDGetObjectStrAttrib(Object->KernelObj, Id);
    return text != nullptr ? text : "(none)";
}

} // namespace

TEST_F(ResultMenuTest, TheSubmenuNeedsEveryInputWiredAndAResult)
{
    const Items all = {{9, "OGL Obj Properties > RGB"},
                       {10, "OGL Obj Properties > Transparency"},
                       {11, "OGL Obj Properties > Line Width"},
                       {12, "OGL Obj Properties > Texture"},
                       {13, "OGL Obj Properties > Generic"}};
    VrnDspANComponentFuncClass *made = Scene.AddFunctionComponent(&Rows[0]);
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(made->HasResult());
    EXPECT_EQ(SubmenuOf(made), all);
    // The entries follow the function's own, in the Part's order.
    std::vector<int> ids;
    for (const VrnDspANMenuItem &item : Scene.PopupItems(-1000, -1000))
        ids.push_back(item.Id);
    EXPECT_EQ(ids, (std::vector<int>{304, 305, 306, 308, 9, 10, 11, 12, 13}));

    // Wired but never run: nothing to change yet.
    auto *idle = new VrnDspANComponentFuncClass(&Rows[0], 0, -300, nullptr);
    Scene.Append(idle);
    idle->ConnectInput(0, Scene.AddVectorComponent(true, 1), false, false);
    idle->ConnectInput(1, Scene.AddVectorComponent(true, 3), false, false);
    ASSERT_FALSE(idle->HasResult());
    EXPECT_EQ(SubmenuOf(idle), Items{});
    // An open input offers "Insert All Parameters" instead.
    auto *open = new VrnDspANComponentFuncClass(&Rows[1], 0, -600, nullptr);
    Scene.Append(open);
    open->ConnectInput(0, made, false, false);
    EXPECT_EQ(SubmenuOf(open), Items{});
}

TEST_F(ResultMenuTest, EachEntryChangesTheFunctionsObject)
{
    VrnDspANComponentFuncClass *point = Scene.AddFunctionComponent(&Rows[0]);
    ASSERT_NE(point, nullptr);
    VrnDspDbObjectClass *object = SceneObject(point->ResultName);
    ASSERT_NE(object, nullptr);
    const VrnDspSharedOglPropsClass &props = object->OglProps;
    Scene.Selection = {point};

    // RGB: the display colour and the kernel colour, drawn afresh, views refreshed.
    object->GetSetLstNeedsUpd(0);
    int refreshes = Text.Refreshes;
    VrnDspTestMode::QueueAnswer("10,20,30");
    EXPECT_TRUE(Run(kVrnDspANMenuResultColour));
    EXPECT_EQ((std::vector<int>{props->FFaceClr.Red, props->FFaceClr.Green, props->FFaceClr.Blue,
                                props->FFaceClr.IsSet}),
              (std::vector<int>{10, 20, 30, 1}));
    int red = 0, green = 0, blue = 0;
    ASSERT_TRUE(AttrIDGetObjectRGBColor(object->KernelObj, &red, &green, &blue));
    EXPECT_EQ((std::vector<int>{red, green, blue}), (std::vector<int>{10, 20, 30}));
    EXPECT_TRUE(object->GetSetLstNeedsUpd(kVrnDspQueryFlag));
    EXPECT_EQ(Text.Refreshes, refreshes + 1);
    // Cancel (no answer) changes nothing.
    refreshes = Text.Refreshes;
    EXPECT_TRUE(Run(kVrnDspANMenuResultColour));
    EXPECT_EQ(props->FFaceClr.Red, 10);
    EXPECT_EQ(Text.Refreshes, refreshes);

    // Transparency and line width: real-number questions starting from the
    // current value.
    object->OglProps.Edit().ObjTransp.Value = 0.125;
    {
        StderrCapture shown;
        VrnDspTestMode::QueueAnswer("0.5");
        EXPECT_TRUE(Run(kVrnDspANMenuResultTransparency));
        EXPECT_NE(shown.Text().find("OGL Property: Transparency"), std::string::npos);
    }
    EXPECT_DOUBLE_EQ(props->ObjTransp.Value, 0.5);
    {
        StderrCapture shown;
        VrnDspTestMode::QueueAnswer("3");
        EXPECT_TRUE(Run(kVrnDspANMenuResultLineWidth));
        EXPECT_NE(shown.Text().find("OGL Property: Line Width"), std::string::npos);
    }
    EXPECT_DOUBLE_EQ(props->LineWidth.Value, 3.0);
    EXPECT_DOUBLE_EQ(props->ObjTransp.Value, 0.5);

    // Texture: the path with forward slashes, white colours, and the old
    // texture's pixels dropped so the new file is read.
    AttrIDSetObjectIntAttrib(object->KernelObj, VRN_DSP_ATTR_TEXTURE_GL_NAME, 4);
    AttrIDSetObjectIntAttrib(object->KernelObj, VRN_DSP_ATTR_TEXTURE_PIXELS, 5);
    VrnDspTestMode::QueueAnswer("C:\\maps\\wood.png");
    EXPECT_TRUE(Run(kVrnDspANMenuResultTexture));
    EXPECT_EQ(StrAttr(object, VRN_DSP_ATTR_TEXTURE), "C:/maps/wood.png");
    EXPECT_EQ(StrAttr(object, VORN_ATTR_ID_RGB), "255,255,255");
    EXPECT_EQ(StrAttr(object, VRN_DSP_ATTR_BACK_COLOR), "255,255,255");
    EXPECT_EQ(AttrIDGetObjectIntAttrib(object->KernelObj, VRN_DSP_ATTR_TEXTURE_GL_NAME),
              VORN_ATTR_MISSING_INT);
    EXPECT_EQ(AttrIDGetObjectIntAttrib(object->KernelObj, VRN_DSP_ATTR_TEXTURE_PIXELS),
              VORN_ATTR_MISSING_INT);
    for (const VrnDspAnimatableRGBAClass *face : {&props->FFaceClr, &props->BFaceClr})
        EXPECT_EQ((std::vector<int>{face->Red, face->Green, face->Blue, face->Alpha}),
                  (std::vector<int>{255, 255, 255, 255}));

    // Generic: the attribute table of this very object.
    StderrCapture shown;
    EXPECT_TRUE(Run(kVrnDspANMenuResultAttributes));
    const std::string text = shown.Text();
    EXPECT_NE(text.find("Advance Object Attributes: " + object->GetName()), std::string::npos)
        << text;
}

TEST_F(ResultMenuTest, WithoutItsObjectNothingIsAsked)
{
    // A result name whose object is not in the scene.
    auto *gone = new VrnDspANComponentFuncClass(&Rows[0], 0, 0, "Gone_@000999");
    Scene.Append(gone);
    Scene.Selection = {gone};
    for (int id : {kVrnDspANMenuResultColour, kVrnDspANMenuResultTransparency,
                   kVrnDspANMenuResultLineWidth, kVrnDspANMenuResultTexture}) {
        VrnDspTestMode::QueueAnswer("1");
        EXPECT_TRUE(Run(id));
        // The answer is still queued: no question was asked.
        EXPECT_EQ(VrnDspTestMode::TakeAnswer(), std::optional<std::string>("1")) << id;
    }
    EXPECT_EQ(Text.Refreshes, 0);
}
