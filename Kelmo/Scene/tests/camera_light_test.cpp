// Cameras and lights: their records as saved kernel point objects, and how
// transforms move them.
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "VrnDspDbAttributes.h"
#include "VrnDspDbCameraHooks.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspDbLightObject.h"
#include "VrnDspPickTestScene.h"
#include "VrnDspTestMode.h"
#include "attr.h"
#include "geom.h"
#include "vp.h"

namespace {

// Fields not set here keep their defaults, so comparing with this record checks a whole camera.
// The up vector has unit length (0.36 + 0.64 = 1), and the look-at numbers are exact in binary,
// which the attribute text "0.5 0.25 -1" in the first test relies on.
VrnDspCameraParamsStruct SampleCamera()
{
    VrnDspCameraParamsStruct params = VrnDspCameraParamsDefault();
    const double eye[3] = {4.25, -3.5, 2.0}, look[3] = {0.5, 0.25, -1.0}, up[3] = {0, 0.6, 0.8};
    std::copy(eye, eye + 3, params.EyePos);
    std::copy(look, look + 3, params.LookAt);
    std::copy(up, up + 3, params.UpVec);
    params.FieldOfView = 30.5;
    params.Perspective = 1;
    params.NearClip = -2.5;
    params.FarClip = 125.0;
    params.Factor = 1.75;
    return params;
}

class CameraLightTest : public SceneFixture
{
  protected:
    // GoogleTest builds a new fixture for each test, so test mode is on before any body runs.
    CameraLightTest() { VrnDspTestMode::Set(true); }
};

TEST_F(CameraLightTest, CameraThroughItsKernelPointGivesAnEqualRecord)
{
    // This camera starts without a kernel object; parameters and name have to be set before
    // MakeKernelPoint, which writes them into the point.
    VrnDspDbObjectCameraClass camera(nullptr, nullptr, false, true);
    camera.SetParams(SampleCamera(), false);
    camera.SetName("Cam1");

    // The test keeps this point and frees it itself at the end, although a second camera is built
    // from it in between.
    VPObjectStruct *point = camera.MakeKernelPoint();
    ASSERT_NE(point, nullptr);
    EXPECT_STREQ(VPGetObjectName(point), "Cam1");
    EXPECT_STREQ(AttrIDGetObjectStrAttrib(point, kVrnDspAttrCameraLookAt), "0.5 0.25 -1");
    EXPECT_EQ(AttrIDGetObjectIntAttrib(point, kVrnDspAttrCameraPersp), 1);
    // The missing value, not 0, is expected: a camera that was never hidden carries no invisible
    // attribute at all.
    EXPECT_EQ(AttrIDGetObjectIntAttrib(point, VRN_DSP_ATTR_INVISIBLE), VORN_ATTR_MISSING_INT);

    VrnDspDbObjectCameraClass loaded(point, nullptr, false, true);
    EXPECT_TRUE(VrnDspCameraParamsEqual(loaded.Params, SampleCamera()));
    // Loading has to fill both records, the current parameters and the saved ones, from the same
    // point.
    EXPECT_TRUE(VrnDspCameraParamsEqual(loaded.SavedParams, SampleCamera()));
    EXPECT_EQ(loaded.GetName(), "Cam1");
    VPFreeObject(point);
}

TEST_F(CameraLightTest, CopiesOfAFolderCopyCamerasAndLightsAsTheirOwnClass)
{
    const double at[3] = {0, 0, 0};
    // The folder is a kernel list object put under the scene's geometry root, so the test has no
    // delete for it, nor for the camera and light added below it.
    auto *folder = new VrnDspDbObjectClass(VPGenListObject("Rig", nullptr, nullptr),
                                           kVrnDspDbKindGeometry, Scene->GeomRoot.get(), true,
                                           false);
    Scene->GeomRoot->AddChild(folder, false);
    auto *camera = new VrnDspDbObjectCameraClass(VPGenPtObject("Lens", at, nullptr), folder,
                                                 false, false);
    camera->SetParams(SampleCamera(), false);
    folder->AddChild(camera, false);
    VrnDspLightParamsStruct lamp = VrnDspLightParamsDefault();
    lamp.Position[0] = 3.0;
    auto *light =
        new VrnDspDbObjectLightClass(VPGenPtObject("Bulb", at, nullptr), folder, false, false);
    light->SetParams(lamp, false);
    folder->AddChild(light, false);

    // Clone returns a copy that has not been added to any tree, so the test owns it and the
    // unique_ptr deletes it.
    std::unique_ptr<VrnDspDbObjectClass> copy(folder->Clone());
    ASSERT_EQ(copy->Children.size(), 2u);
    // The cast gives null if Clone made a plain VrnDspDbObjectClass, which would have lost the
    // camera record.
    auto *cameraCopy = dynamic_cast<VrnDspDbObjectCameraClass *>(copy->Children[0]);
    ASSERT_NE(cameraCopy, nullptr);
    EXPECT_TRUE(VrnDspCameraParamsEqual(cameraCopy->Params, SampleCamera()));
    // Equal parameters are not enough: the copy needs a kernel object of its own, or a change to
    // one camera would reach the other.
    EXPECT_NE(cameraCopy->KernelObj, camera->KernelObj);
    auto *lightCopy = dynamic_cast<VrnDspDbObjectLightClass *>(copy->Children[1]);
    ASSERT_NE(lightCopy, nullptr);
    EXPECT_TRUE(VrnDspLightParamsEqual(lightCopy->Params, lamp));
}

TEST_F(CameraLightTest, CameraAttributesThatDoNotReadKeepTheirDefaults)
{
    const double eye[3] = {1, 2, 3};
    // The point's own coordinates are the eye position, so (1, 2, 3) is expected back although no
    // attribute holds it.
    VPObjectStruct *point = VPGenPtObject("C", eye, nullptr);
    AttrIDSetObjectStrAttrib(point, kVrnDspAttrCameraMark, "");
    // Each of these values is wrong in its own way: two numbers where three are needed, a second
    // number that is not one, and a flag other than 0 or 1. A value that reads in part is dropped
    // whole, so neither the 5 and 6 nor the -1 may show up in the result.
    AttrIDSetObjectStrAttrib(point, kVrnDspAttrCameraLookAt, "5 6");
    AttrIDSetObjectStrAttrib(point, kVrnDspAttrCameraClip, "-1 x");
    AttrIDSetObjectIntAttrib(point, kVrnDspAttrCameraPersp, 7);
    AttrIDSetObjectIntAttrib(point, VRN_DSP_ATTR_INVISIBLE, 1);
    VrnDspCameraParamsStruct params;
    // Starting from -1 shows that the 1 checked below was written by the reader.
    int invisible = -1;
    ASSERT_TRUE(VrnDspCameraParamsFromPointObject(point, &params, &invisible));
    VrnDspCameraParamsStruct expected = VrnDspCameraParamsDefault();
    std::copy(eye, eye + 3, expected.EyePos);
    // Besides the eye, Kind is the one field set apart from the defaults in the expected record.
    expected.Kind = 0;
    EXPECT_TRUE(VrnDspCameraParamsEqual(params, expected));
    EXPECT_EQ(invisible, 1);

    // A point without the camera mark is not a camera.
    AttrIDFreeObjectAttribute(point, kVrnDspAttrCameraMark);
    // The caller may pass null when it does not want the invisible flag.
    EXPECT_FALSE(VrnDspCameraParamsFromPointObject(point, &params, nullptr));
    VPFreeObject(point);
}

TEST_F(CameraLightTest, LightWithWTwoSavesAtHalfItsPositionAndLoadsBackWithWOne)
{
    VrnDspLightParamsStruct params = VrnDspLightParamsDefault();
    // With w = 2 the place is (2/2, 4/2, 6/2) = (1, 2, 3), and a kernel point has room for just
    // those three numbers.
    const double position[4] = {2.0, 4.0, 6.0, 2.0};
    std::copy(position, position + 4, params.Position);
    params.SpecularOn = 0;
    params.Diffuse = {10, 20, 30, 255, 1};

    VPObjectStruct *point = VrnDspLightParamsToPointObject(params, "Lamp", false);
    ASSERT_NE(point, nullptr);
    EXPECT_DOUBLE_EQ(point->U.Pt[0], 1.0);
    EXPECT_DOUBLE_EQ(point->U.Pt[1], 2.0);
    EXPECT_DOUBLE_EQ(point->U.Pt[2], 3.0);
    // The kind attribute tells a light at a place from one at infinity, since w itself is not
    // among the point's coordinates.
    EXPECT_STREQ(AttrIDGetObjectStrAttrib(point, kVrnDspAttrLightPosKind), "POINT_POS");

    VrnDspDbObjectLightClass light(point, nullptr, false, true);
    // Everything but the position has to survive the round trip unchanged, the switched-off
    // specular and the diffuse colour included.
    VrnDspLightParamsStruct expected = params;
    const double loaded[4] = {1.0, 2.0, 3.0, 1.0};
    std::copy(loaded, loaded + 4, expected.Position);
    EXPECT_TRUE(VrnDspLightParamsEqual(light.Params, expected));
    EXPECT_EQ(light.GetName(), "Lamp");
    VPFreeObject(point);

    // A light at infinity keeps its direction and loads with w = 0.
    params.Position[3] = 0.0;
    // There is no division when w is 0, so x stays 2. The last argument marks the light invisible,
    // which comes back both as the flag and as Visible = 0.
    point = VrnDspLightParamsToPointObject(params, "Sun", true);
    EXPECT_STREQ(AttrIDGetObjectStrAttrib(point, kVrnDspAttrLightPosKind), "POINT_INFTY");
    VrnDspLightParamsStruct sun;
    int invisible = -1;
    ASSERT_TRUE(VrnDspLightParamsFromPointObject(point, &sun, &invisible));
    EXPECT_DOUBLE_EQ(sun.Position[0], 2.0);
    EXPECT_DOUBLE_EQ(sun.Position[3], 0.0);
    EXPECT_EQ(invisible, 1);
    EXPECT_EQ(sun.Visible, 0);
    VPFreeObject(point);
}

TEST_F(CameraLightTest, DefaultLightWritesNoOptionalAttributesAndOthersReadBack)
{
    VPObjectStruct *point = VrnDspLightParamsToPointObject(VrnDspLightParamsDefault(), "L", false);
    // An absent string attribute reads as null, while an absent integer reads as
    // VORN_ATTR_MISSING_INT, hence the two kinds of check.
    EXPECT_EQ(AttrIDGetObjectStrAttrib(point, kVrnDspAttrLightAmbient), nullptr);
    EXPECT_EQ(AttrIDGetObjectStrAttrib(point, kVrnDspAttrLightSpecular), nullptr);
    EXPECT_EQ(AttrIDGetObjectIntAttrib(point, VRN_DSP_ATTR_INVISIBLE), VORN_ATTR_MISSING_INT);
    VPFreeObject(point);

    // Colours that differ from the defaults, black ambient included, are
    // written and read back as they were.
    VrnDspLightParamsStruct params = VrnDspLightParamsDefault();
    // Black has to be written out as "0, 0, 0"; leaving it out would bring the default ambient
    // back on loading.
    params.Ambient = {0, 0, 0, 255, 1};
    params.Specular = {200, 100, 0, 255, 1};
    point = VrnDspLightParamsToPointObject(params, "L", false);
    EXPECT_STREQ(AttrIDGetObjectStrAttrib(point, kVrnDspAttrLightAmbient), "0, 0, 0");
    EXPECT_STREQ(AttrIDGetObjectStrAttrib(point, kVrnDspAttrLightSpecular), "200, 100, 0");
    VrnDspLightParamsStruct loaded;
    ASSERT_TRUE(VrnDspLightParamsFromPointObject(point, &loaded, nullptr));
    EXPECT_TRUE(VrnDspLightParamsEqual(loaded, params));
    VPFreeObject(point);
}

TEST_F(CameraLightTest, TranslatingACameraMovesOnlyItsEyeAndARollTurnsItsUpVectorOnce)
{
    VrnDspDbObjectCameraClass camera(nullptr, nullptr, false, true);
    VrnDspCameraParamsStruct params = VrnDspCameraParamsDefault();
    // The eye is five units up the z axis and looks at the origin, so the line of sight is the z
    // axis and a turn about z is a pure roll.
    const double eye[3] = {0, 0, 5}, look[3] = {0, 0, 0}, up[3] = {0, 1, 0};
    std::copy(eye, eye + 3, params.EyePos);
    std::copy(look, look + 3, params.LookAt);
    std::copy(up, up + 3, params.UpVec);
    camera.SetParams(params, false);

    const double shift[3] = {1, 0, 0}, none[3] = {0, 0, 0};
    // The eye goes from x = 0 to 1 while the look-at point stays, so a translation also changes
    // the direction of view.
    camera.Transform(kVrnDspTransformTranslate, shift, none, 0.0);
    EXPECT_DOUBLE_EQ(camera.Params.EyePos[0], 1.0);
    EXPECT_DOUBLE_EQ(camera.Params.LookAt[0], 0.0);

    // A quarter turn about the line of sight (z): the look-at point stays
    // on the axis through the eye, the up vector turns from y to -x.
    const double back[3] = {-1, 0, 0};
    // The eye goes back to x = 0 first; from (1, 0, 5) the line of sight would no longer be the z
    // axis and the next turn would not be a roll.
    camera.Transform(kVrnDspTransformTranslate, back, none, 0.0);
    const double axis[3] = {0, 0, 1};
    // One quarter turn gives -x; applying it twice would give -y, which the two checks on the up
    // vector would catch.
    camera.Transform(kVrnDspTransformRotate, axis, none, 90.0);
    EXPECT_NEAR(camera.Params.UpVec[0], -1.0, 1e-12);
    EXPECT_NEAR(camera.Params.UpVec[1], 0.0, 1e-12);
    EXPECT_NEAR(camera.Params.LookAt[0], 0.0, 1e-12);
    EXPECT_NEAR(camera.Params.LookAt[2], 0.0, 1e-12);

    // A turn about another axis moves the look-at point about the eye and
    // leaves the up vector.
    const double yAxis[3] = {0, 1, 0};
    // Seen from the eye at (0, 0, 5) the look-at point lies at (0, 0, -5). A quarter turn about y
    // takes that to (-5, 0, 0), and adding the eye gives (-5, 0, 5).
    camera.Transform(kVrnDspTransformRotate, yAxis, none, 90.0);
    EXPECT_NEAR(camera.Params.LookAt[0], -5.0, 1e-12);
    EXPECT_NEAR(camera.Params.LookAt[2], 5.0, 1e-12);
    EXPECT_NEAR(camera.Params.UpVec[0], -1.0, 1e-12);
}

TEST_F(CameraLightTest, LightsMoveOnlyByTranslationToTheirWorldPlace)
{
    VrnDspDbObjectLightClass light(nullptr, nullptr, false, true);
    VrnDspLightParamsStruct params = VrnDspLightParamsDefault();
    const double position[4] = {2, 2, 2, 2};
    std::copy(position, position + 4, params.Position);
    light.SetParams(params, false);
    VornHmgnMatType world;
    light.GetWorldMatrix(world);
    // The fourth row of the matrix holds the translation, here 2/2 = 1.
    EXPECT_NEAR(world[3][0], 1.0, 1e-12);

    const double axis[3] = {0, 0, 1}, none[3] = {0, 0, 0};
    light.Transform(kVrnDspTransformRotate, axis, none, 45.0);
    // A rotation has to leave the stored position exactly as it was, hence the comparison without
    // a wider tolerance.
    EXPECT_DOUBLE_EQ(light.Params.Position[0], 2.0);

    const double shift[3] = {1, 0, 0};
    // The shift is in world units: x/w goes from 1 to 2, so the stored x becomes 2 * 2 = 4, not 3.
    light.Transform(kVrnDspTransformTranslate, shift, none, 0.0);
    light.GetWorldMatrix(world);
    EXPECT_NEAR(world[3][0], 2.0, 1e-12);
    EXPECT_NEAR(world[3][1], 1.0, 1e-12);
    // The place is (x/w, y/w, z/w): x, y, z keep w's scale.
    EXPECT_NEAR(light.Params.Position[0], 4.0, 1e-12);
    EXPECT_DOUBLE_EQ(light.Params.Position[3], 2.0);

    light.ResetMatrix();
    EXPECT_DOUBLE_EQ(light.Params.Position[0], 0.0);
    // The reset clears the place but keeps w, so the light stays one at a place and does not
    // become one at infinity.
    EXPECT_DOUBLE_EQ(light.Params.Position[3], 2.0);
}

// A view window that keeps its camera and records every camera it was given.
class RecordingViews : public VrnDspCameraViewHooks
{
  public:
    int ActiveWindow() override { return 0; }
    bool GetWindowCamera(int, VrnDspCameraParamsStruct *Params) override
    {
        *Params = Camera;
        return true;
    }
    void SetWindowCamera(int, const VrnDspCameraParamsStruct &Params) override
    {
        // The shown camera also becomes the window's camera, so a later GetWindowCamera returns
        // the view last shown, as a real window would.
        Camera = Params;
        Shown.push_back(Params);
    }
    VrnDspCameraParamsStruct Camera = VrnDspCameraParamsDefault();
    std::vector<VrnDspCameraParamsStruct> Shown;
};

TEST_F(CameraLightTest, StoreViewTakesTheWindowCameraAndSelectViewMovesThereInSteps)
{
    RecordingViews views;
    // The hooks refer to a local object, so they are taken away again in the last statement,
    // before views goes out of scope.
    VrnDspSetCameraViewHooks(&views);
    VrnDspDbObjectCameraClass camera(nullptr, nullptr, false, true);
    camera.SetName("Cam1");

    views.Camera = SampleCamera();
    camera.StoreView();
    EXPECT_TRUE(VrnDspCameraParamsEqual(camera.Params, SampleCamera()));
    // Storing a view also makes its camera the current one.
    EXPECT_EQ(Db.CurrentCamera, &camera);

    // From the default view to the stored one in four steps: the first step
    // lies a quarter of the way, the last is the camera itself.
    const VrnDspCameraParamsStruct start = VrnDspCameraParamsDefault();
    // The window is put back to a known start and the record emptied, so that Shown holds the
    // steps of this move alone.
    views.Camera = start;
    views.Shown.clear();
    camera.SelectView(4);
    ASSERT_EQ(views.Shown.size(), 4u);
    for (int i = 0; i < 3; i++) {
        EXPECT_NEAR(views.Shown[0].EyePos[i], 0.75 * start.EyePos[i] + 0.25 * SampleCamera().EyePos[i],
                    1e-12);
        // The last step is compared without the wider tolerance, since it has to be the camera's
        // own record and not a blend with rounding in it.
        EXPECT_DOUBLE_EQ(views.Shown[3].EyePos[i], SampleCamera().EyePos[i]);
    }
    EXPECT_EQ(Db.CurrentCamera, &camera);

    // Without steps the window jumps there at once.
    views.Camera = start;
    views.Shown.clear();
    camera.SelectView(0);
    ASSERT_EQ(views.Shown.size(), 1u);
    EXPECT_TRUE(VrnDspCameraParamsEqual(views.Shown[0], SampleCamera()));
    VrnDspSetCameraViewHooks(nullptr);
}

} // namespace
