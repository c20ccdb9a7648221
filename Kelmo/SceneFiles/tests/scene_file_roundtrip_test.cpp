// Scene files: everything a scene holds survives save -> load -> save byte
// for byte; sections appear only when they have content.
#include "SceneFilesTestSupport.h"

#include "VrnDspDbNames.h"
#include "VrnDspSceneFileKeys.h"
#include "files_samples.h"

namespace
{

// Kinds a scene holds as geometry (strings become numbers and instances are
// resolved when a file is read, so they do not come back as they were).
bool KeptByScenes(const VPObjectStruct *Object)
{
    return Object->ObjType != VP_OBJ_STRING && Object->ObjType != VP_OBJ_INSTANCE &&
           Object->ObjType != VP_OBJ_UNDEF;
}

class SceneFileRoundTrip : public SceneFilesTest
{
  protected:
    // Two scenes: the first with nested folders, an object of every kind,
    // changed display properties and a matrix, cameras and lights; the
    // second with geometry only. Axes, grid, windows, layouts as well.
    void BuildScenes()
    {
        VrnDspDbSetIdCounter(5000000);
        VPObjectStruct *axes = VPGenListObject("Axes", nullptr, nullptr);
        VPListObjectAppend(axes, MakeSegment("AxisX", 1.0));
        Db->InsertKernelObject(axes, kVrnDspDbKindAxes, nullptr);
        Db->Axes->GetSetLineWidth(4.0);

        VPObjectStruct *outer = VPGenListObject("Parts", nullptr, nullptr);
        VPObjectStruct *inner = VPGenListObject("Inner", nullptr, nullptr);
        VPListObjectAppend(inner, MakeTriangle("Tri", 2.0));
        VPListObjectAppend(outer, inner);
        VPListObjectAppend(outer, MakeSegment("Seg", 3.0));
        Insert(outer);
        for (files_test::Obj &sample : files_test::AllKindSamples())
            if (KeptByScenes(sample.get()))
                Insert(sample.release());
        VrnDspDbObjectClass *moved = Insert(MakeTriangle("Moved", 1.0));
        const double by[3] = {1.5, -2.0, 0.25};
        const double centre[3] = {0.0, 0.0, 0.0};
        moved->Transform(kVrnDspTransformTranslate, by, centre, 0.0);
        moved->GetSetLineWidth(2.5);
        moved->SetVisible(0, false);
        AddCamera(Scene, "CamA", 1.0);
        AddCamera(Scene, "CamB", -2.0);
        AddLight(Scene, "Sun");

        VrnDspDbSetIdCounter(VrnDspDbSetIdCounter(0) + 1000);
        VrnDspDbObjectSceneClass *second = Db->NewScene("Second", 1);
        Insert(MakeTriangle("Lonely", 4.0), second);

        Db->GridShadowSettings.ShowXZPlane = 1;
        Db->GridShadowSettings.ShowXYPlane = 0;
        Frame.Setup = 2;
        Frame.PanesText = "layout2|name=Tree;caption=\"Scene tree\"|dock_size(4,0,0)=220|";
        Frame.ViewsText = "layout2|name=View0;caption=View \\ 0|";
        Frame.Anim[1] = VPGenListObject("AnimProp", nullptr, nullptr);
        VPListObjectAppend(Frame.Anim[1], MakeSegment("LineWidth", 2.0));
    }

    // The frame and the database as a new run of the program has them
    // (with its axes), then the file loaded.
    void LoadIntoFreshProgram(const std::string &Path)
    {
        FreshDatabase();
        Frame.ClearWindows();
        VPObjectStruct *axes = VPGenListObject("Axes", nullptr, nullptr);
        VPListObjectAppend(axes, MakeSegment("AxisX", 1.0));
        Db->InsertKernelObject(axes, kVrnDspDbKindAxes, nullptr);
        VrnDspDbSetIdCounter(1);
        ASSERT_TRUE(VrnDspDbLoadFile(Db.get(), Path.c_str(), kVrnDspDbKindGeometry,
                                     kVrnDspLoadSceneFilesOnly, nullptr, nullptr));
    }
};

TEST_F(SceneFileRoundTrip, SaveLoadSaveIsByteIdentical)
{
    BuildScenes();
    const std::string first = File("scene.ktd");
    ASSERT_TRUE(VrnDspDbSaveFile(Db.get(), first.c_str(), nullptr, kVrnDspSaveModeScene, nullptr));
    const std::string saved = ReadBytes(first);

    LoadIntoFreshProgram(first);
    ASSERT_EQ(Db->Scenes.size(), 2u);
    EXPECT_EQ(Db->GetActiveScene()->GetSceneName(), "Main");
    EXPECT_EQ(Db->Scenes[0]->Cameras->Children.size(), 2u);
    EXPECT_EQ(Db->Scenes[0]->Lights->Children.size(), 1u);
    EXPECT_EQ(Frame.Setup, 2);
    EXPECT_EQ(Db->GridShadowSettings.ShowXZPlane, 1);
    VrnDspDbObjectClass *moved = Db->Scenes[0]->FindObject("Moved", true);
    ASSERT_NE(moved, nullptr);
    EXPECT_FALSE(moved->IsVisible());
    EXPECT_DOUBLE_EQ(moved->Matrix[3][0], 1.5);

    const std::string second = File("again.ktd");
    ASSERT_TRUE(VrnDspDbSaveFile(Db.get(), second.c_str(), nullptr, kVrnDspSaveModeScene, nullptr));
    EXPECT_EQ(ReadBytes(second), saved);
}

TEST_F(SceneFileRoundTrip, WritesSectionsOnlyWithContent)
{
    BuildScenes();
    const std::string path = File("sections.ktd");
    ASSERT_TRUE(VrnDspDbSaveFile(Db.get(), path.c_str(), nullptr, kVrnDspSaveModeScene, nullptr));
    const std::string text = ReadBytes(path);
    // The second scene has geometry but no cameras and no lights.
    EXPECT_EQ(CountOf(text, " GEOMETRY\n"), 2u);
    EXPECT_EQ(CountOf(text, " CAMERAS\n"), 1u);
    EXPECT_EQ(CountOf(text, " LIGHT_SOURCES\n"), 1u);
    EXPECT_EQ(CountOf(text, "[IsActiveScene 1]"), 1u);
    EXPECT_EQ(text.rfind("[OBJECT [OGL_OBJ_PROPS \"", 0), 0u);
    EXPECT_NE(text.find("[VORN_IMG_ICON \"FFD8"), std::string::npos);
    EXPECT_NE(text.find("    [OGL_WIN_ANIM_PROPS_WIN_1 \"0;1;3.5;\"\n"), std::string::npos);

    // An empty scene writes no section at all.
    Db->NewScene("Empty", 2);
    ASSERT_TRUE(VrnDspDbSaveFile(Db.get(), path.c_str(), nullptr, kVrnDspSaveModeScene, nullptr));
    const std::string withEmpty = ReadBytes(path);
    const size_t empty = withEmpty.find("[SCENE_NAME \"Empty\"]");
    ASSERT_NE(empty, std::string::npos);
    EXPECT_NE(withEmpty.find("    KELMO_SCENE\n\n]\n", empty), std::string::npos);
}

} // namespace
