// A scene database fixture for the file tests: a stand-in frame that keeps
// the window state a scene file carries (and gives back what it decoded),
// a fixed thumbnail made from a synthetic frame buffer, scene builders and
// file helpers.
#ifndef SCENE_FILES_TEST_SUPPORT_H
#define SCENE_FILES_TEST_SUPPORT_H

#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspDbLightObject.h"
#include "VrnDspDbTestFixture.h"
#include "VrnDspSceneFileHooks.h"
#include "VrnDspSceneFiles.h"
#include "VrnDspThumbnail.h"
#include "vp.h"

// The frame as scene files see it: two view windows whose texts are kept
// as given and handed back.
class FakeSceneFrame : public VrnDspSceneFileHooks
{
  public:
    // The frame owns the objects in Anim, and ClearWindows frees them.
    ~FakeSceneFrame() override { ClearWindows(); }

    // Blanks the contents but keeps the number of windows, since each vector is refilled to its
    // own size. Text found in the frame afterwards must have come from a decode.
    void ClearWindows()
    {
        // Has to come before the assign below, which just overwrites the pointers and would leak
        // the objects.
        for (VPObjectStruct *anim : Anim)
            VPFreeObject(anim);
        Props.assign(Props.size(), std::string());
        Anim.assign(Anim.size(), nullptr);
        Cameras.assign(Cameras.size(), std::string());
        PanesText.clear();
        ViewsText.clear();
        Setup = 1;
    }

    // Gives out copies of the animation objects, because the frame frees its own in ClearWindows
    // and DecodeWindowProps. Props sets the window count, so Anim and Cameras need at least as
    // many entries.
    std::vector<VrnDspWindowStateText> EncodeWindows() override
    {
        std::vector<VrnDspWindowStateText> windows(Props.size());
        for (size_t i = 0; i < Props.size(); ++i) {
            windows[i].Props = Props[i];
            windows[i].AnimProps = Anim[i] != nullptr ? VPCopyObject(nullptr, Anim[i], TRUE) : nullptr;
            windows[i].Camera = Cameras[i];
        }
        return windows;
    }
    int WindowSetup() override { return Setup; }
    std::string PanesLayout() override { return PanesText; }
    std::string ViewsLayout() override { return ViewsText; }
    std::optional<std::string> SceneIcon() override
    {
        // A 64 x 48 picture: background with a red disc, always the same bytes.
        std::vector<unsigned char> rgb(64 * 48 * 3);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                // A disc of radius 10 about (32, 24) with its edge left out: at y = 24, x = 41
                // gives 81 and is inside, x = 42 gives 100 and is background.
                const bool disc = (x - 32) * (x - 32) + (y - 24) * (y - 24) < 100;
                unsigned char *pixel = &rgb[(y * 64 + x) * 3];
                pixel[0] = disc ? 220 : 30;
                pixel[1] = disc ? 40 : 50;
                pixel[2] = disc ? 40 : 115;
            }
        return VrnDspEncodeThumbnail(rgb.data(), 64, 48, 32, 90);
    }
    int WindowCount() override { return static_cast<int>(Props.size()); }
    // The two null cases differ: a null Text keeps the old text, while null AnimProps drop the old
    // animation object. Window is used as an index unchecked and must be below WindowCount().
    void DecodeWindowProps(int Window, const char *Text, const VPObjectStruct *AnimProps) override
    {
        if (Text != nullptr)
            Props[Window] = Text;
        VPFreeObject(Anim[Window]);
        Anim[Window] = AnimProps != nullptr ? VPCopyObject(nullptr, AnimProps, TRUE) : nullptr;
    }
    // Replaces the whole vector, so its length becomes that of Texts; EncodeWindows later reads
    // one entry per window from it.
    void DecodeCameras(const std::vector<std::string> &Texts) override { Cameras = Texts; }
    void SetWindowSetup(int Value) override { Setup = Value; }
    void LoadPanesLayout(const char *Layout) override { PanesText = Layout; }
    void LoadViewsLayout(const char *Layout) override { ViewsText = Layout; }

    // Entry i of Props, Anim and Cameras describes window i; the three start with two entries
    // each.
    std::vector<std::string> Props{"1;0;0.25;", "0;1;3.5;"};
    std::vector<VPObjectStruct *> Anim{nullptr, nullptr};
    std::vector<std::string> Cameras{"0A0B", "0C0D"};
    std::string PanesText;
    std::string ViewsText;
    int Setup = 1;
};

