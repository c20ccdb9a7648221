// Saving never loses the previous file: backups are made only once the new
// file is completely written, and a cancelled or failed save leaves both the
// file and its backup as they were.
#include "SceneFilesTestSupport.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "VrnDspSafeFileWriter.h"
#include "VrnDspSceneFileKeys.h"
#include "VrnDspUnsavedWork.h"

namespace
{

// Files of the folder other than the ones named.
std::vector<std::string> OtherFiles(const std::string &Folder, std::vector<std::string> Known)
{
    std::vector<std::string> others;
    // The iterator does not descend but does list folders and names with a leading dot, so a
    // leftover temporary folder counts as one entry. The order of the result is unspecified;
    // callers check its size or a single entry.
    for (const auto &entry : std::filesystem::directory_iterator(Folder)) {
        const std::string name = entry.path().filename().string();
        if (std::find(Known.begin(), Known.end(), name) == Known.end())
            others.push_back(name);
    }
    return others;
}

// Adds a shorthand for saving the whole set of scenes, the case most tests here start from.
class SceneFileSave : public SceneFilesTest
{
  protected:
    bool SaveScenes(const std::string &Path)
    {
        // The null object selects all scenes; tests that save one object pass it in this place.
        return VrnDspDbSaveFile(Db.get(), Path.c_str(), nullptr, kVrnDspSaveModeScene, nullptr);
    }
};

TEST(BackupPath, TakesTheExtensionFromTheFileNameOnly)
{
    // Taking the last dot of the whole path would turn "/home/j.doe/scene" into "/home/j.bak". Of
    // several dots in the name the last one counts, and a leading dot starts no extension, so
    // ".hidden" gains ".bak" instead of being replaced by it.
    const std::pair<const char *, const char *> cases[] = {
        {"scene.ktd", "scene.bak"},
        {"/a/b/scene.ktd", "/a/b/scene.bak"},
        {"/home/j.doe/scene", "/home/j.doe/scene.bak"},
        {"/x.y/part.v1.vtd", "/x.y/part.v1.bak"},
        {"noext", "noext.bak"},
        {"/dir/.hidden", "/dir/.hidden.bak"},
    };
    for (const auto &[path, backup] : cases)
        EXPECT_EQ(VrnDspBackupPath(path), backup) << path;
}

TEST_F(SceneFileSave, SavingTwiceKeepsTheFirstVersionAsBackup)
{
    Insert(MakeTriangle("First", 1.0));
    const std::string path = File("scene.ktd");
    ASSERT_TRUE(SaveScenes(path));
    const std::string first = ReadBytes(path);
    // The first save had no previous file to keep, so there must be no backup yet.
    EXPECT_FALSE(std::filesystem::exists(File("scene.bak")));

    Insert(MakeTriangle("Second", 2.0));
    ASSERT_TRUE(SaveScenes(path));
    // The backup has to equal the earlier file byte for byte, while the file itself already holds
    // the second triangle.
    EXPECT_EQ(ReadBytes(File("scene.bak")), first);
    EXPECT_NE(ReadBytes(path).find("Second"), std::string::npos);
    EXPECT_TRUE(Log.HasText("Saved \"all scenes\" to KELMO ktd file \"" + path + "\".\n"));
    EXPECT_TRUE(OtherFiles(Folder.Path, {"scene.ktd", "scene.bak"}).empty());
}

TEST_F(SceneFileSave, AFailedWriteLeavesFileAndBackupUntouched)
{
    for (int i = 0; i < 40; ++i)
        Insert(MakeTriangle("Filler", 1.0 + i));
    const std::string path = File("scene.ktd");
    // The second save creates the backup, so that both files exist before the failure.
    ASSERT_TRUE(SaveScenes(path));
    ASSERT_TRUE(SaveScenes(path));
    const std::string original = ReadBytes(path);
    const std::string backup = ReadBytes(File("scene.bak"));
    // Makes the new content differ from the file on disk; without it an unwanted overwrite could
    // go unnoticed.
    Insert(MakeTriangle("Lost", 9.0));

    bool saved = true;
    {
        // The new content is one triangle longer than the original, so it cannot fit in half the
        // original's size. The block ends the limit before the checks below.
        FileSizeLimit limit(original.size() / 2);
        saved = SaveScenes(path);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadBytes(path), original);
    EXPECT_EQ(ReadBytes(File("scene.bak")), backup);
    EXPECT_TRUE(OtherFiles(Folder.Path, {"scene.ktd", "scene.bak"}).empty());
    bool reported = false;
    // The message must start with this text and the path. What follows the path is left open,
    // since the reason is not what this test is about.
    for (const auto &line : Log.Lines)
        reported = reported || (line.second == kKelmoLogError &&
                                line.first.find("Failed to write file \"" + path) == 0);
    EXPECT_TRUE(reported);
}

TEST_F(SceneFileSave, ACommitThatFailsAfterTheWriteKeepsTheOlderBackup)
{
    // The file is replaced by someone else while the new content is written:
    // the commit refuses, and neither that file nor the older backup changes.
    const std::string path = File("part.vtd"), backup = File("part.bak");
    // Each stream is a temporary that closes at the end of its statement, so both contents are on
    // disk before the writer opens.
    std::ofstream(path) << "[OBJECT first [NUMBER 1]]\n";
    std::ofstream(backup) << "[OBJECT older [NUMBER 0]]\n";
    // The writer has to exist before the rename below, or the swap would not fall within the save.
    VrnDspSafeFileWriter writer(path);
    ASSERT_TRUE(writer.IsOpen());
    std::fputs("[OBJECT new [NUMBER 2]]\n", writer.File());
    const std::string swapped = File("swapped.tmp");
    std::ofstream(swapped) << "[OBJECT theirs [NUMBER 3]]\n";
    // Renaming puts a different file under the same path in one step, which is not the same as
    // changing the contents of the old file.
    ASSERT_EQ(std::rename(swapped.c_str(), path.c_str()), 0);

    EXPECT_FALSE(writer.Commit(backup));
    EXPECT_EQ(ReadBytes(path), "[OBJECT theirs [NUMBER 3]]\n");
    EXPECT_EQ(ReadBytes(backup), "[OBJECT older [NUMBER 0]]\n");
    // The writer is still in scope here, so the refused commit itself must have removed the
    // temporary folder, without waiting for the destructor.
    EXPECT_TRUE(OtherFiles(Folder.Path, {"part.vtd", "part.bak"}).empty());
    EXPECT_TRUE(Log.HasText("Failed to write file \"" + path +
                            "\" (the file or its new copy was replaced while saving). The "
                            "previous file is kept.\n"));
}

// A save killed part way leaves its temporary folder beside the file: the
// next save of the file removes it, and at start the folders of the files
// the user works on are swept.
TEST_F(SceneFileSave, TheFoldersOfKilledSavesGoAtTheNextSaveOrAtStart)
{
    Insert(MakeTriangle("Kept", 1.0));
    const std::string path = File("scene.ktd"), other = File("other.ktd");
    ASSERT_TRUE(SaveScenes(path));
    ASSERT_TRUE(SaveScenes(other));
    const auto killedSave = [](const std::string &Target) {
        // Empties the stdio buffers before the fork, so that the child inherits no pending output
        // that it could write a second time.
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            VrnDspSafeFileWriter writer(Target);
            std::fputs("[OBJECT half", writer.File());
            // Pushes the half-written text out of the buffer, since _exit does not flush it.
            std::fflush(writer.File());
            // Ends the child without running destructors, so the writer's cleanup is skipped as in
            // a killed program. The exit code tells the parent whether the writer had opened.
            _exit(writer.IsOpen() ? 0 : 1);
        }
        int status = 0;
        // Waiting makes sure the child is gone before the folder is examined. A child ended by a
        // signal also counts as a failure here.
        return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    ASSERT_TRUE(killedSave(path));
    ASSERT_TRUE(killedSave(other));
    // One leftover folder for each of the two files. The backup names are listed ahead of time; a
    // known name that does not exist changes nothing.
    EXPECT_EQ(OtherFiles(Folder.Path, {"scene.ktd", "other.ktd", "scene.bak", "other.bak"}).size(), 2u);
    // A save killed again leaves one folder, not one more each time.
    ASSERT_TRUE(killedSave(path));
    EXPECT_EQ(OtherFiles(Folder.Path, {"scene.ktd", "other.ktd", "scene.bak", "other.bak"}).size(), 2u);

    const std::string saved = ReadBytes(path);
    ASSERT_TRUE(SaveScenes(path));
    EXPECT_EQ(ReadBytes(File("scene.bak")), saved);
    const std::vector<std::string> left =
        OtherFiles(Folder.Path, {"scene.ktd", "other.ktd", "scene.bak", "other.bak"});
    // Saving scene.ktd clears its own leftover but must leave the one of other.ktd, which could
    // belong to a different save.
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].rfind(".other.ktd.new-", 0), 0u) << left[0];

    // The result counts the folders removed: one for other.ktd and none for missing.ktd, whose
    // absence is no error.
    EXPECT_EQ(VrnDspSweepInterruptedSaves({other, File("missing.ktd")}), 1);
    EXPECT_TRUE(OtherFiles(Folder.Path, {"scene.ktd", "other.ktd", "scene.bak", "other.bak"}).empty());
    EXPECT_TRUE(Log.HasText("Removed 1 unfinished save in \"" + Folder.Path + "\".\n"));
}

