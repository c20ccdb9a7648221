// The file commands on the real frame, driven through the dispatcher with the
// file dialogs answered from the test queue: loading and saving scenes, the
// recent files, matrix files, window images and the messages without a window.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "SceneFrameGuiSupport.h"
#include "OglWindow.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspFrameFileCommands.h"
#include "VrnDspShellExtensions.h"
#include "VrnDspUtf8.h"
#include "vp.h"

namespace
{

// The file commands are sent to the frame by number and judged by what they leave behind: files on
// disk, objects in the scenes, entries in the recent list and message texts. Dialog answers are
// queued before the command runs, in the order in which the dialogs ask for them. The tests write
// their own input files into the fixture's folder, and commands that use the current folder are
// run with that folder as the current one. Failed saves are provoked by limiting the file size for
// a short block, after which the earlier file must still have its old content.
enum : int {
    kNewScene = 101,
    kLoadGeometry = 103,
    kLoadToNewScene = 104,
    kSaveSceneAs = 108,
    kSaveAllScenesAs = 109,
    kBackupLastSave = 110,
    kLoadMatrix = 111,
    kSaveMatrix = 112,
    kSaveMatrixAs = 113,
    kSaveImage = 119,
    kPrint = 121
};

// A file that cannot be opened gives an empty string and no error, so callers that need the file
// to exist have to check for text.
std::string ReadText(const std::string &Path)
{
    std::ifstream in(Path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the test in Folder so that files written to the current folder land there.
class InFolder
{
  public:
    // The old folder is stored before the change. From then on relative names, such as the default
    // matrix file, resolve inside Folder.
    explicit InFolder(const std::string &Folder) : Previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(Folder);
    }
    // The destructor also runs when an assertion leaves the test early, so later tests do not
    // start in the wrong folder.
    ~InFolder() { std::filesystem::current_path(Previous); }

  private:
    std::filesystem::path Previous;
};

class FileCommandsGuiTest : public SceneFrameGuiTest
{
  protected:
    std::string In(const char *Name) const { return Folder.Path + "/" + Name; }
    std::wstring FirstRecent() const
    {
        const auto &recent = VrnDspGetConfig()->RecentFiles();
        // An empty list is answered with an empty string, because calling front() on an empty
        // container is undefined.
        return recent.empty() ? std::wstring() : recent.front();
    }
    VrnDspDbObjectClass *InActiveScene(const char *Name)
    {
        return Frame->Database().FindObjectByName(Name, true, true, false);
    }
};

TEST_F(FileCommandsGuiTest, ChosenFilterSelectsDataOrSceneFile)
{
    InsertPoint("PT1", 1.0, 2.0, 3.0);
    // The same command runs twice and only the extension of the answer differs, so that alone
    // decides which of the two formats is written.
    VrnDspTestMode::QueueAnswer(In("all.vtd"));
    Run(kSaveAllScenesAs);
    VrnDspTestMode::QueueAnswer(In("all.ktd"));
    Run(kSaveAllScenesAs);
    const std::string data = ReadText(In("all.vtd")), scenes = ReadText(In("all.ktd"));
    EXPECT_NE(data.find("[OBJECT PT1"), std::string::npos)
        << "the Vorn text filter saves the kernel's data, without display records\n" << data;
    EXPECT_NE(scenes.find("[OGL_OBJ_PROPS"), std::string::npos)
        << "the Kelmo text filter saves the scene file\n" << scenes;

    // PT2 is added after the first two saves, so finding it later shows that the scene was written
    // afresh.
    InsertPoint("PT2", 0.0, 0.0, 1.0);
    VrnDspTestMode::QueueAnswer(In("scene.ktd"));
    Run(kSaveSceneAs);
    const std::string scene = ReadText(In("scene.ktd"));
    EXPECT_NE(scene.find("KELMO_SCENE"), std::string::npos) << scene;
    EXPECT_NE(scene.find("PT2"), std::string::npos) << scene;

    // The numbered backup of the last save: "scene_<number>.ktd" beside it.
    Run(kBackupLastSave);
    std::vector<std::string> numbered;
    for (const auto &entry : std::filesystem::directory_iterator(Folder.Path)) {
        const std::string name = entry.path().filename().string();
        // A match at position 0 means the name starts with "scene_". The saved "scene.ktd" has no
        // underscore and is not counted, so one match is the backup alone.
        if (name.rfind("scene_", 0) == 0 && entry.path().extension() == ".ktd")
            numbered.push_back(entry.path().string());
    }
    ASSERT_EQ(numbered.size(), 1u);
    EXPECT_NE(ReadText(numbered.front()).find("PT2"), std::string::npos);
}

TEST_F(FileCommandsGuiTest, FailedSaveLeavesTheExistingFileWhole)
{
    // Twenty points make the scene large enough for its file to run past the 300 byte limit set
    // below.
    for (int i = 0; i < 20; i++)
        InsertPoint(("BULK" + std::to_string(i)).c_str(), i, 0.0, 0.0);
    const std::string path = In("kept.ktd");
    const std::string previous = "the previous scene file\n";
    // The temporary stream closes at the end of this statement, so the old text is on disk before
    // the save begins.
    std::ofstream(path) << previous;
    {
        // The disk is full for anything past a few hundred bytes.
        FileSizeLimit limit(300);
        VrnDspTestMode::QueueAnswer(path);
        Run(kSaveAllScenesAs);
    }
    // The file is read after the block has ended, when the limit object no longer exists.
    EXPECT_EQ(ReadText(path), previous);
    EXPECT_FALSE(std::filesystem::exists(In("kept.bak"))) << "no backup of a save that failed";
}

// Writes a data file holding one point named Name; its path.
std::string WritePointFile(const std::string &Folder, const char *Name, double Z)
{
    const double at[3] = {0.0, 0.0, Z};
    // The point lies on the z axis at height Z, so a test can recognise its own file by reading
    // the third coordinate back.
    VPObjectStruct *point = VPGenPtObject(Name, at, nullptr);
    const std::string path = Folder + "/" + Name + ".vtd";
    // An ASSERT macro cannot be used in a function that returns a value. EXPECT records a failure
    // and goes on, so the point is freed in both cases.
    EXPECT_TRUE(VPPutObjectToFile3(path.c_str(), point, 0));
    VPFreeObject(point);
    return path;
}

TEST_F(FileCommandsGuiTest, FileLoadedIntoANewSceneAndListedFirst)
{
    const std::string path = WritePointFile(Folder.Path, "NEWPT", 3.0);
    // The scene count and the active scene are noted first, since the load must both add a scene
    // and make it the active one.
    const size_t scenes = Frame->Database().Scenes.size();
    VrnDspDbObjectSceneClass *before = Frame->Database().GetActiveScene();
    VrnDspTestMode::QueueAnswer(path);
    Run(kLoadToNewScene);
    EXPECT_EQ(Frame->Database().Scenes.size(), scenes + 1);
    EXPECT_NE(Frame->Database().GetActiveScene(), before);
    EXPECT_FALSE(Frame->Database().GetActiveScene()->Cameras->Children.empty())
        << "a new scene of the frame, with its cameras and lights";
    VrnDspDbObjectClass *loaded = InActiveScene("NEWPT");
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(loaded->KernelObj, nullptr);
    // The 3.0 written to the file must come back in the kernel object, which shows that the data
    // was loaded and not just the name.
    EXPECT_DOUBLE_EQ(loaded->KernelObj->U.Pt[2], 3.0);
    // The recent list holds wide strings, so the UTF-8 path is converted before the comparison.
    EXPECT_EQ(FirstRecent(), VrnDspUtf8ToWide(path.c_str()));
}

TEST_F(FileCommandsGuiTest, FilesChosenTogetherLoadInOrder)
{
    std::vector<std::string> files;
    for (const char *name : {"A", "B", "C"})
        files.push_back(WritePointFile(Folder.Path, name, 0.0));
    VrnDspDbObjectSceneClass *scene = Frame->Database().GetActiveScene();
    // One queued answer stands for a multiple selection, with the file names separated by line
    // breaks.
    VrnDspTestMode::QueueAnswer(files[0] + "\n" + files[1] + "\n" + files[2]);
    Run(kLoadGeometry);
    EXPECT_EQ(Frame->Database().GetActiveScene(), scene) << "loaded into the active scene";
    for (const char *name : {"A", "B", "C"})
        EXPECT_NE(InActiveScene(name), nullptr) << name;
    const auto &recent = VrnDspGetConfig()->RecentFiles();
    // The list may hold older entries, so only a minimum is required. The assertion also protects
    // the three index accesses below.
    ASSERT_GE(recent.size(), 3u);
    // Each loaded file goes to the front of the list, so loading A, B, C leaves it as C, B, A.
    EXPECT_EQ(recent[0], VrnDspUtf8ToWide(files[2].c_str())) << "the last one chosen ends on top";
    EXPECT_EQ(recent[1], VrnDspUtf8ToWide(files[1].c_str()));
    EXPECT_EQ(recent[2], VrnDspUtf8ToWide(files[0].c_str()));
}

TEST_F(FileCommandsGuiTest, FileNamedAtStartUpLoadsIntoTheActiveScene)
{
    const auto &load = VrnDspGetShellExtensions().LoadGeometryFile;
    // The hook is tested before it is called, because it may be unset when no frame has installed
    // it.
    ASSERT_TRUE(load) << "the frame serves geometry files named on the command line";
    const std::string path = WritePointFile(Folder.Path, "ARGPT", 2.0);
    VrnDspDbObjectSceneClass *scene = Frame->Database().GetActiveScene();
    EXPECT_TRUE(load(path.c_str()));
    EXPECT_EQ(Frame->Database().GetActiveScene(), scene);
    VrnDspDbObjectClass *loaded = InActiveScene("ARGPT");
    ASSERT_NE(loaded, nullptr);
    EXPECT_DOUBLE_EQ(loaded->KernelObj->U.Pt[2], 2.0);
    // Nothing of this name was written to the folder, so the load has to report failure through
    // its return value.
    EXPECT_FALSE(load((Folder.Path + "/missing.vtd").c_str()));
}

// An ASCII STL file of the closed box [Low, High], its solid named after the
// file (the loaded object takes the solid's name); its path.
std::string WriteBoxStl(const std::string &Path, const double Low[3], const double High[3])
{
    std::ofstream out(Path);
    // The stem drops folder and extension: ".../cube20mm.stl" gives "cube20mm", the name under
    // which the test later looks for the object.
    out << "solid " << std::filesystem::path(Path).stem().string() << "\n";
    // Bit 0 selects the high x, bit 1 the high y and bit 2 the high z. Corner 5, binary 101, is
    // therefore high x, low y, high z.
    const auto corner = [&](int Bits) {
        return std::array<double, 3>{(Bits & 1) ? High[0] : Low[0], (Bits & 2) ? High[1] : Low[1],
                                     (Bits & 4) ? High[2] : Low[2]};
    };
    // Two triangles per face, by the corners' bit patterns.
    const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                             {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto &face : faces)
        for (int second = 1; second <= 2; second++) {
            // Each face is split as a fan from its first corner: {0, 2, 3, 1} gives the triangles
            // 0, 2, 3 and 0, 3, 1. Both keep the direction in which the face is listed.
            const int triangle[3] = {face[0], face[second], face[second + 1]};
            // The normal is written as zero, so only the corner order tells which side is outside.
            // The faces are listed counter-clockwise as seen from outside, and a changed order
            // would turn a face inward.
            out << " facet normal 0 0 0\n  outer loop\n";
            for (int i = 0; i < 3; i++) {
                const std::array<double, 3> at = corner(triangle[i]);
                out << "   vertex " << at[0] << " " << at[1] << " " << at[2] << "\n";
            }
            out << "  endloop\n endfacet\n";
        }
    out << "endsolid\n";
    return Path;
}

// Geometry loaded from the command line or from File > Load shows in the view,
// whatever its size and wherever it lies: a 20 mm cube away from the origin
// and a part two metres long.
TEST_F(FileCommandsGuiTest, LoadedPartsAreInTheViewWhateverTheirSize)
{
    gr::OglWindow *view = Frame->FindOglWindow(true);
    ASSERT_NE(view, nullptr);
    // The same two sizes are loaded by both routes, under different names so that each lookup
    // finds its own part.
    struct Case {
        const char *Name;
        double Low[3], High[3];
        bool FromMenu;
    } cases[] = {{"cube20mm", {100, 100, 0}, {120, 120, 20}, false},
                 {"part2m", {-300, 50, 0}, {1700, 450, 120}, false},
                 {"menucube", {100, 100, 0}, {120, 120, 20}, true},
                 {"menupart", {-300, 50, 0}, {1700, 450, 120}, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // A new scene for each case keeps earlier parts out of the view, where they would affect
        // the fitting.
        Run(kNewScene);
        Flush();
        const std::string path = WriteBoxStl(In((std::string(c.Name) + ".stl").c_str()), c.Low, c.High);
        if (c.FromMenu) {
            VrnDspTestMode::QueueAnswer(path);
            Run(kLoadGeometry);
        } else {
            ASSERT_TRUE(VrnDspGetShellExtensions().LoadGeometryFile(path.c_str()));
        }
        Flush();
        VrnDspDbObjectClass *loaded = InActiveScene(c.Name);
        ASSERT_NE(loaded, nullptr);
        // The box is read below, so it has to be valid before its corners mean anything.
        ASSERT_TRUE(loaded->KernelObj->BBoxValid);
        // The views are fitted to the part's box: its centre projects to the
        // view's centre, every corner lies inside the view and the part covers
        // a fair share of it, whatever its size in the file.
        double low[2] = {1e30, 1e30}, high[2] = {-1e30, -1e30};
        for (int bits = 0; bits < 8; bits++) {
            // Each bit picks the low or high row of the box for one axis, which visits all eight
            // corners as the loop runs from 0 to 7.
            const double point[3] = {loaded->KernelObj->BBox[(bits & 1)][0],
                                     loaded->KernelObj->BBox[(bits >> 1) & 1][1],
                                     loaded->KernelObj->BBox[(bits >> 2) & 1][2]};
            double out[3] = {0, 0, 0};
            ASSERT_TRUE(view->WorldToScreen(point, out, true));
            for (int i = 0; i < 2; i++) {
                low[i] = std::min(low[i], out[i]);
                high[i] = std::max(high[i], out[i]);
            }
        }
        // The middle between the smallest and largest position is the centre of the projected box,
        // and 0 is the centre of a view that runs from -1 to 1.
        EXPECT_NEAR((low[0] + high[0]) / 2, 0.0, 0.05);
        EXPECT_NEAR((low[1] + high[1]) / 2, 0.0, 0.05);
        EXPECT_GT(low[0], -1.0);
        EXPECT_GT(low[1], -1.0);
        EXPECT_LT(high[0], 1.0);
        EXPECT_LT(high[1], 1.0);
        // Only the larger of the two extents has to pass, because a long flat part such as 2000 by
        // 400 by 120 may fill little of the view the other way. Of the full extent of 2, 0.5 is a
        // quarter.
        EXPECT_GT(std::max(high[0] - low[0], high[1] - low[1]), 0.5);
    }
}

TEST_F(FileCommandsGuiTest, ObjectExportedByTheExtensionOfItsName)
{
    VrnDspDbObjectClass *point = InsertPoint("PT3", 0.5, 0.5, 0.5);
    const std::string path = In("point.igs");
    // The two answers are used in the order queued: the file name first, then the confirmation.
    VrnDspTestMode::QueueAnswer(path);
    VrnDspTestMode::QueueAnswer("OK"); // the export's confirmation
    VrnDspSaveGeometryFileDialog(Frame, point, "Save object");
    const std::string text = ReadText(path);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find("[OBJECT"), std::string::npos) << "an IGES file, not kernel text";

    // Cancelled dialogs write nothing.
    const auto count = [this] {
        // A default-constructed directory iterator is the end marker, so the distance to it is the
        // number of entries in the folder.
        return std::distance(std::filesystem::directory_iterator(Folder.Path),
                             std::filesystem::directory_iterator());
    };
    const auto files = count();
    // Both ways of cancelling are covered: no queued answer here and an explicit "Cancel" for the
    // next command.
    VrnDspSaveGeometryFileDialog(Frame, point, "Save object");
    VrnDspTestMode::QueueAnswer("Cancel");
    Run(kSaveAllScenesAs);
    EXPECT_EQ(count(), files);
}

void ExpectMatrixNear(const double A[16], const double B[16], double Tolerance)
{
    // A tolerance of 0 is allowed and demands equal values, which some callers use to require an
    // exact copy.
    for (int i = 0; i < 16; i++)
        EXPECT_NEAR(A[i], B[i], Tolerance) << "element " << i;
}

TEST_F(FileCommandsGuiTest, ViewMatrixSavedAndLoadedBack)
{
    gr::OglWindow *view = Frame->FindOglWindow(true);
    ASSERT_NE(view, nullptr);
    view->Props().Persp.Value = 0;
    // This command asks for no name and writes "matrix.vmd" to the current folder, so that has to
    // be the test's folder first.
    InFolder here(Folder.Path);
    Run(kSaveMatrix);
    VornHmgnMatType saved, projection;
    // The flag starts as TRUE, so a FALSE afterwards must have come from reading the file.
    VornBType hasProjection = TRUE;
    ASSERT_TRUE(VPGetMatrixFile((Folder.Path + "/matrix.vmd").c_str(), saved, projection,
                                &hasProjection));
    EXPECT_FALSE(hasProjection) << "no projection in orthographic mode";
    double original[16];
    view->GetViewMatrixD(original);
    ExpectMatrixNear(&saved[0][0], original, 0.0);

    const double direction[3] = {1.0, 0.0, 0.0}, up[3] = {0.0, 0.0, 1.0};
    Frame->SetViewDirection(direction, up);
    double turned[16];
    view->GetViewMatrixD(turned);
    // This makes sure the view really turned. Otherwise the load could do nothing and the
    // comparison with the original would still pass.
    ASSERT_GT(std::fabs(turned[0] - original[0]) + std::fabs(turned[2] - original[2]), 0.1);
    VrnDspTestMode::QueueAnswer(Folder.Path + "/matrix.vmd");
    Run(kLoadMatrix);
    double restored[16];
    view->GetViewMatrixD(restored);
    // The saved matrix had to match exactly, while the view after loading may differ by up to 1e-5
    // per element.
    ExpectMatrixNear(restored, original, 1e-5);

    // With perspective on, the same file format must carry a projection as well, and it has to
    // equal the one the window uses.
    view->Props().Persp.Value = 1;
    VrnDspTestMode::QueueAnswer(Folder.Path + "/persp.vmd");
    Run(kSaveMatrixAs);
    ASSERT_TRUE(VPGetMatrixFile((Folder.Path + "/persp.vmd").c_str(), saved, projection,
                                &hasProjection));
    EXPECT_TRUE(hasProjection);
    double windowProjection[16];
    view->GetProjectionMatrixD(windowProjection);
    ExpectMatrixNear(&projection[0][0], windowProjection, 0.0);
}

TEST_F(FileCommandsGuiTest, FailedMatrixSaveLeavesTheEarlierFile)
{
    InFolder here(Folder.Path);
    // The relative name refers to the same file the command is about to write, so the failed save
    // meets an existing file.
    std::ofstream("matrix.vmd") << "earlier";
    {
        FileSizeLimit limit(60);
        Run(kSaveMatrix);
    }
    EXPECT_EQ(ReadText(Folder.Path + "/matrix.vmd"), "earlier");
    // The message gives the bare name because the command itself works with a relative path.
    EXPECT_NE(General().find("Saving the matrix file \"matrix.vmd\" failed.\n"), std::string::npos);
}

TEST_F(FileCommandsGuiTest, UnreadableMatrixFileIsReported)
{
    const std::string path = In("broken.vmd");
    std::ofstream(path) << "not a matrix\n";
    VrnDspTestMode::QueueAnswer(path);
    Run(kLoadMatrix);
    EXPECT_NE(General().find("Loading Matrix Failed!\n"), std::string::npos) << General();
}

TEST_F(FileCommandsGuiTest, WindowImageSavedUnderTheChosenName)
{
    wxInitAllImageHandlers(); // as the program's start-up does
    // The views are redrawn and pending work is finished before the picture is taken, so that
    // there is a drawn image to save.
    Frame->RefreshAll();
    Flush();
    const std::string path = In("window.png");
    VrnDspTestMode::QueueAnswer(path);
    Run(kSaveImage);
    wxImage image;
    // The type is given explicitly, so the file must really contain PNG data and not just carry
    // the extension.
    ASSERT_TRUE(image.LoadFile(path, wxBITMAP_TYPE_PNG));
    EXPECT_GT(image.GetWidth(), 0);

    // A save that fails half-way (the disk full) leaves the earlier picture as it was.
    const std::string kept = In("kept.png");
    // This is not a picture at all, which is enough here: the check is only that its text survives
    // the failed save.
    std::ofstream(kept) << "earlier";
    {
        FileSizeLimit limit(200);
        VrnDspTestMode::QueueAnswer(kept);
        Run(kSaveImage);
    }
    EXPECT_EQ(ReadText(kept), "earlier");
    EXPECT_NE(General().find("Saving the window image"), std::string::npos);
}

// The frame without a graphics window.
class FileCommandsNoWindowGuiTest : public FrameGuiTest
{
};

TEST_F(FileCommandsNoWindowGuiTest, CommandsThatNeedAWindowSaySoOrDoNothing)
{
    // The whole test rests on there being no graphics window, so it stops here if the frame has
    // one.
    ASSERT_EQ(Frame->FindOglWindow(true), nullptr);
    // If the matrix command did write its default file, it would land in this folder, where the
    // last check looks for it.
    InFolder here(Folder.Path);
    int kind = 0;
    Frame->ExecuteAction(kPrint, &kind, nullptr);
    EXPECT_NE(General().find("No focused graphic window was found to print.\n"), std::string::npos);
    Frame->ExecuteAction(kSaveImage, &kind, nullptr);
    EXPECT_NE(General().find("No focused graphic window was found to save its image.\n"),
              std::string::npos);
    Frame->ExecuteAction(kSaveMatrix, &kind, nullptr);
    EXPECT_FALSE(std::filesystem::exists(Folder.Path + "/matrix.vmd"));
}

} // namespace
