// Printing objects into the general output.
#include "VrnDspDbTestFixture.h"

#include <algorithm>

#include "VrnDspDbAttributes.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspDbLightObject.h"
#include "VrnDspLog.h"

namespace
{

// Adds to the scene fixture a way to read everything that was logged as one string. An entry of
// Log.Lines pairs the text (first) with its level (second).
class Printing : public VrnDspDbTest
{
  protected:
    std::string Output() const
    {
        // The pieces are joined in logging order with nothing put between them, so an expected
        // string must hold each newline and tab itself. The levels are dropped here and are
        // checked on Log.Lines directly.
        std::string text;
        for (const auto &line : Log.Lines)
            text += line.first;
        return text;
    }
};

TEST_F(Printing, AFolderPrintsItsCountCodingsAndChildren)
{
    auto *folder = new VrnDspDbObjectClass(VPGenListObject("Box", nullptr, nullptr),
                                           kVrnDspDbKindGeometry, nullptr, true, false);
    Geometry()->AddChild(folder, false);
    VrnDspDbObjectClass *point = AddPoint("P", folder);
    // The value has quotes of its own. Print puts another pair around it without escaping, which
    // gives "FBox;"x"" in the expected text.
    AttrIDSetObjectStrAttrib(folder->KernelObj, VRN_DSP_ATTR_PARAMS, "FBox;\"x\"");
    const double by[3] = {1.0, 0.0, 0.0};
    const double centre[3] = {0.0, 0.0, 0.0};
    // A move by 1 along X makes the object's matrix differ from the unit matrix, and that brings
    // the "(Contains non-unit object matrix)" note into the output.
    point->Transform(kVrnDspTransformTranslate, by, centre, 0.0);
    // Drops whatever building the objects may have logged, since the comparison below is exact.
    Log.Lines.clear();
    // The indent of 2 grows by 4 at each level: the folder at 2, its parameters and child at 6,
    // the child's own object at 10.
    folder->Print(2, false);
    EXPECT_EQ(Output(), "  GENERAL FOLDER: \"" + folder->GetName() + "\" (1 items)\n" +
                            "      Parameters: \"FBox;\"x\"\"\n" + "      GENERAL OBJECT \"" +
                            point->GetName() + "\" (1 items)\t(Contains non-unit object matrix):\n" +
                            "          Object \"" + point->GetName() + "\", type \"point\".\n");
    for (const auto &line : Log.Lines)
        EXPECT_EQ(line.second, kKelmoLogInfo);

    Log.Lines.clear();
    point->Print(0, true);
    const std::string verbose = Output();
    // Only the start of the matrix is compared. A pure translation leaves the first row beginning
    // with 1 and 0.
    EXPECT_NE(verbose.find("\tObject Matrix:\n\t\t    1.00000000    0.00000000"), std::string::npos);
    EXPECT_NE(verbose.find("[POINT"), std::string::npos); // the kernel's text of the object
}

TEST_F(Printing, ASceneListsItsGeometryCamerasAndLights)
{
    VrnDspDbObjectClass *point = AddPoint("P");
    auto *camera = new VrnDspDbObjectCameraClass(nullptr, nullptr, false, true);
    VrnDspCameraParamsStruct view = VrnDspCameraParamsDefault();
    // The numbers differ in sign and size, so a swapped component would show in the text. The up
    // vector has unit length: 0.36 + 0.64 = 1.
    const double eye[3] = {4.25, -3.5, 2.0}, look[3] = {0.5, 0.0, -1.0}, up[3] = {0.0, 0.6, 0.8};
    std::copy(eye, eye + 3, view.EyePos);
    std::copy(look, look + 3, view.LookAt);
    std::copy(up, up + 3, view.UpVec);
    view.Perspective = 1;
    view.Size = 0.75;
    camera->SetParams(view, false);
    camera->SetName("Cam1");
    Scene->Cameras->AddChild(camera, false);
    auto *light = new VrnDspDbObjectLightClass(nullptr, nullptr, false, true);
    VrnDspLightParamsStruct lamp = VrnDspLightParamsDefault();
    const double position[4] = {2.0, -4.0, 6.5, 1.0};
    std::copy(position, position + 4, lamp.Position);
    light->SetParams(lamp, false);
    light->SetName("Sun");
    Scene->Lights->AddChild(light, false);

    Log.Lines.clear();
    // The levels stand at 0, 4, 8 and 12 spaces, but the camera's parameter lines begin with a tab
    // whatever the depth.
    Scene->Print(0, false);
    const std::string cameras = Scene->Cameras->GetName(), lights = Scene->Lights->GetName();
    EXPECT_EQ(Output(),
              "SCENE OBJECT: \"Main\"\n"
              "    GENERAL FOLDER: \"" + Geometry()->GetName() + "\" (1 items)\n"
              "        GENERAL OBJECT \"" + point->GetName() + "\" (1 items):\n"
              "            Object \"" + point->GetName() + "\", type \"point\".\n"
              "    CAMERA FOLDER: \"" + cameras + "\"\n"
              "        CAMERA OBJECT: \"Cam1\"\n"
              "        Camera Properties:\n"
              "\tEye Pos:\t    4.25000000   -3.50000000    2.00000000\n"
              "\tLook At:\t    0.50000000    0.00000000   -1.00000000\n"
              "\tLook Up:\t    0.00000000    0.60000000    0.80000000\n"
              "\tPerspective projection, Size =   0.75000000\n"
              "    LIGHT FOLDER: \"" + lights + "\"\n"
              "        LIGHT OBJECT: \"Sun\" at   2.0000000  -4.0000000   6.5000000   1.0000000\n");
    // The scene's own line stands out as a warning; its contents are information.
    ASSERT_FALSE(Log.Lines.empty());
    EXPECT_EQ(Log.Lines.front().second, kKelmoLogWarning);
    EXPECT_EQ(Log.Lines.back().second, kKelmoLogInfo);

    // In detail a camera adds its glyph's kernel text.
    Log.Lines.clear();
    // Printing the container alone leaves out the scene line, the geometry and the lights, so the
    // kernel text found can only come from the cameras.
    Scene->Cameras->Print(0, true);
    const std::string detailed = Output();
    const size_t properties = detailed.find("Perspective projection");
    ASSERT_NE(properties, std::string::npos);
    // The search starts at the projection line, so the glyph's text has to follow the camera's
    // properties and not merely be present.
    EXPECT_NE(detailed.find("[OBJECT", properties), std::string::npos) << detailed;
}

} // namespace