TEST_F(SceneFileSave, ASaveToAFullDeviceReportsFailure)
{
    Insert(MakeTriangle("Any", 1.0));
    // On Linux this device refuses written data with "no space left". As stdio buffers output, the
    // error may appear only at a flush or close, and the save has to notice it there too.
    EXPECT_FALSE(SaveScenes("/dev/full"));
    bool reported = false;
    for (const auto &line : Log.Lines)
        reported = reported || line.first.find("Failed to write file \"/dev/full\"") == 0;
    EXPECT_TRUE(reported);
}

TEST_F(SceneFileSave, ACancelledExportWritesNothing)
{
    VrnDspDbObjectClass *object = Insert(MakeTriangle("Part", 1.0));
    const std::string path = File("part.stl");
    WriteBytes(path, "solid keep\nendsolid keep\n");
    // The export asks a question, so the answer must be queued before the call that uses it up.
    VrnDspTestMode::QueueAnswer("Cancel");
    EXPECT_FALSE(VrnDspDbSaveFile(Db.get(), path.c_str(), object, 3, nullptr));
    EXPECT_EQ(ReadBytes(path), "solid keep\nendsolid keep\n");
    EXPECT_FALSE(std::filesystem::exists(File("part.bak")));

    VrnDspTestMode::QueueAnswer("OK");
    EXPECT_TRUE(VrnDspDbSaveFile(Db.get(), path.c_str(), object, 3, nullptr));
    // The cancelled export made no backup, so the one found now comes from the confirmed export
    // and holds the content from before it.
    EXPECT_EQ(ReadBytes(File("part.bak")), "solid keep\nendsolid keep\n");
    EXPECT_NE(ReadBytes(path).find("facet"), std::string::npos);
    EXPECT_TRUE(Log.HasText("Exported file \"" + path + "\" completed.\n"));
    EXPECT_EQ(Db->LastSavedPath, path);
}

