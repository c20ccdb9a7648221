// The images saved while the view moves to a camera: numbered from the
// settings' running number, which a new image name sets back to 1.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VrnDspDbCameraHooks.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspPickTestScene.h"
#include "VrnDspTestMode.h"

namespace {

class SavingViews : public VrnDspCameraViewHooks
{
  public:
    int ActiveWindow() override { return 0; }
    void SaveWindowImage(int, const char *Path, int Number) override
    {
        Paths.emplace_back(Path);
        Numbers.push_back(Number);
    }
    std::vector<std::string> Paths;
    std::vector<int> Numbers;
};

class CameraImagesTest : public SceneFixture
{
  protected:
    CameraImagesTest()
    {
        VrnDspTestMode::Set(true);
        VrnDspSetCameraViewHooks(&Views);
        Camera.SetName("Cam1");
    }
    ~CameraImagesTest() override { VrnDspSetCameraViewHooks(nullptr); }

    void SetImageName(const char *Name)
    {
        std::memset(Db.ConfigPanelSettings.ImageFileName, 0, sizeof Db.ConfigPanelSettings.ImageFileName);
        std::strcpy(Db.ConfigPanelSettings.ImageFileName, Name);
    }

    SavingViews Views;
    VrnDspDbObjectCameraClass Camera{nullptr, nullptr, false, true};
};

TEST_F(CameraImagesTest, StepsAndJumpsNumberTheirImagesFromTheSettings)
{
    int32_t &next = Db.ConfigPanelSettings.ImageFileNameEdited;
    SetImageName("/tmp/frames/view.png");
    next = 5;
    // One image before the move and one after each of three steps.
    Camera.SelectView(3);
    EXPECT_EQ(Views.Numbers, (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(Views.Paths.front(), "/tmp/frames/view.png");
    EXPECT_EQ(next, 9);

    // A jump: the image before and the one after, which keeps its number.
    Views.Numbers.clear();
    Camera.SelectView(0);
    EXPECT_EQ(Views.Numbers, (std::vector<int>{9, 10}));
    EXPECT_EQ(next, 10);

    // The count of steps a caller leaves open comes from the settings.
    Views.Numbers.clear();
    Db.ConfigPanelSettings.CameraTransitionSteps = 2.9;
    Camera.SelectView(-1);
    EXPECT_EQ(Views.Numbers, (std::vector<int>{10, 11, 12}));

    // Without a name nothing is saved and the numbering starts again.
    Views.Numbers.clear();
    SetImageName("");
    Camera.SelectView(2);
    EXPECT_TRUE(Views.Numbers.empty());
    EXPECT_EQ(next, 1);
}

} // namespace