// Puts Frame in place as the scene file hooks for the length of one test, on top of the database
// that the base fixture sets up.
class SceneFilesTest : public VrnDspDbTest
{
  protected:
    void SetUp() override
    {
        VrnDspDbTest::SetUp();
        VrnDspSetSceneFileHooks(&Frame);
    }
    void TearDown() override
    {
        // The hooks are taken away before the base fixture tears down and before Frame is
        // destroyed, so the global pointer does not outlive the frame.
        VrnDspSetSceneFileHooks(nullptr);
        VrnDspDbTest::TearDown();
    }

    // A database without scenes, as the program has before it loads a file.
    void FreshDatabase()
    {
        // The old database is destroyed and the global pointer cleared before the new one is made,
        // so the two do not exist side by side. Scene is set to null because it belonged to the
        // old one.
        Db.reset();
        VrnDspSetDB(nullptr);
        Db = std::make_unique<VrnDBClass>();
        VrnDspSetDB(Db.get());
        Scene = nullptr;
    }

    std::string File(const char *Name) const { return Folder.Path + "/" + Name; }

    // A geometry object wrapping Kernel, inserted into Into (the active scene).
    VrnDspDbObjectClass *Insert(VPObjectStruct *Kernel, VrnDspDbObjectSceneClass *Into = nullptr)
    {
        return Db->InsertKernelObject(Kernel, kVrnDspDbKindGeometry,
                                      Into != nullptr ? Into : Db->GetActiveScene());
    }

    // X sets both the eye position and the field of view, so cameras made with different X differ
    // in two values: 0 gives 30 degrees, 7 gives 37.
    VrnDspDbObjectClass *AddCamera(VrnDspDbObjectSceneClass *Into, const char *Name, double X)
    {
        VrnDspCameraParamsStruct params = VrnDspCameraParamsDefault();
        params.EyePos[0] = X;
        params.EyePos[2] = 5.0;
        params.FieldOfView = 30.0 + X;
        VPObjectStruct *point = VrnDspCameraParamsToPointObject(params, Name, false);
        VrnDspDbObjectClass *camera = Db->InsertKernelObject(point, kVrnDspDbKindCamera, Into);
        // The point object still belongs to this function after the insert, so it is freed here;
        // AddLight does the same.
        VPFreeObject(point);
        return camera;
    }

    VrnDspDbObjectClass *AddLight(VrnDspDbObjectSceneClass *Into, const char *Name)
    {
        VrnDspLightParamsStruct params = VrnDspLightParamsDefault();
        params.Position[0] = 1.0;
        params.Position[3] = 0.0;
        params.Diffuse.Red = 200;
        VPObjectStruct *point = VrnDspLightParamsToPointObject(params, Name, false);
        VrnDspDbObjectClass *light = Db->InsertKernelObject(point, kVrnDspDbKindLight, Into);
        VPFreeObject(point);
        return light;
    }

    FakeSceneFrame Frame;
    TempFolder Folder;
};

// Binary mode keeps the bytes exactly as stored. A file that cannot be opened reads as an empty
// string, so a search in it fails the test's check.
inline std::string ReadBytes(const std::string &Path)
{
    std::ifstream in(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string &Path, const std::string &Bytes)
{
    // The temporary stream is closed at the end of this statement, so the file is complete when
    // the function returns. An existing file is replaced.
    std::ofstream(Path, std::ios::binary) << Bytes;
}

// Overlapping matches count, as the search moves on by one character: "aa" is found twice in
// "aaa". An empty Part is found at each position and at the end, so "abc" gives 4.
inline size_t CountOf(const std::string &Text, const std::string &Part)
{
    size_t count = 0;
    for (size_t at = Text.find(Part); at != std::string::npos; at = Text.find(Part, at + 1))
        ++count;
    return count;
}

#endif