TEST_F(SceneFileSave, AFailedExportKeepsThePreviousFile)
{
    // A point has no triangles: the STL writer refuses it.
    double origin[3] = {0.0, 0.0, 0.0};
    VrnDspDbObjectClass *object = Insert(VPGenPtObject("Dot", origin, nullptr));
    const std::string path = File("dot.stl");
    WriteBytes(path, "previous");
    // Confirming the question makes sure that the failure below comes from the STL writer and not
    // from a cancel.
    VrnDspTestMode::QueueAnswer("OK");
    EXPECT_FALSE(VrnDspDbSaveFile(Db.get(), path.c_str(), object, 3, nullptr));
    EXPECT_EQ(ReadBytes(path), "previous");
    EXPECT_FALSE(std::filesystem::exists(File("dot.bak")));
    EXPECT_TRUE(OtherFiles(Folder.Path, {"dot.stl"}).empty());
    EXPECT_TRUE(Log.HasText("Failed to export to file \"" + path + "\".\n"));
}

TEST_F(SceneFileSave, NumberedSavesCountFromOne)
{
    VrnDspDbObjectClass *part = Insert(MakeTriangle("Part", 1.0));
    // This save sets the object and the path that the numbered saves below start from.
    ASSERT_TRUE(VrnDspDbSaveFile(Db.get(), File("part.vtd").c_str(), part, kVrnDspSaveModeData,
                                 nullptr));
    // The number goes between the name and the extension, with four digits: part.vtd leads to
    // part_0001.vtd, then part_0002.vtd. The part does not change in between, so the files must be
    // equal.
    VrnDspDbSaveLastObjectNumbered(Db.get());
    VrnDspDbSaveLastObjectNumbered(Db.get());
    EXPECT_EQ(ReadBytes(File("part_0001.vtd")), ReadBytes(File("part.vtd")));
    EXPECT_EQ(ReadBytes(File("part_0002.vtd")), ReadBytes(File("part.vtd")));

    // With the object gone, the next numbered save has to find that out and report it; the third
    // file, part_0003.vtd, must not appear.
    Db->DeleteObject(part, false, true);
    VrnDspDbSaveLastObjectNumbered(Db.get());
    EXPECT_FALSE(std::filesystem::exists(File("part_0003.vtd")));
    EXPECT_TRUE(Log.HasText("Failed to find last saved object - possibly deleted or not a "
                            "Geometry (folder) object.\n"));
}

