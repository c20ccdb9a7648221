// Cameras and lights that plug-ins add to the active scene, read and change
// by name.
#include <memory>

#include "KelmoDllExtensions.h"
#include "ModelerTestSupport.h"
#include "VrnDB.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspDbCameraParams.h"
#include "VrnDspDbLightObject.h"
#include "VrnDspDbLightParams.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspSceneHooks.h"
#include "VrnMdlrServices.h"
#include "VrnMdlrViewHost.h"

namespace
{

// Fixture for plug-in calls that work on the active scene. Each test gets its own SceneDb, built
// before SetUp runs, so a scene exists by the time the services are registered.
class CameraServicesTest : public RegistryFixture
{
  protected:
    // Hands over the service table before a test body makes its first KelmoMdlrDll call. One Flag
    // serves for both pointer arguments, and as a member it outlives the test body.
    void SetUp() override
    {
        _KelmoMdlrDllExtensionsRegister(&Flag, &Flag, VrnMdlrServiceTable());
    }
    ScopedSceneDb SceneDb;
    // Db and Scene are references to SceneDb's own members, so they must be declared after it:
    // members are initialised in declaration order.
    std::unique_ptr<VrnDBClass> &Db = SceneDb.Db;
    VrnDspDbObjectSceneClass *&Scene = SceneDb.Scene;
    bool Flag = false;
};

TEST_F(CameraServicesTest, CamerasAreAddedNamedReadAndChanged)
{
    VrnDspCameraParamsStruct camera = VrnDspCameraParamsDefault();
    // Kind 1 is expected to give a visible camera and Kind 0 a hidden one, which the two IsVisible
    // checks below tell apart.
    camera.Kind = 1;
    camera.EyePos[0] = 7;
    // Storing the answer in a std::string copies the text, so the later comparison with the second
    // name is by content and does not depend on how long the returned pointer stays valid.
    const std::string first = KelmoMdlrDllAddCamera(nullptr, nullptr, &camera);
    camera.Kind = 0;
    const std::string second = KelmoMdlrDllAddCamera(nullptr, nullptr, &camera);
    // rfind with position 0 is a starts-with test. What follows the prefix is left open.
    EXPECT_EQ(first.rfind("CAMERA", 0), 0u) << first;
    EXPECT_NE(first, second);
    // An assertion that stops the test, because the next lines index both children.
    ASSERT_EQ(Scene->Cameras->Children.size(), 2u);
    EXPECT_TRUE(Scene->Cameras->Children[0]->IsVisible());
    EXPECT_FALSE(Scene->Cameras->Children[1]->IsVisible());
    // The blank in the requested name becomes an underscore. The scene may append more, so the
    // prefix alone is checked.
    const std::string named = KelmoMdlrDllAddCamera(nullptr, "top view", &camera);
    EXPECT_EQ(named.rfind("top_view", 0), 0u) << named;

    VrnDspCameraParamsStruct read{};
    ASSERT_TRUE(KelmoMdlrDllGetCameraProps(nullptr, "TOP_VIEW", &read)); // by prefix, any case
    // EyePos[0] was set to 7 before the first camera and left alone since, so the named camera
    // carries it too.
    EXPECT_EQ(read.EyePos[0], 7.0);
    camera.EyePos[0] = -3;
    // The answer is the name as passed in, compared in full, while the name given by the add call
    // was compared by prefix.
    EXPECT_STREQ(KelmoMdlrDllSetCameraProps(nullptr, "top_view", &camera, -1), "top_view");
    ASSERT_TRUE(KelmoMdlrDllGetCameraProps(nullptr, "top_view", &read));
    EXPECT_EQ(read.EyePos[0], -3.0);

    // Unknown names are refused in the form each service uses: false for reading, a null name for
    // setting.
    EXPECT_FALSE(KelmoMdlrDllGetCameraProps(nullptr, "NOSUCH", &read));
    EXPECT_EQ(KelmoMdlrDllSetCameraProps(nullptr, "NOSUCH", &camera, -1), nullptr);
    EXPECT_EQ(KelmoMdlrDllSetViewCamera(nullptr, "NOSUCH", 0), nullptr);
    EXPECT_FALSE(KelmoMdlrDllGetCameraProps(nullptr, nullptr, &read)); // no view window
}

TEST_F(CameraServicesTest, LightsAreAddedReadAndChanged)
{
    VrnDspLightParamsStruct light = VrnDspLightParamsDefault();
    light.Visible = 1;
    const std::string name = KelmoMdlrDllAddLight(nullptr, nullptr, &light);
    EXPECT_EQ(name.rfind("LIGHT", 0), 0u) << name;
    ASSERT_EQ(Scene->Lights->Children.size(), 1u);
    EXPECT_TRUE(Scene->Lights->Children[0]->IsVisible());

    light.Position[0] = 4;
    // Uses the name the add call returned, so the test does not depend on what follows LIGHT in
    // it.
    EXPECT_TRUE(KelmoMdlrDllSetLightProps(nullptr, name.c_str(), &light));
    // Zeroed first, so the 4 found below can come from nowhere but the service.
    VrnDspLightParamsStruct read{};
    ASSERT_TRUE(KelmoMdlrDllGetLightProps(nullptr, name.c_str(), &read));
    EXPECT_EQ(read.Position[0], 4.0);
    EXPECT_FALSE(KelmoMdlrDllGetLightProps(nullptr, "NOSUCH", &read));
}

// The views' last camera as the frame would report it.
class LastCameraViews : public VrnMdlrViewHost
{
  public:
    // Reads Last at the time of the call, so a test can change the answer without installing the
    // host again.
    std::string LastCameraName() override { return Last; }
    std::string Last;
};

TEST_F(CameraServicesTest, TheLastCameraAliasIsTheViewsLastCamera)
{
    LastCameraViews views;
    // The host is a local object installed by address, so it has to be removed at the end of the
    // test. The checks in between are EXPECTs, which do not return early and skip the removal.
    VrnMdlrSetViewHost(&views);
    VrnDspCameraParamsStruct camera = VrnDspCameraParamsDefault();
    // Eye 1 belongs to "front" and eye 2 to "side", so the x coordinate read back tells which
    // camera the alias reached.
    for (double eye : {1.0, 2.0}) {
        camera.EyePos[0] = eye;
        KelmoMdlrDllAddCamera(nullptr, eye == 1.0 ? "front" : "side", &camera);
    }
    VrnDspCameraParamsStruct read{};
    const struct {
        const char *Last;
        bool Found;
        double Eye;
    } cases[] = {{"side", true, 2.0}, {"front", true, 1.0}, {"", false, 0}, {"gone", false, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Last);
        views.Last = c.Last;
        // Without this reset the empty name, which follows "front", would still show that camera's
        // 1 and fail against the expected 0.
        read = {};
        EXPECT_EQ(KelmoMdlrDllGetCameraProps(nullptr, "_Last_Camera_", &read), c.Found);
        EXPECT_EQ(read.EyePos[0], c.Eye);
    }
    VrnMdlrSetViewHost(nullptr);
}

} // namespace