TEST_F(SceneFileSave, SaveAgainWritesALoadedForeignFileAsVtd)
{
    // Has to run before a path is set below, because it checks the case where nothing was saved or
    // loaded.
    VrnDspDbSaveAgain(Db.get(), nullptr);
    EXPECT_TRUE(Log.HasText("No object was saved/loaded yet.\n"));
    VrnDspDbObjectClass *part = Insert(MakeTriangle("Part", 1.0));
    // Set by hand: model.obj does not exist on disk, so the save can use just its path, with the
    // extension changed to vtd.
    Db->LastLoadedPath = File("model.obj");
    VrnDspDbSaveAgain(Db.get(), part);
    const std::string text = ReadBytes(File("model.vtd"));
    EXPECT_NE(text.find("Part_@"), std::string::npos);
    EXPECT_NE(text.find("OGL_OBJ_PROPS"), std::string::npos); // a scene-mode file
}

TEST_F(SceneFileSave, DataFilesApplyTheMatrixAndLeaveTheProgramsAttributesOut)
{
    VrnDspDbObjectClass *part = Insert(MakeTriangle("Part", 1.0));
    const double by[3] = {10.0, 0.0, 0.0};
    const double centre[3] = {0.0, 0.0, 0.0};
    part->Transform(kVrnDspTransformTranslate, by, centre, 0.0);
    const std::string path = File("moved.vtd");
    ASSERT_TRUE(VrnDspDbSaveFile(Db.get(), path.c_str(), part, kVrnDspSaveModeData, nullptr));
    const std::string text = ReadBytes(path);
    EXPECT_EQ(text.find("OGL_OBJ_PROPS"), std::string::npos);
    EXPECT_EQ(text.find("OBJECT_MATRIX"), std::string::npos);
    // The file is read with the kernel's own reader, not the scene loader, so the shift must
    // already be in the coordinates. The expected x of 10 is the first vertex at 0 plus the
    // translation of 10.
    VPObjectStruct *read = VPGetDataFile(path.c_str());
    ASSERT_NE(read, nullptr);
    EXPECT_DOUBLE_EQ(read->U.Pl->PVertex->Coord[0], 10.0);
    VPFreeObject(read);
    // The object remembers the mode of its last save.
    EXPECT_EQ(part->LastSaveMode, kVrnDspSaveModeData);
}

} // namespace

// What exits ask about: edits of a scene's geometry make unsaved work, a save
// of the scenes ends it, a load changes nothing about it, and a failed save
// or one object saved alone leaves it.
TEST_F(SceneFileSave, EditsMakeUnsavedWorkThatOnlyASaveOfTheScenesEnds)
{
    // The state is not tied to a database, so an earlier test may have left it set; start from a
    // known value.
    VrnDspSetSceneChanged(false);
    VrnDspDbObjectClass *part = Insert(MakeTriangle("Part", 1.0));
    EXPECT_TRUE(VrnDspSceneChanged()) << "added";
    const std::string path = File("scene.ktd");
    ASSERT_TRUE(SaveScenes(path));
    EXPECT_FALSE(VrnDspSceneChanged()) << "saved";

    // The order matters: both edits use the same object, and it no longer exists after the second.
    const std::pair<const char *, std::function<void()>> edits[] = {
        {"renamed", [&] { Db->RenameObject(part, "Renamed", false); }},
        {"deleted", [&] { Db->DeleteObject(part, false, true); }},
    };
    for (const auto &[what, edit] : edits) {
        // Cleared before each edit, so that the state seen afterwards is due to that edit alone.
        VrnDspSetSceneChanged(false);
        edit();
        EXPECT_TRUE(VrnDspSceneChanged()) << what;
    }

    // One object saved alone, and a save that cannot write, end nothing.
    VrnDspDbObjectClass *other = Insert(MakeTriangle("Other", 2.0));
    ASSERT_TRUE(VrnDspDbSaveFile(Db.get(), File("other.ktd").c_str(), other, kVrnDspSaveModeScene,
                                 nullptr));
    EXPECT_TRUE(VrnDspSceneChanged()) << "one object saved";
    EXPECT_FALSE(SaveScenes(File("missing/folder/scene.ktd")));
    EXPECT_TRUE(VrnDspSceneChanged()) << "failed save";

    // A load keeps the state it found, either way.
    for (const bool before : {false, true}) {
        // Both starting values are needed. Loading inserts objects, which would otherwise mark the
        // scenes as changed, and clearing the state after a load would lose the mark of earlier
        // edits.
        VrnDspSetSceneChanged(before);
        ASSERT_TRUE(VrnDspDbLoadFile(Db.get(), path.c_str(), kVrnDspDbKindGeometry,
                                     kVrnDspLoadToActiveScene, nullptr, nullptr));
        EXPECT_EQ(VrnDspSceneChanged(), before);
    }
    // Leaves no unsaved work behind for tests that run later in the same process.
    VrnDspSetSceneChanged(false);
}
